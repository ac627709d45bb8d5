// The catch-up of a game of several people: played by verdanth-sim with one program per person,
// then rebuilt from its files by a fresh program, as the monitoring view rebuilds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RefusedReads.h"
#include "RegionFileFixture.h"
#include "SimGame.h"
#include "model/ModelServices.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "model/TurnSequence.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "setup/GameFile.h"
#include "setup/TfInitGame.h"

using namespace vd;
using namespace vd::testing;

namespace {

namespace fs = std::filesystem;

// Field name to hash, in the form the players' programs print them.
using FieldHashes = std::map<std::string, std::string>;

std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

FieldHashes Fields(TfFunc& f) {
    FieldHashes fields;
    for (const FieldHash& h : SharedStateHashes(f)) fields[h.name] = Hex(h.hash);
    return fields;
}

std::string Combined(TfFunc& f) { return Hex(CombinedHash(SharedStateHashes(f))); }

class Messages : public ModelServices {
public:
    int MessageBox(const std::string& text, int, int) override {
        texts.push_back(text);
        return 1;
    }
    std::vector<std::string> texts;
};

// One game of two people from 2000 to 2040, every event answered (a war in slot 1 in 2035
// destroys plants built in the decades before), played once for all the tests.
class CatchUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(fs::path(Program()) / "DataDefs" / "R7.txt")) return;
        dir_ = new TempDir;
        options_.dir = dir_->File("Games");
        options_.startYear = 2000;
        options_.endYear = 2040;
        options_.seed = 1;
        options_.respondEvents = true;
        // The run ends by building the game from its files in this process, which has no program
        // folder of its own.
        options_.regionDataDir = plat::JoinPath(Program(), "DataDefs");
        players_.players = 2;
        std::ostringstream out;
        sim::RunPlayers(options_, players_, VERDANTH_SIM, out, errors_);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (!dir_) GTEST_SKIP() << "the program folder has no region data";
        for (int k = 1; k <= players_.players; ++k) {
            const auto lines = plat::ReadTextLines(Log(k));
            // The final scores follow the end of the game.
            ASSERT_TRUE(lines && std::find(lines->begin(), lines->end(), "end 2040") != lines->end())
                << "player " << k << " did not play to the end:\n" << errors_.str();
        }
    }

    static std::string Program() { return fs::path(VERDANTH_SIM).parent_path().string(); }
    static std::string Id() { return sim::PlayersSessionId(options_, players_); }
    static std::string Log(int k) { return plat::JoinPath(options_.dir, Id() + "-player" + std::to_string(k) + ".log"); }
    static std::string GameFolder() { return plat::JoinPath(options_.dir, Id()); }

    // What player k's program printed under the label: the combined hash and the fields.
    static std::string LoggedState(int k, const std::string& label) {
        const auto lines = plat::ReadTextLines(Log(k));
        for (const std::string& line : lines ? *lines : std::vector<std::string>{})
            if (line.starts_with("state " + label + " ")) return line.substr(line.rfind(' ') + 1);
        return "";
    }
    static FieldHashes LoggedFields(int k, const std::string& label) {
        FieldHashes fields;
        const auto lines = plat::ReadTextLines(Log(k));
        for (const std::string& line : lines ? *lines : std::vector<std::string>{}) {
            std::istringstream in(line);
            std::string kind, at, name, hash;
            in >> kind >> at >> name >> hash;
            if (kind == "field" && at == label) fields[name] = hash;
        }
        return fields;
    }

    // A fresh program's model built from the game file, as the monitoring view builds it.
    std::unique_ptr<TfFunc> Build() {
        auto f = std::make_unique<TfFunc>();
        f->SetServices(&messages_);
        f->SetCurrentPlayer(1);
        TfInitGame init(*f);
        init.SetRegionDataDir(plat::JoinPath(Program(), "DataDefs"));
        init.InitGameFromFile(GameFilePath(options_.dir, Id()));
        f->SetCurrentYear(f->GetEndYear());
        return f;
    }

    static TempDir* dir_;
    static sim::SimOptions options_;
    static sim::PlayersOptions players_;
    static std::ostringstream errors_;
    Messages messages_;
};

TempDir* CatchUpTest::dir_ = nullptr;
sim::SimOptions CatchUpTest::options_;
sim::PlayersOptions CatchUpTest::players_;
std::ostringstream CatchUpTest::errors_;

