// Tests of the probabilities per turn of the random events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EventTestSupport.h"

namespace {

using eventtest::MakeWorld;

constexpr int kP = 2;
constexpr int kY = 2000;

// Moves the contentment of the player in year ys to `below` points under its unrest threshold,
// through the crises modifier, which the total adds as it stands.
void SetContentmentBelowUnrest(TfFunc& f, int p, int ys, double below) {
    const double gap = f.UnrestThreshold(p, ys) - below - f.ContentmentTotal(p, ys);
    f.ContentmentModCrises(p, ys) += gap;
    ASSERT_NEAR(f.UnrestThreshold(p, ys) - f.ContentmentTotal(p, ys), below, 1e-9);
    ASSERT_NEAR(f.UnrestThreshold(p, ys) - f.RevoltThreshold(p, ys), 10.0, 1e-12);
}

void SetPopulation(TfFunc& f, int p, int y, double people) { f.PopulationInYear(p, y) = people; }

TEST(EventProbabilityTest, DroughtFromTemperatureAndProtection) {
    auto f = MakeWorld();
    EXPECT_NEAR(f->EventProbability(kP, kY, "Drought", 0), 0.1 / 1.5, 1e-12);
    f->TempChange(kY) = 2;
    const double warm = 0.1 / 1.5 + 6 / std::pow(4 + 0.5 / 3, 2);
    EXPECT_NEAR(f->EventProbability(kP, kY, "Drought", 0), warm, 1e-12);
    EXPECT_NEAR(warm, 0.412, 5e-4);
    // A cooling counts like a warming.
    f->TempChange(kY) = -2;
    EXPECT_NEAR(f->EventProbability(kP, kY, "Drought", 0), warm, 1e-12);

    // Bought protection and hydro reservoirs, less geoengineering (3 per level, 0.4 in world play).
    f->ProtectionDrought(kP, kY) = 1.5;
    f->ExtractionBuilt(kP, kY, 6) = 102;  // North America: weight 50, hydro protection 2
    f->Geoengineering(kP, kY) = 1;
    const double P = 1.5 + 2 - 3;
    EXPECT_NEAR(f->EventProbability(kP, kY, "Drought", 0),
                0.1 / (1 + P) + 6 / std::pow(4 + P / 3, 2), 1e-12);
    // Never less than half a unit of protection.
    f->Geoengineering(kP, kY) = 5;
    EXPECT_NEAR(f->EventProbability(kP, kY, "Drought", 0), warm, 1e-12);
    // At most certain.
    f->TempChange(kY) = 100;
    EXPECT_EQ(f->EventProbability(kP, kY, "Drought", 0), 1.0);
}

TEST(EventProbabilityTest, FlashFloodsOnlyFromWarming) {
    auto f = MakeWorld();
    f->TempChange(kY) = -1;
    EXPECT_NEAR(f->EventProbability(kP, kY, "FlashFloods", 0), 0.1 / 4.0, 1e-12);
    f->TempChange(kY) = 2;
    f->ProtectionFlashFloods(kP, kY) = 1;
    EXPECT_NEAR(f->EventProbability(kP, kY, "FlashFloods", 1), 0.1 / 4.5 + 12 / 36.0, 1e-12);
    f->PlayingWorld = 1;
    f->Geoengineering(kP, kY) = 1;  // 0.4 in world play: P = 0.6
    EXPECT_NEAR(f->EventProbability(kP, kY, "FlashFloods", 0), 0.1 / 4.1 + 12 / std::pow(5.6, 2), 1e-12);
}

TEST(EventProbabilityTest, SeaAndClathratesFromOceanLayers) {
    auto f = MakeWorld();
    f->Temp(kY, 1) = 1.0;
    EXPECT_EQ(f->EventProbability(0, kY, "AbruptSeaLevelRise", 0), 0.0);
    f->Temp(kY, 1) = 2.5;
    EXPECT_DOUBLE_EQ(f->EventProbability(0, kY, "AbruptSeaLevelRise", 0), 0.25);
    EXPECT_DOUBLE_EQ(f->EventProbability(kP, kY, "AbruptSeaLevelRise", 1), 0.25);
    EXPECT_EQ(f->EventProbability(0, kY, "MethaneClathratesEruption", 0), 0.0);
    f->Temp(kY, 2) = 3;
    EXPECT_DOUBLE_EQ(f->EventProbability(0, kY, "MethaneClathratesEruption", 0), 4 / 12.25);
}

TEST(EventProbabilityTest, UnlistedNamesAndUnrestEventsOfTheFirstTurnGiveZero) {
    auto f = MakeWorld();
    for (const char* name : {"OilVis", "GreatDepression", "drought", "", "Nothing"})
        EXPECT_EQ(f->EventProbability(kP, kY, name, 0), 0.0) << name;
    // Up to the start year, flag 0 gives the unrest events no chance at all.
    f->StartYear = kY;
    f->IsTerrorism = 1;
    for (const char* name : {"War", "DeadlyVirus", "NuclearAccident", "TerrNuclear"})
        EXPECT_EQ(f->EventProbability(kP, kY, name, 0), 0.0) << name;
}

TEST(EventProbabilityTest, OtherRegionsCombineTheirChances) {
    auto f = MakeWorld();
    // Two computer-run regions with nuclear units: (1 - 5 x rate(L, 2)) per unit.
    f->NuclearAccidentRateTable(10) = 0.1;  // rate(10, 2) = 0.1 / 2 / 2.5 = 0.02
    for (int i : {3, 5}) {
        f->PlayerNames(i) = "AI";
        f->TechnologyLevel(i, kY - 5, 3) = 10;
    }
    f->Extraction(3, kY - 5, 4) = 5;
    f->Extraction(5, kY - 5, 4) = 2;
    const double p3 = 1 - std::pow(0.9, 5), p5 = 1 - std::pow(0.9, 2);
    EXPECT_NEAR(f->EventProbability(3, kY, "NuclearAccident", 0), p3, 1e-12);
    EXPECT_NEAR(f->EventProbability(kP, kY, "NuclearAccident_Other", 0), 1 - (1 - p3) * (1 - p5), 1e-12);
    // The region asked about is not among the others.
    EXPECT_NEAR(f->EventProbability(3, kY, "NuclearAccident_Other", 0), p5, 1e-12);
    f->PlayingWorld = 1;
    for (const char* name : {"NuclearAccident_Other", "WarNuclear_Other", "TerrNuclear_Other",
                             "DeadlyVirus_Other", "FinancialCrisisStarts_Other"})
        EXPECT_EQ(f->EventProbability(kP, kY, name, 0), 0.0) << name;
}

TEST(EventProbabilityTest, NuclearAccidentOfComputerRegionStaysAProbability) {
    auto f = MakeWorld();
    f->PlayerNames(kP) = "AI";
    // Below reactor level 8 a unit's yearly rate is 1; five years of it cannot exceed certainty.
    f->TechnologyLevel(kP, kY - 5, 3) = 5;
    f->Extraction(kP, kY - 5, 4) = 3;
    EXPECT_EQ(f->EventProbability(kP, kY, "NuclearAccident", 0), 1.0);
    f->Extraction(kP, kY - 5, 4) = 0;
    EXPECT_EQ(f->EventProbability(kP, kY, "NuclearAccident", 0), 0.0);
}

TEST(EventProbabilityTest, NuclearAccidentOfHumanRegionWithoutUnits) {
    auto f = MakeWorld();
    f->GDP(kP, kY - 5) = 100;
    f->GDP(kP, kY) = 61;
    EXPECT_EQ(f->EventProbability(kP, kY, "NuclearAccident", 0), 0.0);
    // Losing more than 40 % of GDP in five years makes an accident certain.
    f->GDP(kP, kY) = 59;
    EXPECT_EQ(f->EventProbability(kP, kY, "NuclearAccident", 0), 1.0);
    // Not in the first turn after the start.
    f->StartYear = kY - 4;
    EXPECT_EQ(f->EventProbability(kP, kY, "NuclearAccident", 0), 0.0);
}

TEST(EventProbabilityTest, NuclearAccidentCountsUnitsOfFiftyYearsByLevelAndSecurity) {
    auto f = MakeWorld();
    f->GDP(kP, kY - 5) = f->GDP(kP, kY) = 100;
    SetContentmentBelowUnrest(*f, kP, kY - 5, -1);  // content: u = 1
    f->NuclearAccidentRateTable(8) = 0.04;
    f->NuclearAccidentRateTable(12) = 0.02;
    f->NuclearSecurity(kP, 1950, 8, 1) = 2;   // a = 5 x 0.02 = 0.1
    f->NuclearSecurity(kP, 1995, 12, 3) = 4;  // a = 5 x 0.01 / 6
    f->NuclearSecurity(kP, 1945, 8, 1) = 9;   // older than fifty years
    f->NuclearSecurity(kP, 1990, 20, 1) = 9;  // level 20 and above never fail
    f->NuclearAccidentRateTable(19) = 0.08;
    f->NuclearSecurity(kP, 2000, 19, 2) = 1;  // the last level counted: a = 5 x 0.08 / 2 / 2.5 = 0.08
    const double q = std::pow(0.9, 2) * std::pow(1 - 0.05 / 6, 4) * 0.92;
    EXPECT_NEAR(f->EventProbability(kP, kY, "NuclearAccident", 0), 1 - q, 1e-12);

    // Unrest multiplies each unit's chance: 5 points under the threshold gives u = 3.
    SetContentmentBelowUnrest(*f, kP, kY - 5, 5);
    const double qu = std::pow(0.7, 2) * std::pow(1 - 0.15 / 6, 4) * 0.76;
    EXPECT_NEAR(f->EventProbability(kP, kY, "NuclearAccident", 0), 1 - qu, 1e-9);
    // Flag 1 reads the contentment of the year itself, which is content.
    SetContentmentBelowUnrest(*f, kP, kY, -1);
    EXPECT_NEAR(f->EventProbability(kP, kY, "NuclearAccident", 1), 1 - q, 1e-9);
}

TEST(EventProbabilityTest, WarFromUnrest) {
    auto f = MakeWorld();
    SetPopulation(*f, kP, kY, 50);
    SetContentmentBelowUnrest(*f, kP, kY - 5, 5);
    EXPECT_NEAR(f->EventProbability(kP, kY, "War", 0), 0.25, 1e-9);
    // Proliferation known from an earlier turn halves it.
    f->StartYear = 1980;
    f->TechnologyLevel(kP, 1990, vd::kResearchNuclear) = 10;
    f->ExtractionBuilt(kP, 1990, vd::ukGas) = 10;
    EXPECT_NEAR(f->EventProbability(kP, kY, "War", 0), 0.125, 1e-9);
    f->ExtractionBuilt(kP, 1990, vd::ukGas) = 0;
    SetContentmentBelowUnrest(*f, kP, kY - 5, 15);
    EXPECT_DOUBLE_EQ(f->EventProbability(kP, kY, "War", 0), 0.7);
    SetContentmentBelowUnrest(*f, kP, kY - 5, -0.5);
    EXPECT_EQ(f->EventProbability(kP, kY, "War", 0), 0.0);

    // Small or computer-run regions go to no war.
    SetContentmentBelowUnrest(*f, kP, kY - 5, 5);
    SetPopulation(*f, kP, kY, 9.9);
    EXPECT_EQ(f->EventProbability(kP, kY, "War", 0), 0.0);
    SetPopulation(*f, kP, kY, 50);
    f->PlayerNames(kP) = "AI";
    EXPECT_EQ(f->EventProbability(kP, kY, "War", 0), 0.0);
}

// A program remembers only the events it has shown, and a game built from its files not even
// those: every program judges every region's proliferation from the turns the region played.
TEST(EventProbabilityTest, ProliferationIsJudgedFromTheSharedWorld) {
    auto f = MakeWorld();
    f->StartYear = 1980;
    f->SLDisplayedInfo.Add("NuclearProliferation");  // this program's own region's
    EXPECT_FALSE(f->NuclearProliferationKnown(kP, kY, false));
    struct Case {
        int year, level, gas;
        bool known;
    } cases[] = {
        {1990, 10, 10, true},   // a turn played before
        {1995, 10, 10, true},   // the turn just played
        {2000, 10, 10, false},  // the year's own turn is still to be played
        {1975, 10, 10, false},  // before the game began
        {1990, 9, 10, false},   {1990, 10, 9, false},
    };
    for (const Case& c : cases) {
        auto g = MakeWorld();
        g->StartYear = 1980;
        modeltest::SetLevel(*g, kP, c.year, vd::kResearchNuclear, c.level);
        g->ExtractionBuilt(kP, c.year, vd::ukGas) = c.gas;
        EXPECT_EQ(g->NuclearProliferationKnown(kP, kY, false), c.known) << c.year << " " << c.level << " " << c.gas;
        EXPECT_FALSE(g->NuclearProliferationKnown(kP + 1, kY, false));
    }
    // Known, it halves the chance of war in every program alike.
    SetPopulation(*f, kP, kY, 50);
    SetContentmentBelowUnrest(*f, kP, kY - 5, 5);
    modeltest::SetLevel(*f, kP, 1990, vd::kResearchNuclear, 10);
    f->ExtractionBuilt(kP, 1990, vd::ukGas) = 10;
    EXPECT_NEAR(f->EventProbability(kP, kY, "War", 0), 0.125, 1e-9);
    f->SLDisplayedInfo.Clear();
    EXPECT_NEAR(f->EventProbability(kP, kY, "War", 0), 0.125, 1e-9);
}

// A player alone learns of the proliferation from its page among the turn's events, which come
// in their fixed order: the war is asked before the page and does not know of it, the nuclear war
// after it and does, so a nuclear war can come in the very turn the page is shown. Each turn is
// judged as its events screen judged it, however often it is asked again (the events screen's
// figures, the score of a past turn), and alike by a game built from the saved lists of events.
TEST(EventProbabilityTest, APlayerAloneMeetsANuclearWarInTheTurnItLearnsOfProliferation) {
    auto f = MakeWorld();
    f->GameMode = 1;
    f->CurrentPlayer = kP;
    f->StartYear = 1980;
    for (const int y : {kY, kY + 5}) {
        SetPopulation(*f, kP, y, 50);
        SetContentmentBelowUnrest(*f, kP, y - 5, 15);  // war chance 0.7, 0.375 with proliferation
        f->Ev_Random_War(kP, y) = 0;
        f->Ev_Random_WarNuclear(kP, y) = 0;
    }
    // The condition holds from this turn on, and never held before.
    for (int t = kY; t <= kY + 5; t += 5) {
        modeltest::SetLevel(*f, kP, t, vd::kResearchNuclear, 12);
        f->ExtractionBuilt(kP, t, vd::ukGas) = 10;
    }
    if (!f->SLVisibleAction.Exists(kP, kY)) f->SLVisibleAction.Create(kP, kY);
    std::vector<std::string> shown;
    for (const char* e : {"War", "NuclearProliferation", "WarNuclear"}) {
        if (!f->EventHappens(kP, kY, e)) continue;
        shown.push_back(e);
        f->SLVisibleAction.At(kP, kY).push_back(e);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"War", "NuclearProliferation", "WarNuclear"}));
    const double nuclear = 1 - std::exp(-3 * std::log(10 * f->GetExtraction(kP, kY, vd::ukGas) + 20) / std::log(100.0) / 10);
    for (const bool fromFiles : {false, true}) {
        SCOPED_TRACE(fromFiles ? "a game built from the files" : "the game played");
        // A game built from the files remembers none of the one-time events its lists show.
        if (fromFiles) f->SLDisplayedInfo.Clear();
        EXPECT_DOUBLE_EQ(f->EventProbability(kP, kY, "War", 0), 0.7);
        EXPECT_NEAR(f->EventProbability(kP, kY, "WarNuclear", 0), nuclear, 1e-12);
        EXPECT_DOUBLE_EQ(f->EventProbability(kP, kY + 5, "War", 0), 0.375);
        EXPECT_EQ(f->EventProbability(kP, kY - 5, "WarNuclear", 0), 0.0);
    }
    // Remembered without a page, it was known when the game began: every war of the game is halved.
    f->SLVisibleAction.At(kP, kY).clear();
    f->SLDisplayedInfo.Add("NuclearProliferation");
    EXPECT_DOUBLE_EQ(f->EventProbability(kP, kY, "War", 0), 0.375);
    f->SLDisplayedInfo.Clear();
    EXPECT_DOUBLE_EQ(f->EventProbability(kP, kY, "War", 0), 0.7);
    EXPECT_EQ(f->EventProbability(kP, kY, "WarNuclear", 0), 0.0);
}

