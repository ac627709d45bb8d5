// Tests of whether events happen: draws, thresholds, once-only events, levels and decision chances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "EventTestSupport.h"
#include "model/EventTypes.h"
#include "model/StateHash.h"

namespace {

using eventtest::MakeWorld;

constexpr int kY = 2000;
constexpr int kMe = 1;     // the player of this machine
constexpr int kOther = 2;  // another human region

bool Remembered(const TfFunc& f, const std::string& entry) { return f.SLDisplayedInfo.Contains(entry); }

TEST(EventOccurrenceTest, IdentifiersFollowTheEventList) {
    auto f = MakeWorld();
    ASSERT_EQ(f->EventNames.size(), 44u);
    for (int i = 0; i < 44; ++i) {
        EXPECT_EQ(vd::EventIdOf(f->EventNames[std::size_t(i)]), vd::EventId(i));
        EXPECT_EQ(vd::EventIdName(vd::EventId(i)), f->EventNames[std::size_t(i)]);
    }
    for (const char* name : {"drought", "Drought ", "", "Flood"}) {
        EXPECT_EQ(vd::EventIdOf(name), vd::EventId::None);
        EXPECT_FALSE(f->EventHappens(kMe, kY, name));
    }
    EXPECT_FALSE(f->EventHappens(kMe, kY, "GreatDepression"));
    EXPECT_FALSE(f->EventHappens(kMe, kY, "OPECEmbargo"));
}

TEST(EventOccurrenceTest, DrawTestIsStrictlyGreater) {
    auto f = MakeWorld();
    // A world draw: probability exactly 0.25 at a top-layer warming of 2.5.
    f->Temp(kY, 1) = 2.5;
    f->Ev_Random_AbruptSeaLevelRise(kY) = 2500;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "AbruptSeaLevelRise"));
    EXPECT_EQ(f->SeaLevelAbruptRise(kY), 0);
    f->Ev_Random_AbruptSeaLevelRise(kY) = 2499;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "AbruptSeaLevelRise"));
    EXPECT_EQ(f->SeaLevelAbruptRise(kY), 1);

    // A region's draw: a drought without warming has the chance 0.0667 (666.7 in 10000).
    f->Ev_Random_Drought(kOther, kY) = 667;
    EXPECT_FALSE(f->EventHappens(kOther, kY, "Drought"));
    EXPECT_EQ(f->ProtectionsVis, 0);
    f->Ev_Random_Drought(kOther, kY) = 666;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "Drought"));
    EXPECT_EQ(f->ProtectionsVis, 1);
    f->ProtectionsVis = 0;
    f->Ev_Random_FlashFloods(kOther, kY) = 0;  // 0.1 / 4: 250 > 0
    EXPECT_TRUE(f->EventHappens(kOther, kY, "FlashFloods"));
    EXPECT_EQ(f->ProtectionsVis, 1);
    // The clathrates erupt by the deep layer's warming, with no chance at all below 1 degree.
    f->Ev_Random_MethaneClathratesEruption(kY) = 0;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "MethaneClathratesEruption"));
    f->Temp(kY, 2) = 2.5;  // the same chance of 0.25
    f->Ev_Random_MethaneClathratesEruption(kY) = 2500;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "MethaneClathratesEruption"));
    f->Ev_Random_MethaneClathratesEruption(kY) = 2499;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "MethaneClathratesEruption"));
}

TEST(EventOccurrenceTest, CrisisAndAccidentsMarkOnlyTheCurrentYear) {
    auto f = MakeWorld(kY);
    f->DefaultOnDebt(kOther, kY - 5) = 1;  // crisis certain
    f->Ev_Random_FinancialCrisisStarts(kOther, kY) = 9999;
    f->Ev_Random_FinancialCrisisStarts(kOther, kY - 5) = 9999;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "FinancialCrisisStarts"));
    EXPECT_EQ(f->FinancialCrisis(kOther, kY), 1);
    f->DefaultOnDebt(kOther, kY - 10) = 1;
    EXPECT_TRUE(f->EventHappens(kOther, kY - 5, "FinancialCrisisStarts"));
    EXPECT_EQ(f->FinancialCrisis(kOther, kY - 5), 0);

    // An accident certain for a human region whose GDP collapsed; counted at each question.
    f->GDP(kOther, kY - 5) = 100;
    f->GDP(kOther, kY) = 10;
    f->Ev_Random_NuclearAccident(kOther, kY) = 9999;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "NuclearAccident"));
    EXPECT_TRUE(f->EventHappens(kOther, kY, "NuclearAccident"));
    EXPECT_EQ(f->Ev_Nuclear_Accident(kOther, kY), 2);
}

