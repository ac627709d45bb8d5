// Tests of deleting orphaned games and of the three reload counters.
#include <filesystem>
#include <fstream>

#include "TurnTestSupport.h"
#include "model/ReloadCounters.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"

namespace fs = std::filesystem;

namespace {

class Housekeeping : public ::testing::Test {
protected:
    void SetUp() override {
        plat::SetProgramDir(dir.File("prog"));
        fs::create_directories(dir.File("prog/Add"));
        fs::create_directories(Games());
        fs::create_directories(Docs() / "QyV");
        TfFunc::SetDocumentsDir(Docs().string());
        plat::SetUserKeyStoreFile(dir.File("keys/UserKeys.ini"));
        f->GameDir = Games().string() + "/";
        f->GameName = "B";
    }
    void TearDown() override {
        plat::SetProgramDir("");
        TfFunc::SetDocumentsDir("");
        plat::SetUserKeyStoreFile("");
    }

    fs::path Games() const { return fs::path(dir.File("prog/GamesDir")); }
    fs::path Docs() const { return fs::path(dir.File("docs")); }
    std::string Settings() const { return plat::settings::SettingsFile(); }

    // A game as the new-game dialog and the counters leave it: game file, folder with a turn
    // file, settings key, per-user counter file and per-user key.
    void MakeGame(const fs::path& where, const std::string& name, bool created) {
        std::ofstream(where / (name + ".qxv")) << "[General]\n";
        fs::create_directories(where / name);
        std::ofstream(where / name / "1-2000.ini") << "2000\n";
        if (!created) return;
        plat::WriteIni(Settings(), "GamesList", name, "AAA");
        std::ofstream(Docs() / "QyV" / (name + ".sgh")) << "AAA\n";
        plat::WriteUserKey(vd::reload::kStoreKey, name, "aaa");
    }
    bool GameIntact(const fs::path& where, const std::string& name) {
        return fs::exists(where / (name + ".qxv")) && fs::exists(where / name / "1-2000.ini");
    }

    TempDir dir;
    std::unique_ptr<TfFunc> f = std::make_unique<TfFunc>();
};

TEST_F(Housekeeping, DeletesOnlyAnOrphanThisMachineCreated) {
    for (const char* n : {"A", "B", "C", "A2"}) MakeGame(Games(), n, true);
    MakeGame(Games(), "D", false);  // another machine's or another session's game
    // Names that are no plain game names are never touched.
    std::ofstream(Games() / ".qxv") << "x";
    std::ofstream(Games() / "..qxv") << "x";
    plat::WriteIni(Settings(), "GamesList", ".", "AAA");
    // Slot 2 names A; slot 3 names A2 in another spelling of the same path.
    plat::WriteIni(Settings(), "Games", "2S", (Games() / "A.qxv").string());
    plat::WriteIni(Settings(), "Games", "3S", (Games() / "." / ".." / "GamesDir" / "A2.qxv").string());
    // C's folder holds a link to a file outside: the link goes, its target stays.
    std::ofstream(dir.File("outside.txt")) << "keep";
    fs::create_symlink(dir.File("outside.txt"), Games() / "C" / "link.txt");

    f->DeleteOrphanGames();

    EXPECT_TRUE(GameIntact(Games(), "A"));
    EXPECT_TRUE(GameIntact(Games(), "A2"));
    EXPECT_TRUE(GameIntact(Games(), "B"));
    EXPECT_TRUE(GameIntact(Games(), "D"));
    EXPECT_TRUE(fs::exists(Games() / ".qxv"));
    EXPECT_TRUE(fs::exists(Games() / "..qxv"));
    EXPECT_FALSE(fs::exists(Games() / "C.qxv"));
    EXPECT_FALSE(fs::exists(Games() / "C"));
    EXPECT_TRUE(fs::exists(dir.File("outside.txt")));
    EXPECT_EQ(plat::ReadIni(Settings(), "GamesList", "C"), "");
    EXPECT_EQ(plat::ReadIni(Settings(), "GamesList", "A"), "AAA");
    EXPECT_FALSE(fs::exists(Docs() / "QyV" / "C.sgh"));
    EXPECT_TRUE(fs::exists(Docs() / "QyV" / "A.sgh"));
    EXPECT_EQ(plat::ReadUserKey(vd::reload::kStoreKey, "C"), "");
    EXPECT_EQ(plat::ReadUserKey(vd::reload::kStoreKey, "B"), "aaa");
}

TEST_F(Housekeeping, LeavesEverySlotsGame) {
    for (int k = 0; k <= 9; ++k) {
        const std::string n = "S" + std::to_string(k);
        MakeGame(Games(), n, true);
        plat::WriteIni(Settings(), "Games", std::to_string(k) + "S", (Games() / (n + ".qxv")).string());
    }
    f->DeleteOrphanGames();
    for (int k = 0; k <= 9; ++k) EXPECT_TRUE(GameIntact(Games(), "S" + std::to_string(k))) << k;
}

TEST_F(Housekeeping, NeverDeletesOutsideTheProgramsGamesFolder) {
    const fs::path session = dir.File("session");
    fs::create_directories(session);
    MakeGame(session, "C", true);
    f->GameDir = session.string() + "/";
    f->DeleteOrphanGames();
    EXPECT_TRUE(GameIntact(session, "C"));

    // Nor through a link that stands for the games folder.
    MakeGame(Games(), "C", true);
    fs::create_directory_symlink(Games(), dir.File("linked"));
    f->GameDir = dir.File("linked") + "/";
    f->DeleteOrphanGames();
    EXPECT_TRUE(GameIntact(Games(), "C"));
}

TEST_F(Housekeeping, AGameFolderThatIsALinkIsNotFollowed) {
    MakeGame(Games(), "C", true);
    const fs::path elsewhere = dir.File("elsewhere");
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "precious.txt") << "x";
    fs::remove_all(Games() / "C");
    fs::create_directory_symlink(elsewhere, Games() / "C");
    f->DeleteOrphanGames();
    EXPECT_FALSE(fs::exists(Games() / "C.qxv"));
    EXPECT_TRUE(fs::exists(elsewhere / "precious.txt"));
}

