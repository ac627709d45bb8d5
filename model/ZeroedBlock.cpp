// Zeroed blocks straight from the system's virtual memory.
#include "ZeroedBlock.h"
#include "platform/LeakChecks.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define VD_ZEROED_PAGES 1
#endif

// The leak checker looks for pointers to the heap in the heap, the stacks and the program's data,
// but not in pages a program maps itself: a block is registered with it, or whatever only the
// model points to (its strings, lists and tables) would count as leaked.
#if VD_ZEROED_PAGES && VD_LEAKS_CHECKED
#define VD_REGISTER_BLOCK(p, n) __lsan_register_root_region(p, n)
#define VD_UNREGISTER_BLOCK(p, n) __lsan_unregister_root_region(p, n)
#else
#define VD_REGISTER_BLOCK(p, n) ((void)(p), (void)(n))
#define VD_UNREGISTER_BLOCK(p, n) ((void)(p), (void)(n))
#endif

namespace vd {

namespace {

struct Block {
    std::uintptr_t begin;
    std::uintptr_t end;
    bool claimed;
};

std::mutex& BlocksMutex() {
    static std::mutex m;
    return m;
}
std::vector<Block>& Blocks() {
    static std::vector<Block> blocks;
    return blocks;
}

// The block that holds [p, p + size), or none.
Block* FindBlock(std::uintptr_t p, std::size_t size) {
    for (Block& b : Blocks())
        if (p >= b.begin && size <= b.end - p) return &b;
    return nullptr;
}

#if VD_ZEROED_PAGES
constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t PageSize() {
    static const std::size_t page = [] {
        const long s = sysconf(_SC_PAGESIZE);
        return s > 0 ? std::size_t(s) : std::size_t(4096);
    }();
    return page;
}

// A block of at least a large page's size is mapped in whole large pages: its last part, whose
// pages a game uses as much as any other's, is then a large page too.
std::size_t MappedLength(std::size_t size) {
    const std::size_t page = size >= kLargePage ? kLargePage : PageSize();
    return (size + page - 1) / page * page;
}
#endif

}  // namespace

void* AllocateZeroedBlock(std::size_t size) {
#if VD_ZEROED_PAGES
    const std::size_t length = MappedLength(size == 0 ? 1 : size);
    // A block of large pages' size starts on a large-page boundary, so that the system may back
    // it with large pages: the first touch of a fresh small page costs a fault of its own, which
    // on some machines takes longer than the work that touches it, and a game touches thousands
    // of the model's. Every two megabytes of the model hold something that a game uses, so the
    // large pages hold little that stays unused; memory untouched stays free all the same. On
    // this machine a continue of a game of three centuries takes 35 ms on large pages against 51
    // ms on small ones.
    const std::size_t align = length >= kLargePage ? kLargePage : PageSize();
    // Mapped with room to start on the boundary; the rest is given back at once.
    const std::size_t mapped = length + align - PageSize();
    void* const m = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t begin = (raw + align - 1) / align * align;
    if (begin > raw) munmap(m, begin - raw);
    if (raw + mapped > begin + length) munmap(reinterpret_cast<void*>(begin + length), raw + mapped - begin - length);
    void* const block = reinterpret_cast<void*>(begin);
#ifdef MADV_HUGEPAGE
    // Only a hint: a system without large pages serves small ones.
    if (length >= kLargePage) madvise(block, length, MADV_HUGEPAGE);
#endif
#else
    const std::size_t length = size == 0 ? 1 : size;
    void* const block = std::calloc(1, length);
    if (!block) throw std::bad_alloc();
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
#endif
    try {
        const std::lock_guard<std::mutex> lock(BlocksMutex());
        Blocks().push_back({begin, begin + length, false});
    } catch (...) {
        FreeZeroedBlock(block, size);
        throw;
    }
    VD_REGISTER_BLOCK(block, length);
    return block;
}

void FreeZeroedBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    bool registered = false;
    {
        const std::lock_guard<std::mutex> lock(BlocksMutex());
        std::vector<Block>& blocks = Blocks();
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].begin == begin) {
                blocks.erase(blocks.begin() + std::ptrdiff_t(i));
                registered = true;
                break;
            }
    }
#if VD_ZEROED_PAGES
    if (registered) VD_UNREGISTER_BLOCK(block, MappedLength(size == 0 ? 1 : size));
    munmap(block, MappedLength(size == 0 ? 1 : size));
#else
    (void)size;
    (void)registered;
    std::free(block);
#endif
}

void* CopyToZeroedBlock(const void* from, std::size_t size) {
    void* const block = AllocateZeroedBlock(size);
    std::memcpy(block, from, size);
    return block;
}

bool ClaimFreshZeroedBlock(const void* p, std::size_t size) noexcept {
    const std::lock_guard<std::mutex> lock(BlocksMutex());
    Block* b = FindBlock(reinterpret_cast<std::uintptr_t>(p), size);
    if (!b || b->claimed) return false;
    b->claimed = true;
    return true;
}

}  // namespace vd
