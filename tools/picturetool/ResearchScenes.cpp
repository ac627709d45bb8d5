// The research pictures: a dusk landscape with low sun and two ridges, and in front of it the
// works of each research area.
#include "ResearchScenes.h"

#include "Common.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>

namespace pictures {

namespace {

// Paints one research picture onto the caller's painter, chosen by the entry's subject.
// ResearchScene sends "lab" to Lab, which lays its own backdrop; for "area" it lays sky, ridges
// and foreground itself and then calls the scene for the area number. Positions are fractions of
// the picture's width and height, with y growing downwards, so heights are subtracted from a
// ground line. Painting runs from back to front, and later shapes cover earlier ones. Pen and
// brush are not saved or restored, so what one helper sets carries over to the next.
const QColor kSilhouette(0x1E, 0x33, 0x36);
const QColor kNear(0x2A, 0x45, 0x44);

// The dusk sky with the low sun, a few stars, and the two ridges of the start screen's landscape.
void Ground(QPainter& p, qreal w, qreal h, qreal sunX) {
    SkyGradient(p, w, h, h * 0.8, QColor(0x16, 0x27, 0x35), QColor(0x3E, 0x67, 0x78), QColor(0xD9, 0xA8, 0x66));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xF2, 0xEC, 120));
    // The stars look scattered but are the same on each run: a step multiplied by i is wrapped by
    // fmod into the width and into the upper 30 percent. With w = 400, star 1 falls at x = 161.76
    // and star 3 at 459.28 - 400 = 59.28. A width or height of zero would make the positions NaN.
    for (int i = 0; i < 18; ++i) {
        const qreal x = std::fmod(i * 0.3719 * w + 13, w);
        const qreal y = std::fmod(i * 0.1931 * h + 7, h * 0.3);
        // The radii cycle through 0.6, 0.95 and 1.3 in the painter's units and do not grow with
        // the picture.
        p.drawEllipse(QPointF(x, y), 0.6 + (i % 3) * 0.35, 0.6 + (i % 3) * 0.35);
    }
    // The sun comes before the ridges so that they lie in front of it.
    SunGlow(p, w, h, QPointF(w * sunX, h * 0.62), h * 0.45, 170, h * 0.05);
    Ridge(p, w, h, h * 0.66, h * 0.04, 0.3, land::kFar, 96);
    Ridge(p, w, h, h * 0.78, h * 0.035, 1.9, land::kMid, 96);
}

// The value of ground has to equal the one the scene in front uses, or its buildings would float
// above the strip or sink into it.
void Foreground(QPainter& p, qreal w, qreal h, qreal ground) {
    p.setPen(Qt::NoPen);
    p.setBrush(kNear);
    p.drawRect(QRectF(0, ground, w, h - ground));
}

// ---- area scenes ----

