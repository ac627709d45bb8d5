// The checks that a list names every member of a class: the members listed, taken in the order
// of their offsets, follow each other to the end of the class.
#pragma once

#include <cstddef>

namespace vd {

struct MemberPlace {
    std::size_t offset, size, align;
};

namespace detail {

// The listed place that starts first at or after `at`; N when there is none.
template <std::size_t N>
constexpr std::size_t NextPlace(const MemberPlace (&places)[N], std::size_t at) {
    std::size_t next = N;
    for (std::size_t i = 0; i < N; ++i)
        if (places[i].offset >= at && (next == N || places[i].offset < places[next].offset)) next = i;
    return next;
}

}  // namespace detail

// Whether the places cover [begin, end) so, with room between them for alignment alone, end
// rounded up to the class's alignment. A member named in no list shifts the ones declared after
// it or the end, and fails the check; so does a place listed twice. One that fits in the room
// that alignment leaves after a smaller member (a 4-byte member after a 4-byte one before an
// 8-byte one) moves nothing, and is not seen: PlacesFill sees it.
template <std::size_t N>
constexpr bool PlacesCover(const MemberPlace (&places)[N], std::size_t begin, std::size_t end, std::size_t align) {
    std::size_t at = begin;
    for (std::size_t taken = 0; taken < N; ++taken) {
        const std::size_t next = detail::NextPlace(places, at);
        if (next == N) return false;
        const std::size_t aligned = (at + places[next].align - 1) / places[next].align * places[next].align;
        if (places[next].offset != aligned) return false;
        at = places[next].offset + places[next].size;
    }
    return (at + align - 1) / align * align == end;
}

// Whether the places fill [begin, end) without a byte between them: each starts where the one
// before it ends, and the last ends at `end`. A class checked so leaves no room for alignment
// either, so a member named in no list, however small, takes bytes that no place covers and
// fails the check wherever it is declared.
template <std::size_t N>
constexpr bool PlacesFill(const MemberPlace (&places)[N], std::size_t begin, std::size_t end) {
    std::size_t at = begin;
    for (std::size_t taken = 0; taken < N; ++taken) {
        const std::size_t next = detail::NextPlace(places, at);
        if (next == N || places[next].offset != at) return false;
        at += places[next].size;
    }
    return at == end;
}

// Whether a class derived from Base lays its own members out after the whole of Base. A base that
// ends in room left for alignment (a flag as its last member) lends that room to the first small
// member of the derived class, inside the base's place, where no check of places can see it.
template <typename Base>
constexpr bool EndsWithoutRoom() {
    struct Probe : Base {
        char first;
    };
    return sizeof(Probe) > sizeof(Base);
}

}  // namespace vd
