// The events' pictures: one small scene for each event, in the manner of the start screen's
// landscape (dusk sky, layered hills, silhouettes), each showing what happened without a word.
// The rows' icons are symbols of their own (EventIcons.cpp).
#include "EventScenes.h"

#include "Common.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace pictures {

namespace {

// The four hill and silhouette colours are copies of the landscape's own, so a change there
// carries over to these scenes. The other three belong to this picture set; kSea is both Sea's
// default colour and the fixed fill of Wave, so a scene that tints its Sea still gets a kSea wave
// in front of it.
const QColor kHillFar = land::kFar;
const QColor kHillMid = land::kMid;
const QColor kHillNear = land::kNear;
const QColor kSilhouette = land::kSilhouette;
const QColor kSea(0x2C, 0x5D, 0x78);
const QColor kFire(0xF0, 0x8A, 0x2A);
const QColor kRed(0xC8, 0x3A, 0x2E);

// The canvas of a scene: sizes in fractions of the picture.
struct Canvas {
    // Held by reference, so the painter has to outlive the Canvas. Its pen and brush are shared by
    // all that draws on it: the helpers below set what they need and do not put the old values
    // back, so a scene that draws by itself after calling a helper has to set its own pen and
    // brush first.
    QPainter& p;
    qreal w, h;
    // Turns fractions into painter coordinates, with y growing downwards: on an 800 by 400 picture
    // At(0.5, 0.25) is (400, 100). A shape whose corners all come from At stretches with the
    // picture's proportions, while one measured in U keeps its shape.
    QPointF At(qreal x, qreal y) const { return {x * w, y * h}; }
    // Most helpers multiply this by their size argument to get a local u. For a height of 400 one
    // unit is 4, so a House of size 2.5 has u = 10 and walls 80 wide and 60 high.
    qreal U() const { return h / 100; }  // one unit is a hundredth of the height
};

// The sky: dusk (the landscape's), storm, fire, heat, night or a pale day.
void Sky(Canvas& c, const QString& mood) {
    // The gradient ends at three quarters of the height, and below that the last colour simply
    // continues. The horizon colour is thus reached down where hills, sea or ground usually take
    // over.
    QLinearGradient g(0, 0, 0, c.h * 0.75);
    if (mood == "storm") {
        g.setColorAt(0, QColor(0x1A, 0x22, 0x2A));
        g.setColorAt(1, QColor(0x55, 0x63, 0x6C));
    } else if (mood == "fire") {
        g.setColorAt(0, QColor(0x3A, 0x16, 0x12));
        g.setColorAt(0.6, QColor(0x9A, 0x3A, 0x1C));
        g.setColorAt(1, QColor(0xF0, 0xA0, 0x50));
    } else if (mood == "heat") {
        g.setColorAt(0, QColor(0xC8, 0x8A, 0x4A));
        g.setColorAt(1, QColor(0xF4, 0xD8, 0x9A));
    } else if (mood == "night") {
        g.setColorAt(0, QColor(0x0C, 0x14, 0x20));
        g.setColorAt(1, QColor(0x24, 0x3A, 0x4E));
    } else if (mood == "day") {
        g.setColorAt(0, QColor(0x6E, 0xA4, 0xC4));
        g.setColorAt(1, QColor(0xE0, 0xE8, 0xD8));
    } else if (mood == "sick") {
        g.setColorAt(0, QColor(0x22, 0x30, 0x22));
        g.setColorAt(1, QColor(0x9C, 0xA8, 0x6A));
    } else if (mood == "smog") {
        g.setColorAt(0, QColor(0x4A, 0x40, 0x34));
        g.setColorAt(1, QColor(0xA8, 0x90, 0x6A));
    } else {
        // This branch serves "dusk" as well as a mood that matches none of the names above, so a
        // misspelt mood gives a dusk sky and no error.
        g.setColorAt(0, land::kZenith);
        g.setColorAt(0.55, land::kMidSky);
        g.setColorAt(1, land::kHorizon);
    }
    // An opaque fill of the whole canvas, which is why a scene calls Sky before anything else:
    // whatever was painted earlier would vanish under it.
    c.p.fillRect(QRectF(0, 0, c.w, c.h), g);
}

// Paints a soft glow and then a solid disc on top. The radius r is a fraction of the height, also
// across, so the disc stays round; with r = 0.11 the glow reaches 0.44 of the height from the
// centre. The glow also tints what is already drawn around it, so things that should stand clear
// in front of the sun come later.
void Sun(Canvas& c, qreal x, qreal y, qreal r, const QColor& colour = QColor(0xF8, 0xE0, 0xA8)) {
    QRadialGradient glow(c.At(x, y), c.h * r * 4);
    QColor g = colour;
    g.setAlpha(150);
    glow.setColorAt(0, g);
    // The outer stop keeps the same colour at zero alpha. The gradient goes on with that stop
    // beyond its radius, so filling the full canvas changes nothing outside the glow and leaves no
    // visible edge.
    g.setAlpha(0);
    glow.setColorAt(1, g);
    c.p.fillRect(QRectF(0, 0, c.w, c.h), glow);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawEllipse(c.At(x, y), c.h * r, c.h * r);
}

// Scales base and amplitude from fractions of the height to painter coordinates and leaves the
// outline to Ridge. The phase goes through unscaled; giving neighbouring hills different phases
// keeps their outlines from running in parallel.
void Hill(Canvas& c, qreal base, qreal amp, qreal phase, const QColor& colour) {
    Ridge(c.p, c.w, c.h, c.h * base, c.h * amp, phase, colour);
}

// Paints three ridges from far to near, so that each nearer one covers the foot of the one behind.
// An invalid QColor, the default, means no tint. A valid tint is averaged with the hill's own
// colour channel by channel in whole numbers: 0x21 with 0xB8 gives (33 + 184) / 2 = 108. The
// tint's alpha plays no part.
void Hills(Canvas& c, const QColor& tint = QColor()) {
    auto t = [&](const QColor& base) {
        if (!tint.isValid()) return base;
        return QColor((base.red() + tint.red()) / 2, (base.green() + tint.green()) / 2, (base.blue() + tint.blue()) / 2);
    };
    Hill(c, 0.66, 0.03, 0.3, t(kHillFar));
    Hill(c, 0.76, 0.035, 1.7, t(kHillMid));
    Hill(c, 0.87, 0.03, 3.1, t(kHillNear));
}

// Fills from top to the bottom edge over the full width, so anything floating or standing in the
// water is drawn afterwards. A skyline or a factory given the same value as its ground stands
// exactly on the waterline.
void Sea(Canvas& c, qreal top, const QColor& colour = kSea) {
    QLinearGradient g(0, c.h * top, 0, c.h);
    g.setColorAt(0, colour.lighter(120));
    g.setColorAt(1, colour.darker(140));
    c.p.fillRect(QRectF(0, c.h * top, c.w, c.h * (1 - top)), g);
    c.p.setPen(QPen(QColor(255, 255, 255, 60), std::max(1.0, c.U() * 0.5)));
    for (int i = 0; i < 6; ++i) {
        // Six short highlights lie at 15 to 90 per cent of the water's depth: with top = 0.7 the
        // first is at 0.745 and the last at 0.97. Their left ends step through 0.05, 0.18 and 0.31
        // and start over, which keeps them from lining up in a column.
        const qreal y = c.h * (top + (1 - top) * (0.15 + i * 0.15));
        c.p.drawLine(QPointF(c.w * (0.05 + 0.13 * (i % 3)), y), QPointF(c.w * (0.2 + 0.13 * (i % 3)), y));
    }
}

// The point (x, y) is the centre of the first and smallest puff. Later ones move right and up and
// grow, so the plume drifts to the right: of five puffs the last is 9.6 u right and 11.2 u up,
// with radii 5.4 u and 3.8 u. A translucent colour gets denser where puffs overlap.
void Smoke(Canvas& c, qreal x, qreal y, qreal size, const QColor& colour, int puffs = 5) {
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    const qreal u = c.U() * size;
    for (int i = 0; i < puffs; ++i)
        c.p.drawEllipse(QPointF(c.w * x + i * 2.4 * u, c.h * y - i * 2.8 * u), 1.8 * u + i * 0.9 * u, 1.4 * u + i * 0.6 * u);
}

void City(Canvas& c, qreal x, qreal ground, qreal scale, const QColor& colour = kSilhouette, bool lights = true) {
    const qreal u = c.U() * scale;
    // Pairs of left offset and height in u, measured from x and up from the ground. The row is
    // 39.6 u wide in all and its tallest block 30 u, so at scale 2 that block takes up 60 per cent
    // of the picture's height.
    const qreal blocks[][2] = {{0, 14}, {5, 22}, {10, 10}, {14, 30}, {20, 18}, {25, 24}, {31, 12}, {35, 20}};
    c.p.setPen(Qt::NoPen);
    for (const auto& b : blocks) {
        // Set again for each block, because the window colour below replaces it.
        c.p.setBrush(colour);
        const QRectF r(c.w * x + b[0] * u, c.h * ground - b[1] * u, 4.6 * u, b[1] * u);
        c.p.drawRect(r);
        if (!lights) continue;
        c.p.setBrush(QColor(0xF2, 0xD3, 0x8A, 170));
        // One column of windows for each block, 4 u apart, starting 2 u under the roof and
        // stopping 2 u above the ground. A block of 10 u gets rows at 2 and 6, so two windows; the
        // one of 30 u gets seven.
        for (qreal yy = r.top() + 2 * u; yy < r.bottom() - 2 * u; yy += 4 * u)
            c.p.drawRect(QRectF(r.left() + 1.2 * u, yy, 0.9 * u, 1.2 * u));
    }
}

// Here x is the left wall, not the middle. The walls are 8 u by 6 u and the roof overhangs them by
// one u on both sides, with its ridge 10 u above the ground.
void House(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour, const QColor& roof) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawRect(QRectF(c.w * x, c.h * ground - 6 * u, 8 * u, 6 * u));
    c.p.setBrush(roof);
    QPainterPath r(QPointF(c.w * x - u, c.h * ground - 6 * u));
    r.lineTo(c.w * x + 4 * u, c.h * ground - 10 * u);
    r.lineTo(c.w * x + 9 * u, c.h * ground - 6 * u);
    r.closeSubpath();
    c.p.drawPath(r);
}