void Biotech(QPainter& p, qreal w, qreal h, int level) {
    // Repeats the 0.84 that ResearchScene uses for area 0; change both together.
    const qreal ground = h * 0.84;
    // Rows of crops running to the horizon, ripening in the low sun.
    for (int i = 0; i < 14; ++i) {
        // The first row starts on the ground line at the left edge and the last one, 0.182h lower,
        // runs off the bottom edge. Each row rises by 0.05h on its way to the right.
        const qreal y = ground - h * 0.02 + i * h * 0.014;
        // A factor of 100 leaves the colour as it is, and the nearest row reaches 178. The pen is
        // 0.008h wide against a row step of 0.014h, which leaves gaps between the rows.
        p.setPen(QPen(QColor(0x8F, 0xA8, 0x5A).darker(100 + i * 6), h * 0.008));
        p.drawLine(QPointF(0, y + h * 0.02), QPointF(w * 0.62, y - h * 0.03));
    }
    // A greenhouse with its panes lit.
    const qreal gx = w * 0.66, gw = w * 0.24, gh = h * 0.16;
    QPainterPath house(QPointF(gx, ground));
    house.lineTo(gx, ground - gh * 0.6);
    // The control point lies at 1.35 gh, but a quadratic curve gets only halfway to it, so the
    // roof peaks at 0.25 * 0.6 + 0.5 * 1.35 + 0.25 * 0.6 = 0.975 gh.
    house.quadTo(QPointF(gx + gw / 2, ground - gh * 1.35), QPointF(gx + gw, ground - gh * 0.6));
    house.lineTo(gx + gw, ground);
    house.closeSubpath();
    p.setPen(QPen(kSilhouette, h * 0.006));
    p.setBrush(QColor(0xCF, 0xE6, 0xC0, 150));
    p.drawPath(house);
    for (int i = 1; i < 6; ++i) p.drawLine(QPointF(gx + gw * i / 6, ground), QPointF(gx + gw * i / 6, ground - gh * 0.85));
    // A double helix in the sky, faint, for the science behind the harvest.
    p.setPen(QPen(QColor(0xEE, 0xF2, 0xEC, 110), h * 0.006));
    const qreal cx = w * 0.22, top = h * 0.12, len = h * 0.42;
    QPainterPath a, b;
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0;
        const qreal y = top + t * len;
        // The sine makes two full turns over the length, and the strands mirror each other about
        // cx. They cross wherever it is zero, at i = 0, 10, 20, 30 and 40.
        const qreal dx = std::sin(t * 4 * M_PI) * w * 0.04;
        if (i == 0) {
            a.moveTo(cx + dx, y);
            b.moveTo(cx - dx, y);
        } else {
            a.lineTo(cx + dx, y);
            b.lineTo(cx - dx, y);
        }
        // Rungs are drawn at i = 2, 6, 10 and so on. At i = 2 the half width is sin(0.2 pi) *
        // 0.04w, about 0.024w; at 10 and 30 the strands cross, so the rung shrinks to a point.
        if (i % 4 == 2) p.drawLine(QPointF(cx + dx, y), QPointF(cx - dx, y));
    }
    // The greenhouse's brush is still set here, and Qt would fill the open strands as if they were
    // closed.
    p.setBrush(Qt::NoBrush);
    p.drawPath(a);
    p.drawPath(b);
    for (int i = 0; i < 5; ++i) Tree(p, w * (0.93 + i * 0.02), ground, h * 0.1, QColor(0x4E, 0x7A, 0x52));
    if (level >= 14) {
        // Algae ponds in front.
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x5F, 0xB0, 0x5A, 200));
            // A corner radius of 0.02h is half the pond's height, so the ends are fully round.
            p.drawRoundedRect(QRectF(w * (0.64 + i * 0.1), ground + h * 0.05, w * 0.08, h * 0.04), h * 0.02, h * 0.02);
        }
    }
}

// The argument s is the height of the legs; the wheel is centred on their top and adds another
// 0.13 s.
void Headframe(QPainter& p, qreal x, qreal ground, qreal s) {
    p.setPen(QPen(kSilhouette, std::max(1.0, s * 0.035)));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x - s * 0.22, ground), QPointF(x - s * 0.08, ground - s));
    p.drawLine(QPointF(x + s * 0.22, ground), QPointF(x + s * 0.08, ground - s));
    for (int i = 1; i < 5; ++i) {
        const qreal t = i / 5.0;
        // Follows the legs, whose half distance shrinks from 0.22 s at the foot to 0.08 s at the
        // top. At t = 0.2 it is 0.192 s, so the rung ends exactly on them.
        const qreal half = s * (0.22 - 0.14 * t);
        p.drawLine(QPointF(x - half, ground - s * t), QPointF(x + half, ground - s * t));
    }
    p.drawLine(QPointF(x + s * 0.4, ground), QPointF(x + s * 0.08, ground - s * 0.95));
    p.drawEllipse(QPointF(x, ground - s), s * 0.13, s * 0.13);
}

