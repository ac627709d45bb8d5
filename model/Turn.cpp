// Turn bookkeeping: opening a turn, recomputing it and closing its money.
#include "TfFunc.h"

void TfFunc::BeginTurn() { vd::ThrowModelError("not built yet: TfFunc::BeginTurn"); }
void TfFunc::Recalculate(int, int, bool) { vd::ThrowModelError("not built yet: TfFunc::Recalculate"); }
void TfFunc::EndTurnFinance(int, int) { vd::ThrowModelError("not built yet: TfFunc::EndTurnFinance"); }
