// The replay of a saved single-player game: turn files, event lists, random draws, the letter
// writers' history and the saved turn read back into the model, and the climate recomputed.
#include "shell/TfMain.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/ui/WindowServices.h"

#include <QLabel>

#include <optional>
#include <string_view>

namespace {

// The hourglass and the progress line while the replay runs; both are put back however it ends.
class ReplayProgress {
public:
    explicit ReplayProgress(QLabel* line) : line_(line) {
        line_->clear();
        line_->show();
    }
    ~ReplayProgress() { line_->clear(); }
    ReplayProgress(const ReplayProgress&) = delete;
    ReplayProgress& operator=(const ReplayProgress&) = delete;

private:
    plat::BusyCursor busy_;
    QLabel* line_;
};

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The saved turn's year from the lines of a saved state: the value of its key CurrentYear.
int32_t SavedCurrentYear(const vd::StringList& lines, const std::string& file) {
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (vd::CompareNoCase(std::string(Trimmed(std::string_view(line).substr(0, eq))), "CurrentYear") != 0)
            continue;
        int32_t year = 0;
        if (!vd::ParseFileInt32(Trimmed(std::string_view(line).substr(eq + 1)), year))
            throw plat::FileError(file + ": CurrentYear is not a whole number");
        return year;
    }
    throw plat::FileError(file + ": CurrentYear is missing");
}

}  // namespace

void TfMain::LoadGameHistory() {
    ReplayProgress progress(lFile);
    TfFunc& f = *fFunc;
    const std::string folder = f.GameFolder();
    auto inFolder = [&](const std::string& name) { return plat::JoinPath(folder, name); };
    // The file's lines when it exists; the progress line names every file that is read. A link
    // under a game file's name is not followed: it could lead anywhere.
    auto readLines = [&](const std::string& path) -> std::optional<vd::StringList> {
        if (!plat::FileExists(path)) return std::nullopt;
        ShowProgress(QString::fromStdString(path));
        auto lines = plat::ReadTextLines(path, plat::Links::Refuse);
        if (!lines) throw plat::FileError("Cannot read " + path);
        return lines;
    };
    auto loadList = [&](vd::TurnYearLists& lists, int p, int y, const std::string& path) {
        if (const auto lines = readLines(path)) {
            if (!lists.Exists(p, y)) lists.Create(p, y);
            lists.At(p, y) = *lines;
        }
    };

    // A single-player game's lists carry the number 1 whatever slot they are loaded into.
    const int players = f.PlayingSlots();
    auto loadEventLists = [&](int y) {
        const std::string ys = std::to_string(y);
        for (int p = 1; p <= players; ++p) {
            loadList(f.SLVisibleAction, p, y, inFolder("SLVisibleAction1_" + ys + ".ini"));
            loadList(f.SLVisibleActionT, p, y, inFolder("SLVisibleActionT1_" + ys + ".ini"));
        }
    };

    const int start = f.GetStartYear();
    const int end = f.GetEndYear();
    int last = start;
    // A year counts only when every slot's end-of-turn file is there, in world play too. A
    // refused file ends the history at the year before it: nothing after it, the saved turn
    // included, can be taken without it.
    bool refused = false;
    for (int y = start; y <= end && !refused; ++y) {
        bool complete = true;
        for (int p = 1; p <= 8 && complete; ++p) complete = plat::FileExists(f.TurnFileName(p, y, true));
        if (!complete) continue;
        for (int p = 1; p <= players && !refused; ++p) {
            const std::string fin = f.TurnFileName(p, y, true);
            ShowProgress(QString::fromStdString(fin));
            refused = !f.ReadPlayerState(p, y, fin);
        }
        if (!refused && y > start) {
            ShowProgress(QString::fromStdString(f.RandomDrawFileName(y)));
            refused = !f.ReadRandomDraws(y);
        }
        if (refused) break;
        loadEventLists(y);
        last = y;
    }

    if (const auto lines = readLines(inFolder("SLDisplayedInfo1.ini"))) f.SLDisplayedInfo.Assign(*lines);

    // The letter files are all checked before any of them changes the table.
    vd::LetterHistory& letters = f.LetterWriters();
    std::optional<vd::StringList> statuses[vd::LetterHistory::kCultures];
    for (int c = 0; c < vd::LetterHistory::kCultures; ++c) {
        const std::string file = inFolder("SLHistory_SLUsed1_" + std::to_string(c) + ".ini");
        statuses[c] = readLines(file);
        if (statuses[c] && !vd::LetterHistory::ValidStatusLines(*statuses[c]))
            throw plat::FileError(file + ": a status is not one of a letter writer's");
    }
    const std::string greetings = inFolder("SLHistory_YG1.ini");
    const std::string deaths = inFolder("SLHistory_YD1.ini");
    const auto greetingLines = readLines(greetings);
    const auto deathLines = readLines(deaths);
    if (greetingLines && !vd::LetterHistory::ValidYearLines(*greetingLines))
        throw plat::FileError(greetings + ": a greeting year is not a year of the game");
    if (deathLines && !vd::LetterHistory::ValidYearLines(*deathLines))
        throw plat::FileError(deaths + ": a death year is not a year of the game");
    for (int c = 0; c < vd::LetterHistory::kCultures; ++c)
        if (statuses[c]) letters.ReplaceStatusList(c, *statuses[c]);
    if (greetingLines) letters.ApplyGreetingYearLines(*greetingLines);
    if (deathLines) letters.ApplyDeathYearLines(*deathLines);

    const std::string saved = inFolder("Act1.ini");
    const auto savedLines = refused ? std::nullopt : readLines(saved);
    if (savedLines) {
        f.FileLines = *savedLines;
        last = SavedCurrentYear(*savedLines, saved);
        // The saved turn has no end-of-turn files yet, but the events the player saw and
        // answered in it were saved with it; without them the turn would go on as if none had
        // happened.
        loadEventLists(last);
    }

    f.SetCurrentYear(last);
    f.BeginTurn();
    for (int p = 1; p <= 8 && savedLines; ++p) {
        const std::string act = inFolder("Act" + std::to_string(p) + ".ini");
        if (!plat::FileExists(act)) continue;
        ShowProgress(QString::fromStdString(act));
        f.ReadPlayerState(p, last, act);
    }

    for (int y = start; y <= last; ++y) {
        f.ClimateStep(y);
        if (y % 5 == 0) f.SaveClimateState(y);
    }
}