void Coal(QPainter& p, qreal w, qreal h, int level) {
    const qreal ground = h * 0.8;
    // Spoil heaps and the mine's headframe with its winding wheel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x24, 0x2C, 0x2E));
    QPainterPath heap(QPointF(w * 0.52, ground));
    // Both ends lie on the ground, so the heap rises to half the control point's height: 0.15h
    // here and 0.1h for the second one.
    heap.quadTo(QPointF(w * 0.64, ground - h * 0.3), QPointF(w * 0.8, ground));
    p.drawPath(heap);
    QPainterPath heap2(QPointF(w * 0.72, ground));
    heap2.quadTo(QPointF(w * 0.84, ground - h * 0.2), QPointF(w * 0.98, ground));
    p.drawPath(heap2);
    Headframe(p, w * 0.3, ground, h * 0.42);
    // Headframe left the brush empty, so it has to be set again. Its pen stays in force and
    // outlines the hall and the chimney in the same colour.
    p.setBrush(kSilhouette);
    p.drawRect(QRectF(w * 0.12, ground - h * 0.12, w * 0.14, h * 0.12));
    p.drawRect(QRectF(w * 0.14, ground - h * 0.3, w * 0.025, h * 0.18));
    Smoke(p, QPointF(w * 0.152, ground - h * 0.3), h * 0.012, QColor(0x9A, 0x9E, 0x96, 120), 5);
    // A rail track with loaded wagons.
    p.setPen(QPen(kSilhouette, h * 0.006));
    p.drawLine(QPointF(0, ground + h * 0.06), QPointF(w, ground + h * 0.03));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const qreal x = w * (0.4 + i * 0.09);
        // The track climbs by 0.03h from the left edge to the right, and the same slope is taken
        // off here so that the wagons run parallel to it. At x = 0.4w that is 0.012h.
        const qreal y = ground + h * 0.055 - (x / w) * h * 0.03;
        p.setBrush(kSilhouette);
        p.drawRect(QRectF(x, y - h * 0.05, w * 0.07, h * 0.045));
        p.setBrush(QColor(0x14, 0x18, 0x1A));
        p.drawEllipse(QPointF(x + w * 0.035, y - h * 0.05), w * 0.032, h * 0.018);
    }
    if (level >= 13) {
        // Gasification: a flame over a pipe, the coal burned underground.
        p.setBrush(QColor(0xF0, 0x9A, 0x3A, 220));
        p.drawEllipse(QPointF(w * 0.9, ground - h * 0.36), w * 0.012, h * 0.035);
        p.setBrush(kSilhouette);
        // Drawn after the flame, so the pipe's mouth covers the flame's lowest 0.005h.
        p.drawRect(QRectF(w * 0.895, ground - h * 0.33, w * 0.01, h * 0.33));
    }
}

