// Measures the texts of a laid-out window against the room of their controls, and their colours
// against their ground. The measures are the font metrics of each control's own font, so a text
// that the platform would cut or elide is found however the control draws it.
#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QTabBar>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace testsupport {

namespace {

// A pixel of slack across: metrics round, and a glyph's side bearing may touch the edge unharmed.
// Three down: a line's height holds the font's leading above the tallest accent and below the
// deepest descender, which a control may trim without touching a glyph.
constexpr int kSlack = 1;
constexpr int kLineSlack = 3;

QString Name(const QWidget* w) {
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) path = p->objectName() + QLatin1Char('/') + path;
    return path;
}

QString Problem(const QWidget* w, const QString& text, QSize need, QSize room) {
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(Name(w), text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

QStringList Lines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// The room one line of text needs, line by line, without wrapping.
QSize LinesSize(const QFontMetrics& fm, const QString& text) {
    const QStringList lines = Lines(text);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    return {width, fm.height() * int(lines.size())};
}

bool Fits(QSize need, QSize room) {
    return need.width() <= room.width() + kSlack && need.height() <= room.height() + kLineSlack;
}

void CheckLabel(const QLabel* label, QStringList& out) {
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull() || label->movie()) return;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap()) doc.setTextWidth(room.width());
        need = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    } else if (label->wordWrap()) {
        const QFontMetrics fm(label->font());
        // A word longer than the line is cut even when the label wraps.
        int longestWord = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, fm.horizontalAdvance(word));
        const QRect bounds = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | label->alignment(),
                                             text);
        need = QSize(longestWord, bounds.height());
    } else {
        need = LinesSize(QFontMetrics(label->font()), text);
    }
    if (!Fits(need, room.size())) out << Problem(label, text, need, room.size());
}

void CheckButton(const QAbstractButton* button, QStringList& out) {
    const QString text = button->text();
    if (text.isEmpty()) return;
    if (const auto* tool = qobject_cast<const QToolButton*>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    const QFontMetrics fm(button->font());
    QSize need = LinesSize(fm, text);
    QSize room;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        room = QSize(button->width() - 2 * margin, button->height() - button->iconSize().height() - 4);
    } else if (button->property("wordWrap").toBool()) {
        // A button that wraps its caption beside its icon, as a wrapping label would.
        room = QSize(button->width() - 12 - (button->icon().isNull() ? 0 : button->iconSize().width() + 6),
                     button->height() - 4);
        int longestWord = 0;
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, fm.horizontalAdvance(word));
        need = QSize(longestWord,
                     fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).height());
    } else if (button->inherits("turn::FigureButton")) {
        // The screen's own buttons draw their glyph and caption centred on a picture whose bevel
        // takes the outer pixels: the caption keeps clear of it.
        constexpr int kBevel = 6;
        room = QSize(button->width() - 2 * kBevel - (button->icon().isNull() ? 0 : button->iconSize().width() + 5),
                     button->height() - 4);
    } else if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = text;
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        room = button->style()
                   ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button)
                   .size();
        if (!button->icon().isNull()) room.rwidth() -= button->iconSize().width() + 4;
    } else {
        // A push or tool button draws its caption inside its frame and margins, beside its icon.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        room = QSize(button->width() - 2 * margin, button->height() - 4);
        if (!button->icon().isNull()) room.rwidth() -= button->iconSize().width() + 8;
    }
    if (!Fits(need, room)) out << Problem(button, text, need, room);
}

void CheckCombo(const QComboBox* combo, QStringList& out) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics fm(combo->font());
    // Every item, not only the one shown: any of them can be chosen and then shown.
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        QSize need = LinesSize(fm, text);
        if (!combo->itemIcon(i).isNull()) need.rwidth() += combo->iconSize().width() + 4;
        if (!Fits(need, field.size())) out << Problem(combo, text, need, field.size());
    }
}

void CheckItemView(const QAbstractItemView* view, QStringList& out) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const QFontMetrics fm(view->font());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = view->visualRect(index);
            if (text.isEmpty() || cell.isEmpty()) continue;
            QSize need = LinesSize(fm, text);
            need.rwidth() += 2 * margin;
            if (!index.data(Qt::DecorationRole).isNull()) need.rwidth() += view->iconSize().width() + 4;
            if (!Fits(need, cell.size())) out << Problem(view, text, need, cell.size());
        }
    }
}

