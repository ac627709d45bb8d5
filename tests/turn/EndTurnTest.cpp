// The end of turn: the warnings for a table of region states answered through the message box,
// a single player's game ended turn by turn to its last year, and the waits of a two-player game.
#include "TurnFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"
#include "UserLocale.h"
#include "model/StateHash.h"
#include "model/TurnSequence.h"
#include "platform/DisplayNumbers.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/SystemServices.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using turntest::Answerer;
using turntest::ScreenStandIn;
using turntest::TurnTest;

namespace {

// Region states that make one warning apply, each on a region that had none.
void Contentment(TfFunc& f, int p, int y, double target) {
    f.AddContentmentModifier(p, y, "Other", target - f.ContentmentTotal(p, y));
}
void Revolt(TfFunc& f, int p, int y) { Contentment(f, p, y, f.RevoltThreshold(p, y) - 5); }
void Unrest(TfFunc& f, int p, int y) {
    Contentment(f, p, y, (f.RevoltThreshold(p, y) + f.UnrestThreshold(p, y)) / 2);
}
void Despotism(TfFunc& f, int p, int y) { f.SetGovtPolicyNew(p, y, 0); }
// Shortages, with the contentment put back above unrest.
void EnergyShortage(TfFunc& f, int p, int y) {
    f.Traded(p, y, 1) = 0;
    f.DestroyCapacity(p, y, 1, 0);
    f.Recalculate(p, y, 0);
    Contentment(f, p, y, f.UnrestThreshold(p, y) + 5);
}
void FoodShortage(TfFunc& f, int p, int y) {
    f.Traded(p, y, 0) = 0;
    f.SetAgriculturalPracticesReq(p, y, -1);
    f.SetAgriculturalPractices(20);
    f.Recalculate(p, y, 0);
    Contentment(f, p, y, f.UnrestThreshold(p, y) + 5);
}
void Savings(TfFunc& f, int p, int y, double timesGdp) {
    f.SetValD(p, y, "Debt", -timesGdp * f.GetGDP(p, y, true));
}
// The free budget is whole money: 0 left passes, 1 overspent is short.
void FreeFunds(TfFunc& f, int p, int y, double left) {
    f.AddPointsSpent(2, f.FreeBudget(p, y) - left);
    ASSERT_EQ(f.FreeBudget(p, y), left);
}
// A turn after the first whose economy shrinks by 1.5 % a year: five years of it stay above 0.9 of
// the GDP of five years before (the despot's line) but below all of it (the free line).
void Shrinking(TfFunc& f, int p, int y) {
    f.StartYear = y - 5;
    f.GDP(p, y - 5) = f.GDP(p, y);
    f.GDPGrowth(p, y) = 0.985;
}
void DebtOverLimit(TfFunc& f, int p, int y) {
    f.BankruptcyAllowed = 1;
    f.SetValD(p, y, "Debt", 2.5 * f.GetGDP(p, y, true));
}

// Energy, liquid fuels and food to spare (bought at no cost), contentment above unrest, funds left.
void Calm(TfFunc& f, int p, int y) {
    for (int i = 0; i < 10; ++i) {
        const int32_t energy = f.ElectricityDemand(p, y) - f.ElectricitySupply(p, y);
        const int32_t liquids = f.LiquidsDemand(p, y) - f.LiquidsSupply(p, y);
        const double food = f.FoodDemand(p, y) - f.GetTraded(p, y, 0) - f.FoodProduction(p, y, "F", true, true, true);
        if (energy < 0 && liquids < 0 && food < -1) break;
        if (energy >= 0) f.AddTraded(1, energy + 20, 0);
        if (liquids >= 0) f.AddTraded(2, liquids + 20, 0);
        if (food >= -1) f.AddTraded(0, int32_t(food) + 20, 0);
        f.Recalculate(p, y, 0);
    }
    ASSERT_GE(f.ElectricitySupply(p, y), f.ElectricityDemand(p, y));
    ASSERT_GE(f.LiquidsSupply(p, y), f.LiquidsDemand(p, y));
    Contentment(f, p, y, f.UnrestThreshold(p, y) + 5);
    ASSERT_GE(f.FreeBudget(p, y), -0.5);
}

struct WarningCase {
    const char* name;
    std::function<void(TfFunc&, int, int)> arrange;
    std::vector<bool> answers;
    // The first line of each box shown, in order; "" for a box whose text is not checked.
    std::vector<const char*> boxes;
    bool result;
    std::function<void(TfFunc&, int, int, const Answerer&)> check = {};
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class Warnings : public TurnTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(Warnings, AskEachApplyingQuestionAndEndTheTurnOnlyWhenAllAreConfirmed) {
    const WarningCase& c = GetParam();
    auto f = SinglePlayerGame(1915, 1950);
    const int p = 1, y = f->CurrentYear;
    ASSERT_EQ(y, 1915);
    // A calm region with funds to spare, which no question stops.
    Calm(*f, p, y);
    if (c.arrange) c.arrange(*f, p, y);
    ScreenStandIn screen(*f);

    Answerer answers(c.answers);
    const bool result = turn::ConfirmEndTurn(*f, p, y, screen.access);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(answers.texts.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_TRUE(answers.texts[i].startsWith(QString::fromUtf8(c.boxes[i]))) << answers.texts[i].toStdString();
    if (c.check) c.check(*f, p, y, answers);
}

const char* const kRevolt = "Society is going to revolt.";
const char* const kUnrest = "Unrest, demonstrations and riots disturb our cities.";
const char* const kFunds = "You have not enough funds!";
const char* const kSavings = "The surplus savings over 500% GDP will be lost. Proceed?";
const char* const kCrisis = "Forecasted growth of GDP may not be sufficient";

INSTANTIATE_TEST_SUITE_P(
    RegionStates, Warnings,
    ::testing::Values(
        WarningCase{"CalmRegionEndsAtOnce", nullptr, {}, {}, true},
        WarningCase{"RevoltUnderFreedomMartialLawStaysInTheTurn", Revolt, {true}, {kRevolt}, false,
                    [](TfFunc& f, int p, int y, const Answerer& a) {
                        EXPECT_EQ(f.GetGovtPolicyNew(p, y), 0);
                        EXPECT_EQ(a.yesCaptions[0], "Introduce Martial Law");
                        EXPECT_EQ(a.noCaptions[0], "I'd rather try something else");
                        // The free game is scenario 5: the score is reduced.
                        EXPECT_TRUE(a.texts[0].contains("Your score will be reduced by 50 points"));
                        EXPECT_TRUE(a.texts[0].contains("Current revolt level: "));
                    }},
        WarningCase{"RevoltUnderFreedomDeclinedKeepsTheGovernment", Revolt, {false}, {kRevolt}, false,
                    [](TfFunc& f, int p, int y, const Answerer&) { EXPECT_EQ(f.GetGovtPolicyNew(p, y), 1); }},
        WarningCase{"RevoltUnderDespotismAcceptedSkipsTheShortages",
                    [](TfFunc& f, int p, int y) { Despotism(f, p, y); EnergyShortage(f, p, y); Revolt(f, p, y); },
                    {true}, {kRevolt}, true,
                    [](TfFunc&, int, int, const Answerer& a) { EXPECT_EQ(a.yesCaptions[0], "Let them go to hell!"); }},
        WarningCase{"UnrestDeclinedStays", Unrest, {false}, {kUnrest}, false},
        WarningCase{"UnrestAcceptedSkipsTheShortages",
                    [](TfFunc& f, int p, int y) { EnergyShortage(f, p, y); Unrest(f, p, y); }, {true}, {kUnrest}, true,
                    [](TfFunc&, int, int, const Answerer& a) {
                        EXPECT_TRUE(a.texts[0].contains("Current unrest level: "));
                        EXPECT_EQ(a.yesCaptions[0], "I accept the risks");
                    }},
        WarningCase{"EnergyShortageAccepted", EnergyShortage, {true}, {"Not enough energy."}, true},
        WarningCase{"EnergyShortageDeclined", EnergyShortage, {false}, {"Not enough energy."}, false},
        WarningCase{"FoodShortageWithFarmingSetByHand", FoodShortage, {false}, {"Not enough food."}, false,
                    [](TfFunc&, int, int, const Answerer& a) { EXPECT_EQ(a.yesCaptions[0], "Let it be this way"); }},
        WarningCase{"CrisisForecastUnderFreedom", Shrinking, {false}, {kCrisis}, false,
                    [](TfFunc&, int, int, const Answerer& a) {
                        // Two lines (the box shows one break for the line end): the warning and the growth it takes.
                        EXPECT_EQ(a.texts[0].toStdString(), "Forecasted growth of GDP may not be sufficient to "
                                                            "prevent the financial crisis.\nRequired growth: 0.1%");
                    }},
        WarningCase{"NoCrisisForecastUnderDespotismAtTheSameGrowth",
                    [](TfFunc& f, int p, int y) { Shrinking(f, p, y); Despotism(f, p, y); }, {}, {}, true},
        WarningCase{"SavingsJustUnderFiveTimesGdpPass", [](TfFunc& f, int p, int y) { Savings(f, p, y, 4.99); }, {},
                    {}, true},
        WarningCase{"SavingsOverFiveTimesGdpAsk", [](TfFunc& f, int p, int y) { Savings(f, p, y, 5.01); }, {false},
                    {kSavings}, false,
                    [](TfFunc&, int, int, const Answerer& a) { EXPECT_EQ(a.noCaptions[0], "I'd rather spend the money"); }},
        WarningCase{"FundsSpentToTheLastPass", [](TfFunc& f, int p, int y) { FreeFunds(f, p, y, 0); }, {}, {},
                    true},
        WarningCase{"FundsShortAccepted", [](TfFunc& f, int p, int y) { FreeFunds(f, p, y, -1); }, {true},
                    {kFunds}, true},
        WarningCase{"FundsShortDeclined", [](TfFunc& f, int p, int y) { FreeFunds(f, p, y, -1); }, {false},
                    {kFunds}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurnTest, TheDecisionDialogDecidesTheDefaultWhenItIsThere) {
    auto f = SinglePlayerGame(1915, 1950);
    const int p = 1, y = 1915;
    Calm(*f, p, y);
    DebtOverLimit(*f, p, y);
    std::vector<rules::DecisionKind> kinds;
    int result = plat::mrCancel;
    shell::RegisteredGameWindows().showDecision = [&](rules::DecisionKind kind, int cost, bool lock) {
        kinds.push_back(kind);
        EXPECT_EQ(cost, 0);
        EXPECT_FALSE(lock);
        return result;
    };
    ScreenStandIn screen(*f);
    Answerer none;
    EXPECT_FALSE(turn::ConfirmEndTurn(*f, p, y, screen.access));
    EXPECT_EQ(f->GetDefaultOnDebt(p, y), 0);
    result = plat::mrOk;
    EXPECT_TRUE(turn::ConfirmEndTurn(*f, p, y, screen.access));
    EXPECT_EQ(f->GetDefaultOnDebt(p, y), 1);
    EXPECT_EQ(kinds, (std::vector{rules::DecisionKind::Default, rules::DecisionKind::Default}));
    EXPECT_TRUE(none.texts.empty());
}

TEST_F(TurnTest, MartialLawShowsTheLockedDecisionAndRedrawsTheScreen) {
    auto f = SinglePlayerGame(1915, 1950);
    const int p = 1, y = 1915;
    Revolt(*f, p, y);
    std::vector<std::pair<rules::DecisionKind, bool>> shown;
    shell::RegisteredGameWindows().showDecision = [&](rules::DecisionKind kind, int, bool lock) {
        shown.emplace_back(kind, lock);
        return plat::mrOk;
    };
    ScreenStandIn screen(*f);
    Answerer answers({true});
    EXPECT_FALSE(turn::ConfirmEndTurn(*f, p, y, screen.access));
    EXPECT_EQ(shown,
              (std::vector<std::pair<rules::DecisionKind, bool>>{{rules::DecisionKind::GovernmentUnderFreedom, true}}));
    EXPECT_EQ(screen.log.refreshes, (std::vector{vd::RefreshMode::Commit}));
}

// A single player ends turn after turn: every turn writes its files, shows its summary (whose
// picture lands in the game folder), redraws in the order the screen expects and saves; the
// last turn closes the game without a summary.
TEST_F(TurnTest, SinglePlayerGameIsPlayedTurnByTurnToItsEnd) {
    auto f = SinglePlayerGame(1900, 1915);
    ScreenStandIn screen(*f);
    screen.window.show();
    std::vector<int> letters;
    shell::RegisteredGameWindows().prepareGreeting = [&](int, int year) { letters.push_back(year); };
    shell::RegisteredGameWindows().showLetters = [] {};
    const std::string folder = f->GameFolder();
    // Whatever the region's state, the warnings are confirmed.
    Answerer answers({}, true);
    for (int turn = 0; turn < 3; ++turn) {
        const int year = f->CurrentYear;
        screen.log = {};
        const turn::TurnEnd end = turn::EndTurn(*f, 1, screen.access);
        SCOPED_TRACE(year);
        EXPECT_EQ(f->CurrentYear, year + 5);
        EXPECT_TRUE(fs::exists(fs::path(folder) / ("1-" + std::to_string(year) + "Fin.ini")));
        EXPECT_TRUE(fs::exists(fs::path(folder) / ("1-" + std::to_string(year + 5) + ".ini")));
        // Every computer-run region's files come from the single player's program.
        EXPECT_TRUE(fs::exists(fs::path(folder) / ("8-" + std::to_string(year) + "Fin.ini")));
        if (year + 5 < 1915) {
            EXPECT_EQ(end, turn::TurnEnd::NextTurn);
            EXPECT_TRUE(fs::exists(fs::path(folder) / ("ES" + std::to_string(year) + ".png")));
            EXPECT_TRUE(fs::exists(fs::path(folder) / "Act1.ini"));
            EXPECT_EQ(screen.log.refreshes,
                      (std::vector{vd::RefreshMode::Recalculate, vd::RefreshMode::Redraw, vd::RefreshMode::Commit}));
            EXPECT_TRUE(screen.window.isVisible());
            ASSERT_GE(screen.log.calls.size(), 4u);
            EXPECT_EQ(screen.log.calls.front(), "next off");
            // No reminder in a game of one player; the window buttons come back last.
            EXPECT_EQ(std::count(screen.log.calls.begin(), screen.log.calls.end(), "timer on"), 0);
            EXPECT_EQ(screen.log.calls.back(), "buttons");
        } else {
            EXPECT_EQ(end, turn::TurnEnd::GameOver);
            EXPECT_FALSE(fs::exists(fs::path(folder) / ("ES" + std::to_string(year) + ".png")));
            EXPECT_EQ(screen.log.refreshes, (std::vector{vd::RefreshMode::Recalculate}));
        }
    }
    EXPECT_EQ(answers.summaryYears, (std::vector<int>{1905, 1910}));
    // The first letter of a game is the start screen's; 1900 + 5 .. 1910 bring none.
    EXPECT_TRUE(letters.empty());
}

// Food far below the need: a writer may die of hunger, and the letter is shown over the screen
// with its window buttons hidden; without any food shortage no death is asked for. (The turn is
// stopped right after, where the reminder timer goes off: the famine's five years are not the
// point here.)
TEST_F(TurnTest, HungerBringsADeathNoticeWhenTheLettersHaveOne) {
    for (const bool starving : {true, false}) {
        SCOPED_TRACE(starving);
        auto f = SinglePlayerGame(1900, 1950, false, starving ? "Hunger-1" : "Hunger-2");
        Calm(*f, 1, 1900);
        if (starving) {
            FoodShortage(*f, 1, 1900);
            ASSERT_GT(0.5 * f->FoodNeed(1, 1900), f->FoodProduction(1, 1900, "F", true, true, true) + 1);
        }
        ScreenStandIn screen(*f);
        screen.access.reminderTimer = [](bool) { throw std::runtime_error("stop"); };
        std::vector<std::string> asked;
        int shown = 0;
        std::string buttonsWhenShown;
        shell::RegisteredGameWindows().prepareDeathNotice = [&](int p, int y, const QString& cause) {
            asked.push_back(std::to_string(p) + " " + std::to_string(y) + " " + cause.toStdString());
            return true;
        };
        shell::RegisteredGameWindows().showLetters = [&] {
            ++shown;
            buttonsWhenShown = screen.log.calls.back();
        };
        Answerer answers({}, true);
        EXPECT_THROW(turn::EndTurn(*f, 1, screen.access), std::runtime_error);
        if (starving) {
            EXPECT_EQ(asked, (std::vector<std::string>{"1 1900 Hunger"}));
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(buttonsWhenShown, "no buttons");
        } else {
            EXPECT_TRUE(asked.empty());
            EXPECT_EQ(shown, 0);
        }
    }
}

TEST_F(TurnTest, LettersComeInTheirYearsButNeverInTheLastOne) {
    for (const auto& [start, end, expected] : {std::tuple{1925, 1935, std::vector<int>{1930}},
                                               std::tuple{1925, 1930, std::vector<int>{}}}) {
        SCOPED_TRACE(end);
        auto f = SinglePlayerGame(start, end, false, "Letters-" + std::to_string(end));
        ScreenStandIn screen(*f);
        std::vector<int> letters;
        shell::RegisteredGameWindows().prepareGreeting = [&](int p, int year) {
            EXPECT_EQ(p, 1);
            letters.push_back(year);
        };
        shell::RegisteredGameWindows().showLetters = [] {};
        Calm(*f, 1, start);
        Answerer answers;
        EXPECT_EQ(turn::EndTurn(*f, 1, screen.access), end == 1930 ? turn::TurnEnd::GameOver : turn::TurnEnd::NextTurn);
        EXPECT_EQ(letters, expected);
    }
}

// The joiner's program in a game of two humans, played by a timer while the host's program waits:
// it ends its turn after a while (its end-of-turn file cut short when asked; not again when it
// has ended it already), then steps once every end-of-turn file is there and writes its new-year
// file.
class JoinerPlay {
public:
    JoinerPlay(TfFunc& joiner, bool cut, bool ended = false) : joiner_(joiner), cut_(cut), ticks_(ended ? 20 : 0) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { Tick(); });
        timer.start();
    }
    std::function<void()> onTick;
    // When set, the joiner writes its new-year file only once this holds.
    std::function<bool()> mayStep;
    QTimer timer;

private:
    void Tick() {
        if (onTick) onTick();
        if (++ticks_ == 20) {
            joiner_.EndTurnFinance(2, 1900);
            joiner_.SaveTurnFile(true);
            if (cut_) {
                const std::string file = joiner_.TurnFileName(2, 1900, true);
                const std::string text = plat::ReadFileBytes(file).value();
                plat::WriteFileAtomic(file, text.substr(0, text.size() / 2));
            }
        }
        std::string missing;
        joiner_.TurnFilesStatus(true, missing);
        if (ticks_ > 20 && joiner_.CurrentYear == 1900 && missing.empty() && (!mayStep || mayStep())) {
            joiner_.ReadOtherPlayers();
            joiner_.AdvanceYears();
            joiner_.SetGovtPolicy(2, 1905, joiner_.GetGovtPolicyNew(2, 1900));
            joiner_.BeginTurn();
            joiner_.SaveTurnFile(false);
        }
    }
    TfFunc& joiner_;
    bool cut_;
    int ticks_;
};

// The model's messages in the program's message box.
class BoxServices : public vd::ModelServices {
public:
    int MessageBox(const std::string& text, int kind, int buttons) override {
        return fUtil->MessageBox(QString::fromStdString(text), kind, buttons, 0);
    }
};

// A game of Ann (the host), Bob and, when asked, Cid; the other slots are computer-run.
std::string TwoHumansGame(const TempDir& dir, const std::string& id, bool third = false) {
    vd::GameFileSettings s =
        vd::SinglePlayerGame(*vd::FindScenario(5), 1900, 1950, 0, false, "Ann", id, "v0.1.0 build 0");
    s.playersNo = third ? 3 : 2;
    s.players[2] = "Bob";
    if (third) s.players[3] = "Cid";
    fs::create_directories(dir.File("Shared"));
    const std::string file = vd::GameFilePath(dir.File("Shared"), s.sessionId);
    vd::WriteGameFile(file, s);
    return file;
}

// Until the joiner's file is there the host keeps waiting and names the joiner; then it reaches
// the new turn with the joiner's turn in its world.
TEST_F(TurnTest, TheWaitGoesOnUntilTheOtherPlayersFileArrivesAndSaysWhoIsAwaited) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-11-00-00");
    auto host = Begin(file, 1);
    auto joiner = Begin(file, 2);
    ASSERT_EQ(host->GetGameMode(), 2);
    ScreenStandIn screen(*host);
    screen.window.show();

    std::vector<QString> statusSeen;
    bool waitBoxSeen = false;
    JoinerPlay play(*joiner, false);
    play.onTick = [&] {
        if (!screen.status->text().isEmpty() && (statusSeen.empty() || statusSeen.back() != screen.status->text()))
            statusSeen.push_back(screen.status->text());
        if (fWait->isVisible()) waitBoxSeen = true;
    };
    // A quick joiner's new-year file could be there before the host begins to wait for it.
    play.mayStep = [&] { return waitBoxSeen; };
    Answerer answers({}, true);
    const turn::TurnEnd end = turn::EndTurn(*host, 1, screen.access);
    play.timer.stop();
    EXPECT_EQ(end, turn::TurnEnd::NextTurn);
    EXPECT_EQ(host->CurrentYear, 1905);
    EXPECT_EQ(joiner->CurrentYear, 1905);
    ASSERT_FALSE(statusSeen.empty());
    EXPECT_EQ(statusSeen.front(), "Still waiting for: Bob");
    EXPECT_TRUE(waitBoxSeen);
    EXPECT_FALSE(fWait->isVisible());
    EXPECT_TRUE(screen.status->text().isEmpty());
    // The waiting display came on for the first wait and went once the others were read.
    const auto& calls = screen.log.calls;
    const auto waiting = std::find(calls.begin(), calls.end(), "waiting");
    ASSERT_NE(waiting, calls.end());
    EXPECT_NE(std::find(waiting, calls.end(), "not waiting"), calls.end());
    // In a game of several players the reminder ticks again in the new turn.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "timer on"), calls.end());
    EXPECT_NEAR(host->GDP(2, 1905), joiner->GDP(2, 1905), 1e-9 * joiner->GDP(2, 1905));
}

// A joiner's end-of-turn file cut short: the host's program stops the turn with one message
// naming the file (no box of the model's on the way), rather than go on in a world that differs
// from the joiner's; its own region's turn is not lost, its end-of-turn file is written.
TEST_F(TurnTest, AnOtherPlayersShortFileStopsTheTurnNamedAndLosesNothingOfThisMachine) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-11-30-00");
    auto host = Begin(file, 1);
    auto joiner = Begin(file, 2);
    BoxServices services;
    host->SetServices(&services);
    ScreenStandIn screen(*host);
    const double ownBefore = host->GDP(1, 1900);
    JoinerPlay play(*joiner, true);
    Answerer answers({}, true);
    std::string error;
    try {
        turn::EndTurn(*host, 1, screen.access);
    } catch (const plat::FileError& e) {
        error = e.what();
    }
    play.timer.stop();
    host->SetServices(nullptr);
    EXPECT_TRUE(error.starts_with("Invalid file format")) << error;
    EXPECT_NE(error.find(host->TurnFileName(2, 1900, true)), std::string::npos) << error;
    const auto boxed = std::find_if(answers.texts.begin(), answers.texts.end(),
                                    [](const QString& t) { return t.contains("2-1900Fin.ini"); });
    EXPECT_EQ(boxed, answers.texts.end());
    EXPECT_EQ(host->CurrentYear, 1900);
    EXPECT_EQ(host->GDP(1, 1900), ownBefore);
    EXPECT_TRUE(fs::exists(host->TurnFileName(1, 1900, true)));
    EXPECT_FALSE(fs::exists(host->TurnFileName(1, 1905, false)));
}

// A file of the close that cannot be written (its name taken by a folder, which stops a write as
// root too) stops the end of turn with its error after the turn's finances were closed. The model
// is put back as it was before the close, so a save holds the turn as the player left it, and the
// screen is usable: the next-turn button on again, the turn shown, the window and its buttons
// back. Once the name is free the close goes through, to the world of a twin game that never
// failed.
TEST_F(TurnTest, AFailedWriteAtTheCloseLeavesTheTurnAsItWasAndTheCloseCanBeTriedAgain) {
    auto f = SinglePlayerGame(1900, 1950);
    Calm(*f, 1, 1900);
    auto twin = SinglePlayerGame(1900, 1950, false, "Twin-1");
    Calm(*twin, 1, 1900);
    const std::uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*f));
    ASSERT_EQ(vd::CombinedHash(vd::SharedStateHashes(*twin)), before);
    const double funds = f->FreeBudget(1, 1900), debt = f->GetDebt(1, 1900);
    ScreenStandIn screen(*f);
    screen.window.show();
    const fs::path blocker = fs::path(f->GameFolder()) / "1-1900Cuts.ini";
    fs::create_directories(blocker / "inside");
    Answerer answers({}, true);
    std::string error;
    try {
        turn::EndTurn(*f, 1, screen.access);
    } catch (const plat::FileError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("1-1900Cuts.ini"), std::string::npos) << error;
    EXPECT_EQ(f->CurrentYear, 1900);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*f)), before);
    EXPECT_EQ(f->FreeBudget(1, 1900), funds);
    EXPECT_EQ(f->GetDebt(1, 1900), debt);
    EXPECT_TRUE(screen.window.isVisible());
    const std::vector<std::string> calls{"next off", "timer off", "not waiting", "next on",
                                         "current turn 1900", "buttons", "timer off"};
    EXPECT_EQ(screen.log.calls, calls);
    EXPECT_FALSE(fWait->isVisible());

    fs::remove_all(blocker);
    screen.log = {};
    TfFunc::SetRandomDrawSeed(11);
    EXPECT_EQ(turn::EndTurn(*f, 1, screen.access), turn::TurnEnd::NextTurn);
    ScreenStandIn twinScreen(*twin);
    TfFunc::SetRandomDrawSeed(11);
    EXPECT_EQ(turn::EndTurn(*twin, 1, twinScreen.access), turn::TurnEnd::NextTurn);
    EXPECT_EQ(f->CurrentYear, 1905);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*f)), vd::CombinedHash(vd::SharedStateHashes(*twin)));
    EXPECT_EQ(screen.log.calls.back(), "buttons");
}

