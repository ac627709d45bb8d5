// The replay of a saved single-player game's history into the model.
#pragma once

#include <functional>
#include <string>

class TfFunc;

namespace vd {

// Brings the model, freshly built from a saved single-player game's game file, up to the saved
// turn: the turn files of every complete year with their event lists and random draws, the
// one-time events shown, the letter writers' history, the saved turn itself, and the climate
// recomputed year by year. Each file is read from the disk once (the save's files from the bytes its
// check read). `reading` is told each file's path right before the file is read.
// A save that is not whole (a marker whose files hold other versions), a file that is refused,
// or a letter history or saved year that is not valid, raises plat::FileError with one message
// naming the file; the model may then hold part of the history, and the game does not go on.
void ReplaySavedGame(TfFunc& model, const std::function<void(const std::string& path)>& reading);

}  // namespace vd