class ReloadCounters : public Housekeeping {
protected:
    std::string SettingsCopy() { return plat::ReadIni(Settings(), "GamesList", "B"); }
    std::string FileCopy(const fs::path& file) {
        const auto lines = plat::ReadTextLines(file.string());
        return lines && !lines->empty() ? (*lines)[0] : std::string();
    }
    std::string StoreCopy() { return vd::reload::UnshiftFromStore(plat::ReadUserKey(vd::reload::kStoreKey, "B")); }
    // The counter with character p advanced n times from fresh.
    static std::string Counted(int p, int n) {
        std::string s = vd::reload::Fresh(vd::reload::kInitial);
        s[std::size_t(p - 1)] = char(s[std::size_t(p - 1)] + n);
        return s;
    }
};

TEST_F(ReloadCounters, EachTurnReachedAdvancesItsCharacterInAllThreeCopies) {
    plat::WriteIni(Settings(), "GamesList", "B", "");  // as the new-game dialog leaves it
    f->CurrentYear = 2020;  // the first turn end of a game started in 2015
    f->RecordTurnLoad();
    EXPECT_EQ(SettingsCopy(), Counted(25, 1));
    EXPECT_EQ(FileCopy(Docs() / "QyV" / "B.sgh"), Counted(25, 1));
    EXPECT_EQ(StoreCopy(), Counted(25, 1));
    EXPECT_EQ(plat::ReadUserKey(vd::reload::kStoreKey, "B")[0], vd::reload::kStoreInitial);
    EXPECT_TRUE(fs::exists(Docs() / "QyV" / "QyV.sgh"));

    // Played again from a saved state: the same turn counts twice.
    f->RecordTurnLoad();
    f->CurrentYear = 2025;
    f->RecordTurnLoad();
    std::string twice = Counted(25, 2);
    twice[25] = vd::reload::kLoadedOnce;
    EXPECT_EQ(SettingsCopy(), twice);
    EXPECT_EQ(FileCopy(Docs() / "QyV" / "B.sgh"), twice);
    EXPECT_EQ(StoreCopy(), twice);
}

TEST_F(ReloadCounters, ACharacterAtTheCapStays) {
    f->CurrentYear = 1900;
    for (int i = 0; i < 40; ++i) f->RecordTurnLoad();
    EXPECT_EQ(SettingsCopy()[0], vd::reload::kCap);
    EXPECT_EQ(StoreCopy()[0], vd::reload::kCap);
    EXPECT_EQ(SettingsCopy()[1], vd::reload::kInitial);
}

TEST_F(ReloadCounters, WithoutAWritableDocumentsFolderTheFileCopyLivesInTheGameFolder) {
    std::ofstream(dir.File("plainfile")) << "x";
    TfFunc::SetDocumentsDir(dir.File("plainfile"));  // no folder can be made in it
    fs::create_directories(Games() / "B");
    f->CurrentYear = 2000;
    f->RecordTurnLoad();
    EXPECT_EQ(FileCopy(Games() / "B" / "B.sgh"), Counted(21, 1));
    EXPECT_EQ(SettingsCopy(), Counted(21, 1));
    EXPECT_EQ(StoreCopy(), Counted(21, 1));
}

