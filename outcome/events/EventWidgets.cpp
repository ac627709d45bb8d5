// Shared pieces of the events windows.
#include "outcome/events/EventWidgets.h"

#include "platform/DisplayNumbers.h"
#include "platform/ui/Skin.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace vd::events::ui {

// Thin adapters over the skin and number helpers of the platform layer, plus the one routine with
// logic of its own, which shrinks a text to its label.
QFont Face(int pixels, bool bold) { return plat::skin::PixelFace(pixels, bold); }

QColor FromNumber(std::uint32_t number) { return plat::skin::FromNumber(number); }

void SetGround(QWidget* w, const QColor& colour) { plat::skin::FillGround(w, colour); }

// The text must fit the label's width at the moment of the call, less 2 pixels, so set the
// geometry first.
void SetFittedText(QLabel* label, const QString& text, int basePixels) {
    QFont f = label->font();
    int size = basePixels;
    f.setPixelSize(size);
    while (size > 9 && QFontMetrics(f).horizontalAdvance(text) > label->width() - 2) f.setPixelSize(--size);
    label->setFont(f);
    label->setText(text);
}

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

}  // namespace vd::events::ui
