// Animated pictures of the manifest (GIF): the turning Earth of the world-or-region choice.
#pragma once

#include "Manifest.h"

#include <QImage>
#include <QString>

#include <vector>

namespace pictures {

// The Earth seen from space, turned by `rotation` degrees (eastward; 0 shows Europe and Africa),
// its axis tilted toward the viewer and lit from the upper left, filling most of the picture;
// transparent round it. A dead Earth has dry sea beds and burnt land under an orange air.
QImage DrawGlobe(int width, int height, double rotation, bool dead = false);

// The entry is drawn as an animation (style "planet").
bool IsAnimation(const Entry& entry);

// The frames of an animated entry; option frames=N (default 24).
std::vector<QImage> DrawFrames(const Entry& entry);

// Writes frames as a looping GIF with one shared palette; delay in hundredths of a second.
// Raises std::runtime_error when the file cannot be written.
void SaveGif(const std::vector<QImage>& frames, int delay, const QString& path);

}  // namespace pictures
