// Pictures of the windows, loaded from the program folder's Images/. Every picture the code
// loads goes through LoadPicture or LoadGlyph (or the window helpers SetPicture and SetGlyph)
// with its file name written out, so a test can check each name against the picture manifest.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace plat {

QString ImagesDir();

// The picture Images/<name>, decoded once and shared with every later load while any window
// holds it; one that no window holds any more is kept for a while too (the most recently loaded
// of them, up to a few megabytes). A missing or unreadable file gives a neutral placeholder of `size` (never an
// error: the window still opens) and is remembered in MissingPictures().
QPixmap LoadPicture(const QString& name, QSize size);

// A button or tool glyph: the colour of its bottom-left pixel is transparent, as glyph
// pictures are drawn on a plain key colour.
QPixmap LoadGlyph(const QString& name, QSize size);

// The neutral stand-in for a missing picture.
QPixmap PlaceholderPicture(QSize size);

QStringList MissingPictures();
void ClearMissingPictures();

// Lets go of every decoded picture held for later loads: the next load of each reads its file
// again (windows keep the pictures they show).
void ForgetDecodedPictures();

}  // namespace plat
