// Translation file reading, the halving lookup and the file writer.
#include "platform/Translation.h"

#include "platform/Paths.h"
#include "platform/SystemServices.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

namespace plat {

namespace {

struct CharsetName {
    std::string_view name;
    std::uint8_t value;
};

// Names are compared exactly, case included. SYMBOL_CHARSET and JOHAB_CHARSET have a value here
// but no code page in CodePageOfCharset, so a file under either of them can be read only when it
// is UTF-8.
constexpr std::array<CharsetName, 18> kCharsets{{
    {"ANSI_CHARSET", 0},        {"SYMBOL_CHARSET", 2},      {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},   {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134},    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},   {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186},    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
}};

// False for empty text. std::from_chars stops at the first character that is no digit and still
// reports success, so "12a" would pass as 12 without this check.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes off spaces only: a tab stays and makes AllDigits fail.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The count line: digits only, at least 1. Values too large for the type count as too large.
std::optional<std::size_t> ParseCount(std::string_view line) {
    if (!AllDigits(line)) return std::nullopt;
    std::size_t n = 0;
    const auto res = std::from_chars(line.data(), line.data() + line.size(), n);
    // A count that overflows becomes one above the limit, so LoadFile handles it like a line that
    // is no number.
    if (res.ec == std::errc::result_out_of_range) return kMaxTranslationEntries + 1;
    if (res.ec != std::errc() || n < 1) return std::nullopt;
    return n;
}

// The static inside the function is set up at the first call, so it can be used even while statics
// of other files are being initialised. The setter assigns through the reference.
TranslationMissHook& MissHookStorage() {
    static TranslationMissHook hook = nullptr;
    return hook;
}

// Holds a pointer without owning the table, which must therefore live for as long as it is the
// active one. Null means that no translation is in use.
const TranslationTable*& ActiveStorage() {
    static const TranslationTable* table = nullptr;
    return table;
}

}  // namespace

std::uint8_t CharsetFromName(std::string_view name) {
    for (const auto& c : kCharsets)
        if (c.name == name) return c.value;
    return kDefaultCharset;
}

// Turns a backslash followed by n or N into CR LF. Two characters become two, so the length and
// every later column stay the same, and expanding a text twice changes nothing more. A backslash
// at the very end, or before another character, is copied as it is.
std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'N')) {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string CodePageOfCharset(std::string_view charsetName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kCodePages{{
        {"ANSI_CHARSET", "windows-1252"},       {"EASTEUROPE_CHARSET", "windows-1250"},
        {"RUSSIAN_CHARSET", "windows-1251"},    {"GREEK_CHARSET", "windows-1253"},
        {"TURKISH_CHARSET", "windows-1254"},    {"HEBREW_CHARSET", "windows-1255"},
        {"ARABIC_CHARSET", "windows-1256"},     {"BALTIC_CHARSET", "windows-1257"},
        {"VIETNAMESE_CHARSET", "windows-1258"}, {"THAI_CHARSET", "windows-874"},
        {"SHIFTJIS_CHARSET", "Shift_JIS"},      {"GB2312_CHARSET", "GBK"},
        {"HANGEUL_CHARSET", "windows-949"},     {"CHINESEBIG5_CHARSET", "Big5"},
        {"MAC_CHARSET", "macintosh"},           {"OEM_CHARSET", "IBM437"},
    }};
    for (const auto& [name, page] : kCodePages)
        if (name == charsetName) return std::string(page);
    return {};
}

// UTF-8 is tried before the character set, so a file in UTF-8 (plain ASCII included) is read as
// such whatever its language names. The code page counts only for bytes that are not valid UTF-8;
// nullopt when the character set has none.
std::optional<std::string> TextInCharset(std::string_view bytes, std::string_view charsetName) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (sys::IsUtf8(bytes)) return std::string(bytes);
    const std::string page = CodePageOfCharset(charsetName);
    if (page.empty()) return std::nullopt;
    return sys::CodePageToUtf8(bytes, page);
}

