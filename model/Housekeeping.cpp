// Game housekeeping: deleting orphaned games and keeping the reload counters.
#include "TfFunc.h"

void TfFunc::DeleteOrphanGames() { vd::ThrowModelError("not built yet: TfFunc::DeleteOrphanGames"); }
void TfFunc::RecordTurnLoad() { vd::ThrowModelError("not built yet: TfFunc::RecordTurnLoad"); }
void TfFunc::SetDocumentsDir(std::string) { vd::ThrowModelError("not built yet: TfFunc::SetDocumentsDir"); }
std::string TfFunc::DocumentsDir() { vd::ThrowModelError("not built yet: TfFunc::DocumentsDir"); }
