// The check that a list names every member of a class: the members listed, taken in the order
// of their offsets, follow each other with no room between them but alignment, to the end.
#pragma once

#include <cstddef>

namespace vd {

struct MemberPlace {
    std::size_t offset, size, align;
};

// Whether the places cover [begin, end) so, end rounded up to the class's alignment. A member
// named in no list shifts the ones declared after it or the end, and fails the check; so does a
// place listed twice. One that fits in the room that alignment leaves after a smaller member (a
// 4-byte member after a 4-byte one before an 8-byte one) moves nothing, and is not seen.
template <std::size_t N>
constexpr bool PlacesCover(const MemberPlace (&places)[N], std::size_t begin, std::size_t end, std::size_t align) {
    std::size_t at = begin;
    for (std::size_t taken = 0; taken < N; ++taken) {
        // The listed member that starts next.
        std::size_t next = N;
        for (std::size_t i = 0; i < N; ++i)
            if (places[i].offset >= at && (next == N || places[i].offset < places[next].offset)) next = i;
        if (next == N) return false;
        const std::size_t aligned = (at + places[next].align - 1) / places[next].align * places[next].align;
        if (places[next].offset != aligned) return false;
        at = places[next].offset + places[next].size;
    }
    return (at + align - 1) / align * align == end;
}

}  // namespace vd