// A game of two whose host fails part way after its end-of-turn file was written: the joiner's
// file is refused. The host's model is put back as it was before the close, but the turn stands
// as its file holds it, since the joiner may have read that: the close tried again asks no
// warning again, writes no file of the turn again and reads the host's back.
TEST_F(TurnTest, ATurnHandedInToTheOthersIsClosedAgainAsItsFileHoldsIt) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-11-45-00");
    auto host = Begin(file, 1);
    auto joiner = Begin(file, 2);
    BoxServices services;
    host->SetServices(&services);
    ScreenStandIn screen(*host);
    // A shortage that the host's player accepted once.
    EnergyShortage(*host, 1, 1900);
    host->SnapshotState("Save", 1);
    const std::uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*host));
    EXPECT_FALSE(host->TurnHandedIn());
    {
        JoinerPlay play(*joiner, true);
        play.mayStep = [] { return false; };
        Answerer answers({true}, false);
        EXPECT_THROW(turn::EndTurn(*host, 1, screen.access), plat::FileError);
        EXPECT_EQ(answers.texts.size(), 1u);
    }
    EXPECT_EQ(host->CurrentYear, 1900);
    EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*host)), before);
    EXPECT_TRUE(host->TurnHandedIn());
    const std::string handedIn = plat::ReadFileBytes(host->TurnFileName(1, 1900, true)).value();

    // The joiner's file whole now; the host's close goes through without a question.
    fs::remove(joiner->TurnFileName(2, 1900, true));
    joiner->SaveTurnFile(true);
    JoinerPlay play(*joiner, false, true);
    Answerer none;
    EXPECT_EQ(turn::EndTurn(*host, 1, screen.access), turn::TurnEnd::NextTurn);
    play.timer.stop();
    host->SetServices(nullptr);
    EXPECT_TRUE(none.texts.empty());
    EXPECT_EQ(host->CurrentYear, 1905);
    EXPECT_EQ(plat::ReadFileBytes(host->TurnFileName(1, 1900, true)).value(), handedIn);
    EXPECT_FALSE(host->TurnHandedIn());
}

