// Recalculate works out some values once per call; these games show that it computes the same
// state, to the last bit, as when every value is worked out in full each time it is asked for.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/EnergyTypes.h"
#include "model/TfFunc.h"

using namespace vd;
using namespace vd::testing;

namespace {

// Switches the memos off for a scope.
class MemosOff {
public:
    MemosOff() { TfFunc::SetRecalculateMemos(false); }
    ~MemosOff() { TfFunc::SetRecalculateMemos(true); }
};

struct Game {
    const char* name;
    int region;
    bool world;
    int endYear;
};

class RecalculateMemoTest : public ::testing::TestWithParam<Game>, protected FixtureProgramFolder {
protected:
    std::unique_ptr<TfFunc> Play(const std::string& folder) {
        sim::SimOptions o;
        o.regionDataDir = dir.File("DataDefs");
        o.dir = dir.File(folder);
        o.seed = 11;
        o.region = GetParam().region;
        o.world = GetParam().world;
        o.endYear = GetParam().endYear;
        auto model = std::make_unique<TfFunc>();
        sim::RunSimulation(*model, o);
        return model;
    }
};

::testing::AssertionResult SameState(const TfFunc& a, const TfFunc& b) {
    if (std::memcmp(static_cast<const TfFuncState*>(&a), static_cast<const TfFuncState*>(&b),
                    sizeof(TfFuncState)) != 0)
        return ::testing::AssertionFailure() << "the model states differ";
    if (a.SLDisplayedInfo.Items() != b.SLDisplayedInfo.Items())
        return ::testing::AssertionFailure() << "the events shown differ";
    return ::testing::AssertionSuccess();
}

// A decision's recalculation, a dialog's trial of more units with its partial recalculation,
// and the recalculation after it: with and without the memos, on two copies of one game.
TEST_P(RecalculateMemoTest, GivesTheSameStateAsComputingEverythingInFull) {
    auto memo = Play("A");
    auto full = Play("B");
    ASSERT_TRUE(SameState(*memo, *full));
    const int p = memo->CurrentPlayer;
    const int y = memo->CurrentYear;
    ASSERT_EQ(y, GetParam().endYear);

    auto step = [&](auto&& action) {
        action(*memo);
        MemosOff off;
        action(*full);
    };
    step([&](TfFunc& f) { f.Recalculate(p, y, true); });
    EXPECT_TRUE(SameState(*memo, *full)) << "after the first recalculation";
    step([&](TfFunc& f) {
        f.ExtractionBuilt(p, y, ukHydro) += 40;
        f.ExtractionBuilt(p, y, ukCoal) += 25;
        f.Recalculate(p, y, false);
    });
    EXPECT_TRUE(SameState(*memo, *full)) << "after a trial";
    step([&](TfFunc& f) { f.Recalculate(p, y, true); });
    EXPECT_TRUE(SameState(*memo, *full)) << "after the recalculation with the trial's units";
    // The people and the persistent bookings of the year change between two recalculations.
    step([&](TfFunc& f) {
        f.PopulationBornAlive(p, y, y - 30) *= 1.5;
        f.GDP(p, y) *= 1.1;
        f.Recalculate(p, y, true);
    });
    EXPECT_TRUE(SameState(*memo, *full)) << "after a change of people and GDP";
}

// Recalculate remembers sums over a player's past orders, past extraction, past ecosystem losses
// and every region's persistent pollution, and the preview of the next year's people, from one
// call to the next: a change anywhere in what they were made of, however far back, reaches the
// next result.
using RememberedPastTest = RecalculateMemoTest;
TEST_P(RememberedPastTest, SeesEveryChangeOfIt) {
    auto memo = Play("A");
    auto full = Play("B");
    const int p = memo->CurrentPlayer;
    const int y = memo->CurrentYear;
    memo->Recalculate(p, y, true);
    {
        MemosOff off;
        full->Recalculate(p, y, true);
    }
    ASSERT_TRUE(SameState(*memo, *full));

    struct Change {
        const char* what;
        std::function<void(TfFunc&)> write;
        bool shows = true;  // the change moves some value of the model
    };
    const Change changes[] = {
        {"the first order of a dam still in service", [&](TfFunc& f) { f.ExtractionBuilt(p, 1850, ukHydro) += 40; }},
        {"the oldest wind order still in service", [&](TfFunc& f) { f.ExtractionBuilt(p, y - 50, ukWind) += 30; }},
        {"a wind order just out of service", [&](TfFunc& f) { f.ExtractionBuilt(p, y - 51, ukWind) += 30; }, false},
        {"the last turn's coal mines", [&](TfFunc& f) { f.ExtractionBuilt(p, y - 5, ukCoal) += 25; }},
        {"an early gas field", [&](TfFunc& f) { f.ExtractionBuilt(p, y - 45, ukGas) += 400; }},
        {"the year's own solar order", [&](TfFunc& f) { f.ExtractionBuilt(p, y, ukSolar) += 20; }},
        {"the first year's coal extracted", [&](TfFunc& f) { f.ReservesUsed(p, 1900, 1) += 2000000; }},
        {"the last year's oil extracted", [&](TfFunc& f) { f.ReservesUsed(p, y - 1, 2) += 2000000; }},
        {"gas extracted in between", [&](TfFunc& f) { f.ReservesUsed(p, (1900 + y) / 2, 3) += 2000000; }},
        // Early in the century the species lost move no value that a recalculation stores.
        {"the species extinct by the year", [&](TfFunc& f) { f.ExtinctSpecies(p, y) += 30; }, y >= 2000},
        {"the first turn's ecosystem losses", [&](TfFunc& f) { f.EcosystemServicesLossBase(p, 1900) += 900000; }},
        {"the last turn's ecosystem losses", [&](TfFunc& f) { f.EcosystemServicesLossBase(p, y - 5) += 900000; }},
        {"another region's first persistent pollution", [&](TfFunc& f) { f.PollutionPersistentBase(p % 8 + 1, 1900) += 900000; }},
        {"the last turn's persistent pollution", [&](TfFunc& f) { f.PollutionPersistentBase(p, y - 5) += 900000; }},
        // What the preview of the next year's people is made of, and that preview itself, which
        // every recalculation writes anew.
        {"the people of the year", [&](TfFunc& f) { f.PopulationBornAlive(p, y, y - 30) *= 1.5; }},
        // Born before 1800, they count in no population, but the old still live on in 1950.
        {"the oldest people of the year", [&](TfFunc& f) { f.PopulationBornAlive(p, y, 1790) += 1000; }, y < 2000},
        {"the people previewed for the next year", [&](TfFunc& f) { f.PopulationBornAlive(p, y + 1, y - 20) += 1000; },
         false},
        {"the welfare", [&](TfFunc& f) { f.Welfare(p, y) += 1; }},
        {"the food bought", [&](TfFunc& f) { f.Traded(p, y, GoodFood) += 5000; }},
        {"the population policy", [&](TfFunc& f) { f.PopulationPolicy(p, y) = 3; }},
        {"the medical research", [&](TfFunc& f) { f.TechnologyLevel(p, y, kResearchBiotech) += 4; }},
    };
    for (const Change& c : changes) {
        const auto before = std::make_unique<TfFuncState>(*full);
        c.write(*memo);
        memo->Recalculate(p, y, true);
        {
            MemosOff off;
            c.write(*full);
            full->Recalculate(p, y, true);
        }
        EXPECT_TRUE(SameState(*memo, *full)) << "after a change of " << c.what;
        if (c.shows) {
            // Everything the recalculation computed, without the values the change wrote.
            auto after = std::make_unique<TfFuncState>(*full);
            after->PopulationBornAlive(p, y, y - 30) = before->PopulationBornAlive(p, y, y - 30);
            after->PopulationBornAlive(p, y, 1790) = before->PopulationBornAlive(p, y, 1790);
            after->Welfare(p, y) = before->Welfare(p, y);
            after->Traded(p, y, GoodFood) = before->Traded(p, y, GoodFood);
            after->PopulationPolicy(p, y) = before->PopulationPolicy(p, y);
            after->TechnologyLevel(p, y, kResearchBiotech) = before->TechnologyLevel(p, y, kResearchBiotech);
            after->ExtractionBuilt = before->ExtractionBuilt;
            after->ReservesUsed = before->ReservesUsed;
            after->ExtinctSpecies = before->ExtinctSpecies;
            after->EcosystemServicesLossBase = before->EcosystemServicesLossBase;
            after->PollutionPersistentBase = before->PollutionPersistentBase;
            EXPECT_NE(std::memcmp(before.get(), after.get(), sizeof(TfFuncState)), 0)
                << "the change of " << c.what << " shows in no value the model computes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, RecalculateMemoTest,
                         ::testing::Values(Game{"Region3In1950", 3, false, 1950},
                                           Game{"Region0In2100", 0, false, 2100},
                                           Game{"WorldIn2195", 0, true, 2195}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Games, RememberedPastTest,
                         ::testing::Values(Game{"Region3In1950", 3, false, 1950},
                                           Game{"Region0In2100", 0, false, 2100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
