// Tests of the contentment categories, the unrest and revolt thresholds and the outlook classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EnvironmentTestSupport.h"

using envtest::EnvModel;
using namespace vd;

namespace {

// Marks every translated text, so that a test sees which parts of a line went through it.
class MarkingTranslator : public ModelServices {
public:
    // The brackets enclose only what was passed in, so "<Longevity: >3.0" shows a label translated
    // together with its colon and a number appended afterwards.
    std::string Translate(const std::string& text) override { return "<" + text + ">"; }
};

// Splits at CR LF. An empty text gives no lines at all, while a text that ended in CR LF would
// give one more, empty, last line, so the line counts in the tests also catch a stray line end.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", at);
        // On the last line end is npos; the count npos - at then exceeds what is left, and substr
        // stops at the end of the text.
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

// The tests judge the year 2000. A start in 1950 puts the past they look back on, down to 1980,
// inside the game; a test about the start itself sets StartYear again.
class Contentment : public EnvModel {
protected:
    void SetUp() override {
        EnvModel::SetUp();
        f->StartYear = 1950;
    }
};

// The score is today's welfare plus the changes between the five-year marks, and the change of
// this turn counts once more on its own. A cut from 12 to 10 made this turn therefore costs 4 as
// the step from 1995 and another 4 as this turn's change: 10 - 4 - 4 = 2. In the two older steps,
// 1980 to 1990, a cut counts only once.
TEST_F(Contentment, WelfareCutsCountTwiceForTenYearsAndRisesOnce) {
    struct Case {
        const char* what;
        int w20, w15, w10, w5, w0, change;
        double score;
    } cases[] = {
        {"steady", 10, 10, 10, 10, 10, 0, 10},
        {"raised this turn", 10, 10, 10, 10, 12, 2, 12 + 2 + 2},
        {"raised over ten years", 8, 8, 8, 10, 12, 0, 12 + 2 + 2},
        {"cut five years ago", 12, 12, 12, 12, 10, 0, 10 - 4},
        {"cut this turn", 12, 12, 12, 12, 10, -2, 10 - 4 - 4},
        {"cut ten years ago", 12, 12, 12, 10, 10, 0, 10 - 4},
        {"older cuts", 14, 12, 10, 10, 10, 0, 10 - 2 - 2},
    };
    for (const Case& c : cases) {
        f->Welfare(2, 1980) = c.w20;
        f->Welfare(2, 1985) = c.w15;
        f->Welfare(2, 1990) = c.w10;
        f->Welfare(2, 1995) = c.w5;
        f->Welfare(2, 2000) = c.w0;
        f->WelfareChangeThisTurn(2, 2000) = c.change;
        EXPECT_EQ(f->ContentmentWelfare(2, 2000), c.score) << c.what;
    }
    // The modifier is added on top of the last row's score: 10 - 2 - 2 + 0.5 = 6.5.
    f->ContentmentModWelfare(2, 2000) = 0.5;
    EXPECT_EQ(f->ContentmentWelfare(2, 2000), 10 - 2 - 2 + 0.5);
}

TEST_F(Contentment, WelfareLooksBackOnlyToTheStartOfTheGame) {
    // Welfare was 5 through the game's first years and is 10 now.
    for (int y = 1900; y < 2000; y += 5) f->Welfare(2, y) = 5;
    f->Welfare(2, 2000) = 10;
    // With the start at 1990, the year 1985 stands in as 10 while 1990 really holds 5. Read as a
    // step, that would be an older cut of 5 and the score would drop from 15 to 10.
    struct Case {
        int start;
        double score;
    } cases[] = {
        {1950, 15},  // one rise of 5
        {1995, 15},
        {2000, 10},  // the start year itself has no past
        // Years before the start stand in as today's welfare; compared with a year in the game
        // they must not turn the rise into an older cut.
        {1990, 15},
        {1985, 15},
    };
    for (const Case& c : cases) {
        f->StartYear = c.start;
        EXPECT_EQ(f->ContentmentWelfare(2, 2000), c.score) << c.start;
    }
}

TEST_F(Contentment, FoodScoresMeetAtEachThreshold) {
    // 1000 people, no wealth: need 850, demand 851, half the need 425; no harvest of their own.
    f->PopulationInYear(2, 2000) = 1000;
    f->FoodIntensity(2, 2000) = 1;
    ASSERT_EQ(f->FoodNeed(2, 2000), 850);
    ASSERT_EQ(f->FoodDemand(2, 2000), 851);
    ASSERT_EQ(f->FoodProduction(2, 2000, "F", true, true, true), 0);
    // Three curves are checked at their ends and in between: from -20 up to -10 at half the need,
    // on to -4.5 at the need, and from the demand upwards 3 - 0.6 / (supply / demand - 0.8). The
    // last gives 3 - 0.6 / 0.2 = 0 when demand is just met, 2.5 at twice the demand, and comes
    // near 3 without reaching it.
    struct Case {
        int32_t supply;
        double score;
    } cases[] = {
        {0, -20},   {212, 212 * 10 / 425.0 - 20}, {425, -10}, {637, (637 - 425) * 5.5 / 425 - 10},
        {850, -4.5}, {851, 0},                    {1702, 2.5}, {1000000, 3 - 0.6 / (1000000 / 851.0 - 0.8)},
    };
    for (const Case& c : cases) {
        // The harvest was asserted to be 0 above, so this traded amount is the whole supply and
        // the rows can state it directly.
        f->Traded(2, 2000, 0) = c.supply;
        EXPECT_DOUBLE_EQ(f->ContentmentFood(2, 2000), c.score) << c.supply;
    }
    f->ContentmentModFood(2, 2000) = -1;
    EXPECT_DOUBLE_EQ(f->ContentmentFood(2, 2000), 3 - 0.6 / (1000000 / 851.0 - 0.8) - 1);
}

TEST_F(Contentment, EnergyWeighsElectricityAndLiquidsByTheRootsOfTheirDemand) {
    f->GDP(2, 2000) = 1000;
    f->EnergyIntensity(2, 2000) = 2;
    f->EnergyLiqIntensity(2, 2000) = 1;  // demand 1000 of each
    // Equal demands give each kind half the weight. Without electricity the score is half of -15,
    // that is -7.5; liquids at half their demand give half of -7.5, that is -3.75. Twice the
    // demand of both gives 3 - 0.6 / (2 - 0.8) = 2.5, as with food.
    struct Case {
        int32_t electricity, liquids;
        double score;
    } cases[] = {
        {1000, 1000, 0}, {0, 1000, -7.5}, {0, 0, -15}, {2000, 2000, 2.5}, {1000, 500, -3.75},
    };
    for (const Case& c : cases) {
        f->EnergyOther(2, 2000, 1) = c.electricity;
        f->EnergyLiquids(2, 2000, 2) = c.liquids;
        EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), c.score) << c.electricity << " " << c.liquids;
    }
    // Lobbying others against nuclear power pleases the region, up to the cap of 3.
    f->EnergyOther(2, 2000, 1) = 2000;
    f->EnergyLiquids(2, 2000, 2) = 2000;
    f->NuclearPolicyLobbyOthers(2, 2000) = 1;
    // Supply at twice the demand gives 2.5 and lobbying adds 1; the sum of 3.5 is cut to 3.
    EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), 3);
    f->EnergyOther(2, 2000, 1) = 1000;
    f->EnergyLiquids(2, 2000, 2) = 1000;
    EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), 1);
    // Once the region builds nuclear units this turn, each other lobbying region resents it;
    // units that the player at this machine builds are no matter of region 2's people.
    f->NuclearPolicyLobbyOthers(3, 2000) = 1;
    f->NuclearPolicyLobbyOthers(5, 2000) = 2;
    EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), 1);
    f->ExtractionBuilt(1, 2000, 4) = 1;
    EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), 1);
    f->ExtractionBuilt(2, 2000, 4) = 1;
    // Regions 3 and 5 cost 1 each, although region 5 lobbies at 2: the level does not multiply the
    // resentment. The region's own lobbying still adds its 1.
    EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), 1 - 2);
    f->ContentmentModEnergy(2, 2000) = 0.25;
    EXPECT_DOUBLE_EQ(f->ContentmentEnergy(2, 2000), 1 - 2 + 0.25);
}

