// Tests of war and virus damage, the nuclear phase-out, accident counts and disaster protection.
#include <gtest/gtest.h>

#include <cmath>

#include "EventTestSupport.h"
#include "HandWorked.h"

namespace {

using eventtest::MakeWorld;

constexpr int kP = 2;
constexpr int kY = 2000;

struct Factors {
    double gdp, pop, infra, contentment;
};

Factors ImpactOf(TfFunc& f, const std::string& event, int option = 0) {
    return {f.EventImpact(kP, kY, event, "GDP", option), f.EventImpact(kP, kY, event, "Pop", option),
            f.EventImpact(kP, kY, event, "Infrastructure", option),
            f.EventImpact(kP, kY, event, "Contentment", option)};
}

TEST(EventImpactTest, WarDamageFollowsItsSeverityDraw) {
    auto f = MakeWorld();
    Factors none = ImpactOf(*f, "War");
    EXPECT_DOUBLE_EQ(none.gdp, 1.0);
    EXPECT_DOUBLE_EQ(none.pop, 0.99);
    EXPECT_DOUBLE_EQ(none.infra, 0.99);
    EXPECT_DOUBLE_EQ(none.contentment, -2.0);

    f->Ev_Random_War_Severity(kP, kY) = 9999;
    Factors worst = ImpactOf(*f, "War");
    EXPECT_NEAR(worst.gdp, 0.6459, 5e-5);
    EXPECT_NEAR(worst.pop, 0.7564, 5e-5);
    EXPECT_NEAR(worst.infra, 0.8142, 5e-5);
    EXPECT_NEAR(worst.contentment, -7.9994, 1e-9);
    EXPECT_EQ(f->EventImpact(kP, kY, "War", "Severity", 0), 0.0);
}

TEST(EventImpactTest, NuclearWarGrowsWithNuclearLevelAndGasUnits) {
    auto f = MakeWorld();
    f->TechnologyLevel(kP, kY, 3) = 12;
    f->Ev_Random_WarNuclear_Severity(kP, kY) = 5000;
    // Worked by hand: c = log10(20) x 5000 x 0.4 / 2 = 1301.0299956639812.
    EXPECT_HAND(f->EventImpact(kP, kY, "WarNuclear", "Severity", 0), 1301.0299956639812);
    EXPECT_NEAR(f->EventImpact(kP, kY, "WarNuclear", "GDP", 0), 0.7501, 5e-5);
    // -4 - 13 c / 10000
    EXPECT_HAND(f->EventImpact(kP, kY, "WarNuclear", "Contentment", 0), -5.6913389943631756);

    // From level 17 the magnitude doubles; gas units (kind 3) raise it, a fifth of them in
    // world play.
    f->TechnologyLevel(kP, kY, 3) = 17;
    // log10(20) x 5000 x 0.9 / 2 x 2
    EXPECT_HAND(f->EventImpact(kP, kY, "WarNuclear", "Severity", 0), 5854.6349804879154);
    f->TechnologyLevel(kP, kY, 3) = 12;
    f->ExtractionBuilt(kP, kY, 3) = 80;
    // log10(20 + 80) x 1000
    EXPECT_HAND(f->EventImpact(kP, kY, "WarNuclear", "Severity", 0), 2000);
    f->PlayingWorld = 1;
    // log10(20 + 80 / 5) x 1000
    EXPECT_HAND(f->EventImpact(kP, kY, "WarNuclear", "Severity", 0), 1556.3025007672873);
}

TEST(EventImpactTest, VirusMagnitudeAndMartialLaw) {
    auto f = MakeWorld();
    f->Ev_Random_DeadlyVirus_Severity(kP, kY) = 6000;
    // m = 3: c = 2000, and 800 under martial law (response 1).
    EXPECT_DOUBLE_EQ(ImpactOf(*f, "DeadlyVirus").contentment, -4 - 10 * 2000.0 / 10000);
    EXPECT_DOUBLE_EQ(ImpactOf(*f, "DeadlyVirus", 1).contentment, -4 - 10 * 800.0 / 10000);
    // 0.9 e^(-800/3500) + 0.1 and 0.97 e^(-800/50000) + 0.02
    EXPECT_HAND(ImpactOf(*f, "DeadlyVirus", 1).gdp, 0.81610251547752357);
    EXPECT_HAND(ImpactOf(*f, "DeadlyVirus", 1).infra, 0.97460350045362656);

    // Ban x2, despotism x1.5, security forces 1.5^W, and half from biotechnology 17 on.
    f->ResearchBan(kP, kY, 0) = 1;
    f->GovtPolicy(kP, kY) = 0;
    f->WarOnTerror(kP, kY) = 2;
    // m = 3 x 2 x 1.5 x 2.25 = 20.25: 0.94 e^(-(6000/20.25)/5000) + 0.05.
    EXPECT_HAND(ImpactOf(*f, "DeadlyVirus").pop, 0.93591465165520785);
    f->TechnologyLevel(kP, kY, 0) = 17;
    // m = 10.125: 0.94 e^(-(6000/10.125)/5000) + 0.05.
    EXPECT_HAND(ImpactOf(*f, "DeadlyVirus").pop, 0.88494124469932795);
}

TEST(EventImpactTest, VirusAbroadWithoutOutbreaksDoesNoHarm) {
    auto f = MakeWorld();
    // No region has terrorism in play, so no virus fires anywhere.
    f->Ev_Random_DeadlyVirus_Severity(3, kY) = 9000;
    Factors abroad = ImpactOf(*f, "DeadlyVirus_Other");
    EXPECT_DOUBLE_EQ(abroad.gdp, 1.0);
    EXPECT_DOUBLE_EQ(abroad.contentment, -4.0);
}

TEST(EventImpactTest, VirusAbroadAddsTheOutbreaksOfOtherRegions) {
    auto f = MakeWorld();
    f->IsTerrorism = 1;
    // Outbreaks in regions 3 and 5 and in the asking region itself; region 4 has a severity
    // draw but no outbreak.
    for (int i : {kP, 3, 5}) {
        f->PopulationInYear(i, kY) = 25000;
        f->TechnologyLevel(i, kY, 0) = 14;
        f->Ev_Random_War(i, kY) = 9999;
        f->Ev_Random_DeadlyVirus_Severity(i, kY) = 6000;
    }
    f->Ev_Random_DeadlyVirus_Severity(4, kY) = 9000;
    for (int i : {kP, 3, 5}) ASSERT_TRUE(f->EventHappens(i, kY, "DeadlyVirus")) << i;
    // Despotism abroad doubles the containment (m = 6), where at home it is half as much again.
    f->GovtPolicy(3, kY) = 0;
    ASSERT_TRUE(f->EventHappens(3, kY, "DeadlyVirus"));
    // c = (6000/6 + 6000/3) / 5 = 600: 0.9 e^(-600/3500) + 0.1, 0.94 e^(-600/5000) + 0.05,
    // 0.97 e^(-600/50000) + 0.02, and -4 - 10 x 600 / 10000.
    for (int option : {0, 1}) {
        const Factors abroad = ImpactOf(*f, "DeadlyVirus_Other", option);
        EXPECT_HAND(abroad.gdp, 0.85821439745509425) << option;
        EXPECT_HAND(abroad.pop, 0.88370521051412806) << option;
        EXPECT_HAND(abroad.infra, 0.97842956147607262) << option;
        EXPECT_HAND(abroad.contentment, -4.6) << option;
    }
}

TEST(EventImpactTest, OtherEventsAndTargetsGiveZero) {
    auto f = MakeWorld();
    f->Ev_Random_War_Severity(kP, kY) = 5000;
    EXPECT_EQ(f->EventImpact(kP, kY, "Drought", "GDP", 0), 0.0);
    EXPECT_EQ(f->EventImpact(kP, kY, "war", "GDP", 0), 0.0);
    EXPECT_EQ(f->EventImpact(kP, kY, "War", "gdp", 0), 0.0);
    EXPECT_EQ(f->EventImpact(kP, kY, "DeadlyVirus", "Severity", 0), 0.0);
}

// NuclearPolicy decisions by year, then the expected state by year.
struct PhaseOutCase {
    std::vector<std::pair<int, int>> decisions;
    std::vector<std::pair<int, int>> expected;
};

TEST(NuclearPhaseOutTest, LatestDecisionUpToTheYearDecides) {
    const PhaseOutCase cases[] = {
        // In 20 years: under way, takes effect in the 20th year, complete after; lifted by a ban's end.
        {{{2000, 3}}, {{1999, 0}, {2000, 1}, {2019, 1}, {2020, 2}, {2021, 3}, {2100, 3}}},
        {{{2000, 3}, {2030, 5}}, {{2025, 3}, {2029, 3}, {2030, 0}, {2060, 0}}},
        // Now: takes effect in its own year; a later gradual phase-out is under way again.
        {{{2040, 4}}, {{2039, 0}, {2040, 2}, {2041, 3}}},
        {{{2040, 4}, {2050, 2}}, {{2045, 3}, {2050, 1}, {2080, 1}}},
        // Other values leave the state as it was.
        {{{2010, 2}, {2015, 7}, {2020, 1}}, {{2010, 1}, {2030, 1}}},
    };
    for (const auto& c : cases) {
        auto f = MakeWorld(2100);
        for (auto [year, policy] : c.decisions) f->NuclearPolicy(kP, year) = policy;
        for (auto [year, state] : c.expected)
            EXPECT_EQ(f->NuclearPhaseOutState(kP, year), state) << "year " << year;
    }
}

TEST(NuclearPhaseOutTest, SnapshotSlotStandsForTheYearBeforeTheTurn) {
    auto f = MakeWorld(2040);
    f->NuclearPolicy(kP, 2040) = 4;  // decided in the turn under way
    EXPECT_EQ(f->NuclearPhaseOutState(kP, 2040), 2);
    EXPECT_EQ(f->NuclearPhaseOutState(kP, 2201), 0);
    EXPECT_EQ(f->NuclearPhaseOutState(kP, 2202), 0);
    f->NuclearPolicy(kP, 2035) = 2;
    EXPECT_EQ(f->NuclearPhaseOutState(kP, 2201), 1);
    // Nothing before the scenario's start counts.
    f->StartYear = 2036;
    EXPECT_EQ(f->NuclearPhaseOutState(kP, 2201), 0);
}

TEST(NuclearPhaseOutTest, LastPhaseOutYearIgnoresLiftedBansAndTheFuture) {
    auto f = MakeWorld(2050);
    EXPECT_EQ(f->LastNuclearPhaseOutYear(kP), 0);
    f->NuclearPolicy(kP, 2000) = 3;
    f->NuclearPolicy(kP, 2030) = 5;
    f->NuclearPolicy(kP, 2060) = 4;
    EXPECT_EQ(f->LastNuclearPhaseOutYear(kP), 2000);
    f->NuclearPolicy(kP, 2050) = 2;
    EXPECT_EQ(f->LastNuclearPhaseOutYear(kP), 2050);
    f->StartYear = 2051;
    EXPECT_EQ(f->LastNuclearPhaseOutYear(kP), 0);
}

TEST(NuclearAccidentsTotalTest, CountsOneRegionOrAll) {
    auto f = MakeWorld();
    f->Ev_Nuclear_Accident(1, 1950) = 1;
    f->Ev_Nuclear_Accident(1, 2000) = 2;
    f->Ev_Nuclear_Accident(1, 2010) = 4;  // after the year asked
    f->Ev_Nuclear_Accident(3, 1900) = 8;
    EXPECT_EQ(f->NuclearAccidentsTotal(1, 2000), 3);
    EXPECT_EQ(f->NuclearAccidentsTotal(3, 2000), 8);
    EXPECT_EQ(f->NuclearAccidentsTotal(0, 2000), 11);
    EXPECT_EQ(f->NuclearAccidentsTotal(-1, 2010), 15);
    f->PlayingWorld = 1;
    EXPECT_EQ(f->NuclearAccidentsTotal(0, 2000), 3);
}

TEST(DisasterProtectionTest, RegionWeights) {
    const int weights[] = {50, 50, 100, 15, 3, 15, 65, 25};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(TfFunc::RegionWeight(r), weights[r]);
    EXPECT_EQ(TfFunc::RegionWeight(-1), 1);
    EXPECT_EQ(TfFunc::RegionWeight(8), 1);
}

TEST(DisasterProtectionTest, HydroReservoirsAddToBoughtProtection) {
    auto f = MakeWorld();
    const int china = 3;  // slot 3 holds region 2
    f->ExtractionBuilt(china, kY, 6) = 202;
    f->ProtectionDrought(china, kY) = 0.5;
    f->ProtectionFlashFloods(china, kY) = 0.25;
    EXPECT_DOUBLE_EQ(f->HydroProtection(china, kY, "Drought"), 2.0);
    EXPECT_DOUBLE_EQ(f->HydroProtection(china, kY, "FlashFloods"), 4.0);
    EXPECT_EQ(f->HydroProtection(china, kY, "War"), 0.0);
    EXPECT_DOUBLE_EQ(f->GetProtectionDrought(china, kY, true), 2.5);
    EXPECT_DOUBLE_EQ(f->GetProtectionDrought(china, kY, false), 0.5);
    EXPECT_DOUBLE_EQ(f->GetProtectionFlashFloods(china, kY, true), 4.25);
    EXPECT_DOUBLE_EQ(f->GetProtectionFlashFloods(china, kY, false), 0.25);

    // The whole world's reservoirs against the weight of every region plus 50.
    f->PlayingWorld = 1;
    f->ExtractionBuilt(1, kY, 6) = 373;
    EXPECT_DOUBLE_EQ(f->HydroProtection(1, kY, "Drought"), 1.0);
    EXPECT_DOUBLE_EQ(f->HydroProtection(1, kY, "FlashFloods"), 2.0);
}

}  // namespace