void CheckGroupBox(const QGroupBox* box, QStringList& out) {
    const QString text = box->title();
    if (text.isEmpty()) return;
    const QSize need = LinesSize(QFontMetrics(box->font()), text);
    const QSize room(box->width() - 16, box->height());
    if (!Fits(need, room)) out << Problem(box, text, need, room);
}

// The relative luminance of a colour (sRGB).
double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour a widget's text is drawn on: the nearest widget, itself included, that fills its
// background; nothing when only the window's own ground is left and a picture may lie between.
QColor Ground(const QWidget* w, QPalette::ColorRole role) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground()) return p->palette().color(p == w ? role : p->backgroundRole());
        if (p->isWindow()) return p->palette().color(QPalette::Window);
    }
    return {};
}

bool OverPicture(const QWidget* w) {
    // A text inside a picture button is drawn on the button's picture.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->inherits("plat::PictureButton")) return true;
    // A text laid over a sibling picture (a label with a pixmap under it) is judged by eye.
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    const QRect area = w->geometry();
    for (const QObject* o : parent->children()) {
        const auto* picture = qobject_cast<const QLabel*>(o);
        if (!picture || picture == w || !picture->isVisible() || picture->pixmap().isNull()) continue;
        if (picture->geometry().intersects(area)) return true;
    }
    return false;
}

// Texts whose colour and ground the game's design both fixes: they are drawn so even where the
// colour reads faintly on that ground (the events screen's orange hints, the contentment chart's
// total, unrest and revolt, the trade dialog's deficit). Any other colour of theirs is judged as
// every text is.
bool FixedColour(const QWidget* w, const QColor& colour) {
    static const std::pair<const char*, QRgb> kFixed[] = {
        {"Label2", qRgb(255, 128, 0)},          {"Label3", qRgb(255, 128, 0)},
        {"Label9", qRgb(39, 171, 177)},         {"lContentmentSum", qRgb(39, 171, 177)},
        {"lContentmentUnrestX", qRgb(255, 128, 64)}, {"lContentmentUnrest", qRgb(255, 128, 64)},
        {"lContentmentUnrestX", qRgb(255, 9, 9)},    {"lContentmentUnrest", qRgb(255, 9, 9)},
        {"lTradeGrowth", qRgb(255, 9, 9)},
    };
    for (const auto& [name, rgb] : kFixed)
        if (w->objectName() == QLatin1String(name) && colour.rgb() == rgb) return true;
    return false;
}

void CheckContrast(const QWidget* w, QPalette::ColorRole text, QPalette::ColorRole ground, const QString& shown,
                   QStringList& out) {
    if (shown.isEmpty() || OverPicture(w)) return;
    const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor fore = w->palette().color(group, text);
    if (FixedColour(w, fore)) return;
    const QColor back = w->autoFillBackground() || ground != QPalette::Window ? w->palette().color(group, ground)
                                                                              : Ground(w, ground);
    if (!back.isValid()) return;
    const double ratio = ContrastRatio(fore, back);
    if (ratio < 3.0)
        out << QStringLiteral("%1 \"%2\": %3 on %4, contrast %5:1")
                   .arg(Name(w), shown, fore.name(), back.name())
                   .arg(ratio, 0, 'f', 1);
}

// The part of a label that its text covers, in the label's coordinates; the whole label for other
// controls, which a player must see whole to use.
QRect InkRect(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || !label->pixmap().isNull() || label->wordWrap()) return w->rect();
    const QRect room = label->contentsRect();
    const QSize text = LinesSize(label->fontMetrics(), label->text()).boundedTo(room.size());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room);
}

