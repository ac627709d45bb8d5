// Tests of the computer-run regions' step: reference paths pulled towards the human regions.
#include <gtest/gtest.h>

#include <cmath>

#include "EventTestSupport.h"
#include "HandWorked.h"

namespace {

constexpr int kHuman = 1;
constexpr int kRef = 8;  // slot p's reference series lies at p + 8

// Slot 1 is human, 2..8 computer-run. Every region has a reference path; the human region is on
// it in the turn just played; its units are 10 nuclear, 10 hydro and 5 hydroponics.
std::unique_ptr<TfFunc> MakeGame(int year) {
    auto f = eventtest::MakeWorld(year);
    f->GameMode = 1;
    for (int p = 2; p <= 8; ++p) f->PlayerNames(p) = "AI";
    for (int p = 1; p <= 8; ++p)
        for (int y : {year - 5, year}) {
            f->PopulationInYear(p + kRef, y) = 100.0 * p;
            f->GDP(p + kRef, y) = 50.0 * p;
            f->EnergyIntensity(p + kRef, y) = 2;
            f->EnergyLiqIntensity(p + kRef, y) = 1;
            f->PollutionIntensity_Air(p + kRef, y) = 1;
            f->PollutionIntensity_Water(p + kRef, y) = 1;
            f->PollutionIntensity_Persistent(p + kRef, y) = 1;
            for (int g = 0; g <= 2; ++g) f->PollutionIntensity_OtherGHG(p + kRef, y, g) = 1;
            for (int a = 0; a <= 4; ++a) f->TechnologyLevel(p + kRef, y, a) = 10;
            f->Extraction(p + kRef, y, 1) = 20;
            f->Extraction(p + kRef, y, 4) = 10;
            f->Extraction(p + kRef, y, 6) = 30;
        }
    const int yp = year - 5;
    f->PopulationInYear(kHuman, yp) = f->PopulationInYear(kHuman + kRef, yp);
    f->GDP(kHuman, yp) = f->GDP(kHuman + kRef, yp);
    f->EnergyIntensity(kHuman, yp) = 2;
    f->EnergyLiqIntensity(kHuman, yp) = 1;
    f->PollutionIntensity_Air(kHuman, yp) = 1;
    f->PollutionIntensity_Water(kHuman, yp) = 1;
    f->PollutionIntensity_Persistent(kHuman, yp) = 1;
    for (int g = 0; g <= 2; ++g) f->PollutionIntensity_OtherGHG(kHuman, yp, g) = 1;
    for (int a = 0; a <= 4; ++a) f->TechnologyLevel(kHuman, yp, a) = 10;
    f->ExtractionBuilt(kHuman, yp, 4) = 10;
    f->ExtractionBuilt(kHuman, yp, 6) = 10;
    f->ExtractionBuilt(kHuman, yp, 10) = 5;
    return f;
}

// The human region doubles its population, research and pollution intensities and quadruples
// its GDP and energy intensities against its reference.
void HumanOffPath(TfFunc& f, int yp) {
    f.PopulationInYear(kHuman, yp) *= 2;
    f.GDP(kHuman, yp) *= 4;
    f.EnergyIntensity(kHuman, yp) *= 4;
    f.EnergyLiqIntensity(kHuman, yp) *= 4;
    for (int a = 0; a <= 4; ++a) f.TechnologyLevel(kHuman, yp, a) *= 2;
    f.PollutionIntensity_Air(kHuman, yp) *= 2;
    f.PollutionIntensity_Water(kHuman, yp) *= 2;
}

TEST(ComputerRegionsTest, In2020TheyFollowTheirReferenceWhateverTheHumansDid) {
    auto f = MakeGame(2020);
    HumanOffPath(*f, 2015);
    f->MoveAIPlayers();
    for (int i = 2; i <= 8; ++i) {
        EXPECT_DOUBLE_EQ(f->PopulationInYear(i, 2020), 100.0 * i);
        EXPECT_DOUBLE_EQ(f->GDP(i, 2020), 50.0 * i);
        EXPECT_DOUBLE_EQ(f->EnergyIntensity(i, 2020), 2);
        EXPECT_DOUBLE_EQ(f->EnergyLiqIntensity(i, 2020), 1);
        EXPECT_EQ(f->TechnologyLevel(i, 2020, 3), 10);
        EXPECT_DOUBLE_EQ(f->PollutionIntensity_Water(i, 2020), 1);
        // No fossil fuel has been extracted yet, so no depletion: the reference units.
        EXPECT_EQ(f->Extraction(i, 2020, 1), 20);
        EXPECT_EQ(f->Extraction(i, 2020, 4), 10);
        EXPECT_EQ(f->Extraction(i, 2020, 6), 30);
        EXPECT_EQ(f->Extraction(i, 2020, 10), 0);
    }
    // The human region is left alone.
    EXPECT_DOUBLE_EQ(f->GDP(kHuman, 2020), 0);
}

TEST(ComputerRegionsTest, LaterTheyArePulledTowardsTheHumansResults) {
    auto f = MakeGame(2050);
    HumanOffPath(*f, 2045);
    f->MoveAIPlayers();
    // Worked by hand: the weight k = e^((2015 - 2045)/35) = 0.42437284567694995; a factor with
    // the humans' mean ratio r is (1 - k) r + k, with r under a square root for GDP and people.
    const int i = 4;
    // GDP: r = sqrt(4) = 2: 1.5756271543230500 x 200.
    EXPECT_HAND(f->GDP(i, 2050), 315.12543086461001);
    // People: r = sqrt(2): ((1 - k) 1.4142135623730950 + k) x 400.
    EXPECT_HAND(f->PopulationInYear(i, 2050), 495.37302967633516);
    // Intensities: r = 4 itself: 2.7268814629691501 x 2 and x 1.
    EXPECT_HAND(f->EnergyIntensity(i, 2050), 5.4537629259383003);
    EXPECT_HAND(f->EnergyLiqIntensity(i, 2050), 2.7268814629691501);
    // Research: r = 2: 1.5756 x 10 = 15.756, rounded to 16.
    EXPECT_EQ(f->TechnologyLevel(i, 2050, 0), 16);
    // Air pollution intensity never rises above its reference; water pollution can: r = 2.
    EXPECT_DOUBLE_EQ(f->PollutionIntensity_Air(i, 2050), 1);
    EXPECT_HAND(f->PollutionIntensity_Water(i, 2050), 1.5756271543230500);
    EXPECT_DOUBLE_EQ(f->PollutionIntensity_Persistent(i, 2050), 1);

    // Units: the energy ratio e = 1.5756271543230500 x 2.7268814629691501 = 4.2965484796743576
    // times the reference total 60, mixed between the humans' share h (of their 25 units) and
    // the own share s: e x 60 x ((1 - k) h + k s), to the nearest integer.
    EXPECT_EQ(f->Extraction(i, 2050, 1), 36);   // h 0, s 20/60: 36.47
    EXPECT_EQ(f->Extraction(i, 2050, 4), 78);   // h 10/25, s 10/60: 77.59
    EXPECT_EQ(f->Extraction(i, 2050, 6), 114);  // h 10/25, s 30/60: 114.06
    // Hydroponics has no reference: only the humans' share, h 5/25: 29.68.
    EXPECT_EQ(f->Extraction(i, 2050, 10), 30);
}

TEST(ComputerRegionsTest, HumansOnTheirPathKeepEveryoneOnTheirs) {
    for (int year : {2035, 2100}) {
        auto f = MakeGame(year);
        f->MoveAIPlayers();
        for (int i = 2; i <= 8; ++i) {
            EXPECT_DOUBLE_EQ(f->PopulationInYear(i, year), 100.0 * i) << year;
            EXPECT_DOUBLE_EQ(f->GDP(i, year), 50.0 * i) << year;
            EXPECT_DOUBLE_EQ(f->EnergyIntensity(i, year), 2) << year;
            EXPECT_DOUBLE_EQ(f->EnergyLiqIntensity(i, year), 1) << year;
            for (int a = 0; a <= 4; ++a) EXPECT_EQ(f->TechnologyLevel(i, year, a), 10) << year;
            EXPECT_DOUBLE_EQ(f->PollutionIntensity_Air(i, year), 1) << year;
            EXPECT_DOUBLE_EQ(f->PollutionIntensity_Water(i, year), 1) << year;
            EXPECT_DOUBLE_EQ(f->PollutionIntensity_Persistent(i, year), 1) << year;
            for (int g = 0; g <= 2; ++g) EXPECT_DOUBLE_EQ(f->PollutionIntensity_OtherGHG(i, year, g), 1);
        }
    }
}

TEST(ComputerRegionsTest, DepletionCutsFossilUnits) {
    auto f = MakeGame(2020);
    for (int p = 1; p <= 8; ++p) {
        f->Reserves(p, 1, 1) = 3000;
        f->TechnologyLevel(p, 2015, 1) = 5;
    }
    for (int y = 1900; y <= 2015; ++y) f->Extraction(3, y, 1) = 100;  // a computer region's coal
    // Worked by hand: coal extracted 1900..2015, U = 116 x 100 = 11600 (region 3 alone). Within
    // reach at coal level 5: each region's 3000 of its first tier, less what it extracted before
    // 2020, which for region 3 is 5 x 24 x 100 = 12000: R = 7 x 3000 - 9000 = 12000.
    // q = 11600 / 12001 - 0.28 = 0.68658611782351471; f = 1 - q^2 / (q^2 + 2) = 0.80925774769231492;
    // a computer region's 20 reference coal units become 20 f = 16.19, 16.
    f->MoveAIPlayers();
    EXPECT_EQ(f->Extraction(5, 2020, 1), 16);
    EXPECT_LT(f->Extraction(5, 2020, 1), 20);
    EXPECT_EQ(f->Extraction(5, 2020, 4), 10);
}

TEST(ComputerRegionsTest, CarbonCaptureFollowsTheHumansPerUnitOfGDP) {
    auto f = MakeGame(2040);
    f->ExtractionCCSBuilt(kHuman, 2035) = 10;
    f->GDP(kHuman, 2035) = 99;
    f->MoveAIPlayers();
    // 10 units on a GDP of 99 (+ 1): 0.1 a unit of GDP. The computer regions' GDP is their
    // reference 50 i times (1 - k) sqrt(99/50) + k with k = e^(-20/35): 1.1772140161578628;
    // their capture the nearest integer to 5 x 1.1772140161578628 i.
    const int32_t capture[9] = {0, 0, 12, 18, 24, 29, 35, 41, 47};
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(f->ExtractionCCSBuilt(i, 2040), capture[i]) << i;
    // A region without capture leaves the others without it.
    auto g = MakeGame(2040);
    g->ExtractionCCSBuilt(3, 2040) = 7;
    g->MoveAIPlayers();
    EXPECT_EQ(g->ExtractionCCSBuilt(3, 2040), 0);
}

TEST(ComputerRegionsTest, UntilAfter2015AndTheStartOnlySpaceDefencesFollow) {
    for (auto [year, start] : {std::pair{2015, 1900}, std::pair{2030, 2030}}) {
        auto f = MakeGame(year);
        f->StartYear = start;
        HumanOffPath(*f, year - 5);
        f->SpaceDefences(kHuman, year) = 10;
        f->GDP(kHuman, year) = 100;
        for (int i = 2; i <= 8; ++i) f->GDP(i, year) = 15.0 * i;
        f->MoveAIPlayers();
        for (int i = 2; i <= 8; ++i) {
            EXPECT_EQ(f->SpaceDefences(i, year), std::nearbyint(1.5 * i)) << year;
            EXPECT_DOUBLE_EQ(f->GDP(i, year), 15.0 * i) << year;
            EXPECT_EQ(f->Extraction(i, year, 4), 0) << year;
        }
    }
}

TEST(ComputerRegionsTest, WorldPlayChangesNothing) {
    auto f = MakeGame(2050);
    f->PlayingWorld = 1;
    HumanOffPath(*f, 2045);
    f->SpaceDefences(kHuman, 2050) = 10;
    f->GDP(kHuman, 2050) = 100;
    f->MoveAIPlayers();
    for (int i = 2; i <= 8; ++i) {
        EXPECT_DOUBLE_EQ(f->GDP(i, 2050), 0);
        EXPECT_EQ(f->SpaceDefences(i, 2050), 0);
        EXPECT_EQ(f->Extraction(i, 2050, 6), 0);
    }
}

TEST(ComputerRegionsTest, AFailingStepKeepsWhatWasSetBefore) {
    auto f = MakeGame(2050);
    HumanOffPath(*f, 2045);
    f->EnergyIntensity(kHuman + kRef, 2045) = 0;  // no reference energy intensity
    f->SpaceDefences(kHuman, 2050) = 10;
    f->GDP(kHuman, 2050) = 100;
    f->MoveAIPlayers();
    for (int i = 2; i <= 8; ++i) {
        EXPECT_GT(f->GDP(i, 2050), 50.0 * i);
        EXPECT_GT(f->PopulationInYear(i, 2050), 100.0 * i);
        EXPECT_DOUBLE_EQ(f->EnergyIntensity(i, 2050), 0);
        EXPECT_EQ(f->SpaceDefences(i, 2050), 0);
    }
}

}  // namespace
