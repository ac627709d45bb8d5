// Fuzz target: the host's climate file of a year, and the climate computed on from it.
#include "FuzzSupport.h"

#include "TurnWorld.h"
#include "model/TfFunc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<TfFunc> f = [] {
        auto m = std::make_unique<TfFunc>();
        turntest::BuildWorld(*m);
        m->GameDir = fuzz::InRun("");
        m->GameName = "G";
        return m;
    }();
    static const fuzz::StateCopy start(*f);
    start.RestoreInto(*f);
    fuzz::WriteFile("G/2000-Clim.dat", fuzz::Bytes(data, size));
    static fuzz::StateCopy before;
    before.Take(*f);
    if (!f->LoadClimateState(2000)) {
        FUZZ_CHECK(before.Same(*f));
        return 0;
    }
    try {
        for (int y = 2001; y <= 2005; ++y) f->ClimateStep(y);
    } catch (const vd::ModelError&) {
    }
    return 0;
}