TEST_F(Contentment, PollutionCountsTheFiveEffectsOnHealth) {
    f->ContentmentModPollution(2, 2000) = 0.5;
    // Nothing pollutes yet and there is no anomaly, so the modifier stands alone.
    EXPECT_EQ(f->ContentmentPollution(2, 2000), 0.5);
    f->GDP(2, 2000) = 1000;
    f->EnergyIntensity(2, 2000) = 2;
    f->PollutionIntensity_Water(2, 2000) = 1;
    f->TempChange(2000) = 1.25;
    const double water = f->WaterPollution(2, 2000, 3);
    // Without this check a water effect of 0 would let the comparison below pass while showing
    // nothing about water.
    ASSERT_GT(water, 0);
    // The first 0.5 is the climate's effect on health at an anomaly of 1.25, one degree beyond the
    // quarter degree that does no harm; the second is the modifier set at the top.
    EXPECT_DOUBLE_EQ(f->ContentmentPollution(2, 2000), -(water + 0.5) + 0.5);
}

TEST_F(Contentment, EconomyRanksGDPGrowthAndWealthAgainstTheOtherRegions) {
    for (int p = 1; p <= 8; ++p) {
        f->GDP(p, 2000) = 100 * p;
        f->GDP(p, 1995) = 100;
        f->PopulationInYear(p, 2000) = 100;
        f->GDPGrowth(p, 2000) = 1;  // no growth: the growth term is 8 - 0.8 / 0.1 = 0
    }
    // GDP, growth since 1995 and GDP per head all rise with the slot, so a region has the same
    // place in all three rankings and the score is three times one ranking: 1 for the first, 0.7
    // for the second, 0.1 for the fourth, and the same negative from the bottom.
    struct Case {
        int player;
        double score;
    } ranked[] = {{8, 3}, {1, -3}, {5, 0.3}, {4, -0.3}, {7, 2.1}};
    for (const Case& c : ranked) EXPECT_NEAR(f->ContentmentEconomy(c.player, 2000), c.score, 1e-12) << c.player;

    // Equal regions: the lower slot ranks first.
    for (int p = 1; p <= 8; ++p) f->GDP(p, 2000) = 100;
    EXPECT_NEAR(f->ContentmentEconomy(1, 2000), 3, 1e-12);
    EXPECT_NEAR(f->ContentmentEconomy(8, 2000), -3, 1e-12);

    // No GDP five years before: the growth ranking fails and ends the rankings.
    for (int p = 1; p <= 8; ++p) f->GDP(p, 2000) = 100 * p;
    f->GDP(5, 1995) = 0;
    // Region 8 keeps the point of the one ranking scored before the failure. The missing value is
    // region 5's, so one region's gap ends the rankings for the others too.
    EXPECT_NEAR(f->ContentmentEconomy(8, 2000), 1, 1e-12);

    f->StartYear = 2000;
    // In the start year there is no ranking at all, not even the one that needs no past.
    EXPECT_NEAR(f->ContentmentEconomy(8, 2000), 0, 1e-12);
    f->StartYear = 1950;
    f->PlayingWorld = 1;
    EXPECT_NEAR(f->ContentmentEconomy(1, 2000), 0, 1e-12);
}

