// The letter writers' history: who has written, who has died and when, per culture and writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Numeric.h"
#include "StringLists.h"

namespace vd {

// Eight cultures (a culture is a region index 0..7) of ten writers each. A status entry is
// empty while the writer is unused, "." once she greeted the player, or a death code.
// Greeting and death years are 0 for none. The letters window keeps its table here, and the
// single-player save writes it as list files; the replay of a saved game fills it back.
class LetterHistory {
public:
    static constexpr int kCultures = 8;
    static constexpr int kWriters = 10;

    LetterHistory();

    // Every writer free again: statuses empty, greeting and death years 0.
    void ResetHistory();

    // The status list of a culture; it always holds exactly ten entries.
    const StringList& StatusList(int culture) const;
    const std::string& Status(int culture, int writer) const;
    void SetStatus(int culture, int writer, const std::string& status);
    // Replaces a culture's statuses by the lines of its file: missing lines are unused
    // writers, lines past the tenth are dropped, so the table keeps its shape.
    void ReplaceStatusList(int culture, const StringList& lines);

    int32_t GreetingYear(int culture, int writer) const { return greeting_(culture, writer); }
    int32_t DeathYear(int culture, int writer) const { return death_(culture, writer); }
    void SetGreetingYear(int culture, int writer, int32_t year) { greeting_(culture, writer) = year; }
    void SetDeathYear(int culture, int writer, int32_t year) { death_(culture, writer) = year; }

    // The lines of the list files: a culture's ten statuses, and the 80 lines "<c><i>=<year>"
    // of the greeting or death years (culture outer, writer inner).
    StringList StatusLines(int culture) const { return StatusList(culture); }
    StringList GreetingYearLines() const { return YearLines(greeting_); }
    StringList DeathYearLines() const { return YearLines(death_); }
    // Sets the years named by such lines; a line whose value is empty is skipped. False, with
    // the table unchanged, when a line is no "<c><i>=<year>" or the year is neither 0 nor a
    // year of the model.
    bool ApplyGreetingYearLines(const StringList& lines) { return ApplyYearLines(lines, greeting_); }
    bool ApplyDeathYearLines(const StringList& lines) { return ApplyYearLines(lines, death_); }

    // What a saved game's files may hold, so that a reader can check every file before it
    // applies any: a status is empty, "." or a death code ("F", "V", "W", "N", "T", "S", "X");
    // year lines as ApplyGreetingYearLines takes them.
    static bool ValidStatusLines(const StringList& lines);
    static bool ValidYearLines(const StringList& lines);

private:
    using YearTable = Arr<int32_t, R<0, kCultures - 1>, R<0, kWriters - 1>>;
    struct YearCell {
        int culture, writer;
        int32_t year;
    };
    static StringList YearLines(const YearTable& table);
    static bool ParseYearLines(const StringList& lines, std::vector<YearCell>& cells);
    static bool ApplyYearLines(const StringList& lines, YearTable& table);

    Arr<StringList, R<0, kCultures - 1>> status_;
    YearTable greeting_{};
    YearTable death_{};
};

// The program's one letter-writer history (the letters window refers to it).
LetterHistory& ProgramLetterHistory();

}  // namespace vd
