// The one hand-built world the model tests start from: eight human regions, slot p holding
// region p - 1, under freedom, player 1 at the turn under way. Each test area adds only what its
// formulas need on top.
#pragma once

#include <memory>
#include <string>

#include "model/TfFunc.h"

namespace modeltest {

struct WorldShape {
    int year = 2000;
    int startYear = 1900;
    int endYear = 2100;
    int scenario = 1;
    // Players are named prefix + slot number.
    std::string namePrefix = "P";
    // The last year whose policy and outlook are set.
    int lastPolicyYear = 2200;
    // A neutral outlook (every outlook factor is 1) in every year; off leaves it zero.
    bool neutralOutlook = true;
    // The pre-industrial CO2 level in every year, or 0 to leave the concentration unset.
    double co2 = 0;
};

// Fills an empty model with the world's shape.
inline void FillBaseWorld(TfFunc& f, const WorldShape& w = {}) {
    for (int p = 1; p <= 8; ++p) {
        f.PlayerNames(p) = w.namePrefix + std::to_string(p);
        f.PRegion(p) = p - 1;
        for (int y = 1900; y <= w.lastPolicyYear; ++y) {
            f.GovtPolicy(p, y) = vd::GovtFreedom;
            if (w.neutralOutlook) f.Outlook(p, y) = 50;
        }
    }
    f.CurrentPlayer = 1;
    f.CurrentYear = w.year;
    f.StartYear = w.startYear;
    f.EndYear = w.endYear;
    f.Scenario = w.scenario;
    if (w.co2 > 0)
        for (int y = 1799; y <= 2202; ++y) f.CO2Conc(y) = w.co2;
}

inline std::unique_ptr<TfFunc> MakeBaseWorld(const WorldShape& w = {}) {
    auto f = std::make_unique<TfFunc>();
    FillBaseWorld(*f, w);
    return f;
}

// Research levels are held per turn year.
inline void SetLevel(TfFunc& f, int p, int y, int area, int level) {
    f.TechnologyLevel(p, y / 5 * 5, area) = level;
}

}  // namespace modeltest