TEST(EventProbabilityTest, NuclearWarNeedsWarProliferationAndLevelAboveNine) {
    auto f = MakeWorld();
    // Proliferation is learnt in a turn long enough ago that its gas units no longer count.
    f->StartYear = 1940;
    SetPopulation(*f, kP, kY, 50);
    SetContentmentBelowUnrest(*f, kP, kY - 5, 15);  // war chance 0.35 after proliferation
    f->Ev_Random_War(kP, kY) = 0;                    // the war happens
    f->TechnologyLevel(kP, kY, 3) = 12;
    EXPECT_EQ(f->EventProbability(kP, kY, "WarNuclear", 0), 0.0);  // no proliferation yet
    f->TechnologyLevel(kP, 1940, vd::kResearchNuclear) = 10;
    f->ExtractionBuilt(kP, 1940, vd::ukGas) = 10;
    const double expected = 1 - std::exp(-3 * std::log10(20.0) / 2 / 10);
    EXPECT_NEAR(f->EventProbability(kP, kY, "WarNuclear", 0), expected, 1e-12);
    // Gas units count, a fifth of them under a biotechnology ban.
    f->ExtractionBuilt(kP, kY, 3) = 50;
    f->ResearchBan(kP, kY, 0) = 1;
    EXPECT_NEAR(f->EventProbability(kP, kY, "WarNuclear", 0),
                1 - std::exp(-3 * std::log10(120.0) / 2 / 10), 1e-12);
    // Level 9 gives 0; below it the formula turns negative, which counts as no chance.
    f->TechnologyLevel(kP, kY, 3) = 9;
    EXPECT_EQ(f->EventProbability(kP, kY, "WarNuclear", 0), 0.0);
    f->TechnologyLevel(kP, kY, 3) = 8;
    EXPECT_EQ(f->EventProbability(kP, kY, "WarNuclear", 0), 0.0);
    // No war, no nuclear war.
    f->TechnologyLevel(kP, kY, 3) = 12;
    f->Ev_Random_War(kP, kY) = 9999;
    EXPECT_EQ(f->EventProbability(kP, kY, "WarNuclear", 0), 0.0);
}

