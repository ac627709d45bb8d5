// A header of the model by another extension, on the platform's core.
#pragma once
#include "platform/IniFile.h"  // the settings /* of a game
#include \
    "model/Numeric.h"
const char* const kPictures = "Images/*.png";
#include "platform/Paths.h" /* the folders */
