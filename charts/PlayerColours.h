// The colour of each player slot in every list and chart.
#pragma once

#include <QColor>

// Slots 1..8; slot 1 is the window text colour, anything outside 1..8 takes slot 1's.
QColor PlayerColourOfSlot(int slot);
