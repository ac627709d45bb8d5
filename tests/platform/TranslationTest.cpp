// Loading translation files, the halving lookup with its neighbour rule, and the file writer.
#include "platform/Paths.h"
#include "platform/Translation.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// A sorted table built from lines exactly as a file holds them.
std::string FileOf(const std::vector<std::string>& lines) {
    // Each line, the last one too, ends in CR LF. The count line is given by the caller and not
    // worked out here, so a case can state a count that does not match its entries.
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// One file's bytes and everything the load must leave behind. The last two fields have defaults,
// so a case names them only when its file translates those words differently; "Zebra" coming back
// as "Zebra" means that no entry for it was loaded.
struct LoadCase {
    const char* name;
    std::string bytes;
    // What LoadFile returns. It can be false while entries were loaded, and false while no line is
    // faulty: FewerEntriesThanCount promises 5 entries and holds 2, so nothing is reported in
    // `faulty`, yet the load is not complete.
    bool complete;
    size_t count;
    std::vector<size_t> faulty;  // the lines the load left out and reports
    const char* apple = "Apfel";  // what "Apple" translates to after the load
    const char* zebra = "Zebra";
};

class TranslationLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(TranslationLoadTest, LoadsEveryEntryItCanAndReportsTheLinesLeftOut) {
    TempDir dir;
    const auto& c = GetParam();
    TranslationTable table;
    const std::string path = dir.Write("t.txt", c.bytes);
    // The cases hold only ASCII, one after a byte order mark, so the character set does not change
    // how they are read. It is passed to check that its number is kept even when the load is
    // incomplete or the file is empty.
    EXPECT_EQ(table.LoadFile(path, "RUSSIAN_CHARSET"), c.complete);
    EXPECT_EQ(table.Count(), c.count);
    EXPECT_EQ(table.Charset(), 204);
    EXPECT_EQ(table.Report().path, path);
    EXPECT_EQ(table.Report().faultyLines, c.faulty);
    // Left-out lines are not a refusal: `refused` is kept for a file whose encoding cannot be
    // settled.
    EXPECT_FALSE(table.Report().refused);
    // What was loaded is found; a text that no loaded entry holds comes back as it is.
    EXPECT_EQ(table.Translate("Apple"), c.apple);
    EXPECT_EQ(table.Translate("Zebra"), c.zebra);
    // These make the search end in different places: before the first entry, between two entries,
    // behind the last, and behind all ASCII text. "Pea" also checks that a mere beginning of
    // "Pear" is no match.
    for (const char* text : {"", "Pea", "zzz", "\xC3\xA4"}) EXPECT_EQ(table.Translate(text), text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TranslationLoadTest,
    ::testing::Values(
        LoadCase{"Complete", FileOf({"2", "    1 Apple=Apfel", "    2 Pear=Birne"}), true, 2, {}},
        LoadCase{"LinesAfterTheCountAreIgnored", FileOf({"1", "    1 Apple=Apfel", "junk"}), true, 1, {}},
        LoadCase{"LfLines", "2\n    1 Apple=Apfel\n    2 Pear=Birne", true, 2, {}},
        LoadCase{"ByteOrderMark", "\xEF\xBB\xBF" + FileOf({"1", "    1 Apple=Apfel"}), true, 1, {}},
        // A faulty count line: every line after it is read as an entry.
        LoadCase{"BlankAfterCount", FileOf({"2 ", "    1 Apple=Apfel", "    2 Pear=Birne"}), false, 2, {1}},
        LoadCase{"CountNotANumber", FileOf({"two", "    1 Apple=Apfel"}), false, 1, {1}},
        LoadCase{"CountZero", FileOf({"0", "    1 Apple=Apfel"}), false, 1, {1}},
        LoadCase{"CountAbove65536", FileOf({"65537", "    1 Apple=Apfel"}), false, 1, {1}},
        LoadCase{"HugeCount", FileOf({"99999999999999999999999", "    1 Apple=Apfel"}), false, 1, {1}},
        LoadCase{"FewerEntriesThanCount", FileOf({"5", "    1 Apple=Apfel", "    2 Pear=Birne"}), false, 2, {}},
        // A faulty entry is left out, and the entries after it are read.
        LoadCase{"EntryWithoutEquals", FileOf({"4", "    1 Apple=Apfel", "    2 Pear", "    3 Plum=P", "    4 Zebra=Z"}),
                 false, 3, {3}, "Apfel", "Z"},
        LoadCase{"EmptyTranslation", FileOf({"3", "    1 Apple=Apfel", "    2 Pear=", "    3 Zebra=Z"}), false, 2, {3},
                 "Apfel", "Z"},
        LoadCase{"EmptySource", FileOf({"3", "    2 =Birne", "    1 Apple=Apfel", "    3 Zebra=Z"}), false, 2, {2},
                 "Apfel", "Z"},
        LoadCase{"EmptyLine", FileOf({"3", "    1 Apple=Apfel", "", "    2 Zebra=Z"}), false, 2, {3}, "Apfel", "Z"},
        LoadCase{"NumberOutOfRange", FileOf({"3", "    1 Apple=Apfel", "65536 Pear=Birne", "    3 Zebra=Z"}), false, 2,
                 {3}, "Apfel", "Z"},
        LoadCase{"NumberNotDigits", FileOf({"3", "   x2 Pear=Birne", "    1 Apple=Apfel", "    3 Zebra=Z"}), false, 2,
                 {2}, "Apfel", "Z"},
        LoadCase{"ManyFaults", FileOf({"x", "", "    1 Apple=Apfel", "Pear", "    3 Zebra=Z"}), false, 2, {1, 2, 4},
                 "Apfel", "Z"},
        // Entries out of order (a file edited by hand) are put in order for the halving search.
        LoadCase{"Unsorted", FileOf({"3", "    1 Zebra=Z", "    2 Apple=A", "    3 Moon=M"}), true, 3, {}, "A", "Z"},
        LoadCase{"EmptyFile", "", false, 0, {}, "Apple"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Translation, AFileInTheCharacterSetsCodePageIsReadAndOneInNoneIsRefused) {
    TempDir dir;
    // "Öffnen" and "Grüße" as a Western editor saves them, one byte a letter.
    const std::string path = dir.Write("t.txt", FileOf({"2", "    1 Greetings=Gr\xFC\xDF" "e", "    2 Open=\xD6" "ffnen"}));
    // One table serves all the loads below, so each load must replace what the one before left in
    // it.
    TranslationTable table;
    EXPECT_TRUE(table.LoadFile(path, "ANSI_CHARSET"));
    // The literal is split because "f" is a hex digit: unsplit, the escape \x96 would run on into
    // "ff".
    EXPECT_EQ(table.Translate("Open"), "\xC3\x96" "ffnen");
    EXPECT_EQ(table.Translate("Greetings"), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_FALSE(table.Report().Faulty());
    EXPECT_TRUE(table.LoadFile(path, "EASTEUROPE_CHARSET"));  // the Central European page has them too
    EXPECT_EQ(table.Translate("Open"), "\xC3\x96" "ffnen");
    // The first three name no code page to read the bytes with; the last fails because the names
    // are compared with their case.
    for (const char* none : {"", "DEFAULT_CHARSET", "SYMBOL_CHARSET", "ansi_charset"}) {
        EXPECT_FALSE(table.LoadFile(path, none)) << none;
        // The entries of the successful load before are gone too: a refused file leaves the table
        // empty, not with its old texts.
        EXPECT_EQ(table.Count(), 0u);
        EXPECT_TRUE(table.Report().refused);
        EXPECT_EQ(TranslationProblemMessage(table.Report()),
                  "The translation file " + path + " is not written in UTF-8, and its language's character set (" +
                      (*none ? std::string(none) : "-") + ") does not say how to read it. The texts are shown in English.");
    }
    // UTF-8 is read as it is whatever the character set says.
    const std::string utf8 = dir.Write("u.txt", FileOf({"1", "    1 Open=\xC3\x96" "ffnen"}));
    // Read by the Cyrillic code page, the bytes C3 96 would become two other characters, so the
    // right "Ö" shows that UTF-8 is preferred to the named set. It also shows that the table can
    // be used again after a refusal.
    EXPECT_TRUE(table.LoadFile(utf8, "RUSSIAN_CHARSET"));
    EXPECT_EQ(table.Translate("Open"), "\xC3\x96" "ffnen");
}

TEST(Translation, TheMessageNamesTheFileAndItsFaultyLines) {
    TranslationLoadReport report;
    report.path = "/p/Translator/Deutsch.txt";
    // A report without faults gives no message, even though its path is set.
    EXPECT_EQ(TranslationProblemMessage(report), "");
    report.faultyLines = {623};
    EXPECT_EQ(TranslationProblemMessage(report),
              "Line 623 of the translation file /p/Translator/Deutsch.txt is not an entry and was left out.\n"
              "Every other text is translated.");
    // Eleven faulty lines: the first ten are named, and "..." stands for the eleventh. This keeps
    // the message short for a file that is wrong throughout.
    report.faultyLines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(TranslationProblemMessage(report),
              "Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ... of the translation file /p/Translator/Deutsch.txt are not "
              "entries and were left out.\nEvery other text is translated.");
}

TEST(Translation, MissingFileLeavesAnEmptyTable) {
    TempDir dir;
    TranslationTable table;
    EXPECT_FALSE(table.LoadFile(dir.File("none.txt"), ""));
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Charset(), kDefaultCharset);
    // The program folder is shared by the whole process, so a test that calls LoadLanguage sets
    // its own folder first and does not depend on the order of the tests.
    SetProgramDir(dir.Path());
    EXPECT_FALSE(table.LoadLanguage("", ""));  // an empty file name names the folder itself
}

TEST(Translation, LoadLanguageReadsFromTheProgramsTranslatorFolder) {
    TempDir dir;
    dir.Write("Translator/de.txt", FileOf({"1", "    1 Yes=Ja"}));
    SetProgramDir(dir.Path());
    TranslationTable table;
    EXPECT_TRUE(table.LoadLanguage("de.txt", "ANSI_CHARSET"));
    EXPECT_EQ(table.Translate("Yes"), "Ja");
    EXPECT_EQ(table.Charset(), 0);
}

// A small table whose entries lie close together in the sort order, so that the lookups below land
// beside near matches as well as on exact ones.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string file = FileOf({
            "8",
            "    1 A line\\nbreak=Ein Zeilen\\numbruch",
            "    2 Close=Schließen",
            "    3 Game over=Spielende",
            "    4 Save=Sichern",
            "    5 Save =Speichern",
            "    6 Sum=a=b",
            "    7 Yes=Ja",
            "    8 yes=jein",
        });
        // The character set may stay empty because the text is UTF-8, which needs no code page.
        // The blank in entry 5 belongs to its source: "Save " and "Save" must stay two entries.
        ASSERT_TRUE(table.LoadFile(dir.Write("t.txt", file), ""));
    }
    TempDir dir;
    TranslationTable table;
};

