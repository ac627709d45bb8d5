// The OK tests, the model after OK and after Cancel, for every dialog that prices an amount:
// the fossil and nuclear plants, hydro and the wind-solar-geothermal mix, the six liquid-fuel
// kinds, carbon capture; and the space fleet's own rules.
#include "PlantsFixture.h"

#include "turn/TfBuild1.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"

#include <QToolButton>

namespace plantstest {
namespace {

// One dialog that prices an amount, opened for a kind, with what the dispatcher orders on OK.
struct Subject {
    const char* name;
    int kind;  // build kind; 20 carbon capture
};

// Only one of the four dialog pointers is set for a case, and dialog points to that same object
// through the common base. The helpers below find out which dialog is under test by asking which
// pointer is not null.
class PricedDialogTest : public PlantsTest, public ::testing::WithParamInterface<Subject> {
protected:
    // The base sets up first and Game() fills game, because each dialog is constructed on *game.
    void SetUp() override {
        PlantsTest::SetUp();
        Game();
        const int kind = GetParam().kind;
        // The limits sort the listed kinds into families: 1 and 4, then 6 and 7, then 10 to 15,
        // and 20 falls through to carbon capture. Kind 13, for instance, fails the first two tests
        // and gets the liquids dialog.
        if (kind <= 4) {
            build1 = std::make_unique<TfBuild1>(*game);
            dialog = build1.get();
        } else if (kind <= 7) {
            renewables = std::make_unique<TfBuildRenewables>(*game);
            dialog = renewables.get();
        } else if (kind <= 15) {
            e2l = std::make_unique<TfBuildE2L>(*game);
            dialog = e2l.get();
        } else {
            ccs = std::make_unique<TfBuildCCS>(*game);
            dialog = ccs.get();
        }
    }
    // The dialogs were made on *game, so they are destroyed before the base resets the model.
    void TearDown() override {
        build1.reset();
        renewables.reset();
        e2l.reset();
        ccs.reset();
        PlantsTest::TearDown();
    }

    void Open() {
        const int kind = GetParam().kind;
        if (build1) build1->Prepare(kind);
        if (renewables) renewables->Prepare(kind);
        if (e2l) e2l->Prepare(kind);
        if (ccs) ccs->Prepare();
        dialog->show();
    }
    double Total() const {
        if (build1) return build1->GetTotalCost();
        if (renewables) return renewables->GetTotalCost();
        if (e2l) return e2l->GetTotalCost();
        return ccs->GetTotalCost();
    }
    // What the turn screen's dispatcher orders with the dialog's outcome.
    void OrderAsTheDispatcher() {
        const int kind = GetParam().kind;
        const int n = dialog->Amount();
        if (build1) {
            game->OrderUnits(kind, n, build1->GetTotalCost());
        } else if (renewables) {
            // One amount in this dialog is spread over kinds 6 to 9, each ordered with its own
            // count and cost, so n is not used here.
            for (int k = 6; k <= 9; ++k) game->OrderUnits(k, renewables->GetKindCount(k), renewables->GetKindCost(k));
        } else if (e2l) {
            OrderLiquids(kind, n, e2l->GetTotalCost());
        } else {
            game->OrderCCS(n, ccs->GetTotalCost());
        }
    }
    // The dialog's kinds are not the unit numbers OrderUnits takes: 13 is ordered as unit 5 and 15
    // as unit 10, while the dialog's own 10 goes to OrderCTL.
    void OrderLiquids(int kind, int n, double cost) {
        switch (kind) {
            case 10: game->OrderCTL(n, cost); break;
            case 11: game->OrderGTL(n, cost); break;
            case 12: game->OrderBiofuels(n, cost); break;
            case 13: game->OrderUnits(5, n, cost); break;
            case 14: game->OrderHydrogen(n, cost); break;
            default: game->OrderUnits(10, n, cost); break;
        }
    }

