// Programs that the benchmarks run as processes of their own: a copy of the program folder with a
// home of its own, offscreen, and the run of a program on it with what it printed.
#pragma once

#include <string>
#include <vector>

#include "RegionFileFixture.h"

namespace bench {

// The program folder's pictures, translations and settings (and its region data when asked), in
// English with the manuals' first showing done, and a home of its own for the per-user files;
// copied from this build's program folder or from the one given (another build's).
struct ProcessFolder {
    TempDir dir;
    std::vector<std::string> environment;
    explicit ProcessFolder(bool regionData = false, const std::string& program = VERDANTH_BENCH_PROGRAM_DIR);
};

struct ProcessRun {
    std::string output;  // what the program printed
    long long nanoseconds = 0;  // from its start to its end
    long long cpuNanoseconds = 0;  // the CPU time it took, its own and the system's for it
    long faults = 0;  // the page faults it took, as the system counts them
    bool ok = false;  // it ended by itself with exit code 0
};
// Runs the program with the arguments in the folder's environment to its end (what it writes to
// its error output is dropped).
ProcessRun RunProcess(ProcessFolder& folder, const std::string& program, const std::vector<std::string>& args);

}  // namespace bench
