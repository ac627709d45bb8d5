// Zeroed blocks: a new model reads as zeros in any memory, and clearing writes zeros over exactly
// the range asked for, whether its pages were touched or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "model/TfFunc.h"
#include "model/ZeroedBlock.h"
#include "platform/LeakChecks.h"


namespace {

constexpr std::size_t kPage = 4096;

bool AllZero(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

TEST(ZeroedBlockTest, AFreshBlockIsZeroAndClaimedOnceOnlyWhereItLies) {
    const std::size_t size = 40 * kPage + 123;
    void* block = vd::AllocateZeroedBlock(size);
    const auto* bytes = static_cast<const unsigned char*>(block);
    EXPECT_TRUE(AllZero(bytes, size));
    std::vector<unsigned char> elsewhere(64);
    EXPECT_FALSE(vd::ClaimFreshZeroedBlock(elsewhere.data(), elsewhere.size()));
    EXPECT_FALSE(vd::ClaimFreshZeroedBlock(bytes, size + (std::size_t(64) << 10))) << "reaches past the block";
    EXPECT_TRUE(vd::ClaimFreshZeroedBlock(bytes + 10, size - 10));
    EXPECT_FALSE(vd::ClaimFreshZeroedBlock(bytes, size)) << "claimed twice";
    vd::FreeZeroedBlock(block, size);

    // A block given back is no longer one: its address may be handed out again by anyone.
    void* again = vd::AllocateZeroedBlock(size);
    EXPECT_TRUE(vd::ClaimFreshZeroedBlock(again, size));
    vd::FreeZeroedBlock(again, size);
}

#if defined(__linux__)
// The flags that the system lists for the mapping that holds the address ("hg": large pages
// asked for), or "" when none does.
std::string MappingFlags(const void* at) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    std::ifstream maps("/proc/self/smaps");
    bool found = false;
    for (std::string line; std::getline(maps, line);) {
        unsigned long begin = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2 && line.find(':') > line.find(' '))
            found = address >= begin && address < end;
        else if (found && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return "";
}

// A block as large as the model starts on a large-page boundary and asks the system for large
// pages, so that its first touches cost a few faults instead of one for every 4 KB; a small
// block does not.
TEST(ZeroedBlockTest, ALargeBlockAsksForLargePages) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    const std::size_t size = sizeof(vd::TfFuncState);
    ASSERT_GE(size, 4 * kLargePage);
    void* block = vd::AllocateZeroedBlock(size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0u);
    EXPECT_NE(MappingFlags(block).find(" hg "), std::string::npos) << MappingFlags(block);
    void* small = vd::AllocateZeroedBlock(16 * kPage);
    EXPECT_EQ(MappingFlags(small).find(" hg "), std::string::npos) << MappingFlags(small);
    vd::FreeZeroedBlock(small, 16 * kPage);
    vd::FreeZeroedBlock(block, size);
}
#endif

// A copy holds every byte of its source, from a source that is not page-aligned, whose bytes in
// use lie at either end of a page, in the middle of runs of zeros and in its last, short page.
TEST(ZeroedBlockTest, ACopyHoldsEveryByteOfItsSource) {
    const std::size_t size = 20 * kPage + 77;
    std::vector<unsigned char> storage(size + 5, 0);
    unsigned char* source = storage.data() + 5;
    for (std::size_t at : {std::size_t(0), kPage - 1, 3 * kPage, 7 * kPage + 4095, 12 * kPage + 9, size - 1})
        source[at] = static_cast<unsigned char>(at % 251 + 1);
    void* copy = vd::CopyToZeroedBlock(source, size);
    EXPECT_EQ(std::memcmp(copy, source, size), 0);
    vd::FreeZeroedBlock(copy, size);
}

// A model made in memory that held something else, as a placement or a member would make it,
// starts at zero like one made by new.
TEST(ZeroedBlockTest, AModelOutsideAZeroedBlockStartsAtZero) {
    struct alignas(TfFunc) Storage {
        unsigned char bytes[sizeof(TfFunc)];
    };
    auto storage = std::make_unique<Storage>();
    std::memset(storage->bytes, 0xA5, sizeof storage->bytes);
    TfFunc* f = ::new (storage->bytes) TfFunc();
    EXPECT_TRUE(AllZero(reinterpret_cast<const unsigned char*>(static_cast<vd::TfFuncState*>(f)),
                        sizeof(vd::TfFuncState)));
    f->~TfFunc();
}

#if VD_LEAKS_CHECKED
// Made out of line, so that no copy of the pointer is left where the leak checker looks anyway.
[[gnu::noinline]] void KeepOnlyInBlock(void* block) {
    auto* held = new std::vector<int>(1000, 7);
    std::memcpy(static_cast<char*>(block) + 4 * kPage, &held, sizeof held);
}
[[gnu::noinline]] void OverwriteStack() {
    volatile char scratch[4096];
    for (auto& c : scratch) c = 0;
}

// What only a model points to is the model's, not a leak: the leak checker scans its blocks.
TEST(ZeroedBlockTest, WhatOnlyABlockPointsToIsNoLeak) {
    const std::size_t size = 16 * kPage;
    void* block = vd::AllocateZeroedBlock(size);
    KeepOnlyInBlock(block);
    OverwriteStack();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    std::vector<int>* held = nullptr;
    std::memcpy(&held, static_cast<char*>(block) + 4 * kPage, sizeof held);
    delete held;
    vd::FreeZeroedBlock(block, size);
}
#endif

}  // namespace
