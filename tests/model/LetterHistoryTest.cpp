// Tests of the letter writers' history and the lines of its list files.
#include <gtest/gtest.h>

#include "model/LetterHistory.h"

namespace {

// Exercises a table of eight lists with ten writers in each, keeping a status, a greeting year and
// a death year per writer. Values enter through setters or text lines and come back through
// getters or text lines. The line checks are static, so a list can be tested before it is applied.
// A damaged year list is refused whole, and an index outside the table throws ModelError.
TEST(LetterHistory, StartsAndResetsWithEveryWriterFree) {
    vd::LetterHistory h;
    for (int c = 0; c < 8; ++c) EXPECT_EQ(h.StatusList(c), vd::StringList(10, ""));
    h.SetStatus(2, 9, "W");
    h.SetGreetingYear(2, 9, 1930);
    h.SetDeathYear(2, 9, 1940);
    h.ResetHistory();
    EXPECT_EQ(h.Status(2, 9), "");
    EXPECT_EQ(h.GreetingYear(2, 9), 0);
    EXPECT_EQ(h.DeathYear(2, 9), 0);
    EXPECT_THROW(h.Status(8, 0), vd::ModelError);
    EXPECT_THROW(h.SetStatus(0, 10, "."), vd::ModelError);
}

TEST(LetterHistory, YearLinesRoundTripAndSkipEmptyValues) {
    vd::LetterHistory h;
    h.SetGreetingYear(0, 7, 1965);
    h.SetGreetingYear(7, 9, 2100);
    const vd::StringList lines = h.GreetingYearLines();
    ASSERT_EQ(lines.size(), 80u);
    EXPECT_EQ(lines[7], "07=1965");
    EXPECT_EQ(lines[79], "79=2100");

    vd::LetterHistory r;
    r.SetGreetingYear(1, 1, 1990);
    vd::StringList withEmpty = lines;
    withEmpty[11] = "11=";  // an empty value leaves that writer's year alone
    EXPECT_TRUE(r.ApplyGreetingYearLines(withEmpty));
    EXPECT_EQ(r.GreetingYearLines()[7], "07=1965");
    EXPECT_EQ(r.GreetingYear(1, 1), 1990);
    EXPECT_EQ(r.DeathYearLines(), vd::LetterHistory().DeathYearLines());
}

TEST(LetterHistory, DamagedYearLinesChangeNothing) {
    // The years a letter can carry: 0 for none, else a year of the model.
    for (const char* bad : {"8=1900", "80=1900", "0a=1900", "00=19x0", "00:1900", "00=1899", "00=2201",
                            "00=-1", "00=2147483647"}) {
        SCOPED_TRACE(bad);
        vd::LetterHistory h;
        // A marker outside the model's years, which the setter takes unchecked.
        h.SetDeathYear(0, 0, 5);
        EXPECT_FALSE(vd::LetterHistory::ValidYearLines({"01=1950", bad}));
        EXPECT_FALSE(h.ApplyDeathYearLines({"01=1950", bad}));
        EXPECT_EQ(h.DeathYear(0, 0), 5);
        // The sound line comes first, so a year still at 0 shows that the whole list is checked
        // before anything is stored.
        EXPECT_EQ(h.DeathYear(0, 1), 0);
    }
}

TEST(LetterHistory, AReplacedStatusListKeepsTenWriters) {
    vd::LetterHistory h;
    h.ReplaceStatusList(4, {".", "", "F"});
    EXPECT_EQ(h.StatusList(4).size(), 10u);
    EXPECT_EQ(h.Status(4, 2), "F");
    EXPECT_EQ(h.Status(4, 9), "");
    // Surplus entries are cut off, where the short list above was filled up with empty ones.
    h.ReplaceStatusList(4, vd::StringList(12, "X"));
    EXPECT_EQ(h.StatusLines(4), vd::StringList(10, "X"));
}

TEST(LetterHistory, StatusListsHoldOnlyAWritersStatuses) {
    EXPECT_TRUE(vd::LetterHistory::ValidStatusLines({".", "", "F", "V", "W", "N", "T", "S", "X"}));
    EXPECT_TRUE(vd::LetterHistory::ValidStatusLines({}));
    // Lines past the tenth are never taken, so they do not count.
    vd::StringList long_(10, ".");
    long_.push_back("anything");
    EXPECT_TRUE(vd::LetterHistory::ValidStatusLines(long_));
    // The sound first line leaves the second as the cause of refusal; matching is exact in case
    // and length.
    for (const char* bad : {"f", "FF", " ", "..", "Z"}) EXPECT_FALSE(vd::LetterHistory::ValidStatusLines({".", bad})) << bad;
}

}  // namespace
