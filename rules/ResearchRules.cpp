// The research dialog's investment, without its window.
#include "rules/ResearchRules.h"

#include "model/TfFunc.h"

namespace rules {

std::vector<ResearchChange> InvestInResearch(TfFunc& f, int area, int money) {
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    std::vector<ResearchChange> changes;
    auto invest = [&](int a, int amount, bool paid) {
        ResearchChange c;
        c.area = a;
        c.before = f.GetResearchLevel(p, y, a);
        c.after = f.InvestInResearch(a, amount, paid);
        if (c.Changed()) changes.push_back(c);
    };
    invest(area, money, true);
    // A share of every investment spills into the other areas, unpaid.
    for (int i = 0; i <= 4; ++i)
        if (i != area && f.CanResearchArea(p, y, i)) invest(i, money / 70, false);
    return changes;
}

}  // namespace rules
