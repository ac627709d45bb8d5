// The build, trade and bank dialogs' rules used without any window, on a game of fixture data.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "RegionFileFixture.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "rules/BankRules.h"
#include "rules/BuildRules.h"
#include "rules/TradeRules.h"
#include "setup/GameFile.h"
#include "setup/TfInitGame.h"

using namespace vd::testing;

namespace {

class DialogRulesTest : public ::testing::Test, protected FixtureProgramFolder {
protected:
    // Europe's game from the start year, its first turn begun as the turn screen begins it: the
    // fuel trade of the turn cleared, so heat and electricity are short.
    TfFunc& Begin(int start) {
        GameFileOptions o;
        o.startYear = start;
        o.endYear = 2100;
        const std::string games = dir.File("Games");
        std::filesystem::create_directories(games);
        const std::string file = vd::GameFilePath(games, o.sessionId);
        WriteSinglePlayerGameFile(file, o);
        f = std::make_unique<TfFunc>();
        f->SetIsHost(true);
        f->SetCurrentPlayer(1);
        TfInitGame init(*f);
        init.SetRegionDataDir(dir.File("DataDefs"));
        init.InitGameFromFile(file);
        f->BeginTurn();
        f->UpdatePlantUnitCosts(true);
        f->Recalculate(1, start, true);
        f->SnapshotState("Save", 1);
        return *f;
    }
    uint64_t Hash() const { return vd::CombinedHash(vd::SharedStateHashes(*f)); }
    int32_t ElectricityGap() const { return f->ElectricitySupply(1, f->CurrentYear) - f->ElectricityDemand(1, f->CurrentYear); }

    std::unique_ptr<TfFunc> f;
};

// Every search tries its amounts in the model and takes them out again, without a window.
TEST_F(DialogRulesTest, SearchesLeaveTheModelAsTheyFoundIt) {
    TfFunc& m = Begin(2000);
    const uint64_t before = Hash();
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        const int32_t max = rules::PlantMaximum(m, kind, 3);
        EXPECT_GT(max, 0);
        rules::PlantProposal(m, kind, max);
        EXPECT_EQ(Hash(), before);
    }
    for (int kind : {6, 7}) {
        SCOPED_TRACE(kind);
        rules::RenewablesProposal(m, rules::RenewablesMaximum(m, kind));
        EXPECT_EQ(Hash(), before);
    }
    for (int kind = 10; kind <= 15; ++kind) {
        SCOPED_TRACE(kind);
        const int32_t max = rules::ConversionMaximum(m, kind, rules::TrialStart::Current);
        rules::ConversionProposal(m, kind, max, max, rules::TrialStart::Current);
        EXPECT_EQ(Hash(), before);
    }
    for (int direction : {1, 2})
        for (int good = 0; good <= 3; ++good) {
            SCOPED_TRACE(direction * 10 + good);
            const rules::TradeTerms t = rules::TradeTermsNow(m, direction, good);
            rules::TradeProposal(m, t, rules::MaxTradable(m, t));
            EXPECT_EQ(Hash(), before);
        }
}

// What the maximum allows the funds pay for, and what Max. Req. proposes closes the shortage
// once it is ordered or bought.
TEST_F(DialogRulesTest, OrdersOfTheProposalsCloseTheShortageWithinTheFunds) {
    TfFunc& m = Begin(2000);
    ASSERT_LT(ElectricityGap(), 0);
    const int32_t max = rules::PlantMaximum(m, 1, 1);
    EXPECT_LE(rules::PlantsCost(m, 1, max, 1), m.FreeBudget(1, 2000));
    const int32_t n = rules::PlantProposal(m, 1, max);
    ASSERT_LT(n, max);
    const int32_t built = m.GetExtractionBuilt(1, 2000, 1);
    const double cost = rules::PlantsCost(m, 1, n, 1);
    const rules::ResearchChange change = rules::OrderBuild(m, 1, n, cost, 1, rules::BuildResearchLevel(m, 1));
    m.Recalculate(1, 2000, true);
    EXPECT_EQ(m.GetExtractionBuilt(1, 2000, 1), built + n);
    EXPECT_DOUBLE_EQ(m.GetPointsSpent(1, 2000, 2), cost);
    EXPECT_EQ(change.area, 1);
    EXPECT_GE(ElectricityGap(), 0);

    // The same shortage closed by buying coal instead.
    m.SnapshotState("Load", 1);
    m.Recalculate(1, 2000, true);
    ASSERT_LT(ElectricityGap(), 0);
    const rules::TradeTerms t = rules::TradeTermsNow(m, 1, 1);
    const int32_t q = rules::TradeProposal(m, t, rules::MaxTradable(m, t));
    ASSERT_TRUE(rules::PurchaseAffordable(m, t, q));
    rules::BookTrade(m, 1, 1, q, q * t.price);
    m.Recalculate(1, 2000, true);
    EXPECT_EQ(m.GetTraded(1, 2000, 1), q);
    EXPECT_GE(ElectricityGap(), 0);
}