TEST_F(CatchUpTest, AFreshProgramHoldsTheWorldThePlayersHeldAtTheEnd) {
    auto f = Build();
    EXPECT_EQ(f->CatchUpYears(), 2035);
    EXPECT_EQ(f->GetCurrentYear(), 2040);

    const FieldHashes caught = Fields(*f);
    for (int k = 1; k <= players_.players; ++k) {
        EXPECT_EQ(Combined(*f), LoggedState(k, "2040")) << "player " << k;
        const FieldHashes played = LoggedFields(k, "2040");
        ASSERT_FALSE(played.empty());
        for (const auto& [name, hash] : played) EXPECT_EQ(caught.at(name), hash) << name << ", player " << k;
        // The build history after the cuts of the events and of research falling back, the
        // climate and the abrupt rises of the sea, by name.
        for (const char* name : {"ExtractionBuilt", "NuclearSecurity", "TempChange", "Temp", "CO2Conc",
                                 "SeaLevelAbruptRise"})
            EXPECT_EQ(caught.at(name), played.at(name)) << name << ", player " << k;
    }

    // The war of 2035 cut slot 1's plants of the decades before, which the headless players
    // built before the game began: the region's history holds them as the game file built them.
    const auto cuts = plat::ReadTextLines(f->CapacityCutsFileName(1, 2035));
    ASSERT_TRUE(cuts && !cuts->empty());
    const auto built = Build();
    int cut = 0;
    for (int y = 1985; y < 2000; ++y) {
        for (int k = 1; k <= 10; ++k) {
            EXPECT_LE(f->ExtractionBuilt(1, y, k), built->ExtractionBuilt(1, y, k));
            if (f->ExtractionBuilt(1, y, k) < built->ExtractionBuilt(1, y, k)) ++cut;
        }
    }
    EXPECT_GT(cut, 0);
    // The last year's temperature is the host's, as its climate file holds it; the sea level
    // follows from the temperatures and the abrupt rises compared above.
    const auto climate = plat::ReadTextLines(f->ClimateFileName(2040));
    ASSERT_TRUE(climate && climate->size() == 40 && climate->back().starts_with("TempChange="));
    double t = 0;
    ASSERT_TRUE(ParseFileReal(climate->back().substr(11), t));
    EXPECT_EQ(f->GetTempChange(2040), t);
}

// A player's program started again on the game after its end takes every turn from the files
// and finds the game over: it opens no turn (its start goes on to the final score), and holds the
// world the players held at the end.
TEST_F(CatchUpTest, AProgramStartedAgainOnAnEndedGameFindsItOver) {
    for (int k = 1; k <= players_.players; ++k) {
        auto f = std::make_unique<TfFunc>();
        f->SetServices(&messages_);
        f->SetCurrentPlayer(k);
        f->SetIsHost(k == 1);
        TfInitGame init(*f);
        init.SetRegionDataDir(plat::JoinPath(Program(), "DataDefs"));
        init.InitGameFromFile(GameFilePath(options_.dir, Id()));
        EXPECT_EQ(TurnSequence::BeginGame(*f), TurnSequence::Start::Over) << "player " << k;
        EXPECT_EQ(f->GetCurrentYear(), 2040) << "player " << k;
        EXPECT_EQ(Combined(*f), LoggedState(k, "2040")) << "player " << k;
    }
    EXPECT_TRUE(messages_.texts.empty());
}

