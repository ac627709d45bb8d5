// Turn files, the single-player save and the catch-up of a game's history.
#include "TfFunc.h"

void TfFunc::SaveTurnFile(bool) { vd::ThrowModelError("not built yet: TfFunc::SaveTurnFile"); }
void TfFunc::TurnFilesStatus(bool, std::string&) const { vd::ThrowModelError("not built yet: TfFunc::TurnFilesStatus"); }
void TfFunc::ReadOtherPlayers() { vd::ThrowModelError("not built yet: TfFunc::ReadOtherPlayers"); }
void TfFunc::SaveGame(bool) { vd::ThrowModelError("not built yet: TfFunc::SaveGame"); }
int32_t TfFunc::CatchUpYears() { vd::ThrowModelError("not built yet: TfFunc::CatchUpYears"); }
std::string TfFunc::GameFolder() const { vd::ThrowModelError("not built yet: TfFunc::GameFolder"); }
std::string TfFunc::TurnFileName(int, int, bool) const { vd::ThrowModelError("not built yet: TfFunc::TurnFileName"); }
void TfFunc::SetLetterHistory(vd::LetterHistory* history) {
    letterHistory_ = history ? history : &vd::ProgramLetterHistory();
}