// Asked without a record, every event gives the answer the recorded question gives, and nothing
// is marked: not the shared world, not the memory of this program's events, not its screen.
TEST(EventOccurrenceTest, AnUnrecordedQuestionGetsTheSameAnswerAndMarksNothing) {
    auto f = MakeWorld(kY);
    f->Ev_Random_Drought(kMe, kY) = 0;
    f->DefaultOnDebt(kMe, kY - 5) = 1;  // a crisis certain in the current year
    f->Ev_Random_FinancialCrisisStarts(kMe, kY) = 9999;
    f->GDP(kMe, kY - 5) = 100;  // collapse: an accident certain
    f->GDP(kMe, kY) = 10;
    f->Ev_Random_NuclearAccident(kMe, kY) = 9999;
    f->Temp(kY, 1) = 2.5;  // an abrupt rise of the sea at a chance of 0.25
    f->Ev_Random_AbruptSeaLevelRise(kY) = 0;
    f->TechnologyLevel(kMe, kY, 0) = 9;
    const std::vector<std::string> marking = {"Drought", "FinancialCrisisStarts", "NuclearAccident",
                                              "AbruptSeaLevelRise", "SeaLevelRise", "GreenRevolution",
                                              "GreenhouseWarning"};
    const uint64_t world = vd::CombinedHash(vd::SharedStateHashes(*f));
    const vd::StringList memory = f->SLDisplayedInfo.Items();
    // The decision events draw anew at each question, from this program's own generator.
    const std::set<std::string> drawn = {"Consumerism", "DemandGTR", "RunFactoriesWhenEnergyAvailable", "OzoneHole"};
    std::map<std::string, bool> unrecorded;
    for (const std::string& e : f->EventNames)
        if (!drawn.count(e)) unrecorded[e] = f->EventHappensUnrecorded(kMe, kY, e);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*f)), world);
    EXPECT_EQ(f->SLDisplayedInfo.Items(), memory);
    EXPECT_EQ(f->ProtectionsVis, 0);
    for (const std::string& e : marking) EXPECT_TRUE(unrecorded[e] || e == "SeaLevelRise") << e;
    for (const auto& [e, answer] : unrecorded) EXPECT_EQ(f->EventHappens(kMe, kY, e), answer) << e;
    // The recorded questions made their marks.
    EXPECT_EQ(f->ProtectionsVis, 1);
    EXPECT_EQ(f->FinancialCrisis(kMe, kY), 1);
    EXPECT_EQ(f->Ev_Nuclear_Accident(kMe, kY), 1);
    EXPECT_EQ(f->SeaLevelAbruptRise(kY), 1);
    EXPECT_TRUE(Remembered(*f, "GreenhouseWarning"));
    EXPECT_TRUE(f->TransportEventSeen(kMe, "GreenRevolution"));
}

TEST(EventOccurrenceTest, OtherRegionsEventsCountEachRegionWhoseTestSucceeds) {
    auto f = MakeWorld(kY);
    for (int i = 1; i <= 8; ++i) f->Ev_Random_NuclearAccident(i, kY) = 9999;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "NuclearAccident_Other"));
    for (int i : {3, 6}) {
        f->GDP(i, kY - 5) = 100;  // collapse: certain accident
        f->GDP(i, kY) = 10;
    }
    f->GDP(kMe, kY - 5) = 100;  // the asking region's own accident is not counted here
    f->GDP(kMe, kY) = 10;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "NuclearAccident_Other"));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(f->Ev_Nuclear_Accident(i, kY), i == 3 || i == 6 ? 1 : 0) << i;
    // Asked about a past year: true, but nothing is counted.
    for (int i : {3, 6}) {
        f->GDP(i, kY - 10) = 100;
        f->GDP(i, kY - 5) = 10;
        f->Ev_Random_NuclearAccident(i, kY - 5) = 9999;
    }
    EXPECT_TRUE(f->EventHappens(kMe, kY - 5, "NuclearAccident_Other"));
    EXPECT_EQ(f->Ev_Nuclear_Accident(3, kY - 5), 0);

    // None while one player governs the world.
    f->PlayingWorld = 1;
    for (const char* name : {"NuclearAccident_Other", "WarNuclear_Other", "TerrNuclear_Other",
                             "DeadlyVirus_Other", "FinancialCrisisStarts_Other"})
        EXPECT_FALSE(f->EventHappens(kMe, kY, name)) << name;
    EXPECT_EQ(f->Ev_Nuclear_Accident(3, kY), 1);
}

