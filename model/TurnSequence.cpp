// The end of a turn on the model side, in the order that every player's program runs it.
#include "TurnSequence.h"

#include "TfFunc.h"

namespace vd {

bool TurnSequence::CloseTurn(TfFunc& f, const WaitForFiles& wait, const std::function<void()>& refresh) {
    const int p = f.CurrentPlayer;
    const int y = f.CurrentYear;
    f.EndTurnFinance(p, y);
    f.SaveTurnFile(true);
    // Every region's end-of-turn file, the computer-run ones included.
    if (wait) wait(f, true, "PC");
    f.ReadOtherPlayers();

    f.AdvanceYears();
    const int n = f.CurrentYear;
    f.SetGovtPolicy(p, n, f.GetGovtPolicyNew(p, y));
    f.BeginTurn();
    if (refresh) refresh();
    f.SaveTurnFile(false);
    if (f.IsHost == 1) {
        f.SaveClimateState(n);
        f.WriteRandomDraws();
    }
    // Only the humans' new-year files: the computer-run regions are moved by every program.
    if (wait) wait(f, false, "P");
    f.ReadOtherPlayers();
    f.MoveAIPlayers();
    return f.IsGameEnd(f.CurrentYear);
}

void TurnSequence::AfterSummary(TfFunc& f) {
    const int p = f.CurrentPlayer;
    const int n = f.CurrentYear;
    f.RecordTurnLoad();
    f.UpdateEcosystemServicesLoss(p, n);
    f.UpdatePersistentEmissions(n);
    if (f.IsHost == 0) {
        f.LoadClimateState(n);
        f.ReadRandomDraws(n);
    }
}

void TurnSequence::ResearchAndCapacity(TfFunc& f, const ResearchChanged& changed) {
    const int p = f.CurrentPlayer;
    const int n = f.CurrentYear;
    for (int area = 0; area <= 4; ++area) {
        const int32_t before = f.GetResearchLevel(p, n, area);
        const int32_t after = f.AutonomousResearch(area);
        // Nuclear research below level 8 is no reactor yet, so nothing is reported.
        if (before != after && (area != 3 || after >= 8) && changed) changed(area, after, before < after);
    }
    f.ObsoleteCapacity(p, n);
}

bool TurnSequence::LetterDue(const TfFunc& f) {
    const int n = f.CurrentYear;
    const int r = n % 100;
    return n < f.EndYear && (r == 0 || r == 30 || r == 65);
}

void TurnSequence::Save(TfFunc& f) { f.SaveGame(false); }

bool TurnSequence::Run(TfFunc& f, const WaitForFiles& wait, const Screens& screens) {
    auto refresh = [&](int mode) {
        if (screens.refresh) screens.refresh(mode);
    };
    if (CloseTurn(f, wait, [&] { refresh(0); })) return true;
    if (screens.summary) screens.summary();
    AfterSummary(f);
    refresh(1);
    if (screens.events) screens.events();
    ResearchAndCapacity(f, screens.research);
    if (LetterDue(f) && screens.letter) screens.letter(f.CurrentYear);
    refresh(2);
    Save(f);
    return false;
}

}  // namespace vd
