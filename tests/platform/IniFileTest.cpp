// The INI rules, writes that keep the other lines, the read cache and deletion.
#include "platform/Errors.h"
#include "platform/HeldFolder.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "CaseName.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <cstring>
#include <cstdint>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

const std::string kSample =
    "; settings of a test\r\n"
    "[General]\r\n"
    "Language=2\r\n"
    "  Path  =  C:\\Games\\a=b  \r\n"
    "Empty=\r\n"
    ";Commented=1\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[ Games ]\r\n"
    "0S=/home/x/g.qxv\r\n"
    "\r\n"
    "[general]\r\n"
    "Language=9\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FollowsTheReadingRules) {
    const auto doc = IniDocument::Parse(kSample);
    const auto& c = GetParam();
    EXPECT_EQ(doc.Read(c.section, c.key).value_or("<missing>"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    ::testing::Values(ReadCase{"General", "Language", "2"},           // first of two equal sections
                      ReadCase{"GENERAL", "language", "2"},           // names ignore case
                      ReadCase{"General", "Path", "C:\\Games\\a=b"},  // blanks trimmed, "=" kept
                      ReadCase{"General", "Empty", ""},
                      ReadCase{"General", "Commented", "<missing>"},  // comment
                      ReadCase{"General", ";Commented", "<missing>"},
                      ReadCase{"General", "NoEquals", "<missing>"},
                      ReadCase{"Games", "0s", "/home/x/g.qxv"},       // blanks in the brackets
                      ReadCase{"Games", "Language", "<missing>"},     // keys belong to their section
                      ReadCase{"Missing", "Language", "<missing>"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        return CaseName(std::string(info.param.section) + "." + info.param.key);
    });

// Reads go through an index of the lines; it must answer as a scan from the top would, also
// after the lines change under it.
TEST(IniFile, ReadsAnswerAsAScanFromTheTopAfterEveryChange) {
    auto doc = IniDocument::Parse(
        "Orphan=before any section\r\n"
        "[A]\r\nk=1\r\nK=2\r\n"
        "[B]\r\nk=b\r\n"
        "[a]\r\nk=3\r\nonly=second\r\n");
    const IniDocument copy = doc;
    EXPECT_EQ(doc.Read("A", "Orphan"), std::nullopt);
    EXPECT_EQ(doc.Read("a", "K"), "1");
    EXPECT_EQ(doc.Read("A", "only"), std::nullopt);  // only in the second [a]

    EXPECT_TRUE(doc.Delete("A", "k"));
    EXPECT_EQ(doc.Read("A", "k"), "2");  // the next one in the first [A], not the second [a]
    doc.Write("B", "new", "x");          // a line inserted above the second [a]
    EXPECT_EQ(doc.Read("B", "new"), "x");
    EXPECT_EQ(doc.Read("B", "k"), "b");
    EXPECT_TRUE(doc.Delete("A", "k"));
    EXPECT_EQ(doc.Read("A", "k"), std::nullopt);
    doc.Write("A", "k", "4");
    EXPECT_EQ(doc.Read("A", "K"), "4");
    doc.Write("C", "k", "c");
    EXPECT_EQ(doc.Read("c", "k"), "c");
    EXPECT_EQ(doc.Serialize(),
              "Orphan=before any section\r\n[A]\r\nk=4\r\n[B]\r\nk=b\r\nnew=x\r\n"
              "[a]\r\nk=3\r\nonly=second\r\n[C]\r\nk=c\r\n");
    // A copy made before the changes still reads its own lines.
    EXPECT_EQ(copy.Read("A", "k"), "1");
    EXPECT_EQ(copy.Read("B", "new"), std::nullopt);
}

// A file of many sections and keys, names repeated in other cases and in other sections, read
// for every name: the index gives what a scan from the top gives.
TEST(IniFile, ManyNamesReadAsAScanFromTheTop) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string text;
    std::vector<std::string> sections;
    for (int s = 0; s < 60; ++s) {
        // Every fifth section repeats an earlier one in upper case; its keys are never read.
        const std::string name = s % 5 == 4 ? lower(sections[std::size_t(s / 2)]) : "Sec" + std::to_string(s);
        sections.push_back(name);
        text += "[" + (s % 5 == 4 ? std::string("SEC") + name.substr(3) : name) + "]\n";
        for (int k = 0; k < 40; ++k) {
            text += (k % 7 == 3 ? "KEY" : "key") + std::to_string(k % 30) + "=" + std::to_string(s * 100 + k) + "\n";
            if (k == 0) text += name + "=own\n";  // a key named as its section
        }
    }
    const auto doc = IniDocument::Parse(text);
    // The scan: the first section of the name, the first key of the name within it.
    const auto lines = SplitLines(text);
    auto scan = [&](const std::string& section, const std::string& key) -> std::optional<std::string> {
        bool seen = false, in = false;
        for (const auto& line : lines) {
            if (line.front() == '[') {
                if (in) return std::nullopt;
                in = !seen && lower(line.substr(1, line.size() - 2)) == lower(section);
                seen = seen || in;
                continue;
            }
            const auto eq = line.find('=');
            if (in && lower(line.substr(0, eq)) == lower(key)) return line.substr(eq + 1);
        }
        return std::nullopt;
    };
    int found = 0;
    for (int s = 0; s < 62; ++s)
        for (const std::string& key : std::vector<std::string>{"key0", "Key7", "kEy29", "key30", "Sec" + std::to_string(s), "sec1"}) {
            const std::string section = "sEc" + std::to_string(s);
            EXPECT_EQ(doc.Read(section, key), scan(section, key)) << section << " " << key;
            found += doc.Read(section, key).has_value();
        }
    EXPECT_GT(found, 150);
}

TEST(IniFile, ReadingAMissingFileGivesEmptyTextAndCreatesNothing) {
    TempDir dir;
    const std::string file = dir.File("Add/QXVSettings.ini");
    EXPECT_EQ(ReadIni(file, "General", "Language"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("Add")));
    DeleteIniKey(file, "General", "Language");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(IniFile, UnreadableFileReadsAsEmpty) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("folder.ini"));
    EXPECT_EQ(ReadIni(dir.File("folder.ini"), "General", "Language"), "");
}

