// The picture styles: one calm palette shared with the windows, clear icons, legible text.
#include "Styles.h"

#include "Common.h"

#include "DecisionScenes.h"
#include "EventIcons.h"
#include "EventScenes.h"
#include "ResearchScenes.h"
#include "Portraits.h"
#include "SetupScenes.h"
#include "TurnScenes.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Skin.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace pictures {

namespace {

// The windows' palette, and two tones that only pictures use.
using plat::skin::kAmber;
using plat::skin::kBrick;
using plat::skin::kInk;
using plat::skin::kLeaf;
using plat::skin::kLine;
using plat::skin::kPanel;
using plat::skin::kPaper;
const QColor kSky(0x4A, 0x7F, 0xB5);
const QColor kSlate(0x5B, 0x6E, 0x78);
// Glyphs are drawn on this key colour, which the program makes transparent; it is close to the
// window ground so that smoothed edges blend in.
const QColor kGlyphKey(0x1C, 0x29, 0x31);

// Looks the name up in the palette first and otherwise lets QColor read it, so a manifest can give
// "leaf" or a literal such as "#ECEDE0". Palette names match by exact case. Text that is neither
// raises an error, so a misspelt tone stops the drawing instead of turning black.
QColor Tone(const QString& name) {
    static const std::map<QString, QColor> tones{
        {"leaf", kLeaf}, {"amber", kAmber}, {"brick", kBrick}, {"sky", kSky},
        {"slate", kSlate}, {"ink", kInk}, {"panel", kPanel}};
    const auto it = tones.find(name);
    if (it == tones.end()) {
        const QColor c(name);
        if (!c.isValid()) throw std::runtime_error("unknown tone " + name.toStdString());
        return c;
    }
    return it->second;
}

// The size is in pixels, so text keeps its proportion to the picture whatever the screen's
// resolution. It is rounded to a whole number and held at 1 or more, because Qt refuses a pixel
// size of zero: a 480 pixel high landscape asks for 62.4 and gets 62.
QFont Face(qreal pixelSize, int weight = QFont::Normal) {
    // The pictures are drawn in the installed face itself, not through the program's substitution.
    QFont f(QString::fromLatin1(plat::kScreenSubstitute));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Draws an icon centred in `box`, in white strokes scaled to the box.
void DrawIcon(QPainter& p, const QString& icon, const QRectF& box, const QColor& colour) {
    // The shorter side sets the scale, so an icon keeps its shape in a box that is not square.
    const qreal s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    // The stroke is 13 per cent of the scale but never under 1.6 pixels. The lower limit takes
    // over below a scale of about 12.3, where the strokes of a small glyph would otherwise fade
    // away.
    QPen pen(colour, std::max(1.6, s * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Icon coordinates are fractions of the scale measured from the centre, with y growing
    // downward; -0.5 to 0.5 spans the square. In a 20 by 20 box at the origin, pt(-0.32, 0.02) is
    // (3.6, 10.4).
    auto pt = [&](qreal x, qreal y) { return QPointF(c.x() + x * s, c.y() + y * s); };
    if (icon == "check") {
        QPainterPath path(pt(-0.32, 0.02));
        path.lineTo(pt(-0.10, 0.24));
        path.lineTo(pt(0.34, -0.24));
        p.drawPath(path);
    } else if (icon == "cross" || icon == "close") {
        const qreal r = icon == "close" ? 0.24 : 0.28;
        p.drawLine(pt(-r, -r), pt(r, r));
        p.drawLine(pt(-r, r), pt(r, -r));
    } else if (icon == "minimize") {
        p.drawLine(pt(-0.26, 0.22), pt(0.26, 0.22));
    } else if (icon == "globe") {
        // The painter keeps its own copy of the pen, so a changed width has no effect until the
        // pen is set again.
        pen.setWidthF(std::max(1.3, s * 0.08));
        p.setPen(pen);
        const qreal r = 0.36 * s;
        p.drawEllipse(c, r, r);
        p.drawEllipse(c, r * 0.45, r);
        p.drawLine(pt(-0.36, 0), pt(0.36, 0));
        // At 0.18 above or below the centre a circle of radius 0.36 is about 0.31 wide to each
        // side, so lines that end at 0.30 stay just inside the outline.
        p.drawLine(pt(-0.30, -0.18), pt(0.30, -0.18));
        p.drawLine(pt(-0.30, 0.18), pt(0.30, 0.18));
    } else if (icon == "book") {
        pen.setWidthF(std::max(1.3, s * 0.08));
        p.setPen(pen);
        // The two pages are mirror images that start and end on the spine. A change to one needs
        // the same change, with the sign of x turned, in the other.
        QPainterPath left(pt(0, -0.22));
        left.cubicTo(pt(-0.12, -0.30), pt(-0.30, -0.30), pt(-0.40, -0.24));
        left.lineTo(pt(-0.40, 0.28));
        left.cubicTo(pt(-0.30, 0.22), pt(-0.12, 0.22), pt(0, 0.30));
        QPainterPath right(pt(0, -0.22));
        right.cubicTo(pt(0.12, -0.30), pt(0.30, -0.30), pt(0.40, -0.24));
        right.lineTo(pt(0.40, 0.28));
        right.cubicTo(pt(0.30, 0.22), pt(0.12, 0.22), pt(0, 0.30));
        p.drawPath(left);
        p.drawPath(right);
        p.drawLine(pt(0, -0.22), pt(0, 0.30));
    } else if (icon == "warning") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // Bar and dot are filled shapes without a pen, so their sizes are exact and the stroke
        // minimum does not thicken them.
        p.drawRoundedRect(QRectF(pt(-0.055, -0.26), pt(0.055, 0.08)), s * 0.04, s * 0.04);
        p.drawEllipse(pt(0, 0.20), s * 0.07, s * 0.07);
    } else if (icon == "error") {
        p.drawLine(pt(-0.17, -0.17), pt(0.17, 0.17));
        p.drawLine(pt(-0.17, 0.17), pt(0.17, -0.17));
    } else if (icon == "question") {
        QPainterPath q(pt(-0.14, -0.12));
        q.cubicTo(pt(-0.14, -0.30), pt(0.16, -0.30), pt(0.16, -0.12));
        q.cubicTo(pt(0.16, 0.0), pt(0.0, 0.0), pt(0.0, 0.10));
        p.drawPath(q);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(pt(0, 0.25), s * 0.065, s * 0.065);
    } else if (icon == "leaf") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QPainterPath leaf(pt(-0.30, 0.30));
        leaf.cubicTo(pt(-0.34, -0.20), pt(0.10, -0.34), pt(0.32, -0.32));
        leaf.cubicTo(pt(0.30, 0.06), pt(0.0, 0.34), pt(-0.30, 0.30));
        p.drawPath(leaf);
    } else if (icon == "crown") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QPainterPath crown(pt(-0.36, 0.26));
        crown.lineTo(pt(-0.38, -0.22));
        crown.lineTo(pt(-0.18, 0.02));
        crown.lineTo(pt(0, -0.30));
        crown.lineTo(pt(0.18, 0.02));
        crown.lineTo(pt(0.38, -0.22));
        crown.lineTo(pt(0.36, 0.26));
        crown.closeSubpath();
        p.drawPath(crown);
    } else if (icon == "ballot") {
        pen.setWidthF(std::max(1.3, s * 0.09));
        p.setPen(pen);
        p.drawRect(QRectF(pt(-0.34, -0.02), pt(0.34, 0.34)));
        p.drawLine(pt(-0.16, 0.08), pt(0.16, 0.08));
        // The brush is set only now, so the box stays an outline while the slip is solid. The slip
        // ends at 0.0, slightly below the box's top edge at -0.02, and so appears to enter it.
        p.setBrush(colour);
        p.drawRect(QRectF(pt(-0.14, -0.36), pt(0.14, 0.0)));
    } else if (icon == "gun") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(pt(-0.40, -0.20), pt(0.40, -0.04)));
        QPainterPath grip(pt(-0.36, -0.06));
        grip.lineTo(pt(-0.12, -0.06));
        grip.lineTo(pt(-0.18, 0.36));
        grip.lineTo(pt(-0.38, 0.36));
        grip.closeSubpath();
        p.drawPath(grip);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 180 degrees and sweeping 180 more gives the lower half of the ellipse. The
        // stroke pen had to be set again, since the barrel and grip were filled without one.
        p.drawArc(QRectF(pt(-0.14, -0.10), pt(0.06, 0.16)), 180 * 16, 180 * 16);
    } else if (icon == "cart") {
        p.drawLine(pt(-0.40, -0.26), pt(-0.26, -0.26));
        QPainterPath basket(pt(-0.26, -0.26));
        basket.lineTo(pt(-0.16, 0.12));
        basket.lineTo(pt(0.30, 0.12));
        basket.lineTo(pt(0.38, -0.16));
        basket.lineTo(pt(-0.22, -0.16));
        p.drawPath(basket);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(pt(-0.10, 0.28), s * 0.07, s * 0.07);
        p.drawEllipse(pt(0.24, 0.28), s * 0.07, s * 0.07);
    } else if (icon == "coins") {
        pen.setWidthF(std::max(1.2, s * 0.08));
        p.setPen(pen);
        // The stack is drawn from the bottom up so that each coin covers part of the one below.
        // The first spans 0.10 to 0.30 in height and the third -0.22 to -0.02. The darker filling
        // keeps the rims visible.
        for (int i = 0; i < 3; ++i) {
            const QRectF coin(pt(-0.30, 0.10 - i * 0.16), pt(0.30, 0.30 - i * 0.16));
            p.setBrush(colour.darker(140));
            p.drawEllipse(coin);
        }
    } else if (icon == "piggy") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(pt(-0.34, -0.20), pt(0.30, 0.24)));
        p.drawRect(QRectF(pt(-0.24, 0.16), pt(-0.14, 0.34)));
        p.drawRect(QRectF(pt(0.08, 0.16), pt(0.18, 0.34)));
        p.drawRect(QRectF(pt(0.28, -0.06), pt(0.40, 0.08)));
        p.setBrush(colour.darker(250));
        p.drawRect(QRectF(pt(-0.08, -0.20), pt(0.08, -0.14)));
    } else if (icon == "broken") {
        pen.setWidthF(std::max(1.3, s * 0.09));
        p.setPen(pen);
        p.drawEllipse(c, 0.30 * s, 0.30 * s);
        QPainterPath crack(pt(-0.06, -0.34));
        crack.lineTo(pt(0.06, -0.08));
        crack.lineTo(pt(-0.08, 0.06));
        crack.lineTo(pt(0.05, 0.34));
        p.drawPath(crack);
    } else if (icon == "wheat") {
        p.drawLine(pt(0, 0.38), pt(0, -0.34));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int i = 0; i < 4; ++i) {
            const qreal yy = -0.26 + i * 0.15;
            p.drawEllipse(pt(-0.10, yy), s * 0.08, s * 0.05);
            p.drawEllipse(pt(0.10, yy), s * 0.08, s * 0.05);
        }
    } else if (icon == "factory") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QPainterPath hall(pt(-0.40, 0.34));
        hall.lineTo(pt(-0.40, -0.04));
        hall.lineTo(pt(-0.16, 0.08));
        hall.lineTo(pt(-0.16, -0.04));
        hall.lineTo(pt(0.08, 0.08));
        hall.lineTo(pt(0.08, -0.04));
        hall.lineTo(pt(0.40, 0.10));
        hall.lineTo(pt(0.40, 0.34));
        hall.closeSubpath();
        p.drawPath(hall);
        p.drawRect(QRectF(pt(0.22, -0.36), pt(0.32, 0.04)));
    } else if (icon == "flask") {
        QPainterPath flask(pt(-0.10, -0.36));
        flask.lineTo(pt(-0.10, -0.06));
        flask.lineTo(pt(-0.32, 0.32));
        flask.lineTo(pt(0.32, 0.32));
        flask.lineTo(pt(0.10, -0.06));
        flask.lineTo(pt(0.10, -0.36));
        p.drawPath(flask);
        p.drawLine(pt(-0.16, -0.36), pt(0.16, -0.36));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The liquid's upper corners lie on the glass: at height 0.14 the slanted wall has reached
        // about 0.216 from the centre, and the surface ends at 0.22. Moving the surface means
        // working out this width again.
        QPainterPath liquid(pt(-0.22, 0.14));
        liquid.lineTo(pt(0.22, 0.14));
        liquid.lineTo(pt(0.32, 0.32));
        liquid.lineTo(pt(-0.32, 0.32));
        liquid.closeSubpath();
        p.drawPath(liquid);
    } else if (!icon.isEmpty()) {
        // An empty name gets past this test and draws nothing, which leaves a bare ground. Any
        // other name without a branch above is an error.
        throw std::runtime_error("unknown icon " + icon.toStdString());
    }
}

