// The driver's check of itself: a saved game built again from its folder holds the world played.
#pragma once

#include <string>

class TfFunc;

namespace vd::sim {

// Builds the single-player game of the game file again in a fresh model, exactly as Continue
// builds it (the game file, then the replay of the game folder), and compares its shared world
// with the played model's, then what it shows its player: the turn's crises and the player's
// lists of the events shown, their responses and chances. Empty when they agree; otherwise the
// year and the first field or list that differs.
std::string ContinuedWorldDiffers(TfFunc& played, const std::string& gameFile, const std::string& regionData);

// At the end of a game: the final score of the player's region as the final-score window
// computes it on the model that played (whose catch-up must read no file), and as monitoring and
// the contest check compute it from the files alone, with the worlds compared too. Empty when
// all agree; otherwise what differs.
std::string FinalScoresDiffer(TfFunc& played, const std::string& gameFile, const std::string& regionData);

}  // namespace vd::sim
