// Helpers of the economy tests: a small hand-built region state on the heap.
#pragma once

#include <memory>

#include "BaseWorld.h"
#include "model/TfFunc.h"

namespace economytest {

// A model whose current player is 1 in the given year, with loans and bankruptcy allowed, the
// whole state otherwise zero. Regions 1..8 get the same GDP and population where asked.
inline std::unique_ptr<TfFunc> MakeModel(int year, int startYear = 1900) {
    auto f = modeltest::MakeBaseWorld({.year = year, .startYear = startYear, .endYear = 2200,
                                       .namePrefix = "Player", .neutralOutlook = false});
    f->LoansAllowed = 1;
    f->BankruptcyAllowed = 1;
    f->BudgetFactor = 1;
    f->FFReservesFactor = 1;
    f->OilReservesFactor = 1;
    return f;
}

// GDP and stored population of a region over a span of years.
inline void SetEconomy(TfFunc& f, int player, int from, int to, double gdp, double population) {
    for (int y = from; y <= to; ++y) {
        f.GDP(player, y) = gdp;
        f.PopulationInYear(player, y) = population;
    }
}

}  // namespace economytest