// Monitoring looks at a game in progress and goes on from where its last look ended: a turn whose
// files are not all there yet waits, and a turn with a refused file is left out whole until the
// file is sound. Once all is there the world is the one of a catch-up in one go, and looking
// again, as the final score of a program that played to the end does, changes nothing.
TEST_F(CatchUpTest, MonitoringGoesOnTurnByTurnAndLeavesOutARefusedTurnWhole) {
    auto whole = Build();
    ASSERT_EQ(whole->CatchUpYears(), 2035);
    const std::string end = Combined(*whole);
    EXPECT_EQ(whole->CatchUpYears(), 2035);
    EXPECT_EQ(Combined(*whole), end);

    // The files of 2025 and later are not written yet.
    const fs::path later = dir_->File("later");
    fs::create_directories(later);
    const std::regex lateYear("(^|[^0-9])20(2[5-9]|[34][0-9])([^0-9]|$)");
    std::vector<std::string> moved;
    for (const auto& e : fs::directory_iterator(GameFolder())) {
        const std::string name = e.path().filename().string();
        if (!std::regex_search(name, lateYear)) continue;
        fs::rename(e.path(), later / name);
        moved.push_back(name);
    }
    ASSERT_FALSE(moved.empty());
    auto f = Build();
    EXPECT_EQ(f->CatchUpYears(), 2015);
    EXPECT_EQ(f->GetCurrentYear(), 2020);
    for (const std::string& name : moved) fs::rename(later / name, fs::path(GameFolder()) / name);

    // Slot 2's new-year file of 2030, which the close of the turn of 2025 reads after the five-year
    // advance, is cut short: the turn of 2020 goes through, that of 2025 is left out whole, also
    // when asked again.
    const std::string fin = f->TurnFileName(2, 2030, false);
    const auto sound = plat::ReadFileBytes(fin);
    ASSERT_TRUE(sound);
    plat::WriteFileAtomic(fin, sound->substr(0, sound->size() / 2));
    EXPECT_EQ(f->CatchUpYears(), 2020);
    EXPECT_EQ(f->GetCurrentYear(), 2025);
    const std::string stopped = Combined(*f);
    ASSERT_FALSE(messages_.texts.empty());
    EXPECT_NE(messages_.texts.back().find("2-2030.ini"), std::string::npos) << messages_.texts.back();
    EXPECT_EQ(f->CatchUpYears(), 2020);
    EXPECT_EQ(Combined(*f), stopped);

    plat::WriteFileAtomic(fin, *sound);
    EXPECT_EQ(f->CatchUpYears(), 2035);
    EXPECT_EQ(Combined(*f), end);
}

// The host's climate file of a turn that cannot be taken leaves the turn out whole, with a message
// that says what is wrong: a name that cannot be read is told as such, contents that are no
// climate as an invalid file with the stage and the line. A folder under the name before the look
// leaves the turn waiting, as for a file not written yet; one that appears after the look is read.
TEST_F(CatchUpTest, AClimateFileThatCannotBeTakenIsToldForWhatIsWrongWithIt) {
    auto f = Build();
    ASSERT_EQ(f->CatchUpYears(), 2035);
    const std::string end = Combined(*f);
    f = Build();
    const std::string name = f->ClimateFileName(2025);
    const auto sound = plat::ReadFileBytes(name);
    ASSERT_TRUE(sound);
    const std::string aside = name + ".aside";
    auto withLine = [&](int index, const std::string& line) {
        std::string t = *sound;
        std::size_t at = 0;
        for (int i = 0; i < index; ++i) at = t.find("\r\n", at) + 2;
        return t.replace(at, t.find("\r\n", at) - at, line);
    };
    std::optional<refused::Reads> refusal;
    struct Case {
        const char* what;
        bool afterTheLook;
        std::function<void()> make;
        std::vector<std::string> told;
    } cases[] = {
        {"a link to the sound file", false,
         [&] {
             fs::rename(name, aside);
             fs::create_symlink(aside, name);
         },
         {"Cannot read the file\r\r" + name +
          "\r\rIt is a link. The files of a game are never read through a link, which could lead anywhere."}},
        {"a folder", true,
         [&] {
             fs::rename(name, aside);
             fs::create_directory(name);
         },
         {"Cannot read the file\r\r" + name + "\r\rIt is not a file."}},
        {"far larger than any file of a game (sparse: it costs no disk)", false,
         [&] {
             fs::rename(name, aside);
             std::ofstream{name};
             fs::resize_file(name, plat::kReadLimit + 1);
         },
         {"Cannot read the file\r\r" + name + "\r\rIt is larger than 64 MB, which no file of a game comes near. It is not read."}},
        {"refused by the system", false, [&] { refusal.emplace("2025-Clim.dat"); },
         {"Cannot read the file\r\r" + name + "\r\rThe system does not let it be read. (" + std::strerror(EACCES) +
          ")"}},
        // Gone since the look: the turn waits for it again, as for a region's file.
        {"gone", true, [&] { fs::rename(name, aside); }, {}},
        {"a value that is no number", false, [&] { plat::WriteFileAtomic(name, withLine(4, "OceanC4=abc")); },
         {"Invalid file format\r\r" + name + "\r\rV-5"}},
        {"a line short", false,
         [&] { plat::WriteFileAtomic(name, sound->substr(0, sound->rfind("TempChange="))); },
         {"Invalid file format\r\r" + name + "\r\rL-40"}},
    };
    // The last file that the close of the turn of 2025 reads before the climate file.
    const std::string lastBefore = f->TurnFileName(2, 2030, false);
    std::function<void()> atTheRead;
    f->SetFileReading([&](const std::string& file) {
        if (file == lastBefore && atTheRead) std::exchange(atTheRead, nullptr)();
    });
    for (const Case& c : cases) {
        if (c.afterTheLook)
            atTheRead = c.make;
        else
            c.make();
        messages_.texts.clear();
        EXPECT_EQ(f->CatchUpYears(), 2020) << c.what;
        EXPECT_EQ(f->GetCurrentYear(), 2025) << c.what;
        EXPECT_EQ(messages_.texts, c.told) << c.what;
        refusal.reset();
        fs::remove(name);
        if (fs::exists(aside)) fs::rename(aside, name);
        plat::WriteFileAtomic(name, *sound);
    }
    // Continuing a saved game stops with the message instead of showing it.
    fs::rename(name, aside);
    fs::create_symlink(aside, name);
    auto g = Build();
    {
        const TfFunc::RefusalsRaise raise(*g);
        try {
            g->CatchUpYears();
            ADD_FAILURE() << "the link was followed";
        } catch (const plat::FileError& e) {
            EXPECT_EQ(std::string(e.what()), cases[0].told.at(0));
        }
    }
    fs::remove(name);
    fs::rename(aside, name);

    EXPECT_EQ(f->CatchUpYears(), 2035);
    EXPECT_EQ(Combined(*f), end);
}