// A hall 24 u wide with a saw-tooth roof, then a gap of 2 u and a chimney 26 u high; x is the
// hall's left edge. The smoke colour is read only when smoking is true, so scenes with an idle
// factory pass an empty QColor.
void Factory(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour, bool smoking, const QColor& smoke) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    QPainterPath saw(QPointF(c.w * x, c.h * ground));
    for (int i = 0; i < 3; ++i) {
        // Each tooth slopes from 10 u up to 14 u and drops straight back to 10 u. On the first
        // pass this line also draws the left wall up from the ground; on later passes it repeats
        // the point where the last tooth ended, which adds nothing to the outline.
        saw.lineTo(c.w * x + i * 8 * u, c.h * ground - 10 * u);
        saw.lineTo(c.w * x + i * 8 * u + 8 * u, c.h * ground - 14 * u);
        saw.lineTo(c.w * x + i * 8 * u + 8 * u, c.h * ground - 10 * u);
    }
    saw.lineTo(c.w * x + 24 * u, c.h * ground);
    saw.closeSubpath();
    c.p.drawPath(saw);
    c.p.drawRect(QRectF(c.w * x + 26 * u, c.h * ground - 26 * u, 3 * u, 26 * u));
    // The first puff is centred over the chimney, whose middle is at 26 + 1.5 = 27.5 u, and 3 u
    // above its mouth. Changing the chimney's place or height means changing these offsets too.
    if (smoking) {
        c.p.setBrush(smoke);
        for (int i = 0; i < 6; ++i)
            c.p.drawEllipse(QPointF(c.w * x + 27.5 * u + i * 3 * u, c.h * ground - 29 * u - i * 3.4 * u),
                            2.2 * u + i * 1.1 * u, 1.7 * u + i * 0.8 * u);
    }
}

// Here x is the middle of the tower. The two curves are pulled inwards by control points 3 u from
// the axis, which gives half-widths of 8 u at the foot, 0.25 * 8 + 0.5 * 3 + 0.25 * 5 = 4.75 u
// halfway along the curve and 5 u at the rim, 22 u up.
void CoolingTower(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    QPainterPath t(QPointF(c.w * x - 8 * u, c.h * ground));
    t.quadTo(QPointF(c.w * x - 3 * u, c.h * ground - 12 * u), QPointF(c.w * x - 5 * u, c.h * ground - 22 * u));
    t.lineTo(c.w * x + 5 * u, c.h * ground - 22 * u);
    t.quadTo(QPointF(c.w * x + 3 * u, c.h * ground - 12 * u), QPointF(c.w * x + 8 * u, c.h * ground));
    t.closeSubpath();
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawPath(t);
}

void Dome(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawRect(QRectF(c.w * x - 6 * u, c.h * ground - 8 * u, 12 * u, 8 * u));
    // Qt counts angles in sixteenths of a degree, anticlockwise from the right, so 0 and 180 * 16
    // give the upper half. The circle's box runs from 14 u to 2 u above the ground, which puts its
    // centre at 8 u, level with the top of the walls.
    c.p.drawChord(QRectF(c.w * x - 6 * u, c.h * ground - 14 * u, 12 * u, 12 * u), 0, 180 * 16);
}

// Layers from back to front: the flash, the stem, the dust at the foot, the cap, two lighter lumps
// on it and a dark ring across the stem. The whole cloud is 38 u high, so at size 2 with its
// ground at 0.82 the top comes to 0.06 of the height.
void Mushroom(Canvas& c, qreal x, qreal ground, qreal size) {
    const qreal u = c.U() * size;
    const QPointF base(c.w * x, c.h * ground);
    // Centred where the cap will be. The alpha falls to zero at 40 u, so the fill over the full
    // canvas lights up only the surroundings of the cloud, including what was painted before it.
    QRadialGradient flash(base - QPointF(0, 30 * u), 40 * u);
    flash.setColorAt(0, QColor(0xFF, 0xE6, 0xA0, 200));
    flash.setColorAt(1, QColor(0xFF, 0xB0, 0x60, 0));
    c.p.fillRect(QRectF(0, 0, c.w, c.h), flash);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0xC8, 0x7A, 0x48));
    c.p.drawRect(QRectF(base.x() - 3 * u, base.y() - 26 * u, 6 * u, 26 * u));
    c.p.drawEllipse(QPointF(base.x(), base.y() - 2 * u), 12 * u, 3 * u);
    c.p.setBrush(QColor(0xE0, 0x9A, 0x5A));
    c.p.drawEllipse(QPointF(base.x(), base.y() - 30 * u), 14 * u, 8 * u);
    c.p.setBrush(QColor(0xF4, 0xC0, 0x7A));
    c.p.drawEllipse(QPointF(base.x() - 5 * u, base.y() - 33 * u), 7 * u, 4.5 * u);
    c.p.drawEllipse(QPointF(base.x() + 6 * u, base.y() - 32 * u), 6 * u, 4 * u);
    c.p.setBrush(QColor(0xB0, 0x60, 0x38));
    c.p.drawEllipse(QPointF(base.x(), base.y() - 17 * u), 7 * u, 2.5 * u);
}

// Draws the spikes first and the body over them, which hides their inner ends: they start at 0.9 R
// inside a body of radius R. The knobs reach out to about 1.5 R, so leave that much room; with r =
// 0.2 and y = 0.4 the figure spans roughly 0.1 to 0.7 of the height.
void Virus(Canvas& c, qreal x, qreal y, qreal r, const QColor& colour) {
    const QPointF o(c.w * x, c.h * y);
    const qreal R = c.h * r;
    c.p.setPen(QPen(colour.darker(130), std::max(1.0, R * 0.08), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 14; ++i) {
        const qreal a = i * 2 * M_PI / 14;
        const QPointF d(std::cos(a), std::sin(a));
        c.p.drawLine(o + d * R * 0.9, o + d * R * 1.35);
        c.p.setBrush(colour.lighter(120));
        c.p.drawEllipse(o + d * R * 1.4, R * 0.12, R * 0.12);
    }
    QRadialGradient g(o - QPointF(R * 0.3, R * 0.3), R * 1.2);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(150));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(g);
    c.p.drawEllipse(o, R, R);
    c.p.setBrush(colour.darker(170));
    // The two different angle steps scatter the five spots without a random source, so the picture
    // comes out the same each time. They lie at most 0.5 R across and 0.45 R down from the centre
    // and so stay on the body.
    for (int i = 0; i < 5; ++i)
        c.p.drawEllipse(o + QPointF(std::cos(i * 1.3) * R * 0.5, std::sin(i * 2.1) * R * 0.45), R * 0.12, R * 0.1);
}

// Here x is the middle and ground is where the feet are. The body is 7.6 u high and the head,
// centred at 9 u with a radius of 1.4 u, just touches it, which makes the figure 10.4 u tall.
void Person(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawEllipse(QPointF(c.w * x, c.h * ground - 9 * u), 1.4 * u, 1.4 * u);
    c.p.drawRoundedRect(QRectF(c.w * x - 1.6 * u, c.h * ground - 7.6 * u, 3.2 * u, 7.6 * u), u, u);
}

// A crowd; with a placard colour, every other one holds up a blank sign.
void Crowd(Canvas& c, qreal x0, qreal x1, qreal ground, qreal size, const QColor& colour, const QColor& placard) {
    // An invalid placard colour means a crowd without signs. The size has to be above zero,
    // because the loop's step is derived from it and is what moves the loop on.
    const qreal u = c.U() * size;
    int i = 0;
    // The step of 3.6 u is divided by the width because x is a fraction of it; bodies of 3.2 u
    // then stand 0.4 u apart. The head count therefore follows from the picture's proportions: at
    // size 1.6 on a 2:1 picture the step is 5.76 / 200 = 0.0288, and 0.05 to 0.95 holds 32 people.
    for (qreal x = x0; x <= x1; x += 3.6 * u / c.w, ++i) {
        // Staggers the feet over three levels a hundredth of the height apart, so the crowd does
        // not stand in one straight line.
        const qreal g = ground + (i % 3) * 0.01;
        Person(c, x, g, size, colour);
        if (placard.isValid() && i % 2 == 0) {
            c.p.setPen(QPen(colour, std::max(1.0, u * 0.4)));
            // The pole ends at 15 u and the sign's lower edge is at 14.5 u, so the sign, painted
            // afterwards, covers the pole's tip. Signs are 6 u wide and their bearers 7.2 u apart,
            // which leaves a gap between neighbours.
            c.p.drawLine(QPointF(c.w * x, c.h * g - 8 * u), QPointF(c.w * x, c.h * g - 15 * u));
            c.p.setPen(Qt::NoPen);
            c.p.setBrush(placard);
            c.p.drawRect(QRectF(c.w * x - 3 * u, c.h * g - 19 * u, 6 * u, 4.5 * u));
        }
    }
}

// Here x is the left edge. The puddle is painted after the barrel and spreads from 4 u to 14 u, so
// it laps over the lower right corner. Its green is fixed and does not follow the barrel's colour.
void Barrel(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour, bool leaking) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawRoundedRect(QRectF(c.w * x, c.h * ground - 12 * u, 8 * u, 12 * u), u, u);
    c.p.setBrush(colour.darker(140));
    c.p.drawRect(QRectF(c.w * x, c.h * ground - 9 * u, 8 * u, 0.8 * u));
    c.p.drawRect(QRectF(c.w * x, c.h * ground - 4 * u, 8 * u, 0.8 * u));
    if (leaking) {
        c.p.setBrush(QColor(0x7A, 0xC0, 0x3A, 220));
        c.p.drawEllipse(QPointF(c.w * x + 9 * u, c.h * ground), 5 * u, 1.2 * u);
        c.p.drawEllipse(QPointF(c.w * x + 8.5 * u, c.h * ground - 6 * u), 0.6 * u, 1 * u);
    }
}

// The crown reaches down to 4.5 u and the trunk up to 6 u, so the crown has to be drawn second to
// hide the trunk's end. The whole tree is 13.5 u high.
void Tree(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour.darker(150));
    c.p.drawRect(QRectF(c.w * x - 0.7 * u, c.h * ground - 6 * u, 1.4 * u, 6 * u));
    c.p.setBrush(colour);
    c.p.drawEllipse(QPointF(c.w * x, c.h * ground - 9 * u), 4 * u, 4.5 * u);
}

