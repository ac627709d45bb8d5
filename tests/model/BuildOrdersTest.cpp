// Tests of the build orders and of the capacity lost to destruction and obsolescence.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EnergyTestSupport.h"

using energytest::EnergyModel;
using namespace vd;

namespace {

using EnergyOrders = EnergyModel;

// An order raises both the units built in the year and the year's extraction, and repeated orders
// add up. The last argument is the price of the whole order, not of one unit: 12.5 + 10 = 22.5 for
// five units.
TEST_F(EnergyOrders, UnitsAreBookedInTheCurrentYearAndPaidUnderEnergy) {
    f->OrderUnits(ukWind, 3, 12.5);
    f->OrderUnits(ukWind, 2, 10);
    EXPECT_EQ(f->ExtractionBuilt(1, 2000, ukWind), 5);
    EXPECT_EQ(f->Extraction(1, 2000, ukWind), 5);
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 2), 22.5);
    // Units still count in the fiftieth year after they were built.
    EXPECT_EQ(f->GetExtraction(1, 2050, ukWind), 5);
}

// Unit kinds run from 1 to 10, so 0 and 11 are ignored without a charge. OrderUnits also ignores a
// player outside the slots, whereas OrderCTL throws for the same player; callers can't expect one
// behaviour from both.
TEST_F(EnergyOrders, AnUnknownKindOrAPlayerOutsideTheSlotsBooksAndPaysNothing) {
    f->OrderUnits(0, 5, 10);
    f->OrderUnits(11, 5, 10);
    EXPECT_EQ(f->Extraction(1, 2000, 0), 0);
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 2), 0);
    f->CurrentPlayer = 9;
    EXPECT_NO_THROW(f->OrderUnits(ukCoal, 5, 10));
    EXPECT_THROW(f->OrderCTL(5, 10), ModelError);
}

// The prices are powers of two, so a total shows which orders were paid: 15 = 1 + 2 + 4 + 8 means
// each conversion order was charged once to energy, and the 16 for capture went to environment
// alone.
TEST_F(EnergyOrders, ConversionAndCaptureOrdersBookTheirOwnSeries) {
    f->OrderCTL(1, 1);
    f->OrderGTL(2, 2);
    f->OrderBiofuels(3, 4);
    f->OrderHydrogen(4, 8);
    f->OrderCCS(5, 16);
    EXPECT_EQ(f->LiquidsConvCapacity_CTL(1, 2000), 1);
    EXPECT_EQ(f->LiquidsConvCapacity_GTL(1, 2000), 2);
    EXPECT_EQ(f->LiquidsConvCapacity_Biofuels(1, 2000), 3);
    EXPECT_EQ(f->LiquidsConvCapacity_Hydrogen(1, 2000), 4);
    EXPECT_EQ(f->ExtractionCCSBuilt(1, 2000), 5);
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 2), 15);  // energy
    EXPECT_DOUBLE_EQ(f->PointsSpentThisYear(1, 2000, 6), 16);  // environment
}

TEST_F(EnergyOrders, NuclearUnitsAreCountedByReactorAndSecurityLevel) {
    f->AddUnitsByTechLevel(2, 1990, 4, 12, 3);
    f->AddUnitsByTechLevel(2, 1990, 1, 12, 3);
    EXPECT_EQ(f->NuclearSecurity(2, 1990, 12, 3), 5);
    EXPECT_THROW(f->AddUnitsByTechLevel(2, 1990, 1, 7, 3), ModelError);
    EXPECT_THROW(f->AddUnitsByTechLevel(2, 1990, 1, 31, 3), ModelError);
    EXPECT_THROW(f->AddUnitsByTechLevel(2, 1990, 1, 12, 6), ModelError);
    // The count is at the top of the 32-bit range, so one more unit must throw and not wrap round
    // to a negative count.
    f->NuclearSecurity(2, 1990, 12, 3) = 2147483647;
    EXPECT_THROW(f->AddUnitsByTechLevel(2, 1990, 1, 12, 3), ModelError);
}