// --- styles -------------------------------------------------------------------------------------

void Toolbar(QPainter& p, const Entry& e) {
    const QRectF r(0, 0, e.width, e.height);
    // Dark enough at every height that a title in white or cream, in red (255, 9, 9) or in light
    // green (170, 255, 157) reads on it at 3:1 or more.
    QLinearGradient g(0, 0, 0, e.height);
    // The top is the lighter end and so the harder one for light text. Against it the red (255, 9,
    // 9) comes to about 3.3:1, which leaves little room for a lighter colour here.
    g.setColorAt(0, QColor(0x22, 0x33, 0x3D));
    g.setColorAt(1, QColor(0x16, 0x22, 0x2A));
    p.fillRect(r, g);
    p.fillRect(QRectF(0, 0, e.width, 1), QColor(255, 255, 255, 40));
    p.fillRect(QRectF(0, e.height - 2, e.width, 2), kLeaf);
}

void Badge(QPainter& p, const Entry& e) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, kInk);
    const QColor tone = Tone(Opt(e, "tone", "leaf"));
    const QString icon = Opt(e, "icon");
    // The margin keeps the smoothed edge of the disc or triangle inside the picture. What lies
    // outside the shape stays in the ink ground, as the image has no alpha channel.
    const QRectF inner = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(Qt::NoPen);
    // The centre of the light sits a fifth of the height above the middle, which makes the badge
    // look lit from above.
    QRadialGradient g(inner.center() - QPointF(0, inner.height() * 0.2), inner.width() * 0.7);
    g.setColorAt(0, tone.lighter(120));
    g.setColorAt(1, tone.darker(115));
    p.setBrush(g);
    if (icon == "warning") {
        QPainterPath tri;
        tri.moveTo(inner.center().x(), inner.top() + 1);
        tri.lineTo(inner.right(), inner.bottom() - 1);
        tri.lineTo(inner.left(), inner.bottom() - 1);
        tri.closeSubpath();
        p.drawPath(tri);
        // Lowering only the top of the box moves its centre down by half as much and also shrinks
        // the sign, which brings it into the wide part of the triangle. In a 32 pixel badge the
        // inner square is 29, so the box becomes 25.52 high and its centre sinks by 1.74. The sign
        // is in dark ink, whereas icons on a disc are in paper.
        DrawIcon(p, icon, inner.adjusted(0, inner.height() * 0.12, 0, 0), kInk);
    } else {
        p.drawEllipse(inner);
        DrawIcon(p, icon, inner, kPaper);
    }
}