TEST(IniFile, WriteChangesOnlyItsLine) {
    TempDir dir;
    const std::string file = dir.Write("s.ini", "\xEF\xBB\xBF" + kSample);
    WriteIni(file, "general", "PATH", "D:\\new");
    std::string expected = "\xEF\xBB\xBF" + kSample;
    const std::string old = "  Path  =  C:\\Games\\a=b  ";
    expected.replace(expected.find(old), old.size(), "Path=D:\\new");
    EXPECT_EQ(dir.Read("s.ini"), expected);
}

TEST(IniFile, NewKeyGoesAfterTheSectionsLastLineAndNewSectionAtTheEnd) {
    TempDir dir;
    const std::string file = dir.Write("s.ini", "[A]\nx=1\n\n[B]\ny=2");
    WriteIni(file, "A", "z", "3");
    WriteIni(file, "C", "w", "4");
    WriteIni(file, "B", "v", "5");
    EXPECT_EQ(dir.Read("s.ini"), "[A]\nx=1\nz=3\n\n[B]\ny=2\nv=5\n[C]\nw=4\n");
}

TEST(IniFile, WriteCreatesAFileWithCrLfLines) {
    TempDir dir;
    WriteIni(dir.File("new.ini"), "General", "Language", "1");
    EXPECT_EQ(dir.Read("new.ini"), "[General]\r\nLanguage=1\r\n");
    EXPECT_EQ(ReadIni(dir.File("new.ini"), "general", "LANGUAGE"), "1");
}

TEST(IniFile, MixedLineEndsStayAsTheyWere) {
    TempDir dir;
    const std::string file = dir.Write("s.ini", "[A]\rx=1\r\ny=2\n");
    WriteIni(file, "A", "y", "3");
    EXPECT_EQ(dir.Read("s.ini"), "[A]\rx=1\r\ny=3\n");
}

TEST(IniFile, DeleteRemovesOnlyTheKeysLine) {
    TempDir dir;
    const std::string file = dir.Write("s.ini", kSample);
    DeleteIniKey(file, "GAMES", "0s");
    std::string expected = kSample;
    expected.erase(expected.find("0S=/home/x/g.qxv\r\n"), 18);
    EXPECT_EQ(dir.Read("s.ini"), expected);
    DeleteIniKey(file, "Games", "absent");
    EXPECT_EQ(dir.Read("s.ini"), expected);
}

TEST(IniFile, WriteRefusesTextThatWouldChangeOtherKeys) {
    TempDir dir;
    const std::string file = dir.Write("s.ini", "[A]\r\nx=1\r\n");
    EXPECT_THROW(WriteIni(file, "A", "x", "1\r\n[B]"), FileError);
    EXPECT_THROW(WriteIni(file, "A", "k=v", "1"), FileError);
    EXPECT_THROW(WriteIni(file, "A\nB", "k", "1"), FileError);
    EXPECT_THROW(WriteIni(file, "A", " ", "1"), FileError);
    EXPECT_EQ(dir.Read("s.ini"), "[A]\r\nx=1\r\n");
}

TEST(IniFile, RefusedWriteRaisesAndLeavesNothing) {
    TempDir dir;
    EXPECT_THROW(WriteIni(dir.File("no-folder/s.ini"), "A", "x", "1"), FileError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("no-folder")));
}

TEST(IniFile, ReadCacheRedirectsReadsAndDeletionsButNotWrites) {
    TempDir dir;
    const std::string a = dir.Write("a.ini", "[S]\r\nK=from A\r\nD=keep\r\nK=second K of A\r\n");
    const std::string b = dir.Write("b.ini", "[S]\r\nK=from B\r\n");
    OpenIniCache(a);
    EXPECT_TRUE(IniCacheOpen());
    EXPECT_EQ(ReadIni(b, "S", "K"), "from A");
    WriteIni(b, "S", "K", "written");
    EXPECT_EQ(ReadIni(b, "S", "K"), "from A");  // the cache is not refreshed by writes
    DeleteIniKey(b, "S", "D");
    EXPECT_EQ(ReadIni(a, "S", "D"), "");
    DeleteIniKey(b, "S", "K");
    EXPECT_EQ(ReadIni(b, "S", "K"), "second K of A");  // the next one takes the first's place
    CloseIniCache();
    EXPECT_FALSE(IniCacheOpen());
    EXPECT_EQ(ReadIni(b, "S", "K"), "written");
    EXPECT_EQ(ReadIni(a, "S", "D"), "keep");  // the cached deletion never reached the disk
    EXPECT_EQ(dir.Read("b.ini"), "[S]\r\nK=written\r\n");
}

// A file opened into the cache again is read as it now stands: a change of the same size made
// at once, a deletion of the earlier opening, a file gone missing.
TEST(IniFile, ReadCacheOpenedAgainReadsTheFileAsItNowStands) {
    TempDir dir;
    const std::string a = dir.Write("a.ini", "[S]\nK=1\nD=keep\n");
    OpenIniCache(a);
    EXPECT_EQ(ReadIni(a, "S", "K"), "1");
    DeleteIniKey(a, "S", "D");
    CloseIniCache();

    OpenIniCache(a);
    EXPECT_EQ(ReadIni(a, "S", "D"), "keep");
    CloseIniCache();

    dir.Write("a.ini", "[S]\nK=2\nD=keep\n");
    OpenIniCache(a);
    EXPECT_EQ(ReadIni(a, "S", "K"), "2");
    CloseIniCache();

    std::filesystem::remove(a);
    OpenIniCache(a);
    EXPECT_EQ(ReadIni(a, "S", "K"), "");
    CloseIniCache();
}

