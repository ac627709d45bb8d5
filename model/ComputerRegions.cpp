// The computer-run regions: their reference paths pulled towards the human regions' results.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "TfFunc.h"

using namespace vd;

namespace {

constexpr int kFirstPulledYear = 2015;
constexpr int kUnitKinds = 10;  // unit kinds 0..10

struct Regions {
    std::array<int, 8> human{}, computer{};
    int humans = 0, computers = 0, last = 8;
};

Regions Classify(const TfFunc& f) {
    Regions r;
    r.last = f.PlayingSlots();
    std::string name;
    for (int p = 1; p <= r.last; ++p) {
        f.GetPlayerName(p, true, name);
        if (name == "AI")
            r.computer[std::size_t(r.computers++)] = p;
        else
            r.human[std::size_t(r.humans++)] = p;
    }
    return r;
}

// Share of the depleted reserves within reach of one fossil resource that still lets the
// computer-run regions produce: 1 until 0.28 of them are extracted, then falling towards 0.
double DepletionFactor(TfFunc& f, const Regions& rg, int resource, int level, int yp) {
    // Whole units, added up exactly: a sum of some thousands of 32-bit numbers, which a real
    // adding them one by one holds exactly too.
    int64_t units = 0;
    std::vector<int32_t> extraction(std::size_t(std::max(yp - 1900 + 1, 0)));
    for (int p = 1; p <= rg.last; ++p) {
        f.GetExtractionSeries(p, 1900, yp, resource, extraction.data());
        for (const int32_t e : extraction) units += e;
    }
    const double used = double(units);
    double reach = 0;
    for (int p = 1; p <= rg.last; ++p) reach += f.ReservesWithinReach(p, resource, level, 5);
    const double q = std::max(Div(used, reach + 1) - 0.28, 0.0);
    return 1 - q * q / (q * q + 2);
}

}  // namespace