void DeadTree(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    c.p.setPen(QPen(colour, std::max(1.0, u * 1.2), Qt::SolidLine, Qt::RoundCap));
    const QPointF b(c.w * x, c.h * ground);
    const QPointF top = b - QPointF(0, 14 * u);
    c.p.drawLine(b, top);
    c.p.setPen(QPen(colour, std::max(1.0, u * 0.7), Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(b - QPointF(0, 8 * u), b + QPointF(5 * u, -13 * u));
    c.p.drawLine(b - QPointF(0, 10 * u), b + QPointF(-4 * u, -15 * u));
    c.p.drawLine(top, top + QPointF(2 * u, -3 * u));
}

// Here x is the left end of a car 9 u long. The wheels are painted last, over the body, and have
// their centres one radius above the ground so that they just touch it.
void Car(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawRoundedRect(QRectF(c.w * x, c.h * ground - 3.5 * u, 9 * u, 2.5 * u), u * 0.6, u * 0.6);
    c.p.drawRoundedRect(QRectF(c.w * x + 2 * u, c.h * ground - 5.5 * u, 5 * u, 2.5 * u), u * 0.6, u * 0.6);
    c.p.setBrush(QColor(0x15, 0x15, 0x15));
    c.p.drawEllipse(QPointF(c.w * x + 2 * u, c.h * ground - u), u, u);
    c.p.drawEllipse(QPointF(c.w * x + 7 * u, c.h * ground - u), u, u);
}

void Derrick(Canvas& c, qreal x, qreal ground, qreal size, const QColor& colour) {
    const qreal u = c.U() * size;
    c.p.setPen(QPen(colour, std::max(1.0, u * 0.7)));
    const QPointF b(c.w * x, c.h * ground);
    c.p.drawLine(b + QPointF(-5 * u, 0), b + QPointF(0, -24 * u));
    c.p.drawLine(b + QPointF(5 * u, 0), b + QPointF(0, -24 * u));
    for (int i = 1; i < 5; ++i) {
        const qreal y = -i * 5 * u;
        // Finds how far apart the legs are at this height, so each rung ends on them. Since y is
        // negative the width shrinks going up: the first rung, at 5 u, is 5 * (1 - 5 / 24) = 3.96
        // u to either side, and the fourth, at 20 u, only 0.83 u.
        const qreal half = 5 * u * (1 + y / (24 * u));
        c.p.drawLine(b + QPointF(-half, y), b + QPointF(half, y));
    }
}

void Globe(Canvas& c, qreal x, qreal y, qreal r) {
    const QPointF o(c.w * x, c.h * y);
    const qreal R = c.h * r;
    QRadialGradient g(o - QPointF(R * 0.35, R * 0.35), R * 1.3);
    g.setColorAt(0, QColor(0x6A, 0xA8, 0xD0));
    g.setColorAt(1, QColor(0x1C, 0x40, 0x60));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(g);
    c.p.drawEllipse(o, R, R);
    c.p.setBrush(QColor(0x5E, 0x8A, 0x4E));
    // No clipping holds the land patches inside the disc; their numbers do. The offset and the
    // larger radius of each add up to less than R, for the last one about 0.57 + 0.2 = 0.77, and a
    // new patch has to keep to that as well.
    c.p.drawEllipse(o + QPointF(-R * 0.3, -R * 0.2), R * 0.35, R * 0.25);
    c.p.drawEllipse(o + QPointF(R * 0.25, R * 0.3), R * 0.3, R * 0.35);
    c.p.drawEllipse(o + QPointF(R * 0.45, -R * 0.35), R * 0.2, R * 0.15);
}

// A falling line of a chart, the sign of a crisis.
void FallingLine(Canvas& c, qreal x0, qreal y0, qreal x1, qreal y1, const QColor& colour) {
    // The ends are fractions of the picture, and because y grows downwards y1 has to be larger
    // than y0 for the line to fall.
    QPainterPath path(c.At(x0, y0));
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal jitter = (i % 2 ? -0.06 : 0.03) * (y1 - y0);
        // The height follows t squared, so the line drops gently at first and steeply at the end,
        // with a zigzag laid over it. From 0.15 to 0.5 the third point is 0.15 + 0.35 * 0.25 -
        // 0.35 * 0.06 = 0.2165. The last point gets no jitter, so it meets the arrow head at the
        // tip.
        path.lineTo(c.At(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t * t + (i < steps ? jitter : 0)));
    }
    c.p.setBrush(Qt::NoBrush);
    c.p.setPen(QPen(colour, std::max(2.0, c.U() * 2.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.drawPath(path);
    const QPointF tip = c.At(x1, y1);
    // The head has a fixed shape that points down and to the right. It does not turn with the
    // line, so it suits lines running in that direction.
    QPainterPath head(tip + QPointF(0, c.U() * 3));
    head.lineTo(tip + QPointF(-c.U() * 4, -c.U() * 3));
    head.lineTo(tip + QPointF(c.U() * 3, -c.U() * 4));
    head.closeSubpath();
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawPath(head);
}

void Rain(Canvas& c, qreal top, qreal bottom) {
    c.p.setPen(QPen(QColor(0xC8, 0xD8, 0xE0, 130), std::max(1.0, c.U() * 0.4)));
    for (int i = 0; i < 60; ++i) {
        // A fixed scatter in place of random numbers: 37 and 53 share no factor with 100, so the
        // 60 drops all get different columns and different heights. The second drop is at 0.37
        // across and 0.53 of the way from top to bottom. Streaks start within that band and run
        // six units beyond it.
        const qreal x = c.w * ((i * 37) % 100) / 100.0;
        const qreal y = c.h * (top + (bottom - top) * ((i * 53) % 100) / 100.0);
        c.p.drawLine(QPointF(x, y), QPointF(x - c.U() * 2, y + c.U() * 6));
    }
}

void Clouds(Canvas& c, const QColor& colour) {
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    // The spacing comes from the width but the size from the height. On a 2:1 picture the centres
    // are 0.3 of the height apart and the ellipses 0.32 wide, so they still join into one bank; on
    // a much wider picture they would come apart.
    for (int i = 0; i < 7; ++i)
        c.p.drawEllipse(c.At(0.08 + i * 0.15, 0.12 + (i % 2) * 0.05), c.h * 0.16, c.h * 0.1);
}

// Scatters n bubbles over a box given in fractions, by the same kind of fixed pattern as Rain. The
// places across repeat after 97 bubbles and those down after 89, so larger counts would begin to
// reuse them. Radii run through 0.8, 1.5, 2.2 and 2.9 units.
void Bubbles(Canvas& c, qreal x0, qreal x1, qreal y0, qreal y1, int n, const QColor& colour) {
    c.p.setPen(QPen(colour.lighter(140), std::max(1.0, c.U() * 0.4)));
    c.p.setBrush(colour);
    for (int i = 0; i < n; ++i) {
        const qreal fx = x0 + (x1 - x0) * ((i * 41) % 97) / 97.0;
        const qreal fy = y0 + (y1 - y0) * ((i * 29) % 89) / 89.0;
        const qreal r = c.U() * (0.8 + (i % 4) * 0.7);
        c.p.drawEllipse(c.At(fx, fy), r, r);
    }
}

// A block with a jagged upper edge, all four numbers being fractions of the picture. One peak
// rises above top by a twentieth of the height argument, while most of the edge lies lower, so
// things placed on the ice have to reach slightly below top to touch it.
void Ice(Canvas& c, qreal x, qreal top, qreal width, qreal height) {
    QPainterPath path(c.At(x, top + height));
    path.lineTo(c.At(x + width * 0.05, top));
    path.lineTo(c.At(x + width * 0.4, top + height * 0.1));
    path.lineTo(c.At(x + width * 0.7, top - height * 0.05));
    path.lineTo(c.At(x + width, top + height * 0.15));
    path.lineTo(c.At(x + width * 0.95, top + height));
    path.closeSubpath();
    QLinearGradient g(c.At(x, top), c.At(x, top + height));
    g.setColorAt(0, QColor(0xF2, 0xF8, 0xFA));
    g.setColorAt(1, QColor(0x9C, 0xC4, 0xD4));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(g);
    c.p.drawPath(path);
}

void Wall(Canvas& c, qreal x0, qreal x1, qreal top, qreal bottom, bool broken) {
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0x7A, 0x74, 0x6A));
    if (!broken) {
        c.p.drawRect(QRectF(c.At(x0, top), c.At(x1, bottom)));
    } else {
        // The breach is 0.12 of the picture wide in the middle, and the right-hand piece is 0.05
        // lower. The wall has to be wider than the breach for two pieces to remain: from 0.3 to
        // 0.45 each is just 0.015 wide.
        const qreal mid = (x0 + x1) / 2;
        c.p.drawRect(QRectF(c.At(x0, top), c.At(mid - 0.06, bottom)));
        c.p.drawRect(QRectF(c.At(mid + 0.06, top + 0.05), c.At(x1, bottom)));
    }
    c.p.setBrush(QColor(0x5A, 0x54, 0x4C));
    // The darker courses have a fixed spacing of 0.06 of the height, so a taller wall gets more of
    // them and not thicker ones.
    for (qreal y = top + 0.04; y < bottom; y += 0.06) c.p.drawRect(QRectF(c.At(x0, y), c.At(x1, y + 0.005)));
}

// The shape is closed along the bottom edge, so this paints not only a crest but solid kSea water
// from y down to the picture's foot between x0 and x1. Things to be flooded are drawn before it
// and things in front of the water after it.
void Wave(Canvas& c, qreal x0, qreal x1, qreal y, qreal amp) {
    QPainterPath path(c.At(x0, 1.0));
    for (int i = 0; i <= 40; ++i) {
        const qreal fx = x0 + (x1 - x0) * i / 40.0;
        // The angle runs from 0 to 36 radians whatever the width, so a wave has nearly six crests
        // and a narrow one looks choppier. The surface swings by amp both ways: y = 0.42 with amp
        // = 0.03 crests at 0.39.
        path.lineTo(c.At(fx, y + amp * std::sin(i * 0.9)));
    }
    path.lineTo(c.At(x1, 1.0));
    path.closeSubpath();
    c.p.setPen(QPen(QColor(0xE4, 0xF0, 0xF4, 200), std::max(1.0, c.U() * 0.8)));
    c.p.setBrush(kSea);
    c.p.drawPath(path);
}

// A flat ellipse, so the coin is seen from the side: r = 0.05 gives a thickness of 0.06 of the
// height. Both radii come from the height, which keeps the shape the same on pictures of other
// proportions.
void Coin(Canvas& c, qreal x, qreal y, qreal r) {
    c.p.setPen(QPen(QColor(0x8A, 0x62, 0x12), std::max(1.0, c.U() * 0.5)));
    c.p.setBrush(QColor(0xE0, 0xB0, 0x3A));
    c.p.drawEllipse(c.At(x, y), c.h * r * 1.6, c.h * r * 0.6);
}

// Here x is the middle. The fins are painted over the lower end of the body and stop 2 u above the
// ground, while the nose reaches 29 u, so size 1.8 takes up about half of the picture's height.
void Missile(Canvas& c, qreal x, qreal ground, qreal size) {
    const qreal u = c.U() * size;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0xC8, 0xCC, 0xC4));
    c.p.drawRect(QRectF(c.w * x - 1.6 * u, c.h * ground - 24 * u, 3.2 * u, 20 * u));
    QPainterPath nose(QPointF(c.w * x - 1.6 * u, c.h * ground - 24 * u));
    nose.lineTo(QPointF(c.w * x, c.h * ground - 29 * u));
    nose.lineTo(QPointF(c.w * x + 1.6 * u, c.h * ground - 24 * u));
    nose.closeSubpath();
    c.p.setBrush(kRed);
    c.p.drawPath(nose);
    c.p.setBrush(QColor(0x6A, 0x6E, 0x68));
    QPainterPath fins(QPointF(c.w * x - 4 * u, c.h * ground - 2 * u));
    fins.lineTo(QPointF(c.w * x, c.h * ground - 8 * u));
    fins.lineTo(QPointF(c.w * x + 4 * u, c.h * ground - 2 * u));
    fins.closeSubpath();
    c.p.drawPath(fins);
}

