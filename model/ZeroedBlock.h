// Large blocks that start as zeros without being written, and are cleared without touching
// what was never used.
//
// A new model is 20 MB of zeros, of which a game uses a part. Writing the zeros costs a page
// fault for every 4 KB, which on some machines is most of a short program's run. Blocks from
// AllocateZeroedBlock come straight from the system, which hands out zeroed pages when they are
// first touched, so a block takes memory only for the pages that are used; a large block is
// laid out so that the system may back it with large pages, a few faults instead of thousands.
#pragma once

#include <cstddef>

namespace vd {

// A block of at least `size` zero bytes; std::bad_alloc when none is to be had.
void* AllocateZeroedBlock(std::size_t size);
// Gives back a block of AllocateZeroedBlock (a null pointer is ignored).
void FreeZeroedBlock(void* block, std::size_t size) noexcept;

// A new block (as AllocateZeroedBlock gives) holding the bytes of [from, from + size): of those
// only the pages that hold more than zeros are written, so the copy takes memory for the part
// of the bytes that is in use. Free it with FreeZeroedBlock.
void* CopyToZeroedBlock(const void* from, std::size_t size);
// Fills `to`, which holds nothing but zeros (a block that AllocateZeroedBlock gave and nobody
// wrote), with the bytes of [from, from + size), writing only the pages of the source that hold
// more than zeros: `to` is never read, so its pages take memory only where the source's bytes
// are in use.
void CopyNonZeroPages(void* to, const void* from, std::size_t size);

// True once for each block: when [p, p + size) lies in a block of AllocateZeroedBlock that no
// one has claimed yet, which still holds nothing but zeros. The caller that gets true owns the
// zeros and need not write them.
bool ClaimFreshZeroedBlock(const void* p, std::size_t size) noexcept;

// Sets [p, p + size) to zero. Inside a block of AllocateZeroedBlock the pages that were never
// touched, or were given back to the system, are released rather than written, so they stay
// free until they are used; anywhere else this is memset.
void ClearBytes(void* p, std::size_t size) noexcept;

}  // namespace vd
