// Tests of the world market: price formation, the offered prices' bounds, trade bookings and the growth effect of trade.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyTestSupport.h"
#include "HandWorked.h"

using economytest::MakeModel;
using economytest::SetEconomy;

namespace {

// Every region can sell gas (oil from 1910 on) and its plants of good i cost 4 x i x unit.
std::unique_ptr<TfFunc> MakeMarket(int year, int startYear, double unit = 1) {
    auto f = MakeModel(year, startYear);
    for (int p = 1; p <= 8; ++p) {
        for (int y = 1900; y <= 2200; ++y) f->TechnologyLevel(p, y, 2) = 10;
        for (int good = 1; good <= 3; ++good) f->PriceBuild(p, year, good) = 4 * good * unit;
        // Some food everywhere, so that the food price is defined.
        SetEconomy(*f, p, 1900, 2200, 1000, 500);
        for (int y = 1900; y <= 2200; ++y) {
            f->FieldsFoodArea(p, y) = 100;
            f->FoodCoeff(p, y) = 100;
            f->AgriculturalYieldsForTurn(p, y) = 100;
            f->SoilQuality(p, y) = 100;
            f->FoodIntensity(p, y) = 0.5;
            f->Outlook(p, y) = 50;
        }
    }
    return f;
}

TEST(Market, StartYearPricesAreTheBasePrices) {
    auto f = MakeMarket(2000, 2000);
    f->Traded(3, 1995, vd::GoodCoal) = 500;  // a previous turn's trade does not enter
    f->Price(1995, vd::GoodCoal) = 77;
    f->ComputeWorldPrices();
    EXPECT_DOUBLE_EQ(f->Price(2000, vd::GoodCoal), 1.0);  // mean plant cost 4 over four
    EXPECT_DOUBLE_EQ(f->Price(2000, vd::GoodOil), 2.0);
    EXPECT_DOUBLE_EQ(f->Price(2000, vd::GoodGas), 3.0);

    // Food: the scarcity of the start year's own production against its demand. Each region
    // grows 100 x 100/100 = 100 on its fields (research 0, soil 100, no pollution, weather 100)
    // and demands 500 x ln(1000/500 + 3) x 0.7214 x 0.5 = 180.35 ln 5 (above its need of
    // 500 x 0.85 x 0.5 = 212.5); demand over supply 1.8035 ln 5 = 2.9026212750749000, and the
    // price 1.7 x 2.9026212750749000^2.5.
    EXPECT_HAND(f->Price(2000, vd::GoodFood), 24.401968195196871);
}

TEST(Market, PriceMovesHalfwayAndFollowsNetBuying) {
    struct Case {
        const char* what;
        int coalBought;  // by region 3 in the previous turn; negative = sold
        double ratio;
    } cases[] = {
        {"no trade", 0, 1},
        {"net purchase of 100 in a market of 200", 100, 1.5},
        {"net sale of 100 in a market of 200", -100, 1 / 1.5},
    };
    for (const auto& c : cases) {
        auto f = MakeMarket(2000, 1990);
        f->Price(1995, vd::GoodCoal) = 3;
        f->Traded(3, 1995, vd::GoodCoal) = c.coalBought;
        f->ComputeWorldPrices();
        EXPECT_DOUBLE_EQ(f->Price(2000, vd::GoodCoal), (1 + 3 * c.ratio) / 2) << c.what;
    }
}

TEST(Market, ComputerRunSellersFadeOnceTheirResourceRunsShort) {
    struct Case {
        const char* what;
        int year;
        double fossilFactor;
        const char* seller;
        double price;
    } cases[] = {
        // Worked by hand: of a sale of 100, n counts (rounded); the price moves halfway from the
        // previous 3 toward the plant-cost price 1: (1 + 3 / (1 + n / (100 + n))) / 2.
        // n = 100: (1 + 3 x 2/3) / 2.
        {"a human seller counts in full", 2100, 1, "Player", 1.5},
        {"in full up to 2080", 2080, 1, "AI", 1.5},
        // n = 100 e^(-20/50) = 67.03, rounded 67: (1 + 3 x 167/234) / 2 = 735/468.
        {"fading after 2080", 2100, 1, "AI", 1.5705128205128205},
        {"doubled reserves move the start to 2110", 2100, 2, "AI", 1.5},
    };
    for (const auto& c : cases) {
        auto f = MakeMarket(c.year, 1990);
        f->FFReservesFactor = c.fossilFactor;
        f->PlayerNames(4) = c.seller;
        f->Price(c.year - 5, vd::GoodCoal) = 3;
        f->Traded(4, c.year - 5, vd::GoodCoal) = -100;
        f->ComputeWorldPrices();
        EXPECT_HAND(f->Price(c.year, vd::GoodCoal), c.price) << c.what;
    }
}

TEST(Market, RegionsWithoutTheFuelStayOutOfItsMarket) {
    auto f = MakeMarket(1905, 1900);
    for (int p = 1; p <= 8; ++p) f->TechnologyLevel(p, 1905, 2) = p <= 2 ? 10 : 0;
    f->PriceBuild(1, 1905, vd::GoodGas) = 8;
    f->PriceBuild(2, 1905, vd::GoodGas) = 16;
    f->Price(1900, vd::GoodOil) = 5;
    f->ComputeWorldPrices();
    EXPECT_DOUBLE_EQ(f->Price(1905, vd::GoodGas), (12.0 / 4 + 0) / 2);   // the last price was 0
    EXPECT_DOUBLE_EQ(f->Price(1905, vd::GoodOil), (1 + 5.0) / 2);       // no oil before 1910: base 1
}

TEST(Market, NothingMovesWhenTheWholeWorldIsPlayed) {
    auto f = MakeMarket(2000, 1990);
    f->PlayingWorld = 1;
    f->Price(2000, vd::GoodOil) = 42;
    f->ComputeWorldPrices();
    EXPECT_EQ(f->Price(2000, vd::GoodOil), 42);
}

TEST(Market, OfferedPricesAreBoundedButTheWorldPriceKeepsItsValue) {
    auto f = MakeModel(2000);
    const double world[4] = {0.2, 12, 45, 14};
    const double offered[4] = {0.5, 10, 30, 14};
    for (int good = 0; good <= 3; ++good) f->Price(2000, good) = world[good];
    f->ClampCurrentPrices();
    for (int good = 0; good <= 3; ++good) {
        EXPECT_EQ(f->GetCurrentPrice(1900, good), offered[good]) << good;
        EXPECT_EQ(f->Price(2000, good), world[good]);
    }
    f->Price(2000, vd::GoodGas) = 99;
    f->ClampCurrentPrices();
    EXPECT_EQ(f->GetCurrentPrice(2000, vd::GoodGas), 15);
}

TEST(Market, AddTradedBooksTheAmountAndItsMoneyForTheCurrentPlayer) {
    auto f = MakeModel(2000);
    f->AddTraded(vd::GoodOil, 40, 120);
    f->AddTraded(vd::GoodOil, -15, -45);
    EXPECT_EQ(f->GetTraded(1, 2000, vd::GoodOil), 25);
    EXPECT_EQ(f->GetPointsSpent(1, 2000, vd::SpendTrade), 75);
    f->Traded(1, 2000, vd::GoodFood) = std::numeric_limits<int32_t>::max();
    EXPECT_THROW(f->AddTraded(vd::GoodFood, 1, 0), vd::ModelError);
}

TEST(Market, TradeBalanceEffect) {
    auto f = MakeModel(2000);
    SetEconomy(*f, 1, 1900, 2200, 1000, 500);
    for (int good = 0; good <= 3; ++good) f->CurrentPrice(good) = good + 1;
    EXPECT_EQ(f->TradeBalanceEffect(1, 2000, 0), 0);

    f->Traded(1, 2000, vd::GoodCoal) = 100;  // imports of 200 balanced by the money of a sale
    EXPECT_EQ(f->TradeBalanceEffect(1, 2000, 200), 0);

    f->Traded(1, 2000, vd::GoodCoal) = 0;
    EXPECT_DOUBLE_EQ(f->TradeBalanceEffect(1, 2000, 25000), 0.2 / 1.2);  // surplus of 25 x GDP
    EXPECT_DOUBLE_EQ(f->TradeBalanceEffect(1, 2000, -25000), -0.2 / 1.2);
    f->Traded(1, 2000, vd::GoodGas) = -6250;  // exports of 25000 at 4
    EXPECT_DOUBLE_EQ(f->TradeBalanceEffect(1, 2000, 0), 0.2 / 1.2);

    // Despotism weighs the balance against the discounted GDP.
    f->GovtPolicy(1, 2000) = vd::GovtDespotism;
    const double t = 25000 / 850.0 / 25;
    EXPECT_DOUBLE_EQ(f->TradeBalanceEffect(1, 2000, 0), 0.2 * t / (0.2 + t));
}

}  // namespace
