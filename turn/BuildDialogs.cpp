// Registering the build dialogs, and making each when it is first needed.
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

namespace {
// The dialog in its global, made for the model the first time it is asked for.
template <typename Dialog>
Dialog& Made(Dialog*& dialog, TfFunc& model) {
    if (!dialog) dialog = new Dialog(model);
    return *dialog;
}

// A build dialog of one kind, shown: its modal result, the number to build and their cost.
template <typename Dialog>
BuildOutcome Shown(Dialog& dialog) {
    BuildOutcome o;
    o.result = dialog.exec();
    o.units = dialog.GetNumberToBuild();
    o.cost = dialog.GetTotalCost();
    return o;
}
}  // namespace

void ConnectBuildDialogs(TfInputData& screen) {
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
}

void RegisterBuildDialogs(TfFunc& model) {
    TurnDialogs& d = RegisteredTurnDialogs();
    // Made anew for every game the turn screen starts, so the table exists from a game's start.
    d.buildStatistics = [&model] { Made(fDecomissionStats, model).BuildGrid(); };
    d.build1 = [&model](int kind) {
        TfBuild1& dialog = Made(fBuild1, model);
        dialog.Prepare(kind);
        BuildOutcome o = Shown(dialog);
        o.securityLevel = dialog.GetSecurityLevel();
        return o;
    };
    d.buildRenewables = [&model](int kind) {
        TfBuildRenewables& dialog = Made(fBuildRenewables, model);
        dialog.Prepare(kind);
        RenewablesOutcome o;
        o.result = dialog.exec();
        for (int k = 6; k <= 9; ++k) {
            o.units[std::size_t(k - 6)] = dialog.GetKindCount(k);
            o.costs[std::size_t(k - 6)] = dialog.GetKindCost(k);
        }
        return o;
    };
    d.buildE2L = [&model](int kind) {
        TfBuildE2L& dialog = Made(fBuildE2L, model);
        dialog.Prepare(kind);
        return Shown(dialog);
    };
    d.buildBiomass = [&model] {
        TfBuildBiomass& dialog = Made(fBuildBiomass, model);
        dialog.Prepare();
        return dialog.exec();
    };
    d.ccs = [&model] {
        TfBuildCCS& dialog = Made(fBuildCCS, model);
        dialog.Prepare();
        return Shown(dialog);
    };
    d.spaceForces = [&model] {
        TfBuildSpaceForces& dialog = Made(fBuildSpaceForces, model);
        dialog.Refresh();
        BuildOutcome o;
        o.result = dialog.exec();
        o.units = dialog.GetNumberToBuild();
        return o;
    };
    // The model asks for the slider's level whenever it prices plants, from the first game on:
    // the dialog is made then, so the level is always the one the dialog holds.
    shell::RegisteredGameWindows().nuclearSecurityLevel = [&model] { return Made(fBuild1, model).GetSecurityLevel(); };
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
