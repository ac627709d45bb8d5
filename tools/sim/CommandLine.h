// The command line of verdanth-sim: its options, read from one table, and its usage text.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "SimGame.h"

namespace vd::sim {

struct CommandLine {
    SimOptions options;
    bool help = false;
    bool progress = false;
    PlayersOptions players;   // a game of several people when players.players is given
    int slot = 0;             // one person's program of such a game, started by it
    std::string gameFile;     // that program's game file
};

// A command line that names an unknown option, repeats one, lacks a value or gives a value
// that is no number where one is needed; the message says which.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the arguments after the program's name. The options' values are checked by
// CheckOptions, not here.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace vd::sim
