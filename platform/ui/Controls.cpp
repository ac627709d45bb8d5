// Controls with the semantics the windows rely on.
#include "platform/ui/Controls.h"

#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>

#include <charconv>

namespace plat {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    // activated is sent for the user's choices only, never for the program's.
    connect(this, &QComboBox::activated, this, &ComboBox::Changed);
}

void ComboBox::SetItemIndex(int index, bool notify) {
    {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    if (notify) emit Changed(currentIndex());
}

IntEdit::IntEdit(QWidget* parent) : QLineEdit(parent) { setText(QStringLiteral("0")); }

int IntEdit::Value() const {
    const std::string s = text().trimmed().toStdString();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc() || res.ptr != last) return 0;
    return value;
}

void IntEdit::SetValue(int value) {
    if (checkMax_ && value > max_) value = max_;
    if (checkMin_ && value < min_) value = min_;
    setText(QString::number(value));
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    connect(this, &QSlider::valueChanged, this, &Slider::Changed);
}

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::SetBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = rect();
    if (!background_.isNull())
        p.drawPixmap(r, background_);
    else
        p.fillRect(r, palette().button());
    if (isDown())
        p.fillRect(r, QColor(0, 0, 0, 60));
    else if (underMouse())
        p.fillRect(r, QColor(255, 255, 255, 28));
    if (!isEnabled()) p.fillRect(r, QColor(40, 40, 40, 120));

    const QString caption = text();
    const QFontMetrics fm(font());
    const QSize iconSz = icon().isNull() ? QSize() : iconSize();
    const int gap = (!iconSz.isEmpty() && !caption.isEmpty()) ? 8 : 0;
    const int contentWidth = iconSz.width() + gap + fm.horizontalAdvance(caption);
    int x = r.center().x() - contentWidth / 2 + 1;
    if (!iconSz.isEmpty()) {
        const QPixmap pm = icon().pixmap(iconSz, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(x, r.center().y() - iconSz.height() / 2 + 1, pm);
        x += iconSz.width() + gap;
    }
    const QRect textRect(x, r.top(), fm.horizontalAdvance(caption) + 2, r.height());
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.setPen(isEnabled() ? QColor(0xF4, 0xF6, 0xF1) : QColor(0xB0, 0xB4, 0xB0));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 110), 1, Qt::DotLine));
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void SetPopupMenu(QWidget* control, QMenu* menu) {
    control->setProperty("popupMenu", QVariant::fromValue(static_cast<QObject*>(menu)));
}

QMenu* PopupMenuOf(const QWidget* control) {
    if (!control) return nullptr;
    return qobject_cast<QMenu*>(control->property("popupMenu").value<QObject*>());
}

}  // namespace plat
