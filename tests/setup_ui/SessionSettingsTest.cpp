// The settings dialog's decisions without windows: slots of the game file, the single player's
// region and game, the remembered settings details and the lines a scenario shows.
#include "setup/SessionSettings.h"

#include "platform/IniFile.h"
#include "../platform/TempDir.h"

#include <gtest/gtest.h>

namespace {

using vd::PlayerRow;

// Rows count from 1 and regions from 0, so row 1 starts with region 0 and row 8 with region 7.
// Element 0 is not a row. The player of each row keeps the default of PlayerRow until a test sets
// it.
std::array<PlayerRow, 9> DefaultRows() {
    std::array<PlayerRow, 9> rows;
    for (int n = 1; n <= 8; ++n) rows[std::size_t(n)].region = n - 1;
    return rows;
}

// The count is the number of entries and not the highest number: numbers 1 and 3 give a count of 2
// with an empty name at 2. Code that ran only up to the count would miss number 3.
vd::JoinedPlayers Joined(std::initializer_list<std::pair<int, const char*>> entries) {
    vd::JoinedPlayers j;
    for (const auto& [n, name] : entries) {
        j.names[std::size_t(n)] = name;
        ++j.count;
    }
    return j;
}

TEST(AssignSlots, HumansKeepTheirRegistrationNumbersAndTheComputerFillsTheRest) {
    // A (entry 1), B (entry 2) and C (entry 3) in rows 5, 1 and 2.
    auto rows = DefaultRows();
    // The row decides the region, the registration decides the slot. A sits in row 5 and so brings
    // region 4 to slot 1.
    rows[5].player = "A";
    rows[1].player = "B";
    rows[2].player = "C";
    std::array<int, 9> regions{};
    std::array<std::string, 9> players;
    ASSERT_TRUE(vd::AssignSlots(Joined({{1, "A"}, {2, "B"}, {3, "C"}}), rows, regions, players));
    EXPECT_EQ((std::array<std::string, 9>{"", "A", "B", "C", "AI", "AI", "AI", "AI", "AI"}), players);
    // Slots 1 to 3 take regions 4, 0 and 1 from rows 5, 1 and 2. The rows left over, 3, 4, 6, 7
    // and 8, go to slots 4 to 8 in order, which gives 2, 3, 5, 6 and 7. Element 0 is unused.
    EXPECT_EQ((std::array<int, 9>{0, 4, 0, 1, 2, 3, 5, 6, 7}), regions);
}

TEST(AssignSlots, AGapInTheRegistrationsKeepsEveryHumanInItsOwnSlot) {
    // Registration 2 left before the host saw it; Cid is number 3 and his program plays slot 3.
    auto rows = DefaultRows();
    rows[1].player = "Host";
    rows[4].player = "Cid";
    std::array<int, 9> regions{};
    std::array<std::string, 9> players;
    // Slot 2 has no human and is filled by the computer. Moving Cid up to close the gap would give
    // him a slot his own program does not play.
    ASSERT_TRUE(vd::AssignSlots(Joined({{1, "Host"}, {3, "Cid"}}), rows, regions, players));
    EXPECT_EQ(players[1], "Host");
    EXPECT_EQ(players[3], "Cid");
    EXPECT_EQ(regions[3], 3);
    EXPECT_EQ(players[2], "AI");
    EXPECT_EQ(regions[2], 1);  // the first row run by the computer
    // Row 3, the next one without a human; Cid holds row 4.
    EXPECT_EQ(regions[4], 2);
}

TEST(AssignSlots, ANameRegisteredTwiceBelongsToTheLatestRegistration) {
    auto rows = DefaultRows();
    rows[1].player = "Host";
    rows[2].player = "Bea";
    std::array<int, 9> regions{};
    std::array<std::string, 9> players;
    // Both registrations match the single row named Bea. The higher number gets it, and the
    // earlier slot goes to the computer instead of making the assignment fail.
    ASSERT_TRUE(vd::AssignSlots(Joined({{1, "Host"}, {2, "Bea"}, {3, "Bea"}}), rows, regions, players));
    EXPECT_EQ(players[3], "Bea");
    EXPECT_EQ(players[2], "AI");
}

TEST(AssignSlots, AJoinedPlayerInNoRowIsRefused) {
    auto rows = DefaultRows();
    rows[1].player = "Host";
    std::array<int, 9> regions{};
    std::array<std::string, 9> players;
    // Bea is registered but sits in no row, so there is no region for her slot, and the result is
    // false. The arrays are not looked at after that.
    EXPECT_FALSE(vd::AssignSlots(Joined({{1, "Host"}, {2, "Bea"}}), rows, regions, players));
}

TEST(SinglePlayerRegion, TheChosenRegionMovesToSlotOneAndEuropeToItsRow) {
    auto rows = DefaultRows();
    rows[1].player = "Ada";
    // Has to come before AssignSlots, which reads the regions from the rows. It exchanges two of
    // them: row 1 goes from 0 to 2, and row 3, which had 2, gets 0.
    vd::PlaceSinglePlayerRegion(rows, 2);  // China
    std::array<int, 9> regions{};
    std::array<std::string, 9> players;
    ASSERT_TRUE(vd::AssignSlots(Joined({{1, "Ada"}}), rows, regions, players));
    // Only slots 1 and 3 differ from the standard order 0 to 7, so each region is still played
    // exactly once.
    EXPECT_EQ((std::array<int, 9>{0, 2, 1, 0, 3, 4, 5, 6, 7}), regions);
    EXPECT_EQ(players[1], "Ada");
    EXPECT_EQ(players[3], "AI");
}

TEST(SinglePlayerGame, TakesTheChosenRegionIntoSlotOne) {
    const vd::ScenarioEntry& s = *vd::FindScenario(5);
    // The 2 after the years is the region and the flag after it is world play. The result has to
    // match what the rows give in the test above.
    const vd::GameFileSettings china = vd::SinglePlayerGame(s, 1900, 2200, 2, false, "Ann", "id", "v");
    EXPECT_EQ(china.regions[1], 2);
    EXPECT_EQ(china.regions[3], 0);  // the slot that had China plays Europe
    for (int n : {2, 4, 5, 6, 7, 8}) EXPECT_EQ(china.regions[std::size_t(n)], n - 1);
    EXPECT_EQ(china.players[1], "Ann");
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(china.players[std::size_t(n)], "AI");

    // The same region 2 is passed, but in world play it moves nothing: each slot keeps region n -
    // 1.
    const vd::GameFileSettings world = vd::SinglePlayerGame(s, 1900, 2200, 2, true, "Ann", "id", "v");
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(world.regions[std::size_t(n)], n - 1);
    EXPECT_TRUE(world.worldPlay);
}

TEST(SettingsDetails, RememberedChoicesComeBackAndAnythingElseIsStandard) {
    TempDir dir;
    const std::string ini = dir.File("settings.ini");
    EXPECT_TRUE(vd::LoadSettingsDetails(ini).IsStandard());  // no file, no keys

    // Starts from the standard values and changes four. The one left alone,
    // isTrackPollutionPersistent, is stored all the same, as "1".
    vd::SettingsDetails d;
    d.isTerrorism = false;
    d.budget = 4;
    // 0 is a real choice and has to come back as 0, not be taken for a missing value and replaced
    // by the standard 2.
    d.ffReserves = 0;
    d.oilReserves = 5;
    vd::StoreSettingsDetails(ini, d);
    EXPECT_EQ(plat::ReadIni(ini, "SettingsDetails", "IsTerrorism"), "0");
    EXPECT_EQ(plat::ReadIni(ini, "SettingsDetails", "IsTrackPollutionPersistent"), "1");
    EXPECT_EQ(plat::ReadIni(ini, "SettingsDetails", "OilReserves"), "5");
    const auto back = vd::LoadSettingsDetails(ini);
    EXPECT_FALSE(back.isTerrorism);
    EXPECT_TRUE(back.isTrackPollutionPersistent);
    EXPECT_EQ(back.budget, 4);
    EXPECT_EQ(back.ffReserves, 0);
    EXPECT_EQ(back.oilReserves, 5);
    EXPECT_FALSE(back.IsStandard());

    // One kind of bad value for each key: a word, nothing, a number too high, one too low, and a
    // number with a letter after it. The limits differ by key: 5 is refused for Budget here,
    // though it came back unharmed for OilReserves above.
    dir.Write("bad.ini",
              "[SettingsDetails]\r\nIsTerrorism=no\r\nIsTrackPollutionPersistent=\r\nBudget=5\r\n"
              "FFReserves=-1\r\nOilReserves=3x\r\n");
    const auto bad = vd::LoadSettingsDetails(dir.File("bad.ini"));
    EXPECT_TRUE(bad.isTerrorism);  // only "0" switches off
    EXPECT_TRUE(bad.isTrackPollutionPersistent);
    // Each of the three numbers falls back to 2 by itself. "3x" is not read as 3; the whole text
    // has to be a number.
    EXPECT_EQ(bad.budget, 2);
    EXPECT_EQ(bad.ffReserves, 2);
    EXPECT_EQ(bad.oilReserves, 2);
}

TEST(ScenarioLines, TheSpaceFleetObjectiveJoinsItsTranslatedPiecesAroundTheSum) {
    const auto* nemesis = vd::FindScenario(7);
    ASSERT_NE(nemesis, nullptr);
    // A translation that changes nothing, so the joined line can be compared with the plain
    // English sentence.
    const auto plain = vd::LinesOfScenario(*nemesis, false, [](const std::string& s) { return s; });
    EXPECT_EQ(plain.objectives[1], "All players together must spend 5000000 on space fleet.");
    // The marks show what is handed to the translator: two pieces of the sentence, each with its
    // space towards the number, and never the sum. A translation table therefore needs those exact
    // pieces, spaces included.
    const auto marked = vd::LinesOfScenario(*nemesis, false, [](const std::string& s) { return "<" + s + ">"; });
    EXPECT_EQ(marked.objectives[1], "<All players together must spend >5000000< on space fleet.>");
    // An objective without a number goes to the translator as one piece.
    EXPECT_EQ(marked.objectives[0], "<Objective: Build powerful space fleet and destroy the asteroid.>");
}

TEST(ScenarioLines, TheFundedEditionTellsScenarioSixOtherwise) {
    const auto* six = vd::FindScenario(6);
    ASSERT_NE(six, nullptr);
    const auto id = [](const std::string& s) { return s; };
    // The second argument picks the edition. Both calls use the same entry and an unchanged
    // translation, so the flag alone makes the description differ.
    EXPECT_EQ(vd::LinesOfScenario(*six, true, id).descr[0], "Experts may be wrong. Pursue a rapid economic growth scenario.");
    EXPECT_EQ(vd::LinesOfScenario(*six, false, id).descr[0],
              "After committing all the ordinary atrocities you have found a worthy goal of your life.");
}

}  // namespace