TEST(EventProbabilityTest, DeadlyVirusSpreadAndAsteroidScenario) {
    auto f = MakeWorld();
    f->IsTerrorism = 1;
    SetPopulation(*f, kP, kY, 25000);  // spread 1
    SetContentmentBelowUnrest(*f, kP, kY - 5, -1);
    f->Ev_Random_War(kP, kY) = 9999;
    f->TechnologyLevel(kP, kY, 0) = 13;
    EXPECT_EQ(f->EventProbability(kP, kY, "DeadlyVirus", 0), 0.0);  // below 14 without war
    f->TechnologyLevel(kP, kY, 0) = 14;
    EXPECT_NEAR(f->EventProbability(kP, kY, "DeadlyVirus", 0), 1 - std::exp(-1.0), 1e-12);
    f->Scenario = 7;
    EXPECT_NEAR(f->EventProbability(kP, kY, "DeadlyVirus", 0), 1 - std::exp(-0.2), 1e-12);
    f->Scenario = 3;
    // Ban x5, despotism x3, security forces 2^W; the level-17 halving; unrest divides.
    f->ResearchBan(kP, kY, 0) = 1;
    f->GovtPolicy(kP, kY) = 0;
    f->WarOnTerror(kP, kY) = 1;
    f->TechnologyLevel(kP, kY, 0) = 17;
    EXPECT_NEAR(f->EventProbability(kP, kY, "DeadlyVirus", 0), 1 - std::exp(-4 / (30.0 / 2)), 1e-12);
    SetContentmentBelowUnrest(*f, kP, kY - 5, 10);  // u = 5
    EXPECT_NEAR(f->EventProbability(kP, kY, "DeadlyVirus", 0), 1 - std::exp(-4 / (30.0 / 5 / 2)), 1e-9);

    f->IsTerrorism = 0;
    EXPECT_EQ(f->EventProbability(kP, kY, "DeadlyVirus", 0), 0.0);
    f->IsTerrorism = 1;
    SetPopulation(*f, kP, kY, 9);
    EXPECT_EQ(f->EventProbability(kP, kY, "DeadlyVirus", 0), 0.0);
}

