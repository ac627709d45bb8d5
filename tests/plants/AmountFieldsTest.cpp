// Every amount field of the program shows, after any typing or pasting, the amount its button
// orders or invests: the plant, renewables, liquid-fuel and carbon-capture dialogs, the space
// fleet, trade, the bank and research, each with what the turn screen books for it.
#include "PlantsFixture.h"

#include "rules/BuildRules.h"
#include "rules/DialogTrial.h"
#include "rules/TradeRules.h"
#include "turn/FigureControls.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace plantstest {
namespace {

enum class Kind { Build1, Renewables, E2L, CCS, Fleet, Trade, Bank, Research };

// One amount field: its window, and the build kind, the good, the bank's mode or the research
// area it is opened for.
struct Field {
    const char* name;
    Kind window;
    int what;
    int direction = 1;  // trade: 1 buy, 2 sell
};

// What a player puts into a field: typed key by key or pasted whole. Above the bound: the field's
// bound plus one (typed) or a number of 20 digits (pasted); otherwise text that reads as 0.
struct Entry {
    const char* name;
    bool pasted;
    const char* text;
    bool aboveBound;
};

const Entry kEntries[] = {{"maximumPlusOne", false, nullptr, true},
                          {"twentyDigits", true, "99999999999999999999", true},
                          {"letters", false, "abc", false},
                          {"empty", false, "", false}};

// Every text the window shows: its labels' and its buttons'.
QStringList Shown(const QWidget& window) {
    QStringList texts;
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window)) texts << l->objectName() + QLatin1Char('=') + l->text();
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window)) texts << b->objectName() + QLatin1Char('=') + b->text();
    return texts;
}

class AmountFieldTest : public PlantsTest, public ::testing::WithParamInterface<Field> {
protected:
    void SetUp() override {
        PlantsTest::SetUp();
        Game();
        const Field& f = GetParam();
        switch (f.window) {
            case Kind::Build1: window = build1 = new TfBuild1(*game); break;
            case Kind::Renewables: window = renewables = new TfBuildRenewables(*game); break;
            case Kind::E2L: window = e2l = new TfBuildE2L(*game); break;
            case Kind::CCS: window = ccs = new TfBuildCCS(*game); break;
            case Kind::Fleet:
                // The fleet is built once every technology has reached level 20.
                for (int area = 0; area <= 4; ++area) game->TechnologyLevel(1, game->GetCurrentYear(), area) = 20;
                window = fleet = new TfBuildSpaceForces(*game);
                break;
            case Kind::Trade: window = trade = new TfTradeDialog(*game); break;
            case Kind::Bank: window = bank = new TfLoansDialog(*game); break;
            case Kind::Research: window = research = new TfResearch(*game); break;
        }
    }
    void TearDown() override {
        delete window;
        PlantsTest::TearDown();
    }

    void Open() {
        const Field& f = GetParam();
        const int p = game->GetCurrentPlayer();
        const int y = game->GetCurrentYear();
        if (build1) build1->Prepare(f.what);
        if (renewables) renewables->Prepare(f.what);
        if (e2l) e2l->Prepare(f.what);
        if (ccs) ccs->Prepare();
        if (fleet) fleet->Refresh();
        if (trade) trade->Prepare(f.direction, f.what);
        if (bank) bank->Prepare(f.what, game->GetDebt(p, y), game->GetGDP(p, y, true));
        if (research) research->PrepareResearch(f.what);
        window->show();
    }
    plat::IntEdit* Edit() const {
        if (trade) return trade->eTrade;
        if (bank) return bank->eMoney;
        if (research) return research->eResearchPts[std::size_t(GetParam().what)];
        return static_cast<turn::BuildDialog*>(window)->eNumberBuild;
    }
    QAbstractButton* Button() const {
        if (trade) return trade->bOK;
        if (bank) return bank->bOK;
        if (research) return research->bTechResearch[std::size_t(GetParam().what)];
        return static_cast<turn::BuildDialog*>(window)->bOK;
    }
    // The largest amount the field offers; the bank's limit when borrowing, which the field
    // does not hold.
    int Bound() const { return bank ? int(bank->Limit()) : Edit()->MaxValue(); }