TEST_F(LookupTest, FindsEntriesByCharacterCodes) {
    EXPECT_EQ(table.Translate("Close"), "Schließen");
    EXPECT_EQ(table.Translate("Yes"), "Ja");
    EXPECT_EQ(table.Translate("yes"), "jein");  // case counts
    // An entry is split at its first "=", so "Sum=a=b" has the source "Sum" and the translation
    // "a=b".
    EXPECT_EQ(table.Translate("Sum"), "a=b");   // the translation may hold "="
    EXPECT_EQ(table.Translate("Unknown text"), "Unknown text");
    EXPECT_EQ(table.Translate(""), "");
}

TEST_F(LookupTest, LineBreaksAreCrLfOnBothSides) {
    // In the C++ literal this is a backslash and an "n", two characters. The spellings \n, \N and
    // a real CR LF all lead to the same entry, and a text without an entry still has its break
    // turned into CR LF.
    EXPECT_EQ(table.Translate("A line\\nbreak"), "Ein Zeilen\r\numbruch");
    EXPECT_EQ(table.Translate("A line\\Nbreak"), "Ein Zeilen\r\numbruch");
    EXPECT_EQ(table.Translate("A line\r\nbreak"), "Ein Zeilen\r\numbruch");
    EXPECT_EQ(table.Translate("Not in\\nthe table"), "Not in\r\nthe table");
}