TEST(EventProbabilityTest, VirusAbroadSparesAnEmptyRegion) {
    auto f = MakeWorld();
    f->IsTerrorism = 1;
    const int other = 3;
    SetPopulation(*f, other, kY, 25000);
    SetContentmentBelowUnrest(*f, other, kY - 5, -1);
    f->Ev_Random_War(other, kY) = 9999;
    f->TechnologyLevel(other, kY, 0) = 14;
    SetPopulation(*f, kP, kY, 1);
    EXPECT_NEAR(f->EventProbability(kP, kY, "DeadlyVirus_Other", 0), 1 - std::exp(-1.0), 1e-12);
    SetPopulation(*f, kP, kY, 0.5);
    EXPECT_EQ(f->EventProbability(kP, kY, "DeadlyVirus_Other", 0), 0.0);
}

TEST(EventProbabilityTest, NuclearTerror) {
    auto f = MakeWorld();
    f->IsTerrorism = 1;
    f->TechnologyLevel(kP, kY, 3) = 11;
    EXPECT_EQ(f->EventProbability(kP, kY, "TerrNuclear", 0), 0.0);
    f->TechnologyLevel(kP, kY, 3) = 12;
    // A computer-run region spreads it with 20 whatever its policies.
    f->PlayerNames(kP) = "AI";
    f->Extraction(kP, kY, 4) = 9;  // nuclear units
    EXPECT_NEAR(f->EventProbability(kP, kY, "TerrNuclear", 0),
                1 - std::exp(-std::log10(55.0) / 2 / 80), 1e-12);
    // A human region: 2^W + 4, x5 for a nuclear research ban, halved from 14 and from 17.
    f->PlayerNames(kP) = "P2";
    f->ExtractionBuilt(kP, kY, 4) = 9;
    SetContentmentBelowUnrest(*f, kP, kY - 5, -1);
    EXPECT_NEAR(f->EventProbability(kP, kY, "TerrNuclear", 0),
                1 - std::exp(-std::log10(55.0) / 2 / 20), 1e-12);
    f->TechnologyLevel(kP, kY, 3) = 17;
    f->ResearchBan(kP, kY, 3) = 1;
    f->WarOnTerror(kP, kY) = 2;
    const double s = (4.0 + 4) * 5 / 2 / 2;
    EXPECT_NEAR(f->EventProbability(kP, kY, "TerrNuclear", 0),
                1 - std::exp(-6 * std::log10(55.0) / 2 / (4 * s)), 1e-12);
    f->Scenario = 7;
    EXPECT_NEAR(f->EventProbability(kP, kY, "TerrNuclear", 0),
                1 - std::exp(-6 * std::log10(55.0) / 2 / (4 * s * 5)), 1e-12);
    f->IsTerrorism = 0;
    EXPECT_EQ(f->EventProbability(kP, kY, "TerrNuclear", 0), 0.0);
}