// A file under the joiner's own end-of-turn name that its program did not write is not taken:
// a copy of what it would write with its debt changed (another program's doing), or a file too
// large for any game. The turn is not handed in, so its close asks its warnings as ever (here an
// energy shortage); the close then stops with one message naming the file, which it leaves as it
// is, and the joiner's world is as it was before the close.
TEST_F(TurnTest, AFileUnderThePlayersOwnNameThatItDidNotWriteStopsTheCloseNamingIt) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-13-00-00");
    auto joiner = Begin(file, 2);
    EnergyShortage(*joiner, 2, 1900);
    joiner->SnapshotState("Save", 1);
    const std::string own = joiner->TurnFileName(2, 1900, true);
    joiner->WritePlayerState(2, "");
    joiner->TakeStateLines();
    std::vector<std::string> changed = joiner->FileLines;
    for (std::string& line : changed)
        if (line.starts_with("Debt=")) line = "Debt=-3833";
    const std::uint64_t before = vd::CombinedHash(vd::SharedStateHashes(*joiner));
    auto planted = [&] {
        const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::ftruncate(fd, off_t(plat::kReadLimit) + 1), 0);  // sparse: no disk, no memory
        ::close(fd);
    };
    for (const bool oversized : {false, true}) {
        SCOPED_TRACE(oversized ? "too large" : "changed");
        if (oversized)
            planted();
        else
            plat::WriteFileAtomic(own, plat::JoinLines(changed));
        const auto plantedSize = fs::file_size(own);
        EXPECT_FALSE(joiner->TurnHandedIn());
        ScreenStandIn screen(*joiner);
        Answerer answers({true});
        std::string error;
        try {
            turn::EndTurn(*joiner, 2, screen.access);
        } catch (const plat::FileError& e) {
            error = e.what();
        }
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_TRUE(answers.texts[0].contains("energy")) << answers.texts[0].toStdString();
        EXPECT_TRUE(error.starts_with("The turn cannot be ended")) << error;
        EXPECT_NE(error.find(own), std::string::npos) << error;
        EXPECT_EQ(joiner->CurrentYear, 1900);
        EXPECT_EQ(vd::CombinedHash(vd::SharedStateHashes(*joiner)), before);
        EXPECT_EQ(fs::file_size(own), plantedSize);
        EXPECT_FALSE(joiner->TurnHandedIn());
    }
}

