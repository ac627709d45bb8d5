// Animated pictures of the manifest (GIF): the turning Earth of the world-or-region choice.
#pragma once

#include "Manifest.h"

#include <QImage>
#include <QString>

#include <vector>

namespace pictures {

// The entry is drawn as an animation (style "planet").
bool IsAnimation(const Entry& entry);

// The frames of an animated entry; option frames=N (default 24).
std::vector<QImage> DrawFrames(const Entry& entry);

// Writes frames as a looping GIF with one shared palette; delay in hundredths of a second.
// Raises std::runtime_error when the file cannot be written.
void SaveGif(const std::vector<QImage>& frames, int delay, const QString& path);

}  // namespace pictures