TEST_F(LookupTest, NeighboursMatchWithoutDroppedCharactersAndTheUpperWins) {
    // "Save" and "Save " differ only in a dropped blank; a lookup of "Save " ends with both as
    // its neighbours, and the upper one wins.
    EXPECT_EQ(table.Translate("Save "), "Speichern");
    // "!" has code 33 and the blank 32, so "Save!" sorts right behind "Save " and before "Sum".
    // Without the dropped characters "Save " and "Save!" are both "Save", so that neighbour's
    // translation is taken.
    EXPECT_EQ(table.Translate("Save!"), "Speichern");
    EXPECT_EQ(table.Translate("Save"), "Sichern");
    EXPECT_EQ(table.Translate("Game over!"), "Spielende");
    EXPECT_EQ(table.Translate("Game over "), "Spielende");
}

TEST(Translation, EmptyTableGivesTheTextWithLineBreaks) {
    TranslationTable table;
    EXPECT_EQ(table.Translate("One\\ntwo"), "One\r\ntwo");
    EXPECT_EQ(table.Translate(""), "");
}

TEST(Translation, ActiveTableServesPlainCallers) {
    TempDir dir;
    TranslationTable table;
    // Checked before the table is made active, so a failed load ends the test with nothing left to
    // undo.
    ASSERT_TRUE(table.LoadFile(dir.Write("t.txt", FileOf({"1", "    1 Score=Punkte"})), ""));
    EXPECT_EQ(Translate("Score"), "Score");
    SetActiveTranslation(&table);
    EXPECT_EQ(Translate("Score"), "Punkte");
    // The table is local and was handed over by address, so it is taken out of use before it goes
    // out of scope.
    SetActiveTranslation(nullptr);
    EXPECT_EQ(Translate("a\\nb"), "a\r\nb");
}