// The joiner's program stopped after it handed in its turn (its end-of-turn file written with the
// turn's decisions) and started again: the game built anew holds the turn as it opened, yet the
// file is its own, noted when it was handed in. The turn stands as handed in, and its close takes
// the file as it is and reaches the host's world.
TEST_F(TurnTest, AProgramStartedAgainAfterItHandedInItsTurnTakesItsOwnFile) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-13-30-00");
    auto host = Begin(file, 1);
    {
        auto stopped = Begin(file, 2);
        stopped->SetGovtPolicyNew(2, 1900, 1 - stopped->GetGovtPolicyNew(2, 1900));
        stopped->Welfare(2, 1900) += 3;
        stopped->EndTurnFinance(2, 1900);
        stopped->SaveTurnFile(true);
    }
    const std::string own = host->TurnFileName(2, 1900, true);
    const std::string handedIn = plat::ReadFileBytes(own).value();
    auto joiner = Begin(file, 2);
    const int32_t welfare = joiner->Welfare(2, 1900);
    EXPECT_TRUE(joiner->TurnHandedIn());
    joiner->SaveTurnFile(true);
    EXPECT_EQ(plat::ReadFileBytes(own).value(), handedIn);
    ASSERT_TRUE(joiner->ReadPlayerState(2, 1900, own));
    EXPECT_EQ(joiner->Welfare(2, 1900), welfare + 3);

    // The host closes the turn with the joiner's file as handed in.
    ScreenStandIn screen(*host);
    JoinerPlay play(*joiner, false, true);
    Answerer answers({}, true);
    EXPECT_EQ(turn::EndTurn(*host, 1, screen.access), turn::TurnEnd::NextTurn);
    play.timer.stop();
    EXPECT_EQ(joiner->CurrentYear, 1905);
    EXPECT_EQ(host->Welfare(2, 1900), welfare + 3);
    EXPECT_EQ(plat::ReadFileBytes(own).value(), handedIn);
}

