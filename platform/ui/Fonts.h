// Fonts: the faces the screens were laid out for mapped to the installed metric twins, and the
// font files that the program folder's Add/ may bring along.
#pragma once

#include <QString>
#include <QStringList>

namespace plat {

// The face the screens were laid out for, and the installed face with the same metrics.
inline constexpr const char* kScreenFamily = "Calibri";
inline constexpr const char* kScreenSubstitute = "Carlito";
inline constexpr const char* kHandwritingFamily = "Bradley Hand ITC";
inline constexpr const char* kHandwritingSubstitute = "Dancing Script";

// Maps the screen face to Carlito and the handwriting face to Dancing Script.
void InstallFontSubstitutions();

// The font files that Add/ may hold, in the order they are loaded.
QStringList FontFileNames();
// Makes each of FontFileNames() that exists in Add/ available to this program; a missing or
// unreadable file is skipped. Returns how many were loaded.
int LoadFontFilesFromAdd();

}  // namespace plat
