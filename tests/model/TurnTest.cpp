// Tests of opening a turn, recomputing it and closing its money on a hand-built world.
#include <algorithm>
#include <cstring>
#include <string>

#include "TurnTestSupport.h"

using turntest::BuildWorld;

namespace {

// Each test gets a fresh TfFunc holding the same world: region 1 is the current player, the year
// is 2000 and the start year 1990. The tests overwrite only the figures they are about, so an
// expectation may lean on a value from BuildWorld, such as government policy 1.
class TurnBookkeeping : public ::testing::Test {
protected:
    void SetUp() override { BuildWorld(*f); }

    // GDP set so that GDP per head of the current region is the given value.
    void SetPerCapita(int y, double perCapita) { f->GDP(1, y) = perCapita * f->GetPopulation(1, y); }

    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

// One run of the relaxation: the growth level before BeginTurn, the GDP per head at that moment
// and the level BeginTurn must leave.
struct RelaxCase {
    int32_t level;
    double perCapita;
    int32_t expected;
};

class TurnRelaxation : public TurnBookkeeping, public ::testing::WithParamInterface<RelaxCase> {};

// One BeginTurn may move the level several steps, each step with its own bound. At 1.5 per head,
// level 10 passes the bounds 20, 10, 5 and 2 in turn and stops at 6; at 8 per head, level 0 passes
// 20 and 10 but not 5, and stops at 2.
TEST_P(TurnRelaxation, PoorerRegionsLoseExtremeTaxOrStimulus) {
    const RelaxCase c = GetParam();
    f->GDPGrowthModifier(1, 2000) = c.level;
    SetPerCapita(2000, c.perCapita);
    f->BeginTurn();
    EXPECT_EQ(f->GDPGrowthModifier(1, 2000), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, TurnRelaxation,
                         ::testing::Values(RelaxCase{0, 8, 2},     // 0 -> 1 -> 2; 3 needs 5 or less
                                           RelaxCase{3, 15, 3},    // only the poorest move from 3
                                           RelaxCase{10, 1.5, 6},  // the whole way down
                                           RelaxCase{0, 25, 0},    // rich regions keep any level
                                           RelaxCase{0, 2, 4},     // the whole way up
                                           RelaxCase{5, 1, 5}, RelaxCase{4, 1, 4},
                                           RelaxCase{6, 1, 6},
                                           // Each rule at its bound of GDP per head ("at most")
                                           // and just above it.
                                           RelaxCase{0, 20, 1}, RelaxCase{0, 20.5, 0},
                                           RelaxCase{1, 10, 2}, RelaxCase{1, 10.5, 1},
                                           RelaxCase{2, 5, 3}, RelaxCase{2, 5.5, 2},
                                           RelaxCase{3, 2, 4}, RelaxCase{3, 2.5, 3},
                                           RelaxCase{10, 20, 9}, RelaxCase{10, 20.5, 10},
                                           RelaxCase{9, 10, 8}, RelaxCase{9, 10.5, 9},
                                           RelaxCase{8, 5, 7}, RelaxCase{8, 5.5, 8},
                                           RelaxCase{7, 2, 6}, RelaxCase{7, 2.5, 7}),
                         [](const ::testing::TestParamInfo<RelaxCase>& info) {
                             // "Level1PerHead10_5": the level and GDP per head of the case.
                             std::string perHead = std::to_string(info.param.perCapita);
                             // std::to_string writes six decimals, so 10.5 arrives as "10.500000"
                             // and 20 as "20.000000". The search for the last character other than
                             // 0 stops at the dot at the latest, so the zero of 20 survives.
                             perHead.erase(perHead.find_last_not_of('0') + 1);
                             if (perHead.back() == '.') perHead.pop_back();
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterized test, so the dot has to go.
                             std::replace(perHead.begin(), perHead.end(), '.', '_');
                             return "Level" + std::to_string(info.param.level) + "PerHead" + perHead;
                         });

TEST_F(TurnBookkeeping, BeginTurnClearsTheTurnButKeepsFoodTrade) {
    const int y = 2000;
    // The two policies start out different, so the 0 expected of GovtPolicyNew can only come from
    // BeginTurn.
    f->GovtPolicy(1, y) = 0;
    f->GovtPolicyNew(1, y) = 1;
    // No entry starts at 0, so one that BeginTurn skipped would show. Trade starts at 7, 8, 9 and
    // 10 for goods 0 to 3, and only good 0, food, may keep its amount.
    for (int c = 1; c <= 10; ++c) f->PointsSpentThisYear(1, y, c) = 10 * c;
    for (int g = 0; g <= 3; ++g) f->Traded(1, y, g) = 7 + g;
    f->Traded(2, y, 1) = 9;  // another region's trade is its own
    f->RestoreNo = 3;
    f->RestoreNoMax = 4;
    f->BeginTurn();
    EXPECT_EQ(f->GovtPolicyNew(1, y), 0);
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(f->PointsSpentThisYear(1, y, c), 0) << c;
    EXPECT_EQ(f->Traded(1, y, 0), 7);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(f->Traded(1, y, g), 0) << g;
    EXPECT_EQ(f->Traded(2, y, 1), 9);
    EXPECT_EQ(f->RestoreNo, 0);
    EXPECT_EQ(f->RestoreNoMax, 0);
}

TEST_F(TurnBookkeeping, StartYearUndoesTheDespotismDiscountOnce) {
    // The discount is undone only when the current year, 2000, is also the start year: 1700 / 0.85
    // gives 2000. With 1990 as the start year, the same despotic region keeps 1700.
    for (int startYear : {2000, 1990}) {
        SCOPED_TRACE(startYear);
        // BeginTurn has changed the GDP of the pass before, so the world is built again. This must
        // come before StartYear is set, because BuildWorld puts it back to 1990.
        BuildWorld(*f);
        f->StartYear = startYear;
        f->GovtPolicy(1, 2000) = 0;
        f->GDP(1, 2000) = 1700;
        f->BeginTurn();
        EXPECT_DOUBLE_EQ(f->GDP(1, 2000), startYear == 2000 ? 1700 / 0.85 : 1700);
    }
    // Under freedom the start year's GDP stays.
    BuildWorld(*f);
    f->StartYear = 2000;
    f->GDP(1, 2000) = 1700;
    f->BeginTurn();
    EXPECT_EQ(f->GDP(1, 2000), 1700);
}

// Start year and policy 0 together lead to the division by 0.85, here with a GDP, and so a GDP per
// head, of zero. Zero must come through as zero, not as an error.
TEST_F(TurnBookkeeping, StartYearWithoutGDPStaysWithoutGDP) {
    f->StartYear = 2000;
    f->GovtPolicy(1, 2000) = 0;
    f->GDP(1, 2000) = 0;
    EXPECT_NO_THROW(f->BeginTurn());
    EXPECT_EQ(f->GDP(1, 2000), 0);
}

// Food exports are cut by the shortage of the harvest, at most to nothing; a buyer is untouched.
TEST_F(TurnBookkeeping, FullRecalculationHoldsBackFoodExports) {
    const int y = 2000;
    f->BeginTurn();
    f->Recalculate(1, y, true);
    // The harvest is taken after a full recalculation and serves as the fixed point for every case
    // below; only the need is moved around it.
    const double production = std::nearbyint(f->FoodProduction(1, y, "F", true, true, true));

    struct Case {
        int32_t traded;
        double spare;  // own production less need
        int32_t expected;
    };
    for (const Case c : {Case{-500, 380, -380},   // 120 short: the sale shrinks by 120
                         Case{-500, -200, 0},     // 700 short: no sale at all
                         Case{-300, 380, -300},   // 80 to spare: nothing changes
                         Case{200, -1000, 200}})  // a buyer keeps buying
    {
        SCOPED_TRACE(c.traded);
        SCOPED_TRACE(c.spare);
        const double target = production - c.spare;
        // Scaling the intensity scales the need. The quotient is worked out anew in each pass, so
        // once the need of year y stands at the target the factor is 1 and later years keep their
        // intensity. The assertion below confirms that the target was met.
        for (int yy = 1900; yy <= 2202; ++yy) f->FoodIntensity(1, yy) *= target / f->FoodNeed(1, y);
        ASSERT_EQ(std::nearbyint(f->FoodNeed(1, y)), target);
        f->Traded(1, y, 0) = c.traded;
        // The correction of the sale is booked in category 5, so what the previous case left there
        // must go first.
        f->PointsSpentThisYear(1, y, 5) = 0;
        f->Recalculate(1, y, true);
        // The expected sales assume the harvest measured before the loop; had the recalculation
        // moved it, the spare amounts would no longer hold.
        ASSERT_EQ(std::nearbyint(f->FoodProduction(1, y, "F", true, true, true)), production);
        EXPECT_EQ(f->Traded(1, y, 0), c.expected);
        // The cut is booked at the current price of food: a sale of 500 held to 380 books 120
        // times the price, a sale cancelled outright 500 times, and an unchanged trade nothing.
        EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, y, 5),
                         (c.expected - c.traded) * f->GetCurrentPrice(y, 0));
    }
}

TEST_F(TurnBookkeeping, PartialRecalculationLeavesPricesTradeClimateAndGrowth) {
    const int y = 2000;
    f->BeginTurn();
    // A full recalculation would cut this sale, and 1.234 is a growth the world does not contain,
    // so both values show whether the partial one kept its hands off.
    f->Traded(1, y, 0) = -100000;  // an export far beyond any harvest
    f->GDPGrowth(1, y) = 1.234;
    auto before = std::make_unique<TfFunc>();
    // Only the TfFuncState part is copied, after the edits above, so that the tables can be
    // compared byte by byte. A change in any year or region would show, not just one in the year
    // recalculated.
    std::memcpy(static_cast<vd::TfFuncState*>(before.get()), static_cast<const vd::TfFuncState*>(f.get()),
                sizeof(vd::TfFuncState));
    f->Recalculate(1, y, false);
    EXPECT_EQ(f->Traded(1, y, 0), -100000);
    EXPECT_EQ(f->GDPGrowth(1, y), 1.234);
    EXPECT_EQ(0, std::memcmp(&f->CurrentPrice, &before->CurrentPrice, sizeof(f->CurrentPrice)));
    EXPECT_EQ(0, std::memcmp(&f->PriceBuild, &before->PriceBuild, sizeof(f->PriceBuild)));
    EXPECT_EQ(0, std::memcmp(&f->TempChange, &before->TempChange, sizeof(f->TempChange)));
    EXPECT_EQ(0, std::memcmp(&f->CO2Conc, &before->CO2Conc, sizeof(f->CO2Conc)));
    EXPECT_EQ(0, std::memcmp(&f->PointsSpentThisYear, &before->PointsSpentThisYear,
                             sizeof(f->PointsSpentThisYear)));
}

class TurnFinance : public TurnBookkeeping {
protected:
    // Spending set so that the free budget of the turn is exactly b.
    void SetFreeBudget(double b) {
        // With category 8 empty, the free budget is read as it stands; spending the difference
        // then leaves b. If 1000 were free, a b of 300 would need 700 spent. Whatever else
        // FreeBudget depends on must be set before this call.
        f->PointsSpentThisYear(1, 2000, 8) = 0;
        const double now = f->FreeBudget(1, 2000);
        f->PointsSpentThisYear(1, 2000, 8) = now - b;
        ASSERT_EQ(f->FreeBudget(1, 2000), b);
    }
};

// The year's borrowing joins the debt, 5000 + 1000, and the 300 left over is paid back from it,
// giving 5700. The same 300 comes off the borrowing of the year, leaving 700.
TEST_F(TurnFinance, UnspentMoneyRepaysTheTurnsBorrowing) {
    f->Debt(1, 2000) = 5000;
    f->DebtTakenThisYear(1, 2000) = 1000;
    SetFreeBudget(300);
    f->EndTurnFinance(1, 2000);
    EXPECT_EQ(f->Debt(1, 2000), 5700);
    EXPECT_EQ(f->DebtTakenThisYear(1, 2000), 700);
}

// The debt still takes on the 1000 borrowed, but the missing 50 is not added to it: 6000, not
// 6050.
TEST_F(TurnFinance, OverspentBudgetRepaysNothing) {
    f->Debt(1, 2000) = 5000;
    f->DebtTakenThisYear(1, 2000) = 1000;
    SetFreeBudget(-50);
    f->EndTurnFinance(1, 2000);
    EXPECT_EQ(f->Debt(1, 2000), 6000);
}

TEST_F(TurnFinance, ARemainderOfDebtBelowOneIsForgivenButSavingsStay) {
    // Negative debt is savings, so -0.4 must stay although it is smaller than one in size. Exactly
    // 1.0 is the bound and is still owed.
    for (const double debt : {0.4, -0.4, 1.0}) {
        SCOPED_TRACE(debt);
        f->Debt(1, 2000) = debt;
        f->DebtTakenThisYear(1, 2000) = 0;
        SetFreeBudget(0);
        f->EndTurnFinance(1, 2000);
        EXPECT_EQ(f->Debt(1, 2000), debt == 0.4 ? 0 : debt);
    }
}

}  // namespace