TEST_F(Contentment, EconomyFollowsGrowthAndRemembersDefaults) {
    // World play leaves out the rankings, so only growth and past defaults remain in the score.
    f->PlayingWorld = 1;
    // Growth of 5% gives 8 - 0.8 / (0.05 + 0.1), about 2.67, and a decline of 5% the same with the
    // sign turned. At outlook 100 the growth weighs one and a half times as much, 0.075 in place
    // of 0.05, which gives about 3.43.
    struct Growth {
        double factor, outlook, score;
    } growth[] = {
        {1.05, 50, 8 - 0.8 / 0.15},
        {0.95, 50, -8 + 0.8 / 0.15},
        {1.05, 100, 8 - 0.8 / (0.075 + 0.1)},
    };
    for (const Growth& g : growth) {
        f->GDPGrowth(1, 2000) = g.factor;
        f->Outlook(1, 2000) = g.outlook;
        EXPECT_NEAR(f->ContentmentEconomy(1, 2000), g.score, 1e-12) << g.factor << " " << g.outlook;
    }
    f->GDPGrowth(1, 2000) = 1;
    f->Outlook(1, 2000) = 50;
    struct Default {
        int year;
        double cost;
    } defaults[] = {{1995, 5}, {1990, 3}, {1985, 1}, {1980, 0}};
    for (const Default& d : defaults) {
        // Only the latest default counts. Without the clearing, the 1995 default of the first row
        // would hide the older ones of the rows after it.
        for (int y = 1900; y <= 2000; ++y) f->DefaultOnDebt(1, y) = 0;
        f->DefaultOnDebt(1, d.year) = 1;
        EXPECT_EQ(f->LastDefaultYear(1), d.year);
        EXPECT_NEAR(f->ContentmentEconomy(1, 2000), -d.cost, 1e-12) << d.year;
    }
    f->DefaultOnDebt(1, 1980) = 0;
    EXPECT_EQ(f->LastDefaultYear(1), 0);
}

