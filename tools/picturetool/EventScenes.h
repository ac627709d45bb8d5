// The events' pictures: a small scene for each event, and its row icon.
#pragma once

#include "Manifest.h"

#include <QPainter>

#include <string>

namespace pictures {

// style "event": subject = an event identifier, or SeaLevelDefencesOK / SeaLevelDefencesFailed2;
// icon=1 draws the scene large and scales it down to the picture's size.
void EventScene(QPainter& p, const Entry& e);
bool HasEventScene(const std::string& subject);

}  // namespace pictures
