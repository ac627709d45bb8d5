// Small pieces the events windows share: their face at a pixel size, colours from RGB triples
// and colour numbers, labels made in one call, and texts shrunk to fit their label.
#pragma once

#include "platform/ui/WindowBuilders.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

class QLabel;
class QWidget;

namespace vd::events::ui {

QFont Face(int pixels, bool bold);
// A colour number with red in the lowest byte.
QColor FromNumber(std::uint32_t number);
using plat::ui::SetTextColour;
void SetGround(QWidget* widget, const QColor& colour);

// The look of an events label: the face at `pixels`, bold or not, in a colour, aligned as given
// and vertically centred.
inline plat::ui::LabelLook Look(Qt::Alignment align, int pixels, bool bold, const QColor& colour) {
    return plat::ui::LabelLook(pixels, bold, colour).Aligned(align | Qt::AlignVCenter);
}

// Sets the label's text at its base size, one pixel smaller at a time (down to 9) while the
// text is wider than the label, so a long line in a long language stays whole.
void SetFittedText(QLabel* label, const QString& text, int basePixels);

// The number for a screen: fixed decimals in the user's decimal separator.
QString Fixed(double x, int decimals);

}  // namespace vd::events::ui