// The miss hook hears of the texts the active table has no entry for, an entry that reads the
// same ("OK=OK") being no miss, and nothing without a table or from the table's own lookup.
TEST(Translation, MissHookHearsOnlyTextsWithoutAnEntry) {
    // The hook's lambda captures nothing and can reach this list only because it is static. Being
    // static, it outlives a run of the test, hence the clearing.
    static std::vector<std::string> missed;
    missed.clear();
    TempDir dir;
    TranslationTable table;
    ASSERT_TRUE(table.LoadFile(dir.Write("t.txt", FileOf({"2", "    1 OK=OK", "    2 Score=Punkte"})), ""));
    SetTranslationMissHook([](const std::string& text) { missed.push_back(text); });
    // No table is active yet, so this text must not show up in the list.
    Translate("Unknown");
    SetActiveTranslation(&table);
    // "Score:" is a miss although "Score" has an entry, because the colon is not among the
    // characters the neighbour rule drops. The miss of "Year\n" is heard with its break already
    // turned into CR LF.
    for (const char* text : {"OK", "Score", "Score:", "Year\\n"}) Translate(text);
    table.Translate("Other");
    EXPECT_TRUE(HasTranslation("Score"));
    // Asking is not a miss: "Score:" stands in the list below once, from the Translate call alone.
    EXPECT_FALSE(HasTranslation("Score:"));
    SetActiveTranslation(nullptr);
    SetTranslationMissHook(nullptr);
    EXPECT_EQ(missed, (std::vector<std::string>{"Score:", "Year\r\n"}));
}

