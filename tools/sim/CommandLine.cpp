// The command line of verdanth-sim: every option is a row of one table.
#include "CommandLine.h"

#include <charconv>
#include <set>
#include <string_view>

namespace vd::sim {

// Turns the argument list into a CommandLine in two passes. The first goes from left to right: it
// looks each argument up in kOptions, takes the next argument as its value where the row asks for
// one, and lets the row's function write into the result. The second runs when all options are
// known and refuses those that do not fit the kind of game, which may be settled by an option
// standing anywhere on the line. Errors leave as UsageError, and the first one found ends the
// reading. The usage text is separate from the table, so a change to one has to be made in the
// other by hand.
const char* const kUsage =
    "Usage: verdanth-sim --dir DIR [--scenario N] [--start YEAR] [--end YEAR] [--region R]\n"
    "                    [--world] [--csv FILE] [--seed S] [--progress] [--respond-events]\n"
    "                    [--respond EVENT=RESPONSE]... [--player history] [--check-continue]\n"
    "                    [--leave YEAR]\n"
    "       verdanth-sim --dir DIR --players N [--scenario N] [--start YEAR] [--end YEAR]\n"
    "                    [--seed S] [--late-join MS] [--slow-host MS] [--respond-events]\n"
    "                    [--player history] [--restart SLOT@YEAR[+MS|/STEP]] [--restart-plain]\n"
    "\n"
    "Plays a single-player game from the start year to the end year (or until the game ends\n"
    "earlier) without windows, with the program's own region data: without decisions, or\n"
    "played by a rule-based player.\n"
    "\n"
    "  --dir DIR      the folder that receives the game and every trace of it: the game file,\n"
    "                 the game folder and, in a folder named after the game with \"-player\",\n"
    "                 the settings, documents and keys that the game keeps for its player.\n"
    "                 It is made when missing, inside a folder that exists. The folders of an\n"
    "                 earlier game of the same options are emptied first. Nothing is written\n"
    "                 into the program folder, the home folder or the configuration folder.\n"
    "  --scenario N   scenario 1, 2, 3, 5, 6 or 7 (default 5)\n"
    "  --start YEAR   first year, a multiple of 5 from 1900 (default 1900)\n"
    "  --end YEAR     last year, a multiple of 5 up to 2200 (default 2200)\n"
    "  --region R     the player's region: 0 Europe, 1 North America and other industrial,\n"
    "                 2 China, 3 India and South-East Asia, 4 Middle East, 5 Russia,\n"
    "                 6 Latin America, 7 Africa (default 0)\n"
    "  --world        one player governs the whole world (not with --region)\n"
    "  --csv FILE     writes one row per year from 1900 to the last year computed; a file\n"
    "                 that cannot be written is refused before the game is played\n"
    "  --seed S       seed of the random events, so that the same game replays exactly\n"
    "  --progress     prints each turn as it is played\n"
    "  --respond-events\n"
    "                 answers every event of each player's region with the first response\n"
    "                 its page offers, as the events screen applies it when closed (wars and\n"
    "                 disasters then destroy plants); without it the events are only listed.\n"
    "                 With --progress each turn's line names the events that opened the turn\n"
    "                 and the responses given\n"
    "  --respond EVENT=RESPONSE\n"
    "                 answers the event of that identifier (as the model names it, e.g. War,\n"
    "                 NuclearAccident_Other; * for every event) with the response of that\n"
    "                 English text whenever its page offers it, with the first response\n"
    "                 otherwise; e.g. --respond \"*=Phase-out nuclear tech. - now\". It may be\n"
    "                 given once per event; an event's own entry goes before *. It implies\n"
    "                 --respond-events\n"
    "  --player history\n"
    "                 every human region is played by a rule-based player along its region's\n"
    "                 history, through the same rules as the turn screen's dialogs. Each turn it\n"
    "                 builds coal, oil, gas, nuclear, hydro and wind, solar and geothermal\n"
    "                 plants and buys and sells coal, oil and gas so that heat, electricity and\n"
    "                 liquid fuels are supplied in the mix and with the imports and exports that\n"
    "                 its region data give the year (fossil plants that cost more than ten turns\n"
    "                 of the fuel at the turn's price are not built: the fuel is bought); a\n"
    "                 region whose history extracts more of a fuel than it uses also builds\n"
    "                 towards the exports of its history and sells them, as far as half its\n"
    "                 funds in hand pay for the plants; closes what is still short with the\n"
    "                 dialogs' Max. Req. (oil bought, oil plants, fuel conversion; the plant its\n"
    "                 history uses most; coal bought) and buys the food the harvest lacks, and\n"
    "                 does so once more after welfare has been cut back; raises research to the\n"
    "                 levels its region data give the year; raises welfare to the level the game\n"
    "                 gives a region of its GDP per head when the funds leave room for the next\n"
    "                 turn's energy, and cuts it back to that level while the funds cannot carry\n"
    "                 it; draws on its savings or borrows, within the bank's limits, whenever a\n"
    "                 purchase or the turn's funds need it; builds reactors at security level 3\n"
    "                 (or the nuclear policy's standard), lifts no nuclear ban, keeps taxes and\n"
    "                 every other policy as they are, answers every event with its first\n"
    "                 response (or as --respond chooses), confirms every warning of the end of\n"
    "                 the turn and accepts the default when its debt is over the limit. The same\n"
    "                 game and seed give the same play. With --progress each turn's line adds\n"
    "                 what is still short when the player ends it, and its funds\n"
    "  --check-continue\n"
    "                 after every turn builds the game again from its folder in a fresh model,\n"
    "                 as Continue builds it, and fails at the first turn whose world differs\n"
    "                 from the played one; at the end computes the final score from the played\n"
    "                 model and from the files alone, as monitoring does, and fails unless they\n"
    "                 agree (a single player or the world only)\n"
    "  --leave YEAR   the player saves and leaves the game once the turn of that year has\n"
    "                 opened, as Continue then finds its folder\n"
    "  --players N    plays a game of N people (2 to 8) instead, one program each on the\n"
    "                 session directory DIR: slot k on region k - 1, slot 1 hosts, the other\n"
    "                 slots are computer-run. Prints for the start and after every turn the\n"
    "                 year and each program's hash of the shared world (every region, the\n"
    "                 prices, climate, gases, random draws and scores), and fails at the first\n"
    "                 year whose hashes differ, naming the first field that differs. At the\n"
    "                 end prints \"monitoring\" and the final score of every slot as\n"
    "                 monitoring computes it from the game's files alone, and fails unless\n"
    "                 every program's final-score window shows the same scores and\n"
    "                 monitoring holds the programs' world (naming the fields that differ)\n"
    "  --late-join MS the last person's program starts MS milliseconds after the others\n"
    "  --slow-host MS the host pauses MS milliseconds after each file it writes for the others\n"
    "  --restart SLOT@YEAR[+MS|/STEP]\n"
    "                 the program of that slot is stopped once and started again with the same\n"
    "                 options: right after it hands in its end-of-turn file of YEAR, as it\n"
    "                 begins to wait for the others; with +MS, killed MS milliseconds after it\n"
    "                 prints the hashes of the turn of YEAR; with /STEP, killed at that step of\n"
    "                 its close of the turn of YEAR: 1 as it begins to wait (as without it),\n"
    "                 then on the host (slot 1) 2 to 5 as the climate file of YEAR, the climate\n"
    "                 file and the random draws of the new year and its own new-year file\n"
    "                 appear, and 6 as the turn summary comes; on another slot 2 as its\n"
    "                 new-year file appears and 3 as the summary comes. The program started\n"
    "                 again takes the turns the game closed meanwhile from the game's files and\n"
    "                 plays on; it prints a hash for each of them. The first run's output stays\n"
    "                 in its log with \"-first\" added to the name. With --seed, a host started\n"
    "                 again draws the game's chances on where they stand, as the game without\n"
    "                 the stop draws them; but the chances that each program draws for its own\n"
    "                 region alone (consumerism, a demand, the ozone hole coming back) are\n"
    "                 drawn again from the seed, so from the stop on the game may differ from\n"
    "                 the same --seed without it, every program still holding the one world\n"
    "  --restart-plain\n"
    "                 the program started again plays without the player along history: its\n"
    "                 turns end without decisions\n"
    "\n"
    "Each option but --respond is given at most once. --region, --world, --csv, --progress,\n"
    "--check-continue and --leave are for a game of one player and are refused with --players;\n"
    "--late-join, --slow-host, --restart and --restart-plain are refused without it.\n"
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
    "turn: the years between two turns show the figures of the turn year before them. A year's\n"
    "row is the same whatever the end year: the last year is completed as the next turn would\n"
    "complete it.\n"
    "\n"
    "Exit status: 0 when the game was played without an error (with --players: and every\n"
    "program held the same world after every turn), 1 when the game could not be built or\n"
    "played, the model reported an error or the programs' worlds differ, 2 for a usage error.\n";

namespace {

// Reads a whole decimal integer from -100000 to 100000; the name serves the message only. A
// leading minus is accepted, while a plus, a space or an empty text is refused. Narrower limits,
// such as a delay that must not be negative, are left to the callers or to later checks.
int Number(std::string_view name, std::string_view v) {
    long long n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // Each test catches something else: ec an absence of digits or a value too long for long long,
    // ptr characters left over, as in "1950x" or "1e3", where reading stops at the letter, and the
    // range what would be too large or too small.
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < -100000 || n > 100000)
        throw UsageError(std::string(name) + " " + std::string(v) + " is not a number");
    // The range test above makes this narrowing lossless.
    return int(n);
}

// The games an option is for: a game of one player, a game of several people as the driver plays
// it, or one person's program of such a game, which the driver starts.
enum Games : unsigned { kAlone = 1, kPlayers = 2, kProgram = 4, kEvery = kAlone | kPlayers | kProgram };

// One row of the table. The parser reads the first three members to find the option, take its
// value and judge whether it fits the game; only apply knows where the value goes.
struct Option {
    const char* name;
    // Decides whether the next argument is consumed. When false, apply receives an empty value.
    bool takesValue;
    // A set of Games bits. For example kPlayers | kProgram is 6, which shares a bit with 2 and
    // with 4 but none with 1, so such an option is refused in a game of one player.
    unsigned games;
    // A plain function pointer, so a lambda in the table must capture nothing and can reach the
    // result only through c. ReadRestart fits the same slot. A value that cannot be used is
    // reported by throwing UsageError.
    void (*apply)(CommandLine& c, std::string_view value);
};

// SLOT@YEAR, SLOT@YEAR+MS or SLOT@YEAR/STEP.
void ReadRestart(CommandLine& c, std::string_view v) {
    const std::string text(v);
    const std::size_t at = v.find('@');
    // Only the first + or / divides the text. A second one stays in the last part, where Number
    // refuses it: "2@1950+300/2" fails on "300/2".
    const std::size_t mark = v.find_first_of("+/");
    // A mark before the @ would make the length of the year's part below meaningless, so
    // "1+5@1950" is refused here.
    if (at == std::string_view::npos || (mark != std::string_view::npos && mark < at))
        throw UsageError("--restart " + text + " is not SLOT@YEAR, SLOT@YEAR+MS or SLOT@YEAR/STEP");
    // An empty slot, as in "@1950", is refused by Number. Whether the slot exists in the game is
    // not tested here.
    c.players.restartSlot = Number("--restart", v.substr(0, at));
    // The year lies between the @ and the mark, or runs to the end without one. In "2@1950+300"
    // the @ is at 1 and the mark at 6, so 6 - 1 - 1 = 4 characters from position 2 give "1950".
    c.players.restartYear = Number("--restart", v.substr(at + 1, mark == std::string_view::npos ? v.npos : mark - at - 1));
    // Without a mark the step and the delay keep the values that PlayersOptions starts with.
    if (mark == std::string_view::npos) return;
    // Number lets a minus sign through, so "2@1950+-5" arrives below as -5 and needs the test for
    // negative delays.
    const int n = Number("--restart", v.substr(mark + 1));
    if (v[mark] == '/') {
        // Only the lower end is tested here: the highest step depends on whether the slot is the
        // host, as the usage text tells.
        if (n < 1) throw UsageError("--restart " + text + ": the steps of a close are counted from 1");
        c.players.restartStep = n;
        return;
    }
    // A delay of 0 is accepted, unlike a step of 0.
    if (n < 0) throw UsageError("--restart " + text + ": a delay is not negative");
    c.players.restartAfterMs = n;
}

// The order of the rows does not matter, since names are compared whole and no two are equal. The
// functions run while the line is still being read, so none may rely on another option having been
// seen; rules between options belong after the loop in ParseCommandLine. A row that calls Number
// repeats its own name, which must match the first column for the message to be right.
const Option kOptions[] = {
    {"--dir", true, kEvery, [](CommandLine& c, std::string_view v) { c.options.dir = v; }},
    {"--scenario", true, kEvery, [](CommandLine& c, std::string_view v) { c.options.scenario = Number("--scenario", v); }},
    {"--start", true, kEvery, [](CommandLine& c, std::string_view v) { c.options.startYear = Number("--start", v); }},
    {"--end", true, kEvery, [](CommandLine& c, std::string_view v) { c.options.endYear = Number("--end", v); }},
    // In a game of several people slot k plays region k - 1.
    {"--region", true, kAlone, [](CommandLine& c, std::string_view v) { c.options.region = Number("--region", v); }},
    {"--world", false, kAlone, [](CommandLine& c, std::string_view) { c.options.world = true; }},
    // The table of a game of several people would be one program's view of it.
    {"--csv", true, kAlone, [](CommandLine& c, std::string_view v) { c.options.csv = v; }},
    {"--seed", true, kEvery,
     [](CommandLine& c, std::string_view v) {
         // A seed does not go through Number because it may use the whole range of unsigned long
         // long: 5000000000 is accepted here and would be refused there.
         unsigned long long seed = 0;
         const auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
         // Reading into an unsigned type accepts no minus sign, so "-1" is refused rather than
         // wrapped to a huge seed. A value too large for the type sets ec.
         if (r.ec != std::errc() || r.ptr != v.data() + v.size())
             throw UsageError("--seed " + std::string(v) + " is not a number");
         c.options.seed = seed;
     }},
    // The programs of a game of several people print their hashes of each turn instead.
    {"--progress", false, kAlone, [](CommandLine& c, std::string_view) { c.progress = true; }},
    {"--respond-events", false, kEvery, [](CommandLine& c, std::string_view) { c.options.respondEvents = true; }},
    {"--respond", true, kEvery,
     [](CommandLine& c, std::string_view v) {
         // The first = divides, so a response may contain another one but an event cannot: "*=a=b"
         // gives the event "*" and the response "a=b". Both sides must hold at least one
         // character.
         const std::size_t eq = v.find('=');
         if (eq == std::string_view::npos || eq == 0 || eq + 1 == v.size())
             throw UsageError("--respond " + std::string(v) + " is not EVENT=RESPONSE");
         const std::string event(v.substr(0, eq));
         // emplace keeps an entry that is already there and reports false, so a second response
         // for the same event is an error instead of being dropped silently. This is the check on
         // repeats that --respond has in place of the general one.
         if (!c.options.responses.emplace(event, std::string(v.substr(eq + 1))).second)
             throw UsageError("--respond names " + event + " more than once");
     }},
    {"--player", true, kEvery,
     [](CommandLine& c, std::string_view v) {
         // The one player there is; "--player 2" is most likely --players mistyped.
         if (v != "history") throw UsageError("--player " + std::string(v) + " is no player: the player is history");
         c.options.player = v;
     }},
    {"--check-continue", false, kAlone, [](CommandLine& c, std::string_view) { c.options.checkContinue = true; }},
    {"--leave", true, kAlone, [](CommandLine& c, std::string_view v) { c.options.leaveYear = Number("--leave", v); }},
    {"--players", true, kPlayers | kProgram,
     [](CommandLine& c, std::string_view v) { c.players.players = Number("--players", v); }},
    {"--late-join", true, kPlayers, [](CommandLine& c, std::string_view v) { c.players.lateJoinMs = Number("--late-join", v); }},
    {"--slow-host", true, kPlayers | kProgram,
     [](CommandLine& c, std::string_view v) { c.players.slowHostMs = Number("--slow-host", v); }},
    {"--restart", true, kPlayers, ReadRestart},
    {"--restart-plain", false, kPlayers, [](CommandLine& c, std::string_view) { c.players.restartPlain = true; }},
    // The program of a slot that is to stop itself once: YEAR/STEP.
    {"--stop-at", true, kProgram,
     [](CommandLine& c, std::string_view v) {
         // Without a slash, substr takes the whole text as the year and the step keeps its
         // starting value; "1950/2" sets year 1950 and step 2.
         const std::size_t slash = v.find('/');
         c.players.stopAtYear = Number("--stop-at", v.substr(0, slash));
         if (slash != std::string_view::npos) c.players.stopAtStep = Number("--stop-at", v.substr(slash + 1));
     }},
    // The programs of a game of several people are started with these two.
    {"--player-slot", true, kProgram, [](CommandLine& c, std::string_view v) { c.slot = Number("--player-slot", v); }},
    {"--game", true, kProgram, [](CommandLine& c, std::string_view v) { c.gameFile = v; }},
    {"--help", false, kEvery, [](CommandLine& c, std::string_view) { c.help = true; }},
    {"-h", false, kEvery, [](CommandLine& c, std::string_view) { c.help = true; }},
};

}  // namespace

