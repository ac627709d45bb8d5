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