// A game of eight people from 2075 to 2090 whose turn of 2080 the screens show warmer than 2.5
// degrees: every program's events screen meets the rainforest turning to savannah and remembers
// it, and the advance of that turn reads the host's memory.
class SavannaCatchUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(fs::path(CatchUpProgram()) / "DataDefs" / "R7.txt")) return;
        dir_ = new TempDir;
        options_.dir = dir_->File("Games");
        options_.scenario = 5;
        options_.startYear = 2075;
        options_.endYear = 2090;
        options_.seed = 1;
        options_.regionDataDir = plat::JoinPath(CatchUpProgram(), "DataDefs");
        players_.players = 8;
        std::ostringstream out;
        played_ = sim::RunPlayers(options_, players_, VERDANTH_SIM, out, errors_) == 0;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        if (!dir_) GTEST_SKIP() << "the program folder has no region data";
        ASSERT_TRUE(played_) << errors_.str();
    }
    static std::string CatchUpProgram() { return fs::path(VERDANTH_SIM).parent_path().string(); }
    static std::string Id() { return sim::PlayersSessionId(options_, players_); }

    std::unique_ptr<TfFunc> Build() {
        auto f = std::make_unique<TfFunc>();
        f->SetServices(&messages_);
        f->SetCurrentPlayer(1);
        TfInitGame init(*f);
        init.SetRegionDataDir(options_.regionDataDir);
        init.InitGameFromFile(GameFilePath(options_.dir, Id()));
        f->SetCurrentYear(f->GetEndYear());
        return f;
    }

    static TempDir* dir_;
    static sim::SimOptions options_;
    static sim::PlayersOptions players_;
    static std::ostringstream errors_;
    static bool played_;
    Messages messages_;
};

TempDir* SavannaCatchUpTest::dir_ = nullptr;
sim::SimOptions SavannaCatchUpTest::options_;
sim::PlayersOptions SavannaCatchUpTest::players_;
std::ostringstream SavannaCatchUpTest::errors_;
bool SavannaCatchUpTest::played_ = false;

// A turn left out replays the turns before it from the start once more, the memory of the events
// met included: the turn of 2075 advances without the savanna of 2080 the second time too, and the
// world is the one of a catch-up that stops before the turn left out.
TEST_F(SavannaCatchUpTest, ATurnLeftOutReplaysTheTurnsBeforeItWithTheEventsTheyHadMet) {
    auto before = Build();
    EXPECT_FALSE(before->SLDisplayedInfo.Contains("AmazonSavanna"));
    ASSERT_EQ(before->CatchUpYears(2085), 2080);
    EXPECT_TRUE(before->SLDisplayedInfo.Contains("AmazonSavanna"));

    auto f = Build();
    const std::string newYear = f->TurnFileName(2, 2090, false);
    const auto sound = plat::ReadFileBytes(newYear);
    ASSERT_TRUE(sound);
    plat::WriteFileAtomic(newYear, sound->substr(0, sound->size() / 2));
    EXPECT_EQ(f->CatchUpYears(), 2080);
    EXPECT_EQ(Combined(*f), Combined(*before));
    plat::WriteFileAtomic(newYear, *sound);
}

}  // namespace