TEST_F(TurnTest, TheWaitNamesTheHumansAwaitedAndTheHostForTheComputerRunRegions) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-12-30-00", true);
    auto ann = Begin(file, 1);
    auto bob = Begin(file, 2);
    auto cid = Begin(file, 3);
    EXPECT_EQ(turn::AwaitedNames(*ann, true, "PC"), "Bob, Cid");
    EXPECT_EQ(turn::AwaitedNames(*cid, true, "PC"), "Ann, Bob");
    // Only the humans' new-year files are awaited: the computer-run regions' are not.
    EXPECT_EQ(turn::AwaitedNames(*cid, true, "P"), "Ann, Bob");
    ann->SaveTurnFile(true);
    EXPECT_EQ(turn::AwaitedNames(*cid, true, "PC"), "Bob");
    bob->SaveTurnFile(true);
    EXPECT_EQ(turn::AwaitedNames(*cid, true, "PC"), "");
    EXPECT_EQ(turn::AwaitedNames(*ann, false, "P"), "Bob, Cid");
}

TEST_F(TurnTest, TheReminderSpeaksOnlyWhenEveryOtherHumanHasEndedTheTurn) {
    const std::string file = TwoHumansGame(dir, "2026-01-02-12-00-00");
    auto host = Begin(file, 1);
    auto joiner = Begin(file, 2);
    EXPECT_TRUE(turn::ReminderStatus(*host).isEmpty());
    joiner->SaveTurnFile(true);
    EXPECT_EQ(turn::ReminderStatus(*host), "Other players are waiting for you!");
    // A single player is never reminded.
    auto single = SinglePlayerGame(1900, 1950);
    single->SaveTurnFile(true);
    EXPECT_TRUE(turn::ReminderStatus(*single).isEmpty());
}

