// Cancel in every dialog of the turn that prices, tries out or previews a change: whatever its
// controls did while it was open, the shared world afterwards is bit for bit the one before.
#include "PlantsFixture.h"

#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"
#include "rules/DialogTrial.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

#include <QToolButton>

#include <functional>

namespace plantstest {
namespace {

class CancelTest : public PlantsTest {
protected:
    // Moves a priced dialog to its maximum, asks for its proposal, halves it, and cancels.
    static void MoveAndCancel(turn::BuildDialog& d) {
        d.slNumberBuild->setValue(d.Maximum());
        d.bReq->click();
        d.slNumberBuild->setValue(d.Maximum() / 2);
        d.bCancel->click();
        EXPECT_EQ(d.result(), plat::mrCancel);
    }
};

TEST_F(CancelTest, EveryDialogCancelledAfterItsControlsMovedLeavesTheWorldAsItWas) {
    turntest::Answerer answers({}, false);
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    // Space defences can be built.
    for (int area = 0; area <= 4; ++area) f.TechnologyLevel(p, y, area) = 20;
    f.Recalculate(p, y, true);
    f.SnapshotState("Save", 1);

    struct Case {
        const char* name;
        std::function<void()> openMoveCancel;
    };
    const Case cases[] = {
        {"coal", [&] {
             TfBuild1 d(f);
             d.Prepare(1);
             d.show();
             MoveAndCancel(d);
         }},
        {"nuclear", [&] {
             TfBuild1 d(f);
             d.Prepare(4);
             d.show();
             d.slSecurityLevel->setValue(3);
             MoveAndCancel(d);
         }},
        {"renewables", [&] {
             TfBuildRenewables d(f);
             d.Prepare(7);
             d.show();
             MoveAndCancel(d);
         }},
        {"liquids", [&] {
             TfBuildE2L d(f);
             d.Prepare(12);
             d.show();
             MoveAndCancel(d);
         }},
        {"fields", [&] {
             TfBuildBiomass d(f);
             d.Prepare();
             d.show();
             const int area = d.slFieldsArea->value();
             d.slFieldsArea->setValue(std::min(75, area + 20));
             d.slFieldsArea->setValue(std::max(0, area - 5));
             d.bCancel->click();
             EXPECT_EQ(d.result(), plat::mrCancel);
         }},
        {"carbonCapture", [&] {
             TfBuildCCS d(f);
             d.Prepare();
             d.show();
             MoveAndCancel(d);
         }},
        {"spaceForces", [&] {
             TfBuildSpaceForces d(f);
             d.Refresh();
             d.show();
             MoveAndCancel(d);
         }},
        {"bank", [&] {
             TfLoansDialog d(f);
             for (int mode = 1; mode <= 4; ++mode) {
                 d.Prepare(mode, f.GetDebt(p, y), f.GetGDP(p, y, true));
                 d.show();
                 d.slMoney->setValue(d.slMoney->maximum());
                 d.bCancel->click();
                 EXPECT_EQ(d.result(), plat::mrCancel);
             }
         }},
        {"trade", [&] {
             TfTradeDialog d(f);
             for (int direction = 1; direction <= 2; ++direction)
                 for (int good = 0; good <= 3; ++good) {
                     d.Prepare(direction, good);
                     d.show();
                     d.slTrade->setValue(d.Maximum());
                     d.bReq->click();
                     d.slTrade->setValue(d.Maximum() / 2);
                     d.bCancel->click();
                     EXPECT_EQ(d.result(), plat::mrCancel);
                 }
         }},
        {"research", [&] {
             TfResearch d(f);
             d.PrepareResearch(1);
             d.show();
             for (int area = 0; area <= 4; ++area) d.eResearchPts[std::size_t(area)]->setText(QStringLiteral("77"));
             d.bClose->click();
             EXPECT_EQ(d.result(), plat::mrCancel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = Hash();
        c.openMoveCancel();
        EXPECT_EQ(Hash(), before);
    }
}

// The fields dialog: Cancel keeps the farming intensity set by hand and its manual control, and
// a hydroponics order booked meanwhile, and takes back the split of the fields with everything
// its recomputation of the year changed.
TEST_F(CancelTest, TheFieldsDialogKeepsTheIntensityAndHydroponicsAndTakesBackTheSplit) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    f.SetAgriculturalPracticesReq(p, y, 2);
    f.Recalculate(p, y, true);
    const rules::WholeStateCopy before(f);
    const int32_t area = f.GetFieldsEnergyArea(p, y);
    const int32_t hydroponics = f.GetExtractionBuilt(p, y, 10);
    turn::BuildScreen().openBuildDialog = [&](int kind) {
        ASSERT_EQ(kind, 15);
        f.OrderUnits(10, 3, 12);
    };

    struct Case {
        const char* name;
        bool intensity;
        bool order;
    };
    for (const Case c : {Case{"intensity", true, false}, Case{"hydroponics", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        before.Restore(f);
        TfBuildBiomass d(f);
        d.Prepare();
        d.show();
        d.slFieldsArea->setValue(std::min(75, area + 20));
        double intensity = f.GetAgriculturalPractices(p, y);
        if (c.intensity) {
            d.slAgriculturalPractices->setValue(d.slAgriculturalPractices->value() + 10000000);
            intensity = f.GetAgriculturalPractices(p, y);
        }
        if (c.order) {
            // Whether or not the fixture's region has researched hydroponics yet.
            d.bHydroponics->setEnabled(true);
            d.bHydroponics->click();
        }
        d.slFieldsArea->setValue(std::max(0, area - 3));
        d.bCancel->click();
        ASSERT_EQ(d.result(), plat::mrCancel);
        EXPECT_EQ(f.GetFieldsEnergyArea(p, y), area);
        EXPECT_EQ(f.GetAgriculturalPracticesReq(p, y), c.intensity ? -1 : 2);
        EXPECT_EQ(f.GetExtractionBuilt(p, y, 10), hydroponics + (c.order ? 3 : 0));
        // An order is booked in the state it was made in, so only a dialog without one comes
        // back bit for bit: to the same kept changes made directly on the world as it was.
        if (c.order) continue;
        const uint64_t viaDialog = Hash();
        before.Restore(f);
        f.SetAgriculturalPractices(intensity);
        f.SetAgriculturalPracticesReq(p, y, -1);
        f.Recalculate(p, y, false);
        EXPECT_EQ(Hash(), viaDialog);
    }
}

}  // namespace
}  // namespace plantstest
