// A small hand-built world for the population, agriculture, research and score tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace peopletest {

// Eight human regions, freedom, a neutral outlook and no persistent-pollution tracking, so that
// the formulas under test see no pollution and no despotism discount unless a test sets them.
class PeopleModel : public ::testing::Test {
protected:
    void SetUp() override {
        for (int p = 1; p <= 8; ++p) {
            f->PlayerNames(p) = "Player" + std::to_string(p);
            f->PRegion(p) = p - 1;
            f->FertilityMultiplier(p) = 100;
            for (int y = 1900; y <= 2200; ++y) {
                f->GovtPolicy(p, y) = 1;
                f->Outlook(p, y) = 50;
                f->PopulationPolicy(p, y) = 1;
            }
        }
        f->CurrentPlayer = 1;
        f->CurrentYear = 2000;
        f->StartYear = 1900;
        f->EndYear = 2100;
        f->Scenario = 1;
        for (int y = 1799; y <= 2202; ++y) f->CO2Conc(y) = 280;
    }

    // Research levels are held per turn year.
    void SetLevel(int p, int y, int area, int level) { f->TechnologyLevel(p, y / 5 * 5, area) = level; }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

}  // namespace peopletest