void Button(QPainter& p, const Entry& e) {
    const QColor tone = Tone(Opt(e, "tone", "leaf"));
    const QRectF r(0, 0, e.width, e.height);
    // The relief: how much lighter the top and darker the bottom are than the tone, in per cent.
    // A button whose captions take colours at both ends of what its tone allows keeps it low.
    const int relief = Num(e, "relief", "18");
    QLinearGradient g(0, 0, 0, e.height);
    // QColor takes percentages, where 100 leaves a colour unchanged. A relief of 18 gives
    // lighter(118) at the top and darker(130) at the bottom. The division is in whole numbers, so
    // 10 gives 16 and not 16.7. A relief of 0 makes the face flat.
    g.setColorAt(0, tone.lighter(100 + relief));
    g.setColorAt(0.5, tone);
    g.setColorAt(1, tone.darker(100 + relief * 5 / 3));
    p.fillRect(r, g);
    // The four edges are translucent black or white, so they suit whatever tone lies below. They
    // imitate light from the upper left.
    p.fillRect(QRectF(0, 0, e.width, 1), QColor(255, 255, 255, 70));
    p.fillRect(QRectF(0, e.height - 1, e.width, 1), QColor(0, 0, 0, 90));
    p.fillRect(QRectF(0, 0, 1, e.height), QColor(255, 255, 255, 35));
    p.fillRect(QRectF(e.width - 1, 0, 1, e.height), QColor(0, 0, 0, 60));
}