// Every series that capacity loss can reach, by name.
struct Series {
    std::string name;
    // Returns a reference so that one entry serves both to fill a series and to read it back. The
    // lambdas therefore state their return type; a deduced one would be a copy, which can't bind
    // to this reference.
    std::function<int32_t&(TfFunc&, int year)> at;
};

// The order is part of the contract: the expected counts in DestructionCodesReachTheirSeries are
// matched by position, so a new series needs a new column there. Names are matched too, in the
// obsolescence test.
std::vector<Series> AllSeries() {
    std::vector<Series> s;
    for (int k = 1; k <= 10; ++k)
        s.push_back({"unit" + std::to_string(k),
                     [k](TfFunc& f, int y) -> int32_t& { return f.ExtractionBuilt(1, y, k); }});
    s.push_back({"CTL", [](TfFunc& f, int y) -> int32_t& { return f.LiquidsConvCapacity_CTL(1, y); }});
    s.push_back({"GTL", [](TfFunc& f, int y) -> int32_t& { return f.LiquidsConvCapacity_GTL(1, y); }});
    s.push_back({"Biofuels",
                 [](TfFunc& f, int y) -> int32_t& { return f.LiquidsConvCapacity_Biofuels(1, y); }});
    s.push_back({"Hydrogen",
                 [](TfFunc& f, int y) -> int32_t& { return f.LiquidsConvCapacity_Hydrogen(1, y); }});
    s.push_back({"CCS", [](TfFunc& f, int y) -> int32_t& { return f.ExtractionCCSBuilt(1, y); }});
    // One cell of the reactor table, level 14 with security 2, stands for the whole table.
    s.push_back({"Reactors", [](TfFunc& f, int y) -> int32_t& { return f.NuclearSecurity(1, y, 14, 2); }});
    return s;
}

class EnergyCapacityLoss : public EnergyModel {
protected:
    void Fill(int year, int32_t value) {
        for (const Series& s : series) s.at(*f, year) = value;
    }
    std::vector<Series> series = AllSeries();
};

