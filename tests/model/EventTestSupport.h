// A small hand-built world for the event and computer-region tests.
#pragma once

#include <memory>
#include <string>

#include "BaseWorld.h"
#include "model/TfFunc.h"

namespace eventtest {

// Eight human regions (slot i holds region i - 1) under freedom, in a game from 1900 to 2100
// whose turn under way is `year`; player 1 is played here. The event generator is seeded.
inline std::unique_ptr<TfFunc> MakeWorld(int year = 2000) {
    auto f = modeltest::MakeBaseWorld({.year = year, .scenario = 3, .lastPolicyYear = 2202,
                                       .neutralOutlook = false});
    f->GameMode = 8;
    f->SetEventRandomSeed(12345);
    return f;
}

}  // namespace eventtest
