// A small hand-built world for the gases, climate, pollution and contentment tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace envtest {

// Eight human regions under freedom with a neutral outlook (every outlook factor is 1), no
// persistent-pollution tracking and the pre-industrial CO2 level, so that a formula sees only
// what a test sets.
class EnvModel : public ::testing::Test {
protected:
    void SetUp() override {
        for (int p = 1; p <= 8; ++p) {
            f->PlayerNames(p) = "P" + std::to_string(p);
            f->PRegion(p) = p - 1;
            for (int y = 1900; y <= 2200; ++y) {
                f->GovtPolicy(p, y) = 1;
                f->GovtPolicyNew(p, y) = 1;
                f->Outlook(p, y) = 50;
            }
        }
        f->CurrentPlayer = 1;
        f->CurrentYear = 2000;
        f->StartYear = 1900;
        f->EndYear = 2100;
        f->Scenario = 1;
        for (int y = 1799; y <= 2202; ++y) f->CO2Conc(y) = 277;
    }

    // Research levels are held per turn year.
    void SetLevel(int p, int y, int area, int level) { f->TechnologyLevel(p, y / 5 * 5, area) = level; }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

}  // namespace envtest
