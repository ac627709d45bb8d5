// The five-year advance of the region played on this machine.
#include "TfFunc.h"

void TfFunc::AdvanceYears() { vd::ThrowModelError("not built yet: TfFunc::AdvanceYears"); }