// The warnings read in English and in German: every box that ending a turn can ask, with its two
// answers, fits its controls and stands out from its ground; in German nothing is left English
// and numbers have a decimal comma. So does the wait box.
struct LookCase {
    const char* name;
    std::function<void(TfFunc&, int, int)> arrange;
    std::vector<const char*> boxes;  // the first line of each box in English
};

const LookCase kLookCases[] = {
    {"RevoltUnderFreedom", Revolt, {kRevolt}},
    {"RevoltUnderDespotism", [](TfFunc& f, int p, int y) { Despotism(f, p, y); Revolt(f, p, y); }, {kRevolt}},
    // Yes to unrest goes on to the forecast, the savings and the funds.
    {"UnrestCrisisSavingsFunds",
     [](TfFunc& f, int p, int y) {
         Shrinking(f, p, y);
         Savings(f, p, y, 5.01);
         FreeFunds(f, p, y, -1);
         Unrest(f, p, y);
     },
     {kUnrest, kCrisis, kSavings, kFunds}},
    // Every shortage at once, in the scenario where short liquid fuels cost points.
    {"EveryShortage",
     [](TfFunc& f, int p, int y) {
         f.Scenario = 2;
         f.Traded(p, y, 2) = 0;
         FoodShortage(f, p, y);
         EnergyShortage(f, p, y);
     },
     {"Not enough food."}},
};