void Glyph(QPainter& p, const Entry& e) {
    p.fillRect(QRectF(0, 0, e.width, e.height), kGlyphKey);
    // The margin of one pixel gives the round stroke ends some room before the edge of the
    // picture.
    DrawIcon(p, Opt(e, "icon"), QRectF(0, 0, e.width, e.height).adjusted(1, 1, -1, -1),
             Tone(Opt(e, "colour", "#EEF2EC")));
    // The bottom-left pixel names the transparent colour: keep it exact.
    p.setRenderHint(QPainter::Antialiasing, false);
    // With smoothing off the point fills exactly one pixel and is not mixed with its neighbours.
    // It comes last so that no stroke can lie over it.
    p.setPen(kGlyphKey);
    p.drawPoint(0, e.height - 1);
}

// The groove a slider's thumb runs in: sunk into the ground, its shade at the top and a light
// edge below, its first and last pixels closing it (the program stretches the part between).
void Ruler(QPainter& p, const Entry& e) {
    const int w = e.width, h = e.height;
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor shade(0x0D, 0x15, 0x1A);
    // The gradient runs between the first and last rows, which the two fills below cover with the
    // shade and the light edge.
    QLinearGradient g(0, 1, 0, h - 1);
    g.setColorAt(0, QColor(0x14, 0x1F, 0x26));
    g.setColorAt(1, kLine.darker(115));
    p.fillRect(QRect(0, 0, w, h), g);
    p.fillRect(QRect(0, 0, w, 1), shade);
    p.fillRect(QRect(0, h - 1, w, 1), kLine.lighter(135));
    // A faint thread of the accent along the middle, as on the title bar.
    QColor thread = kLeaf;
    thread.setAlpha(70);
    p.fillRect(QRect(2, h / 2, w - 4, 1), thread);
    // The end columns are drawn after the light lower edge, so the dark shade also closes the
    // bottom corners.
    p.fillRect(QRect(0, 0, 1, h), shade);
    p.fillRect(QRect(w - 1, 0, 1, h), shade);
}

