// A small hand-built world for the population, agriculture, research and score tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseWorld.h"
#include "model/TfFunc.h"

namespace peopletest {

// Eight human regions, freedom, a neutral outlook and no persistent-pollution tracking, so that
// the formulas under test see no pollution and no despotism discount unless a test sets them.
class PeopleModel : public ::testing::Test {
protected:
    void SetUp() override {
        modeltest::FillBaseWorld(*f, {.namePrefix = "Player", .co2 = 280});
        for (int p = 1; p <= 8; ++p) {
            f->FertilityMultiplier(p) = 100;
            for (int y = 1900; y <= 2200; ++y) f->PopulationPolicy(p, y) = 1;
        }
    }

    void SetLevel(int p, int y, int area, int level) { modeltest::SetLevel(*f, p, y, area, level); }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

}  // namespace peopletest