// Food bought for a food shortage while electricity and liquids are short too, which buying food
// never narrows: the steps stay a third of the smallest gap, so the proposal closes the food
// shortage and passes it by less than one such step.
TEST_F(DialogRulesTest, BuyingFoodProposesWhatClosesTheFoodShortageWhateverElseIsShort) {
    TfFunc& m = Begin(2000);
    m.SnapshotState("Save", 2);
    auto foodGap = [&] {
        return int(std::nearbyint(m.FoodProduction(1, 2000, "F", true, true, true))) + m.GetTraded(1, 2000, 0) -
               int(std::nearbyint(m.FoodDemand(1, 2000)));
    };
    auto liquidsGap = [&] { return m.LiquidsSupply(1, 2000) - m.LiquidsDemand(1, 2000); };
    struct Case {
        int food;
        int liquids;
    };
    for (const Case c : {Case{500, 51}, Case{344, 51}, Case{344, 4}}) {
        SCOPED_TRACE(std::to_string(c.food) + " " + std::to_string(c.liquids));
        m.SnapshotState("Load", 2);
        // Food and oil sold until the turn's balances show the shortages (the farms answer a
        // shortage of food, so a few rounds).
        for (int i = 0; i < 20 && (foodGap() != -c.food || liquidsGap() != -c.liquids); ++i) {
            m.Traded(1, 2000, 0) -= c.food + foodGap();
            m.Traded(1, 2000, 2) -= c.liquids + liquidsGap();
            m.Recalculate(1, 2000, true);
        }
        ASSERT_EQ(foodGap(), -c.food);
        ASSERT_EQ(liquidsGap(), -c.liquids);
        ASSERT_LT(ElectricityGap(), -c.liquids);
        m.SnapshotState("Save", 1);

        const rules::TradeTerms t = rules::TradeTermsNow(m, 1, 0);
        const int32_t max = rules::MaxTradable(m, t);
        const int32_t q = rules::TradeProposal(m, t, max);
        ASSERT_LT(q, max);
        const int32_t step = std::max(1, int(std::nearbyint(c.liquids / 3.0)));
        EXPECT_GE(q, c.food);
        EXPECT_LT(q, c.food + step);
        rules::BookTrade(m, 1, 0, q, q * t.price);
        m.Recalculate(1, 2000, false);
        EXPECT_GE(foodGap(), 0);
    }
}

// Coal bought while only the liquids are short narrows no shortage: the search ends at the
// maximum, as a search in steps of a third of the liquids gap would, without crawling there.
TEST_F(DialogRulesTest, BuyingWhatClosesNoShortageProposesTheMaximum) {
    TfFunc& m = Begin(2000);
    m.Traded(1, 2000, 1) += 5000;
    m.Traded(1, 2000, 2) -= 4 + m.LiquidsSupply(1, 2000) - m.LiquidsDemand(1, 2000);
    m.Recalculate(1, 2000, true);
    ASSERT_GE(ElectricityGap(), 0);
    ASSERT_EQ(m.LiquidsSupply(1, 2000) - m.LiquidsDemand(1, 2000), -4);
    m.SnapshotState("Save", 1);
    const rules::TradeTerms t = rules::TradeTermsNow(m, 1, 1);
    const int32_t max = rules::MaxTradable(m, t);
    ASSERT_GT(max, 1000);
    EXPECT_GE(rules::TradeProposal(m, t, max), max);
}

// For twenty years after a default a region buys only what its sales of the turn pay for.
TEST_F(DialogRulesTest, AfterADefaultOnlyWhatIsSoldPaysForWhatIsBought) {
    TfFunc& m = Begin(2000);
    EXPECT_FALSE(rules::BuyingRefused(m));
    m.DeclareDefaultOnDebt();
    EXPECT_TRUE(rules::BuyingRefused(m));
    EXPECT_LE(rules::LoanLimit(m, rules::kBorrow, 0, 1000), 300);
    const rules::TradeTerms sale = rules::TradeTermsNow(m, 2, 1);
    ASSERT_GE(rules::MaxTradable(m, sale), 10);
    rules::BookTrade(m, 2, 1, 10, 10 * sale.price);
    EXPECT_FALSE(rules::BuyingRefused(m));
    const rules::TradeTerms buy = rules::TradeTermsNow(m, 1, 2);
    const int32_t q = rules::MaxTradable(m, buy);
    EXPECT_LE(q * buy.price, 10 * sale.price);
    EXPECT_GT((q + 1) * buy.price, 10 * sale.price);
}

}  // namespace

namespace {

// Nuclear research that fell back below the first reactors still orders reactors: they are
// recorded under the first reactor level instead of failing half-way through the order.
TEST_F(DialogRulesTest, ReactorsOrderedBelowTheFirstReactorLevelCountAsItsReactors) {
    TfFunc& m = Begin(2000);
    for (int y = 2000; y <= 2200; ++y) m.TechnologyLevel(1, y, 3) = 7;
    const int32_t before = m.GetExtractionBuilt(1, 2000, 4);
    rules::OrderBuild(m, 4, 3, 30, 2, rules::BuildResearchLevel(m, 4));
    EXPECT_EQ(m.GetExtractionBuilt(1, 2000, 4), before + 3);
    EXPECT_EQ(m.NuclearSecurity(1, 2000, 8, 2), 3);
}

}  // namespace