// A slider's thumb: a small upright grip in the tone, lit from the top, with three ridges. It is
// drawn without smoothing on the glyph key colour (its bottom-left pixel), so that no fringe of
// the key shows on a light window either.
void Thumb(QPainter& p, const Entry& e) {
    const int w = e.width, h = e.height;
    const QColor tone = Tone(Opt(e, "tone", "leaf"));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, w, h), kGlyphKey);
    const QColor outline(0x0D, 0x15, 0x1A);
    // The outline with its four corners cut, so that the grip looks rounded.
    p.fillRect(QRect(1, 0, w - 2, h), outline);
    // Together the two rectangles cover everything but the four corner pixels, which keep the key
    // colour. The bottom-left one must stay that way, since it names the transparent colour.
    p.fillRect(QRect(0, 1, w, h - 2), outline);
    QLinearGradient g(0, 1, 0, h - 1);
    g.setColorAt(0, tone.lighter(135));
    g.setColorAt(0.5, tone);
    g.setColorAt(1, tone.darker(140));
    p.fillRect(QRect(1, 1, w - 2, h - 2), g);
    p.fillRect(QRect(1, 1, w - 2, 1), QColor(255, 255, 255, 110));
    p.fillRect(QRect(1, 1, 1, h - 2), QColor(255, 255, 255, 50));
    for (int i = -1; i <= 1; ++i) {
        // Each ridge is a dark row with a light row under it, three pixels from the next, which
        // leaves one row of the face between them. In a thumb 20 high the dark rows are 6, 9 and
        // 12.
        const int y = h / 2 + 3 * i - 1;
        p.fillRect(QRect(3, y, w - 6, 1), tone.darker(190));
        p.fillRect(QRect(3, y + 1, w - 6, 1), tone.lighter(150));
    }
}

// What a scene shows in front of the landscape: smoke over the town, hydrogen tanks, algae ponds,
// a falling market line, drums of waste.
void Motif(QPainter& p, const QString& motif, qreal w, qreal h) {
    if (motif.isEmpty()) return;
    // Round shapes and line widths are measured by the shorter side, so that tanks stay circular
    // in a wide picture. Positions follow the width and height separately.
    const qreal u = std::min(w, h);
    if (motif == "smog") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x2A, 0x2C));
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(w * (0.18 + i * 0.07), h * 0.50, w * 0.012, h * 0.26));
        // The remainder by four picks the chimney, while the running index lifts each puff, widens
        // it and drifts it to the right. The last one, number 13, starts over the second chimney
        // and ends up at 0.416 of the width and 0.135 of the height.
        for (int i = 0; i < 14; ++i) {
            const qreal x = w * (0.19 + (i % 4) * 0.07) + i * w * 0.012;
            const qreal yy = h * (0.46 - i * 0.025);
            p.setBrush(QColor(0x8E, 0x86, 0x74, 70));
            p.drawEllipse(QPointF(x, yy), u * (0.05 + i * 0.008), u * (0.03 + i * 0.005));
        }
        // The haze goes over the whole picture after the smoke, so it tints the sky, the town and
        // the chimneys alike.
        p.fillRect(QRectF(0, 0, w, h), QColor(0x9A, 0x82, 0x5A, 45));
    } else if (motif == "hydrogen") {
        p.setPen(QPen(QColor(0x1E, 0x30, 0x36), std::max(1.0, u * 0.012)));
        for (int i = 0; i < 3; ++i) {
            const QPointF c(w * (0.25 + i * 0.25), h * 0.70);
            p.setBrush(QColor(0xD8, 0xE2, 0xE6));
            p.drawEllipse(c, u * 0.11, u * 0.11);
            // The legs begin at a distance of about 0.108 from the tank's centre, just within its
            // radius of 0.11, so they seem to grow out of the rim.
            p.drawLine(c + QPointF(-u * 0.06, u * 0.09), c + QPointF(-u * 0.08, u * 0.20));
            p.drawLine(c + QPointF(u * 0.06, u * 0.09), c + QPointF(u * 0.08, u * 0.20));
        }
        p.setPen(QPen(QColor(0x4A, 0x7F, 0xB5), std::max(1.0, u * 0.02)));
        p.drawLine(QPointF(w * 0.25, h * 0.86), QPointF(w * 0.75, h * 0.86));
    } else if (motif == "algae") {
        // Open ponds seen from the bank: flat green ellipses with a lighter rim of water.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            const QPointF c(w * (0.20 + i * 0.30), h * (0.86 + (i % 2) * 0.04));
            // The gradient is a circle of radius 0.16 of the width, while the pond reaches 0.15 to
            // either side. The tips of the pond therefore lie at about 94 per cent of the
            // gradient, well into the water colour that begins to mix in at 80 per cent.
            QRadialGradient g(c, w * 0.16);
            g.setColorAt(0, QColor(0x6C, 0xB8, 0x3E));
            g.setColorAt(0.8, QColor(0x3B, 0x86, 0x3A));
            g.setColorAt(1, QColor(0x7F, 0xA8, 0xA0));
            p.setBrush(g);
            p.drawEllipse(c, w * 0.15, h * 0.05);
        }
    } else if (motif == "crisis") {
        p.setPen(QPen(QColor(0xE0, 0x3A, 0x2E), std::max(1.5, u * 0.05), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath line(QPointF(w * 0.08, h * 0.25));
        line.lineTo(w * 0.30, h * 0.20);
        line.lineTo(w * 0.45, h * 0.34);
        line.lineTo(w * 0.58, h * 0.28);
        line.lineTo(w * 0.78, h * 0.62);
        line.lineTo(w * 0.90, h * 0.70);
        // The market line is an open path, and drawPath would close and fill it if a brush were
        // still set.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        // The arrowhead is placed by hand over the line's end at (0.90, 0.70), which lies inside
        // the triangle. If the line's last point moves, these three corners must move with it.
        QPainterPath head(QPointF(w * 0.93, h * 0.76));
        head.lineTo(w * 0.82, h * 0.76);
        head.lineTo(w * 0.90, h * 0.62);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x3A, 0x2E));
        p.drawPath(head);
    } else if (motif == "drums") {
        p.setPen(QPen(QColor(0x1E, 0x26, 0x20), std::max(1.0, u * 0.015)));
        for (int i = 0; i < 4; ++i) {
            const QRectF drum(w * (0.14 + i * 0.19), h * (0.62 + (i % 2) * 0.06), w * 0.15, h * 0.26);
            p.setBrush(QColor(0xC8, 0xA2, 0x2C));
            p.drawRect(drum);
            p.drawLine(QPointF(drum.left(), drum.center().y()), QPointF(drum.right(), drum.center().y()));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7B, 0xB6, 0x3A, 150));
        // The spill is drawn last and is translucent, so the feet of the drums show through it.
        p.drawEllipse(QPointF(w * 0.5, h * 0.94), w * 0.45, h * 0.06);
    } else {
        throw std::runtime_error("unknown motif " + motif.toStdString());
    }
}

