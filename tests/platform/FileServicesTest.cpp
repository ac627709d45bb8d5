// Display numbers, colours, paths, the per-user key store and ZIP archives read back.
#include "platform/Colours.h"
#include "platform/DisplayNumbers.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/UserKeyStore.h"
#include "platform/ZipArchive.h"
#include "CaseName.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

// Checks the platform layer's number formatting, colour packing, path joining, per-user key store
// and ZIP writing against literal expected values. The decimal separator, the program folder and
// the key store's file are settings of the whole process, so the tests set what they rely on
// before they check it. The ZIP tests build a small folder tree, run WriteZipArchive on it and
// read the result back with libzip, mostly through ReadArchive. The memory test does its writing
// in a forked child, so that the limit it sets never touches the test program itself.
struct FixedCase {
    double x;
    int decimals;
    const char* expected;
};

// Sets the comma before each case and puts the point back afterwards, also after a failed check,
// because the separator outlives the test and would change the texts of later ones.
class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {
protected:
    void SetUp() override { SetDecimalSeparator(","); }
    void TearDown() override { SetDecimalSeparator("."); }
};

TEST_P(FormatFixedTest, WritesTheUsersSeparatorWithoutGrouping) {
    EXPECT_EQ(FormatFixed(GetParam().x, GetParam().decimals), GetParam().expected);
}

// Halves round away from zero (2.5 gives 3, -2.5 gives -3), and 1.005 gives 1,01 although the
// nearest double lies just below it. Rounding may carry into a new digit (9.9996 gives 10,000),
// and a value that rounds to zero loses its minus sign. Past 12 significant digits the decimals
// are filled with zeros, and very large values take the exponent form.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatFixedTest,
    ::testing::Values(FixedCase{150.4, 0, "150"}, FixedCase{100, 1, "100,0"}, FixedCase{10, 2, "10,00"},
                      FixedCase{1, 3, "1,000"}, FixedCase{-2.5, 3, "-2,500"}, FixedCase{1234567.891, 2, "1234567,89"},
                      FixedCase{2.5, 0, "3"}, FixedCase{-2.5, 0, "-3"}, FixedCase{0.125, 2, "0,13"},
                      FixedCase{1.005, 2, "1,01"}, FixedCase{9.9996, 3, "10,000"}, FixedCase{0.0004, 3, "0,000"},
                      FixedCase{-0.0004, 3, "0,000"}, FixedCase{0, 0, "0"}, FixedCase{0.5, 0, "1"},
                      FixedCase{123456789012.345, 2, "123456789012,00"},  // 12 significant digits
                      FixedCase{1.5e15, 0, "1,5E+15"}, FixedCase{1e300, 3, "1E+300"}),
    [](const ::testing::TestParamInfo<FixedCase>& info) {
        // The decimals belong in the name because GoogleTest needs unique names and -2.5 occurs
        // twice, once with 3 decimals and once with 0.
        return CaseName(info.param.x) + "Decimals" + std::to_string(info.param.decimals);
    });

TEST(DisplayNumbers, SeparatorMayBeAnyText) {
    SetDecimalSeparator("\xD9\xAB");  // the Arabic decimal separator
    // The literal is split because a hex escape takes every hex digit that follows it: in one
    // piece, "\xAB25" would be read as a single escape.
    EXPECT_EQ(FormatFixed(3.25, 2), "3\xD9\xAB" "25");
    SetDecimalSeparator(".");
    // 3.25 is exact in binary, so this is a true half: it goes up to 3.3, where rounding to the
    // even digit would give 3.2.
    EXPECT_EQ(FormatFixed(3.25, 1), "3.3");
}

TEST(Colours, RedIsTheLowestByte) {
    // 592383 is 0x0909FF: the low byte FF is red, then come green 09 and blue 09.
    EXPECT_EQ(RgbFromNumber(592383), (Rgb{0xFF, 0x09, 0x09}));
    // 4227072 is 0x408000, whose three different bytes show that green is the middle one and blue
    // the highest.
    EXPECT_EQ(RgbFromNumber(4227072), (Rgb{0x00, 0x80, 0x40}));
    EXPECT_EQ(NumberFromRgb(Rgb{0x12, 0x34, 0x56}), 0x563412u);
}

