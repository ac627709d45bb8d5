// The driver's check of itself: Continue and the final score from the files against the game played.
#include "CheckContinue.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/LetterHistory.h"
#include "model/SavedGameReplay.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "setup/TfInitGame.h"

namespace vd::sim {

namespace {

// A model of its own beside the played one: its own letter writers, and what it reports is kept.
struct FreshModel : ModelServices {
    std::unique_ptr<TfFunc> model = std::make_unique<TfFunc>();
    LetterHistory letters;
    std::vector<std::string> messages;

    FreshModel() {
        model->SetLetterHistory(&letters);
        model->SetServices(this);
    }
    ~FreshModel() override { model->SetServices(nullptr); }
    int MessageBox(const std::string& text, int, int) override {
        messages.push_back(text);
        return 1;
    }
    void Build(const TfFunc& played, const std::string& gameFile, const std::string& regionData) {
        model->VersionText = played.VersionText;
        model->SetIsHost(true);
        model->SetCurrentPlayer(1);
        TfInitGame init(*model);
        init.SetRegionDataDir(regionData);
        init.InitGameFromFile(gameFile);
    }
};

// The fields whose fingerprints differ, in the world's fixed order, or empty.
std::string Differences(TfFunc& a, TfFunc& b) {
    const std::vector<FieldHash> x = SharedStateHashes(a);
    const std::vector<FieldHash> y = SharedStateHashes(b);
    std::string out;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (x[i].hash != y[i].hash) out += (out.empty() ? "" : ", ") + x[i].name;
    if (out.empty() && x.size() != y.size()) out = "the number of fields";
    return out;
}

// What a game shows its player beside the world: the crises of the turn, which the contentment
// chart tells, and the player's lists of the events shown in each turn so far, their responses
// and their chances. The first that differs, or empty. The lists of the other slots are read by
// nothing: a continued game gives every region its player's lists, the only ones its files hold.
std::string ShownDiffers(const TfFunc& played, const TfFunc& continued) {
    if (played.CrisesHint != continued.CrisesHint)
        return "the crises told differ: played \"" + played.CrisesHint + "\", continued \"" + continued.CrisesHint +
               "\"";
    const std::pair<TurnYearLists TfFunc::*, const char*> kinds[] = {{&TfFunc::SLVisibleAction, "events shown"},
                                                                       {&TfFunc::SLVisibleActionT, "responses"},
                                                                       {&TfFunc::SLVisibleActionP, "chances"}};
    const int p = played.GetCurrentPlayer();
    for (const auto& [lists, what] : kinds)
        for (int y = played.GetStartYear(); y <= played.GetCurrentYear(); y += 5) {
            const TurnYearLists& a = played.*lists;
            const TurnYearLists& b = continued.*lists;
            if (a.Exists(p, y) != b.Exists(p, y) || (a.Exists(p, y) && a.At(p, y) != b.At(p, y)))
                return "the player's " + std::string(what) + " of " + std::to_string(y) + " differ";
        }
    return {};
}

}  // namespace

std::string ContinuedWorldDiffers(TfFunc& played, const std::string& gameFile, const std::string& regionData) {
    FreshModel fresh;
    fresh.Build(played, gameFile, regionData);
    ReplaySavedGame(*fresh.model, {});
    const int year = played.GetCurrentYear();
    if (fresh.model->GetCurrentYear() != year)
        return "the continued game is at " + std::to_string(fresh.model->GetCurrentYear()) + ", the played one at " +
               std::to_string(year);
    if (!fresh.messages.empty()) return "the continued game of " + std::to_string(year) + " says: " + fresh.messages[0];
    const std::string field = Differences(played, *fresh.model);
    if (!field.empty())
        return "the continued game's world differs from the played one in " + std::to_string(year) + ": in " + field;
    const std::string shown = ShownDiffers(played, *fresh.model);
    if (shown.empty()) return {};
    return "the continued game shows its player another turn than the played one in " + std::to_string(year) + ": " +
           shown;
}

std::string FinalScoresDiffer(TfFunc& played, const std::string& gameFile, const std::string& regionData) {
    const int player = played.GetCurrentPlayer();
    std::string text;
    const int32_t score = played.ComputeScore(player, text);

    // The final-score window catches up first; a model that played to the end has nothing to read.
    std::string read;
    played.SetFileReading([&](const std::string& path) {
        if (read.empty()) read = path;
    });
    played.CatchUpYears();
    played.SetFileReading({});
    if (!read.empty()) return "the final score of the played game read " + read;
    const int32_t shown = played.ComputeScore(player, text);

    // Monitoring and the contest check: the game file and the folder alone.
    FreshModel fresh;
    fresh.Build(played, gameFile, regionData);
    TfFunc& f = *fresh.model;
    f.SetCurrentYear(f.GetEndYear());
    const int32_t last = f.CatchUpYears();
    f.SetCurrentYear(last + 5);
    const int32_t fromFiles = f.ComputeScore(player, text);
    if (score != shown || score != fromFiles)
        return "final scores differ: played " + std::to_string(score) + ", shown " + std::to_string(shown) +
               ", from the files " + std::to_string(fromFiles);
    if (f.GetCurrentYear() != played.GetCurrentYear())
        return "the files end in " + std::to_string(f.GetCurrentYear()) + ", the game in " +
               std::to_string(played.GetCurrentYear());
    const std::string field = Differences(played, f);
    if (!field.empty()) return "the world from the files differs from the played one at the end in " + field;
    return {};
}

}  // namespace vd::sim
