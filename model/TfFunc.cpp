// Creation of the world model and its fixed lists.
#include "TfFunc.h"

#include <cstring>

#include "EventTypes.h"
#include "ZeroedBlock.h"
#include "platform/Errors.h"
#include "platform/Translation.h"

TfFunc* fFunc = nullptr;

// All arrays start at zero, all texts empty and all flags 0 until a game is built. The numeric
// state is left as the memory holds it: zeros when it comes fresh from operator new below, and
// cleared here in any other memory.
TfFunc::TfFunc() : services_(&vd::DefaultModelServices()) {
    vd::TfFuncState* state = this;
    if (!vd::ClaimFreshZeroedBlock(state, sizeof(vd::TfFuncState)))
        std::memset(static_cast<void*>(state), 0, sizeof(vd::TfFuncState));
    // The compiler is told that the state may have been written here, so that it takes the
    // zeros from the memory rather than reasoning about a block no one initialised.
    asm volatile("" : : "r"(state) : "memory");
    EventNames.reserve(kEventCount);
    for (int i = 0; i < kEventCount; ++i) EventNames.push_back(vd::EventIdText(vd::EventId(i)));
}

void* TfFunc::operator new(std::size_t size) { return vd::AllocateZeroedBlock(size); }

void TfFunc::operator delete(void* p, std::size_t size) noexcept { vd::FreeZeroedBlock(p, size); }

bool TfFunc::ReportInvalidFile(const std::string& fileName, char stage, int line) const {
    const std::string text = Tr("Invalid file format") + "\r\r" + fileName + "\r\r" + stage + "-" + std::to_string(line);
    if (raiseRefusals_) throw plat::FileError(text);
    Services().MessageBox(text, 0, 4);
    return false;
}

bool TfFunc::ReportUnreadableFile(const std::string& fileName, plat::Unreadable why, int error) const {
    std::string reason;
    switch (why) {
    case plat::Unreadable::Link:
        reason = Tr("It is a link. The files of a game are never read through a link, which could lead anywhere.");
        break;
    case plat::Unreadable::NotAFile: reason = Tr("It is not a file."); break;
    case plat::Unreadable::TooLarge:
        reason = plat::FillIn(Tr("It is larger than %1 MB, which no file of a game comes near. It is not read."),
                              {std::to_string(plat::kReadLimit >> 20)});
        break;
    default: reason = Tr("The system does not let it be read.") + (error ? " (" + std::string(std::strerror(error)) + ")" : ""); break;
    }
    const std::string text = Tr("Cannot read the file") + "\r\r" + fileName + "\r\r" + reason;
    if (raiseRefusals_) throw plat::FileError(text);
    Services().MessageBox(text, 0, 4);
    return false;
}

void TfFunc::SetServices(vd::ModelServices* services) {
    services_ = services ? services : &vd::DefaultModelServices();
}
