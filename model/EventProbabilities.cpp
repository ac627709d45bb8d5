// Probabilities per turn of the random events of a region.
#include "TfFunc.h"

double TfFunc::EventProbability(int, int, const std::string&, int) {
    vd::ThrowModelError("not built yet: TfFunc::EventProbability");
}
