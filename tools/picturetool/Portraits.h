// The letter writers' portraits and the letters window's mourning ribbon.
#pragma once

#include "Manifest.h"

#include <QPainter>

namespace pictures {

// style "portrait": culture 0..7, index 0..9, grey=1 for the remembered copy, blank=1 for the
// silhouette that stands in for a missing one.
void Portrait(QPainter& p, const Entry& e);
// style "mourning": a black ribbon.
void Mourning(QPainter& p, const Entry& e);
// style "ending": kind = earth, dead or impact: the Earth from space at a game's end.
void Ending(QPainter& p, const Entry& e);

}  // namespace pictures