TEST(EventProbabilityTest, FinancialCrisisFromTenYearsOfGDP) {
    struct Case {
        int govt;
        double ratio, expected;
    };
    const Case cases[] = {
        {1, 0.95, 0.5}, {1, 1.0, 0.0}, {1, 1.2, 0.0}, {1, 0.85, 1.0},
        {0, 0.80, 1 - (20.0 / 3) * 0.05}, {0, 0.95, 0.0}, {0, 0.70, 1.0},
    };
    for (const Case& c : cases) {
        auto f = MakeWorld();
        for (int y : {kY - 10, kY}) f->GovtPolicy(kP, y) = c.govt;
        f->GDP(kP, kY - 10) = 200;
        f->GDP(kP, kY) = 200 * c.ratio;
        EXPECT_NEAR(f->EventProbability(kP, kY, "FinancialCrisisStarts", 0), c.expected, 1e-9)
            << c.govt << " " << c.ratio;
    }
}

TEST(EventProbabilityTest, FinancialCrisisAfterDefaultOrWithoutHistory) {
    auto f = MakeWorld();
    f->GDP(kP, kY - 10) = 100;
    f->GDP(kP, kY) = 150;
    EXPECT_EQ(f->EventProbability(kP, kY, "FinancialCrisisStarts", 0), 0.0);
    f->DefaultOnDebt(kP, kY - 4) = 1;  // a default four years ago
    EXPECT_EQ(f->EventProbability(kP, kY, "FinancialCrisisStarts", 0), 1.0);
    f->PlayerNames(kP) = "AI";
    EXPECT_EQ(f->EventProbability(kP, kY, "FinancialCrisisStarts", 0), 0.0);
    // No GDP ten years before: nothing fell.
    f->PlayerNames(kP) = "P2";
    f->DefaultOnDebt(kP, kY - 4) = 0;
    f->GDP(kP, kY - 10) = 0;
    EXPECT_EQ(f->EventProbability(kP, kY, "FinancialCrisisStarts", 0), 0.0);
}

}  // namespace