TEST_F(Contentment, OtherPoliciesListEveryItemThatApplies) {
    MarkingTranslator translator;
    f->SetServices(&translator);
    std::string text = "stale";
    // The text is an output only: whatever it held before is dropped, also when no item applies.
    EXPECT_EQ(f->ContentmentOther(2, 2000, text), 0);
    EXPECT_EQ(text, "");

    f->TechnologyLevel(2, 2000, 0) = 16;
    f->WarOnTerror(2, 2000) = 4;
    f->FoodIntensityChange_Turn(2, 2000) = 1;
    f->EnergyIntensityChange_Turn(2, 2000) = 2;
    f->PollutionPersistentIntensityChange_Turn(2, 2000) = 1;
    f->GTR(2, 2000) = 1;
    f->RunFactoriesWhenEnergyAvailable(2, 2000) = 1;
    f->Geoengineering(2, 2000) = 4;
    f->ExtinctSpecies(2, 2000) = 4.5;
    f->ContentmentModOther(2, 2000) = 1;
    EXPECT_NEAR(f->ContentmentOther(2, 2000, text),
                3 - 1 - 0.075 - 0.3 - 1.8 + 0.075 - 0.25 - 0.8 - 0.4 + 1, 1e-12);
    const std::vector<std::string> lines = Lines(text);
    // Nine items apply and each has its line; the modifier of 1 goes into the score but is not
    // listed.
    ASSERT_EQ(lines.size(), 9u) << text;
    EXPECT_EQ(lines[0], "<Longevity: >3.0");
    EXPECT_EQ(lines[1], "<'War on terror' level 4 security>: -1.0");
    EXPECT_EQ(lines[3], "<Pressure on energy saving in consumerist society: >-0.3");
    EXPECT_EQ(lines[4], "<Ban on various chemicals>: -1.8");
    EXPECT_EQ(lines[7], "<Geoengineering: >-0.8");
    EXPECT_EQ(lines[8], "<Lack of habitat protection>: -0.4");

    f->TechnologyLevel(2, 2000, 0) = 20;
    f->HabitatProtection(2, 2000) = 2;  // strict protection pleases a green region
    f->Outlook(2, 2000) = 10;
    f->ContentmentOther(2, 2000, text);
    EXPECT_EQ(Lines(text).front(), "<Longevity: >5.0");
    EXPECT_EQ(Lines(text).back(), "<Good habitat protection>: 0.4");
    f->HabitatProtection(2, 2000) = 1;
    f->ContentmentOther(2, 2000, text);
    // Level 1 gives neither the praise for good protection nor the complaint about its lack,
    // though the extinct species are still set, so geoengineering becomes the last line.
    EXPECT_EQ(Lines(text).back(), "<Geoengineering: >-1.6");
}

