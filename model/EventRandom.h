// The model's own generator for the chances of the decision events, replayable from a seed.
#pragma once

#include <cstdint>
#include <random>

namespace vd {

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