class WarningsLook : public TurnTest, public ::testing::WithParamInterface<const char*> {
protected:
    bool German() const { return GetParam()[0] == '2'; }
};

TEST_P(WarningsLook, EveryWarningAndTheWaitBoxAreLegible) {
    testsupport::MissedTranslations missed;
    ChooseLanguage(GetParam());
    // A German player's machine writes a decimal comma: every figure is to take it.
    const testsupport::UserDecimalSeparator user(testsupport::HomeSeparator(German()));
    QStringList problems;
    const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
    auto check = [&](const QString& where, QWidget* window) {
        for (const QString& p : testsupport::ClippedTexts(window) + testsupport::FaintTexts(window) +
                                    testsupport::OutsideTheScreen(window))
            problems << where + ": " + p;
        if (!German()) return;
        for (const QString& p : testsupport::EnglishTexts(window)) problems << where + ": English " + p;
        for (const QString& t : testsupport::ShownTexts(window))
            if (t.contains(point)) problems << where + ": decimal point in " + t;
    };
    for (const LookCase& c : kLookCases) {
        SCOPED_TRACE(c.name);
        auto f = SinglePlayerGame(1915, 1950);
        const int p = 1, y = f->CurrentYear;
        Calm(*f, p, y);
        c.arrange(*f, p, y);
        ScreenStandIn screen(*f);
        Answerer answers({}, true);
        int box = 0;
        answers.onBox = [&](TfMessageDlgQXV& b) { check(QString::fromLatin1(c.name) + " " + QString::number(box++), &b); };
        turn::ConfirmEndTurn(*f, p, y, screen.access);
        ASSERT_EQ(answers.texts.size(), c.boxes.size());
        if (!German()) {
            for (std::size_t i = 0; i < c.boxes.size(); ++i)
                EXPECT_TRUE(answers.texts[i].startsWith(QString::fromUtf8(c.boxes[i]))) << answers.texts[i].toStdString();
        }
        if (std::string(c.name) == "EveryShortage") {
            EXPECT_EQ(answers.texts[0].count('\n'), 3) << answers.texts[0].toStdString();
        }
    }
    fWait->show();
    QCoreApplication::processEvents();
    check(QStringLiteral("wait box"), fWait);
    fWait->hide();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    if (German()) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
}