TEST(Paths, JoinUsesOneSeparator) {
    EXPECT_EQ(JoinPath("/a/b/", "/c"), "/a/b/c");
    EXPECT_EQ(JoinPath("a", "b", "c.txt"), "a/b/c.txt");
    // An empty first part adds no separator, otherwise a relative name would turn into a path from
    // the root.
    EXPECT_EQ(JoinPath("", "c"), "c");
    EXPECT_EQ(JoinPath("/", "c"), "/c");
    // The closing slash is dropped when the folder is set, so paths built from it, such as the
    // settings file below, hold no double slash.
    SetProgramDir("/opt/verdanth/");
    EXPECT_EQ(ProgramDir(), "/opt/verdanth");
    EXPECT_EQ(settings::SettingsFile(), "/opt/verdanth/Add/QXVSettings.ini");
    EXPECT_EQ(settings::LanguageCharsetKey("3"), "Charset3");
    EXPECT_EQ(settings::LanguageFileKey(""), "File");
    EXPECT_EQ(settings::ManualKey("2", 'b'), "H2b");
    EXPECT_EQ(settings::SlotFileKey(0), "0S");
}

TEST(UserKeyStore, KeepsValuesPerKeyPathInTheUsersFolder) {
    TempDir dir;
    // Nothing here creates the folders of this path, so the first write has to succeed without
    // them.
    SetUserKeyStoreFile(dir.File("config/Verdanth/UserKeys.ini"));
    EXPECT_EQ(ReadUserKey("Software\\QxV", "game-1"), "");
    EXPECT_FALSE(UserKeyExists("Software\\QxV"));
    WriteUserKey("Software\\QxV", "game-1", "AAAB");
    WriteUserKey("Software\\QxV", "game-2", "CCCC");
    // Both the key path and the value's name are found whatever their case.
    EXPECT_EQ(ReadUserKey("software\\qxv", "GAME-1"), "AAAB");
    EXPECT_TRUE(UserKeyExists("Software\\QxV"));
    EXPECT_TRUE(DeleteUserKey("Software\\QxV", "game-1"));
    // The result tells whether there was a value to delete, so a second deletion gives false and
    // is no error.
    EXPECT_FALSE(DeleteUserKey("Software\\QxV", "game-1"));
    EXPECT_EQ(ReadUserKey("Software\\QxV", "game-1"), "");
    EXPECT_EQ(ReadUserKey("Software\\QxV", "game-2"), "CCCC");
    // The store's path outlives the test, so it is pointed away from this test's folder. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    SetUserKeyStoreFile("");
}

// The archive's entries by name with their contents (folders with an empty content).
std::map<std::string, std::string> ReadArchive(const std::string& path, bool* allDeflated = nullptr) {
    std::map<std::string, std::string> entries;
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives the same empty map as one without entries, and leaves
    // allDeflated untouched.
    if (!za) return entries;
    // Holds until an entry with content turns out to be stored another way; folders and empty
    // files have nothing to compress and do not count.
    if (allDeflated) *allDeflated = true;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        std::string content(st.size, '\0');
        if (st.size > 0) {
            zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
            zip_fread(f, content.data(), st.size);
            zip_fclose(f);
            if (allDeflated && st.comp_method != ZIP_CM_DEFLATE) *allDeflated = false;
        }
        entries[st.name] = content;
    }
    zip_close(za);
    return entries;
}