TEST(IniFile, CacheOfAMissingFileIsEmpty) {
    TempDir dir;
    OpenIniCache(dir.File("missing.ini"));
    EXPECT_EQ(ReadIni(dir.Write("b.ini", "[S]\nK=1\n"), "S", "K"), "");
    CloseIniCache();
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.ini")));
}

TEST(IniFile, KeysListsASectionInFileOrder) {
    const auto doc = IniDocument::Parse(kSample);
    EXPECT_EQ(doc.Keys("general"), (std::vector<std::string>{"Language", "Path", "Empty"}));
    EXPECT_TRUE(doc.Keys("none").empty());
}

TEST(AtomicWrite, KeepsPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string file = dir.Write("data/f.ini", "old");
    ::chmod(file.c_str(), 0640);
    WriteFileAtomic(file, "new");
    EXPECT_EQ(dir.Read("data/f.ini"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("data")), {}), 1);
}

// The new version takes the name in one step: a reader that opened the old one goes on reading
// it, the next one finds the new one, and another name of the old file keeps the old content.
TEST(AtomicWrite, ReplacesTheNameOnlyAndLeavesOpenReadersTheOldVersion) {
    TempDir dir;
    const std::string file = dir.Write("game/Act1.ini", "old state");
    std::filesystem::create_hard_link(file, dir.File("game/copy.ini"));
    std::ifstream reader(file, std::ios::binary);
    WriteFileAtomic(file, "new state");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old state");
    EXPECT_EQ(dir.Read("game/Act1.ini"), "new state");
    EXPECT_EQ(dir.Read("game/copy.ini"), "old state");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("game")), {}), 2);
}

std::size_t OpenFiles() {
    return std::size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// The old versions are let go behind the program's back, also when a file is replaced far more
// often than they are let go at a time: in the end none of them is held open.
TEST(AtomicWrite, LetsEveryOldVersionGo) {
    TempDir dir;
    const std::string file = dir.Write("Add/QXVSettings.ini", "0");
    // Versions that earlier writes left to be let go may still be open here.
    const std::size_t before = OpenFiles();
    for (int i = 1; i <= 300; ++i) {
        WriteFileAtomic(file, std::to_string(i));
        ASSERT_EQ(dir.Read("Add/QXVSettings.ini"), std::to_string(i));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("Add")), {}), 1);
    // Letting go takes its own time; ten seconds is far more than it ever needs.
    for (int wait = 0; wait < 1000 && OpenFiles() > before; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(OpenFiles(), before);
}

// What a write cut off left beside the file a while ago goes; a temporary file of a write under
// way (changed within the minute), another file's, a link and anything of another name stay.
TEST(AtomicWrite, StaleTemporariesOfAFileAreRemovedAndNothingElse) {
    TempDir dir;
    const std::string file = dir.Write("Add/QXVSettings.ini", "[Games]\r\n");
    auto aged = [&](const std::string& name) {
        const std::string path = dir.Write("Add/" + name, "x");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    };
    aged(".QXVSettings.ini.Ab3dE9");
    aged(".QXVSettings.ini.Zz9Zz9");
    aged(".QXVSettings.ini.toolong1");
    aged(".Other.ini.Ab3dE9");
    aged("QXVSettings.ini.Ab3dE9");
    dir.Write("Add/.QXVSettings.ini.Fresh1", "x");
    std::filesystem::create_symlink(file, dir.File("Add/.QXVSettings.ini.Link01"));
    RemoveStaleTemporaries(file);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.File("Add"))) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".Other.ini.Ab3dE9", ".QXVSettings.ini.Fresh1", ".QXVSettings.ini.Link01",
                                              ".QXVSettings.ini.toolong1", "QXVSettings.ini", "QXVSettings.ini.Ab3dE9"}));
}

// A link planted under the name of a file we write must not make us overwrite its target.
TEST(AtomicWrite, ReplacesALinkAndLeavesItsTargetAlone) {
    TempDir dir;
    const std::string mine = dir.Write("mine/notes.txt", "my own file");
    ::chmod(mine.c_str(), 0600);
    std::filesystem::create_directories(dir.File("game"));
    std::filesystem::create_symlink(mine, dir.File("game/1-1905.ini"));
    std::filesystem::create_symlink(dir.File("nowhere"), dir.File("game/dangling.ini"));
    WriteFileAtomic(dir.File("game/1-1905.ini"), "state");
    WriteFileAtomic(dir.File("game/dangling.ini"), "list");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("game/1-1905.ini")));
    EXPECT_EQ(dir.Read("game/1-1905.ini"), "state");
    EXPECT_EQ(dir.Read("game/dangling.ini"), "list");
    EXPECT_EQ(dir.Read("mine/notes.txt"), "my own file");
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
    // The new file is ours with the usual permissions, not those of the link's target.
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("game/1-1905.ini").c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct IfChangedCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* after;
    bool written;
};

// The case's file as it stands before the write, and what every write must leave behind.
class WriteIfChangedTest : public ::testing::TestWithParam<IfChangedCase> {
protected:
    void SetUp() override {
        if (c.before) dir.Write("f.ini", c.before);
        before = Inode(file);
    }
    // The case's new bytes under the name, in a new file exactly when they were written, and
    // nothing else in the folder.
    void ExpectAfter() {
        EXPECT_EQ(dir.Read("f.ini"), c.after);
        EXPECT_EQ(Inode(file) != before, c.written);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }

    const IfChangedCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.File("f.ini");
    ino_t before = 0;
};

