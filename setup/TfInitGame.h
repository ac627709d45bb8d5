// The builder of a game's initial state from the game file and the region data files.
#pragma once

#include "model/StringLists.h"

#include <functional>
#include <string>

#include "model/Numeric.h"
#include "model/TfFuncState.h"
#include "platform/IniFile.h"
#include "setup/SetupError.h"

class TfFunc;

// Builds the complete start of a game in the model: the settings of the game file, every slot's
// series from its region data file, the world totals in world play, the history from 1800 to the
// start year computed by the model's own formulas, and the reference series. Every player's
// program of a session runs the same build; only the current player's population history and
// research points differ between the machines. Nothing here needs a window.
class TfInitGame {
public:
    explicit TfInitGame(TfFunc& model);

    // The full path of the game file. The caller sets the model's current player (1..8) first.
    // The model is reset before the build, so nothing of an earlier game survives it.
    // vd::SetupError for a game or region data file that cannot give a value (the file and the
    // key are named), vd::ModelError when the model's own computation fails, plat::FileError
    // when the game's folder cannot be made. After a failure the model holds what was built up
    // to that point; it is not busy any more.
    void InitGameFromFile(const std::string& gameFile);

    // Copies every slot's main series into its reference copy (slot p + 8), with the reference
    // energy use and CO2 emissions and the debt at the start.
    void StoreReferenceSeries();

    // The hourglass of the program while a build runs (true at the start, false at the end).
    void SetBusyCursor(std::function<void(bool busy)> cursor) { busyCursor_ = std::move(cursor); }

    // The events screen's preparation without showing (TfEvents.PrepareEventsList(False)), which
    // asks every event once the start state is in place; without it the model is asked directly.
    // Its errors are its own to report.
    void SetPrepareEvents(std::function<void()> prepare) { prepareEvents_ = std::move(prepare); }

    // The region data files are read from the folder "DataDefs" of the program folder unless
    // another folder is given here (tests).
    void SetRegionDataDir(std::string dir) { regionDataDir_ = std::move(dir); }
    std::string RegionDataFile(int region) const;

private:
    // Working values of one build, kept only while it runs.
    struct Work {
        std::string gameFile;
        plat::IniDocument game;  // the game file, read once
        int cp = 0;  // the current player
        // Grade amounts of the slot being read: [resource coal, oil, gas][grade E, M, H, U].
        double grade[3][4] = {};
        // The slot's region series: energy use by source and extraction of coal, oil, gas.
        enum Series { UseC, UseO, UseG, UseN, UseH, UseR, UseB, ExtrC, ExtrO, ExtrG, kSeries };
        vd::Arr<double, vd::R<0, kSeries - 1>, vd::RYear> series{};
        vd::Arr<double, vd::RYear> worldUse{};
        vd::Arr<double, vd::RYear> worldOil{};
    };

    // The straight line between two decade values vi (year i) and vj (year i + 10) at year y, in
    // the order of the original computation, so that every player's program interpolates to the
    // same bits.
    static double DecadeLine(double vi, double vj, int y, int i) { return (vj - vi) * (y - i) / 10 + vi; }

    // The steps of the build, in their order.
    void ReadHeader(Work& w);
    void ReadSlot(Work& w, int p);
    void ReadRegionFile(Work& w, int p, const std::string& file);
    void ReadTechnologyDates(int p, const std::string& file);
    void ReadProtectionDates(int p, const std::string& file);
    void ReserveTiers(const Work& w, int p);
    void DerivedSeries(Work& w, int p);
    void BuiltUnitHistory(int p);
    void WorldTotals(const Work& w);
    void WorldStart(const Work& w);
    void PopulationHistory(int cp);
    void EmissionsAndClimate();
    void ResearchCosts(int cp);
    void AdjustIntensities(int cp);
    // The one-time events of the start year that a region's own program meets in the build,
    // met with that region as the current player, as its program meets them (a computer-run
    // region is taken as if it were played): its nuclear start and the events of its transport.
    // This program's own list of events shown stays as it was.
    void MeetStartEvents(int player);

    TfFunc& f_;
    std::function<void(bool)> busyCursor_;
    std::function<void()> prepareEvents_;
    std::string regionDataDir_;
};

// The program's one builder.
extern TfInitGame* fInitGame;
