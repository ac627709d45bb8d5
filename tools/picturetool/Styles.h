// Drawing the pictures of the manifest, one style per kind of picture.
#pragma once

#include "Manifest.h"

#include <QImage>

namespace pictures {

// Draws the entry's picture at its size; raises std::runtime_error for an unknown style or
// option value.
QImage Draw(const Entry& entry);

}  // namespace pictures