// Codes 1 to 10 are unit kinds, but some reach further: 4 also cuts the reactor counts, and 10 is
// shared by unit kind 10 and CTL. Codes 13 and 15 reach unit kinds 5 and 10 again. Under code 99 a
// second halving of these would leave 2 of 10, not 5.
TEST_F(EnergyCapacityLoss, DestructionCodesReachTheirSeries) {
    // Expected count of 10 units after a factor 0.5 per series, in the order of AllSeries():
    // units 1..10, CTL, GTL, biofuels, hydrogen, capture, reactors.
    struct Case {
        int code;
        std::vector<int32_t> after;
    } cases[] = {
        {3, {10, 10, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {4, {10, 10, 10, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5}},
        {10, {10, 10, 10, 10, 10, 10, 10, 10, 10, 5, 5, 10, 10, 10, 10, 10}},
        {11, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5, 10, 10, 10, 10}},
        {12, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5, 10, 10, 10}},
        {13, {10, 10, 10, 10, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {14, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5, 10, 10}},
        {15, {10, 10, 10, 10, 10, 10, 10, 10, 10, 5, 10, 10, 10, 10, 10, 10}},
        {20, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5, 10}},
        // Everything: every count keeps the same share, algae and hydroponics too (they are
        // reached both as unit kinds and by their conversion codes, but halved only once).
        {99, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        // Refilled for each code, because the cuts of the code before remain in the shared model.
        // 1980 lies well inside the years that a destruction in 2000 reaches.
        Fill(1980, 10);
        f->DestroyCapacity(1, 2000, c.code, 0.5);
        for (std::size_t i = 0; i < series.size(); ++i)
            EXPECT_EQ(series[i].at(*f, 1980), c.after[i]) << "code " << c.code << " " << series[i].name;
    }
}

// A destruction in 2000 reaches the units built from 1950 to 1995, both included: fifty years back
// up to five years back. Factor 0 leaves nothing, so a year is either emptied or untouched.
TEST_F(EnergyCapacityLoss, DestructionSparesTheLastFiveYearsAndWhatRetiredBefore) {
    for (int y : {1949, 1950, 1995, 1996, 2000}) Fill(y, 8);
    f->DestroyCapacity(1, 2000, 99, 0);
    for (const Series& s : series) {
        EXPECT_EQ(s.at(*f, 1949), 8) << s.name;
        EXPECT_EQ(s.at(*f, 1950), 0) << s.name;
        EXPECT_EQ(s.at(*f, 1995), 0) << s.name;
        EXPECT_EQ(s.at(*f, 1996), 8) << s.name;
        EXPECT_EQ(s.at(*f, 2000), 8) << s.name;
    }
    EXPECT_EQ(f->CapacityLossNoted, 1);
}

// 3, 5 and 7 halved give 1.5, 2.5 and 3.5, which become 2, 2 and 4; -1.5 becomes -2. Obsolescence
// truncates instead, so the two kinds of loss must not share their rounding.
TEST_F(EnergyCapacityLoss, DestructionRoundsHalvesToEven) {
    struct Case {
        int32_t before;
        double factor;
        int32_t after;
    } cases[] = {{3, 0.5, 2}, {5, 0.5, 2}, {7, 0.5, 4}, {100, 0.99, 99}, {1, 0.4, 0}, {-3, 0.5, -2}};
    for (const Case& c : cases) {
        f->ExtractionBuilt(1, 1980, ukCoal) = c.before;
        f->DestroyCapacity(1, 2000, ukCoal, c.factor);
        EXPECT_EQ(f->ExtractionBuilt(1, 1980, ukCoal), c.after) << c.before << " x " << c.factor;
    }
}

// The factor 2.0 shows that destruction can't add capacity. Only a factor that really cuts, such
// as 0.99, sets the note.
TEST_F(EnergyCapacityLoss, AFactorOfNearlyOneChangesNothingAndLeavesTheNoteAlone) {
    Fill(1980, 100);
    for (double factor : {0.995, 1.0, 2.0}) f->DestroyCapacity(1, 2000, 99, factor);
    for (const Series& s : series) EXPECT_EQ(s.at(*f, 1980), 100) << s.name;
    EXPECT_EQ(f->CapacityLossNoted, 0);
    f->DestroyCapacity(1, 2000, 99, 0.99);
    EXPECT_EQ(f->ExtractionBuilt(1, 1980, ukCoal), 99);
    EXPECT_EQ(f->CapacityLossNoted, 1);
}

TEST_F(EnergyCapacityLoss, DestructionBeforeTheRecordedYearsRaisesTheRangeError) {
    f->ExtractionBuilt(1, 1850, ukCoal) = 4;
    // The fifty years before 1849 begin in 1799, one year before the records, so the call fails
    // before noting a loss. From 1850 they begin in 1800 and the call succeeds.
    EXPECT_THROW(f->DestroyCapacity(1, 1849, 99, 0.5), ModelError);
    EXPECT_EQ(f->CapacityLossNoted, 0);
    f->DestroyCapacity(1, 1850, 99, 0.5);  // no reactors are recorded before 1900
    EXPECT_EQ(f->ExtractionBuilt(1, 1800, ukCoal), 0);
    EXPECT_THROW(f->DestroyCapacity(9, 2000, 4, 0.5), ModelError);
}

// The first two levels of the gap are free and each further one costs 5%: 13 against 8 is a gap of
// 5, so 3 x 5% is lost and 85 remain. Reactors appear in no row, so their counts must stay at 100
// even when unit kind 4 is cut.
TEST_F(EnergyCapacityLoss, ObsolescenceCutsTheUnitsOfEachResearchArea) {
    // Units of 1990, built three levels above the level of now: 85% survive.
    struct Case {
        int area;
        std::vector<std::string> cut;
    } cases[] = {
        {0, {"unit5", "unit10"}},
        {1, {"unit1"}},
        {2, {"unit2", "unit3", "CTL", "GTL", "Biofuels", "CCS"}},
        {3, {"unit4"}},
        {4, {"unit6", "unit7", "unit8", "unit9", "Hydrogen"}},
    };
    for (const Case& c : cases) {
        Fill(1990, 100);
        // Puts every area back to level 8 in both years, undoing the 13 left by the row before. It
        // must run before the one area under test is raised.
        for (int a = 0; a <= 4; ++a) {
            SetLevel(1, 1990, a, 8);
            SetLevel(1, 2000, a, 8);
        }
        SetLevel(1, 1990, c.area, 13);
        f->ObsoleteCapacity(1, 2000);
        for (const Series& s : series) {
            const bool cut = std::find(c.cut.begin(), c.cut.end(), s.name) != c.cut.end();
            EXPECT_EQ(s.at(*f, 1990), cut ? 85 : 100) << "area " << c.area << " " << s.name;
        }
    }
}

// The count of 101 makes truncation visible: a gap of 3 leaves 0.95 x 101 = 95.95, kept as 95. A
// gap of 12 reaches the limit of one half, 50.5 kept as 50, and a gap of 22 cuts no deeper.
TEST_F(EnergyCapacityLoss, ObsolescenceStartsBeyondTwoLevelsAndStopsAtHalf) {
    struct Case {
        int then;
        int32_t after;
    } cases[] = {{8, 101}, {10, 101}, {11, 95}, {12, 90}, {20, 50}, {30, 50}};
    for (const Case& c : cases) {
        // The note stays set once a loss has been recorded, so it is cleared for each row; the
        // last check expects it only where units were really lost.
        f->CapacityLossNoted = 0;
        f->ExtractionBuilt(1, 1990, ukCoal) = 101;
        SetLevel(1, 1990, 1, c.then);
        SetLevel(1, 2000, 1, 8);
        f->ObsoleteCapacity(1, 2000);
        EXPECT_EQ(f->ExtractionBuilt(1, 1990, ukCoal), c.after) << c.then;
        EXPECT_EQ(f->CapacityLossNoted, c.after != 101 ? 1 : 0) << c.then;
    }
}

TEST_F(EnergyCapacityLoss, ObsolescenceOfAnotherRegionLeavesThisPlayersNoteAlone) {
    // With several players every program cuts every human region's obsolete units.
    f->ExtractionBuilt(3, 1990, ukCoal) = 100;
    SetLevel(3, 1990, 1, 13);
    SetLevel(3, 2000, 1, 8);
    f->ObsoleteCapacity(3, 2000);
    EXPECT_EQ(f->ExtractionBuilt(3, 1990, ukCoal), 85);
    EXPECT_EQ(f->CapacityLossNoted, 0);
}

TEST_F(EnergyCapacityLoss, ObsolescenceComparesWithNowOnEveryCall) {
    f->ExtractionBuilt(1, 1990, ukCoal) = 100;
    f->ExtractionBuilt(1, 1995, ukCoal) = 100;
    f->ExtractionBuilt(1, 1993, ukCoal) = 100;  // no turn year: its level is that of 1990
    SetLevel(1, 1990, 1, 13);
    SetLevel(1, 1995, 1, 13);
    SetLevel(1, 2000, 1, 8);
    // The year given only bounds the turns examined; the level compared is that of now.
    f->ObsoleteCapacity(1, 1995);
    // With 1995 as the bound only 1990 is examined; the units of 1995 itself wait for a later
    // call.
    EXPECT_EQ(f->ExtractionBuilt(1, 1990, ukCoal), 85);
    EXPECT_EQ(f->ExtractionBuilt(1, 1995, ukCoal), 100);
    EXPECT_EQ(f->ExtractionBuilt(1, 1993, ukCoal), 100);
    // Nothing records that the units of 1990 were already cut, so the same gap is applied to what
    // is left and the losses compound with each call.
    f->ObsoleteCapacity(1, 2000);
    EXPECT_EQ(f->ExtractionBuilt(1, 1990, ukCoal), 72);  // trunc(0.85 x 85)
    EXPECT_EQ(f->ExtractionBuilt(1, 1995, ukCoal), 85);
}

}  // namespace