// The arguments must not include the program's name, which would be refused as an unknown option.
// Errors within single options come first, in the order of the line, then the missing folder, then
// options that exclude each other or the game. The result is filled before those last checks, but
// a throw discards it, so no caller sees a half-checked one.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    // Holds views of the names in the table, which last as long as the program.
    std::set<std::string_view> given;
    // Keeps the rows in the order given, so that the second pass complains about the first
    // unfitting option on the line.
    std::vector<const Option*> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const Option* option = nullptr;
        // Only a whole name matches, which keeps --player apart from --players and --respond apart
        // from --respond-events. The form --dir=DIR is therefore unknown.
        for (const Option& o : kOptions)
            if (a == o.name) option = &o;
        // A stray word ends here too: in "--dir a b" the b stands where an option is expected.
        if (!option) throw UsageError("unknown option " + std::string(a));
        // The insertion comes first in the condition so that --respond is recorded as well, though
        // it may be repeated. -h and --help are separate rows, so giving both is no repeat.
        if (!given.insert(option->name).second && a != "--respond") throw UsageError(std::string(a) + " is given more than once");
        options.push_back(option);
        std::string_view value;
        // Only two dashes mark an option in the value's place. A negative number such as "-5" is
        // thus taken as a value and judged by the row, while a value that itself begins with two
        // dashes cannot be given.
        if (option->takesValue) {
            // An option in the place of the value means that the value was left out.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                throw UsageError(std::string(a) + " needs a value");
            // Moving i on keeps the loop from reading the value as the next option.
            value = args[++i];
        }
        option->apply(c, value);
    }
    // Help is answered without a folder and whatever the game, but only when the whole line could
    // be read: an unknown option after --help still throws above.
    if (c.help) return c;
    // Catches both a missing --dir and one given with an empty value.
    if (c.options.dir.empty()) throw UsageError("--dir is needed: the folder that receives the game");
    // Both rows are for one player only, so the pass below would let the pair through.
    if (given.contains("--world") && given.contains("--region"))
        throw UsageError("--region names the player's region, --world has the player govern the whole world: give one");
    // An option that the game played does not take would do nothing: it is refused, not passed over.
    const unsigned game = given.contains("--player-slot") ? kProgram : given.contains("--players") ? kPlayers : kAlone;
    // The kind of game is a single bit, chosen by which options are present and not by their
    // values: even "--players 1" counts as a game of several people here. --player-slot is asked
    // first because --players is also allowed on the line of one person's program and would
    // otherwise decide.
    for (const Option* o : options) {
        // One shared bit is enough. With --players the game is 2, so --seed (7) passes and --csv
        // (1) does not.
        if (o->games & game) continue;
        const std::string name = o->name;
        // From here on the option is refused, and the tests only choose the message. This one
        // meets --game, --stop-at or any other row of kProgram alone when --player-slot is absent.
        if (o->games == kProgram)
            throw UsageError(name + " is given by verdanth-sim to the programs of a game of several people alone");
        // Reached by --csv or --leave, for example, beside --players or --player-slot.
        if (o->games == kAlone)
            throw UsageError(name + " is for a game of one player: a game of several people (--players) does not take it");
        // The rows left all include kPlayers, so in a game of one player the missing --players is
        // the cause, as with --slow-host given alone.
        if (game == kAlone) throw UsageError(name + " is for a game of several people: it needs --players");
        // What remains is a row of kPlayers alone, such as --late-join or --restart, on the line
        // of one person's program.
        throw UsageError(name + " is for the game of several people as a whole, not one person's program (--player-slot)");
    }
    // The options now fit the game and each other as far as tested above; the ranges of years,
    // scenario and region are still unchecked.
    return c;
}

}  // namespace vd::sim
