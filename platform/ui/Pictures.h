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

// The picture Images/<name>. A missing or unreadable file gives a neutral placeholder of
// `size` (never an error: the window still opens) and is remembered in MissingPictures().
QPixmap LoadPicture(const QString& name, QSize size);

// A button or tool glyph: the colour of its bottom-left pixel is transparent, as glyph
// pictures are drawn on a plain key colour.
QPixmap LoadGlyph(const QString& name, QSize size);

// The neutral stand-in for a missing picture.
QPixmap PlaceholderPicture(QSize size);

QStringList MissingPictures();
void ClearMissingPictures();

}  // namespace plat