    std::unique_ptr<TfBuild1> build1;
    std::unique_ptr<TfBuildRenewables> renewables;
    std::unique_ptr<TfBuildE2L> e2l;
    std::unique_ptr<TfBuildCCS> ccs;
    // Not owned; one of the pointers above holds the object.
    turn::BuildDialog* dialog = nullptr;
};

TEST_P(PricedDialogTest, OkTestsTheAmountThenTheFunds) {
    turntest::Answerer answers({}, true);
    Open();
    // The cases that type the maximum need a real amount to price; with a maximum of 0 they would
    // only repeat the zero case.
    ASSERT_GE(dialog->Maximum(), 1);
    struct Case {
        QString typed;
        bool cutFunds;
        const char* message;
    };
    // A null message means OK must accept the amount. Zero is accepted too: only negative amounts
    // are refused.
    const Case cases[] = {{QStringLiteral("-3"), false, "Must be >0"},
                          {QString::number(dialog->Maximum()), true, "Not enough money"},
                          {QStringLiteral("0"), false, nullptr},
                          {QString::number(dialog->Maximum()), false, nullptr}};
    const int p = dialog->Player();
    const int y = dialog->Year();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Messages of the case before are dropped, so the count of one below belongs to this click
        // alone.
        answers.texts.clear();
        // A refused amount leaves the dialog open for the next case; an accepted one closes it, so
        // it is prepared afresh.
        if (!dialog->isVisible()) Open();
        Type(dialog->eNumberBuild, c.typed);
        double cut = 0;
        if (c.cutFunds) {
            // Leaves half the price in the budget. With 100 free and a total of 60, the cut is 100
            // - 30 = 70, and the 30 left cannot pay 60. Total() has to be read after typing, since
            // it prices the amount shown.
            cut = game->FreeBudget(p, y) - Total() / 2;
            game->AddPointsSpent(8, cut);
        }
        dialog->bOK->click();
        // Given back before the checks, so that a failed ASSERT or the next case does not meet the
        // reduced funds.
        if (c.cutFunds) game->AddPointsSpent(8, -cut);
        if (c.message) {
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(answers.texts.size(), 1u);
            EXPECT_EQ(answers.texts[0], QString::fromLatin1(c.message));
        } else {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), plat::mrOk);
            EXPECT_TRUE(answers.texts.empty());
            EXPECT_EQ(dialog->Amount(), c.typed.toInt());
            // The order leaves the year's funds paid: the liquids dialog measures them with the
            // new capacity in the model, the others as they stand.
            if (e2l) {
                // The order is only a trial: the state is saved, ordered on, recalculated so that
                // the budget reflects the new capacity, then loaded and recalculated again for the
                // next case.
                game->SnapshotState("Save", 2);
                OrderAsTheDispatcher();
                game->Recalculate(p, y, false);
                EXPECT_GE(game->FreeBudget(p, y), 0);
                game->SnapshotState("Load", 2);
                game->Recalculate(p, y, false);
            } else {
                EXPECT_LE(Total(), game->FreeBudget(p, y));
            }
        }
    }
}

TEST_P(PricedDialogTest, CancelLeavesTheModelExactlyAsBefore) {
    const uint64_t before = Hash();
    Open();
    // The amount is changed by the slider, by the proposal button and by the slider again, so
    // Cancel has to undo whatever any of them put into the model. No Recalculate comes before the
    // hash, which would hide a leftover.
    dialog->slNumberBuild->setValue(dialog->Maximum());
    dialog->bReq->click();
    dialog->slNumberBuild->setValue(dialog->Maximum() / 2);
    dialog->bCancel->click();
    EXPECT_EQ(dialog->result(), plat::mrCancel);
    EXPECT_EQ(Hash(), before);
}