TEST(EventOccurrenceTest, OnceOnlyEventsAreRememberedForThePlayerOfThisMachine) {
    auto f = MakeWorld(1910);
    EXPECT_FALSE(f->EventHappens(kMe, 1905, "OilVis"));
    // Another region's question fires while the name is not remembered, and remembers nothing.
    EXPECT_TRUE(f->EventHappens(kOther, 1910, "OilVis"));
    EXPECT_TRUE(f->EventHappens(kOther, 1910, "OilVis"));
    EXPECT_FALSE(Remembered(*f, "OilVis"));
    EXPECT_TRUE(f->EventHappens(kMe, 1910, "OilVis"));
    EXPECT_TRUE(Remembered(*f, "OilVis"));
    EXPECT_FALSE(f->EventHappens(kMe, 1910, "OilVis"));
    EXPECT_FALSE(f->EventHappens(kOther, 1910, "OilVis"));

    // GreenRevolution from biotechnology 9, not 8.
    f->TechnologyLevel(kMe, 1950, 0) = 8;
    EXPECT_FALSE(f->EventHappens(kMe, 1950, "GreenRevolution"));
    f->TechnologyLevel(kMe, 1950, 0) = 9;
    EXPECT_TRUE(f->EventHappens(kMe, 1950, "GreenRevolution"));
    EXPECT_FALSE(f->EventHappens(kMe, 1950, "GreenRevolution"));

    // 20Years from twenty years before the end.
    EXPECT_FALSE(f->EventHappens(kMe, 2075, "20Years"));
    EXPECT_TRUE(f->EventHappens(kMe, 2080, "20Years"));

    // Nuclear proliferation needs nuclear level 10 and ten gas units (kind 3).
    f->TechnologyLevel(kMe, 1960, 3) = 10;
    f->ExtractionBuilt(kMe, 1960, 4) = 20;
    EXPECT_FALSE(f->EventHappens(kMe, 1960, "NuclearProliferation"));
    f->ExtractionBuilt(kMe, 1960, 3) = 10;
    EXPECT_TRUE(f->EventHappens(kMe, 1960, "NuclearProliferation"));
}

TEST(EventOccurrenceTest, PerCapitaMilestones) {
    auto f = MakeWorld();
    f->PopulationInYear(kOther, kY) = 100;
    f->GDP(kOther, kY) = 500;  // 5 per head
    f->TechnologyLevel(kOther, kY, 2) = 6;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "BirthOfSuburbia"));
    EXPECT_FALSE(f->EventHappens(kOther, kY, "Highways"));
    f->TechnologyLevel(kOther, kY, 2) = 5;
    EXPECT_FALSE(f->EventHappens(kOther, kY, "BirthOfSuburbia"));
    f->GDP(kOther, kY) = 601;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "Highways"));

    // Each region meets them once, as its own: another region's suburbs are not this region's,
    // and only this region's are shown to the player at this machine.
    EXPECT_TRUE(f->TransportEventSeen(kOther, "BirthOfSuburbia"));
    EXPECT_FALSE(f->TransportEventSeen(kMe, "BirthOfSuburbia"));
    EXPECT_FALSE(Remembered(*f, "BirthOfSuburbia"));
    f->PopulationInYear(kMe, kY) = 100;
    f->GDP(kMe, kY) = 500;
    f->TechnologyLevel(kMe, kY, 2) = 6;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "BirthOfSuburbia"));
    EXPECT_TRUE(Remembered(*f, "BirthOfSuburbia"));
    EXPECT_TRUE(f->TransportEventSeen(kMe, "BirthOfSuburbia"));
    EXPECT_FALSE(f->EventHappens(kMe, kY, "BirthOfSuburbia"));
}

