// verdanth-sim: plays a single-player game without windows and writes its yearly figures.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "SimGame.h"
#include "model/TfFunc.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kUsage =
    "Usage: verdanth-sim --scenario N --start YEAR --end YEAR --region R [--world]\n"
    "                    [--dir DIR] [--csv FILE] [--seed S] [--progress]\n"
    "\n"
    "Plays a single-player game from the start year to the end year (or until the game ends\n"
    "earlier) without windows and without decisions, with the program's own region data.\n"
    "\n"
    "  --scenario N   scenario 1, 2, 3, 5, 6 or 7 (default 5)\n"
    "  --start YEAR   first year, a multiple of 5 from 1900 (default 1900)\n"
    "  --end YEAR     last year, a multiple of 5 up to 2200 (default 2200)\n"
    "  --region R     the player's region: 0 Europe, 1 North America and other industrial,\n"
    "                 2 China, 3 India and South-East Asia, 4 Middle East, 5 Russia,\n"
    "                 6 Latin America, 7 Africa (default 0)\n"
    "  --world        one player governs the whole world (--region is then ignored)\n"
    "  --dir DIR      session directory for the game file and its game folder\n"
    "                 (default: GamesDir in the program folder); the game folder of the same\n"
    "                 options is emptied first\n"
    "  --csv FILE     writes one row per year from 1900 to the last year computed\n"
    "  --seed S       seed of the random events, so that the same game replays exactly\n"
    "  --progress     prints each turn as it is played\n"
    "\n"
    "Columns of the table: year, then for the world:\n"
    "  population      people, millions\n"
    "  gdp             GDP, billions of dollars a year\n"
    "  energy          primary energy use (electricity and heat plus liquid fuels), Mtoe a year\n"
    "  co2_emissions   CO2 emissions from fossil fuels and land use, less carbon capture,\n"
    "                  million tonnes of carbon (MtC) a year\n"
    "  co2_ppm         CO2 concentration of the air, ppm\n"
    "  temperature     global temperature, degrees Celsius above pre-industrial\n"
    "  sea_level       sea-level rise since 1900, metres\n"
    "then the same columns for each player slot 1 to 8 with the suffix _1 to _8 (slot 1 is the\n"
    "player's). The concentration, temperature and sea level are the world's in every slot's\n"
    "columns. In world play the world's figures are slot 1's.\n"
    "Before the start year every figure is the year's own. From the start on, the model sets\n"
    "the energy use of a turn, and the whole state of a region run by the computer, once a\n"
    "turn: the years between two turns show the figures of the turn year before them.\n"
    "\n"
    "Exit status: 0 when the game was played without an error, 1 when the game could not be\n"
    "built or played or the model reported an error, 2 for a usage error.\n";

bool ParseInt(std::string_view s, long long& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
    vd::sim::SimOptions o;
    bool progress = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--world") {
            o.world = true;
            continue;
        }
        if (a == "--progress") {
            progress = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "verdanth-sim: %s needs a value\n%s", argv[i], kUsage);
            return 2;
        }
        const std::string_view v = argv[++i];
        long long n = 0;
        const bool isNumber = ParseInt(v, n);
        auto number = [&](int& target) {
            if (!isNumber || n < -100000 || n > 100000) return false;
            target = int(n);
            return true;
        };
        bool ok = true;
        if (a == "--scenario") ok = number(o.scenario);
        else if (a == "--start") ok = number(o.startYear);
        else if (a == "--end") ok = number(o.endYear);
        else if (a == "--region") ok = number(o.region);
        else if (a == "--dir") o.dir = v;
        else if (a == "--csv") o.csv = v;
        else if (a == "--seed") {
            unsigned long long seed = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
            ok = r.ec == std::errc() && r.ptr == v.data() + v.size();
            o.seed = seed;
        } else {
            std::fprintf(stderr, "verdanth-sim: unknown option %s\n%s", argv[i - 1], kUsage);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "verdanth-sim: %s %s is not a number\n", argv[i - 1], argv[i]);
            return 2;
        }
    }
    try {
        vd::sim::CheckOptions(o);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "verdanth-sim: %s\n", e.what());
        return 2;
    }

    plat::SetProgramDir(plat::ExecutableDir());
    if (progress) o.progress = &std::cerr;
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
        std::fprintf(stderr, "verdanth-sim: %s\n", e.what());
        return 1;
    }
}
