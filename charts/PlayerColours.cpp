// The colour of each player slot in every list and chart.
#include "charts/PlayerColours.h"

#include <array>
#include <cstddef>

namespace {

const std::array<QColor, 9> kPlayerColours = {QColor(0, 0, 0),       QColor(0, 0, 0),     QColor(128, 0, 0),
                                              QColor(0, 128, 0),     QColor(0, 0, 128),   QColor(128, 0, 128),
                                              QColor(128, 128, 128), QColor(255, 128, 0), QColor(0, 0, 255)};

}  // namespace

QColor PlayerColourOfSlot(int slot) {
    if (slot < 1 || slot > 8) return kPlayerColours[1];
    return kPlayerColours[std::size_t(slot)];
}
