// What the research dialog orders without its window: an investment in one area, of which a
// share spills into every other area open to research.
#pragma once

#include <vector>

#include "rules/BuildRules.h"

class TfFunc;

namespace rules {

// Invests `money` in the area for the current player and year, paid from the turn's research
// spending, and 1/70 of it unpaid in every other area that may be researched. The levels that
// moved, the area's own first.
std::vector<ResearchChange> InvestInResearch(TfFunc& model, int area, int money);

}  // namespace rules