TEST(EventOccurrenceTest, NuclearProgrammeStarts) {
    auto f = MakeWorld(1960);
    // In the year the programme is to start, the reactor level is lifted to 8.
    f->DateNuclearStart(kMe) = 1960;
    f->TechnologyLevel(kMe, 1960, 3) = 3;
    EXPECT_TRUE(f->EventHappens(kMe, 1960, "NuclearVis"));
    EXPECT_EQ(f->TechnologyLevel(kMe, 1960, 3), 8);
    EXPECT_TRUE(Remembered(*f, "NuclearVis"));

    // Or earlier, with 30 levels in the four other areas: the start moves to that year, but only
    // for the player of this machine.
    auto g = MakeWorld(1950);
    for (int p : {kMe, kOther}) {
        g->DateNuclearStart(p) = 1970;
        for (int a : {0, 1, 2, 4}) g->TechnologyLevel(p, 1950, a) = 8;
        g->TechnologyLevel(p, 1950, 3) = 9;
    }
    EXPECT_TRUE(g->EventHappens(kOther, 1950, "NuclearVis"));
    EXPECT_EQ(g->DateNuclearStart(kOther), 1970);
    EXPECT_TRUE(g->EventHappens(kMe, 1950, "NuclearVis"));
    EXPECT_EQ(g->DateNuclearStart(kMe), 1950);
    EXPECT_EQ(g->TechnologyLevel(kMe, 1950, 3), 9);
    g->SLDisplayedInfo.Clear();
    g->DateNuclearStart(kMe) = 1970;
    g->TechnologyLevel(kMe, 1950, 0) = 5;  // 29 levels
    EXPECT_FALSE(g->EventHappens(kMe, 1950, "NuclearVis"));
}

TEST(EventOccurrenceTest, ThresholdEventsFireWhileTheyHold) {
    auto f = MakeWorld();
    f->GDP(kOther, kY) = 100;
    f->Debt(kOther, kY) = 150;
    EXPECT_FALSE(f->EventHappens(kOther, kY, "Debt250"));
    f->Debt(kOther, kY) = 150.5;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "Debt250"));
    EXPECT_TRUE(f->EventHappens(kOther, kY, "Debt250"));
    // Despotism discounts GDP.
    f->Debt(kOther, kY) = 140;
    EXPECT_FALSE(f->EventHappens(kOther, kY, "Debt250"));
    f->GovtPolicy(kOther, kY) = 0;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "Debt250"));

    // Welfare below what the people expect of their wealth.
    f->PopulationInYear(kOther, kY) = 1;
    f->GDP(kOther, kY) = 1000;
    f->Outlook(kOther, kY) = 50;
    const double expected = f->WealthExpectation(kOther, kY);
    ASSERT_GT(expected, 1);
    f->Welfare(kOther, kY) = int(std::ceil(expected));
    EXPECT_FALSE(f->EventHappens(kOther, kY, "WelfareRiseDemand"));
    f->Welfare(kOther, kY) = int(std::ceil(expected)) - 1;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "WelfareRiseDemand"));
}