void Trefoil(Canvas& c, qreal x, qreal y, qreal r) {
    const QPointF o(c.w * x, c.h * y);
    const qreal R = c.h * r;
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0xF2, 0xC8, 0x2E));
    c.p.drawEllipse(o, R * 1.25, R * 1.25);
    c.p.setBrush(QColor(0x1A, 0x1A, 0x1A));
    // Blades are centred on 90, 210 and 330 degrees and are 60 wide, hence the step back by 30:
    // the starts are 60, 180 and 300. The factor 16 is Qt's angle unit.
    for (int i = 0; i < 3; ++i) c.p.drawPie(QRectF(o.x() - R, o.y() - R, 2 * R, 2 * R), (90 + i * 120 - 30) * 16, 60 * 16);
    // The yellow disc covers the point where the blades meet, and the smaller black one on top of
    // it leaves a yellow ring between core and blades. The order of the two cannot be swapped.
    c.p.setBrush(QColor(0xF2, 0xC8, 0x2E));
    c.p.drawEllipse(o, R * 0.3, R * 0.3);
    c.p.setBrush(QColor(0x1A, 0x1A, 0x1A));
    c.p.drawEllipse(o, R * 0.18, R * 0.18);
}

void Fields(Canvas& c, const QColor& colour) {
    c.p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        c.p.setPen(QPen(colour, std::max(1.0, c.h * 0.006)));
        const qreal y = c.h * (0.88 + i * 0.014);
        // The furrows climb towards the right by 0.03 of the height. The i * 2 and i * 3 are plain
        // painter units and not fractions, so they spread the lines a little, and less noticeably
        // the larger the picture is.
        c.p.drawLine(QPointF(0, y + i * 2), QPointF(c.w, y - c.h * 0.03 + i * 3));
    }
}

// An opaque strip over the full width down to the bottom edge. It hides the lower hills, so it
// belongs after Hills and before whatever stands on it.
void Ground(Canvas& c, qreal top, const QColor& colour) { c.p.fillRect(QRectF(0, c.h * top, c.w, c.h * (1 - top)), colour); }

// Takes the place of Sky for scenes below the surface and likewise fills everything. The four
// faint shafts of light widen from 0.07 of the width at the top to 0.1 where they end, at 0.7 of
// the height.
void Underwater(Canvas& c) {
    QLinearGradient g(0, 0, 0, c.h);
    g.setColorAt(0, QColor(0x3A, 0x7C, 0x9C));
    g.setColorAt(1, QColor(0x0C, 0x24, 0x38));
    c.p.fillRect(QRectF(0, 0, c.w, c.h), g);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(255, 255, 255, 25));
    for (int i = 0; i < 4; ++i) {
        QPainterPath ray(c.At(0.15 + i * 0.22, 0));
        ray.lineTo(c.At(0.22 + i * 0.22, 0));
        ray.lineTo(c.At(0.3 + i * 0.2, 0.7));
        ray.lineTo(c.At(0.2 + i * 0.2, 0.7));
        ray.closeSubpath();
        c.p.drawPath(ray);
    }
}

// The fish faces left: the eye is at -3 u and the tail at the right. A dead one keeps its shape,
// but its eye turns dark and moves below the middle line, as though it floated belly up.
void Fish(Canvas& c, qreal x, qreal y, qreal size, const QColor& colour, bool dead) {
    const qreal u = c.U() * size;
    const QPointF o(c.w * x, c.h * y);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour);
    c.p.drawEllipse(o, 5 * u, 2.2 * u);
    QPainterPath tail(o + QPointF(4 * u, 0));
    tail.lineTo(o + QPointF(8 * u, -2.5 * u));
    tail.lineTo(o + QPointF(8 * u, 2.5 * u));
    tail.closeSubpath();
    c.p.drawPath(tail);
    c.p.setBrush(dead ? QColor(0x20, 0x20, 0x20) : QColor(0xF0, 0xF0, 0xF0));
    c.p.drawEllipse(o + QPointF(-3 * u, dead ? 0.5 * u : -0.5 * u), 0.6 * u, 0.6 * u);
}

