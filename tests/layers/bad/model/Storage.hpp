// A header of the model by another extension, reaching the turn screen.
#pragma once
#include "turn/TechTree.h"
