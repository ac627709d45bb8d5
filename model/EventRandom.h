// The model's own generators: the program's one of the random-draw file, and each model's for the
// chances of the decision events; both replayable from a seed.
#pragma once

#include <cstdint>
#include <random>

namespace vd {

// The draws of a year decide every player's events, so they come from one generator of their
// own, seeded once per program run (or with a given seed, so that a game can be replayed); the
// clock would give two draws in the same second the same numbers. A copy holds its whole state,
// seed included, so a copy put back draws again what was drawn since.
class DrawRandom {
public:
    DrawRandom();  // seeded from the system's entropy source
    void Seed(uint64_t seed);
    // A uniform integer 0..9999; the mt19937 sequence is fixed by the language standard and the
    // reduction is our own, so a seed gives the same draws with any standard library.
    int32_t Next();

private:
    std::mt19937 engine_;
};

// The one generator of the random-draw file in this program.
DrawRandom& ProgramDrawRandom();

// Unlike the random-draw file, these draws are not shared between the players' programs; a fixed
// seed still lets a headless game be replayed exactly. The mapping to a range is our own, so the
// same seed gives the same numbers with every standard library.
class EventRandom {
public:
    EventRandom();  // seeded from the system's entropy source
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // A uniform integer 0..n-1 (n >= 1).
    int Below(int n);

private:
    std::mt19937_64 gen_;
};

}  // namespace vd
