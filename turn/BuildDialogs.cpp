// Making and registering the build dialogs.
#include "turn/BuildDialogs.h"

#include "shell/GameWindows.h"
#include "turn/BuildDialog.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildE2L.h"
#include "turn/TfBuildRenewables.h"
#include "turn/TfBuildSpaceForces.h"
#include "turn/TfDecomissionStats.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QAction>

namespace turn {

void CreateBuildDialogs(TfFunc& model, TfInputData& screen) {
    BuildScreenAccess& access = BuildScreen();
    access.researchCaption = [&screen](int area) {
        QAction* a = screen.Action(QStringLiteral("aResearch%1").arg(area));
        return a ? a->text() : QString();
    };
    access.research = [&screen](int area) {
        if (QAction* a = screen.Action(QStringLiteral("aResearch%1").arg(area))) a->trigger();
    };
    access.refresh = [&screen](vd::RefreshMode mode) { screen.RefreshScreen(mode); };
    access.openBuildDialog = [&screen](int kind) { screen.OpenBuildDialog(kind); };

    fDecomissionStats = new TfDecomissionStats(model);
    fBuild1 = new TfBuild1(model);
    fBuildRenewables = new TfBuildRenewables(model);
    fBuildE2L = new TfBuildE2L(model);
    fBuildBiomass = new TfBuildBiomass(model);
    fBuildCCS = new TfBuildCCS(model);
    fBuildSpaceForces = new TfBuildSpaceForces(model);

    TurnDialogs& d = RegisteredTurnDialogs();
    d.buildStatistics = [] { fDecomissionStats->BuildGrid(); };
    d.build1 = [](int kind) {
        fBuild1->Prepare(kind);
        BuildOutcome o;
        o.result = fBuild1->exec();
        o.units = fBuild1->GetNumberToBuild();
        o.cost = fBuild1->GetTotalCost();
        o.securityLevel = fBuild1->GetSecurityLevel();
        return o;
    };
    d.buildRenewables = [](int kind) {
        fBuildRenewables->Prepare(kind);
        RenewablesOutcome o;
        o.result = fBuildRenewables->exec();
        for (int k = 6; k <= 9; ++k) {
            o.units[std::size_t(k - 6)] = fBuildRenewables->GetKindCount(k);
            o.costs[std::size_t(k - 6)] = fBuildRenewables->GetKindCost(k);
        }
        return o;
    };
    d.buildE2L = [](int kind) {
        fBuildE2L->Prepare(kind);
        BuildOutcome o;
        o.result = fBuildE2L->exec();
        o.units = fBuildE2L->GetNumberToBuild();
        o.cost = fBuildE2L->GetTotalCost();
        return o;
    };
    d.buildBiomass = [] {
        fBuildBiomass->Prepare();
        return fBuildBiomass->exec();
    };
    d.ccs = [] {
        fBuildCCS->Prepare();
        BuildOutcome o;
        o.result = fBuildCCS->exec();
        o.units = fBuildCCS->GetNumberToBuild();
        o.cost = fBuildCCS->GetTotalCost();
        return o;
    };
    d.spaceForces = [] {
        fBuildSpaceForces->Refresh();
        BuildOutcome o;
        o.result = fBuildSpaceForces->exec();
        o.units = fBuildSpaceForces->GetNumberToBuild();
        return o;
    };
    shell::RegisteredGameWindows().nuclearSecurityLevel = [] { return fBuild1->GetSecurityLevel(); };
}

void DestroyBuildDialogs() {
    TurnDialogs& d = RegisteredTurnDialogs();
    d.buildStatistics = nullptr;
    d.build1 = nullptr;
    d.buildRenewables = nullptr;
    d.buildE2L = nullptr;
    d.buildBiomass = nullptr;
    d.ccs = nullptr;
    d.spaceForces = nullptr;
    shell::RegisteredGameWindows().nuclearSecurityLevel = nullptr;
    BuildScreen() = {};
    for (QWidget* w : std::initializer_list<QWidget*>{fBuildSpaceForces, fBuildCCS, fBuildBiomass, fBuildE2L,
                                                      fBuildRenewables, fBuild1, fDecomissionStats})
        delete w;
    fBuildSpaceForces = nullptr;
    fBuildCCS = nullptr;
    fBuildBiomass = nullptr;
    fBuildE2L = nullptr;
    fBuildRenewables = nullptr;
    fBuild1 = nullptr;
    fDecomissionStats = nullptr;
}

}  // namespace turn
