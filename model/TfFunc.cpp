// Creation of the world model and its fixed lists.
#include "TfFunc.h"

#include "EventTypes.h"

TfFunc* fFunc = nullptr;

// All arrays start at zero, all texts empty and all flags 0 until a game is built.
TfFunc::TfFunc() : vd::TfFuncState(), services_(&vd::DefaultModelServices()) {
    EventNames.reserve(kEventCount);
    for (int i = 0; i < kEventCount; ++i) EventNames.push_back(vd::EventIdText(vd::EventId(i)));
}

bool TfFunc::ReportInvalidFile(const std::string& fileName, char stage, int line) const {
    Services().MessageBox(Tr("Invalid file format") + "\r\r" + fileName + "\r\r" + stage + "-" + std::to_string(line),
                          0, 4);
    return false;
}

void TfFunc::SetServices(vd::ModelServices* services) {
    services_ = services ? services : &vd::DefaultModelServices();
}