// The probe file is written when a documents folder is first used in a run, not at every turn.
TEST_F(ReloadCounters, EachDocumentsFolderIsProbedOncePerRun) {
    const fs::path probe = Docs() / "QyV" / "QyV.sgh";
    f->CurrentYear = 2000;
    f->RecordTurnLoad();
    const std::string line = FileCopy(probe);
    ASSERT_EQ(line.size(), 32u);
    f->CurrentYear = 2005;
    f->RecordTurnLoad();
    EXPECT_EQ(FileCopy(probe), line);
    std::string both = Counted(21, 1);
    both[21] = vd::reload::kLoadedOnce;
    EXPECT_EQ(FileCopy(Docs() / "QyV" / "B.sgh"), both);

    const fs::path other = dir.File("other-docs");
    TfFunc::SetDocumentsDir(other.string());
    f->RecordTurnLoad();
    EXPECT_EQ(FileCopy(other / "QyV" / "QyV.sgh").size(), 32u);
    EXPECT_EQ(FileCopy(other / "QyV" / "B.sgh"), Counted(22, 1));
    EXPECT_EQ(FileCopy(Docs() / "QyV" / "B.sgh"), both);
}

// A folder probed earlier in the run may stop taking writes. A copy that is refused there, or left
// as it was at its cap, sends the turn to the probe again, and the copy ends up where probing at
// every turn would have put it.
TEST_F(ReloadCounters, ACopyNotWrittenAfterTheProbeGoesWhereAProbeWouldSendIt) {
    std::string capped = vd::reload::Fresh(vd::reload::kInitial);
    capped[21] = vd::reload::kCap;  // the second turn's character
    std::string cappedAfter = capped;
    cappedAfter[20] = vd::reload::kLoadedOnce;
    using Change = void (*)(const fs::path& folder, const fs::path& copy);
    struct Case {
        const char* name;
        Change change;           // made between the two turns
        std::string docsBefore;  // the documents copy before the first turn; empty: none
        std::string docsAfter;   // the documents copy after the second turn; empty: none
        std::string gameAfter;   // the game folder's copy after the second turn; empty: none
    };
    const Case cases[] = {
        {"FolderBecomesAFile",
         [](const fs::path& folder, const fs::path&) {
             fs::remove_all(folder);
             std::ofstream(folder) << "x";
         },
         "", "", Counted(22, 1)},
        // Made again, as a probe makes it.
        {"FolderRemoved", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }, "", Counted(22, 1), ""},
        // The folder takes writes; only the copy is refused, and stays unwritten.
        {"CopyBecomesAFolder",
         [](const fs::path&, const fs::path& copy) {
             fs::remove(copy);
             fs::create_directory(copy);
         },
         "", "", ""},
        {"ProbeRefusedWhileTheCopyIsAtItsCap",
         [](const fs::path& folder, const fs::path&) {
             fs::remove(folder / "QyV.sgh");
             fs::create_directory(folder / "QyV.sgh");
         },
         capped, cappedAfter, Counted(22, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path docs = dir.File(std::string("docs-") + c.name);
        const fs::path folder = docs / "QyV";
        const fs::path copy = folder / (std::string(c.name) + ".sgh");
        TfFunc::SetDocumentsDir(docs.string());
        f->GameName = c.name;
        fs::create_directories(Games() / c.name);
        if (!c.docsBefore.empty()) {
            fs::create_directories(folder);
            std::ofstream(copy) << c.docsBefore << "\r\n";
        }
        f->CurrentYear = 2000;
        f->RecordTurnLoad();
        c.change(folder, copy);
        f->CurrentYear = 2005;
        f->RecordTurnLoad();
        EXPECT_EQ(FileCopy(copy), c.docsAfter);
        EXPECT_EQ(FileCopy(Games() / c.name / (std::string(c.name) + ".sgh")), c.gameAfter);
    }
}

TEST_F(ReloadCounters, AShortOrBrokenCopyDoesNotStopTheOthers) {
    plat::WriteIni(Settings(), "GamesList", "B", "AB");  // shorter than the turn's position
    std::ofstream(Docs() / "QyV" / "B.sgh") << "AAAA\r\nkept line\r\n";
    fs::create_directories(dir.File("keys/UserKeys.ini"));  // the key store cannot be written
    f->CurrentYear = 1920;
    EXPECT_NO_THROW(f->RecordTurnLoad());
    EXPECT_EQ(SettingsCopy(), "ABAAB");
    EXPECT_EQ(FileCopy(Docs() / "QyV" / "B.sgh"), "AAAAB");
    EXPECT_EQ(plat::ReadTextLines((Docs() / "QyV" / "B.sgh").string())->at(1), "kept line");
}

}  // namespace
