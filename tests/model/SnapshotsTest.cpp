// Tests of the snapshots of a region's year and of the turn's restore points.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "platform/Errors.h"

using namespace storetest;

namespace {

// Checks two ways of going back to an earlier state: snapshots kept inside the model, and restore
// points kept as files. The snapshot tests fill a model with FilledModel, save the current
// player's year into slot 1 or 2, change something, then compare or load. The restore-point tests
// run in a temporary game folder, where Decide changes the welfare and saves a point, and
// GotoRestorePoint steps RestoreNo between 1 and RestoreNoMax. CurrentPlayer and CurrentYear must
// be set before a snapshot is taken, since they choose what is copied.
constexpr int kP = 3;
constexpr int kY = 1950;

// The seed is fixed, so a second call gives an equal model that can stand for the state before any
// change. PRegion becomes 99 % 8 = 3.
std::unique_ptr<TfFunc> FilledModel(RecordingServices* services = nullptr) {
    auto f = MakeModel(services);
    f->CurrentPlayer = kP;
    f->CurrentYear = kY;
    FillRegionYear(*f, kP, kY, 99);
    return f;
}

}  // namespace

TEST(Snapshots, LoadRestoresEveryValueOfTheSet) {
    auto f = FilledModel();
    f->EvacuateCoast(kP) = 1;
    f->OzoneTreatySigned(kP) = 2;
    f->SnapshotState("Save", 1);
    EXPECT_FALSE(f->StateDiffersFromSnapshot(1));

    // A dialog's trial: everything changes, then is undone.
    FillRegionYear(*f, kP, kY, 1234);
    f->EvacuateCoast(kP) = 0;
    f->OzoneTreatySigned(kP) = 0;
    EXPECT_TRUE(f->StateDiffersFromSnapshot(1));
    f->SnapshotState("Load", 1);
    EXPECT_FALSE(f->StateDiffersFromSnapshot(1));

    // The set is back exactly; the values outside it keep the trial's values.
    auto original = FilledModel();
    using namespace vd::state;
    // The second fill used another seed, so a field that Load does not bring back differs from the
    // original. One comparison thus checks both sides: equal inside the set, different outside it.
    for (const Field& fd : Fields()) {
        // Year lines are not filled by the helper, and the player fields were partly set by hand
        // above, so they are checked by name below.
        if (fd.scope == Scope::YearLine || fd.scope == Scope::Player) continue;
        // A cohort row is filled for the birth years 1700 to 1950, which makes 251 values.
        const int count = fd.scope == Scope::Cohort ? kY - 1700 + 1 : fd.Count();
        const std::size_t bytes = std::size_t(count) * (fd.type == ValType::I32 ? 4 : 8);
        const bool same = std::memcmp(fd.at(*f, kP, kY), fd.at(*original, kP, kY), bytes) == 0;
        EXPECT_EQ(same, fd.inSnapshot) << fd.key;
    }
    EXPECT_EQ(f->EvacuateCoast(kP), 1);
    EXPECT_EQ(f->OzoneTreatySigned(kP), 2);
    EXPECT_NE(f->DateNuclearStart(kP), original->DateNuclearStart(kP));
}

TEST(Snapshots, OnlyTheCurrentPlayerIsCopied) {
    auto f = FilledModel();
    FillRegionYear(*f, 2, kY, 5);
    f->SnapshotState("Save", 1);
    // Slot 1 lives in the model's own arrays at year 2201. Prices have no player index, so they
    // are copied whoever plays.
    EXPECT_EQ(f->GDP(2, 2201), 0.0);
    EXPECT_EQ(f->GDP(kP, 2201), f->GDP(kP, kY));
    EXPECT_EQ(f->Price(2201, 0), f->Price(kY, 0));
}

TEST(Snapshots, SaveOfSlotTwoSavesSlotOneToo) {
    auto f = FilledModel();
    f->SnapshotState("Save", 2);
    EXPECT_FALSE(f->StateDiffersFromSnapshot(1));
    EXPECT_FALSE(f->StateDiffersFromSnapshot(2));
    f->SnapshotState("Save", 1);
    // Slot 1 follows the new GDP while slot 2 keeps the old one: the double save works from slot 2
    // to slot 1 and not the other way.
    f->GDP(kP, kY) += 1;
    f->SnapshotState("Save", 1);
    EXPECT_FALSE(f->StateDiffersFromSnapshot(1));
    EXPECT_TRUE(f->StateDiffersFromSnapshot(2));
}