TEST(ZipArchive, StoresMatchingFilesRelativeToTheBaseFolder) {
    TempDir dir;
    const std::string games = dir.File("GamesDir");
    dir.Write("GamesDir/g1/1-1900Fin.ini", std::string(2000, 'x'));
    dir.Write("GamesDir/g1/Act1.ini", "[A]\r\nCurrentYear=1905\r\n");
    dir.Write("GamesDir/g1/RST/R1.ini", "restore");
    dir.Write("GamesDir/g1.qxv", "[Game]\r\n");
    dir.Write("GamesDir/g2.qxv", "other game");
    ::chmod(dir.Write("out/old.zip", "not an archive").c_str(), 0640);
    // The masks overlap on purpose: the third matches two files that the first has already taken,
    // and each must still be archived without an error. The first also brings in the subfolder
    // RST, while g2.qxv matches no mask.
    WriteZipArchive(dir.File("out/old.zip"), games, {games + "/g1/*.*", games + "/g1.qxv", games + "/g1/*.ini"});
    bool deflated = false;
    const auto entries = ReadArchive(dir.File("out/old.zip"), &deflated);
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"g1/1-1900Fin.ini", std::string(2000, 'x')},
                                                           {"g1/Act1.ini", "[A]\r\nCurrentYear=1905\r\n"},
                                                           {"g1/RST/", ""},
                                                           {"g1/RST/R1.ini", "restore"},
                                                           {"g1.qxv", "[Game]\r\n"}}));
    EXPECT_TRUE(deflated);
    // One file alone holds 2000 bytes, so an archive under 1000 bytes must have been compressed.
    EXPECT_LT(std::filesystem::file_size(dir.File("out/old.zip")), 1000u);
    // The archive it replaced kept its permissions, and nothing else is left in its folder.
    EXPECT_EQ(std::filesystem::status(dir.File("out/old.zip")).permissions(),
              std::filesystem::perms(0640));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("out")), {}), 1);
}

// A game folder is shared with other players: a link planted in it, to a file or to a folder,
// brings nothing from outside into the archive; the real files beside it are all there.
TEST(ZipArchive, LinksBesideRealFilesAreLeftOut) {
    TempDir dir;
    const std::string games = dir.File("GamesDir");
    dir.Write("outside/secret.txt", "secret");
    dir.Write("GamesDir/g1/Act1.ini", "act");
    // An empty real file must appear as an entry, which sets it apart from the links, which must
    // not appear at all.
    dir.Write("GamesDir/g1/empty.ini", "");
    dir.Write("GamesDir/g1/RST/R1.ini", "restore");
    std::filesystem::create_symlink(dir.File("outside/secret.txt"), dir.File("GamesDir/g1/notes.ini"));
    std::filesystem::create_symlink(dir.File("outside/secret.txt"), dir.File("GamesDir/g1/RST/R2.ini"));
    std::filesystem::create_directory_symlink(dir.File("outside"), dir.File("GamesDir/g1/more"));
    // This link is named outright by a mask instead of being met through a wildcard, and is left
    // out all the same.
    std::filesystem::create_symlink(dir.File("outside/secret.txt"), dir.File("GamesDir/g1.qxv"));
    WriteZipArchive(dir.File("g1.zip"), games, {games + "/g1/*.*", games + "/g1.qxv"});
    EXPECT_EQ(ReadArchive(dir.File("g1.zip")), (std::map<std::string, std::string>{{"g1/Act1.ini", "act"},
                                                                                   {"g1/empty.ini", ""},
                                                                                   {"g1/RST/", ""},
                                                                                   {"g1/RST/R1.ini", "restore"}}));
}

TEST(ZipArchive, NothingMatchingGivesAnEmptyArchive) {
    TempDir dir;
    WriteZipArchive(dir.File("e.zip"), dir.Path(), {dir.File("missing/*.*"), dir.File("*.none")});
    ASSERT_TRUE(std::filesystem::exists(dir.File("e.zip")));
    EXPECT_TRUE(ReadArchive(dir.File("e.zip")).empty());
    int err = 0;
    // Opened directly because ReadArchive gives an empty map for an unreadable file too; only this
    // shows that the file is a valid archive.
    zip_t* za = zip_open(dir.File("e.zip").c_str(), ZIP_RDONLY, &err);
    EXPECT_NE(za, nullptr);
    if (za) zip_close(za);
}

