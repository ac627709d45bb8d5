// The letter writers' history and the text lines of its list files.
#include "LetterHistory.h"

#include "TfFuncState.h"

#include <string_view>

namespace vd {

// Keeps each culture's statuses as a list of strings and the years in fixed tables, and turns them
// into file lines and back. Year lines are parsed into cells first and written to a table only
// once all have passed; the validity check runs the same parse and discards the cells, so the two
// cannot disagree. The constructor fills every list to full length because the status accessors
// index it without growing it.
LetterHistory::LetterHistory() {
    for (int c = 0; c < kCultures; ++c) status_(c).assign(kWriters, std::string());
}

void LetterHistory::ResetHistory() {
    for (int c = 0; c < kCultures; ++c) {
        status_(c).assign(kWriters, std::string());
        for (int i = 0; i < kWriters; ++i) {
            greeting_(c, i) = 0;
            death_(c, i) = 0;
        }
    }
}

const StringList& LetterHistory::StatusList(int culture) const { return status_(culture); }

const std::string& LetterHistory::Status(int culture, int writer) const {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (writer < 0 || writer >= kWriters) ThrowIndexError(writer, 0, kWriters - 1, 2);
    return status_(culture)[std::size_t(writer)];
}

void LetterHistory::SetStatus(int culture, int writer, const std::string& status) {
    if (writer < 0 || writer >= kWriters) ThrowIndexError(writer, 0, kWriters - 1, 2);
    status_(culture)[std::size_t(writer)] = status;
}

// The lines must not be this culture's own list, since the assign empties it before the copy.
void LetterHistory::ReplaceStatusList(int culture, const StringList& lines) {
    StringList& list = status_(culture);
    list.assign(kWriters, std::string());
    for (std::size_t i = 0; i < lines.size() && i < std::size_t(kWriters); ++i) list[i] = lines[i];
}

// Culture and writer are one digit each, so culture 3, writer 7 starts its line with "37=", which
// ParseYearLines reads by position.
StringList LetterHistory::YearLines(const YearTable& table) {
    StringList lines;
    lines.reserve(std::size_t(kCultures * kWriters));
    for (int c = 0; c < kCultures; ++c)
        for (int i = 0; i < kWriters; ++i)
            lines.push_back(std::to_string(c) + std::to_string(i) + "=" + FormatFileInt(table(c, i)));
    return lines;
}

// On false, cells still holds the entries parsed before the bad line.
bool LetterHistory::ParseYearLines(const StringList& lines, std::vector<YearCell>& cells) {
    for (const std::string& raw : lines) {
        std::string_view line(raw);
        if (line.empty()) continue;
        if (line.size() < 3 || line[2] != '=') return false;
        const char c = line[0], i = line[1];
        if (c < '0' || c >= char('0' + kCultures) || i < '0' || i > '9') return false;
        const std::string_view value = line.substr(3);
        // "37=" yields no cell and so keeps the stored year, whereas "37=0" clears it.
        if (value.empty()) continue;
        int32_t year = 0;
        if (!ParseFileInt32(value, year)) return false;
        if (year != 0 && (year < kFirstYear || year > kLastYear)) return false;
        cells.push_back({c - '0', i - '0', year});
    }
    return true;
}

bool LetterHistory::ValidYearLines(const StringList& lines) {
    std::vector<YearCell> cells;
    return ParseYearLines(lines, cells);
}

bool LetterHistory::ApplyYearLines(const StringList& lines, YearTable& table) {
    // Checked first, applied after, so a damaged file leaves the table as it was.
    std::vector<YearCell> cells;
    if (!ParseYearLines(lines, cells)) return false;
    // When two lines name the same cell, the later one wins.
    for (const YearCell& cell : cells) table(cell.culture, cell.writer) = cell.year;
    return true;
}

bool LetterHistory::ValidStatusLines(const StringList& lines) {
    // Lines past the tenth are dropped when the list is taken, so they are not looked at.
    for (std::size_t i = 0; i < lines.size() && i < std::size_t(kWriters); ++i) {
        const std::string& s = lines[i];
        if (s.empty()) continue;
        if (s.size() != 1 || std::string_view(".FVWNTSX").find(s[0]) == std::string_view::npos) return false;
    }
    return true;
}

LetterHistory& ProgramLetterHistory() {
    // Built on the first call; later calls return the same object.
    static LetterHistory history;
    return history;
}

}  // namespace vd
