// Tests of the score, the end-of-game test and the space defences.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "PeopleTestSupport.h"

namespace {

class Score : public peopletest::PeopleModel {
protected:
    void SetUp() override {
        PeopleModel::SetUp();
        f->StartYear = 1990;
        f->CurrentYear = 1990;
        f->EndYear = 2050;
        f->SpaceDefencesRequired = 100;
        for (int p = 1; p <= 8; ++p) {
            f->GDP(p + vd::kReferenceOffset, 1990) = 1000;
            for (int y = 1990; y <= 2050; ++y) {
                f->GDP(p, y) = 1000;
                f->SoilQuality(p, y) = 100;
            }
        }
    }
    // Plays the first turn: the end balances are then computed.
    void AfterFirstTurn() { f->CurrentYear = 1995; }
    double Category(int i) {
        std::string name;
        return f->ScoreCategory(i, name);
    }
};

class Translating : public vd::ModelServices {
public:
    std::string Translate(const std::string& text) override { return "<" + text + ">"; }
};

TEST_F(Score, ComputerRunRegionScoresNothing) {
    f->PlayerNames(1) = "AI";
    f->EvacuateCoast(1) = 1;
    std::string text = "old";
    EXPECT_EQ(f->ComputeScore(1, text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(Category(vd::kScoreCoastAbandoned), 0);
}

TEST_F(Score, FirstTurnOnlyCountsTheAbandonedCoast) {
    std::string text;
    EXPECT_EQ(f->ComputeScore(1, text), 0);
    EXPECT_EQ(text, "");
    f->EvacuateCoast(1) = 1;
    EXPECT_EQ(f->ComputeScore(1, text), -50);
    EXPECT_EQ(text, "Coast abandoned: -50.0");
    // A later score starts afresh.
    f->EvacuateCoast(1) = 0;
    EXPECT_EQ(f->ComputeScore(1, text), 0);
    EXPECT_EQ(Category(vd::kScoreCoastAbandoned), 0);
}

TEST_F(Score, CategoryNamesAreTranslated) {
    Translating tr;
    f->SetServices(&tr);
    const struct {
        int index;
        const char* name;
    } cases[] = {{1, "<Welfare>"}, {6, "<Crises>"}, {8, "<Default>"}, {16, "<Debt/Savings>"},
                 {21, "<Early scenario completion>"}, {30, "<Other>"}, {7, "kept"}, {22, "kept"}, {29, "kept"}};
    for (const auto& c : cases) {
        std::string name = "kept";
        EXPECT_EQ(f->ScoreCategory(c.index, name), 0);
        EXPECT_EQ(name, c.name) << c.index;
    }
    std::string name;
    EXPECT_THROW(f->ScoreCategory(0, name), vd::ModelError);
    EXPECT_THROW(f->ScoreCategory(31, name), vd::ModelError);
}

TEST_F(Score, DebtRatioAgainstTheStart) {
    const struct {
        double debtAtStart;
        double debt;
        double score;
    } cases[] = {
        {400, 600, -5 * 1.0 / 2},                    // 0.4 counts as 0, 0.6 as 1
        {0, 5000, -5.0},                             // far above the start: at most -5
        {1000, 1000, 0},                             // unchanged ratio
        {1000, -3000, 5 * (1 - std::exp(-4.0))},     // savings
        {5000, 1000, 5 * (1 - std::exp((1 - 1.99) / (2 - 1.99)))},  // a start ratio of 5 is held at 1.99
    };
    AfterFirstTurn();
    for (const auto& c : cases) {
        f->DebtAtStart(1) = c.debtAtStart;
        f->Debt(1, 1990) = c.debt;
        std::string text;
        f->ComputeScore(1, text);
        EXPECT_NEAR(Category(vd::kScoreDebtSavings), c.score, 1e-12) << c.debtAtStart << " " << c.debt;
    }
}

TEST_F(Score, EndBalancesOfSoilAndSpecies) {
    f->CurrentYear = 2000;  // the balances compare the last turn's year, 1995, with the start
    f->SoilQuality(1, 1995) = 70.4;  // counts as 70
    f->ExtinctSpecies(1, 1990) = 2;
    f->ExtinctSpecies(1, 1995) = 4;
    f->ExtinctSpecies(1, 2000) = 9;
    std::string text;
    f->ComputeScore(1, text);
    EXPECT_DOUBLE_EQ(Category(vd::kScoreSoilQuality), -30 / 1.5);
    EXPECT_DOUBLE_EQ(Category(vd::kScoreExtinctSpecies), -6);
    EXPECT_NE(text.find("Soil quality: -20.0"), std::string::npos);
    EXPECT_NE(text.find("\r\nExtinct species: -6.0"), std::string::npos);
}

TEST_F(Score, TextAndTotalFollowTheCategories) {
    AfterFirstTurn();
    f->EvacuateCoast(1) = 1;
    std::string text;
    const int32_t score = f->ComputeScore(1, text);
    double total = 0;
    int lines = 0;
    for (int i = 1; i <= 30; ++i) {
        total += Category(i);
        if (std::fabs(Category(i)) > 0.001) ++lines;
    }
    EXPECT_EQ(score, std::nearbyint(total));
    int separators = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++separators;
    EXPECT_EQ(separators, lines - 1);
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
}

TEST_F(Score, DefaultCostsUnlessItIsThePlan) {
    AfterFirstTurn();
    f->DefaultOnDebt(1, 1990) = 1;
    std::string text;
    f->ComputeScore(1, text);
    EXPECT_EQ(Category(vd::kScoreDefault), -50);
    f->Scenario = 6;
    f->ComputeScore(1, text);
    EXPECT_EQ(Category(vd::kScoreDefault), 25);
}

// A war in a past turn costs 25 points, a nuclear war in it 50 more.
TEST_F(Score, WarsOfPastTurns) {
    f->CurrentYear = 2000;  // the turns of 1990 and 1995 are summed
    f->GameMode = 8;
    f->PopulationInYear(1, 1995) = 50;
    // Five points below unrest in 1990, and nuclear weapons spread by then: a war is possible in
    // 1995, and with reactor technology above level 9 a nuclear one.
    f->ContentmentModCrises(1, 1990) += f->UnrestThreshold(1, 1990) - 5 - f->ContentmentTotal(1, 1990);
    SetLevel(1, 1990, vd::kResearchNuclear, 10);
    SetLevel(1, 1995, vd::kResearchNuclear, 12);
    f->ExtractionBuilt(1, 1990, vd::ukGas) = 10;
    struct Case {
        const char* what;
        int32_t warDraw, nuclearDraw;
        double score;
    } cases[] = {
        {"peace", 9999, 0, 0},
        {"a war", 0, 9999, -25},
        {"a nuclear war", 0, 0, -75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f->Ev_Random_War(1, 1995) = c.warDraw;
        f->Ev_Random_WarNuclear(1, 1995) = c.nuclearDraw;
        std::string text;
        f->ComputeScore(1, text);
        EXPECT_EQ(Category(vd::kScoreWars), c.score);
    }
}

TEST_F(Score, NemesisDefences) {
    f->Scenario = 7;
    f->CurrentYear = 2030;
    std::string text;
    f->ComputeScore(1, text);
    EXPECT_EQ(Category(vd::kScoreEarlyCompletion), 0);
    f->CurrentYear = f->EndYear;
    f->ComputeScore(1, text);
    EXPECT_EQ(Category(vd::kScoreEarlyCompletion), -10000);
    f->CurrentYear = 2030;
    f->SpaceDefences(2, 2030) = 60;
    f->SpaceDefences(5, 2030) = 40;
    f->ComputeScore(1, text);
    EXPECT_EQ(Category(vd::kScoreEarlyCompletion), 160);  // twenty years early
}

TEST_F(Score, SpaceDefencesGainWithAge) {
    f->SpaceDefences(1, 1990) = 10;
    f->SpaceDefences(2, 2000) = 3;
    f->SpaceDefences(2, 1995) = 1;
    const struct {
        int player;
        int year;
        bool weighted;
        int total;
    } cases[] = {{1, 2000, true, 12},  {1, 2000, false, 0}, {1, 1990, false, 10}, {1, 1993, true, 11},
                 {2, 2000, true, 4},   {0, 2000, true, 16}, {0, 2000, false, 3},  {0, 1985, true, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(f->SpaceDefencesTotal(c.player, c.year, c.weighted), c.total)
            << c.player << " " << c.year << " " << c.weighted;
    }
    EXPECT_THROW(f->SpaceDefencesTotal(9, 2000, true), vd::ModelError);
}

TEST_F(Score, AddSpaceDefencesToTheTurn) {
    f->CurrentPlayer = 3;
    f->CurrentYear = 2010;
    f->AddSpaceDefences(5);
    f->AddSpaceDefences(2);
    EXPECT_EQ(f->SpaceDefences(3, 2010), 7);
}

// Two programs of a game of several players hold the same world; each plays its own region, and
// player 1's program has shown the proliferation of nuclear weapons on its own events screen.
// Both must score region 2 from what every program holds: its own policies, units and turns.
TEST_F(Score, EveryProgramScoresAnotherRegionAlike) {
    auto other = std::make_unique<TfFunc>();
    static_cast<vd::TfFuncState&>(*other) = static_cast<const vd::TfFuncState&>(*f);
    other->CurrentPlayer = 5;
    TfFunc* programs[] = {f.get(), other.get()};
    auto both = [&](auto set) {
        for (TfFunc* g : programs) set(*g);
    };
    both([](TfFunc& g) {
        g.GameMode = 8;
        g.CurrentYear = 2000;
        g.PopulationInYear(2, 1995) = 50;
        // Player 1's own policies and the nuclear units it builds this turn.
        g.WarOnTerror(1, 1995) = 4;
        g.GTR(1, 1995) = 1;
        g.RunFactoriesWhenEnergyAvailable(1, 1995) = 1;
        g.ExtractionBuilt(1, 2000, vd::ukNuclear) = 1;
        g.NuclearPolicyLobbyOthers(3, 1995) = 1;
    });
    f->SLDisplayedInfo.Add("NuclearProliferation");
    // Region 2's people, five points below unrest in 1990: a war is likely in 1995.
    const double gap = f->UnrestThreshold(2, 1990) - 5 - f->ContentmentTotal(2, 1990);
    both([&](TfFunc& g) { g.ContentmentModCrises(2, 1990) += gap; });

    auto readings = [](TfFunc& g) {
        std::string other, text;
        const int32_t score = g.ComputeScore(2, text);
        return std::tuple(g.ContentmentOther(2, 1995, other), g.ContentmentEnergy(2, 1995),
                          g.EventProbability(2, 1995, "War", 0), score, text);
    };
    auto first = readings(*f);
    EXPECT_EQ(first, readings(*other));
    EXPECT_EQ(std::get<0>(first), 0);
    EXPECT_NEAR(std::get<2>(first), 0.25, 1e-9);  // region 2 has seen no proliferation

    // Region 2's own policies, units and proliferation count in every program.
    both([](TfFunc& g) {
        g.WarOnTerror(2, 1995) = 4;
        g.ExtractionBuilt(2, 2000, vd::ukNuclear) = 1;
        modeltest::SetLevel(g, 2, 1990, vd::kResearchNuclear, 10);
        g.ExtractionBuilt(2, 1990, vd::ukGas) = 10;
    });
    auto second = readings(*f);
    EXPECT_EQ(second, readings(*other));
    EXPECT_EQ(std::get<0>(second), -1);
    EXPECT_EQ(std::get<1>(second), std::get<1>(first) - 1);
    EXPECT_NEAR(std::get<2>(second), 0.125, 1e-9);
}

TEST_F(Score, GameEnd) {
    EXPECT_TRUE(f->IsGameEnd(2050));
    EXPECT_FALSE(f->IsGameEnd(2045));
    EXPECT_FALSE(f->IsGameEnd(2055));  // only the end year itself
    f->TempChange(2040) = 7.0;
    EXPECT_TRUE(f->IsGameEnd(2040));
    f->TempChange(2040) = 6.99;
    EXPECT_FALSE(f->IsGameEnd(2040));
    f->SpaceDefences(1, 2030) = 100;
    EXPECT_FALSE(f->IsGameEnd(2030));  // defences count in the asteroid scenario only
    f->Scenario = 7;
    EXPECT_TRUE(f->IsGameEnd(2030));
    f->SpaceDefences(1, 2030) = 99;
    EXPECT_FALSE(f->IsGameEnd(2030));
    EXPECT_TRUE(f->IsGameEnd(2035));  // a turn later the same units are worth 108.9
}

}  // namespace
