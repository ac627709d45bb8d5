// The research pictures: the laboratory of the research dialog and one scene per research area
// (and for a few milestone levels) for the progress message, drawn like the start screen's
// landscape.
#pragma once

#include "Manifest.h"

#include <QPainter>

namespace pictures {

// style "research": subject = lab, or area with area=0..4 and, for a milestone, level=n.
void ResearchScene(QPainter& p, const Entry& e);

}  // namespace pictures