TEST_F(Contentment, UnderDespotismHalfOfTheComplaintsAreHeard) {
    f->GovtPolicy(2, 2000) = 0;
    f->PopulationPolicy(2, 2000) = 3;
    f->WarOnTerror(2, 2000) = 2;       // not halved
    f->RunFactoriesWhenEnergyAvailable(2, 2000) = 1;
    f->Geoengineering(2, 2000) = 4;    // halved even when it pleases
    f->Outlook(2, 2000) = 95;
    std::string text;
    // The one child policy counts 1.5, the factories 0.35 and geoengineering 0.05, each already
    // halved; despotism itself costs its full 3. No services are set here, so the lines below
    // carry no brackets.
    EXPECT_NEAR(f->ContentmentOther(2, 2000, text), -3 - 1.5 - 0.4 - 0.35 + 0.05, 1e-12);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 5u) << text;
    EXPECT_EQ(lines[0], "Despotism: -3.0");
    EXPECT_EQ(lines[1], "One child policy: -1.5");
    EXPECT_EQ(lines[2], "'War on terror' level 2 security: -0.4");
    EXPECT_EQ(lines[3], "Green industrial reform: -0.4");  // -0.35: the display helper rounds halves away from zero
}

class ContentmentThresholds : public Contentment {
protected:
    void SetUp() override {
        Contentment::SetUp();
        f->PopulationInYear(2, 2000) = 1000;
        // The expectation is the logarithm of GDP per head to base 1.3, less 1; a power of 1.3
        // makes it a whole number.
        f->GDP(2, 2000) = 1000 * std::pow(1.3, 10);  // wealth expectation 10 - 1 = 9
    }
};

TEST_F(ContentmentThresholds, UnrestAndRevoltComeSoonerUnderStabilityScenarioAndDespotism) {
    EXPECT_NEAR(f->WealthExpectation(2, 2000), 9, 1e-9);
    // Each unrest value is the expectation 9 less what the row takes off: 3 at welfare 0 or 13 and
    // 5 at welfare 20, then 2 more per stability level, 3 more in scenario 7 and 10 more when the
    // next government is despotic. Welfare 100 shows the lower limit of -10.
    struct Case {
        int welfare, stability, scenario, nextGovernment;
        double unrest;
    } cases[] = {
        {20, 0, 1, 1, 9 - 5.0}, {0, 0, 1, 1, 9 - 3.0},  {13, 0, 1, 1, 9 - 3.0}, {20, 1, 1, 1, 9 - 7.0},
        {20, 2, 1, 1, 9 - 9.0}, {20, 0, 7, 1, 9 - 8.0}, {20, 0, 1, 0, 9 - 15.0}, {100, 0, 1, 1, -10},
    };
    for (const Case& c : cases) {
        f->Welfare(2, 2000) = c.welfare;
        f->Stability(2, 2000) = c.stability;
        f->Scenario = c.scenario;
        f->GovtPolicyNew(2, 2000) = c.nextGovernment;
        EXPECT_NEAR(f->UnrestThreshold(2, 2000), c.unrest, 1e-9) << c.welfare << c.stability << c.scenario;
        // Revolt lies 10 below unrest, so at the unrest limit of -10 it stands at -20.
        EXPECT_NEAR(f->RevoltThreshold(2, 2000), std::max(c.unrest - 10, -20.0), 1e-9);
    }
}

TEST_F(ContentmentThresholds, WealthExpectationIsNeverNegative) {
    // A GDP per head of 1.69 is 1.3 squared: 2 - 1 = 1, and one and a half times that at outlook
    // 100. At 1 the formula would give -1, and at 0 there is no logarithm; both end at 0.
    struct Case {
        double perCapita, outlook, expectation;
    } cases[] = {{1.69, 50, 1}, {1.69, 100, 1.5}, {1, 50, 0}, {0, 50, 0}};
    for (const Case& c : cases) {
        f->GDP(2, 2000) = 1000 * c.perCapita;
        f->Outlook(2, 2000) = c.outlook;
        EXPECT_NEAR(f->WealthExpectation(2, 2000), c.expectation, 1e-9) << c.perCapita;
    }
}