void Derrick(QPainter& p, qreal x, qreal ground, qreal s) {
    p.setPen(QPen(kSilhouette, std::max(1.0, s * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x - s * 0.22, ground), QPointF(x, ground - s));
    p.drawLine(QPointF(x + s * 0.22, ground), QPointF(x, ground - s));
    for (int i = 1; i < 6; ++i) {
        const qreal yy = ground - s * i / 6.0;
        const qreal half = s * 0.22 * (1 - i / 6.0);
        p.drawLine(QPointF(x - half, yy), QPointF(x + half, yy));
        // Each brace runs from the left end of a rung to the right end of the next one up. The
        // fifth rung has none, because above it the legs meet in a point.
        if (i < 5) p.drawLine(QPointF(x - half, yy), QPointF(x + s * 0.22 * (1 - (i + 1) / 6.0), ground - s * (i + 1) / 6.0));
    }
}

void PumpJack(QPainter& p, qreal x, qreal ground, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(kSilhouette);
    QPainterPath post(QPointF(x - s * 0.15, ground));
    post.lineTo(x, ground - s * 0.55);
    post.lineTo(x + s * 0.15, ground);
    post.closeSubpath();
    p.drawPath(post);
    p.setPen(QPen(kSilhouette, s * 0.08, Qt::SolidLine, Qt::RoundCap));
    // The beam passes x at about 0.555 s, just over the tip of the post at 0.55 s. Moving either
    // end means checking that it still rests there.
    p.drawLine(QPointF(x - s * 0.5, ground - s * 0.45), QPointF(x + s * 0.45, ground - s * 0.65));
    p.setPen(Qt::NoPen);
    QPainterPath head(QPointF(x - s * 0.5, ground - s * 0.62));
    head.quadTo(QPointF(x - s * 0.68, ground - s * 0.45), QPointF(x - s * 0.5, ground - s * 0.28));
    head.closeSubpath();
    p.drawPath(head);
    p.setPen(QPen(kSilhouette, s * 0.02));
    // The head's curve bulges out to x - 0.59 s, so the rod at 0.6 s hangs right in front of it.
    p.drawLine(QPointF(x - s * 0.6, ground - s * 0.45), QPointF(x - s * 0.6, ground));
}

void Drilling(QPainter& p, qreal w, qreal h, int level) {
    const qreal ground = h * 0.8;
    Derrick(p, w * 0.24, ground, h * 0.5);
    PumpJack(p, w * 0.46, ground, h * 0.18);
    PumpJack(p, w * 0.58, ground, h * 0.13);
    // Storage tanks and the refinery's flare.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(kSilhouette);
        p.drawRect(QRectF(w * (0.7 + i * 0.08), ground - h * 0.1, w * 0.065, h * 0.1));
        p.setBrush(QColor(0x35, 0x52, 0x52));
        // The lid is centred on the tank's upper edge and painted after the body, which makes the
        // flat rectangle look round.
        p.drawEllipse(QRectF(w * (0.7 + i * 0.08), ground - h * 0.115, w * 0.065, h * 0.03));
    }
    p.setBrush(kSilhouette);
    p.drawRect(QRectF(w * 0.95, ground - h * 0.32, w * 0.012, h * 0.32));
    p.setBrush(QColor(0xF0, 0x9A, 0x3A, 230));
    // The flame's lower end, 0.35h - 0.03h = 0.32h above the ground, meets the top of the flare
    // stack.
    p.drawEllipse(QPointF(w * 0.956, ground - h * 0.35), w * 0.01, h * 0.03);
    if (level >= 11) {
        // Offshore: a platform on the water beyond.
        p.setBrush(QColor(0x4E, 0x7A, 0x88, 200));
        p.drawRect(QRectF(0, ground - h * 0.02, w * 0.14, h * 0.03));
        p.setBrush(kSilhouette);
        p.drawRect(QRectF(w * 0.03, ground - h * 0.09, w * 0.08, h * 0.02));
        // The legs end 0.01h above the ground line, inside the strip of water painted before them.
        p.drawRect(QRectF(w * 0.04, ground - h * 0.07, w * 0.008, h * 0.06));
        p.drawRect(QRectF(w * 0.09, ground - h * 0.07, w * 0.008, h * 0.06));
    }
}

// A smoking cooling tower.
void SmokingTower(QPainter& p, qreal x, qreal ground, qreal s) {
    CoolingTower(p, x, ground, s, kSilhouette);
    Smoke(p, QPointF(x - s * 0.1, ground - s), s * 0.05, QColor(0xEE, 0xF2, 0xEC, 140), 5);
}