using Scene = std::function<void(Canvas&)>;

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. Each entry is painted from back to front: sky, hills or sea, then the objects.
// Nothing is drawn until an entry is called. Names match exactly, and those ending in _Other are
// entries of their own, with no fallback to the name without the ending. Keys have to be unique,
// since the map keeps one entry for each.
const std::map<std::string, Scene>& Scenes() {
    static const std::map<std::string, Scene> scenes = {
        {"Drought", [](Canvas& c) {
             Sky(c, "heat");
             Sun(c, 0.7, 0.25, 0.11, QColor(0xFF, 0xF0, 0xC0));
             Hills(c, QColor(0xB8, 0x8A, 0x4A));
             Ground(c, 0.8, QColor(0xA8, 0x7C, 0x48));
             c.p.setPen(QPen(QColor(0x6A, 0x4A, 0x28), std::max(1.0, c.U() * 0.6)));
             // Cracks in the soil. The upper ends repeat every third stroke and the lower ends
             // every second, so the pattern takes six strokes to come round, and some strokes even
             // rise: the third runs from 0.92 to 0.90.
             for (int i = 0; i < 9; ++i)
                 c.p.drawLine(c.At(0.05 + i * 0.11, 0.84 + (i % 3) * 0.04), c.At(0.12 + i * 0.11, 0.9 + (i % 2) * 0.06));
             DeadTree(c, 0.3, 0.82, 2.2, QColor(0x4A, 0x34, 0x20));
         }},
        {"FlashFloods", [](Canvas& c) {
             Sky(c, "storm");
             Clouds(c, QColor(0x3A, 0x44, 0x4C));
             Hills(c);
             Rain(c, 0.15, 0.8);
             House(c, 0.25, 0.8, 2.5, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             House(c, 0.55, 0.78, 2.2, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             // Painted last so that the water covers the foot of both houses. The first stands at
             // 0.8 with walls up to 0.65, so a surface at 0.74 drowns the lower 6 of its 15
             // hundredths.
             Wave(c, 0, 1, 0.74, 0.015);
         }},
        {"GreatDepression", [](Canvas& c) {
             Sky(c, "storm");
             Hills(c);
             Factory(c, 0.55, 0.8, 1.6, kSilhouette, false, QColor());
             Crowd(c, 0.08, 0.45, 0.92, 1.5, QColor(0x14, 0x1C, 0x20), QColor());
             FallingLine(c, 0.1, 0.15, 0.5, 0.5, kRed);
         }},
        {"OilVis", [](Canvas& c) {
             Sky(c, "dusk");
             Sun(c, 0.78, 0.55, 0.05);
             Hills(c);
             Derrick(c, 0.3, 0.82, 2.2, kSilhouette);
             Derrick(c, 0.6, 0.78, 1.4, kSilhouette);
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x10, 0x10, 0x10));
             // Subtracting 2.5 centres the six drops on the derrick at 0.3: they spread from 0.25
             // to 0.35 and rise a little to the right. The column below them is drawn over the
             // derrick's tip, which lies at 0.82 - 0.528 = 0.292.
             for (int i = 0; i < 6; ++i) c.p.drawEllipse(c.At(0.3 + (i - 2.5) * 0.02, 0.2 - i * 0.01), c.U() * 3, c.U() * 2.5);
             c.p.drawRect(QRectF(c.At(0.295, 0.2), c.At(0.305, 0.6)));
         }},
        {"NuclearVis", [](Canvas& c) {
             Sky(c, "day");
             Hills(c, QColor(0x6A, 0x9A, 0x6A));
             CoolingTower(c, 0.35, 0.8, 2.2, QColor(0xC4, 0xC8, 0xC4));
             CoolingTower(c, 0.55, 0.8, 2.2, QColor(0xB8, 0xBC, 0xB8));
             Dome(c, 0.75, 0.8, 2.0, QColor(0xD0, 0xD2, 0xCE));
             // The towers are 22 * 2.2 = 48.4 units high, so their rims are at about 0.32, where
             // the steam begins. It starts slightly left of the middle because the plume drifts to
             // the right.
             Smoke(c, 0.33, 0.32, 2.0, QColor(255, 255, 255, 180));
             Smoke(c, 0.53, 0.32, 2.0, QColor(255, 255, 255, 180));
         }},
        {"BirthOfSuburbia", [](Canvas& c) {
             Sky(c, "day");
             Hills(c, QColor(0x7A, 0xA8, 0x6A));
             City(c, 0.62, 0.7, 0.9, QColor(0x5A, 0x6A, 0x74), false);
             for (int i = 0; i < 6; ++i)
                 House(c, 0.04 + i * 0.1, 0.83 + (i % 2) * 0.02, 1.6, QColor(0xE8, 0xDC, 0xC4), QColor(0xA8, 0x4A, 0x3A));
             // The road comes after the houses, whose ground is above 0.9, and before the cars
             // that drive on it.
             Ground(c, 0.9, QColor(0x4A, 0x4A, 0x4A));
             Car(c, 0.2, 0.97, 1.6, QColor(0x2A, 0x5A, 0x9A));
             Car(c, 0.6, 0.97, 1.6, QColor(0xC8, 0x3A, 0x2E));
         }},
        {"GreenRevolution", [](Canvas& c) {
             Sky(c, "day");
             Sun(c, 0.8, 0.2, 0.07, QColor(0xFF, 0xF2, 0xC8));
             Hills(c, QColor(0x8A, 0xA8, 0x4A));
             Ground(c, 0.78, QColor(0xD8, 0xB4, 0x4A));
             Fields(c, QColor(0xB0, 0x8A, 0x2A));
             // A tractor.
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x2E, 0x7A, 0x3E));
             // The tractor's body is placed by fractions and stretches with the picture, whereas
             // its wheels are measured in units and remain round. Its exhaust starts just above
             // the bonnet, whose top is at 0.7.
             c.p.drawRect(QRectF(c.At(0.38, 0.7), c.At(0.52, 0.8)));
             c.p.drawRect(QRectF(c.At(0.46, 0.62), c.At(0.52, 0.7)));
             c.p.setBrush(QColor(0x1A, 0x1A, 0x1A));
             c.p.drawEllipse(c.At(0.41, 0.82), c.U() * 5, c.U() * 5);
             c.p.drawEllipse(c.At(0.5, 0.83), c.U() * 3, c.U() * 3);
             Smoke(c, 0.395, 0.66, 0.8, QColor(0x50, 0x50, 0x50, 140), 4);
         }},
        {"Highways", [](Canvas& c) {
             Sky(c, "dusk");
             Hills(c);
             QPainterPath road(c.At(0.0, 1.0));
             road.cubicTo(c.At(0.3, 0.8), c.At(0.5, 0.78), c.At(1.0, 0.74));
             // An open path would otherwise be filled with the brush the hills left behind. The
             // same curve is stroked twice, wide for the tarmac and thin and dashed for the centre
             // line, so the two cannot drift apart.
             c.p.setBrush(Qt::NoBrush);
             c.p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), c.U() * 10));
             c.p.drawPath(road);
             c.p.setPen(QPen(QColor(0xF0, 0xE0, 0x90), c.U() * 0.8, Qt::DashLine));
             c.p.drawPath(road);
             // The cars get smaller as the road climbs towards the right, which gives the scene
             // its depth. Their places are set by hand, so a change to the curve means moving them
             // too.
             Car(c, 0.22, 0.88, 1.5, QColor(0xC8, 0x3A, 0x2E));
             Car(c, 0.55, 0.81, 1.3, QColor(0x2A, 0x5A, 0x9A));
             Car(c, 0.8, 0.77, 1.1, QColor(0xE0, 0xB0, 0x3A));
         }},
        {"OPECEmbargo", [](Canvas& c) {
             Sky(c, "heat");
             Hills(c, QColor(0xC8, 0x9A, 0x5A));
             Derrick(c, 0.8, 0.76, 1.4, kSilhouette);
             for (int i = 0; i < 4; ++i) Barrel(c, 0.15 + i * 0.09, 0.9, 1.8, QColor(0x2A, 0x2A, 0x2A), false);
             // The red cross goes on after the barrels because it strikes them out.
             c.p.setPen(QPen(kRed, c.U() * 3));
             c.p.drawLine(c.At(0.1, 0.6), c.At(0.55, 0.95));
             c.p.drawLine(c.At(0.55, 0.6), c.At(0.1, 0.95));
         }},
        {"FinancialCrisisStarts", [](Canvas& c) {
             Sky(c, "storm");
             City(c, 0.12, 0.9, 2.0);
             FallingLine(c, 0.1, 0.12, 0.9, 0.62, kRed);
         }},
        {"FinancialCrisisStarts_Other", [](Canvas& c) {
             Sky(c, "dusk");
             Sea(c, 0.7);
             // The ground is the same 0.7 as the sea's top, which sets a small city on the far
             // shore.
             City(c, 0.55, 0.7, 0.8);
             FallingLine(c, 0.5, 0.15, 0.9, 0.5, kRed);
         }},
        {"WelfareRiseDemand", [](Canvas& c) {
             Sky(c, "dusk");
             Hills(c);
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xC8, 0xC0, 0xB0));
             c.p.drawRect(QRectF(c.At(0.3, 0.35), c.At(0.9, 0.75)));
             c.p.setBrush(QColor(0xA8, 0xA0, 0x90));
             // Six columns, each 0.03 wide and 0.1 apart, fill the front from 0.33 to 0.86, inside
             // walls that run from 0.3 to 0.9. The gable that follows uses the same brush and
             // overhangs the walls by 0.02.
             for (int i = 0; i < 6; ++i) c.p.drawRect(QRectF(c.At(0.33 + i * 0.1, 0.42), c.At(0.36 + i * 0.1, 0.75)));
             QPainterPath roof(c.At(0.28, 0.35));
             roof.lineTo(c.At(0.6, 0.2));
             roof.lineTo(c.At(0.92, 0.35));
             roof.closeSubpath();
             c.p.drawPath(roof);
             Crowd(c, 0.05, 0.95, 0.95, 1.6, QColor(0x18, 0x22, 0x28), QColor(0xF0, 0xEC, 0xE0));
         }},
        {"Consumerism", [](Canvas& c) {
             Sky(c, "night");
             City(c, 0.05, 0.75, 1.8, QColor(0x2A, 0x34, 0x44));
             c.p.setPen(Qt::NoPen);
             // Shared by the shop signs and the bags, so they match; with four bags and three
             // colours the last bag takes the first colour again.
             const QColor lights[] = {QColor(0xF0, 0x5A, 0x8A), QColor(0x5A, 0xC8, 0xF0), QColor(0xF0, 0xC8, 0x3A)};
             for (int i = 0; i < 3; ++i) {
                 c.p.setBrush(lights[i]);
                 c.p.drawRect(QRectF(c.At(0.08 + i * 0.3, 0.62), c.At(0.3 + i * 0.3, 0.72)));
             }
             Ground(c, 0.75, QColor(0x3A, 0x38, 0x40));
             for (int i = 0; i < 4; ++i) {
                 const QColor bag = lights[i % 3];
                 c.p.setBrush(bag);
                 c.p.drawRect(QRectF(c.At(0.12 + i * 0.22, 0.8), c.At(0.18 + i * 0.22, 0.92)));
                 c.p.setPen(QPen(bag, c.U() * 0.8));
                 c.p.setBrush(Qt::NoBrush);
                 // Only the upper half of the box is drawn, so the handle's ends lie at its
                 // middle, 0.80, which is exactly the bag's upper edge. Moving one means moving
                 // the other.
                 c.p.drawArc(QRectF(c.At(0.135 + i * 0.22, 0.76), c.At(0.165 + i * 0.22, 0.84)), 0, 180 * 16);
                 c.p.setPen(Qt::NoPen);
             }
         }},
        {"DemandGTR", [](Canvas& c) {
             Sky(c, "day");
             Hills(c, QColor(0x6A, 0xA8, 0x6A));
             Factory(c, 0.62, 0.72, 1.2, QColor(0x5A, 0x60, 0x62), true, QColor(0x60, 0x60, 0x60, 120));
             Crowd(c, 0.05, 0.95, 0.95, 1.6, QColor(0x18, 0x22, 0x28), QColor(0x4F, 0xA3, 0x56));
         }},
        {"RunFactoriesWhenEnergyAvailable", [](Canvas& c) {
             Sky(c, "day");
             Sun(c, 0.15, 0.2, 0.07, QColor(0xFF, 0xF0, 0xB0));
             Hills(c, QColor(0x7A, 0xA8, 0x6A));
             Factory(c, 0.45, 0.82, 1.7, QColor(0x4A, 0x54, 0x5A), false, QColor());
             c.p.setPen(QPen(QColor(0xF0, 0xF4, 0xF0), c.U() * 0.8, Qt::SolidLine, Qt::RoundCap));
             for (int i = 0; i < 3; ++i) {
                 const QPointF foot = c.At(0.1 + i * 0.11, 0.8);
                 const QPointF hub = foot - QPointF(0, c.U() * 30);
                 c.p.drawLine(foot, hub);
                 for (int k = 0; k < 3; ++k) {
                     // Three blades a third of a turn apart. Adding i turns each turbine by a
                     // further radian, so the three are not caught in the same position.
                     const qreal a = 0.5 + i + k * 2 * M_PI / 3;
                     c.p.drawLine(hub, hub + QPointF(std::cos(a), std::sin(a)) * c.U() * 14);
                 }
             }
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x24, 0x3C, 0x6A));
             for (int i = 0; i < 3; ++i) c.p.drawRect(QRectF(c.At(0.05 + i * 0.1, 0.88), c.At(0.13 + i * 0.1, 0.94)));
         }},
        {"Debt250", [](Canvas& c) {
             Sky(c, "storm");
             Hills(c);
             // Stacks upwards from 0.9 to 0.295, leaning to the right. A coin is 0.06 high and the
             // step 0.055, so each covers a sliver of the one below and no gaps show.
             for (int i = 0; i < 12; ++i) Coin(c, 0.35 + i * 0.012, 0.9 - i * 0.055, 0.05);
             c.p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), c.U() * 1.5));
             for (int i = 0; i < 6; ++i) c.p.drawEllipse(c.At(0.65 + i * 0.035, 0.5 + i * 0.04), c.U() * 2.5, c.U() * 1.6);
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x3A, 0x3A, 0x3A));
             c.p.drawRect(QRectF(c.At(0.8, 0.76), c.At(0.92, 0.92)));
         }},
        {"20Years", [](Canvas& c) {
             Sky(c, "dusk");
             Hills(c);
             // The hourglass is built around this point in units, with negative y above the neck,
             // so it keeps its shape on any picture and can be moved by this one value.
             const QPointF o = c.At(0.5, 0.5);
             const qreal s = c.U();
             c.p.setPen(QPen(QColor(0x8A, 0x62, 0x32), s * 2.5));
             c.p.drawLine(o + QPointF(-16 * s, -34 * s), o + QPointF(16 * s, -34 * s));
             c.p.drawLine(o + QPointF(-16 * s, 34 * s), o + QPointF(16 * s, 34 * s));
             QPainterPath glass(o + QPointF(-12 * s, -32 * s));
             glass.lineTo(o + QPointF(12 * s, -32 * s));
             glass.lineTo(o + QPointF(1.5 * s, 0));
             glass.lineTo(o + QPointF(12 * s, 32 * s));
             glass.lineTo(o + QPointF(-12 * s, 32 * s));
             glass.lineTo(o + QPointF(-1.5 * s, 0));
             glass.closeSubpath();
             c.p.setPen(QPen(QColor(0xE0, 0xE8, 0xEC), s));
             c.p.setBrush(QColor(0xE0, 0xE8, 0xEC, 70));
             c.p.drawPath(glass);
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xE8, 0xC8, 0x7A));
             // The sand has to fit inside the glass by its numbers alone. At 14 units above the
             // neck the glass is 1.5 + 10.5 * 14 / 32 = 6.1 units to either side, and the sand
             // takes 5.
             QPainterPath sand(o + QPointF(-5 * s, -14 * s));
             sand.lineTo(o + QPointF(5 * s, -14 * s));
             sand.lineTo(o + QPointF(1 * s, -1 * s));
             sand.lineTo(o + QPointF(-1 * s, -1 * s));
             sand.closeSubpath();
             c.p.drawPath(sand);
             // The falling stream ends at 24 units. The heap's curve peaks at 0.25 * 31 + 0.5 * 14
             // + 0.25 * 31 = 22.5, so the stream runs into the heap without a gap.
             c.p.drawRect(QRectF(o + QPointF(-0.5 * s, 0), o + QPointF(0.5 * s, 24 * s)));
             QPainterPath heap(o + QPointF(-11 * s, 31 * s));
             heap.quadTo(o + QPointF(0, 14 * s), o + QPointF(11 * s, 31 * s));
             heap.closeSubpath();
             c.p.drawPath(heap);
         }},
        {"War", [](Canvas& c) {
             Sky(c, "fire");
             Hills(c, QColor(0x3A, 0x2A, 0x24));
             Smoke(c, 0.2, 0.7, 2.5, QColor(0x20, 0x1C, 0x1C, 200));
             Smoke(c, 0.65, 0.68, 2.0, QColor(0x20, 0x1C, 0x1C, 200));
             c.p.setPen(Qt::NoPen);
             // The flames follow the smoke so that they glow in front of the foot of each plume.
             c.p.setBrush(kFire);
             c.p.drawEllipse(c.At(0.22, 0.76), c.U() * 5, c.U() * 3);
             c.p.drawEllipse(c.At(0.67, 0.74), c.U() * 4, c.U() * 2.5);
             // A tank.
             c.p.setBrush(QColor(0x1A, 0x1E, 0x18));
             c.p.drawRoundedRect(QRectF(c.At(0.35, 0.84), c.At(0.62, 0.92)), c.U() * 3, c.U() * 3);
             c.p.drawRect(QRectF(c.At(0.41, 0.78), c.At(0.54, 0.84)));
             c.p.setPen(QPen(QColor(0x1A, 0x1E, 0x18), c.U() * 1.6));
             // The gun starts inside the turret, which has the same colour, so the joint does not
             // show.
             c.p.drawLine(c.At(0.5, 0.8), c.At(0.72, 0.76));
         }},
        {"NuclearProliferation", [](Canvas& c) {
             Sky(c, "night");
             Hills(c);
             // Five missiles with sizes running 1.4, 1.6, 1.8, 1.4, 1.6 and every second one
             // standing a little higher, which breaks up the row.
             for (int i = 0; i < 5; ++i) Missile(c, 0.2 + i * 0.15, 0.86 - (i % 2) * 0.02, 1.4 + (i % 3) * 0.2);
         }},
        {"WarNuclear", [](Canvas& c) {
             Sky(c, "fire");
             // Comes before the hills and the city so that they hide its foot and the blast seems
             // to rise behind them.
             Mushroom(c, 0.5, 0.82, 2.0);
             Hills(c, QColor(0x4A, 0x2A, 0x20));
             City(c, 0.1, 0.92, 1.0, QColor(0x1A, 0x10, 0x0C), false);
         }},
        {"WarNuclear_Other", [](Canvas& c) {
             Sky(c, "dusk");
             Sea(c, 0.68);
             // Seen from afar: the cloud is less than half as large as in the near view, and its
             // ground equals the sea's top, so it stands on the horizon. The hill and the two
             // onlookers come later as foreground.
             Mushroom(c, 0.7, 0.68, 0.9);
             Hill(c, 0.9, 0.02, 1.2, kHillNear);
             Person(c, 0.2, 0.9, 2.0, QColor(0x10, 0x18, 0x1C));
             Person(c, 0.26, 0.91, 1.6, QColor(0x10, 0x18, 0x1C));
         }},
        {"NuclearAccident", [](Canvas& c) {
             Sky(c, "smog");
             Hills(c);
             CoolingTower(c, 0.3, 0.82, 2.2, QColor(0x9A, 0x9C, 0x98));
             Dome(c, 0.55, 0.82, 2.2, QColor(0x8A, 0x88, 0x80));
             // The dome is 14 * 2.2 = 30.8 units high, so its top is at about 0.51. The smoke
             // begins there and the fire is painted over both, as if the roof had opened.
             Smoke(c, 0.55, 0.5, 2.2, QColor(0xC8, 0x7A, 0x3A, 200));
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(kFire);
             c.p.drawEllipse(c.At(0.55, 0.55), c.U() * 4, c.U() * 3);
             Trefoil(c, 0.82, 0.3, 0.11);
         }},
        {"NuclearAccident_Other", [](Canvas& c) {
             Sky(c, "dusk");
             Hills(c);
             CoolingTower(c, 0.72, 0.67, 0.8, QColor(0x50, 0x64, 0x66));
             Smoke(c, 0.72, 0.55, 1.3, QColor(0xC8, 0x7A, 0x3A, 190));
             Trefoil(c, 0.2, 0.25, 0.09);
             Person(c, 0.4, 0.92, 2.0, QColor(0x10, 0x18, 0x1C));
         }},
        {"TerrNuclear", [](Canvas& c) {
             Sky(c, "fire");
             Mushroom(c, 0.5, 0.78, 1.7);
             // The skylines cover the foot of the cloud. Each is 39.6 * 1.6 = 63 units wide, which
             // on a 2:1 picture leaves the middle free between about 0.34 and 0.62, where the stem
             // rises.
             City(c, 0.02, 0.95, 1.6, QColor(0x1A, 0x12, 0x10), false);
             City(c, 0.62, 0.95, 1.6, QColor(0x1A, 0x12, 0x10), false);
         }},
        {"TerrNuclear_Other", [](Canvas& c) {
             Sky(c, "dusk");
             Sea(c, 0.7);
             City(c, 0.58, 0.7, 0.7, QColor(0x20, 0x30, 0x36), false);
             // The cloud is painted over the distant city, and the near one, larger and with its
             // windows lit, goes in front of all.
             Mushroom(c, 0.68, 0.7, 0.8);
             City(c, 0.02, 0.98, 1.4);
         }},
        {"DeadlyVirus", [](Canvas& c) {
             Sky(c, "sick");
             City(c, 0.05, 0.95, 1.8, QColor(0x1E, 0x2A, 0x22), false);
             Virus(c, 0.62, 0.4, 0.2, QColor(0x9A, 0xC0, 0x3A));
         }},
        {"DeadlyVirus_Other", [](Canvas& c) {
             Sky(c, "dusk");
             Sea(c, 0.72);
             City(c, 0.6, 0.72, 0.7, QColor(0x20, 0x30, 0x36), false);
             Virus(c, 0.72, 0.42, 0.1, QColor(0x9A, 0xC0, 0x3A));
             Hill(c, 0.92, 0.02, 1.2, kHillNear);
         }},
        {"AirPollution", [](Canvas& c) {
             Sky(c, "smog");
             Hills(c, QColor(0x6A, 0x5A, 0x44));
             Factory(c, 0.1, 0.84, 1.8, kSilhouette, true, QColor(0x30, 0x2A, 0x24, 210));
             Factory(c, 0.55, 0.8, 1.4, kSilhouette, true, QColor(0x40, 0x36, 0x2C, 200));
             // A brown veil at 60 of 255, about a quarter, over the finished picture. It has to
             // stay last, since it is meant to dull the sky, hills, factories and smoke alike.
             c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(0x7A, 0x60, 0x3A, 60));
         }},
        {"WaterPollution", [](Canvas& c) {
             Sky(c, "dusk");
             Hills(c);
             Sea(c, 0.72, QColor(0x3A, 0x5A, 0x4A));
             Factory(c, 0.05, 0.72, 1.2, kSilhouette, false, QColor());
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x3A, 0x34, 0x20, 220));
             // The slick is stretched with the picture through separate width and height factors,
             // so it always covers the same part of the water. The pipe and the fish come after it
             // and lie on top.
             c.p.drawEllipse(c.At(0.45, 0.82), c.w * 0.25, c.h * 0.06);
             c.p.setBrush(QColor(0x6A, 0x6A, 0x6A));
             c.p.drawRect(QRectF(c.At(0.3, 0.7), c.At(0.42, 0.74)));
             Fish(c, 0.6, 0.86, 1.4, QColor(0xC0, 0xC4, 0xB8), true);
             Fish(c, 0.75, 0.9, 1.1, QColor(0xC0, 0xC4, 0xB8), true);
         }},
        {"PersistentPollution", [](Canvas& c) {
             Sky(c, "smog");
             Hills(c, QColor(0x6A, 0x6A, 0x44));
             Barrel(c, 0.2, 0.9, 2.2, QColor(0xC8, 0x9A, 0x2A), true);
             Barrel(c, 0.45, 0.92, 2.0, QColor(0x8A, 0x9A, 0x4A), true);
             Barrel(c, 0.65, 0.88, 1.6, QColor(0xC8, 0x9A, 0x2A), false);
             Trefoil(c, 0.86, 0.2, 0.07);
         }},
        {"PersistentPollutionVisible", [](Canvas& c) {
             Sky(c, "day");
             Hills(c, QColor(0x7A, 0xA8, 0x6A));
             Tree(c, 0.25, 0.85, 3.0, QColor(0x4A, 0x8A, 0x4A));
             Tree(c, 0.45, 0.84, 2.4, QColor(0x5A, 0x9A, 0x4A));
             // A crop-duster's spray drifting over the trees.
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xE0, 0xE8, 0xB0, 110));
             // Six translucent ovals that grow denser where they overlap, which makes the drift
             // look uneven. Their heights alternate by 0.04 for the same reason.
             for (int i = 0; i < 6; ++i) c.p.drawEllipse(c.At(0.3 + i * 0.08, 0.35 + (i % 2) * 0.04), c.U() * 9, c.U() * 5);
             {
                 // The plane: a body with wings and a tail, flying left.
                 const QPointF n = c.At(0.72, 0.24);
                 const qreal u = c.U();
                 c.p.setBrush(QColor(0xD8, 0xD4, 0xC8));
                 c.p.drawRoundedRect(QRectF(n, n + QPointF(22 * u, 4 * u)), 2 * u, 2 * u);
                 QPainterPath wing(n + QPointF(8 * u, 2 * u));
                 wing.lineTo(n + QPointF(14 * u, 2 * u));
                 wing.lineTo(n + QPointF(18 * u, 11 * u));
                 wing.lineTo(n + QPointF(14 * u, 11 * u));
                 wing.closeSubpath();
                 c.p.drawPath(wing);
                 QPainterPath tail(n + QPointF(18 * u, 1 * u));
                 tail.lineTo(n + QPointF(22 * u, -5 * u));
                 tail.lineTo(n + QPointF(23 * u, 1 * u));
                 tail.closeSubpath();
                 c.p.drawPath(tail);
             }
             // A bird lying on the ground.
             c.p.setBrush(QColor(0x3A, 0x3A, 0x4A));
             c.p.drawEllipse(c.At(0.62, 0.93), c.U() * 3.5, c.U() * 1.6);
             c.p.drawEllipse(c.At(0.665, 0.925), c.U() * 1.3, c.U() * 1.3);
         }},
        {"PersistentPollutionIQWarning", [](Canvas& c) {
             Sky(c, "dusk");
             const QPointF o = c.At(0.5, 0.52);
             const qreal s = c.U();
             // A profile looking right, drawn clockwise from the back of the neck: two curves for
             // the skull, then short lines for nose, mouth and chin, and back down the neck. The
             // offsets are units from the centre o.
             QPainterPath head(o + QPointF(-18 * s, 40 * s));
             head.lineTo(o + QPointF(-16 * s, 10 * s));
             head.cubicTo(o + QPointF(-34 * s, -20 * s), o + QPointF(-10 * s, -44 * s), o + QPointF(12 * s, -36 * s));
             head.cubicTo(o + QPointF(30 * s, -28 * s), o + QPointF(30 * s, -4 * s), o + QPointF(22 * s, 6 * s));
             head.lineTo(o + QPointF(26 * s, 14 * s));
             head.lineTo(o + QPointF(20 * s, 16 * s));
             head.lineTo(o + QPointF(20 * s, 26 * s));
             head.lineTo(o + QPointF(8 * s, 28 * s));
             head.lineTo(o + QPointF(8 * s, 40 * s));
             head.closeSubpath();
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x1A, 0x2A, 0x30));
             c.p.drawPath(head);
             c.p.setBrush(QColor(0xC8, 0x8A, 0xB0));
             c.p.drawEllipse(o + QPointF(0, -14 * s), 14 * s, 11 * s);
             c.p.setBrush(QColor(0x7A, 0x3A, 0x8A, 160));
             // A grid of three by three: i % 3 is the column, 9 units apart, and i / 3 in whole
             // numbers the row, 7 units apart. Dot 5 is thus in column 2 and row 1, at (8, -15)
             // from o.
             for (int i = 0; i < 9; ++i)
                 c.p.drawEllipse(o + QPointF(-10 * s + (i % 3) * 9 * s, -22 * s + (i / 3) * 7 * s), 2.2 * s, 2.2 * s);
         }},
        {"OzoneHole", [](Canvas& c) {
             Sky(c, "night");
             Globe(c, 0.5, 0.6, 0.36);
             c.p.setPen(Qt::NoPen);
             // The gradient fades out at 0.14 of the height, just inside the ellipse's half-width
             // of 0.16, so the hole has soft sides. Above and below, the ellipse ends at 0.1 and
             // cuts the gradient off sooner.
             QRadialGradient hole(c.At(0.5, 0.33), c.h * 0.14);
             hole.setColorAt(0, QColor(0x6A, 0x2A, 0x8A, 230));
             hole.setColorAt(1, QColor(0x6A, 0x2A, 0x8A, 0));
             c.p.setBrush(hole);
             c.p.drawEllipse(c.At(0.5, 0.33), c.h * 0.16, c.h * 0.1);
             Sun(c, 0.12, 0.15, 0.06);
             c.p.setPen(QPen(QColor(0xF8, 0xE0, 0xA8, 160), c.U() * 0.8));
             for (int i = 0; i < 4; ++i) c.p.drawLine(c.At(0.16, 0.18 + i * 0.03), c.At(0.42, 0.3 + i * 0.02));
         }},
        {"TemperatureRise", [](Canvas& c) {
             Sky(c, "heat");
             Sun(c, 0.25, 0.25, 0.1, QColor(0xFF, 0xE8, 0xA0));
             Hills(c, QColor(0xB8, 0x7A, 0x4A));
             const qreal s = c.U();
             // The middle of the tube; the parts hang on it in units. The white tube and bulb are
             // painted first, and the red ones over them are 2 units narrower on each side, which
             // leaves the rim of glass.
             const QPointF o = c.At(0.7, 0.45);
             c.p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), s * 1.2));
             c.p.setBrush(QColor(0xF4, 0xF4, 0xF4));
             c.p.drawRoundedRect(QRectF(o + QPointF(-4 * s, -32 * s), o + QPointF(4 * s, 22 * s)), 4 * s, 4 * s);
             c.p.drawEllipse(o + QPointF(0, 26 * s), 8 * s, 8 * s);
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(kRed);
             c.p.drawEllipse(o + QPointF(0, 26 * s), 6 * s, 6 * s);
             // The red column runs on down to 24 units, well into the red bulb, which spans 20 to
             // 32, so the two join without a seam.
             c.p.drawRect(QRectF(o + QPointF(-2 * s, -26 * s), o + QPointF(2 * s, 24 * s)));
             c.p.setBrush(QColor(0x60, 0x60, 0x60));
             for (int i = 0; i < 6; ++i) c.p.drawRect(QRectF(o + QPointF(5 * s, -28 * s + i * 8 * s), o + QPointF(9 * s, -27 * s + i * 8 * s)));
         }},
        {"SeaLevelRise", [](Canvas& c) {
             Sky(c, "dusk");
             Sea(c, 0.55);
             Wall(c, 0.45, 0.52, 0.48, 1.0, false);
             Ground(c, 0.8, kHillNear);
             c.p.fillRect(QRectF(c.At(0.52, 0.8), c.At(1.0, 1.0)), kHillNear);
             // Ground covered the full width from 0.8 down, so the sea on the left of the wall has
             // to be laid again here before the wave is drawn on it.
             c.p.fillRect(QRectF(c.At(0.0, 0.55), c.At(0.45, 1.0)), kSea);
             // The crests reach 0.50 and the wall's top is at 0.48, while the houses stand at 0.8:
             // the water is held far above the town's level. Raising the wave by more than 0.02
             // would put it over the wall.
             Wave(c, 0, 0.45, 0.52, 0.02);
             House(c, 0.6, 0.8, 2.0, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             House(c, 0.8, 0.8, 1.8, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
         }},
        {"AbruptSeaLevelRise", [](Canvas& c) {
             Sky(c, "storm");
             Sea(c, 0.62, QColor(0x2A, 0x50, 0x6A));
             Ice(c, 0.05, 0.4, 0.45, 0.25);
             Ice(c, 0.55, 0.5, 0.25, 0.15);
             c.p.setPen(QPen(QColor(0x2A, 0x50, 0x6A), c.U() * 1.5));
             // A stroke in the colour of this scene's sea along the right edge of the large block,
             // at 0.05 + 0.45 = 0.5, so it reads as open water between the two pieces.
             c.p.drawLine(c.At(0.5, 0.4), c.At(0.53, 0.66));
             Wave(c, 0, 1, 0.72, 0.03);
         }},
        {"MethaneClathratesEruption", [](Canvas& c) {
             Sky(c, "storm");
             Sea(c, 0.55, QColor(0x24, 0x48, 0x5A));
             Bubbles(c, 0.25, 0.75, 0.4, 0.95, 40, QColor(0xD0, 0xE8, 0xF0, 180));
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xF0, 0x8A, 0x2A, 200));
             c.p.drawEllipse(c.At(0.5, 0.5), c.w * 0.14, c.h * 0.08);
             // The inner flame is narrower than the outer one but reaches higher, to 0.35 against
             // 0.42, so it stands out as a tongue above the surface.
             c.p.setBrush(QColor(0xF8, 0xD0, 0x6A, 220));
             c.p.drawEllipse(c.At(0.5, 0.45), c.w * 0.06, c.h * 0.1);
         }},
        {"GreenhouseWarning", [](Canvas& c) {
             Sky(c, "night");
             Globe(c, 0.5, 0.58, 0.3);
             c.p.setPen(QPen(QColor(0xE0, 0xF0, 0xF0, 180), c.U() * 1.2));
             c.p.setBrush(QColor(0xE0, 0xF0, 0xF0, 40));
             c.p.drawEllipse(c.At(0.5, 0.58), c.h * 0.42, c.h * 0.42);
             c.p.setPen(QPen(QColor(0xF0, 0x7A, 0x3A, 220), c.U() * 1.2));
             for (int i = 0; i < 6; ++i) {
                 const qreal a = -0.6 + i * 0.5;
                 // The rays begin at 0.31 of the height, just off the globe's edge at 0.30, and
                 // are 0.1 long, so they end at 0.41, short of the shell at 0.42. That small gap
                 // shows the heat being held in, so the three radii have to change together.
                 const QPointF from = c.At(0.5, 0.58) + QPointF(std::cos(a), std::sin(a)) * c.h * 0.31;
                 c.p.drawLine(from, from + QPointF(std::cos(a), std::sin(a)) * c.h * 0.1);
             }
         }},
        {"MethanePermafrostObserved", [](Canvas& c) {
             Sky(c, "dusk");
             Hills(c, QColor(0x8A, 0x8A, 0x6A));
             Ground(c, 0.78, QColor(0x6A, 0x6A, 0x4A));
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0x3A, 0x5A, 0x6A));
             c.p.drawEllipse(c.At(0.5, 0.88), c.w * 0.3, c.h * 0.07);
             // The box starts inside the pond, whose upper edge is at 0.81, and goes up to 0.55,
             // so the bubbles seem to leave the water and rise into the air.
             Bubbles(c, 0.3, 0.7, 0.55, 0.85, 20, QColor(0xD8, 0xE0, 0xE0, 170));
             for (int i = 0; i < 5; ++i) {
                 c.p.setBrush(QColor(0xE8, 0xEC, 0xEC));
                 c.p.drawEllipse(c.At(0.05 + i * 0.2, 0.8 + (i % 2) * 0.03), c.U() * 5, c.U() * 1.4);
             }
         }},
        {"ArcticSummerIceGone", [](Canvas& c) {
             Sky(c, "day");
             Sea(c, 0.5, QColor(0x2A, 0x6A, 0x8A));
             Ice(c, 0.35, 0.62, 0.2, 0.06);
             Ice(c, 0.75, 0.75, 0.1, 0.04);
             // A polar bear on the last floe.
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xF4, 0xF2, 0xE8));
             // The bear is placed by hand on the first floe: its legs end at 0.63, just below the
             // floe's uneven edge at about 0.62. Moving that ice means moving these four shapes
             // with it.
             c.p.drawEllipse(c.At(0.45, 0.58), c.U() * 7, c.U() * 4);
             c.p.drawEllipse(c.At(0.51, 0.56), c.U() * 2.6, c.U() * 2.2);
             c.p.drawRect(QRectF(c.At(0.415, 0.58), c.At(0.425, 0.63)));
             c.p.drawRect(QRectF(c.At(0.47, 0.58), c.At(0.48, 0.63)));
         }},
        {"AmazonSavanna", [](Canvas& c) {
             Sky(c, "heat");
             Hills(c, QColor(0xB8, 0x9A, 0x5A));
             Ground(c, 0.8, QColor(0xC8, 0xA8, 0x5A));
             for (int i = 0; i < 4; ++i) Tree(c, 0.04 + i * 0.07, 0.86, 2.8, QColor(0x2E, 0x6A, 0x34));
             c.p.setPen(QPen(QColor(0x4A, 0x34, 0x20), c.U() * 1.2));
             for (int i = 0; i < 3; ++i) {
                 const qreal x = 0.5 + i * 0.18;
                 c.p.drawLine(c.At(x, 0.86), c.At(x, 0.7));
                 c.p.setPen(Qt::NoPen);
                 c.p.setBrush(QColor(0x6A, 0x7A, 0x3A));
                 c.p.drawEllipse(c.At(x, 0.68), c.U() * 9, c.U() * 2.5);
                 // The crown needed no outline, so the trunk's pen is put back for the next pass.
                 // The crown, centred at 0.68, also covers the trunk's upper end at 0.7.
                 c.p.setPen(QPen(QColor(0x4A, 0x34, 0x20), c.U() * 1.2));
             }
             Smoke(c, 0.32, 0.8, 1.6, QColor(0x5A, 0x50, 0x4A, 170));
         }},
        {"MethaneReleaseFromArcticOcean", [](Canvas& c) {
             Underwater(c);
             Ground(c, 0.86, QColor(0x3A, 0x34, 0x2A));
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xE8, 0xF0, 0xF4));
             for (int i = 0; i < 4; ++i) c.p.drawEllipse(c.At(0.2 + i * 0.2, 0.86), c.U() * 6, c.U() * 2.5);
             Bubbles(c, 0.15, 0.85, 0.1, 0.82, 36, QColor(0xE0, 0xF0, 0xF8, 150));
         }},
        {"OceanAcidity", [](Canvas& c) {
             Underwater(c);
             Ground(c, 0.86, QColor(0x5A, 0x54, 0x48));
             c.p.setPen(QPen(QColor(0xE8, 0xE4, 0xDC), c.U() * 2, Qt::SolidLine, Qt::RoundCap));
             for (int k = 0; k < 3; ++k) {
                 // The foot is 0.02 below the seabed's edge, so the coral looks rooted. The side
                 // branches leave the stem at 10 and 13 of its 20 units.
                 const QPointF b = c.At(0.2 + k * 0.3, 0.88);
                 c.p.drawLine(b, b + QPointF(0, -c.U() * 20));
                 c.p.drawLine(b + QPointF(0, -c.U() * 10), b + QPointF(-c.U() * 7, -c.U() * 18));
                 c.p.drawLine(b + QPointF(0, -c.U() * 13), b + QPointF(c.U() * 7, -c.U() * 22));
             }
             Fish(c, 0.55, 0.35, 1.6, QColor(0xA0, 0xA8, 0xA0), true);
             Bubbles(c, 0.1, 0.9, 0.1, 0.6, 10, QColor(0xC8, 0xE0, 0xA0, 120));
         }},
        {"MassExtinction", [](Canvas& c) {
             Sky(c, "heat");
             Hills(c, QColor(0xA8, 0x8A, 0x5A));
             Ground(c, 0.82, QColor(0xB0, 0x90, 0x5A));
             DeadTree(c, 0.75, 0.84, 2.0, QColor(0x4A, 0x34, 0x20));
             // The bones of a deer.
             const qreal u = c.U() * 2.2;
             c.p.setPen(QPen(QColor(0xF0, 0xEC, 0xE0), u * 0.8, Qt::SolidLine, Qt::RoundCap));
             c.p.setBrush(Qt::NoBrush);
             const QPointF o = c.At(0.3, 0.92);
             for (int i = 0; i < 6; ++i) c.p.drawArc(QRectF(o + QPointF(i * u * 3, -u * 6), QSizeF(u * 2, u * 8)), 0, 180 * 16);
             c.p.drawLine(o, o + QPointF(u * 20, 0));
             c.p.drawEllipse(o + QPointF(-u * 3, -u * 2), u * 2.5, u * 1.8);
             c.p.drawLine(o + QPointF(-u * 4, -u * 3), o + QPointF(-u * 7, -u * 9));
             c.p.drawLine(o + QPointF(-u * 2, -u * 3), o + QPointF(-u * 1, -u * 10));
         }},
        {"SeaLevelDefencesOK", [](Canvas& c) {
             Sky(c, "storm");
             c.p.fillRect(QRectF(c.At(0, 0.45), c.At(0.45, 1.0)), kSea);
             Wave(c, 0, 0.45, 0.42, 0.03);
             // The wall's top at 0.38 is just above the highest crest, 0.42 - 0.03 = 0.39, so the
             // sea stays out. It is drawn after the wave to stand in front of the water.
             Wall(c, 0.45, 0.52, 0.38, 1.0, false);
             c.p.fillRect(QRectF(c.At(0.52, 0.8), c.At(1.0, 1.0)), kHillNear);
             House(c, 0.6, 0.8, 2.0, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             House(c, 0.8, 0.8, 1.8, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             Tree(c, 0.74, 0.8, 1.8, QColor(0x4A, 0x8A, 0x4A));
         }},
        {"SeaLevelDefencesFailed2", [](Canvas& c) {
             Sky(c, "storm");
             Rain(c, 0.1, 0.6);
             c.p.fillRect(QRectF(c.At(0, 0.45), c.At(1.0, 1.0)), kSea);
             Wave(c, 0, 0.4, 0.42, 0.03);
             Wall(c, 0.3, 0.45, 0.4, 1.0, true);
             // The sea pours through the breach onto the town.
             c.p.setPen(Qt::NoPen);
             c.p.setBrush(QColor(0xC8, 0xE0, 0xEC, 200));
             // The torrent starts at the breach, around the wall's middle at 0.375, and widens as
             // it falls to the first house at 0.62. It comes before the houses, so they stand in
             // front of it.
             QPainterPath gush(c.At(0.36, 0.42));
             gush.cubicTo(c.At(0.45, 0.4), c.At(0.55, 0.5), c.At(0.62, 0.7));
             gush.lineTo(c.At(0.5, 0.72));
             gush.cubicTo(c.At(0.46, 0.55), c.At(0.42, 0.5), c.At(0.39, 0.47));
             gush.closeSubpath();
             c.p.drawPath(gush);
             House(c, 0.62, 0.8, 2.0, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             House(c, 0.82, 0.78, 1.8, QColor(0x8A, 0x70, 0x5A), QColor(0x6A, 0x3A, 0x2A));
             c.p.fillRect(QRectF(c.At(0.45, 0.72), c.At(1.0, 1.0)), QColor(0x2C, 0x5D, 0x78, 220));
             // The flood follows the houses so that it covers them. The first one's walls reach
             // from 0.8 up to 0.68, so a surface at 0.72 leaves only the top third dry.
             Wave(c, 0.45, 1, 0.72, 0.015);
         }},
    };
    return scenes;
}

}  // namespace

// Needs no painter and draws nothing, so a caller can check a subject here before EventScene,
// which throws on an unknown one. The first call to either builds the table.
bool HasEventScene(const std::string& subject) { return Scenes().count(subject) > 0; }

void EventScene(QPainter& p, const Entry& e) {
    const std::string subject = Opt(e, "subject").toStdString();
    const auto it = Scenes().find(subject);
    // Thrown before anything is painted, with the subject in the message, so a wrong name in an
    // entry can be found and the painter is left as it was.
    if (it == Scenes().end()) throw std::runtime_error("no event scene " + subject);
    // The scene is laid out from the entry's size and not from the painter's device, so the two
    // should agree. The braces fill p, w and h in the order they are declared. The painter's pen
    // and brush are not restored afterwards, so the caller gets it back with whatever the scene
    // set last.
    Canvas c{p, qreal(e.width), qreal(e.height)};
    it->second(c);
}

}  // namespace pictures
