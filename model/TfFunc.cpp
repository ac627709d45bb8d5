// Creation of the world model and its fixed lists.
#include "TfFunc.h"

#include "EventTypes.h"

TfFunc* fFunc = nullptr;

// All arrays start at zero, all texts empty and all flags 0 until a game is built.
TfFunc::TfFunc() : vd::TfFuncState(), services_(&vd::DefaultModelServices()) {
    EventNames.reserve(kEventCount);
    for (int i = 0; i < kEventCount; ++i) EventNames.push_back(vd::EventIdText(vd::EventId(i)));
}

void TfFunc::SetServices(vd::ModelServices* services) {
    services_ = services ? services : &vd::DefaultModelServices();
}