// An entry has its number in the first six columns, then the source up to the first "=", then the
// translation. In "    1 Yes=Ja" the number is 1, the source starts at index 6 and "=" is at index
// 9.
bool IsTranslationEntry(std::string_view raw) {
    const std::string line = ExpandLineBreaks(raw);
    const size_t eq = line.find('=');
    // With "=" at index 6 or before, the source would be empty; with nothing after it, the
    // translation would be. LoadFile cuts the line by these positions without checking them again.
    if (line.empty() || eq == std::string::npos || eq <= 6 || eq + 1 >= line.size()) return false;
    const std::string_view number = TrimBlanks(std::string_view(line).substr(0, 6));
    unsigned value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    return AllDigits(number) && res.ec == std::errc() && value <= 65535;
}

// Puts values[0] in place of "%1", values[1] in place of "%2" and so on, in whatever order the
// translated text has them. Each value goes in once: "%2 of %1 %1" with "a" and "b" gives "b of a
// %1". Inserted values are not searched, so a path that contains "%2" stays intact.
std::string FillIn(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    std::vector<bool> done(values.size(), false);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" at the end, or before a character below "1", gives a negative number and is copied
        // as text.
        const int n = text[i] == '%' && i + 1 < text.size() ? text[i + 1] - '1' : -1;
        if (n >= 0 && n < int(values.size()) && !done[std::size_t(n)]) {
            done[std::size_t(n)] = true;
            out += values[std::size_t(n)];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string NotInCharsetMessage(const std::string& path, const std::string& charsetName) {
    return FillIn(Translate("The translation file %1 is not written in UTF-8, and its language's character set (%2) "
                            "does not say how to read it."),
                  {path, charsetName.empty() ? std::string("-") : charsetName});
}

std::string TooLargeTranslationMessage(const std::string& path) {
    return FillIn(Translate("The translation file %1 is larger than %2 MB, which no translation file comes near, and "
                            "is not read."),
                  {path, std::to_string(kMaxTranslationFileBytes >> 20)});
}

// Gives one message, the gravest first: too large, then unreadable in its character set, then
// faulty lines. The result is empty when the report has none of these, which includes a file that
// is missing.
std::string TranslationProblemMessage(const TranslationLoadReport& report) {
    if (report.tooLarge) return TooLargeTranslationMessage(report.path) + " " + Translate("The texts are shown in English.");
    if (report.refused)
        return NotInCharsetMessage(report.path, report.charsetName) + " " + Translate("The texts are shown in English.");
    if (report.faultyLines.empty()) return {};
    // Enough of them to find the fault; a file full of faults is named as such.
    constexpr std::size_t kNamed = 10;
    std::string lines;
    for (std::size_t i = 0; i < report.faultyLines.size() && i < kNamed; ++i)
        lines += (i ? ", " : "") + std::to_string(report.faultyLines[i]);
    if (report.faultyLines.size() > kNamed) lines += ", ...";
    return FillIn(Translate(report.faultyLines.size() == 1
                                ? "Line %2 of the translation file %1 is not an entry and was left out."
                                : "Lines %2 of the translation file %1 are not entries and were left out."),
                  {report.path, lines}) +
           "\n" + Translate("Every other text is translated.");
}

// The three vectors run in parallel, one index for one entry, so they are emptied together.
void TranslationTable::Clear() {
    sources_.clear();
    translations_.clear();
    keys_.clear();
}

bool TranslationTable::LoadLanguage(std::string_view fileName, std::string_view charsetName) {
    return LoadFile(ProgramPath(JoinPath("Translator", fileName)), charsetName);
}

// False does not mean an empty table: entries that could be read stay usable when others were
// faulty or missing. The old entries go first, so after a file that cannot be read the table is
// empty and texts come back untranslated.
bool TranslationTable::LoadFile(const std::string& path, std::string_view charsetName) {
    Clear();
    report_ = TranslationLoadReport{};
    report_.path = path;
    report_.charsetName = std::string(charsetName);
    charset_ = CharsetFromName(charsetName);
    const auto bytes = ReadFileBytes(path, Links::Follow, kMaxTranslationFileBytes);
    if (!bytes) {
        // Asks with the same link rule and limit as the read above, since the answer holds only
        // for those.
        report_.tooLarge = WhyUnreadable(path, Links::Follow, nullptr, kMaxTranslationFileBytes) == Unreadable::TooLarge;
        return false;
    }
    const std::optional<std::string> text = TextInCharset(*bytes, charsetName);
    if (!text) {
        report_.refused = true;
        return false;
    }
    const std::vector<std::string> lines = SplitLines(*text);
    if (lines.empty()) return false;

    // A faulty count line is reported and the entries after it are read all the same.
    const auto count = ParseCount(lines[0]);
    bool complete = true;
    // Without a usable count, every line after the first is tried as an entry. With one, lines
    // beyond the count are ignored.
    std::size_t wanted = lines.size() - 1;
    if (count && *count <= kMaxTranslationEntries) {
        wanted = *count;
    } else {
        report_.faultyLines.push_back(1);
        complete = false;
    }
    // The smaller of the two, so that a large count in a short file does not reserve memory for
    // entries that are not there.
    sources_.reserve(std::min(wanted, lines.size()));
    translations_.reserve(std::min(wanted, lines.size()));
    for (std::size_t i = 0; i < wanted; ++i) {
        if (i + 1 >= lines.size()) {
            complete = false;
            break;
        }
        if (!IsTranslationEntry(lines[i + 1])) {
            // Entry i stands in lines[i + 1], which is line i + 2 when counted from 1 as an editor
            // does.
            report_.faultyLines.push_back(i + 2);
            complete = false;
            continue;
        }
        // Reached only when the count line was faulty; a usable count already keeps the loop
        // within the limit.
        if (sources_.size() == kMaxTranslationEntries) {
            complete = false;
            break;
        }
        const std::string line = ExpandLineBreaks(lines[i + 1]);
        const size_t eq = line.find('=');
        sources_.push_back(line.substr(6, eq - 6));
        translations_.push_back(line.substr(eq + 1));
    }
    // The halving search needs the order of the character codes; a file edited by hand may
    // have lost it.
    if (!std::is_sorted(sources_.begin(), sources_.end())) {
        // Sorts indices rather than texts, so that sources and translations can be put in the same
        // new order. The stable sort keeps equal sources in the order of the file.
        std::vector<std::size_t> order(sources_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return sources_[a] < sources_[b]; });
        std::vector<std::string> sources, translations;
        sources.reserve(order.size());
        translations.reserve(order.size());
        for (std::size_t i : order) {
            sources.push_back(std::move(sources_[i]));
            translations.push_back(std::move(translations_[i]));
        }
        sources_ = std::move(sources);
        translations_ = std::move(translations);
    }
    // Made after the sorting, so that keys_[i] belongs to sources_[i].
    keys_.reserve(sources_.size());
    for (const auto& s : sources_) keys_.push_back(NormalizeKey(s));
    return complete;
}

// Keeps the codes from "-" to "z", which drops spaces, commas, "!", "%", "|", line breaks and
// bytes above ASCII: "Yes, sir!" becomes "Yessir". Text with none of the kept codes is its own
// key, since an empty key would make all such texts equal.
std::string TranslationTable::NormalizeKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 45 && code <= 122) key += c;
    }
    if (key.empty()) return std::string(text);
    return key;
}