void Nuclear(QPainter& p, qreal w, qreal h, int level) {
    const qreal ground = h * 0.8;
    SmokingTower(p, w * 0.3, ground, h * 0.4);
    SmokingTower(p, w * 0.45, ground, h * 0.34);
    // The reactor dome and its hall.
    p.setPen(Qt::NoPen);
    p.setBrush(kSilhouette);
    p.drawRect(QRectF(w * 0.56, ground - h * 0.12, w * 0.2, h * 0.12));
    // Qt counts angles in sixteenths of a degree, so 180 * 16 gives the upper half. The ellipse's
    // centre is 0.12h above the ground, at the hall's roof, and the dome rests on it.
    p.drawChord(QRectF(w * 0.6, ground - h * 0.26, w * 0.12, h * 0.28), 0, 180 * 16);
    p.setBrush(QColor(0xF6, 0xD2, 0x8A, 200));
    for (int i = 0; i < 5; ++i) p.drawRect(QRectF(w * (0.575 + i * 0.035), ground - h * 0.07, w * 0.015, h * 0.02));
    // Power lines leaving the plant.
    p.setPen(QPen(kSilhouette, h * 0.005));
    for (int i = 0; i < 3; ++i) {
        const qreal x = w * (0.8 + i * 0.08);
        p.drawLine(QPointF(x, ground), QPointF(x, ground - h * 0.2));
        p.drawLine(QPointF(x - w * 0.015, ground - h * 0.18), QPointF(x + w * 0.015, ground - h * 0.18));
    }
    p.setPen(QPen(QColor(0x1E, 0x33, 0x36, 160), h * 0.003));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        QPainterPath wire(QPointF(w * (0.8 + i * 0.08), ground - h * 0.18));
        // The control point is 0.04h below the ends, which makes the wire sag by 0.02h. Two wires
        // join the three masts at 0.80w, 0.88w and 0.96w.
        wire.quadTo(QPointF(w * (0.84 + i * 0.08), ground - h * 0.14), QPointF(w * (0.88 + i * 0.08), ground - h * 0.18));
        p.drawPath(wire);
    }
    if (level >= 20) {
        // Fusion: a glowing ring over the hall.
        p.setPen(QPen(QColor(0xB8, 0xE0, 0xFF, 220), h * 0.012));
        // The empty brush set for the wires is still needed here, or the ring would be a filled
        // disc.
        p.drawEllipse(QPointF(w * 0.66, ground - h * 0.42), w * 0.07, h * 0.05);
    }
}

void Renewables(QPainter& p, qreal w, qreal h, int level) {
    const qreal ground = h * 0.8;
    // From left to right the size falls from 0.34h to 0.22h and the foot steps up by 0.01h, so the
    // row recedes.
    for (int i = 0; i < 5; ++i) Turbine(p, QPointF(w * (0.08 + i * 0.1), ground - h * 0.01 * i), h * (0.34 - i * 0.03), 0.4 + i * 0.7, kSilhouette, 0.035);
    // Solar panels catching the light.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const qreal x = w * (0.58 + i * 0.065);
        QPainterPath panel(QPointF(x, ground + h * 0.04));
        // The upper edge is shifted right by 0.015w, which tilts the panel. A panel takes up 0.06w
        // of its 0.065w step.
        panel.lineTo(x + w * 0.015, ground - h * 0.02);
        panel.lineTo(x + w * 0.06, ground - h * 0.02);
        panel.lineTo(x + w * 0.045, ground + h * 0.04);
        panel.closeSubpath();
        p.setBrush(QColor(0x3A, 0x5E, 0x8A));
        p.drawPath(panel);
        p.setBrush(QColor(0xF6, 0xD2, 0x8A, 110));
        p.drawRect(QRectF(x + w * 0.02, ground - h * 0.015, w * 0.02, h * 0.01));
    }
    if (level >= 20) {
        // A solar mirror in orbit, sending its power down.
        p.setBrush(QColor(0xB8, 0xD4, 0xF0, 220));
        p.drawRect(QRectF(w * 0.72, h * 0.1, w * 0.12, h * 0.03));
        p.setPen(QPen(QColor(0xF6, 0xD2, 0x8A, 120), h * 0.006, Qt::DashLine));
        p.drawLine(QPointF(w * 0.78, h * 0.13), QPointF(w * 0.78, ground - h * 0.05));
    }
}

