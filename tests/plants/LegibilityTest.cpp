// Every text of the build dialogs fits its control and stands out from its ground, and every
// control lies on a screen of 1024 x 768, in English and in German, in the states a player meets
// first; in German none is left in English.
#include "PlantsFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"

#include <QApplication>

namespace plantstest {
namespace {

class LegibilityTest : public PlantsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LegibilityTest, EveryTextFitsAndReads) {
    const bool german = GetParam()[0] == '2';
    testsupport::MissedTranslations missed;
    ChooseLanguage(GetParam());
    TfFunc& f = Game(2000, 2100);
    plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
    auto check = [german](QWidget& w, const std::string& name) {
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(testsupport::ClippedTexts(&w).join('\n').toStdString(), "") << name;
        EXPECT_EQ(testsupport::FaintTexts(&w).join('\n').toStdString(), "") << name;
        EXPECT_EQ(testsupport::OutsideTheScreen(&w).join('\n').toStdString(), "") << name;
        if (german) { EXPECT_EQ(testsupport::EnglishTexts(&w).join('\n').toStdString(), "") << name; }
        w.hide();
    };
    TfBuild1 build1(f);
    for (int kind = 1; kind <= 4; ++kind) {
        build1.Prepare(kind);
        check(build1, "plants " + std::to_string(kind));
    }
    TfBuildRenewables renewables(f);
    for (int kind : {6, 7}) {
        renewables.Prepare(kind);
        check(renewables, "renewables " + std::to_string(kind));
    }
    TfBuildE2L e2l(f);
    for (int kind = 10; kind <= 15; ++kind) {
        e2l.Prepare(kind);
        check(e2l, "liquids " + std::to_string(kind));
        e2l.done(plat::mrCancel);
    }
    TfBuildCCS ccs(f);
    ccs.Prepare();
    check(ccs, "carbon capture");
    TfBuildSpaceForces space(f);
    space.Refresh();
    check(space, "space fleet");
    TfBuildBiomass biomass(f);
    biomass.Prepare();
    check(biomass, "fields");
    fDecomissionStats->FillGrid();
    check(*fDecomissionStats, "statistics");
    // Units destroyed or cut before their time (an end of turn can cut them) add a note.
    f.CapacityLossNoted = 1;
    fDecomissionStats->FillGrid();
    check(*fDecomissionStats, "statistics with units lost");
    if (german) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
}

INSTANTIATE_TEST_SUITE_P(Languages, LegibilityTest, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "English" : "German"); });

}  // namespace
}  // namespace plantstest