void TfFunc::MoveAIPlayers() {
    const int Y = CurrentYear;
    const int Yp = Y - 5;
    const Regions rg = Classify(*this);
    constexpr int ref = kReferenceOffset;

    try {
        if (Y > kFirstPulledYear && Y > StartYear) {
            // 1. The pull towards the humans grows as the years pass.
            const double k = Exp((kFirstPulledYear - Yp) / 35.0);
            const double keep = 1 - k;
            auto pulled = [&](double m) { return keep * m + k; };

            // Mean of the humans' ratios to their reference, over every human slot of the game:
            // a region skipped for a missing reference still counts in the divisor.
            auto humanMean = [&](auto ratio) {
                double a = 0;
                for (int h = 0; h < rg.humans; ++h) a += ratio(rg.human[std::size_t(h)]);
                return Div(a, GameMode);
            };

            // 2. Depletion of coal, oil and gas.
            int L1 = 0, L2 = 0;
            for (int j = 1; j <= rg.last; ++j) {
                if (TechnologyLevel(j, Yp, 1) > 0) L1 = TechnologyLevel(j, Yp, 1);
                if (TechnologyLevel(j, Yp, 2) > 0) L2 = TechnologyLevel(j, Yp, 2);
            }
            std::array<double, 4> depletion{1, 0, 0, 0};
            depletion[1] = DepletionFactor(*this, rg, 1, L1, Yp);
            depletion[2] = DepletionFactor(*this, rg, 2, L2, Yp);
            depletion[3] = DepletionFactor(*this, rg, 3, L2, Yp);

            // 3. Population.
            double m = Sqrt(humanMean([&](int j) {
                const double r = PopulationInYear(j + ref, Yp);
                return r > 0 ? PopulationInYear(j, Yp) / r : 0.0;
            }));
            for (int c = 0; c < rg.computers; ++c) {
                const int i = rg.computer[std::size_t(c)];
                PopulationInYear(i, Y) = Finite(pulled(m) * PopulationInYear(i + ref, Y));
            }

            // 4. GDP.
            m = Sqrt(humanMean([&](int j) {
                const double r = GDP(j + ref, Yp);
                return r > 0 ? GetGDP(j, Yp, true) / r : 0.0;
            }));
            for (int c = 0; c < rg.computers; ++c) {
                const int i = rg.computer[std::size_t(c)];
                GDP(i, Y) = Finite(pulled(m) * GDP(i + ref, Y));
            }

            // 5, 6. Energy and liquid-fuel intensity: every human region counts.
            for (PYRef<double> TfFuncState::*field :
                 {&TfFuncState::EnergyIntensity, &TfFuncState::EnergyLiqIntensity}) {
                PYRef<double>& series = this->*field;
                m = humanMean([&](int j) { return Div(series(j, Yp), series(j + ref, Yp)); });
                for (int c = 0; c < rg.computers; ++c) {
                    const int i = rg.computer[std::size_t(c)];
                    series(i, Y) = Finite(pulled(m) * series(i + ref, Y));
                }
            }

            // 7. Mix of production units, from the region's own reference mix to the humans'.
            std::array<double, kUnitKinds + 1> humanUnits{};
            double humanTotal = 0;
            for (int n = 0; n <= kUnitKinds; ++n) {
                for (int h = 0; h < rg.humans; ++h)
                    humanUnits[std::size_t(n)] += GetExtraction(rg.human[std::size_t(h)], Yp, n);
                humanTotal += humanUnits[std::size_t(n)];
            }
            for (int c = 0; c < rg.computers; ++c) {
                const int i = rg.computer[std::size_t(c)];
                double T = 0;
                for (int n = 0; n <= kUnitKinds; ++n) T += Extraction(i + ref, Y, n);
                const double e = Div(GDP(i, Y), GDP(i + ref, Y)) *
                                 Div(EnergyIntensity(i, Y), EnergyIntensity(i + ref, Y));
                for (int n = 1; n <= kUnitKinds; ++n) {
                    const double h = Div(humanUnits[std::size_t(n)], humanTotal);
                    const double s = Div(Extraction(i + ref, Y, n), T);
                    const double d = n <= 3 ? depletion[std::size_t(n)] : 1.0;
                    Extraction(i, Y, n) = Round32(e * d * T * (keep * h + k * s));
                }
            }

            // 8. Research levels.
            for (int a = 0; a <= 4; ++a) {
                m = humanMean([&](int j) {
                    const double r = TechnologyLevel(j + ref, Yp, a);
                    return r > 0 ? TechnologyLevel(j, Yp, a) / r : 0.0;
                });
                for (int c = 0; c < rg.computers; ++c) {
                    const int i = rg.computer[std::size_t(c)];
                    TechnologyLevel(i, Y, a) = Round32(pulled(m) * TechnologyLevel(i + ref, Y, a));
                }
            }

            // 9, 10. Pollution intensities; air pollution never rises above the reference.
            auto pullIntensity = [&](auto&& at, bool capped) {
                m = humanMean([&](int j) {
                    const double r = at(j + ref, Yp);
                    return r > 0 ? at(j, Yp) / r : 0.0;
                });
                for (int c = 0; c < rg.computers; ++c) {
                    const int i = rg.computer[std::size_t(c)];
                    const double r = at(i + ref, Y);
                    double v = Finite(pulled(m) * r);
                    if (capped && v > r) v = r;
                    at(i, Y) = v;
                }
            };
            pullIntensity([&](int p, int y) -> double& { return PollutionIntensity_Air(p, y); }, true);
            for (int g = 0; g <= 2; ++g)
                pullIntensity(
                    [&](int p, int y) -> double& { return PollutionIntensity_OtherGHG(p, y, g); },
                    false);
            pullIntensity([&](int p, int y) -> double& { return PollutionIntensity_Persistent(p, y); },
                          false);
            pullIntensity([&](int p, int y) -> double& { return PollutionIntensity_Water(p, y); },
                          false);

            // 11. Carbon capture follows the humans' capture per unit of GDP, without the pull.
            double a = 0;
            for (int h = 0; h < rg.humans; ++h) {
                const int j = rg.human[std::size_t(h)];
                if (ExtractionCCSBuilt(j, Yp) <= 0) continue;
                try {
                    a += Div(ExtractionCCSBuilt(j, Yp), GDP(j, Yp) + 1);
                } catch (const ModelError&) {
                    // A region whose ratio cannot be taken is left out of the sum.
                }
            }
            m = Div(a, GameMode);
            for (int c = 0; c < rg.computers; ++c) {
                const int i = rg.computer[std::size_t(c)];
                ExtractionCCSBuilt(i, Y) = std::max(Round32(m * GDP(i, Y)), 0);
            }
        }

        // 12. Space defences follow the humans' effort per unit of GDP in the new year itself.
        double a = 0;
        for (int h = 0; h < rg.humans; ++h) {
            const int j = rg.human[std::size_t(h)];
            if (SpaceDefences(j, Y) > 0) a += Div(SpaceDefences(j, Y), GetGDP(j, Y, true));
        }
        const double m = Div(a, GameMode);
        for (int c = 0; c < rg.computers; ++c) {
            const int i = rg.computer[std::size_t(c)];
            SpaceDefences(i, Y) = Round32(GetGDP(i, Y, true) * m);
        }
    } catch (const ModelError&) {
        // The computer-run regions keep what was set before the failing step; every machine
        // fails at the same place, so all still hold the same values.
    }
}