TEST(Snapshots, EachKindOfMemberIsCompared) {
    struct Case {
        // A row makes one change after the save and tells whether the comparison must notice it.
        // The rows with false change values outside the snapshot, or change no value at all.
        const char* what;
        void (*change)(TfFunc&);
        bool differs;
    };
    const Case cases[] = {
        {"requested practice", [](TfFunc& f) { f.AgriculturalPracticesReq(kP, kY) += 1; }, true},
        {"evacuated coast", [](TfFunc& f) { f.EvacuateCoast(kP) = 1; }, true},
        {"ozone treaty", [](TfFunc& f) { f.OzoneTreatySigned(kP) = 1; }, true},
        {"trial nuclear units", [](TfFunc& f) { f.NuclearSecurity(kP, kY, 17, 3) += 2; }, true},
        {"trial conversion", [](TfFunc& f) { f.LiquidsConvCapacity_GTL(kP, kY) += 2; }, true},
        {"trade", [](TfFunc& f) { f.Traded(kP, kY, 3) -= 5; }, true},
        {"world price", [](TfFunc& f) { f.Price(kY, 1) += 0.5; }, true},
        {"cohort of the year", [](TfFunc& f) { f.PopulationBornAlive(kP, kY, 1800) += 1; }, true},
        {"cohort born later", [](TfFunc& f) { f.PopulationBornAlive(kP, kY, kY + 1) += 1; }, false},
        {"reserves", [](TfFunc& f) { f.Reserves(kP, 5, 2) += 1; }, false},
        {"once-a-turn base", [](TfFunc& f) { f.EcosystemServicesLossBase(kP, kY) += 1; }, false},
        {"another player", [](TfFunc& f) { f.GDP(kP + 1, kY) += 1; }, false},
        {"another year", [](TfFunc& f) { f.GDP(kP, kY + 5) += 1; }, false},
        {"negative zero", [](TfFunc& f) { f.Debt(kP, kY) = -0.0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = FilledModel();
        // Known starting values keep the rows meaningful. A random fill could already hold the 1
        // that a row assigns, and Debt must be 0.0 so that -0.0 changes its sign bit alone; the
        // two are equal as numbers but not as bytes.
        f->Debt(kP, kY) = 0.0;
        f->EvacuateCoast(kP) = 0;
        f->OzoneTreatySigned(kP) = 0;
        f->SnapshotState("Save", 1);
        c.change(*f);
        EXPECT_EQ(f->StateDiffersFromSnapshot(1), c.differs);
        f->SnapshotState("Load", 1);
        EXPECT_FALSE(f->StateDiffersFromSnapshot(1));
    }
}

TEST(Snapshots, CohortRowCoversTheSlotOnSaveAndTheYearOnLoad) {
    auto f = FilledModel();
    // The helper fills births up to 1950, so a value at the far end of the row is set by hand.
    // Save must carry birth years up to 2201, the slot's own year.
    f->PopulationBornAlive(kP, kY, 2201) = 7;
    f->SnapshotState("Save", 1);
    EXPECT_EQ(f->PopulationBornAlive(kP, 2201, 2201), 7.0);
    EXPECT_EQ(f->PopulationBornAlive(kP, 2201, kY), f->PopulationBornAlive(kP, kY, kY));
    // Load copies births up to the current year, 1950, so the 3 written for 1951 after the save
    // survives.
    f->PopulationBornAlive(kP, kY, kY + 1) = 3;
    f->SnapshotState("Load", 1);
    EXPECT_EQ(f->PopulationBornAlive(kP, kY, kY + 1), 3.0);
}

TEST(Snapshots, BadSlotRaisesTheRangeError) {
    auto f = FilledModel();
    EXPECT_THROW(f->SnapshotState("Save", 3), vd::ModelError);
    EXPECT_THROW(f->SnapshotState("Load", 0), vd::ModelError);
    EXPECT_THROW(f->StateDiffersFromSnapshot(0), vd::ModelError);
    // The slot number is valid here; player 0 is what lies outside the range.
    f->CurrentPlayer = 0;
    EXPECT_THROW(f->SnapshotState("Save", 1), vd::ModelError);
}

// ---- Restore points in a game directory of their own ----

class RestorePoints : public ::testing::Test {
protected:
    void SetUp() override {
        f_ = FilledModel(&services_);
        f_->GameDir = dir_.Path() + "/";
        // With both counters at 0 the first save writes point 1.
        f_->RestoreNo = 0;
        f_->RestoreNoMax = 0;
    }
    // The turn screen's refresh after a decision.
    void Decide(int welfare) {
        // A new welfare makes the state differ from the last point; without a difference
        // SaveRestorePoint writes nothing.
        f_->Welfare(kP, kY) = welfare;
        f_->SaveRestorePoint();
    }
    // Members are destroyed from last to first, so the model goes before the services it points
    // to, and the folder goes last.
    TempDir dir_;
    RecordingServices services_;
    std::unique_ptr<TfFunc> f_;
};

TEST_F(RestorePoints, FirstPointIsWrittenIntoAFolderMadeForIt) {
    f_->SaveRestorePoint();
    EXPECT_EQ(f_->RestoreNo, 1);
    EXPECT_EQ(f_->RestoreNoMax, 1);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("RST/3-1.rst")));
    // The name joins the player and the point number: player 3, point 1 gives 3-1.
    EXPECT_EQ(f_->RestorePointFileName(1), dir_.File("RST/3-1.rst"));
    // A refresh without a change writes no second point.
    f_->SaveRestorePoint();
    EXPECT_EQ(f_->RestoreNo, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("RST/3-2.rst")));
}