TEST(ZipArchive, FailureLeavesNoArchive) {
    TempDir dir;
    dir.Write("base/a.txt", "a");
    dir.Write("elsewhere/b.txt", "b");
    EXPECT_THROW(WriteZipArchive(dir.File("no-folder/x.zip"), dir.File("base"), {dir.File("base/*.*")}), FileError);
    // The first mask is fine and the second finds a file outside the base folder: the whole write
    // is refused, and no archive of the first part remains.
    EXPECT_THROW(WriteZipArchive(dir.File("x.zip"), dir.File("base"), {dir.File("base/*.*"), dir.File("elsewhere/*.*")}),
                 FileError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.zip")));
    dir.Write("kept.zip", "the last archive");
    EXPECT_THROW(WriteZipArchive(dir.File("kept.zip"), dir.File("base"), {dir.File("elsewhere/*.*")}), FileError);
    EXPECT_EQ(dir.Read("kept.zip"), "the last archive");
    // The three are base, elsewhere and kept.zip, so no-folder was not created either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);  // no temporary file left
}

// Writes the archive with the process allowed 48 MiB of data more than it holds, and ends the
// process: 0 when the archive was written, 1 when it was not, 2 when no limit could be set.
[[noreturn]] void ArchiveWithin48MiBMore(const std::string& archive, const std::string& base, const std::string& mask) {
    long long dataKiB = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmData: %lld", &dataKiB) == 1) break;
        std::fclose(status);
    }
    // VmData is given in KiB and the limit in bytes: with 10240 KiB in use it becomes 10485760 +
    // 50331648 = 60817408.
    const rlim_t limit = rlim_t(dataKiB) * 1024 + (rlim_t(48) << 20);
    const rlimit data{limit, limit};
    // A count still at 0 means that the VmData line was not found. _Exit, here and below, ends the
    // child without running destructors or exit handlers, so its copy of the caller's objects
    // cleans nothing up.
    if (dataKiB == 0 || setrlimit(RLIMIT_DATA, &data) != 0) std::_Exit(2);
    try {
        WriteZipArchive(archive, base, {mask});
    } catch (...) {
        std::_Exit(1);
    }
    std::_Exit(0);
}

// The exit code of a child process that runs ArchiveWithin48MiBMore, or -1 when it did not exit.
// A plain fork, not a GoogleTest death test: that one captures the child's error stream in a file
// of /tmp whatever TMPDIR says. The child works in the caller's folder, which the caller removes
// however the child ends.
int ExitCodeOfArchiveWithin48MiBMore(const std::string& archive, const std::string& base, const std::string& mask) {
    // Empties the output buffers first, because the child would inherit a copy of any waiting text
    // and it could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    // This call does not return, so everything below runs in the parent alone.
    if (child == 0) ArchiveWithin48MiBMore(archive, base, mask);
    if (child < 0) return -1;
    int status = 0;
    // A signal may interrupt the wait; only then is it tried again.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The archive of a long game's folder (a hundred megabytes and more) is written without holding
// the folder in memory: with the process allowed 48 MiB more than it holds, 96 MiB of files are
// archived. (A sanitizer's own reservations do not fit such a limit.)
TEST(ZipArchive, AFolderLargerThanTheMemoryAtHandIsArchived) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves memory beyond any limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizer reserves memory beyond any limit";
#endif
#endif
    TempDir dir;
    constexpr int kFiles = 24;
    constexpr std::uintmax_t kBytes = std::uintmax_t(4) << 20;
    // Growing an empty file fills it with zero bytes, so 24 files of 4 MiB make 96 MiB, twice the
    // allowance, without this process ever holding their content.
    for (int i = 0; i < kFiles; ++i) std::filesystem::resize_file(dir.Write("g/" + std::to_string(i) + ".ini", ""), kBytes);
    const std::string archive = dir.File("g.zip");
    ASSERT_EQ(ExitCodeOfArchiveWithin48MiBMore(archive, dir.Path(), dir.File("g/*.*")), 0)
        << "1: not written, 2: no limit could be set, -1: the child did not exit";
    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    // The count equals the files alone: the folder g that the mask names gets no entry of its own.
    EXPECT_EQ(zip_get_num_entries(za, 0), kFiles);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    EXPECT_EQ(st.size, kBytes);
    zip_close(za);
}

TEST(ZipArchive, MasksMatchLikeFileNamePatterns) {
    EXPECT_TRUE(MatchesMask("R1.ini", "*.*"));
    // "*.*" also takes names without a dot, so a whole folder can be named by it.
    EXPECT_TRUE(MatchesMask("README", "*.*"));
    EXPECT_TRUE(MatchesMask("g1.qxv", "g?.qxv"));
    EXPECT_TRUE(MatchesMask("abc.ini", "*.ini"));
    EXPECT_FALSE(MatchesMask("abc.inix", "*.ini"));
    // "?" stands for exactly one character, so g1 matches and g10 does not.
    EXPECT_FALSE(MatchesMask("g10.qxv", "g?.qxv"));
}

}  // namespace