// The laboratory of the research dialog: a flask and gears before the landscape.
void Lab(QPainter& p, qreal w, qreal h) {
    // Lab lays its own backdrop because ResearchScene returns right after it, before reaching the
    // shared one.
    Ground(p, w, h, 0.7);
    const qreal ground = h * 0.84;
    Foreground(p, w, h, ground);
    const QPointF c(w * 0.5, h * 0.52);
    // Taking the shorter side keeps the flask's shape in a wide or a tall picture: 320 by 200
    // gives s = 68.
    const qreal s = std::min(w, h) * 0.34;
    // A gear behind the flask.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x4C, 0x4A));
    QPainterPath gear;
    for (int i = 0; i < 24; ++i) {
        const qreal a = i * M_PI / 12;
        // Corners 15 degrees apart alternate between two radii, which gives twelve teeth. After
        // the factor 0.6 below they lie at 0.57 s and 0.468 s.
        const qreal r = (i % 2 == 0) ? s * 0.95 : s * 0.78;
        const QPointF pt = QPointF(w * 0.62, h * 0.38) + QPointF(std::cos(a), std::sin(a)) * r * 0.6;
        if (i == 0) gear.moveTo(pt); else gear.lineTo(pt);
    }
    gear.closeSubpath();
    p.drawPath(gear);
    p.setBrush(QColor(0x3C, 0x5E, 0x62));
    p.drawEllipse(QPointF(w * 0.62, h * 0.38), s * 0.18, s * 0.18);
    // The flask with its green liquid and bubbles.
    QPainterPath flask(QPointF(c.x() - s * 0.12, c.y() - s * 0.7));
    flask.lineTo(c.x() - s * 0.12, c.y() - s * 0.2);
    flask.lineTo(c.x() - s * 0.55, c.y() + s * 0.55);
    flask.quadTo(QPointF(c.x(), c.y() + s * 0.72), QPointF(c.x() + s * 0.55, c.y() + s * 0.55));
    flask.lineTo(c.x() + s * 0.12, c.y() - s * 0.2);
    flask.lineTo(c.x() + s * 0.12, c.y() - s * 0.7);
    flask.closeSubpath();
    p.setBrush(QColor(0xEE, 0xF2, 0xEC, 70));
    p.setPen(QPen(QColor(0xEE, 0xF2, 0xEC, 220), std::max(1.5, s * 0.04)));
    p.drawPath(flask);
    // The surface lies 0.22 s below c, where the flask's slanted wall is about 0.36 s from the
    // middle. A change to the flask's outline needs new numbers here.
    QPainterPath liquid(QPointF(c.x() - s * 0.36, c.y() + s * 0.22));
    liquid.lineTo(c.x() - s * 0.55, c.y() + s * 0.55);
    liquid.quadTo(QPointF(c.x(), c.y() + s * 0.72), QPointF(c.x() + s * 0.55, c.y() + s * 0.55));
    liquid.lineTo(c.x() + s * 0.36, c.y() + s * 0.22);
    liquid.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4F, 0xA3, 0x86, 230));
    p.drawPath(liquid);
    p.setBrush(QColor(0xEE, 0xF2, 0xEC, 170));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(c.x() + (i - 1.5) * s * 0.12, c.y() + s * (0.1 - i * 0.22)), s * 0.045, s * 0.045);
}

}  // namespace

// Subjects other than "lab" and "area" throw before anything is painted. An unknown area number
// throws only after the backdrop is on the painter, so the caller must not use the picture then.
void ResearchScene(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    const QString subject = Opt(e, "subject");
    if (subject == "lab") {
        Lab(p, w, h);
        return;
    }
    if (subject != "area") throw std::runtime_error("unknown research subject " + subject.toStdString());
    const int area = Num(e, "area");
    const int level = Num(e, "level");
    // In area 3 the sun moves to the left of the first cooling tower at 0.3w; at 0.8w it would
    // stand behind the first power mast.
    Ground(p, w, h, area == 3 ? 0.18 : 0.8);
    const qreal ground = area == 0 ? h * 0.84 : h * 0.8;
    Foreground(p, w, h, ground);
    // A further area needs a case here, and its scene must stand on the same ground line as the
    // foreground above.
    switch (area) {
        case 0: Biotech(p, w, h, level); break;
        case 1: Coal(p, w, h, level); break;
        case 2: Drilling(p, w, h, level); break;
        case 3: Nuclear(p, w, h, level); break;
        case 4: Renewables(p, w, h, level); break;
        default: throw std::runtime_error("unknown research area " + std::to_string(area));
    }
}

}  // namespace pictures
