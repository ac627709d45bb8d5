// Fingerprints of the world that every player's program of a game must hold alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TfFunc;

namespace vd {

struct FieldHash {
    std::string name;
    uint64_t hash = 0;
};

// One fingerprint per member of the shared world, in a fixed order: every region's series,
// the prices, the climate, the gases, the random draws, the player names and each human's
// score. Left out is what belongs to one program alone: its own slot, whether it hosts, the
// snapshot slots and restore points of its turn, its research base, the protections its screen
// shows and its last readings.
std::vector<FieldHash> SharedStateHashes(TfFunc& model);

// The fingerprints folded into one.
uint64_t CombinedHash(const std::vector<FieldHash>& fields);

}  // namespace vd