// A file is replaced (a new inode under the name) exactly when its bytes change.
TEST_P(WriteIfChangedTest, ReplacesTheFileOnlyWhenItsBytesChange) {
    EXPECT_EQ(WriteFileIfChanged(file, c.after), c.written);
    ExpectAfter();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteIfChangedTest,
    ::testing::Values(IfChangedCase{"Missing", nullptr, "a\r\n", true},
                      IfChangedCase{"Same", "a\r\nb\r\n", "a\r\nb\r\n", false},
                      IfChangedCase{"SameEmpty", "", "", false},
                      IfChangedCase{"SameSizeOtherBytes", "a\r\nb\r\n", "a\r\nc\r\n", true},
                      IfChangedCase{"Longer", "a\r\n", "a\r\nb\r\n", true},
                      IfChangedCase{"Shorter", "a\r\nb\r\n", "a\r\n", true},
                      IfChangedCase{"OtherLineEnds", "a\nb\n", "a\r\nb\r\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ChangeFile writes as WriteFileIfChanged does, given the bytes that the file held.
TEST_P(WriteIfChangedTest, ChangeFileSeesTheBytesAndWritesOnlyAChange) {
    std::optional<std::string> seen;
    EXPECT_EQ(ChangeFile(file,
                         [&](const std::string* bytes) {
                             if (bytes) seen = *bytes;
                             return std::string(c.after);
                         }),
              c.written);
    EXPECT_EQ(seen, c.before ? std::optional<std::string>(c.before) : std::nullopt);
    ExpectAfter();
}

// A link is read through and replaced, its target left alone; a name that holds no file is refused
// as WriteFileIfChanged refuses it; a change that raises writes nothing.
TEST(ChangeFile, ReadsThroughALinkAndReplacesItAndRefusesWhatIsNoFile) {
    TempDir dir;
    const std::string mine = dir.Write("mine/notes.txt", "state");
    std::filesystem::create_symlink(mine, dir.File("1-1905.ini"));
    std::string seen;
    auto same = [&](const std::string* bytes) {
        seen = bytes ? *bytes : "<none>";
        return std::string("state");
    };
    EXPECT_TRUE(ChangeFile(dir.File("1-1905.ini"), same));
    EXPECT_EQ(seen, "state");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("1-1905.ini")));
    EXPECT_EQ(dir.Read("1-1905.ini"), "state");
    EXPECT_EQ(dir.Read("mine/notes.txt"), "state");

    std::filesystem::create_directories(dir.File("folder"));
    EXPECT_THROW(ChangeFile(dir.File("folder"), same), FileError);
    EXPECT_EQ(seen, "<none>");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));

    const std::string kept = dir.Write("kept.ini", "old");
    const ino_t inode = Inode(kept);
    EXPECT_THROW(ChangeFile(kept, [](const std::string*) -> std::string { throw FileError("refused"); }), FileError);
    EXPECT_EQ(dir.Read("kept.ini"), "old");
    EXPECT_EQ(Inode(kept), inode);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4);
}

// The value is read as ReadIni reads it, from the read cache while that is open, and written to
// the named file as WriteIniIfChanged writes it.
TEST(IniFile, ChangeIniValueReadsAsReadIniAndWritesOnlyAChange) {
    TempDir dir;
    const std::string a = dir.Write("a.ini", "[S]\r\nK=1\r\n");
    const std::string b = dir.Write("b.ini", "; b\n[S]\nK=5\nL=x\n");
    auto add = [](const std::string& v) { return std::to_string(std::stoi(v.empty() ? "0" : v) + 1); };
    EXPECT_TRUE(ChangeIniValue(b, "s", "k", add));
    EXPECT_EQ(dir.Read("b.ini"), "; b\n[S]\nK=6\nL=x\n");
    const ino_t inode = Inode(b);
    EXPECT_FALSE(ChangeIniValue(b, "S", "L", [](const std::string& v) { return v; }));
    EXPECT_EQ(Inode(b), inode);
    EXPECT_TRUE(ChangeIniValue(dir.File("new.ini"), "S", "K", add));
    EXPECT_EQ(dir.Read("new.ini"), "[S]\r\nK=1\r\n");

    OpenIniCache(a);
    EXPECT_TRUE(ChangeIniValue(b, "S", "K", add));
    CloseIniCache();
    EXPECT_EQ(dir.Read("b.ini"), "; b\n[S]\nK=2\nL=x\n");
    EXPECT_EQ(dir.Read("a.ini"), "[S]\r\nK=1\r\n");
}

// The comparison reads the file in blocks: the same bytes are found the same, and one byte more
// or one other byte at the end found different, whatever the size against the block.
TEST(WriteIfChanged, ComparesFilesOfEverySizeAroundItsReadBlockToTheEnd) {
    TempDir dir;
    const std::string file = dir.File("f.ini");
    for (const std::size_t size : {std::size_t(1), std::size_t(65535), std::size_t(65536), std::size_t(65537),
                                   std::size_t(131072), std::size_t(131073)}) {
        SCOPED_TRACE(size);
        std::string bytes(size, 'a');
        for (std::size_t i = 0; i < size; i += 61) bytes[i] = char('0' + i % 10);
        dir.Write("f.ini", bytes);
        const ino_t first = Inode(file);
        EXPECT_FALSE(WriteFileIfChanged(file, bytes));
        EXPECT_EQ(Inode(file), first);
        dir.Write("f.ini", bytes + "b");
        EXPECT_TRUE(WriteFileIfChanged(file, bytes));
        EXPECT_EQ(dir.Read("f.ini"), bytes);
        std::string other = bytes;
        other.back() = 'z';
        dir.Write("f.ini", other);
        EXPECT_TRUE(WriteFileIfChanged(file, bytes));
        EXPECT_EQ(dir.Read("f.ini"), bytes);
        EXPECT_TRUE(WriteFileIfChanged(file, bytes + "b"));
        EXPECT_EQ(dir.Read("f.ini"), bytes + "b");
    }
}

// A link is never taken as the file it points to, even when that holds the same bytes.
TEST(WriteIfChanged, ReplacesALinkToTheSameBytes) {
    TempDir dir;
    const std::string mine = dir.Write("mine/notes.txt", "state");
    std::filesystem::create_symlink(mine, dir.File("1-1905.ini"));
    EXPECT_TRUE(WriteFileIfChanged(dir.File("1-1905.ini"), "state"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("1-1905.ini")));
    EXPECT_EQ(dir.Read("1-1905.ini"), "state");
    EXPECT_EQ(dir.Read("mine/notes.txt"), "state");
}

