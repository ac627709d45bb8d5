// Fuzz target: the host's random-draw file of a year, in a regional and in a world game.
#include "FuzzSupport.h"

#include "TurnWorld.h"
#include "model/TfFunc.h"

// Reads each input twice as the 2005 draw file, with PlayingWorld 0 and then 1, on one model kept
// between inputs. An accepted file must give draws from 0 to 9999; a refused one adds exactly one
// message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::QuietServices services;
    static const std::unique_ptr<TfFunc> f = [] {
        auto m = std::make_unique<TfFunc>();
        turntest::BuildWorld(*m);
        m->SetServices(&services);
        m->GameDir = fuzz::InRun("");
        m->GameName = "G";
        return m;
    }();
    fuzz::WriteFile("G/2005-RndEv.ini", fuzz::Bytes(data, size));
    for (const vd::byte world : {vd::byte(0), vd::byte(1)}) {
        f->PlayingWorld = world;
        static fuzz::StateCopy before;
        // Copied after PlayingWorld is set, so that this assignment cannot pass for a change made
        // by a refused file.
        before.Take(*f);
        const int reports = services.messages;
        if (f->ReadRandomDraws(2005)) {
            for (int p = 1; p <= 8; ++p) {
                const int32_t v = f->Ev_Random_War(p, 2005);
                FUZZ_CHECK(v >= 0 && v <= 9999);
            }
        } else {
            FUZZ_CHECK(services.messages == reports + 1);
            FUZZ_CHECK(before.Same(*f));
        }
    }
    return 0;
}
