// The translation table: loading a language's translation file and looking texts up in it.
// Plain C++ so that the model translates its texts through the same table as the windows.
//
// File format: line 1 holds the number of entries N (digits only). Each of the next N lines is
// one entry: columns 1 to 6 hold the entry's number (0..65535, blanks around it ignored, not used
// for the lookup), the source text runs from column 7 to the first "=", the translation is the
// rest of the line. "\n" (either case of n) stands for a line break and becomes CR LF when read.
// The entries are sorted by source text in ascending order of character codes; the lookup
// relies on that order. Lines after the N-th entry are not read.
//
// A file is read as UTF-8; one that is not is read in the code page of the language's character
// set, or refused when that names none. A faulty line is left out and the rest is read; the
// load reports the file and the lines it left out, so that the program can say so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::size_t kMaxTranslationEntries = 65536;
// A translation file larger than this is not read. The German file holds 1,876 entries in
// 162 KB, 86 bytes an entry; a file of the most entries there may be, at that length, would
// hold 5.6 MB. Reading a file costs about six times its size in memory and a tenth of a second
// a megabyte, so that without a limit a file of any size would hold up the start and take the
// memory it needs.
inline constexpr std::size_t kMaxTranslationFileBytes = std::size_t{8} << 20;

// The character-set value of a name such as "RUSSIAN_CHARSET" (compared exactly); any other
// name gives kDefaultCharset. On this platform the value selects nothing; it is kept for the
// fonts of translated controls.
std::uint8_t CharsetFromName(std::string_view name);

// "\n" and "\N" become CR LF.
std::string ExpandLineBreaks(std::string_view text);

// The code page a character-set name stands for ("windows-1252" for "ANSI_CHARSET"); empty for
// a name that names none (DEFAULT_CHARSET, SYMBOL_CHARSET, anything else).
std::string CodePageOfCharset(std::string_view charsetName);

// The bytes of a text file as UTF-8: as they are when they are UTF-8 (a byte order mark
// dropped), else decoded from the character set's code page; nothing when they are not UTF-8
// and the character set names no code page that reads them.
std::optional<std::string> TextInCharset(std::string_view bytes, std::string_view charsetName);

// Whether one line of a translation file (after the count line) is an entry: the number in
// columns 1 to 6 (blanks around it, 0..65535), a source text from column 7 to the first "=",
// a translation after it; neither may be empty.
bool IsTranslationEntry(std::string_view line);

// What the last load of a translation file found wrong with it.
struct TranslationLoadReport {
    std::string path;
    std::vector<std::size_t> faultyLines;  // line numbers in the file (1 = the count line), left out
    bool refused = false;  // not UTF-8, and the character set names no code page to read it with
    bool tooLarge = false;  // larger than kMaxTranslationFileBytes, and not read
    std::string charsetName;
    bool Faulty() const { return refused || tooLarge || !faultyLines.empty(); }
};

// That the file at path is not UTF-8 and the character set names no code page to read it with,
// in the program's language.
std::string NotInCharsetMessage(const std::string& path, const std::string& charsetName);
// That the translation file at path is larger than kMaxTranslationFileBytes and is not read, in
// the program's language.
std::string TooLargeTranslationMessage(const std::string& path);

// The message that names the file and its faulty lines (or why it was refused), in the
// program's language; empty when the load found nothing wrong.
std::string TranslationProblemMessage(const TranslationLoadReport& report);

class TranslationTable {
public:
    // Loads the file at `path`; true when all N entries were read. A missing file, or one larger
    // than kMaxTranslationFileBytes, leaves the table empty. A faulty line (the count line among them) is left out and the lines after it
    // are read; a file that ends early keeps the entries read. The count is the number of
    // entries read, at most 65536; a count above 65536 reads the first 65536 entries. Entries
    // out of order are put in order. A file that is not UTF-8 is read in the code page of the
    // character set, or refused (empty table) when that names none. Report() tells what was
    // wrong.
    bool LoadFile(const std::string& path, std::string_view charsetName);
    const TranslationLoadReport& Report() const { return report_; }
    // LoadFile on the program folder's Translator/ + fileName.
    bool LoadLanguage(std::string_view fileName, std::string_view charsetName);
    void Clear();

    // The translation of text, or text itself (with "\n" turned into CR LF) when no entry is
    // one of the two neighbours that the halving search ends with, compared by NormalizeKey;
    // the upper neighbour wins when both match.
    std::string Translate(std::string_view text) const;
    // The translation of t (its "\n" already turned into CR LF), nullptr when no entry matches.
    const std::string* Find(const std::string& t) const;
    // The comparison key: the characters with codes 45 ("-") to 122 ("z") in their order; the
    // text unchanged when none remains.
    static std::string NormalizeKey(std::string_view text);

    std::uint8_t Charset() const { return charset_; }
    std::size_t Count() const { return sources_.size(); }
    const std::string& Source(std::size_t i) const { return sources_.at(i); }
    const std::string& Translation(std::size_t i) const { return translations_.at(i); }

private:
    std::uint8_t charset_ = kDefaultCharset;
    TranslationLoadReport report_;
    std::vector<std::string> sources_;
    std::vector<std::string> translations_;
    std::vector<std::string> keys_;  // NormalizeKey of each source, made once at loading
};

// The table the program translates with (installed at start-up); none until installed.
void SetActiveTranslation(const TranslationTable* table);
const TranslationTable* ActiveTranslation();
// Translates through the active table; without one, the text with "\n" turned into CR LF.
std::string Translate(std::string_view text);

// A (translated) text with its "%1", "%2", ... each replaced once by its value, in order of the
// values; a value that holds "%2" itself stays as it is.
std::string FillIn(std::string_view text, const std::vector<std::string>& values);

// The translation of text where it stands in the named place: a language that says a thing
// otherwise in one place than in others gives the entry "<place>|<text>"; without one, the text's
// own translation.
std::string TranslateIn(std::string_view place, std::string_view text);

// Whether the active table holds an entry for text (none without a table).
bool HasTranslation(std::string_view text);

// Called with every text that Translate asked the active table for and found no entry for (with
// "\n" turned into CR LF); none by default. The walks that
// translate whole windows in place do not report: they meet texts already translated. Tests set
// it to find English left on translated windows.
using TranslationMissHook = void (*)(const std::string& text);
void SetTranslationMissHook(TranslationMissHook hook);

// One entry as a translation source list holds it: texts with "\n" escapes, no line breaks.
struct TranslationPair {
    std::string source;
    std::string translation;
};

// The bytes of a translation file for these pairs: count line, entries sorted by source text
// (after "\n" has become CR LF) and numbered from 1, lines ending CR LF. Raises
// std::invalid_argument for an empty text, an "=" in a source, a raw line break, a source given
// twice, no entries at all or more than 65536 of them.
std::string FormatTranslationFile(std::vector<TranslationPair> pairs);

}  // namespace plat
