// Large blocks that start as zeros without being written.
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

// A new block (as AllocateZeroedBlock gives) holding the bytes of [from, from + size). Free it
// with FreeZeroedBlock.
void* CopyToZeroedBlock(const void* from, std::size_t size);

// True once for each block: when [p, p + size) lies in a block of AllocateZeroedBlock that no
// one has claimed yet, which still holds nothing but zeros. The caller that gets true owns the
// zeros and need not write them.
bool ClaimFreshZeroedBlock(const void* p, std::size_t size) noexcept;

}  // namespace vd
