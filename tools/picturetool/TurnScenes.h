// The turn screen's pictures: pale scenes behind its sheets, small scenes of the region's state,
// panel headers, caption strips and the few glyphs of the screen.
#pragma once

#include "Manifest.h"

#include <QPainter>

namespace pictures {

// style "scene": subject = sheet, govt, population, welfare, outlook, renew, wind, climate,
// nemesis, header, strip, undo, crisis, tank, money, build (kind: what a build dialog builds); the other options are the subject's own.
void TurnScene(QPainter& p, const Entry& e);
// style "turnglyph": icon = arrowright or gun, on the glyphs' transparent key colour.
void TurnGlyph(QPainter& p, const Entry& e);

}  // namespace pictures
