// Wrapped, stacked and smaller texts that fit their controls.
#include "platform/ui/TextLayout.h"

#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace plat {

namespace {

// Fits texts by trying fonts one point smaller at a time, from the font a control had at its first
// fitting down to kSmallestPointSize. FirstFont keeps that font in a dynamic property on the
// widget itself, so a later fitting starts from it again and not from a reduced one. Labels,
// single or stacked, are measured as wrapped text by WrappedHeight, buttons by the width they
// need. WrappingButton stands apart: it leaves its font alone and wraps its caption as it paints.
constexpr const char* kFirstFont = "firstFont";
constexpr int kButtonMargin = 10;

// The font a control started with, remembered at the first fitting.
QFont FirstFont(QWidget* w) {
    // Once remembered, this font wins: a font set on the control after its first fitting is
    // overwritten by the next one.
    const QVariant first = w->property(kFirstFont);
    if (first.isValid()) return first.value<QFont>();
    w->setProperty(kFirstFont, w->font());
    return w->font();
}

QFont WithPointSize(QFont font, int size) {
    font.setPointSize(size);
    return font;
}

int LongestWord(const QFontMetrics& fm, const QString& text) {
    int longest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = std::max(longest, fm.horizontalAdvance(word));
    return longest;
}

// The height a wrapped text needs at this width in this font; above `limit` when a word is wider.
int WrappedHeight(const QFont& font, const QString& text, int width, int limit) {
    const QFontMetrics fm(font);
    if (text.isEmpty()) return fm.height() / 2;
    // A single word cannot wrap, so the text is reported as too high, which sends the callers on
    // to a smaller font.
    if (LongestWord(fm, text) > width) return limit + 1;
    return fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
}

}  // namespace

void FitLabel(QLabel* label) {
    label->setWordWrap(true);
    const QFont first = FirstFont(label);
    const QRect room = label->contentsRect();
    QFont font = first;
    // From 10 points the loop measures 10 and then 9; when neither fits, 8 is set without being
    // measured.
    for (int size = first.pointSize(); size > kSmallestPointSize; --size) {
        if (WrappedHeight(font, label->text(), room.width(), room.height()) <= room.height()) break;
        font = WithPointSize(first, size - 1);
    }
    label->setFont(font);
}

void FitButton(QAbstractButton* button) {
    const QFont first = FirstFont(button);
    // The measuring below reads the button's current font, so a reduction left by an earlier
    // caption has to go first.
    button->setFont(first);
    // A picture button draws its icon, a gap of 8 and its caption centred on its picture: they
    // keep a margin of kButtonMargin on either side from its edges.
    const bool picture = qobject_cast<PictureButton*>(button) != nullptr;
    // With an icon 16 wide and a caption 60 wide, a picture button needs 16 + 8 + 60 + 20 = 104
    // pixels.
    auto needed = [&] {
        if (!picture) return button->sizeHint().width();
        const QString caption = button->text();
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width();
        const int gap = icon > 0 && !caption.isEmpty() ? 8 : 0;
        return icon + gap + QFontMetrics(button->font()).horizontalAdvance(caption) + 2 * kButtonMargin;
    };
    for (int size = first.pointSize(); size > kSmallestPointSize && needed() > button->width(); --size)
        button->setFont(WithPointSize(first, size - 1));
}

void StackLabels(const std::vector<QLabel*>& labels, QRect area, int gapAfter, int gap) {
    if (labels.empty()) return;
    const QFont first = FirstFont(labels.front());
    for (QLabel* label : labels) {
        // Called only to record each label's own font before the shared one replaces it.
        FirstFont(label);
        label->setWordWrap(true);
    }
    auto heights = [&](const QFont& font) {
        std::vector<int> h;
        for (QLabel* label : labels) h.push_back(WrappedHeight(font, label->text(), area.width(), area.height()));
        return h;
    };
    auto total = [&](const std::vector<int>& h) {
        // The default gapAfter of -1 adds no gap.
        int sum = gapAfter >= 0 ? gap : 0;
        for (int v : h) sum += v;
        return sum;
    };
    QFont font = first;
    std::vector<int> h = heights(font);
    for (int size = first.pointSize(); size > kSmallestPointSize && total(h) > area.height(); --size) {
        font = WithPointSize(first, size - 1);
        h = heights(font);
    }
    int y = area.top();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setFont(font);
        labels[i]->setGeometry(area.left(), y, area.width(), h[i]);
        y += h[i];
        if (int(i) == gapAfter) y += gap;
    }
}

WrappingButton::WrappingButton(QWidget* parent) : QPushButton(parent) {
    // The legibility checks of the tests measure such a caption as wrapped text.
    setProperty("wordWrap", true);
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, opt);
    // On a button of 120 by 40 with a 16 pixel icon, the inner area runs from x 6 to 113, and the
    // caption starts at 6 + 16 + 6 = 28 and gets 85 pixels.
    const QRect inner = rect().adjusted(6, 2, -6, -2);
    int x = inner.left();
    if (!icon().isNull()) {
        const QSize size = iconSize();
        p.drawPixmap(x, inner.center().y() - size.height() / 2 + 1, icon().pixmap(size));
        x += size.width() + 6;
    }
    const QRect textRect(x, inner.top(), inner.right() - x, inner.height());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
}

}  // namespace plat