TEST(EventOccurrenceTest, TemperatureStepsOfHalfADegree) {
    auto f = MakeWorld();
    f->TempChange(kY) = 1.0;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "TemperatureRise"));
    f->TempChange(kY) = 1.7;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "TemperatureRise"));
    EXPECT_TRUE(Remembered(*f, "TemperatureRise015"));
    EXPECT_FALSE(f->EventHappens(kMe, kY, "TemperatureRise"));
    f->TempChange(kY) = 2.0;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "TemperatureRise"));
    // Other regions fire on the same levels and add nothing.
    f->TempChange(kY) = 2.2;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "TemperatureRise"));
    EXPECT_EQ(f->SLDisplayedInfo.Count(), 1u);
    EXPECT_TRUE(f->EventHappens(kMe, kY, "TemperatureRise"));
    EXPECT_TRUE(Remembered(*f, "TemperatureRise020"));

    auto g = MakeWorld();
    g->SLDisplayedInfo.Add("TemperatureRise015");
    g->TempChange(kY) = 2.6;
    EXPECT_TRUE(g->EventHappens(kMe, kY, "TemperatureRise"));
    EXPECT_TRUE(Remembered(*g, "TemperatureRise025"));
    // Ten degrees and more keep their digits; the last entry in list order holds the level.
    g->TempChange(kY) = 10.5;
    EXPECT_TRUE(g->EventHappens(kMe, kY, "TemperatureRise"));
    EXPECT_TRUE(Remembered(*g, "TemperatureRise105"));
    EXPECT_FALSE(g->EventHappens(kMe, kY, "TemperatureRise"));
}

TEST(EventOccurrenceTest, DamagedLevelEntryCountsAsNoLevel) {
    auto f = MakeWorld();
    f->SLDisplayedInfo.Add("TemperatureRiseX1");
    f->TempChange(kY) = 1.2;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "TemperatureRise"));
    EXPECT_TRUE(Remembered(*f, "TemperatureRise010"));
}

TEST(EventOccurrenceTest, OnceOnlyWarmingMilestones) {
    struct Case {
        const char* name;
        double below, above;
    };
    const Case cases[] = {{"MethanePermafrostObserved", 0.9, 0.91},
                          {"ArcticSummerIceGone", 1.5, 1.51},
                          {"AmazonSavanna", 2.5, 2.51},
                          {"MethaneReleaseFromArcticOcean", 1.2, 1.21},
                          {"GreenhouseWarning", 0.5, 0.51}};
    for (const Case& c : cases) {
        auto f = MakeWorld(1960);
        f->TempChange(1960) = c.below;
        EXPECT_FALSE(f->EventHappens(kMe, 1960, c.name)) << c.name;
        f->TempChange(1960) = c.above;
        EXPECT_TRUE(f->EventHappens(kMe, 1960, c.name)) << c.name;
        EXPECT_FALSE(f->EventHappens(kMe, 1960, c.name)) << c.name;
    }
    auto f = MakeWorld(1965);
    EXPECT_TRUE(f->EventHappens(kMe, 1965, "GreenhouseWarning"));
}

// Sea level of 0.01 m for each year at one degree of warming from 1900 on.
void WarmFrom1900(TfFunc& f, int years) {
    for (int t = 1900; t < 1900 + years; ++t) f.TempChange(t) = 1.0;
}

TEST(EventOccurrenceTest, SeaLevelAboveDefencesFiresEveryTurn) {
    auto f = MakeWorld(1930);
    WarmFrom1900(*f, 30);
    ASSERT_NEAR(f->SeaLevelRise(1930), 0.3, 1e-9);
    f->SeaDefences(kMe, 1930) = 0.2;
    EXPECT_TRUE(f->EventHappens(kMe, 1930, "SeaLevelRise"));
    EXPECT_TRUE(Remembered(*f, "SeaLevelRise000"));
    EXPECT_TRUE(f->EventHappens(kMe, 1930, "SeaLevelRise"));
    f->SeaDefences(kMe, 1930) = 0.5;
    EXPECT_FALSE(f->EventHappens(kMe, 1930, "SeaLevelRise"));
    // A coast evacuated is not asked about again.
    f->SeaDefences(kMe, 1930) = 0.2;
    f->EvacuateCoast(kMe) = 1;
    EXPECT_FALSE(f->EventHappens(kMe, 1930, "SeaLevelRise"));
}

TEST(EventOccurrenceTest, SeaLevelStepsOfHalfAMetre) {
    auto f = MakeWorld(1970);
    WarmFrom1900(*f, 70);
    f->SeaDefences(kMe, 1970) = 5;
    EXPECT_TRUE(f->EventHappens(kMe, 1970, "SeaLevelRise"));  // 0.7 > 0 + 0.5
    EXPECT_TRUE(Remembered(*f, "SeaLevelRise005"));
    EXPECT_FALSE(f->EventHappens(kMe, 1970, "SeaLevelRise"));
}