// The same order is made twice from one saved state, first through the dialog and then straight on
// the model, and the two resulting hashes must agree.
TEST_P(PricedDialogTest, TheStateAfterOkEqualsADirectOrder) {
    const int p = game->GetCurrentPlayer();
    const int y = game->GetCurrentYear();
    game->SnapshotState("Save", 2);
    const uint64_t before = Hash();
    Open();
    // Integer division turns a maximum of 1 into 0, so the amount is raised to at least 1; a
    // maximum of 7 gives 3.
    const int n = std::max(1, dialog->Maximum() / 2);
    dialog->slNumberBuild->setValue(n);
    // Cost and mix are copied while the dialog is still open, for use in the direct order after
    // the state has been put back.
    const double cost = Total();
    std::array<int, 4> mix{};
    if (renewables)
        for (int k = 6; k <= 9; ++k) mix[std::size_t(k - 6)] = renewables->GetKindCount(k);
    dialog->bOK->click();
    ASSERT_EQ(dialog->result(), plat::mrOk);
    OrderAsTheDispatcher();
    // The current year only, so that the year put back below is the whole difference.
    game->Recalculate(p, y, false);
    const uint64_t viaDialog = Hash();

    game->SnapshotState("Load", 2);
    // Without an exact return to the start the comparison at the end would mean nothing, so the
    // test stops here.
    ASSERT_EQ(Hash(), before);
    const int kind = GetParam().kind;
    if (kind <= 4) {
        game->OrderUnits(kind, n, cost);
    } else if (kind <= 7) {
        // The split over the four kinds must neither lose nor add a unit.
        EXPECT_EQ(mix[0] + mix[1] + mix[2] + mix[3], n);
        for (int k = 6; k <= 9; ++k) game->OrderUnits(k, mix[std::size_t(k - 6)], renewables->GetKindCost(k));
    } else if (kind <= 15) {
        OrderLiquids(kind, n, cost);
    } else {
        game->OrderCCS(n, cost);
    }
    // Recalculated with the same arguments as the first route, so that only the way of ordering
    // could make the hashes differ.
    game->Recalculate(p, y, false);
    EXPECT_EQ(Hash(), viaDialog);
}

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Dialogs, PricedDialogTest,
                         ::testing::Values(Subject{"coal", 1}, Subject{"nuclear", 4}, Subject{"hydro", 6},
                                           Subject{"windSolarGeothermal", 7}, Subject{"ctl", 10}, Subject{"gtl", 11},
                                           Subject{"biofuels", 12}, Subject{"algae", 13}, Subject{"hydrogen", 14},
                                           Subject{"hydroponics", 15}, Subject{"carbonCapture", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

using LiquidsTest = PlantsTest;

// The chosen amount stays in the model while the dialog is open, and nowhere else.
TEST_F(LiquidsTest, ThePreviewLivesOnlyWhileTheDialogIsOpen) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    const int32_t ctl = f.LiquidsConvCapacity_CTL(p, y);
    TfBuildE2L d(f);
    d.Prepare(10);
    d.show();
    d.slNumberBuild->setValue(std::max(1, d.Maximum() / 2));
    EXPECT_EQ(f.LiquidsConvCapacity_CTL(p, y), ctl + d.GetNumberToBuild());
    // The research dialog and the screen's refresh behind it never see the preview.
    int32_t seenByResearch = -1;
    turn::BuildScreen().research = [&](int area) {
        EXPECT_EQ(area, 2);
        seenByResearch = f.LiquidsConvCapacity_CTL(p, y);
    };
    d.bTechPts->click();
    EXPECT_EQ(seenByResearch, ctl);
    d.slNumberBuild->setValue(std::max(1, d.Maximum() / 3));
    // The second preview replaces the first instead of adding to it: with a maximum of 12 the
    // amounts are 6 and then 4, and the capacity must be ctl + 4, not ctl + 10.
    EXPECT_EQ(f.LiquidsConvCapacity_CTL(p, y), ctl + d.GetNumberToBuild());
    d.bClose->click();
    EXPECT_EQ(f.LiquidsConvCapacity_CTL(p, y), ctl);
}

// The proposal is measured without the preview, whatever amount the dialog shows.
TEST_F(LiquidsTest, MaxReqProposesTheSameWhateverTheSliderShows) {
    TfFunc& f = Game();
    TfBuildE2L d(f);
    d.Prepare(11);
    d.show();
    // Prepare already fills in a proposal, which serves as the reference for the button.
    const int proposed = d.GetNumberToBuild();
    // Puts the largest preview into the model, the state most likely to distort a proposal
    // measured with it.
    d.slNumberBuild->setValue(d.Maximum());
    d.bReq->click();
    EXPECT_EQ(d.GetNumberToBuild(), proposed);
    d.bCancel->click();
}

}  // namespace
}  // namespace plantstest