    // Presses the button and books what the turn screen books when the window closes with OK.
    void Press() {
        const Field& f = GetParam();
        window->setResult(0);
        Button()->click();
        if (research || window->result() != plat::mrOk) return;
        if (build1) {
            rules::OrderBuild(*game, f.what, build1->GetNumberToBuild(), build1->GetTotalCost(),
                              build1->GetSecurityLevel(), rules::BuildResearchLevel(*game, f.what));
        } else if (renewables) {
            rules::RenewablesBatch batch;
            for (int k = 6; k <= 9; ++k) {
                batch.counts[std::size_t(k - 6)] = renewables->GetKindCount(k);
                batch.costs[std::size_t(k - 6)] = renewables->GetKindCost(k);
            }
            rules::OrderRenewables(*game, f.what, batch, rules::BuildResearchLevel(*game, f.what));
        } else if (e2l) {
            rules::OrderBuild(*game, f.what, e2l->GetNumberToBuild(), e2l->GetTotalCost(), 1,
                              rules::BuildResearchLevel(*game, f.what));
        } else if (ccs) {
            game->OrderCCS(ccs->GetNumberToBuild(), ccs->GetTotalCost());
        } else if (fleet) {
            game->AddSpaceDefences(fleet->GetNumberToBuild());
        } else if (trade) {
            rules::BookTrade(*game, f.direction, f.what, trade->GetQuantity(), trade->GetValue());
        } else if (bank) {
            game->AddDebtThisYear(bank->GetSignedAmount());
        }
        game->Recalculate(game->GetCurrentPlayer(), game->GetCurrentYear(), false);
    }

    // What the window shows with the amount set by the program, and the world after its button.
    struct Outcome {
        QStringList shown;
        uint64_t booked = 0;
    };
    Outcome At(int amount, const rules::WholeStateCopy& start) {
        start.Restore(*game);
        Open();
        Edit()->SetValue(amount);
        Outcome o{Shown(*window), 0};
        Press();
        o.booked = Hash();
        return o;
    }

    void Enter(const Entry& e, int bound) {
        Edit()->setFocus();
        Edit()->selectAll();
        QTest::keyClick(Edit(), Qt::Key_Delete);
        const QString text = e.text ? QString::fromLatin1(e.text) : QString::number(bound + 1);
        if (e.pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(Edit(), text);
        }
    }

    plat::SkinnedWindow* window = nullptr;
    TfBuild1* build1 = nullptr;
    TfBuildRenewables* renewables = nullptr;
    TfBuildE2L* e2l = nullptr;
    TfBuildCCS* ccs = nullptr;
    TfBuildSpaceForces* fleet = nullptr;
    TfTradeDialog* trade = nullptr;
    TfLoansDialog* bank = nullptr;
    TfResearch* research = nullptr;
};

// An amount above the field's bound, typed or pasted with however many digits, is held to the
// bound as it is entered: the field, the totals and the price show what the button then books.
// Letters and an empty field read as 0 and book nothing. Borrowing alone keeps what is typed
// beyond its limit, and its button answers it instead.
TEST_P(AmountFieldTest, ShowsWhatItsButtonBooks) {
    turntest::Answerer boxes({}, true);
    const rules::WholeStateCopy start(*game);
    Open();
    const int bound = Bound();
    ASSERT_GE(bound, 1);
    const bool borrowing = bank && GetParam().what == 1;
    const Outcome atBound = At(bound, start);
    // Nothing is booked at 0.
    const Outcome atZero = At(0, start);

    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.name);
        boxes.texts.clear();
        start.Restore(*game);
        Open();
        Enter(e, bound);
        if (borrowing && e.aboveBound) {
            EXPECT_EQ(Edit()->text(), e.text ? QString::fromLatin1(e.text) : QString::number(bound + 1));
            Press();
            EXPECT_EQ(Hash(), atZero.booked);
            EXPECT_EQ(boxes.texts, std::vector<QString>{e.text ? QStringLiteral("You cannot owe more than 2xGDP")
                                                                : QStringLiteral("You cannot borrow more than 30% of GDP")});
            continue;
        }
        const Outcome& expected = e.aboveBound ? atBound : atZero;
        if (e.aboveBound) {
            EXPECT_EQ(Edit()->text(), QString::number(bound));
        }
        EXPECT_EQ(Edit()->Value(), e.aboveBound ? bound : 0);
        EXPECT_EQ(Shown(*window), expected.shown);
        Press();
        EXPECT_EQ(Hash(), expected.booked);
        EXPECT_EQ(boxes.texts, std::vector<QString>{});
    }
    EXPECT_NE(atBound.booked, atZero.booked);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, AmountFieldTest,
    ::testing::Values(Field{"coal", Kind::Build1, 1}, Field{"nuclear", Kind::Build1, 4},
                      Field{"hydro", Kind::Renewables, 6}, Field{"windSolarGeothermal", Kind::Renewables, 7},
                      Field{"ctl", Kind::E2L, 10}, Field{"gtl", Kind::E2L, 11}, Field{"biofuels", Kind::E2L, 12},
                      Field{"algae", Kind::E2L, 13}, Field{"hydrogen", Kind::E2L, 14},
                      Field{"hydroponics", Kind::E2L, 15}, Field{"carbonCapture", Kind::CCS, 0},
                      Field{"spaceFleet", Kind::Fleet, 0}, Field{"buyFood", Kind::Trade, 0},
                      Field{"sellCoal", Kind::Trade, 1, 2},
                      Field{"sellFood", Kind::Trade, 0, 2}, Field{"borrow", Kind::Bank, 1},
                      Field{"repay", Kind::Bank, 2}, Field{"save", Kind::Bank, 3},
                      Field{"research", Kind::Research, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plantstest