TEST(EventOccurrenceTest, AbruptRiseReplacesTheGradualOne) {
    auto f = MakeWorld(1970);
    WarmFrom1900(*f, 70);  // S = 0.7
    f->SeaDefences(kMe, 1970) = 5;
    f->Temp(1970, 1) = 2.5;
    f->Ev_Random_AbruptSeaLevelRise(1970) = 0;
    // Asking about the gradual rise asks about the abrupt one first, with its effects.
    EXPECT_FALSE(f->EventHappens(kMe, 1970, "SeaLevelRise"));
    EXPECT_EQ(f->SeaLevelAbruptRise(1970), 1);
    EXPECT_TRUE(Remembered(*f, "SeaLevelRise005"));

    // Below half a metre the abrupt rise adds no entry, but still marks the year.
    auto g = MakeWorld(1930);
    WarmFrom1900(*g, 30);
    g->Temp(1930, 1) = 2.5;
    EXPECT_TRUE(g->EventHappens(kMe, 1930, "AbruptSeaLevelRise"));
    EXPECT_EQ(g->SeaLevelAbruptRise(1930), 1);
    EXPECT_EQ(g->SLDisplayedInfo.Count(), 0u);
    // An evacuated coast has no abrupt rise.
    auto h = MakeWorld(1930);
    h->Temp(1930, 1) = 2.5;
    h->EvacuateCoast(kMe) = 3;
    EXPECT_FALSE(h->EventHappens(kMe, 1930, "AbruptSeaLevelRise"));
    EXPECT_EQ(h->SeaLevelAbruptRise(1930), 0);
}

TEST(EventOccurrenceTest, AcidityAndExtinctionLevels) {
    auto f = MakeWorld();
    // Find a concentration that makes the ocean between 20 and 30 percent more acid.
    double conc = 300;
    f->CO2Conc(kY) = conc;
    while (f->OceanAcidityPercent(kY) < 25 && conc < 5000) f->CO2Conc(kY) = conc += 10;
    const double A = f->OceanAcidityPercent(kY);
    ASSERT_GT(A, 20);
    ASSERT_LT(A, 30);
    EXPECT_TRUE(f->EventHappens(kMe, kY, "OceanAcidity"));
    EXPECT_TRUE(Remembered(*f, "OceanAcidity02"));
    EXPECT_FALSE(f->EventHappens(kMe, kY, "OceanAcidity"));  // needs more than 30

    f->ExtinctSpecies(kMe, kY) = 4.4;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "MassExtinction"));
    f->ExtinctSpecies(kMe, kY) = 5.3;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "MassExtinction"));
    EXPECT_TRUE(Remembered(*f, "MassExtinction05"));
    f->ExtinctSpecies(kMe, kY) = 9.4;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "MassExtinction"));
    f->ExtinctSpecies(kMe, kY) = 9.5;
    EXPECT_TRUE(f->EventHappens(kMe, kY, "MassExtinction"));
    EXPECT_TRUE(Remembered(*f, "MassExtinction09"));
}

TEST(EventOccurrenceTest, OzoneHoleUntilTheTreatyIsSigned) {
    auto f = MakeWorld(1990);
    EXPECT_FALSE(f->EventHappens(kMe, 1985, "OzoneHole"));
    EXPECT_TRUE(f->EventHappens(kMe, 1990, "OzoneHole"));
    EXPECT_TRUE(f->EventHappens(kMe, 1990, "OzoneHole"));  // not once only
    EXPECT_TRUE(Remembered(*f, "OzoneHole"));
    int fired = 0;
    for (int i = 0; i < 2000; ++i) fired += f->EventHappens(kMe, 1995, "OzoneHole");
    EXPECT_GT(fired, 140);  // one chance in ten per question
    EXPECT_LT(fired, 260);
    f->OzoneTreatySigned(kMe) = 1;
    EXPECT_FALSE(f->EventHappens(kMe, 1990, "OzoneHole"));
}

