// A rule-based player that governs its region along the region's own history: each turn it
// buys the fuels and food the region imports, builds the plants that close its electricity and
// liquid-fuel gaps in the mix its history shows, and borrows or draws on its savings to keep its
// funds from going below nothing. It decides through the same rules as the turn screen's dialogs
// (rules/) and never writes the model itself.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/RefreshMode.h"

class TfFunc;

namespace vd::sim {

// A region's history of energy use and extraction by year, from its region data file, or the
// sum of all eight for the world: the yearly values between two decades on the straight line
// the game draws between them.
class RegionHistory {
public:
    // The series, in Mtoe a year: energy use of coal, oil, gas, nuclear, hydro, wind with solar
    // and geothermal, biomass; extraction of coal, oil, gas.
    enum Series { UseCoal, UseOil, UseGas, UseNuclear, UseHydro, UseRenewables, UseBiomass, ExtrCoal, ExtrOil, ExtrGas,
                  kSeries };

    // Reads the region data files of `regions` from the folder and sums them. std::runtime_error
    // when a file or a decade value is missing.
    static RegionHistory Read(const std::string& regionDataDir, const std::vector<int>& regions);

    double Value(Series s, int year) const;
    // The research level 0..30 of an area that the history gives the year (the mean of the
    // regions' levels, taken to the nearest integer, for the world).
    int ResearchLevel(int area, int year) const;

private:
    // [series][year - 1900], 1900..2200
    std::array<std::array<double, 301>, kSeries> values_{};
    // [area][year - 1900], summed over the regions, and the number of regions
    std::array<std::array<int, 301>, 5> levels_{};
    int regions_ = 0;
};

// What is still short when the player ends its turn, and its free funds then.
struct PlayedTurn {
    int year = 0;
    int32_t electricityShort = 0;
    int32_t liquidsShort = 0;
    int32_t foodShort = 0;
    double freeFunds = 0;
};

class HistoryPlayer {
public:
    // `refresh` is the turn screen's refresh (committing after every order, as the screen's
    // commands refresh it).
    HistoryPlayer(TfFunc& model, RegionHistory history, std::function<void(RefreshMode)> refresh);

    // Plays the current player's current turn up to the end-of-turn command.
    PlayedTurn PlayTurn();

    // At the end of the turn: a debt over its limit is defaulted on, as the turn screen's offer
    // of the default accepted does.
    void BeforeTurnEnds();

private:
    TfFunc& f_;
    RegionHistory history_;
    std::function<void(RefreshMode)> refresh_;
};

}  // namespace vd::sim
