// Shared pieces of the events windows.
#include "outcome/events/EventWidgets.h"

#include "platform/Colours.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace vd::events::ui {

QFont Face(int pixels, bool bold) {
    QFont f(QString::fromLatin1(plat::kScreenFamily));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QColor FromNumber(std::uint32_t number) {
    const plat::Rgb c = plat::RgbFromNumber(number);
    return QColor(c.red, c.green, c.blue);
}

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    pal.setColor(QPalette::ButtonText, colour);
    w->setPalette(pal);
}

void SetGround(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry, Qt::Alignment align, int pixels, bool bold,
                  const QColor& colour, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Face(pixels, bold));
    SetTextColour(l, colour);
    return l;
}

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