// A light strip behind a caption: paper with a soft shade toward its lower edge.
void Strip(QPainter& p, const Entry& e) {
    const QColor tone = Tone(Opt(e, "tone", "#ECEDE0"));
    QLinearGradient g(0, 0, 0, e.height);
    g.setColorAt(0, tone.lighter(104));
    g.setColorAt(1, tone.darker(106));
    p.fillRect(QRectF(0, 0, e.width, e.height), g);
}

void Landscape(QPainter& p, const Entry& e) {
    // The picture is built from back to front, and each layer may cover the ones before it. Moving
    // a call changes what hides what.
    const qreal w = e.width, h = e.height;
    const bool dim = Opt(e, "dim") == "1";
    SkyGradient(p, w, h, h * 0.7);
    // A low sun and its glow.
    SunGlow(p, w, h, QPointF(w * 0.72, h * 0.60), h * 0.45, 170, h * 0.055);
    // Layered hills from far to near.
    Ridge(p, w, h, h * 0.66, h * 0.03, 0.3, QColor(0x3C, 0x5E, 0x62));
    // Turbines on the far ridge.
    for (int i = 0; i < 5; ++i) {
        // The turbines stand from 0.10 to 0.44 of the width, clear of the town that starts at
        // 0.58. The remainders of the index vary them in a fixed pattern, so the picture is the
        // same each time it is drawn.
        const qreal x = w * (0.10 + 0.085 * i);
        Turbine(p, QPointF(x, h * 0.655 + (i % 2) * h * 0.01), h * (0.11 - 0.01 * (i % 3)), 0.4 + i * 0.7,
                QColor(0xDD, 0xE4, 0xDE, 220), 0.035);
    }
    Ridge(p, w, h, h * 0.74, h * 0.035, 1.7, QColor(0x2E, 0x4C, 0x4A));
    // A town with a chimney on the middle hill.
    p.setBrush(QColor(0x22, 0x36, 0x3A));
    const qreal townX = w * 0.58, townY = h * 0.735;
    const qreal u = h * 0.012;
    // Each pair is a house's distance from the town's left edge and its height above the town's
    // line, both in units of u. With a height of 500, u is 6, so {13, 6} stands 78 pixels in and
    // 36 high.
    const qreal houses[][2] = {{0, 3}, {4, 5}, {9, 3.5}, {13, 6}, {18, 4}, {22, 2.5}};
    // Every house reaches two units below the town's line, so that no gap opens where the hill
    // falls away. Sizes follow the picture's height but the start follows its width: the chimney
    // ends 0.34 of the height to the right of it, which fits as long as the width is at least
    // about 0.81 of the height.
    for (const auto& hs : houses) p.drawRect(QRectF(townX + hs[0] * u, townY - hs[1] * u, 3.6 * u, hs[1] * u + 2 * u));
    p.drawRect(QRectF(townX + 27 * u, townY - 11 * u, 1.4 * u, 13 * u));
    p.setBrush(QColor(0xB8, 0xBE, 0xB6, 90));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(townX + 28 * u + i * 2.2 * u, townY - 13 * u - i * 2.4 * u), 1.6 * u + i * 0.7 * u, 1.2 * u + i * 0.5 * u);
    Ridge(p, w, h, h * 0.84, h * 0.03, 3.1, QColor(0x26, 0x3F, 0x38));
    // Fields in the foreground.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        p.setPen(QPen(QColor(0x55, 0x7A, 0x4E, 110), h * 0.004));
        const qreal y = h * (0.88 + i * 0.014);
        // The extra offsets are whole pixels, two per line on the left and three on the right, so
        // the furrows are not quite parallel and open out toward the right.
        p.drawLine(QPointF(0, y + i * 2), QPointF(w, y - h * 0.03 + i * 3));
    }
    // The motif comes before the dimming, the night and the title, so the first two darken it as
    // well and the title stays on top.
    Motif(p, Opt(e, "motif"), w, h);
    if (dim) p.fillRect(QRectF(0, 0, w, h), QColor(0x10, 0x18, 0x1D, 150));
    // Night over the left part of the picture (its width in pixels), fading out to the right: the
    // ground of a column of figures in light colours and in red.
    if (const int night = Num(e, "night", "0"); night > 0) {
        const QColor dark(0x12, 0x1C, 0x22);
        p.fillRect(QRectF(0, 0, night, h), dark);
        QLinearGradient fade(night, 0, night + 40, 0);
        fade.setColorAt(0, dark);
        // The far end has the same red, green and blue with no opacity, so the fade changes in
        // strength but not in hue.
        fade.setColorAt(1, QColor(dark.red(), dark.green(), dark.blue(), 0));
        p.fillRect(QRectF(night, 0, 40, h), fade);
    }

    const QString title = Opt(e, "title");
    if (!title.isEmpty()) {
        QFont f = Face(h * 0.13, QFont::Bold);
        f.setLetterSpacing(QFont::PercentageSpacing, 108);
        p.setFont(f);
        // The title is centred in a band from 0.09 to 0.27 of the height. The accent line at 0.265
        // sits at the band's lower edge, so the two have to move together.
        const QRectF band(0, h * 0.09, w, h * 0.18);
        p.setPen(QColor(0, 0, 0, 110));
        // The shadow is the same text, drawn first and shifted by a few pixels. It keeps the light
        // title legible over the bright parts of the sky.
        p.drawText(band.translated(2, 3), Qt::AlignCenter, title);
        p.setPen(kPaper);
        p.drawText(band, Qt::AlignCenter, title);
        p.fillRect(QRectF(w * 0.42, h * 0.265, w * 0.16, 2), kLeaf);
    }
}

