// A small hand-built world for the event and computer-region tests.
#pragma once

#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace eventtest {

constexpr int kFreedom = 1;

// Eight human regions (slot i holds region i - 1) under freedom, in a game from 1900 to 2100
// whose turn under way is `year`; player 1 is played here. The event generator is seeded.
inline std::unique_ptr<TfFunc> MakeWorld(int year = 2000) {
    auto f = std::make_unique<TfFunc>();
    f->CurrentPlayer = 1;
    f->CurrentYear = year;
    f->StartYear = 1900;
    f->EndYear = 2100;
    f->Scenario = 3;
    f->GameMode = 8;
    for (int p = 1; p <= 8; ++p) {
        f->PlayerNames(p) = "P" + std::to_string(p);
        f->PRegion(p) = p - 1;
        for (int y = 1900; y <= 2202; ++y) f->GovtPolicy(p, y) = kFreedom;
    }
    f->SetEventRandomSeed(12345);
    return f;
}

}  // namespace eventtest
