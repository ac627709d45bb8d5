// The separable steps of a region's yearly growth factor, shared by the growth computation and its tests.
#pragma once

#include <cstdint>

#include "Numeric.h"

namespace vd::growth {

// Percentage points of yearly growth by tax and stimulus level: the taxing side falls in even
// steps, the stimulating side rises with diminishing returns.
inline double ModifierValue(int level) {
    constexpr double kValue[11] = {-7.5, -6, -4.5, -3, -1.5, 0, 1, 1.8, 2.5, 3.1, 3.5};
    return level >= 0 && level <= 10 ? kValue[level] : 0;
}

// The share of growth (and of tax income) that n other regions in a financial crisis take.
inline double FinancialCrisisOther(int n) {
    constexpr double kShare[8] = {0, 0.02, 0.04, 0.06, 0.08, 0.1, 0.12, 0.14};
    return n >= 0 && n <= 7 ? kShare[n] : 0;
}

// The standing cost of a level of habitat protection.
inline double HabitatLevelTerm(int level) {
    if (level == 1) return -0.0015;
    if (level == 2) return -0.006;
    return 0;
}

// The one-time cost (or gain) of a change of habitat protection between two turns.
inline double HabitatChangeTerm(int from, int to) {
    if (from == 0 && to == 1) return -0.004;
    if (from == 0 && to == 2) return -0.02;
    if (from == 1 && to == 2) return -0.016;
    if (from == 1 && to == 0) return 0.004;
    if (from == 2 && to == 0) return 0.02;
    if (from == 2 && to == 1) return 0.016;
    return 0;
}

// How much each form of energy weighs in a region's energy balance: the square roots of the
// electricity and liquid-fuel demands, each over their sum (a region without any demand has no
// weights: the division fails).
struct EnergyDemandWeights {
    double electricity;
    double liquids;
};
inline EnergyDemandWeights EnergyWeights(double electricityDemand, double liquidsDemand) {
    const double rootE = Sqrt(electricityDemand);
    const double rootL = Sqrt(liquidsDemand);
    return {Div(rootE, rootE + rootL), Div(rootL, rootE + rootL)};
}

// The part of growth, or of farm output, that a shortage of one form of energy leaves: the
// larger its weight, the less of the shortage can be absorbed; the cushion softens small markets.
inline double EnergyShortageFactor(double weight, double supply, double demand, double cushion,
                                   double decay, double exponent) {
    if (!(demand > 0 && supply < demand)) return 1;
    const double a = Exp(-100 * weight / decay);
    return a + (1 - a) * Pow(Div(supply + cushion, demand + cushion), exponent);
}

// Food below nine tenths of the demand costs up to a quarter of growth.
inline double FoodShortageFactor(double supply, double demand, double cushion) {
    if (!(0.9 * demand > supply)) return 1;
    return 0.75 + 0.25 * Pow((supply + cushion) / (0.9 * demand + cushion), 0.6);
}

// Below 0.9 a contraction is softened, continuously at 0.9; even a factor of 0 keeps 0.75.
inline double SoftFloor(double g) {
    if (g < 0.9) return 0.75 + 0.28225146 * Pow(g, 6);
    return g;
}

// A poor region (GDP per head x below 1) still contracting hard declines more slowly, and below
// 0.5 a head it grows.
inline double PoorRegion(double g, double x) {
    if (g < 0.9 && x < 1) return 1 - (x - 0.5) * (1 - g) / 1.5;
    return g;
}

// A growing population carries the economy along less than in proportion, a shrinking one
// drags it down more the faster it shrinks.
inline double Demography(double g, double pg) {
    if (pg > 1) return g * Pow(pg, 0.7);
    if (pg > 0.98) return g * Pow(pg, 0.85);
    if (pg > 0.95) return g * pg;
    if (pg > 0.9) return g * Pow(pg, 1.2);
    return g * Pow(pg, 1.5);
}

}  // namespace vd::growth
