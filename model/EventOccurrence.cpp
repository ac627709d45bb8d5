// Whether an event happens to a region in a year, and what asking about it changes.
#include "TfFunc.h"

using namespace vd;

namespace vd {

EventRandom::EventRandom() : gen_(std::random_device{}()) {}

int EventRandom::Below(int n) { return int(gen_() % uint64_t(n)); }

}  // namespace vd

bool TfFunc::EventHappens(int, int, const std::string&) {
    vd::ThrowModelError("not built yet: TfFunc::EventHappens");
}
