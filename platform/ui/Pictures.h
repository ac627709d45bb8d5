// Pictures of the windows, loaded from the program folder's Images/. Every picture the code
// loads goes through LoadPicture, LoadStretchedPicture or LoadGlyph (or the window helpers
// SetPicture and SetGlyph) with its file name written out, so a test can check each name against
// the picture manifest.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace plat {

QString ImagesDir();

// The picture Images/<name>, decoded once and shared with every later load. One that no window
// holds any more is kept too, so that a window made again shows it without decoding it again: up
// to 32 MB of such pictures (a whole game keeps fewer), beyond which the one loaded longest ago
// goes first. A missing or unreadable file gives a neutral placeholder of `size` (never an error:
// the window still opens) and is remembered in MissingPictures().
QPixmap LoadPicture(const QString& name, QSize size);

// The picture stretched (smoothly) to `size`, for a window that shows it only at that size: the
// stretched copy is what is kept for later loads, not the file's picture beside it (unless
// LoadPicture loads that too).
QPixmap LoadStretchedPicture(const QString& name, QSize size);

// A button or tool glyph: the colour of its bottom-left pixel is transparent, as glyph
// pictures are drawn on a plain key colour.
QPixmap LoadGlyph(const QString& name, QSize size);

// The neutral stand-in for a missing picture.
QPixmap PlaceholderPicture(QSize size);

QStringList MissingPictures();
void ClearMissingPictures();

// How many times a picture's file was read and decoded in this run.
std::uint64_t PictureDecodes();

// Lets go of every decoded picture held for later loads: the next load of each reads its file
// again (windows keep the pictures they show).
void ForgetDecodedPictures();
// Lets go of the decoded pictures that no window holds any more, for a part of the program that
// shows others (the final score after a game): the next load of each reads its file again.
void ForgetUnshownPictures();

}  // namespace plat
