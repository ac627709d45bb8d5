// The trial computation: what a trial writes into the model is gone after it, however it ends,
// and the search for a maximum stops where the money runs out.
#include "PlantsFixture.h"

#include "platform/LeakChecks.h"
#include "rules/DialogTrial.h"

#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace plantstest {
namespace {

using TrialTest = PlantsTest;

TEST_F(TrialTest, TrialAmountsAreGoneAfterTheRestoreAndAfterAnError) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    const uint64_t before = Hash();
    const double funds = f.FreeBudget(p, y);
    {
        rules::DialogTrial trial(f);
        f.ExtractionBuilt(p, y, 1) += 40;
        trial.Recalculate();
        EXPECT_NE(Hash(), before);
        trial.Restore();
        EXPECT_EQ(Hash(), before);
    }
    // A search that fails half-way leaves nothing behind either.
    EXPECT_THROW(
        {
            rules::DialogTrial trial(f);
            f.LiquidsConvCapacity_CTL(p, y) += 500;
            trial.Recalculate();
            throw vd::ModelError("failed half-way");
        },
        vd::ModelError);
    EXPECT_EQ(Hash(), before);
    EXPECT_EQ(f.FreeBudget(p, y), funds);
}

// A whole copy puts back every byte of the state: changes in pages the game had used and in
// pages it never reached, a copy taken again, and a copy made in fresh memory alike.
TEST_F(TrialTest, AWholeCopyPutsBackEveryByte) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    auto bytes = [&f] {
        const auto* b = reinterpret_cast<const unsigned char*>(static_cast<const vd::TfFuncState*>(&f));
        return std::vector<unsigned char>(b, b + sizeof(vd::TfFuncState));
    };
    auto change = [&](double by) {
        f.GDP(p, y) += by;
        f.PopulationBornAlive(p, 2150, 2100) += by;  // a year no game has reached
        f.TempChange(2190) += by;
    };
    const std::vector<unsigned char> before = bytes();
    rules::WholeStateCopy copy(f);
    change(1);
    const std::vector<unsigned char> changed = bytes();
    copy.Restore(f);
    EXPECT_TRUE(bytes() == before);

    change(1);
    copy.Take(f);
    change(2);
    copy.Restore(f);
    EXPECT_TRUE(bytes() == changed);

    rules::WholeStateCopy::ReleaseBuffers();  // the copy keeps its own buffer
    copy.Restore(f);
    EXPECT_TRUE(bytes() == changed);
    {
        rules::WholeStateCopy fresh(f);
        change(3);
        fresh.Restore(f);
        EXPECT_TRUE(bytes() == changed);
    }
    rules::WholeStateCopy::ReleaseBuffers();
    const rules::WholeStateCopy fresh(f);
    change(4);
    fresh.Restore(f);
    EXPECT_TRUE(bytes() == changed);
}

// The first copy into fresh memory reads the model and not the fresh buffer, each of whose pages
// would fault when first read: a copy of a model of zeros (read once before, so that its own
// pages are in place) takes no fault at all.
TEST(WholeStateCopyTest, AFirstCopyReadsTheModelAloneAndWritesWhatItUses) {
    if (VD_LEAKS_CHECKED) GTEST_SKIP() << "the address sanitizer's checks of every read touch memory of their own";
    const auto f = std::make_unique<TfFunc>();
    const auto* state = reinterpret_cast<const volatile unsigned char*>(static_cast<const vd::TfFuncState*>(f.get()));
    unsigned sum = 0;
    for (std::size_t at = 0; at < sizeof(vd::TfFuncState); at += 512) sum += state[at];
    ASSERT_EQ(sum, 0u);
    // The lists that hold the buffers have their room from an earlier copy.
    rules::WholeStateCopy::ReleaseBuffers();
    { const rules::WholeStateCopy warm(*f); }
    rules::WholeStateCopy::ReleaseBuffers();
    auto faults = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    };
    const long before = faults();
    const rules::WholeStateCopy copy(*f);
    EXPECT_LE(faults() - before, 2);
    f->GDP(1, 1950) = 3;
    copy.Restore(*f);
    EXPECT_EQ(f->GDP(1, 1950), 0);
}

