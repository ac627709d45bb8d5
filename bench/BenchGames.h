// The games the benchmarks run on: a program folder in a temporary folder with the program's
// region data (or plausible fixtures when the build has not laid it out), a game's first turn
// as the turn screen opens it, and a game played headless to a late year.
#pragma once

#include <memory>
#include <string>

#include "RegionFileFixture.h"

class TfFunc;

namespace bench {

// The temporary program folder (made the program's folder) and the region data to build from.
struct ProgramFolder {
    TempDir dir;
    std::string regionData;
    bool realData = true;
    ProgramFolder();
    // "program data" or "fixture data", for the benchmarks' labels.
    const char* DataLabel() const { return realData ? "program data" : "fixture data"; }
};
ProgramFolder& Folder();

// Writes the game file of a single player's game of the free scenario on Europe begun in the
// year, and returns its path.
std::string WriteGameFile(int start, bool world = false, int region = 0);

// Builds that game into the model and opens its first turn as the turn screen does: the turn
// begun, the plant costs and the year recomputed, snapshot slot 1 saved.
void OpenFirstTurn(TfFunc& model, int start);

// A region's game of the free scenario (to the year) played headless from 1900 to its last turn,
// which is open, recomputed and saved in snapshot slot 1, in a folder of its own.
struct LateGame {
    TempDir dir;
    std::unique_ptr<TfFunc> model;
    explicit LateGame(int year);
    ~LateGame();
};
// The game played to 2195, made once.
LateGame& GameAt2195();

// A single player's game of the free scenario on region 3, from 1900 to 2200, played headless up
// to its last turn (2195) and left there, played once for the benchmarks that continue it: its
// game file.
const std::string& SavedGameFile();

}  // namespace bench