// The same bytes under a second name become a second name of the file; anything that would make
// the two differ (other bytes, other permissions, a link, a missing twin) writes a file instead.
// Either way each name goes on alone: the next version of one leaves the other as it was.
TEST(WriteIfChanged, TakesATwinHoldingTheSameBytesAsASecondName) {
    TempDir dir;
    const std::string act = dir.Write("game/Act2.ini", "state 1905");
    const std::string fin = dir.File("game/2-1905Fin.ini");
    EXPECT_TRUE(WriteFileIfChanged(fin, "state 1905", act));
    EXPECT_EQ(Inode(fin), Inode(act));
    EXPECT_FALSE(WriteFileIfChanged(fin, "state 1905", act));
    EXPECT_TRUE(WriteFileIfChanged(act, "state 1910", fin));
    EXPECT_NE(Inode(fin), Inode(act));
    EXPECT_EQ(dir.Read("game/2-1905Fin.ini"), "state 1905");
    EXPECT_EQ(dir.Read("game/Act2.ini"), "state 1910");
    // An older version under the name is replaced by the twin in one step.
    EXPECT_TRUE(WriteFileIfChanged(fin, "state 1910", act));
    EXPECT_EQ(Inode(fin), Inode(act));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("game")), {}), 2);

    const std::string other = dir.Write("game/other.ini", "other bytes");
    const std::string locked = dir.Write("game/locked.ini", "state 1910");
    ::chmod(locked.c_str(), 0400);
    const std::string outside = dir.Write("mine/notes.txt", "state 1910");
    std::filesystem::create_symlink(outside, dir.File("game/planted.ini"));
    for (const std::string& twin : {other, locked, dir.File("game/planted.ini"), dir.File("game/missing.ini"),
                                    std::string()}) {
        SCOPED_TRACE(twin);
        const std::string file = dir.File("game/copy.ini");
        EXPECT_TRUE(WriteFileIfChanged(file, "state 1910", twin));
        EXPECT_EQ(dir.Read("game/copy.ini"), "state 1910");
        EXPECT_NE(Inode(file), Inode(twin));
        EXPECT_NE(Inode(file), Inode(outside));
        std::filesystem::remove(file);
    }
    EXPECT_EQ(dir.Read("game/other.ini"), "other bytes");
    EXPECT_EQ(dir.Read("mine/notes.txt"), "state 1910");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("game")), {}), 5);
}

// A batch's files are fingerprinted with XXH64 (seed 0), which saves' markers carry: the values of
// the algorithm's own for each way its end is reached (under 4, 8 and 32 bytes, exactly 32, and
// the lanes with every kind of tail), whatever the bytes' alignment.
TEST(Fingerprint, IsXxh64) {
    struct Case {
        std::string bytes;
        uint64_t print;
    };
    const std::string line = "CurrentYear=2000\r\n";
    std::string seven;
    for (int i = 0; i < 7; ++i) seven += line;
    const Case cases[] = {
        {"", 0xef46db3751d8e999ULL},
        {"a", 0xd24ec4f1a98c6e5bULL},
        {"abc", 0x44bc2cf5ad770999ULL},
        {line, 0x592aada1d68d4715ULL},
        {"0123456789abcdefghijklmnopqrstu", 0x80adfc1d42020f39ULL},
        {"0123456789abcdefghijklmnopqrstuv", 0xbf7c9dbe16b5c6e2ULL},
        {seven, 0x39bf58d95ef27e41ULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::Fingerprint(c.bytes), c.print) << c.bytes.size() << " bytes";
        const std::string shifted = "x" + c.bytes;
        EXPECT_EQ(plat::Fingerprint(std::string_view(shifted).substr(1)), c.print) << c.bytes.size() << " bytes, shifted";
    }
    // The fingerprint of earlier markers stays FNV-1a.
    EXPECT_EQ(plat::FnvFingerprint(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(plat::FnvFingerprint("a"), 0xaf63dc4c8601ec8cULL);
}

// In a batch the replacements keep their names' old versions until Commit renames them into
// place after the journal, and new names stay free until then, whichever way their file is made
// (by itself or as a link to a twin); files left as they were are not held back, and the batch
// names every file it was asked to write. A batch left without Commit leaves every name as it was
// and no file behind, and a rename that fails at Commit is reported with the versions after it
// removed. A batch opened inside another joins it.
TEST(WriteBatch, HoldsReplacementsBackUntilCommit) {
    TempDir dir;
    const std::string a = dir.Write("Act1.ini", "a 1905"), b = dir.Write("Act2.ini", "b 1905");
    const std::string same = dir.Write("same.ini", "same"), twin = dir.Write("2-1910.ini", "b 1910");
    const ino_t sameInode = Inode(same);
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir.Path()), {}); };
    {
        WriteBatch batch(dir.Path());
        EXPECT_TRUE(WriteFileIfChanged(a, "a 1910"));
        {
            WriteBatch inner(dir.Path());
            EXPECT_TRUE(WriteFileIfChanged(b, "b 1910", twin));
            inner.Commit(dir.File("inner.ini"), "inner");
        }
        EXPECT_FALSE(WriteFileIfChanged(same, "same"));
        EXPECT_TRUE(WriteFileIfChanged(dir.File("new.ini"), "new"));
        EXPECT_TRUE(WriteFileIfChanged(dir.File("Act3.ini"), "b 1910", twin));
        for (const char* fresh : {"new.ini", "Act3.ini", "inner.ini"})
            EXPECT_FALSE(std::filesystem::exists(dir.File(fresh))) << fresh;
        EXPECT_EQ(dir.Read("Act1.ini"), "a 1905");
        EXPECT_EQ(dir.Read("Act2.ini"), "b 1905");
        std::vector<std::string> named;
        for (const WriteBatch::File& f : batch.Files()) named.push_back(f.path);
        EXPECT_EQ(named, (std::vector<std::string>{a, b, dir.File("inner.ini"), same, dir.File("new.ini"), dir.File("Act3.ini")}));
        EXPECT_EQ(batch.Files()[3].fingerprint, Fingerprint("same"));
        batch.Commit(dir.File("journal.ini"), "journal");
    }
    EXPECT_EQ(dir.Read("Act1.ini"), "a 1910");
    EXPECT_EQ(dir.Read("Act2.ini"), "b 1910");
    EXPECT_EQ(dir.Read("new.ini"), "new");
    EXPECT_EQ(dir.Read("journal.ini"), "journal");
    EXPECT_EQ(Inode(b), Inode(twin));
    EXPECT_EQ(Inode(dir.File("Act3.ini")), Inode(twin));
    EXPECT_EQ(Inode(same), sameInode);
    EXPECT_EQ(files(), 8);

    try {
        WriteBatch batch(dir.Path());
        WriteFileAtomic(a, "a 1915");
        WriteFileAtomic(dir.File("Act4.ini"), "d 1915");
        throw FileError("the save stops");
    } catch (const FileError&) {
    }
    EXPECT_EQ(dir.Read("Act1.ini"), "a 1910");
    EXPECT_EQ(files(), 8);

    {
        WriteBatch batch(dir.Path());
        WriteFileAtomic(a, "a 1920");
        WriteFileAtomic(b, "b 1920");
        WriteFileAtomic(same, "other");
        // The first name turns into a folder before the renames.
        std::filesystem::remove(a);
        std::filesystem::create_directories(dir.File("Act1.ini/inside"));
        EXPECT_THROW(batch.Commit(dir.File("journal.ini"), "journal 2"), FileError);
    }
    EXPECT_EQ(dir.Read("Act2.ini"), "b 1910");
    EXPECT_EQ(dir.Read("same.ini"), "same");
    EXPECT_EQ(files(), 8);
}