// Code 45 is "-" and 122 is "z". The blank (32), "!" (33) and "{" (123) fall outside and are
// dropped, and so is every byte of a letter beyond ASCII, which leaves "Gre" of "Grüße".
TEST(Translation, NormalizeKeyKeepsCodes45To122) {
    EXPECT_EQ(TranslationTable::NormalizeKey("Game over!"), "Gameover");
    EXPECT_EQ(TranslationTable::NormalizeKey("a-b/c:d?_z{|}"), "a-b/c:d?_z");
    EXPECT_EQ(TranslationTable::NormalizeKey("Gr\xC3\xBC\xC3\x9F" "e"), "Gre");
    // An empty key would make all texts of nothing but dropped characters match one another.
    EXPECT_EQ(TranslationTable::NormalizeKey("!! "), "!! ");  // nothing left: unchanged
    EXPECT_EQ(TranslationTable::NormalizeKey(""), "");
}

TEST(Translation, CharsetNamesCompareExactly) {
    EXPECT_EQ(CharsetFromName("ANSI_CHARSET"), 0);
    EXPECT_EQ(CharsetFromName("GREEK_CHARSET"), 161);
    EXPECT_EQ(CharsetFromName("EASTEUROPE_CHARSET"), 238);
    EXPECT_EQ(CharsetFromName("OEM_CHARSET"), 255);
    // A name in the wrong case gives the same number as an empty one, so the number alone does not
    // show that a name was misspelt.
    EXPECT_EQ(CharsetFromName("greek_charset"), kDefaultCharset);
    EXPECT_EQ(CharsetFromName(""), kDefaultCharset);
}

TEST(TranslationWriter, SortsNumbersAndRoundTrips) {
    const std::string bytes = FormatTranslationFile({{"Zebra", "Z"},
                                                     {"apple", "a"},
                                                     {"Apple", "A=1"},
                                                     {"\xC3\x84pfel", "\xC3\x84"},
                                                     {"Two\\nlines", "Zwei\\nZeilen"}});
    // Sources are sorted by their bytes: capitals come before small letters, and "Ä", which starts
    // with byte C3, comes last. Numbers are set right in five columns, and the first line holds
    // the count the reader expects.
    EXPECT_EQ(bytes, "5\r\n"
                     "    1 Apple=A=1\r\n"
                     "    2 Two\\nlines=Zwei\\nZeilen\r\n"
                     "    3 Zebra=Z\r\n"
                     "    4 apple=a\r\n"
                     "    5 \xC3\x84pfel=\xC3\x84\r\n");
    TempDir dir;
    TranslationTable table;
    ASSERT_TRUE(table.LoadFile(dir.Write("t.txt", bytes), ""));
    EXPECT_EQ(table.Translate("apple"), "a");
    EXPECT_EQ(table.Translate("Two\\nlines"), "Zwei\r\nZeilen");
    EXPECT_EQ(table.Translate("\xC3\x84pfel"), "\xC3\x84");
}

TEST(TranslationWriter, RefusesEntriesTheReaderCouldNotUse) {
    // An empty list would give the count 0, which the reader reports as a faulty line.
    EXPECT_THROW(FormatTranslationFile({}), std::invalid_argument);
    EXPECT_THROW(FormatTranslationFile({{"a", "1"}, {"a", "2"}}), std::invalid_argument);
    // Written out, this would be "a=b=1", which the reader would split into "a" and "b=1".
    EXPECT_THROW(FormatTranslationFile({{"a=b", "1"}}), std::invalid_argument);
    EXPECT_THROW(FormatTranslationFile({{"", "1"}}), std::invalid_argument);
    EXPECT_THROW(FormatTranslationFile({{"a", ""}}), std::invalid_argument);
    // A real line break would spread the entry over two lines of the file; a break has to be
    // written as \n.
    EXPECT_THROW(FormatTranslationFile({{"a\nb", "1"}}), std::invalid_argument);
    // "\n" and a real line break would be the same source once read.
    EXPECT_THROW(FormatTranslationFile({{"a\\nb", "1"}, {"a\\Nb", "2"}}), std::invalid_argument);
}

}  // namespace
