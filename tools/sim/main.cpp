// verdanth-sim: plays a single-player game without windows and writes its yearly figures.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SimGame.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

int main(int argc, char** argv) {
    vd::sim::CommandLine c;
    try {
        c = vd::sim::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (c.help) {
            std::fputs(vd::sim::kUsage, stdout);
            return 0;
        }
        vd::sim::CheckOptions(c.options);
        if (c.slot != 0) {
            if (c.slot < 1 || c.slot > c.players.players || c.gameFile.empty())
                throw std::invalid_argument("--player-slot needs a slot of the game's players and --game");
        } else if (c.players.players != 0) {
            vd::sim::CheckPlayersOptions(c.options, c.players);
        }
        // What the game will write is checked before it is played, not found wanting after.
        vd::sim::CheckPaths(c.options);
    } catch (const vd::sim::UsageError& e) {
        std::fprintf(stderr, "verdanth-sim: %s\n\n%s", e.what(), vd::sim::kUsage);
        return 2;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "verdanth-sim: %s\n", vd::sim::TerminalText(e.what()).c_str());
        return 2;
    }

    vd::sim::SimOptions& o = c.options;
    plat::SetProgramDir(plat::ExecutableDir());
    // Nobody takes a headless game's save up after a power cut: its saves are not forced to the
    // disk, which would cost its game of three centuries some 250 ms.
    plat::SetDurableBatches(false);
    if (c.progress) o.progress = &std::cerr;
    if (c.slot != 0) {
        try {
            auto model = std::make_unique<TfFunc>();
            fFunc = model.get();
            const int rc = vd::sim::PlaySlot(*model, o, c.players, c.slot, c.gameFile, std::cout);
            fFunc = nullptr;
            return rc;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "verdanth-sim: player %d: %s\n", c.slot, vd::sim::TerminalText(e.what()).c_str());
            return 1;
        }
    }
    if (c.players.players != 0) {
        try {
            return vd::sim::RunPlayers(o, c.players, std::filesystem::read_symlink("/proc/self/exe").string(),
                                       std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "verdanth-sim: %s\n", vd::sim::TerminalText(e.what()).c_str());
            return 1;
        }
    }
    try {
        // The model is large; it lives on the heap like the program's own.
        auto model = std::make_unique<TfFunc>();
        fFunc = model.get();
        const vd::sim::SimResult r = vd::sim::RunSimulation(*model, o);
        fFunc = nullptr;
        for (const std::string& m : r.messages) std::fprintf(stderr, "verdanth-sim: model: %s\n", m.c_str());
        std::printf("%s: played %d to %d%s\n", r.gameFile.c_str(), o.startYear, r.lastYear,
                    r.endedByTest ? "" : " (stopped before the end-of-game test)");
        return r.errorMessages == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verdanth-sim: %s\n", vd::sim::TerminalText(e.what()).c_str());
        return 1;
    }
}