void Panel(QPainter& p, const Entry& e) {
    const QColor tone = Tone(Opt(e, "tone", "ink"));
    QLinearGradient g(0, 0, 0, e.height);
    g.setColorAt(0, tone.lighter(125));
    g.setColorAt(1, tone);
    p.fillRect(QRectF(0, 0, e.width, e.height), g);
    // Faint contour lines, like a map, give the ground some depth.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // The lines start half a height above the picture and go on to beyond its lower edge. As they
    // swing up and down across the width, the parts outside fill places at the top and bottom that
    // would otherwise stay bare.
    for (int i = -4; i < 12; ++i) {
        QPainterPath line;
        const qreal y0 = e.height * i / 8.0;
        line.moveTo(0, y0);
        line.cubicTo(e.width * 0.3, y0 - e.height * 0.2, e.width * 0.6, y0 + e.height * 0.25, e.width, y0);
        p.drawPath(line);
    }
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::NoBrush);
    // A pen one pixel wide is centred on its path, so the half-pixel inset makes the frame fill
    // the outermost pixels exactly instead of smearing over two rows.
    p.drawRect(QRectF(0.5, 0.5, e.width - 1, e.height - 1));
}

void Flag(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    const QString country = Opt(e, "country");
    p.setPen(Qt::NoPen);
    if (country == "de") {
        p.fillRect(QRectF(0, 0, w, h / 3.0), QColor(0x10, 0x10, 0x10));
        p.fillRect(QRectF(0, h / 3.0, w, h / 3.0), QColor(0xDD, 0x00, 0x00));
        // The last stripe takes whatever height is left, so it ends at the lower edge even when
        // the height does not divide by three.
        p.fillRect(QRectF(0, 2 * h / 3.0, w, h - 2 * h / 3.0), QColor(0xFF, 0xCE, 0x00));
    } else if (country == "uk") {
        const QColor blue(0x01, 0x21, 0x69), red(0xC8, 0x10, 0x2E);
        p.fillRect(QRectF(0, 0, w, h), blue);
        // The diagonals come first and the upright cross covers their middle. In a flag 20 high
        // the white diagonals are 4 wide with 1.6 of red, and the white cross is 6.8 with 4 of
        // red, which leaves a white rim of 1.4 on either side.
        const qreal d = h * 0.2;
        p.setPen(QPen(Qt::white, d));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(0, h), QPointF(w, 0));
        p.setPen(QPen(red, d * 0.4));
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(0, h), QPointF(w, 0));
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(w / 2 - h * 0.17, 0, h * 0.34, h), Qt::white);
        p.fillRect(QRectF(0, h / 2 - h * 0.17, w, h * 0.34), Qt::white);
        p.fillRect(QRectF(w / 2 - h * 0.1, 0, h * 0.2, h), red);
        p.fillRect(QRectF(0, h / 2 - h * 0.1, w, h * 0.2), red);
    } else {
        throw std::runtime_error("unknown flag " + country.toStdString());
    }
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