INSTANTIATE_TEST_SUITE_P(Languages, WarningsLook, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "English" : "German"); });

// The texts that the model, the shell and the end of turn build for the player write decimals
// with the separator of the user's locale in every language: a German game on a machine that
// writes a point writes "1.3", an English one on a German machine "1,3"; the turn file written
// meanwhile is the same byte for byte. Left to itself the separator is the system locale's,
// whichever language the game speaks.
TEST_F(TurnTest, DecimalsFollowTheUsersLocaleInEveryLanguageButTheTurnFileDoesNot) {
    // The model translates through the program's table, as the program's services do.
    class Translating : public vd::ModelServices {
    public:
        std::string Translate(const std::string& text) override { return plat::Translate(text); }
    } services;
    auto f = SinglePlayerGame(1915, 1950);
    f->SetServices(&services);
    const int p = 1, y = f->CurrentYear;
    Calm(*f, p, y);
    Shrinking(*f, p, y);
    struct Texts {
        std::string change;
        QString adaptive, warning;
        std::string turnFile;
    };
    auto texts = [&](const char* language, const char* separator) {
        ChooseLanguage(language);
        const testsupport::UserDecimalSeparator user(separator);
        Texts t;
        f->ContentmentChangeText(-1.26, t.change);
        t.adaptive = TfUtil::FormatAdaptive(12.345);
        ScreenStandIn screen(*f);
        Answerer answers({false});
        turn::ConfirmEndTurn(*f, p, y, screen.access);
        if (!answers.texts.empty()) t.warning = answers.texts[0].section('\n', -1);
        f->SaveTurnFile(false);
        t.turnFile = plat::ReadFileBytes(f->TurnFileName(p, y, false)).value_or("");
        return t;
    };
    const Texts english = texts("1", ",");
    const Texts german = texts("2", ".");
    EXPECT_EQ(english.change, "Contentment will go down by 1,3");
    EXPECT_EQ(german.change, "Die Zufriedenheit sinkt um 1.3");
    EXPECT_EQ(english.adaptive, "12,3");
    EXPECT_EQ(german.adaptive, "12.3");
    EXPECT_EQ(english.warning, "Required growth: 0,1%");
    EXPECT_TRUE(german.warning.endsWith(": 0.1%")) << german.warning.toStdString();
    EXPECT_FALSE(english.turnFile.empty());
    EXPECT_EQ(german.turnFile, english.turnFile);
    f->SetServices(nullptr);

    std::string system = plat::sys::DecimalPoint();
    if (system.empty()) system = ".";
    for (const char* language : {"1", "2"}) {
        ChooseLanguage(language);
        EXPECT_EQ(plat::FormatFixed(2.5, 1), "2" + system + "5") << "language " << language;
    }
}

}  // namespace
