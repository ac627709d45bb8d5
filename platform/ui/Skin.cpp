// The shared look of the windows.
#include "platform/ui/Skin.h"

#include "platform/Colours.h"
#include "platform/ui/Fonts.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace plat::skin {

namespace {
// Gives widgets their colours and faces. Palettes are copied from the widget, changed in some
// roles and set back, so the roles not named keep their values. Fonts share the screen family,
// sized in points for windows, labels and buttons, or in pixels through PixelFace. The contrast
// functions build on each other: luminance gives a ratio, the ratio picks a ground, and
// SetTextColourOnGround uses both to keep a label's text legible.
QFont Face(int pointSize, bool bold) {
    QFont f(QString::fromLatin1(kScreenFamily));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}
}  // namespace

void ApplyWindowColours(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, kInk);
    pal.setColor(QPalette::WindowText, kPaper);
    pal.setColor(QPalette::Base, kPanel);
    pal.setColor(QPalette::Text, kPaper);
    pal.setColor(QPalette::Button, kPanel);
    pal.setColor(QPalette::ButtonText, kPaper);
    pal.setColor(QPalette::ToolTipBase, kPanel);
    pal.setColor(QPalette::ToolTipText, kPaper);
    pal.setColor(QPalette::Light, kLine.lighter(130));
    pal.setColor(QPalette::Dark, QColor(0x10, 0x18, 0x1D));
    pal.setColor(QPalette::Mid, kLine);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setFont(Face(11, false));
}

void StyleTitleLabel(QLabel* label) {
    label->setFont(Face(12, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kPaper);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StyleBodyLabel(QLabel* label) {
    label->setFont(Face(13, false));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kPaper);
    label->setPalette(pal);
}

void StyleButtonFont(QWidget* button) { button->setFont(Face(13, true)); }

QFont PixelFace(int pixels, bool bold) {
    QFont f(QString::fromLatin1(kScreenFamily));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void SetTextColour(QWidget* widget, const QColor& colour, std::initializer_list<QPalette::ColorRole> roles) {
    QPalette pal = widget->palette();
    for (QPalette::ColorRole role : roles) pal.setColor(role, colour);
    widget->setPalette(pal);
}

void FillGround(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
}

QColor FromNumber(std::uint32_t number) {
    const Rgb c = RgbFromNumber(number);
    return QColor(c.red, c.green, c.blue);
}

namespace {
// Weighted sum of the linearised sRGB channels, from 0 for black to 1 for white; alpha plays no
// part.
double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, white against black (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps the divisor above
// zero.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A tie goes to kInk.
QColor ReadableGround(const QColor& text) {
    return ContrastRatio(text, kInk) >= ContrastRatio(text, kPaper) ? kInk : kPaper;
}

void SetTextColourOnGround(QLabel* label, const QColor& colour, const QColor& behind) {
    SetTextColour(label, colour);
    // Below 3 the label paints its own ground; at exactly 3 what lies behind still shows. The fill
    // is set either way, so a label coloured again drops a ground it no longer needs.
    const bool own = ContrastRatio(colour, behind) < 3;
    label->setAutoFillBackground(own);
    if (own) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, ReadableGround(colour));
        label->setPalette(pal);
    }
}

}  // namespace plat::skin
