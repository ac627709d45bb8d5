// The events list's row icons: a bold symbol on a coloured tile for each event.
#pragma once

#include "Manifest.h"

#include <QPainter>

#include <string>

namespace pictures {

// style "eventicon": subject = an event identifier.
void EventIcon(QPainter& p, const Entry& e);
bool HasEventIcon(const std::string& subject);

}  // namespace pictures