// A copy takes memory for the pages the model uses, not for the whole state: a model that uses a
// few pages spread over its whole state is copied into about as few pages of memory.
TEST(WholeStateCopyTest, ACopyTakesMemoryForThePagesInUse) {
    if (VD_LEAKS_CHECKED) GTEST_SKIP() << "the address sanitizer's checks of every read touch memory of their own";
    const auto f = std::make_unique<TfFunc>();
    auto* state = reinterpret_cast<unsigned char*>(static_cast<vd::TfFuncState*>(f.get()));
    constexpr std::size_t kStride = std::size_t(1) << 20;
    for (std::size_t at = 0; at < sizeof(vd::TfFuncState); at += kStride) state[at] = 1;
    auto resident = [] {
        long pages = 0, size = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2) pages = 0;
            std::fclose(statm);
        }
        return pages * sysconf(_SC_PAGESIZE);
    };
    rules::WholeStateCopy::ReleaseBuffers();
    const long before = resident();
    const rules::WholeStateCopy copy(*f);
    EXPECT_LT(resident() - before, 4L << 20) << "the state is " << sizeof(vd::TfFuncState) << " bytes";
    for (std::size_t at = 0; at < sizeof(vd::TfFuncState); at += kStride) state[at] = 2;
    state[kStride / 2] = 3;
    copy.Restore(*f);
    for (std::size_t at = 0; at < sizeof(vd::TfFuncState); at += kStride) EXPECT_EQ(state[at], 1) << at;
    EXPECT_EQ(state[kStride / 2], 0);
}

TEST_F(TrialTest, TheMaximumIsTheLastAmountTheFundsPayFor) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    const uint64_t before = Hash();
    struct Case {
        int divisor;
        bool narrow;
        bool costOfTotal;
    };
    for (const Case c : {Case{3, false, false}, Case{100, false, false}, Case{3, true, false}, Case{3, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.divisor << " " << c.narrow << " " << c.costOfTotal);
        const double price = 7.5;
        int32_t n = 0;
        {
            rules::DialogTrial trial(f);
            rules::MaximumSearch search;
            search.divisor = c.divisor;
            search.narrow = c.narrow;
            search.unitCost = [&] { return price; };
            search.add = [&](int32_t, int32_t step) { f.ExtractionBuilt(p, y, 3) += step; };
            if (c.costOfTotal) search.costOfTotal = [&](int32_t total) { return total * price; };
            n = rules::SearchMaximum(trial, search);
        }
        EXPECT_EQ(Hash(), before);
        ASSERT_GT(n, 0);
        // n units leave money over; two more overdraw (the last steps add one unit each), and
        // a narrowed search ends on the last unit the funds pay for.
        auto leftOver = [&](int32_t units) {
            rules::DialogTrial trial(f);
            f.ExtractionBuilt(p, y, 3) += units;
            trial.Recalculate();
            return trial.FreeFunds() - units * price;
        };
        EXPECT_GE(leftOver(n), 0);
        EXPECT_LT(leftOver(n + (c.narrow ? 1 : 2)), 0);
    }
    EXPECT_EQ(Hash(), before);
}

// A search held to a limit ends there with everything it added paid for.
TEST_F(TrialTest, ASearchEndsAtItsLimit) {
    TfFunc& f = Game();
    const int p = f.GetCurrentPlayer();
    const int y = f.GetCurrentYear();
    rules::DialogTrial trial(f);
    rules::MaximumSearch search;
    search.narrow = true;
    search.limit = 5;
    search.unitCost = [] { return 0.001; };
    search.add = [&](int32_t, int32_t step) { f.ExtractionBuilt(p, y, 3) += step; };
    EXPECT_EQ(rules::SearchMaximum(trial, search), 0);
    search.divisor = 1000000000;
    EXPECT_EQ(rules::SearchMaximum(trial, search), 5);
}

TEST_F(TrialTest, NoFundsGiveAMaximumOfNothing) {
    TfFunc& f = Game();
    f.AddPointsSpent(2, f.FreeBudget(f.GetCurrentPlayer(), f.GetCurrentYear()) + 100);
    rules::DialogTrial trial(f);
    rules::MaximumSearch search;
    search.divisor = 100;
    search.unitCost = [] { return 2.0; };
    search.add = [&](int32_t, int32_t step) { f.ExtractionBuilt(f.GetCurrentPlayer(), f.GetCurrentYear(), 1) += step; };
    EXPECT_EQ(rules::SearchMaximum(trial, search), 0);
}

}  // namespace
}  // namespace plantstest