// Expects text with its line breaks expanded, as the sources are stored. The halving goes by the
// full texts, but the final comparison goes by the keys, so a text that differs from a source only
// in dropped characters is found if it sorts next to it. The pointer leads into the table and
// lasts until the next load or Clear.
const std::string* TranslationTable::Find(const std::string& t) const {
    if (sources_.empty()) return nullptr;
    std::size_t lo = 0, hi = sources_.size() - 1;
    // std::string compares by unsigned character codes, which is the file's order.
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        if (sources_[mid] < t)
            lo = mid;
        else
            hi = mid;
    }
    // lo and hi are now neighbours, or the same entry in a table of one. When both keys match, hi
    // wins.
    const std::string key = NormalizeKey(t);
    const std::string* result = nullptr;
    if (keys_[lo] == key) result = &translations_[lo];
    if (keys_[hi] == key) result = &translations_[hi];
    return result;
}

std::string TranslationTable::Translate(std::string_view text) const {
    std::string t = ExpandLineBreaks(text);
    const std::string* found = Find(t);
    return found ? *found : t;
}

// Looks for an entry "place|text" first, for a text that needs another translation in one place.
// Without one it falls back to the plain text, so the miss hook hears of the plain text only.
std::string TranslateIn(std::string_view place, std::string_view text) {
    const std::string placed = std::string(place) + "|" + std::string(text);
    if (const TranslationTable* table = ActiveStorage())
        if (const std::string* found = table->Find(ExpandLineBreaks(placed))) return *found;
    return Translate(text);
}