// A name written twice in one batch holds, after the commit, the version written last, which is
// the one the batch's journal names: also when that version is what the name held before the
// batch, or what the first write waits with, and also as a second name of a twin.
TEST(WriteBatch, ANameWrittenTwiceHoldsTheVersionWrittenLast) {
    struct Case {
        const char* what;
        std::vector<std::string> writes;  // "=" before a version: written with the twin
    };
    const Case cases[] = {
        {"back to what the name held", {"new", "old"}},
        {"back to what the name held, through the twin", {"new", "=twin"}},
        {"the same version twice", {"new", "new"}},
        {"to a third version", {"new", "third"}},
        {"from the twin to what the name held", {"=twin", "old"}},
        {"away from what the name held and back twice", {"new", "old", "new", "old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.Write("Act1.ini", "old");
        const std::string twin = dir.Write("1-1910.ini", "twin");
        {
            WriteBatch batch(dir.Path());
            for (const std::string& w : c.writes) {
                if (w[0] == '=')
                    WriteFileIfChanged(file, w.substr(1), twin);
                else
                    WriteFileIfChanged(file, w);
            }
            ASSERT_EQ(batch.Files().size(), c.writes.size());
            EXPECT_EQ(batch.Files().back().fingerprint, Fingerprint(c.writes.back().substr(c.writes.back()[0] == '=')));
            batch.Commit(dir.File("journal.ini"), "journal");
        }
        const std::string last = c.writes.back()[0] == '=' ? c.writes.back().substr(1) : c.writes.back();
        EXPECT_EQ(dir.Read("Act1.ini"), last);
        EXPECT_EQ(dir.Read("1-1910.ini"), "twin");
        // Nothing waits any more.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
    }
}

// A batch takes the writes of the files of its own folder alone: a write of any other file while
// it is open (another folder, a folder inside its own) goes in at once and is no file of the batch,
// and a batch of another folder cannot be opened inside it.
TEST(WriteBatch, TakesTheFilesOfItsFolderAlone) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("game/RST"));
    std::filesystem::create_directories(dir.File("settings"));
    {
        WriteBatch batch(dir.File("game"));
        WriteFileIfChanged(dir.File("game/Act1.ini"), "a");
        WriteFileIfChanged(dir.File("settings/Verdanth.ini"), "s");
        WriteFileAtomic(dir.File("game/RST/1.ini"), "r");
        EXPECT_EQ(dir.Read("settings/Verdanth.ini"), "s");
        EXPECT_EQ(dir.Read("game/RST/1.ini"), "r");
        EXPECT_FALSE(std::filesystem::exists(dir.File("game/Act1.ini")));
        ASSERT_EQ(batch.Files().size(), 1u);
        EXPECT_EQ(batch.Files()[0].path, dir.File("game/Act1.ini"));
        EXPECT_THROW(WriteBatch other(dir.File("settings")), std::logic_error);
        batch.Commit(dir.File("game/Save1.ini"), "journal");
    }
    EXPECT_EQ(dir.Read("game/Act1.ini"), "a");
}

// Each writer gives the new version the permissions of the version it replaces, or the user's
// usual ones for a new name, and refuses a name that holds no file, leaving nothing behind.
TEST(AtomicWrite, GivesTheReplacedFilesPermissionsAndRefusesWhatIsNoFile) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct Writer {
        const char* name;
        void (*write)(const std::string&, std::string_view);
    };
    const Writer writers[] = {{"WriteFileAtomic", [](const std::string& f, std::string_view b) { WriteFileAtomic(f, b); }},
                              {"WriteFileIfChanged", [](const std::string& f, std::string_view b) { WriteFileIfChanged(f, b); }}};
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        struct Case {
            const char* file;
            int before;  // -1: no file
            mode_t expected;
        };
        for (const Case& c : {Case{"a.ini", 0640, 0640}, Case{"b.ini", 0600, 0600}, Case{"c.ini", 0777, 0777},
                              Case{"d.ini", 02644, 02644}, Case{"e.ini", -1, mode_t(0666 & ~mask)}}) {
            SCOPED_TRACE(c.file);
            const std::string file = dir.File(c.file);
            if (c.before >= 0) {
                dir.Write(c.file, "old");
                ASSERT_EQ(::chmod(file.c_str(), mode_t(c.before)), 0);
            }
            w.write(file, "new");
            EXPECT_EQ(dir.Read(c.file), "new");
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.expected);
        }
        std::filesystem::create_directories(dir.File("folder"));
        EXPECT_THROW(w.write(dir.File("folder"), "new"), FileError);
        EXPECT_THROW(w.write(dir.File("missing/x.ini"), "new"), FileError);
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 6);
    }
}