TEST_F(RestorePoints, UndoRedoAndANewDecisionAfterUndo) {
    for (int w = 1; w <= 4; ++w) Decide(w);  // points 1..4 with welfare 1..4
    ASSERT_EQ(f_->RestoreNoMax, 4);
    // Two steps back lead from point 4 to 2. RestoreNoMax stays at 4, which keeps the way forward
    // open.
    f_->GotoRestorePoint(-1);
    f_->GotoRestorePoint(-1);
    EXPECT_EQ(f_->RestoreNo, 2);
    EXPECT_EQ(f_->Welfare(kP, kY), 2);
    EXPECT_EQ(f_->RestoreNoMax, 4);

    // A step too long stops at the end: 2 + 100 becomes 4, and 4 - 100 becomes 1.
    f_->GotoRestorePoint(100);
    EXPECT_EQ(f_->RestoreNo, 4);
    EXPECT_EQ(f_->Welfare(kP, kY), 4);
    f_->GotoRestorePoint(-100);
    EXPECT_EQ(f_->RestoreNo, 1);
    EXPECT_EQ(f_->Welfare(kP, kY), 1);
    f_->GotoRestorePoint(1);
    EXPECT_EQ(f_->RestoreNo, 2);
    EXPECT_EQ(f_->Welfare(kP, kY), 2);

    // Deciding at point 2 writes point 3 anew and lowers RestoreNoMax from 4 to 3, so the old
    // point 4 can no longer be reached.
    Decide(9);
    EXPECT_EQ(f_->RestoreNo, 3);
    EXPECT_EQ(f_->RestoreNoMax, 3);
    // Going back and forth reads point 3 from its file, which must hold the new 9 and not the old
    // 3.
    f_->GotoRestorePoint(-1);
    f_->GotoRestorePoint(1);
    EXPECT_EQ(f_->Welfare(kP, kY), 9);
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(RestorePoints, PointCarriesTheWholeStateFile) {
    f_->SaveRestorePoint();
    const int64_t reserve = f_->Reserves(kP, 3, 1);
    const double price = f_->Price(kY, 0);
    // Reserves are not part of the snapshot comparison, so getting them back shows that the
    // point's file holds more than the snapshot does.
    f_->Reserves(kP, 3, 1) = 1;
    f_->Price(kY, 0) = 1;
    Decide(77);
    f_->GotoRestorePoint(-100);
    EXPECT_EQ(f_->Reserves(kP, 3, 1), reserve);
    double rounded = 0;  // as the file keeps it
    // The filled price has more digits than the file keeps. Formatting and parsing it gives the
    // value to expect, while integers come back exactly.
    ASSERT_TRUE(vd::ParseFileReal(vd::FormatFileReal(price), rounded));
    EXPECT_EQ(f_->Price(kY, 0), rounded);
}

TEST_F(RestorePoints, StepsStayWithinTheWrittenPoints) {
    f_->GotoRestorePoint(-1);  // no point yet: nothing to go to
    EXPECT_EQ(f_->RestoreNo, 0);
    Decide(1);
    Decide(2);
    f_->GotoRestorePoint(1);
    EXPECT_EQ(f_->RestoreNo, 2);
    f_->GotoRestorePoint(-1);
    f_->GotoRestorePoint(-1);
    EXPECT_EQ(f_->RestoreNo, 1);
    EXPECT_EQ(f_->Welfare(kP, kY), 1);
}

TEST_F(RestorePoints, MissingPointFileChangesNothing) {
    Decide(1);
    Decide(2);
    std::filesystem::remove(dir_.File("RST/3-1.rst"));
    // A byte copy of the numeric state also reveals a load that stopped half way.
    const StateCopy before(*f_);
    f_->GotoRestorePoint(-1);
    EXPECT_TRUE(before.Same(*f_));
    EXPECT_EQ(f_->RestoreNo, 2);
}

TEST_F(RestorePoints, FailedWriteLeavesTheCountersAlone) {
    Decide(1);
    // RST is a file here, so no folder can be made and no point written.
    std::filesystem::remove_all(dir_.File("RST"));
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // save.
    std::ofstream(dir_.File("RST")) << "x";
    // The change is needed to make the save try to write at all.
    f_->Welfare(kP, kY) = 5;
    EXPECT_THROW(f_->SaveRestorePoint(), plat::FileError);
    // The counters move after a successful write, so RestoreNo does not come to name a point that
    // was not written.
    EXPECT_EQ(f_->RestoreNo, 1);
    EXPECT_EQ(f_->RestoreNoMax, 1);
}
