// The computer-run regions: their reference paths pulled towards the human regions' results.
#include "TfFunc.h"

void TfFunc::MoveAIPlayers() { vd::ThrowModelError("not built yet: TfFunc::MoveAIPlayers"); }