// A name that holds no file is refused by every writer saying what it holds, and a FIFO under the
// name is never opened so as to wait for a writer at its other end.
TEST(AtomicWrite, RefusesWhatIsNoFileSayingWhatItIs) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("folder"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.File("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Writer {
        const char* name;
        void (*write)(const std::string&);
    };
    const Writer writers[] = {
        {"WriteFileAtomic", [](const std::string& f) { WriteFileAtomic(f, "new"); }},
        {"WriteFileIfChanged", [](const std::string& f) { WriteFileIfChanged(f, "new"); }},
        {"ReplacementFile", [](const std::string& f) { ReplacementFile file(f); }},
        {"ChangeFile", [](const std::string& f) { ChangeFile(f, [](const std::string*) { return std::string("new"); }); }},
    };
    const std::pair<const char*, const char*> names[] = {
        {"folder", "It is a folder, not a file."},
        {"pipe", "It is a FIFO (a named pipe), not a file."},
        {"socket", "It is a socket, not a file."},
    };
    for (const Writer& w : writers)
        for (const auto& [name, said] : names) {
            SCOPED_TRACE(std::string(w.name) + " " + name);
            const std::string path = dir.File(name);
            try {
                w.write(path);
                ADD_FAILURE() << "written";
            } catch (const FileError& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot write the file\r\r" + path + "\r\r" + said);
            }
        }
    ::close(sock);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

// Whether a file may be written is answered as the system answers it for the user: a file that
// the user may not write is refused even when it already holds the bytes, and a file of another
// user is written when its permissions let the user write it. The superuser may write anything,
// so under it the question is put to another user, in a run of this test of its own.
TEST(AtomicWrite, AsksWhetherAFileMayBeWrittenAsTheSystemDoes) {
    constexpr uid_t kOther = 65534;
    struct Case {
        const char* file;
        bool mine;  // else the superuser's, made before the run as another user
        mode_t mode;
        bool same;  // the bytes written are those the file holds
    };
    const Case cases[] = {{"mine-rw-same.ini", true, 0644, true},  {"mine-rw-new.ini", true, 0600, false},
                          {"mine-ro-same.ini", true, 0444, true},  {"mine-ro-new.ini", true, 0400, false},
                          {"root-ro-same.ini", false, 0644, true}, {"root-ro-new.ini", false, 0644, false},
                          {"root-rw-same.ini", false, 0666, true}, {"root-rw-new.ini", false, 0666, false}};
    const char* prepared = std::getenv("VERDANTH_TEST_OTHER_USER_DIR");
    if (::getuid() == 0 && !prepared) {
        // One folder holds the superuser's files, a copy of this program (the build folder may be
        // closed to others) and the other run's own temporary folders. The other user reaches it
        // as its working folder alone, entered before the switch of user, because the folders
        // above it may be closed to others too (a private TMPDIR is): its paths are all relative.
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        for (const Case& c : cases)
            if (!c.mine) {
                dir.Write(c.file, "old");
                ASSERT_EQ(::chmod(dir.File(c.file).c_str(), c.mode), 0);
            }
        const std::string exe = dir.File("file-tests");
        std::filesystem::copy_file("/proc/self/exe", exe);
        ASSERT_EQ(::chmod(exe.c_str(), 0755), 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TMPDIR=", 7) != 0) env.emplace_back(*e);
        env.push_back("TMPDIR=.");
        env.push_back("VERDANTH_TEST_OTHER_USER_DIR=.");
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = "./file-tests";
        std::string filter = "--gtest_filter=AtomicWrite.AsksWhetherAFileMayBeWrittenAsTheSystemDoes";
        char* argv[] = {program.data(), filter.data(), nullptr};
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(dir.Path().c_str()) == 0 && ::setgroups(0, nullptr) == 0 && ::setgid(kOther) == 0 &&
                ::setuid(kOther) == 0)
                ::execve(program.c_str(), argv, envp.data());
            ::_exit(77);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this test program cannot run as another user";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the run as another user failed";
        return;
    }
    TempDir own;
    for (const Case& c : cases) {
        if (!c.mine && !prepared) continue;
        SCOPED_TRACE(c.file);
        const std::string file = c.mine ? own.Write(c.file, "old") : std::string(prepared) + "/" + c.file;
        if (c.mine) {
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        const bool mayWrite = ::access(file.c_str(), W_OK) == 0;
        const std::string bytes = c.same ? "old" : "new";
        for (bool ifChanged : {true, false}) {
            if (mayWrite) {
                EXPECT_EQ(ifChanged ? WriteFileIfChanged(file, bytes) : (WriteFileAtomic(file, bytes), true),
                          !c.same || !ifChanged);
                EXPECT_EQ(ReadFileBytes(file), bytes);
            } else {
                EXPECT_THROW(ifChanged ? WriteFileIfChanged(file, bytes) : (WriteFileAtomic(file, bytes), true), FileError);
                EXPECT_EQ(ReadFileBytes(file), "old");
            }
        }
    }
}

// In a folder with a default access list, a new file's mode comes from the list rather than the
// user's mask; the new version of a file still gets exactly the mode of the version it replaces.
TEST(AtomicWrite, KeepsTheModeInAFolderWithADefaultAccessList) {
    TempDir dir;
    // owner rw, owning group r, others nothing: a file made as 0644 comes out 0640.
    auto entry = [](std::uint16_t tag, std::uint16_t perm) {
        std::string e(8, '\0');
        std::memcpy(e.data(), &tag, 2);
        std::memcpy(e.data() + 2, &perm, 2);
        const std::uint32_t id = 0xffffffffu;
        std::memcpy(e.data() + 4, &id, 4);
        return e;
    };
    const std::uint32_t version = 2;
    std::string acl(reinterpret_cast<const char*>(&version), 4);
    acl += entry(0x01, 6) + entry(0x04, 4) + entry(0x20, 0);
    if (::setxattr(dir.Path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    const std::string file = dir.File("Act1.ini");
    ASSERT_EQ(::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0644)), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    WriteFileAtomic(file, "1905");
    EXPECT_TRUE(WriteFileIfChanged(file, "1910"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadFileBytes(file), "1910");
}

TEST(WriteIfChanged, IniValueWrittenAgainLeavesTheFile) {
    TempDir dir;
    const std::string file = dir.Write("s.ini", kSample);
    const ino_t before = Inode(file);
    EXPECT_FALSE(WriteIniIfChanged(file, "games", "0s", "/home/x/g.qxv"));
    EXPECT_EQ(Inode(file), before);
    EXPECT_TRUE(WriteIniIfChanged(file, "Games", "0S", "/home/x/h.qxv"));
    EXPECT_EQ(ReadIni(file, "Games", "0S"), "/home/x/h.qxv");
    // Otherwise exactly what WriteIni writes: a new key, a new file.
    EXPECT_TRUE(WriteIniIfChanged(file, "Games", "1S", "x"));
    EXPECT_TRUE(WriteIniIfChanged(dir.File("new.ini"), "A", "k", "v"));
    EXPECT_EQ(dir.Read("new.ini"), "[A]\r\nk=v\r\n");
}

TEST(FileRead, RefusesLinksWhenAskedAndAnythingButARegularFile) {
    TempDir dir;
    const std::string target = dir.Write("outside.txt", "secret\n");
    std::filesystem::create_symlink(target, dir.File("link.ini"));
    EXPECT_EQ(ReadFileBytes(dir.File("link.ini")), "secret\n");
    EXPECT_EQ(ReadFileBytes(dir.File("link.ini"), Links::Refuse), std::nullopt);
    EXPECT_EQ(ReadTextLines(dir.File("link.ini"), Links::Refuse), std::nullopt);
    EXPECT_EQ(ReadTextLines(target, Links::Refuse), (std::vector<std::string>{"secret"}));
    // A pipe under the name would block the reader for good; a folder is no file either.
    ASSERT_EQ(::mkfifo(dir.File("pipe.ini").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBytes(dir.File("pipe.ini")), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.Path()), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.File("missing.ini")), std::nullopt);
}

TEST(TextLines, AcceptsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLines("\n"), (std::vector<std::string>{""}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("a\r\r\nb\rc\n\rd\r"), (std::vector<std::string>{"a", "", "b", "c", "", "d"}));
    EXPECT_EQ(SplitLines("x\ry\rz\n"), (std::vector<std::string>{"x", "y", "z"}));
}

// Lines are found a word at a time: every line end must be seen wherever it falls, beside
// other bytes below a space (tab, form feed) or above 127, which must not end a line.
TEST(TextLines, LineEndsAreFoundAtEveryPositionOfALongLine) {
    auto reference = [](const std::string& text) {
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') continue;
            lines.emplace_back(text.data() + start, i - start);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        if (start < text.size()) lines.emplace_back(text.data() + start, text.size() - start);
        return lines;
    };
    const std::string fillers[] = {"abcdefghijklmnopqrstuvwxyz0123456789", "\t\x0c\x0e\x01 =\x7f\xc3\xa4\xff\x0b\x0d"};
    for (const std::string& filler : fillers)
        for (const char* end : {"\r\n", "\n", "\r"})
            for (std::size_t at = 0; at <= 20; ++at) {
                std::string text = filler.substr(0, at) + end + filler.substr(at % 7) + end + filler.substr(0, at % 11);
                SCOPED_TRACE(::testing::PrintToString(text));
                EXPECT_EQ(SplitLineViews(text), reference(text));
            }
}

// A file larger than the limit is refused before a byte of it is read, so that one planted in a
// shared folder costs nothing however large it claims to be; one that grows past the limit while
// it is read is refused once it has passed it. A file of exactly the limit is read whole.
TEST(FileRead, AFileLargerThanTheLimitIsRefusedWithoutBeingTaken) {
    TempDir dir;
    // Sparse: it holds no blocks on the disk.
    const std::string planted = dir.File("2-1935Fin.ini");
    const int fd = ::open(planted.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(kReadLimit) + 1), 0);
    ::close(fd);
    EXPECT_EQ(ReadFileBytes(planted, Links::Refuse), std::nullopt);
    EXPECT_EQ(ReadTextLines(planted), std::nullopt);
    EXPECT_EQ(WhyUnreadable(planted, Links::Refuse), Unreadable::TooLarge);

    const std::string ten = dir.Write("ten.txt", "0123456789");
    EXPECT_EQ(ReadFileBytes(ten, Links::Refuse, 10), "0123456789");
    EXPECT_EQ(WhyUnreadable(ten, Links::Refuse, nullptr, 10), Unreadable::No);
    EXPECT_EQ(ReadFileBytes(ten, Links::Refuse, 9), std::nullopt);
    EXPECT_EQ(WhyUnreadable(ten, Links::Refuse, nullptr, 9), Unreadable::TooLarge);

    // The system's files say they are empty and are read as far as they go: as a file that grows
    // after the look at its size.
    const std::string growing = "/proc/self/status";
    ASSERT_GT(ReadFileBytes(growing).value_or("").size(), 64u);
    EXPECT_EQ(ReadFileBytes(growing, Links::Follow, 64), std::nullopt);
}

}  // namespace
