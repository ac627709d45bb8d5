// The headless game's system services (the C library's alone) against Qt's, which the programs
// with windows use: both must read a translation file and find the player's folders alike.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <optional>
#include <string>

#include "platform/PlainSystem.h"
#include "platform/SystemServices.h"

namespace {

namespace plain = plat::plain;
namespace sys = plat::sys;

// Sets an environment variable for the scope, putting back what it held.
class EnvironmentValue {
public:
    // A null value unsets the variable for the scope, which differs from setting it to an empty
    // string.
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change, since the text getenv points to may be altered
        // or freed by setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentValue() {
        // An empty optional means the variable was not set before, so it is removed again; one
        // that was set but empty comes back as empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a newer one.
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

// Each implementation is held against the expected answer and not merely against the other, so a
// mistake common to both still fails.
TEST(PlainSystem, TellsUtf8AsQtDoes) {
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain ASCII\r\n", true},
        {"Gr\xC3\xBC\xC3\x9F""e \xE2\x82\xAC \xF0\x9F\x8C\x8D", true},  // two, three and four bytes
        {"\xEF\xBF\xBF \xF4\x8F\xBF\xBF", true},                      // U+FFFF, U+10FFFF
        {"\xE4rger", false},                                          // windows-1252
        {"\xC0\x80", false},                                          // overlong NUL
        {"\xE0\x80\xAF", false},                                      // overlong "/"
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},                                      // a surrogate
        {"\xF4\x90\x80\x80", false},                                  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\x80 alone", false},
        {"cut \xE2\x82", false},                                      // cut short at the end
        {"cut \xE2\x82 inside", false},
        {"\xFE\xFF", false},
    };
    for (const auto& c : cases) {
        // PrintToString escapes bytes that cannot be printed, so a failing case with broken text
        // can still be told from the rest.
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(plain::IsUtf8(c.bytes), c.utf8);
        EXPECT_EQ(sys::IsUtf8(c.bytes), c.utf8);
    }
}

// The Shift_JIS case turns four bytes into six, so converting each byte by itself could not pass.
TEST(PlainSystem, ReadsCodePagesAsQtDoes) {
    const struct {
        const char* page;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"windows-1252", "K\xFChlung \x80 \x93gut\x94", "K\xC3\xBChlung \xE2\x82\xAC \xE2\x80\x9Cgut\xE2\x80\x9D"},
        {"windows-1250", "\x8A" "koda \xB9", "\xC5\xA0koda \xC4\x85"},
        {"windows-1251", "\xCC\xE8\xF0", "\xD0\x9C\xD0\xB8\xD1\x80"},
        {"windows-1253", "\xC5\xEB\xEB\xDC\xE4\xE1", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"},
        {"Shift_JIS", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"IBM437", "\x81\xE1", "\xC3\xBC\xC3\x9F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(plain::CodePageToUtf8(c.bytes, c.page), c.utf8);
        EXPECT_EQ(sys::CodePageToUtf8(c.bytes, c.page), c.utf8);
    }
    // An unknown code page must give no result, even for ASCII bytes that would read the same in
    // many pages.
    EXPECT_EQ(plain::CodePageToUtf8("text", "no-such-page"), std::nullopt);
    EXPECT_EQ(sys::CodePageToUtf8("text", "no-such-page"), std::nullopt);
    // A lead byte of two with nothing after it is no text of the code page.
    EXPECT_EQ(plain::CodePageToUtf8("\x93", "Shift_JIS"), std::nullopt);
    EXPECT_EQ(sys::CodePageToUtf8("\x93", "Shift_JIS"), std::nullopt);
}

// Needs HOME and XDG_CONFIG_HOME set, because a std::string cannot be built from null; TestHome
// sets both before the tests run, and keeps the files written here inside its temporary folder.
TEST(PlainSystem, FindsTheDocumentsFolderAsQtDoes) {
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    const std::string home = std::getenv("HOME");
    // TestHome creates only the home itself, and an ofstream makes no folders, so without this the
    // cases' files would not be written.
    std::filesystem::create_directories(config);
    const std::string dirs = config + "/user-dirs.dirs";
    const struct {
        const char* what;
        // Nothing here means the file does not exist, as opposed to an empty file.
        std::optional<std::string> text;
        std::string folder;
    } cases[] = {
        {"no file", std::nullopt, home + "/Documents"},
        {"the home's own", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home + "/Dokumente"},
        {"a folder elsewhere, its last separator dropped", "XDG_DOCUMENTS_DIR=\"/srv/papers/\"\n", "/srv/papers"},
        {"the last line that names it", "XDG_DOCUMENTS_DIR=\"$HOME/a\"\n# x\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", home + "/b"},
        {"other folders only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", home + "/Documents"},
        {"without quotes", "XDG_DOCUMENTS_DIR=$HOME/Papers", home + "/Papers"},
        {"a commented line", "# XDG_DOCUMENTS_DIR=\"$HOME/Not\"\n", home + "/Documents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, which a case without a file would otherwise read;
        // removing an absent file is no error.
        std::filesystem::remove(dirs);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // either lookup reads it.
        if (c.text) std::ofstream(dirs, std::ios::binary) << *c.text;
        EXPECT_EQ(plain::DocumentsFolder(), c.folder);
        EXPECT_EQ(sys::DocumentsFolder(), c.folder);
    }
    std::filesystem::remove(dirs);

    const EnvironmentValue noConfig("XDG_CONFIG_HOME", nullptr);
    // With the variable unset only agreement between the two is asked for, not a particular
    // folder.
    EXPECT_EQ(plain::DocumentsFolder(), sys::DocumentsFolder());
}

TEST(PlainSystem, KeepsANamelessProgramsFilesInTheConfigurationFolder) {
    const std::string home = std::getenv("HOME");
    // Must come before the variable is unset below, as getenv would then return null.
    EXPECT_EQ(plain::UserConfigFolder(), std::string(std::getenv("XDG_CONFIG_HOME")) + "/Verdanth");
    const EnvironmentValue noConfig("XDG_CONFIG_HOME", nullptr);
    // Under TestHome this is the same path as above, now reached from HOME alone.
    EXPECT_EQ(plain::UserConfigFolder(), home + "/.config/Verdanth");
}

// The answer has to follow the environment at the time of the call: one process expects a point
// first and a comma later.
TEST(PlainSystem, TakesTheDecimalPointOfTheLanguage) {
    {
        // LC_ALL outranks LC_NUMERIC and LANG, so the machine's own language settings cannot sway
        // the result.
        const EnvironmentValue all("LC_ALL", "C");
        EXPECT_EQ(plain::DecimalPoint(), ".");
    }
    // Only probes whether the locale is installed: newlocale leaves the process's current locale
    // alone and returns null on failure. The skip leaves the test before the comma check, and the
    // object is otherwise freed at once.
    const locale_t german = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (german == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "the C library has no German here";
    ::freelocale(german);
    const EnvironmentValue all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(plain::DecimalPoint(), ",");
}

}  // namespace