TEST_F(Contentment, TheTotalCountsEachCategoryOnceAndClimateBooksAsCrises) {
    // Taken before the bookings, so that the comparison below does not depend on what an untouched
    // region already scores.
    const double base = f->ContentmentTotal(2, 2000);
    // Each amount is a different power of two, so a sum tells which bookings went in. Crises and
    // Climate make 64 + 128 = 192, and the total rises by 63 + 192 = 255; the lower-case "crises"
    // and the unknown "Health" change nothing.
    struct Booking {
        const char* category;
        double x;
    } bookings[] = {{"Welfare", 1}, {"Food", 2}, {"Energy", 4}, {"Pollution", 8}, {"Economy", 16},
                    {"Other", 32}, {"Crises", 64}, {"Climate", 128}, {"crises", 256}, {"Health", 512}};
    for (const Booking& b : bookings) f->AddContentmentModifier(2, 2000, b.category, b.x);
    EXPECT_EQ(f->ContentmentModCrises(2, 2000), 192);
    EXPECT_EQ(f->ContentmentCrises(2, 2000), 192);
    EXPECT_NEAR(f->ContentmentTotal(2, 2000), base + 255, 1e-9);
    EXPECT_EQ(f->ContentmentModWelfare(3, 2000), 0);
}

TEST_F(Contentment, OutlookClassesBelongToTheLowerClassAtEachCut) {
    // Pairs such as 5 and 5.01, or 95 and 95.01, stand on both sides of a cut: the cut itself
    // still has the lower class's name.
    struct Case {
        double outlook;
        const char* name;
    } cases[] = {
        {0, "Eco-Fanatic"}, {5, "Eco-Fanatic"}, {5.01, "Dark Green"}, {25, "Green"}, {30, "Altruistic"},
        {45, "Communal"}, {50, "Moderate"}, {60, "Materialist"}, {75, "Consumerist"},
        {80, "Devoted Consumerist"}, {95, "Hedonist"}, {95.01, "Extreme Hedonist"}, {100, "Extreme Hedonist"},
    };
    MarkingTranslator translator;
    f->SetServices(&translator);
    std::string name;
    for (const Case& c : cases) {
        f->OutlookClassName(c.outlook, name);
        EXPECT_EQ(name, std::string("<") + c.name + ">") << c.outlook;
    }
}

TEST_F(Contentment, ChangeTextSaysWhichWayContentmentGoes) {
    // Up to 0.05 either way counts as no change, the limit included; 0.06 is the first to be
    // announced, rounded to 0.1. A rise is shown with its plus sign, a fall as a bare amount
    // because the words already give the direction.
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.05, "Contentment will remain unchanged."}, {-0.05, "Contentment will remain unchanged."},
        {0, "Contentment will remain unchanged."},    {0.06, "Contentment will go up by +0.1"},
        {-0.06, "Contentment will go down by 0.1"},   {2.34, "Contentment will go up by +2.3"},
    };
    std::string text;
    for (const Case& c : cases) {
        f->ContentmentChangeText(c.x, text);
        EXPECT_EQ(text, c.text) << c.x;
    }
    SetDisplayDecimalSeparator(',');
    f->ContentmentChangeText(-1.26, text);
    // The separator is not set through the model, so it is put back at once for whatever is
    // formatted next; the finished text keeps its comma.
    SetDisplayDecimalSeparator('.');
    EXPECT_EQ(text, "Contentment will go down by 1,3");
}

TEST_F(Contentment, PoorerRegionsShiftTheirListsByUpToFourSteps) {
    // One inhabitant makes the GDP set below equal to the GDP per head. The two functions take
    // neither region nor year; here they read region 1 in 2000.
    f->PopulationInYear(1, 2000) = 1;
    // The limits are 20, 10, 5 and 2, and a value exactly at a limit already counts as the poorer
    // side: 10.5 shifts by one step, 10 by two.
    struct Case {
        double perCapita;
        int32_t offset;
    } cases[] = {{25, 0}, {20, 1}, {10.5, 1}, {10, 2}, {5.5, 2}, {5, 3}, {2.5, 3}, {2, 4}, {0.5, 4}};
    for (const Case& c : cases) {
        f->GDP(1, 2000) = c.perCapita;
        EXPECT_EQ(f->DecreaseByWealth(5), 5 - c.offset) << c.perCapita;
        EXPECT_EQ(f->IncreaseByWealth(5), 5 + c.offset) << c.perCapita;
    }
}

}  // namespace
