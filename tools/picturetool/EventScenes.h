// The events' pictures: a small scene for each event.
#pragma once

#include "Manifest.h"

#include <QPainter>

#include <string>

namespace pictures {

// style "event": subject = an event identifier, or SeaLevelDefencesOK / SeaLevelDefencesFailed2.
void EventScene(QPainter& p, const Entry& e);
bool HasEventScene(const std::string& subject);

}  // namespace pictures