TEST(EventOccurrenceTest, DecisionEventsDrawFromTheModelsGenerator) {
    // Consumerism in world play: one chance in about six per question.
    auto f = MakeWorld();
    f->PlayingWorld = 1;
    f->Outlook(kMe, kY) = 50;
    vd::EventRandom same;
    same.Seed(777);
    f->SetEventRandomSeed(777);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(f->EventHappens(kMe, kY, "Consumerism"), same.Below(100) < 16) << i;
    f->Outlook(kMe, kY) = 100;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "Consumerism"));

    // Regional play: only when the others are more consumerist, by their lead plus 16 in 100.
    auto g = MakeWorld();
    for (int i = 1; i <= 8; ++i) g->Outlook(i, kY) = 60;
    g->Outlook(kMe, kY) = 60;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(g->EventHappens(kMe, kY, "Consumerism"));
    g->Outlook(kMe, kY) = 0;  // lead 60: 76 in 100
    int fired = 0;
    for (int i = 0; i < 1000; ++i) fired += g->EventHappens(kMe, kY, "Consumerism");
    EXPECT_GT(fired, 700);
    EXPECT_LT(fired, 820);
}

TEST(EventOccurrenceTest, GreenDecisionsAreOfferedToGreenRegions) {
    auto f = MakeWorld();
    f->Outlook(kMe, kY) = 25;
    int gtr = 0, factories = 0;
    for (int i = 0; i < 1000; ++i) {
        gtr += f->EventHappens(kMe, kY, "DemandGTR");
        factories += f->EventHappens(kMe, kY, "RunFactoriesWhenEnergyAvailable");
    }
    EXPECT_GT(gtr, 150);
    EXPECT_LT(gtr, 250);
    EXPECT_EQ(factories, 0);  // needs an outlook of 15 or less

    f->Outlook(kMe, kY) = 15;
    for (int i = 0; i < 200 && factories == 0; ++i)
        factories += f->EventHappens(kMe, kY, "RunFactoriesWhenEnergyAvailable");
    EXPECT_GT(factories, 0);

    // Never once the policy is in force, too early, or in a less green region.
    f->GTR(kMe, kY) = 1;
    f->RunFactoriesWhenEnergyAvailable(kMe, kY) = 1;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(f->EventHappens(kMe, kY, "DemandGTR"));
        EXPECT_FALSE(f->EventHappens(kMe, kY, "RunFactoriesWhenEnergyAvailable"));
    }
    f->Outlook(kMe, 1955) = 0;
    f->Outlook(kMe, 1975) = 0;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(f->EventHappens(kMe, 1955, "DemandGTR"));
        EXPECT_FALSE(f->EventHappens(kMe, 1975, "RunFactoriesWhenEnergyAvailable"));
    }
}

TEST(EventOccurrenceTest, SameSeedSameAnswers) {
    auto a = MakeWorld();
    auto b = MakeWorld();
    for (auto* f : {a.get(), b.get()}) {
        f->Outlook(kMe, kY) = 10;
        f->SetEventRandomSeed(2024);
    }
    for (int i = 0; i < 300; ++i) {
        const char* name = i % 2 ? "DemandGTR" : "OzoneHole";
        const int year = i % 2 ? kY : 1995;
        EXPECT_EQ(a->EventHappens(kMe, year, name), b->EventHappens(kMe, year, name)) << i;
    }
}

TEST(EventOccurrenceTest, WarsAndVirusesByTheirDraws) {
    auto f = MakeWorld();
    f->PopulationInYear(kOther, kY) = 100;
    f->ContentmentModCrises(kOther, kY - 5) =
        f->UnrestThreshold(kOther, kY - 5) - f->ContentmentTotal(kOther, kY - 5) - 5;  // 0.25
    f->Ev_Random_War(kOther, kY) = 2499;
    EXPECT_TRUE(f->EventHappens(kOther, kY, "War"));
    f->Ev_Random_War(kOther, kY) = 2500;
    EXPECT_FALSE(f->EventHappens(kOther, kY, "War"));
    EXPECT_FALSE(f->EventHappens(kMe, kY, "War_Other"));
    // Another region's war is not this region's.
    f->Ev_Random_War(kOther, kY) = 0;
    EXPECT_FALSE(f->EventHappens(kMe, kY, "War"));
}

}  // namespace
