// The replay of a saved single-player game's history into the model.
#pragma once

#include <functional>
#include <string>

class TfFunc;

namespace vd {

// Brings the model, freshly built from a saved single-player game's game file, up to the saved
// turn (the year of Act1.ini): the turn files of every complete year before it with their event
// lists and random draws, the one-time events shown, the letter writers' history, the saved turn
// itself, and the climate recomputed year by year. Files of turns after the saved one (a game
// played to its end, or left between a turn's end and its save) are not read: the game goes on
// at the saved turn. Without a saved turn it goes on at the turn the files opened (the last
// complete year, as far as the turns before it can be closed from their files); one past the
// game's end is refused. Such a turn whose end-of-turn files are all there was ended: it is taken
// from them, with what its events did and the player's answers and moves, and stands as handed
// in (TfFunc::TakeEndedTurn). Each file is read from the disk once (the save's files from the
// bytes its check read). `reading` is told each file's path right before the file is read.
// A save that is not whole (a marker whose files hold other versions), a file that is refused,
// a letter history or saved year that is not valid, or a game that ended without a saved turn
// to go back to, raises plat::FileError with one message
// naming the file; the model may then hold part of the history, and the game does not go on.
void ReplaySavedGame(TfFunc& model, const std::function<void(const std::string& path)>& reading);

}  // namespace vd