// Controls a player reads or works: every kind of button, edit, box, slider and list, and labels
// with a text.
bool IsControl(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() && label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// A widget inside a scrolling area's viewport moves into sight as the area scrolls.
bool Scrolls(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

}  // namespace

QStringList OutsideTheScreen(const QWidget* window) {
    QStringList out;
    constexpr QSize kSmallScreen(1024, 768);
    const QRect frame = window->frameGeometry();
    if (frame.width() > kSmallScreen.width() || frame.height() > kSmallScreen.height())
        out << QStringLiteral("the window is %1x%2, larger than a screen of %3x%4")
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(kSmallScreen.width())
                   .arg(kSmallScreen.height());
    if (const QScreen* screen = window->screen(); screen && !screen->availableGeometry().contains(frame))
        out << QStringLiteral("the window at %1,%2 %3x%4 reaches beyond the screen's %5x%6")
                   .arg(frame.x())
                   .arg(frame.y())
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(screen->availableGeometry().width())
                   .arg(screen->availableGeometry().height());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || !IsControl(w) || Scrolls(w, window)) continue;
        // What of the control can be seen: its own rectangle cut by every panel that holds it.
        const QRect ink = InkRect(w);
        QRect seen = ink.translated(w->mapTo(window, QPoint(0, 0)));
        const QRect whole = seen;
        for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (seen != whole)
            out << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 is seen only at %7,%8 %9x%10")
                       .arg(Name(w), qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text()
                                     : qobject_cast<const QAbstractButton*>(w) ? static_cast<const QAbstractButton*>(w)->text()
                                                                               : QString())
                       .arg(whole.x())
                       .arg(whole.y())
                       .arg(whole.width())
                       .arg(whole.height())
                       .arg(seen.x())
                       .arg(seen.y())
                       .arg(seen.width())
                       .arg(seen.height());
    }
    return out;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// Where a button draws its caption: centred with its glyph before it, one line high.
QRect ButtonTextRect(const QAbstractButton* b) {
    const QFontMetrics fm(b->font());
    const int advance = fm.horizontalAdvance(b->text());
    const int glyph = b->icon().isNull() ? 0 : b->iconSize().width() + 8;
    const QRect r = b->rect();
    const int left = r.center().x() - (glyph + advance) / 2 + 1 + glyph;
    return QRect(left, r.center().y() - fm.height() / 2 + 1, advance, fm.height()) & r;
}

QRect LabelTextRect(const QLabel* l) {
    const QRect room = l->contentsRect();
    int flags = int(l->alignment());
    if (l->wordWrap()) flags |= Qt::TextWordWrap;
    return l->fontMetrics().boundingRect(room, flags, l->text()) & room;
}

}  // namespace

GroundContrast ContrastUnderText(QWidget* control, const QColor& ink) {
    GroundContrast out;
    QWidget* window = control->window();
    auto* label = qobject_cast<QLabel*>(control);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!label && !button) return out;
    const QRect text = label ? LabelTextRect(label) : ButtonTextRect(button);
    if (text.isEmpty()) return out;
    out.where = QRect(control->mapTo(window, text.topLeft()), text.size());
    // The ground without the text: the window drawn with the text's colour made transparent, so
    // that whatever the control draws under a text of that colour (its own ground, a plate, a
    // halo or shadow) and whatever lies behind it stay, and the text stays where it was.
    const QPalette kept = control->palette();
    QPalette clear = kept;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        QColor c = kept.color(role);
        c.setAlpha(0);
        clear.setColor(role, c);
    }
    control->setPalette(clear);
    QImage ground = window->grab(out.where).toImage();
    control->setPalette(kept);
    ground = ground.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x) {
            const QColor c = ground.pixelColor(x, y);
            const double ratio = ContrastRatio(ink, c);
            if (ratio < out.least) {
                out.least = ratio;
                out.pixel = c;
            }
        }
    return out;
}

QStringList ClippedTexts(const QWidget* window) {
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            CheckLabel(label, out);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            CheckButton(button, out);
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            CheckCombo(combo, out);
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            CheckGroupBox(box, out);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && !view->window()->inherits("QComboBoxPrivateContainer"))
            CheckItemView(view, out);
    }
    return out;
}

QStringList FaintTexts(const QWidget* window) {
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->pixmap().isNull()) CheckContrast(label, QPalette::WindowText, QPalette::Window, label->text(), out);
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            CheckContrast(w, QPalette::WindowText, QPalette::Window, static_cast<const QAbstractButton*>(w)->text(), out);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            CheckContrast(combo, QPalette::ButtonText, QPalette::Button, combo->currentText(), out);
            // The open list is drawn in the list's own colours.
            const QAbstractItemView* list = combo->view();
            if (combo->count() > 0)
                CheckContrast(list, QPalette::Text, QPalette::Base, combo->itemText(0), out);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            CheckContrast(edit, QPalette::Text, QPalette::Base, edit->text(), out);
        }
    }
    return out;
}

}  // namespace testsupport