// What stands behind the start screen on the whole screen: the landscape's dusk sky alone, dark,
// with a few stars and a low warm light. It has no horizon, hills or fields of its own, so that the
// start screen's window is the one place the landscape is seen, whatever the screen's size.
void Backdrop(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    // The sky is given the full height here, where the landscape gives it 0.7 of the height.
    SkyGradient(p, w, h, h, land::kZenith.darker(150), land::kMidSky.darker(210), QColor(0x3A, 0x3A, 0x34));
    // Stars in the upper part, fewer towards the light.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        // Fixed steps wrapped by fmod scatter the stars without a random generator, so every run
        // gives the same sky. On a ground of 1000 by 1000, star 3 gets x = 1132.7, wrapped to
        // 132.7, and y = 995.81, wrapped at 420 to 155.81.
        const qreal x = std::fmod(i * 0.3719 * w + 17, w);
        const qreal y = std::fmod(i * 0.1931 * h * 1.7 + 11, h * 0.42);
        p.setBrush(QColor(0xEE, 0xF2, 0xEC, 40 + (i % 5) * 14));
        // The radius is about 0.8 to 1.6 pixels on a picture 1080 high, so the stars depend on
        // smoothing to be seen as soft points.
        const qreal r = h * (0.0007 + (i % 3) * 0.0004);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // A warm light behind the middle, where the start screen stands.
    QRadialGradient light(QPointF(w * 0.5, h * 0.62), h * 0.75);
    light.setColorAt(0, QColor(0xD9, 0xB0, 0x6E, 60));
    light.setColorAt(1, QColor(0xD9, 0xB0, 0x6E, 0));
    p.fillRect(QRectF(0, 0, w, h), light);
    // The sides fall into the dark.
    QLinearGradient sides(0, 0, w, 0);
    // The middle stops are fully clear, so the part from 0.3 to 0.7 of the width keeps its light.
    // Being drawn last, the shade also dims the stars and the glow near the sides.
    sides.setColorAt(0, QColor(0x08, 0x0E, 0x12, 150));
    sides.setColorAt(0.3, QColor(0x08, 0x0E, 0x12, 0));
    sides.setColorAt(0.7, QColor(0x08, 0x0E, 0x12, 0));
    sides.setColorAt(1, QColor(0x08, 0x0E, 0x12, 150));
    p.fillRect(QRectF(0, 0, w, h), sides);
}

using StyleFn = std::function<void(QPainter&, const Entry&)>;

// Ties the style names of the manifest to their drawing functions. A new style needs a function
// with this signature and a row here. The map is built on the first call, and later calls return
// the same one.
const std::map<QString, StyleFn>& Styles() {
    static const std::map<QString, StyleFn> styles{
        {"toolbar", Toolbar}, {"badge", Badge}, {"button", Button}, {"glyph", Glyph},
        {"ruler", Ruler}, {"thumb", Thumb},
        {"landscape", Landscape}, {"backdrop", Backdrop}, {"panel", Panel}, {"flag", Flag}, {"strip", Strip},
        {"scene", TurnScene}, {"turnglyph", TurnGlyph},
        {"decision", DecisionScene}, {"face", FacePortrait}, {"bubble", Bubble}, {"dialogground", DialogGround},
        {"event", EventScene}, {"eventicon", EventIcon}, {"research", ResearchScene},
        {"portrait", Portrait}, {"mourning", Mourning}, {"ending", Ending},
        {"scenario", ScenarioScene}, {"region", RegionMap}, {"emblem", Emblem}};
    return styles;
}

}  // namespace

// Finds the style before creating the image, then hands a prepared painter to its function. An
// unknown style, tone, icon, motif or flag leaves as an exception, so the caller never receives a
// half-drawn picture.
QImage Draw(const Entry& entry) {
    const auto it = Styles().find(QString::fromStdString(entry.style));
    // Comparing iterators from separate calls is valid only because Styles() returns a reference
    // to one lasting map; returning it by value would break this.
    if (it == Styles().end()) throw std::runtime_error("unknown style " + entry.style);
    QImage image(entry.width, entry.height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the fill gives a known ground wherever a style
    // leaves pixels untouched.
    image.fill(kInk);
    QPainter p(&image);
    // Smoothing is switched on for every style. Those that need hard pixels turn it off and need
    // not restore it, since each picture has its own painter.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    it->second(p, entry);
    // Painting must end before the image is returned, because the painter would otherwise still be
    // active on it when the result is made.
    p.end();
    return image;
}

}  // namespace pictures