bool HasTranslation(std::string_view text) {
    const TranslationTable* table = ActiveStorage();
    return table && table->Find(ExpandLineBreaks(text)) != nullptr;
}

void SetTranslationMissHook(TranslationMissHook hook) { MissHookStorage() = hook; }

void SetActiveTranslation(const TranslationTable* table) { ActiveStorage() = table; }
const TranslationTable* ActiveTranslation() { return ActiveStorage(); }

// The hook gets the expanded text, and only when the active table has entries, so a failed load
// does not report every text as missing. A hook that itself translates a missing text is called
// again.
std::string Translate(std::string_view text) {
    const TranslationTable* table = ActiveStorage();
    if (!table) return ExpandLineBreaks(text);
    std::string t = ExpandLineBreaks(text);
    if (const std::string* found = table->Find(t)) return *found;
    if (const TranslationMissHook hook = MissHookStorage(); hook && table->Count() > 0) hook(t);
    return t;
}

std::string FormatTranslationFile(std::vector<TranslationPair> pairs) {
    if (pairs.empty()) throw std::invalid_argument("A translation file needs at least one entry");
    if (pairs.size() > kMaxTranslationEntries) throw std::invalid_argument("Too many entries");
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& p = pairs[i];
        if (p.source.empty() || p.translation.empty())
            throw std::invalid_argument("Empty text in entry \"" + p.source + "\"");
        // The reader ends the source at the first "=". In the translation "=" is allowed.
        if (p.source.find('=') != std::string::npos)
            throw std::invalid_argument("\"=\" in source text \"" + p.source + "\"");
        if ((p.source + p.translation).find_first_of("\r\n") != std::string::npos)
            throw std::invalid_argument("Line break in entry \"" + p.source + "\"; write \\n");
        // Ordered by the expanded text because LoadFile compares that: "A\nB" sorts before "AB" as
        // CR LF, but would sort after it as a backslash. The index leads back to the pair, which
        // is written unexpanded.
        order.emplace_back(ExpandLineBreaks(p.source), i);
    }
    std::sort(order.begin(), order.end());
    // Equal sources are neighbours after the sort, so comparing each with the one before finds
    // every duplicate.
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i].first == order[i - 1].first)
            throw std::invalid_argument("Source text given twice: \"" + pairs[order[i].second].source + "\"");

    std::string out = std::to_string(pairs.size()) + "\r\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& p = pairs[order[i].second];
        // Numbers take no part in the lookup; they stay within the five columns' range.
        std::string number = std::to_string(std::min<std::size_t>(i + 1, 65535));
        // Pads the number to five columns and adds a space, so that the source starts at index 6,
        // where LoadFile cuts: 7 becomes four spaces, "7" and a space.
        out += std::string(5 - std::min<std::size_t>(5, number.size()), ' ') + number + ' ';
        out += p.source + "=" + p.translation + "\r\n";
    }
    return out;
}

}  // namespace plat
