// Controls with the semantics the windows rely on.
#include "platform/ui/Controls.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QValidator>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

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

namespace {

// Text that is a whole number (a sign, then digits, blanks around them) as an int, held to the
// range of int however many digits it has; nothing for any other text.
std::optional<int> WholeNumber(const QString& text) {
    const QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    qsizetype i = negative || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    constexpr long long kBeyond = 1LL << 32;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        v = std::min(v * 10 + (c - u'0'), kBeyond);
    }
    return int(std::clamp<long long>(negative ? -v : v, INT_MIN, INT_MAX));
}

// Holds an amount above the field's maximum to the maximum as it enters the field: the line edit
// asks it about every text it takes, typed, pasted, dropped or set, before it shows it or says
// that it changed.
class AmountBound : public QValidator {
public:
    explicit AmountBound(IntEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override {
        if (!edit_->ChecksMaxValue()) return Acceptable;
        const std::optional<int> v = WholeNumber(input);
        if (v && *v > edit_->MaxValue()) {
            input = QString::number(edit_->MaxValue());
            pos = int(input.size());
        }
        return Acceptable;
    }

private:
    const IntEdit* edit_;
};

}  // namespace

IntEdit::IntEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new AmountBound(this));
    setText(QStringLiteral("0"));
}

int IntEdit::Value() const { return WholeNumber(text()).value_or(0); }

void IntEdit::SetValue(int value) {
    if (checkMax_ && value > max_) value = max_;
    if (checkMin_ && value < min_) value = min_;
    setText(QString::number(value));
}

Slider::Slider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    connect(this, &QSlider::valueChanged, this, &Slider::Changed);
}

namespace {

// The thumb's centre runs between these margins; a press inside one of them does not jump.
constexpr int kSliderMargin = 5;
constexpr int kRulerEnd = 3;

// Where the thumb's centre stands for `value` on a slider `width` pixels wide.
int SliderCentreOf(long long value, int minimum, int maximum, int width) {
    const int track = width - 2 * kSliderMargin;
    if (maximum <= minimum || track <= 0) return kSliderMargin;
    return kSliderMargin + int(std::nearbyint(double(value - minimum) * track / (double(maximum) - minimum)));
}

// The picture stretched over `target` along its length, its two ends kept as they are drawn.
void DrawRuler(QPainter& p, const QRect& target, const QPixmap& ruler) {
    const int pw = ruler.width();
    const int ph = ruler.height();
    const int end = std::min(kRulerEnd, std::min(pw, target.width()) / 2);
    p.drawPixmap(QRect(target.left(), target.top(), end, target.height()), ruler, QRect(0, 0, end, ph));
    p.drawPixmap(QRect(target.left() + end, target.top(), target.width() - 2 * end, target.height()), ruler,
                 QRect(end, 0, pw - 2 * end, ph));
    p.drawPixmap(QRect(target.left() + target.width() - end, target.top(), end, target.height()), ruler,
                 QRect(pw - end, 0, end, ph));
}

}  // namespace

void Slider::SetPictures(const QPixmap& ruler, const QPixmap& thumb) {
    ruler_ = ruler;
    thumb_ = thumb;
    update();
}

int Slider::ThumbWidth() const { return thumb_.isNull() ? 2 * kSliderMargin : thumb_.width(); }

int Slider::ValueAt(int x) const {
    const int track = width() - 2 * kSliderMargin;
    if (track <= 0) return value();
    // In whole numbers up to the one division: a range may be 150,000,000 wide.
    const long long scaled = (long long)(x - kSliderMargin) * ((long long)maximum() - minimum());
    const double v = std::nearbyint(double(scaled) / track + minimum());
    return int(std::clamp(v, double(minimum()), double(maximum())));
}

int Slider::ThumbCentre() const { return SliderCentreOf(value(), minimum(), maximum(), width()); }

void Slider::paintEvent(QPaintEvent* event) {
    if (!HasPictures() || orientation() != Qt::Horizontal) {
        QSlider::paintEvent(event);
        return;
    }
    QPainter p(this);
    const int middle = height() / 2;
    int rulerBottom = middle;
    if (!ruler_.isNull()) {
        const QRect ruler(1, middle - ruler_.height() / 2, width() - 2, ruler_.height());
        DrawRuler(p, ruler, ruler_);
        rulerBottom = ruler.bottom();
    }
    if (tickPosition() != QSlider::NoTicks) {
        QColor tick = palette().color(QPalette::WindowText);
        tick.setAlpha(150);
        p.setPen(tick);
        const int step = std::max(1, tickInterval() > 0 ? tickInterval() : pageStep());
        for (long long v = minimum(); v <= maximum(); v += step) {
            const int x = SliderCentreOf(v, minimum(), maximum(), width());
            p.drawLine(x, rulerBottom + 2, x, rulerBottom + 5);
        }
    }
    const QRect thumb(ThumbCentre() - thumb_.width() / 2, middle - thumb_.height() / 2, thumb_.width(),
                      thumb_.height());
    if (!isEnabled()) p.setOpacity(0.45);
    p.drawPixmap(thumb.topLeft(), thumb_);
    if (hasFocus()) {
        p.setOpacity(1);
        QColor focus = palette().color(QPalette::WindowText);
        focus.setAlpha(140);
        p.setPen(QPen(focus, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(thumb.adjusted(-2, -1, 1, 0));
    }
}

void Slider::mousePressEvent(QMouseEvent* event) {
    if (!OwnMouse()) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int x = int(event->position().x());
    const int centre = ThumbCentre();
    const int left = centre - ThumbWidth() / 2;
    if (jumps_ && x >= kSliderMargin && x < width() - kSliderMargin) {
        // The jump puts the thumb under the mouse, which then carries it.
        setValue(ValueAt(x));
        dragging_ = true;
        grab_ = 0;
    } else if (x >= left && x < left + ThumbWidth()) {
        dragging_ = true;
        grab_ = x - centre;
    } else if (!jumps_) {
        triggerAction(x < centre ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
    }
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
    if (!OwnMouse()) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (dragging_ && (event->buttons() & Qt::LeftButton)) setValue(ValueAt(int(event->position().x()) - grab_));
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    if (!OwnMouse()) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    setValue(ValueAt(int(event->position().x()) - grab_));
}

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The caption is light on the button pictures unless the button is given a colour of its
    // own; set here, so that the dark window colours around it do not reach it.
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, QColor(0xF4, 0xF6, 0xF1));
    setPalette(pal);
    // A label laid on the button (the next-turn button's lines) reads the label's colour, as
    // every other label does, rather than the button's caption colour.
    setBackgroundRole(QPalette::Window);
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
    if (isDown()) {
        p.fillRect(r, QColor(0, 0, 0, 60));
    } else if (underMouse()) {
        // A light rim, not a wash: the caption keeps the ground it was given to read on.
        p.setPen(QPen(QColor(255, 255, 255, 110), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    }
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
    const QColor ink = palette().color(QPalette::ButtonText);
    // The shadow sets the caption off its picture: dark under light text, light under dark.
    p.setPen(ink.lightnessF() > 0.5 ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 90));
    p.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.setPen(isEnabled() ? ink : QColor(0xB0, 0xB4, 0xB0));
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
