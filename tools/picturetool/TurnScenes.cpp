// The turn screen's pictures, drawn in the manner of the start screen's landscape: hills, low
// sun, silhouettes of towns and plants. Backgrounds behind text are pale, so text reads on them.
#include "TurnScenes.h"

#include "Animation.h"
#include "Common.h"

#include "platform/ui/Skin.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>

namespace pictures {

namespace {

// Paints one manifest picture onto a caller's QPainter, choosing the scene from the entry's
// options. TurnScene reads the subject and its numbers and hands width, height and options to one
// scene function; TurnGlyph does the same for small icons on a key colour. Scenes paint back to
// front: a ground first, then silhouettes from shape helpers placed by fractions of the picture's
// size. The painter's pen and brush are the shared state: helpers set them and never restore them,
// so code after a helper call must set what it needs. Unknown subjects, sheets, build kinds and
// icons raise std::runtime_error.
const QColor kGlyphKey(0x1C, 0x29, 0x31);

// The pale ground of a sheet: a light sky and two soft ridges.
void PaleGround(QPainter& p, qreal w, qreal h, const QColor& land = QColor(0x9F, 0xB8, 0x95)) {
    // The sky is opaque and covers the whole picture, so this must run before anything else is
    // drawn. The ridges on top are translucent: setAlpha replaces whatever alpha the land colour
    // came with, so a caller can tint the land but not make it stronger.
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(0xE9, 0xEE, 0xE2));
    sky.setColorAt(0.7, QColor(0xF3, 0xF0, 0xDD));
    sky.setColorAt(1, QColor(0xEC, 0xEA, 0xD4));
    p.fillRect(QRectF(0, 0, w, h), sky);
    QColor far = land;
    far.setAlpha(70);
    QColor near = land.darker(110);
    near.setAlpha(95);
    Ridge(p, w, h, h * 0.80, h * 0.03, 0.4, far);
    Ridge(p, w, h, h * 0.90, h * 0.025, 2.1, near);
}

// The foot is the middle of the base. The body narrows from 0.36 to 0.2 of the height and ends at
// 0.7 of it; the hub sits just above, at 0.72. The sails are half the height long, so the highest
// one reaches about 1.16 heights above the foot: leave room for it above the nominal size.
void Windmill(QPainter& p, QPointF foot, qreal height, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body(QPointF(foot.x() - height * 0.18, foot.y()));
    body.lineTo(foot.x() - height * 0.1, foot.y() - height * 0.7);
    body.lineTo(foot.x() + height * 0.1, foot.y() - height * 0.7);
    body.lineTo(foot.x() + height * 0.18, foot.y());
    body.closeSubpath();
    p.drawPath(body);
    // The floor of one pixel takes effect below a height of 20, where 5% would give a sail too
    // thin to see.
    p.setPen(QPen(c, std::max(1.0, height * 0.05)));
    const QPointF hub(foot.x(), foot.y() - height * 0.72);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns from a start of 0.5 radians, so the sails stand askew instead of forming
        // an upright cross.
        const qreal a = 0.5 + i * M_PI / 2;
        p.drawLine(hub, hub + QPointF(std::cos(a), std::sin(a)) * height * 0.5);
    }
}

// A tapered lattice tower centred on x, s high and half of s wide at the ground. It leaves a pen
// of the given colour and no brush on the painter, so a filled shape that follows needs its own
// brush, and its own pen if it should have no outline.
void Derrick(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(QPen(c, std::max(1.0, s * 0.05)));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x - s * 0.25, ground), QPointF(x, ground - s));
    p.drawLine(QPointF(x + s * 0.25, ground), QPointF(x, ground - s));
    for (int i = 1; i < 4; ++i) {
        const qreal yy = ground - s * i / 4.0;
        // The half width shrinks at the same rate as the legs close in, so each crossbar ends
        // exactly on them: at i = 2 the bar is at half the height and reaches s * 0.125 to either
        // side.
        const qreal half = s * 0.25 * (1 - i / 4.0);
        p.drawLine(QPointF(x - half, yy), QPointF(x + half, yy));
    }
}

// Here x is the foot of the wall's left face, not the middle. The water lies from x - s to x, and
// the wall runs on to x + s * 0.5 at the ground, with its crest at 0.55 of s above the 0.45 of the
// water. The whole shape is therefore 1.5 s wide.
void Dam(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c, const QColor& water) {
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawRect(QRectF(x - s, ground - s * 0.45, s, s * 0.45));
    p.setBrush(c);
    QPainterPath wall(QPointF(x, ground));
    wall.lineTo(x + s * 0.12, ground - s * 0.55);
    wall.lineTo(x + s * 0.3, ground - s * 0.55);
    wall.lineTo(x + s * 0.5, ground);
    wall.closeSubpath();
    p.drawPath(wall);
}

// Draws n leaning panels from x to the right, each on a short post. A panel is s wide including
// its slant and the next starts 1.1 s further on, so the row covers s * (1.1 * n - 0.1): four
// panels take 4.3 s. With n of zero nothing is drawn.
void Solar(QPainter& p, qreal x, qreal ground, qreal s, int n, const QColor& c) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        QPainterPath panel(QPointF(x + i * s * 1.1, ground - s * 0.15));
        panel.lineTo(x + i * s * 1.1 + s * 0.3, ground - s * 0.55);
        panel.lineTo(x + i * s * 1.1 + s, ground - s * 0.55);
        panel.lineTo(x + i * s * 1.1 + s * 0.7, ground - s * 0.15);
        panel.closeSubpath();
        p.setBrush(c);
        p.drawPath(panel);
        p.setBrush(c.darker(140));
        p.drawRect(QRectF(x + i * s * 1.1 + s * 0.45, ground - s * 0.15, s * 0.06, s * 0.15));
    }
}

void Ship(QPainter& p, qreal x, qreal water, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath hull(QPointF(x, water - s * 0.2));
    hull.lineTo(x + s, water - s * 0.2);
    hull.lineTo(x + s * 0.85, water);
    hull.lineTo(x + s * 0.1, water);
    hull.closeSubpath();
    p.drawPath(hull);
    p.drawRect(QRectF(x + s * 0.2, water - s * 0.38, s * 0.5, s * 0.18));
}

void Person(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(x, ground - s * 0.88), s * 0.12, s * 0.12);
    QPainterPath body(QPointF(x - s * 0.18, ground));
    body.lineTo(x - s * 0.14, ground - s * 0.72);
    body.lineTo(x + s * 0.14, ground - s * 0.72);
    body.lineTo(x + s * 0.18, ground);
    body.closeSubpath();
    p.drawPath(body);
}

// The two points must differ, because the direction is found by dividing by the distance between
// them.
void Arrow(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& c) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    // The shaft ends 2.2 widths before the tip, where the head begins, so its round cap stays
    // hidden under the head and does not blunt the point. With a width of h * 0.035 and a tip at h
    // * 0.55, the shaft stops at h * 0.473.
    const QPointF base = to - u * width * 2.2;
    p.drawLine(from, base);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath head(to);
    head.lineTo(base + n * width * 1.6);
    head.lineTo(base - n * width * 1.6);
    head.closeSubpath();
    p.drawPath(head);
}

// ---- sheets ----

void SocietySheet(QPainter& p, qreal w, qreal h, int era) {
    // The era picks the row of buildings: houses for 0, blocks for 1, and taller blocks with trees
    // for any other value. The turbines on the left need exactly 2; every other era gets trees
    // there.
    PaleGround(p, w, h);
    const qreal ground = h * 0.86;
    const QColor town(0x6F, 0x86, 0x80, 70);
    const QColor lit(0xF3, 0xF0, 0xDD, 120);
    const qreal u = h * 0.02;
    for (int i = 0; i < 14; ++i) {
        // The step follows the picture's height and not its width, so the last building starts 13
        // * 5.2 * u, about 1.35 h, right of w * 0.52. In a picture less than about three times as
        // wide as high, the end of the row falls outside the right edge.
        const qreal x = w * 0.52 + i * u * 5.2;
        if (era == 0) {
            // The remainder varies the heights without random numbers, so the same entry gives the
            // same picture on each run. Here the row repeats 3, 6, 5, 4 units; smoke goes to i =
            // 1, 5, 9 and 13, which are the 6-unit houses.
            House(p, x, ground, u * 4, u * (3 + (i * 7) % 4), town);
            if (i % 4 == 1) Smoke(p, QPointF(x + u * 2, ground - u * 9), u, QColor(0x8A, 0x8E, 0x86, 50));
        } else if (era == 1) {
            Block(p, x, ground, u * 4.4, u * (7 + (i * 5) % 7), town, lit);
        } else {
            // Multiplying by 7 modulo 12 runs through all twelve remainders before repeating, so
            // the heights lie between 10 and 21 units, with no two alike among the first twelve.
            Block(p, x, ground, u * 4.4, u * (10 + (i * 7) % 12), town, lit);
            if (i % 3 == 0) Tree(p, x + u * 5, ground, u * 5, QColor(0x5F, 0x93, 0x6A, 80));
        }
    }
    if (era == 2)
        for (int i = 0; i < 4; ++i) Turbine(p, QPointF(w * (0.08 + i * 0.07), ground - u * 2), u * 9, 0.5 + i, QColor(0x6F, 0x86, 0x80, 80));
    else
        for (int i = 0; i < 5; ++i) Tree(p, w * (0.06 + i * 0.06), ground, u * 6, QColor(0x5F, 0x93, 0x6A, 70));
}

// The values a and b are levels, and each level keeps what the lower ones drew: a = 3 shows the
// derricks, the crop row and the flame together. The values c and d act as switches at 1. Every
// item has its own place along the width, so a new one needs a free stretch.
void EnergySheet(QPainter& p, qreal w, qreal h, int a, int b, int c, int d) {
    PaleGround(p, w, h);
    const qreal ground = h * 0.86;
    const QColor plant(0x6F, 0x80, 0x86, 75);
    const qreal u = h * 0.02;
    // Coal is always there: a headframe and a stack.
    Derrick(p, w * 0.04, ground, u * 8, plant);
    Factory(p, w * 0.08, ground, u * 9, plant, QColor(0x8A, 0x8E, 0x86, 45));
    if (a >= 1) for (int i = 0; i < 3; ++i) Derrick(p, w * (0.24 + i * 0.03), ground, u * (7 + i), plant);
    if (a >= 2) for (int i = 0; i < 6; ++i) Tree(p, w * (0.35 + i * 0.015), ground, u * 3, QColor(0x8F, 0xA8, 0x5A, 80));
    if (a >= 3) {
        p.setBrush(QColor(0xE3, 0xA8, 0x3B, 70));
        // The flame covers 8.4 to 11.6 units above the ground while the stack below it is 9 high,
        // so the two overlap and no gap shows between them.
        p.drawEllipse(QPointF(w * 0.47, ground - u * 10), u * 0.8, u * 1.6);
        p.setBrush(plant);
        p.drawRect(QRectF(w * 0.47 - u * 0.3, ground - u * 9, u * 0.6, u * 9));
    }
    if (a >= 4) {
        p.setBrush(plant);
        for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(w * 0.50 + i * u * 3.2, ground - u * 3, u * 3, u * 3));
    }
    if (a >= 5) {
        // The water lies across the ground line, from one unit above it to two below. The derrick
        // in it is given ground - u as its base so that it stands on the surface.
        p.setBrush(QColor(0x6F, 0x9A, 0xB0, 50));
        p.drawRect(QRectF(w * 0.86, ground - u, w * 0.14, u * 3));
        Derrick(p, w * 0.93, ground - u, u * 7, plant);
    }
    if (b >= 1) Dam(p, w * 0.66, ground, u * 9, plant, QColor(0x6F, 0x9A, 0xB0, 60));
    if (b >= 2) Solar(p, w * 0.71, ground, u * 2.6, 4, QColor(0x4A, 0x6F, 0x9A, 70));
    if (c >= 1) {
        CoolingTower(p, w * 0.80, ground, u * 9, plant);
        Smoke(p, QPointF(w * 0.80, ground - u * 10), u, QColor(0xF6, 0xF4, 0xEC, 90));
    }
    if (d >= 1) {
        // The ship is set one unit below the ground line. Without trade by ship, the other branch
        // draws a line globe in the upper right: a circle, a narrow ellipse as a meridian and a
        // line as the equator.
        Ship(p, w * 0.58, ground + u, u * 6, plant);
    } else {
        p.setPen(QPen(QColor(0x6F, 0x86, 0x80, 45), u * 0.3));
        p.setBrush(Qt::NoBrush);
        const QPointF g(w * 0.92, h * 0.22);
        p.drawEllipse(g, u * 6, u * 6);
        p.drawEllipse(g, u * 2.6, u * 6);
        p.drawLine(g - QPointF(u * 6, 0), g + QPointF(u * 6, 0));
    }
}

void FoodSheet(QPainter& p, qreal w, qreal h, int drought, int flood, int trade) {
    // Drought changes the land's colour here, the field rows further down and what is added on top
    // of them. Drought, flood and trade are tested separately, so any mix can appear in one sheet.
    PaleGround(p, w, h, drought ? QColor(0xC8, 0xB0, 0x7A) : QColor(0x9F, 0xB8, 0x95));
    const qreal ground = h * 0.86;
    const qreal u = h * 0.02;
    // Fields in rows.
    for (int i = 0; i < 8; ++i) {
        p.setPen(QPen(drought ? QColor(0xB0, 0x8A, 0x50, 70) : QColor(0x7A, 0x9E, 0x5A, 70), u * 0.4));
        // The rows are 0.9 units apart at the left edge and 1.1 at the right end, so they fan out
        // slightly. The lowest starts 6.3 units below the ground line; the sheet has 7 there, so
        // all eight stay inside.
        p.drawLine(QPointF(0, ground + i * u * 0.9), QPointF(w * 0.55, ground - u * 2 + i * u * 1.1));
    }
    if (drought) {
        p.setPen(QPen(QColor(0x9A, 0x70, 0x40, 70), u * 0.25));
        for (int i = 0; i < 12; ++i)
            p.drawLine(QPointF(w * (0.03 + i * 0.04), h * 0.93), QPointF(w * (0.05 + i * 0.04), h * 0.97));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF2, 0xC0, 0x60, 60));
        p.drawEllipse(QPointF(w * 0.1, h * 0.2), u * 6, u * 6);
    }
    if (flood) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6F, 0x9A, 0xB0, 60));
        // The height is worked out so that the rectangle ends exactly at the bottom edge: it
        // starts at ground - u and is h - ground + u high. The houses follow it, so they stand in
        // the water and are not hidden by it.
        p.drawRect(QRectF(w * 0.6, ground - u, w * 0.4, h - ground + u));
        for (int i = 0; i < 3; ++i) House(p, w * (0.68 + i * 0.07), ground, u * 3, u * 2.4, QColor(0x6F, 0x86, 0x80, 70));
    }
    for (int i = 0; i < 4; ++i) Tree(p, w * (0.6 + i * 0.03), ground - u * 2, u * 5, QColor(0x5F, 0x93, 0x6A, 60));
    if (trade) Ship(p, w * 0.86, ground + u * 2, u * 7, QColor(0x6F, 0x86, 0x80, 80));
}

void PollutionSheet(QPainter& p, qreal w, qreal h) {
    PaleGround(p, w, h, QColor(0xA8, 0xAE, 0x98));
    const qreal ground = h * 0.86;
    const qreal u = h * 0.02;
    for (int i = 0; i < 3; ++i)
        Factory(p, w * (0.62 + i * 0.1), ground, u * (7 + i * 2), QColor(0x6F, 0x80, 0x86, 70), QColor(0x8A, 0x8E, 0x86, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6F, 0x9A, 0xB0, 45));
    p.drawRect(QRectF(0, ground + u, w * 0.5, u * 2));
}

void InfoSheet(QPainter& p, qreal w, qreal h) {
    // An opaque fill under a square grid. The spacing is a fixed 40 pixels and not a share of the
    // size, so a larger sheet gets more squares and not larger ones: a width of 100 has lines at
    // 0, 40 and 80.
    p.fillRect(QRectF(0, 0, w, h), QColor(0xF1, 0xF1, 0xE4));
    p.setPen(QPen(QColor(0xC8, 0xCC, 0xB8), 1));
    for (qreal x = 0; x < w; x += 40) p.drawLine(QPointF(x, 0), QPointF(x, h));
    for (qreal y = 0; y < h; y += 40) p.drawLine(QPointF(0, y), QPointF(w, y));
}

// The ground behind an event page's lines: the pale sky and ridges of a sheet, the low sun's
// glow and the landscape's turbines and town, so faint that the lines and the response list
// read on every part of it.
void EventSheet(QPainter& p, qreal w, qreal h) {
    PaleGround(p, w, h);
    SunGlow(p, w, h, QPointF(w * 0.80, h * 0.86), h * 0.9, 45);
    const qreal ground = h * 0.84;
    // An alpha of 38 is about 15% cover. Turbines, houses and stack all share it, so this single
    // value decides how strongly the whole town shows behind the text.
    const QColor faint(0x6F, 0x86, 0x80, 38);
    for (int i = 0; i < 5; ++i)
        Turbine(p, QPointF(w * (0.04 + 0.045 * i), ground + (i % 2) * h * 0.01), h * (0.30 - 0.03 * (i % 3)),
                0.4 + i * 0.7, faint, 0.03);
    const qreal u = h * 0.02;
    for (int i = 0; i < 9; ++i) House(p, w * 0.70 + i * u * 4.6, ground, u * 3.8, u * (3 + (i * 5) % 4), faint);
    p.setPen(Qt::NoPen);
    p.setBrush(faint);
    // The stack takes the place a tenth house would have, 9 * 4.6 units after the first. If the
    // number of houses or their step changes, this 9 and 4.6 must change too.
    p.drawRect(QRectF(w * 0.70 + 9 * u * 4.6, ground - u * 12, u * 1.4, u * 12));
}

// ---- small scenes ----

void Government(QPainter& p, qreal w, qreal h, int era, int freedom) {
    // The era only moves the last argument of the ground, 0.2, 0.45 or 0.7 for eras 0 to 2. What
    // is built on it depends on freedom alone: zero gives a dark block with a tower, anything else
    // a pale domed hall.
    DuskGround(p, w, h, 0.2 + 0.25 * era);
    const qreal ground = h * 0.84;
    const qreal s = h * 0.55;
    const QColor stone = freedom ? QColor(0xE6, 0xE0, 0xCC) : QColor(0x8A, 0x6A, 0x5A);
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    const qreal cx = w * 0.5;
    p.drawRect(QRectF(cx - s * 0.7, ground - s * 0.45, s * 1.4, s * 0.45));
    if (freedom) {
        // Qt counts these angles in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. The box is centred at 0.45 of s above the ground, which is the hall's roof
        // line, so the flat side of the dome lies right on the roof.
        p.drawChord(QRectF(cx - s * 0.3, ground - s * 0.8, s * 0.6, s * 0.7), 0, 180 * 16);
        p.setBrush(stone.darker(130));
        // The columns run from cx - 0.6 s to cx + 0.61 s, nearly symmetrical on a hall that
        // reaches 0.7 s to either side.
        for (int i = 0; i < 6; ++i) p.drawRect(QRectF(cx - s * 0.6 + i * s * 0.23, ground - s * 0.42, s * 0.06, s * 0.38));
        // Flags and a crowd that comes to vote.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0x4F, 0xA3, 0x86));
            p.drawRect(QRectF(cx - s * 0.9 + i * s * 0.9, ground - s * 0.95, s * 0.16, s * 0.1));
            p.setBrush(QColor(0x24, 0x36, 0x40));
            p.drawRect(QRectF(cx - s * 0.91 + i * s * 0.9, ground - s * 0.95, s * 0.02, s * 0.5));
        }
        // The people's feet are on the bottom edge of the picture and not on the ground line, and
        // they are drawn last, so they stand in front of the building.
        for (int i = 0; i < 7; ++i) Person(p, w * 0.1 + i * w * 0.12, h, h * 0.2, QColor(0x1B, 0x28, 0x30));
    } else {
        p.drawRect(QRectF(cx - s * 0.15, ground - s, s * 0.3, s));
        p.setBrush(QColor(0xC8, 0x5A, 0x44));
        p.drawRect(QRectF(cx + s * 0.15, ground - s * 0.98, s * 0.22, s * 0.14));
        for (int i = 0; i < 4; ++i) Person(p, w * 0.18 + i * w * 0.2, h, h * 0.24, QColor(0x3A, 0x24, 0x20));
    }
}

void Population(QPainter& p, qreal w, qreal h, int era, int policy) {
    DuskGround(p, w, h, 0.3 + 0.2 * era);
    static constexpr int kChildren[] = {5, 3, 2, 1};
    // The clamp keeps the table lookup in bounds for any option value: a policy below 0 gives five
    // children, one above 3 gives a single child.
    const int children = kChildren[std::clamp(policy, 0, 3)];
    const QColor adult = era == 0 ? QColor(0x3A, 0x2E, 0x28) : era == 1 ? QColor(0x24, 0x36, 0x40) : QColor(0x1F, 0x4A, 0x44);
    const qreal ground = h * 0.94;
    Person(p, w * 0.2, ground, h * 0.55, adult);
    Person(p, w * 0.34, ground, h * 0.5, adult);
    // The children stand a tenth of the width apart, so the fifth is at w * 0.88. A sixth would be
    // at w * 0.98 and its body would be cut by the edge in most shapes of picture.
    for (int i = 0; i < children; ++i) Person(p, w * (0.48 + i * 0.1), ground, h * 0.3, adult.lighter(160));
}

void Welfare(QPainter& p, qreal w, qreal h, int era, int level) {
    DuskGround(p, w, h, 0.15 + level * 0.05);
    const qreal ground = h * 0.9;
    const qreal u = h * 0.05;
    const QColor wall(0xD8, 0xCC, 0xB0);
    for (int i = 0; i < 4; ++i) {
        const qreal x = w * (0.05 + i * 0.16);
        // The factor goes from 170 at level 0 to 110 at level 10, so walls get lighter as welfare
        // rises. Block i has lit windows once the level is above i * 2: level 5 lights the first
        // three, and level 7 all four.
        Block(p, x, ground, u * 3, u * (4 + era * 2 + (i % 2) * 2), wall.darker(110 + (10 - level) * 6),
              level > i * 2 ? QColor(0xF8, 0xE0, 0xA8) : QColor(0x40, 0x48, 0x48));
    }
    if (level >= 4) {
        p.setBrush(Qt::white);
        // The white house with a cross appears from level 4 on. Both bars of the cross are centred
        // 2 units from the left wall and 3 above the ground, so the bars must be moved together.
        p.drawRect(QRectF(w * 0.72, ground - u * 5, u * 4, u * 5));
        p.setBrush(QColor(0xC8, 0x5A, 0x44));
        p.drawRect(QRectF(w * 0.72 + u * 1.6, ground - u * 4.2, u * 0.8, u * 2.4));
        p.drawRect(QRectF(w * 0.72 + u * 0.8, ground - u * 3.4, u * 2.4, u * 0.8));
    }
    // One tree for each level, in front along the bottom edge. The tenth stands at w * 0.895, so
    // the spacing is made for levels up to 10.
    for (int i = 0; i < level; ++i) Tree(p, w * (0.04 + i * 0.095), h, u * 3, QColor(0x4F, 0xA3, 0x86));
}

void Outlook(QPainter& p, qreal w, qreal h, int era, int k) {
    DuskGround(p, w, h, 0.3 + 0.15 * era);
    // A balance: trees on the left pan, goods on the right; it leans with the outlook.
    const QPointF pivot(w * 0.5, h * 0.38);
    // At k = 5 the beam is level; each step turns it by 0.07 radians, and k = 10 gives 0.35, about
    // 20 degrees. Because y grows downwards, a positive tilt lowers the right pan, the one with
    // the goods.
    const qreal tilt = (k - 5) * 0.07;
    const QPointF dir(std::cos(tilt), std::sin(tilt));
    const QPointF left = pivot - dir * w * 0.32;
    const QPointF right = pivot + dir * w * 0.32;
    p.setPen(QPen(QColor(0xEE, 0xF2, 0xEC), h * 0.03));
    p.drawLine(left, right);
    p.drawLine(pivot, QPointF(pivot.x(), h * 0.9));
    p.setPen(Qt::NoPen);
    // The steps of two give one item for every two points of the outlook. At k = 0 there are six
    // trees and one box, at k = 5 three of each, and at k = 10 one tree and six boxes, so neither
    // pan is empty in that range.
    for (int i = 0; i < 11 - k; i += 2) Tree(p, left.x() - w * 0.08 + i * w * 0.02, left.y(), h * 0.2, QColor(0x4F, 0xA3, 0x86));
    p.setBrush(QColor(0xE3, 0xA8, 0x3B));
    for (int i = 0; i < k + 1; i += 2) p.drawRect(QRectF(right.x() - w * 0.08 + i * w * 0.018, right.y() - h * 0.1, w * 0.03, h * 0.1));
}

void Renewables(QPainter& p, qreal w, qreal h, int modern, int solar, int advanced) {
    DuskGround(p, w, h, 0.5);
    const qreal ground = h * 0.86;
    const QColor c(0xEE, 0xF2, 0xEC);
    // Modern turbines take the place of the old windmill, while solar and advanced each add
    // something to the right of them and do not depend on the first choice.
    if (modern)
        for (int i = 0; i < 3; ++i) Turbine(p, QPointF(w * (0.12 + i * 0.13), ground), h * 0.45, 0.4 + i, c);
    else
        Windmill(p, QPointF(w * 0.22, ground), h * 0.5, QColor(0x3A, 0x2E, 0x28));
    if (solar) Solar(p, w * 0.52, ground + h * 0.05, h * 0.14, 3, QColor(0x2E, 0x4E, 0x7A));
    if (advanced) {
        Factory(p, w * 0.78, ground, h * 0.25, QColor(0x24, 0x36, 0x40), QColor(0xF6, 0xF4, 0xEC, 160));
    }
}

void Wind(QPainter& p, qreal w, qreal h, int era) {
    DuskGround(p, w, h, 0.55);
    const qreal ground = h * 0.86;
    // Era 0 has two windmills and any later era four turbines. Every second turbine is raised by
    // 4% of the height, which breaks up the straight row.
    if (era > 0)
        for (int i = 0; i < 4; ++i) Turbine(p, QPointF(w * (0.15 + i * 0.22), ground - (i % 2) * h * 0.04), h * 0.5, 0.3 + i * 0.8, QColor(0xEE, 0xF2, 0xEC));
    else
        for (int i = 0; i < 2; ++i) Windmill(p, QPointF(w * (0.3 + i * 0.4), ground), h * 0.55, QColor(0x3A, 0x2E, 0x28));
}

void Climate(QPainter& p, qreal w, qreal h, int emits, int uptake, int rising) {
    p.fillRect(QRectF(0, 0, w, h), QColor(0xF1, 0xF1, 0xE4));
    // The atmosphere band, reddening as its CO2 grows.
    QLinearGradient air(0, 0, 0, h * 0.3);
    air.setColorAt(0, rising ? QColor(0xE8, 0xA0, 0x88) : QColor(0xA8, 0xD0, 0xB8));
    // The band fades into the very colour of the fill below it, so it has no visible lower edge.
    // Change one of the two and the other must follow.
    air.setColorAt(1, QColor(0xF1, 0xF1, 0xE4));
    p.fillRect(QRectF(0, 0, w, h * 0.3), air);
    Ridge(p, w, h, h * 0.78, h * 0.03, 0.8, QColor(0x9F, 0xB8, 0x95));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6F, 0x9A, 0xB0));
    // The water is painted over the ridge's right part, so it has to come after it.
    p.drawRect(QRectF(w * 0.62, h * 0.8, w * 0.38, h * 0.2));
    Factory(p, w * 0.08, h * 0.82, h * 0.3, QColor(0x5B, 0x6E, 0x78), QColor(0x8A, 0x8E, 0x86, 120));
    for (int i = 0; i < 4; ++i) Tree(p, w * (0.45 + i * 0.04), h * 0.82, h * 0.18, QColor(0x4F, 0x93, 0x6A));
    if (emits) Arrow(p, QPointF(w * 0.2, h * 0.5), QPointF(w * 0.28, h * 0.12), h * 0.04, QColor(0xC8, 0x5A, 0x44));
    if (uptake) {
        // One arrow falls towards the trees and one towards the water. They end at h * 0.55 and h
        // * 0.72, above the treetops and the surface at h * 0.8, so the heads stay clear of what
        // they point to.
        Arrow(p, QPointF(w * 0.52, h * 0.14), QPointF(w * 0.52, h * 0.55), h * 0.035, QColor(0x3F, 0x8A, 0x5A));
        Arrow(p, QPointF(w * 0.8, h * 0.14), QPointF(w * 0.8, h * 0.72), h * 0.035, QColor(0x3A, 0x6F, 0x9A));
    }
}

void Nemesis(QPainter& p, qreal w, qreal h, int k) {
    p.fillRect(QRectF(0, 0, w, h), QColor(0x0C, 0x12, 0x1C));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Brightness and position come from the index by remainders, so the stars look scattered
        // but are the same on every run. The alpha stays between 60 and 219: i = 5 gives 60 + 185
        // % 160 = 85.
        p.setBrush(QColor(255, 255, 255, 60 + (i * 37) % 160));
        p.drawEllipse(QPointF(std::fmod(i * 53.7, w), std::fmod(i * 29.3, h)), 0.8, 0.8);
    }
    // The Earth below (the globe of the world-or-region choice), the rock above, and the fleet
    // that is ready between them.
    const int side = int(std::lround(h * 0.7 / 0.46));
    p.drawImage(QPointF(w * 0.3 - side / 2.0, h * 1.25 - side / 2.0), DrawGlobe(side, side, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x66, 0x58));
    p.drawEllipse(QPointF(w * 0.8, h * 0.2), h * 0.12, h * 0.1);
    p.setBrush(QColor(0xE3, 0xA8, 0x3B, 90));
    p.drawEllipse(QPointF(w * 0.88, h * 0.12), h * 0.05, h * 0.03);
    for (int i = 0; i < k; ++i) {
        const qreal a = M_PI * (1.05 + i * 0.085);
        // The ships lie on an arc over the Earth. The minus sign turns the arc round, so the first
        // is at the right end, near w * 0.8 and h * 0.68, and the sixth near the top at h * 0.3.
        // After twelve ships the angle passes a full turn and they would sink below the arc's
        // ends.
        const QPointF at(w * 0.45 + std::cos(a) * -w * 0.35, h * 0.75 + std::sin(a) * h * 0.45);
        p.setBrush(QColor(0xEE, 0xF2, 0xEC));
        QPainterPath ship(at + QPointF(0, -h * 0.04));
        ship.lineTo(at + QPointF(h * 0.025, h * 0.03));
        ship.lineTo(at + QPointF(-h * 0.025, h * 0.03));
        ship.closeSubpath();
        p.drawPath(ship);
    }
}

void Header(QPainter& p, qreal w, qreal h, const QString& kind, bool highlighted) {
    QLinearGradient g(0, 0, 0, h);
    // The open panel's header is a deeper leaf than the accent: its title, in paper, reads on it.
    const QColor tone = highlighted ? QColor(0x2A, 0x66, 0x52) : QColor(0x3A, 0x52, 0x5E);
    g.setColorAt(0, tone.lighter(125));
    g.setColorAt(1, tone.darker(115));
    p.fillRect(QRectF(0, 0, w, h), g);
    p.fillRect(QRectF(0, h - 1, w, 1), QColor(0, 0, 0, 80));
    // A small sign of the panel at its right end; the panel's title is its own label.
    const QColor c = plat::skin::kPaper;
    const qreal x = w - h * 0.9;
    const qreal y = h / 2;
    const qreal s = h * 0.34;
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (kind == "society") {
        p.drawEllipse(QPointF(x - s * 0.5, y - s * 0.45), s * 0.28, s * 0.28);
        p.drawEllipse(QPointF(x + s * 0.5, y - s * 0.45), s * 0.28, s * 0.28);
        // Both arcs are upper halves, centred under the heads at x - s * 0.5 and x + s * 0.5, and
        // so read as shoulders.
        p.drawArc(QRectF(x - s * 1.1, y, s * 1.2, s * 1.4), 0, 180 * 16);
        p.drawArc(QRectF(x - 0.1 * s, y, s * 1.2, s * 1.4), 0, 180 * 16);
    } else if (kind == "energy") {
        QPainterPath bolt(QPointF(x + s * 0.2, y - s));
        bolt.lineTo(x - s * 0.4, y + s * 0.1);
        bolt.lineTo(x + s * 0.05, y + s * 0.1);
        bolt.lineTo(x - s * 0.2, y + s);
        bolt.lineTo(x + s * 0.5, y - s * 0.15);
        bolt.lineTo(x + s * 0.02, y - s * 0.15);
        bolt.closeSubpath();
        p.drawPath(bolt);
    } else if (kind == "food") {
        p.drawLine(QPointF(x, y + s), QPointF(x, y - s));
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QPointF(x - s * 0.3, y - s * 0.6 + i * s * 0.45), s * 0.25, s * 0.15);
            p.drawEllipse(QPointF(x + s * 0.3, y - s * 0.6 + i * s * 0.45), s * 0.25, s * 0.15);
        }
    } else if (kind == "pollution") {
        p.drawRect(QRectF(x - s, y, s * 2, s));
        p.drawLine(QPointF(x + s * 0.6, y), QPointF(x + s * 0.6, y - s * 0.7));
        p.drawEllipse(QPointF(x + s * 0.2, y - s), s * 0.3, s * 0.22);
    } else {
        // Every other kind ends up here and gets a small bar chart, so a misspelt kind is not
        // reported. The three bars grow from 0.6 to 1.1 and 1.6 of s, all from the same base line.
        p.drawLine(QPointF(x - s, y + s), QPointF(x + s, y + s));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(x - s * 0.6 + i * s * 0.6, y + s), QPointF(x - s * 0.6 + i * s * 0.6, y + s - s * (0.6 + i * 0.5)));
    }
}

void Strip(QPainter& p, qreal w, qreal h) {
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(0xDE, 0xE2, 0xCC));
    // The right end has the same colour as the left with an alpha of 0, so the tint fades out
    // without changing hue. The opaque fill has to be under it, or the right side would stay
    // see-through.
    g.setColorAt(1, QColor(0xDE, 0xE2, 0xCC, 0));
    p.fillRect(QRectF(0, 0, w, h), QColor(0xF1, 0xF1, 0xE4));
    p.fillRect(QRectF(0, 0, w, h), g);
    p.fillRect(QRectF(0, h - 1, w, 1), QColor(0xC0, 0xC6, 0xAE));
}

void Undo(QPainter& p, qreal w, qreal h, const QString& dir, bool active) {
    QLinearGradient g(0, 0, 0, h);
    const QColor tone = active ? QColor(0x3E, 0x6E, 0x60) : QColor(0x2A, 0x36, 0x3C);
    g.setColorAt(0, tone.lighter(125));
    g.setColorAt(1, tone);
    p.fillRect(QRectF(0, 0, w, h), g);
    p.fillRect(QRectF(0, 0, w, 1), QColor(255, 255, 255, 50));
    const QColor c = active ? plat::skin::kPaper : QColor(0x6A, 0x78, 0x7C);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Only first, prev and last are compared. Any other direction counts as next: a single
    // triangle pointing right, with no error.
    const bool back = dir == "first" || dir == "prev";
    const bool far = dir == "first" || dir == "last";
    const qreal s = h * 0.28;
    auto triangle = [&](qreal cx) {
        QPainterPath t;
        // The sign mirrors the triangle about cx. Its tip is s away on the side it points to and
        // its base 0.7 s on the other, so it is 1.7 s long.
        const qreal sign = back ? -1 : 1;
        t.moveTo(cx + sign * s, h / 2);
        t.lineTo(cx - sign * s * 0.7, h / 2 - s);
        t.lineTo(cx - sign * s * 0.7, h / 2 + s);
        t.closeSubpath();
        p.drawPath(t);
    };
    if (far) {
        triangle(w / 2 - s * 0.7);
        triangle(w / 2 + s * 0.9);
        // The bar stands just beyond the outer tip. Pointing back, the first tip is at w / 2 - 1.7
        // s, where the bar ends; pointing forward, the second is at w / 2 + 1.9 s and the bar
        // starts at 1.95. The offsets differ because the triangles' centres are not symmetrical
        // about the middle.
        p.drawRect(QRectF(back ? w / 2 - s * 2.0 : w / 2 + s * 1.95, h / 2 - s, s * 0.3, s * 2));
    } else {
        triangle(w / 2);
    }
}

// Money: a bank of columns and steps in the low sun, stacks of coins before it.
void Money(QPainter& p, qreal w, qreal h) {
    DuskGround(p, w, h, 0.35, 0.25);
    // Details are measured in hundredths of the shorter side, so columns and coins keep their
    // proportions in wide and tall pictures, while the building's outline follows w and h.
    const qreal u = std::min(w, h) / 100;
    const qreal ground = h * 0.80;
    const QColor stone(0xE6, 0xDE, 0xC8), shade(0xB8, 0xAE, 0x96);
    const qreal left = w * 0.14, right = w * 0.86, top = ground - h * 0.36;
    p.setPen(Qt::NoPen);
    // Steps, columns, beam and pediment.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i % 2 ? shade : stone);
        // Each step is 2.2 units high and 2 units shorter at either end than the one below: the
        // overhang goes 6, 4, 2. The width loses 4 units per step to match, which keeps the stairs
        // centred.
        p.drawRect(QRectF(left - u * (6 - i * 2), ground - u * (i + 1) * 2.2, right - left + u * (12 - i * 4), u * 2.2));
    }
    // This is the top of the stairs, three steps of 2.2 units, and must change with their number
    // or height. The dark wall and the columns both stand on it.
    const qreal base = ground - u * 6.6;
    p.setBrush(QColor(0x3A, 0x44, 0x46));
    p.drawRect(QRectF(left, top, right - left, base - top));
    const int columns = 4;
    for (int i = 0; i < columns; ++i) {
        const qreal cx = left + (right - left) * (i + 0.5) / columns;
        // The gradient is in picture coordinates and not relative to the column, so each column
        // needs its own; a shared one would shade only the column it was built for.
        QLinearGradient g(cx - u * 4, 0, cx + u * 4, 0);
        g.setColorAt(0, stone);
        g.setColorAt(1, shade);
        p.setBrush(g);
        p.drawRect(QRectF(cx - u * 4, top, u * 8, base - top));
    }
    p.setBrush(stone);
    p.drawRect(QRectF(left - u * 4, top - u * 5, right - left + u * 8, u * 5));
    QPainterPath roof(QPointF(left - u * 6, top - u * 5));
    roof.lineTo((left + right) / 2, top - u * 22);
    roof.lineTo(right + u * 6, top - u * 5);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(QColor(0xE3, 0xB0, 0x3B));
    p.drawEllipse(QPointF((left + right) / 2, top - u * 11), u * 3.6, u * 3.6);
    // Stacks of gold coins on the near ground.
    p.setBrush(land::kNear);
    p.drawRect(QRectF(0, ground, w, h - ground));
    // Each pair is a place across the width and a number of coins, which is cast to int for the
    // loop. The tallest pile, 12 coins of 2.4 units, is 28.8 units high.
    const qreal stacks[][2] = {{0.22, 6}, {0.38, 9}, {0.56, 12}, {0.74, 8}};
    for (const auto& s : stacks) {
        const qreal cx = w * s[0];
        for (int k = 0; k < int(s[1]); ++k) {
            const qreal y = h * 0.96 - k * u * 2.4;
            p.setBrush(QColor(0xB5, 0x8A, 0x1A));
            p.drawRoundedRect(QRectF(cx - u * 7, y - u * 2.4, u * 14, u * 2.4), u * 1, u * 1);
            p.setBrush(QColor(0xF0, 0xC8, 0x50));
            p.drawRect(QRectF(cx - u * 6, y - u * 2.2, u * 12, u * 0.8));
        }
        p.setBrush(QColor(0xF6, 0xD6, 0x6A));
        // The lid is set from the same count as the loop, so it lies on the uppermost coin
        // whatever the height of the pile.
        p.drawEllipse(QPointF(cx, h * 0.96 - s[1] * u * 2.4 - u * 0.4), u * 7, u * 1.8);
    }
}

void Crisis(QPainter& p, qreal w, qreal h) {
    p.fillRect(QRectF(0, 0, w, h), QColor(0xF4, 0xE6, 0xD8));
    p.setPen(QPen(QColor(0xC0, 0xC6, 0xAE), 1));
    for (int i = 1; i < 4; ++i) p.drawLine(QPointF(0, h * i / 4), QPointF(w, h * i / 4));
    QPainterPath line(QPointF(w * 0.05, h * 0.55));
    line.lineTo(w * 0.25, h * 0.35);
    line.lineTo(w * 0.4, h * 0.45);
    line.lineTo(w * 0.55, h * 0.25);
    p.setPen(QPen(QColor(0x3F, 0x8A, 0x5A), h * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    // The arrow starts at the curve's last point and has the same width, so the rise in green runs
    // on into the fall in red. It is drawn last and covers the joint.
    Arrow(p, QPointF(w * 0.55, h * 0.25), QPointF(w * 0.92, h * 0.85), h * 0.06, QColor(0xC8, 0x3A, 0x2C));
}

void Tank(QPainter& p, qreal w, qreal h, const QString& what) {
    DuskGround(p, w, h, 0.5);
    const qreal ground = h * 0.9;
    p.setPen(Qt::NoPen);
    if (what == "hydrogen") {
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0xEE, 0xF2, 0xEC));
            p.drawRoundedRect(QRectF(w * (0.12 + i * 0.28), ground - h * 0.5, w * 0.2, h * 0.5), w * 0.08, w * 0.08);
            p.setBrush(QColor(0x4A, 0x7F, 0xB5));
            p.drawRect(QRectF(w * (0.12 + i * 0.28), ground - h * 0.3, w * 0.2, h * 0.06));
        }
    } else if (what == "algae") {
        for (int i = 0; i < 5; ++i) {
            p.setBrush(QColor(0x5F, 0xB0, 0x5A, 200));
            // The corner radius is half the tube's height, which makes the ends full half circles.
            // The tubes stack upwards from h * 0.12 to h * 0.68 above the ground.
            p.drawRoundedRect(QRectF(w * 0.08, ground - h * (0.12 + i * 0.14), w * 0.84, h * 0.08), h * 0.04, h * 0.04);
        }
    } else {
        // Any value besides hydrogen and algae gives these three amber tanks. The round mark uses
        // the width for both radii, so it stays a circle, and its centre at 0.24 is the tank's
        // left side plus half its width of 0.18.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0xE3, 0xA8, 0x3B));
            p.drawRect(QRectF(w * (0.15 + i * 0.25), ground - h * 0.45, w * 0.18, h * 0.45));
            p.setBrush(QColor(0x1B, 0x28, 0x30));
            p.drawEllipse(QPointF(w * (0.24 + i * 0.25), ground - h * 0.25), w * 0.04, w * 0.04);
        }
    }
}

// ---- the build dialogs: what is being built, in the region's landscape ----

void Chimney(QPainter& p, qreal x, qreal ground, qreal wdt, qreal hgt, const QColor& c, const QColor& smoke) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(x, ground - hgt, wdt, hgt));
    // Here x is the left edge, so half the width is added to start the smoke over the middle of
    // the mouth.
    Smoke(p, QPointF(x + wdt / 2, ground - hgt), wdt * 0.8, smoke);
}

void Sphere(QPainter& p, qreal x, qreal ground, qreal r, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(150));
    // The legs go up to r, although the ball's surface above them is at about 0.8 r or less. The
    // ball is drawn afterwards and hides their upper ends, so no gap shows. Its top is 2.6 r above
    // the ground.
    p.drawRect(QRectF(x - r * 0.6, ground - r, r * 0.12, r));
    p.drawRect(QRectF(x + r * 0.48, ground - r, r * 0.12, r));
    QRadialGradient g(QPointF(x - r * 0.3, ground - r * 1.9), r * 1.4);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, ground - r * 1.6), r, r);
}

void Pumpjack(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(QPen(c, std::max(1.5, s * 0.07), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, ground), QPointF(x + s * 0.25, ground - s * 0.6));
    p.drawLine(QPointF(x + s * 0.5, ground), QPointF(x + s * 0.25, ground - s * 0.6));
    // The beam passes over the top of the frame: at x + s * 0.25 it is about 0.61 s high and the
    // two legs meet at 0.6 s. Moving either end lifts it off its support.
    p.drawLine(QPointF(x - s * 0.35, ground - s * 0.45), QPointF(x + s * 0.8, ground - s * 0.75));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath head(QPointF(x - s * 0.35, ground - s * 0.45));
    head.cubicTo(QPointF(x - s * 0.55, ground - s * 0.4), QPointF(x - s * 0.55, ground - s * 0.15),
                 QPointF(x - s * 0.38, ground - s * 0.1));
    head.closeSubpath();
    p.drawPath(head);
    p.drawRect(QRectF(x - s * 0.42, ground - s * 0.12, s * 0.04, s * 0.12));
}

void Fields(QPainter& p, qreal w, qreal h, qreal top, const QColor& c) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        QColor row = i % 2 ? c : c.darker(115);
        p.setBrush(row);
        // Band i ends where band i + 1 begins, so no ground shows between them. The right ends are
        // raised by 2% of the height, which tilts the rows; on that side the field starts a little
        // above top.
        const qreal y0 = top + (h - top) * i / 6.0;
        const qreal y1 = top + (h - top) * (i + 1) / 6.0;
        QPainterPath band(QPointF(0, y0));
        band.lineTo(w, y0 - h * 0.02);
        band.lineTo(w, y1 - h * 0.02);
        band.lineTo(0, y1);
        band.closeSubpath();
        p.drawPath(band);
    }
}

void Steam(QPainter& p, QPointF base, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF6, 0xF4, 0xEC, 150));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(base.x() + std::sin(i * 1.7) * s * 0.15, base.y() - s * (0.15 + i * 0.22)),
                      s * (0.18 + i * 0.07), s * (0.12 + i * 0.04));
}

void BuildScene(QPainter& p, qreal w, qreal h, const QString& kind) {
    const QColor dark(0x24, 0x36, 0x40);
    const QColor plant(0x3A, 0x4A, 0x52);
    const QColor light(0xEE, 0xF2, 0xEC);
    const QColor smoke(0xB8, 0xB4, 0xAC, 190);
    const QColor steel(0xB9, 0xC4, 0xC8);
    const QColor amber(0xE3, 0xA8, 0x3B);
    const qreal ground = h * 0.86;
    // Space has its own sky and no ground, so it is finished here and returns before the dusk
    // landscape that the other kinds share.
    if (kind == "space") {
        QLinearGradient sky(0, 0, 0, h);
        sky.setColorAt(0, QColor(0x05, 0x0A, 0x18));
        sky.setColorAt(1, QColor(0x1B, 0x28, 0x40));
        p.fillRect(QRectF(0, 0, w, h), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xEE, 0xF2, 0xEC, 200));
        for (int i = 0; i < 40; ++i)
            p.drawEllipse(QPointF(std::fmod(i * 37.7, w), std::fmod(i * 23.3 + i * i * 0.7, h * 0.8)), 0.8, 0.8);
        QRadialGradient earth(QPointF(w * 0.2, h * 1.6), h * 0.95);
        // The first stop is at 0.85, so the disc is plain blue up to there, then brightens and
        // fades to nothing at its rim like a thin layer of air. The circle drawn must have the
        // gradient's radius; its top is at h * 0.65.
        earth.setColorAt(0.85, QColor(0x2E, 0x6E, 0x9E));
        earth.setColorAt(0.97, QColor(0x7F, 0xB8, 0xD8));
        earth.setColorAt(1, QColor(0x7F, 0xB8, 0xD8, 0));
        p.setBrush(earth);
        p.drawEllipse(QPointF(w * 0.2, h * 1.6), h * 0.95, h * 0.95);
        p.setBrush(QColor(0x6E, 0x5A, 0x4A));
        QPainterPath rock(QPointF(w * 0.78, h * 0.12));
        rock.cubicTo(QPointF(w * 0.92, h * 0.08), QPointF(w * 0.95, h * 0.3), QPointF(w * 0.86, h * 0.34));
        rock.cubicTo(QPointF(w * 0.74, h * 0.38), QPointF(w * 0.7, h * 0.2), QPointF(w * 0.78, h * 0.12));
        p.drawPath(rock);
        for (int i = 0; i < 3; ++i) {
            const qreal x = w * (0.25 + i * 0.17);
            // Each ship is a tenth of the height above the one before. A hull is 0.09 h tall, so
            // they just miss each other even though the step across, 0.17 w, is shorter than a
            // hull's 0.18 w.
            const qreal y = h * (0.55 - i * 0.1);
            p.setBrush(steel);
            QPainterPath hull(QPointF(x, y));
            hull.lineTo(x + w * 0.16, y - h * 0.05);
            hull.lineTo(x + w * 0.18, y);
            hull.lineTo(x + w * 0.16, y + h * 0.03);
            hull.lineTo(x, y + h * 0.04);
            hull.closeSubpath();
            p.drawPath(hull);
            p.setBrush(QColor(0xF6, 0xD2, 0x8A, 200));
            p.drawEllipse(QPointF(x - w * 0.015, y + h * 0.015), w * 0.02, h * 0.02);
        }
        return;
    }
    DuskGround(p, w, h, kind == "solar" ? 0.9 : 0.5);
    p.setPen(Qt::NoPen);
    if (kind == "coal") {
        Derrick(p, w * 0.16, ground, h * 0.5, plant);
        p.setBrush(QColor(0x1B, 0x1E, 0x20));
        QPainterPath heap(QPointF(w * 0.26, ground));
        // A curve with one control point rises only half as high as that point, so the heap is h *
        // 0.15 high and not h * 0.3.
        heap.quadTo(QPointF(w * 0.36, ground - h * 0.3), QPointF(w * 0.48, ground));
        p.drawPath(heap);
        Block(p, w * 0.55, ground, w * 0.2, h * 0.28, dark, QColor(0xF6, 0xD2, 0x8A));
        Chimney(p, w * 0.78, ground, w * 0.04, h * 0.55, plant, smoke);
        Chimney(p, w * 0.86, ground, w * 0.04, h * 0.48, plant, smoke);
    } else if (kind == "oil") {
        Pumpjack(p, w * 0.18, ground, h * 0.4, dark);
        Derrick(p, w * 0.45, ground, h * 0.6, plant);
        p.setBrush(steel);
        p.drawRect(QRectF(w * 0.62, ground - h * 0.22, w * 0.14, h * 0.22));
        p.drawRect(QRectF(w * 0.8, ground - h * 0.18, w * 0.12, h * 0.18));
    } else if (kind == "gas") {
        Sphere(p, w * 0.22, ground, h * 0.13, steel);
        Sphere(p, w * 0.45, ground, h * 0.11, steel);
        p.setBrush(plant);
        p.drawRect(QRectF(0, ground - h * 0.04, w, h * 0.03));
        p.drawRect(QRectF(w * 0.75, ground - h * 0.6, w * 0.025, h * 0.6));
        p.setBrush(amber);
        QPainterPath flame(QPointF(w * 0.762, ground - h * 0.6));
        // The flame starts and ends on the top of the stack, h * 0.6 above the ground, close to
        // the middle of its width.
        flame.cubicTo(QPointF(w * 0.72, ground - h * 0.68), QPointF(w * 0.76, ground - h * 0.76), QPointF(w * 0.77, ground - h * 0.82));
        flame.cubicTo(QPointF(w * 0.8, ground - h * 0.74), QPointF(w * 0.8, ground - h * 0.66), QPointF(w * 0.762, ground - h * 0.6));
        p.drawPath(flame);
    } else if (kind == "nuclear") {
        CoolingTower(p, w * 0.25, ground, h * 0.5, steel);
        CoolingTower(p, w * 0.48, ground, h * 0.45, steel.darker(108));
        Steam(p, QPointF(w * 0.25, ground - h * 0.5), h * 0.3);
        Steam(p, QPointF(w * 0.48, ground - h * 0.45), h * 0.26);
        p.setBrush(light);
        p.drawRect(QRectF(w * 0.64, ground - h * 0.18, w * 0.2, h * 0.18));
        // The dome is as wide as the hall under it and centred on its roof. Its lower half falls
        // inside the hall and vanishes because both have the same colour.
        p.drawEllipse(QPointF(w * 0.74, ground - h * 0.18), w * 0.1, h * 0.12);
    } else if (kind == "hydro") {
        // The dam is sized by the width, unlike most shapes here. Its water starts at w * 0.05 and
        // its wall ends at w * 0.55 + w * 0.25 = w * 0.8, exactly where the river below it begins.
        Dam(p, w * 0.55, ground, w * 0.5, dark, QColor(0x4A, 0x7F, 0xB5));
        p.setBrush(QColor(0x7F, 0xB8, 0xD8, 180));
        p.drawRect(QRectF(w * 0.8, ground - h * 0.02, w * 0.2, h * 0.06));
        for (int i = 0; i < 3; ++i) Tree(p, w * (0.06 + i * 0.06), ground - h * 0.24, h * 0.18, QColor(0x2E, 0x6A, 0x4E));
    } else if (kind == "wind") {
        for (int i = 0; i < 4; ++i)
            Turbine(p, QPointF(w * (0.14 + i * 0.23), ground - (i % 2) * h * 0.04), h * (0.55 - i * 0.04), 0.3 + i * 0.8, light);
    } else if (kind == "geothermal") {
        Block(p, w * 0.5, ground, w * 0.22, h * 0.24, dark, QColor(0xF6, 0xD2, 0x8A));
        p.setBrush(steel);
        // The pipe joins the wells to the plant: it ends at w * 0.5, the left side of the block.
        // The steam is started at the middle of each well, half of 0.03 w from its left edge.
        p.drawRect(QRectF(w * 0.08, ground - h * 0.1, w * 0.42, h * 0.03));
        for (int i = 0; i < 3; ++i) {
            p.drawRect(QRectF(w * (0.1 + i * 0.14), ground - h * 0.16, w * 0.03, h * 0.16));
            Steam(p, QPointF(w * (0.115 + i * 0.14), ground - h * 0.16), h * 0.22);
        }
        Chimney(p, w * 0.78, ground, w * 0.05, h * 0.3, plant, QColor(0xF6, 0xF4, 0xEC, 150));
    } else if (kind == "solar") {
        // The farther row comes first, and the second stands h * 0.1 lower and a little to the
        // right, so the nearer panels cover the farther ones.
        for (int r = 0; r < 2; ++r) Solar(p, w * (0.05 + r * 0.05), ground + h * (0.02 + r * 0.1) - h * 0.1, h * 0.2, 4, QColor(0x2E, 0x4E, 0x7A));
    } else if (kind == "ctl" || kind == "gtl" || kind == "biofuel" || kind == "hydrogen") {
        // Four kinds share one plant, pipe and pair of tanks; only what feeds the plant at the
        // left differs. The field must come first so that the works stand on it. In the chain
        // below, the final else can only be biofuel.
        if (kind == "biofuel") Fields(p, w, h, ground, QColor(0x8A, 0x9A, 0x3A));
        if (kind == "ctl") {
            p.setBrush(QColor(0x1B, 0x1E, 0x20));
            QPainterPath heap(QPointF(w * 0.04, ground));
            heap.quadTo(QPointF(w * 0.16, ground - h * 0.32), QPointF(w * 0.3, ground));
            p.drawPath(heap);
        } else if (kind == "gtl") {
            Sphere(p, w * 0.15, ground, h * 0.11, steel);
        } else if (kind == "hydrogen") {
            Turbine(p, QPointF(w * 0.12, ground), h * 0.5, 0.6, light);
        } else {
            for (int i = 0; i < 4; ++i) Tree(p, w * (0.05 + i * 0.07), ground - h * 0.02, h * 0.2, QColor(0x6E, 0x8A, 0x2E));
        }
        Factory(p, w * 0.34, ground, h * 0.4, dark, smoke);
        p.setBrush(steel);
        p.drawRect(QRectF(w * 0.56, ground - h * 0.08, w * 0.12, h * 0.03));
        const QColor tank = kind == "hydrogen" ? light : amber;
        for (int i = 0; i < 2; ++i) {
            p.setBrush(tank);
            p.drawRoundedRect(QRectF(w * (0.68 + i * 0.14), ground - h * 0.3, w * 0.11, h * 0.3), w * 0.03, w * 0.03);
            p.setBrush(tank.darker(130));
            p.drawRect(QRectF(w * (0.68 + i * 0.14), ground - h * 0.2, w * 0.11, h * 0.03));
        }
    } else if (kind == "algae") {
        for (int i = 0; i < 4; ++i) {
            p.setBrush(QColor(0x5F, 0xB0, 0x5A, 220));
            const qreal y = ground - h * (0.05 + i * 0.07);
            // Each pond further up is narrower and shifted to the right, from 0.6 w down to 0.36
            // w, which makes the rows seem to recede.
            p.drawRoundedRect(QRectF(w * (0.05 + i * 0.04), y, w * (0.6 - i * 0.08), h * 0.045), h * 0.02, h * 0.02);
        }
        p.setBrush(QColor(0xEE, 0xF2, 0xEC, 200));
        QPainterPath house(QPointF(w * 0.68, ground));
        house.lineTo(w * 0.68, ground - h * 0.22);
        house.quadTo(QPointF(w * 0.82, ground - h * 0.4), QPointF(w * 0.96, ground - h * 0.22));
        house.lineTo(w * 0.96, ground);
        house.closeSubpath();
        p.drawPath(house);
        p.setBrush(QColor(0x5F, 0xB0, 0x5A));
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(w * (0.71 + i * 0.08), ground - h * 0.16, w * 0.05, h * 0.14));
    } else if (kind == "biomass") {
        Fields(p, w, h, ground - h * 0.08, QColor(0xB0, 0x9A, 0x3A));
        for (int i = 0; i < 5; ++i) Tree(p, w * (0.55 + i * 0.09), ground - h * 0.1, h * 0.28, QColor(0x2E, 0x6A, 0x4E));
        House(p, w * 0.12, ground - h * 0.08, w * 0.14, h * 0.14, QColor(0x8A, 0x3A, 0x2C));
        Person(p, w * 0.36, ground, h * 0.2, dark);
    } else if (kind == "ccs") {
        Factory(p, w * 0.06, ground, h * 0.42, dark, smoke);
        // The captured gas goes down a well into the rock below the ground.
        p.setBrush(QColor(0x5A, 0x4A, 0x3A));
        // The rectangle is h high and so runs past the bottom edge, where the picture cuts it off.
        // It has to be painted before the pipe, which would otherwise be buried.
        p.drawRect(QRectF(0, ground + h * 0.02, w, h));
        p.setBrush(QColor(0x46, 0x38, 0x2C));
        p.drawRect(QRectF(0, ground + h * 0.08, w, h * 0.03));
        p.setBrush(steel);
        // The pipe ends h * 0.1 below the ground line, inside the darker layer that lies from 0.08
        // to 0.11. If either is moved, the well no longer reaches it.
        p.drawRect(QRectF(w * 0.56, ground - h * 0.25, w * 0.03, h * 0.35));
        p.drawRect(QRectF(w * 0.56, ground - h * 0.25, w * 0.2, h * 0.03));
        p.drawRect(QRectF(w * 0.73, ground - h * 0.4, w * 0.06, h * 0.4));
        Arrow(p, QPointF(w * 0.575, ground - h * 0.5), QPointF(w * 0.575, ground - h * 0.28), h * 0.03, QColor(0x4F, 0xA3, 0x86));
    } else {
        throw std::runtime_error("unknown build scene " + kind.toStdString());
    }
}

}  // namespace

// Option names are short and shared between subjects: a, b and c mean different things to a sheet,
// the renewables and the climate scene. For welfare, the option h is the level and has nothing to
// do with the height. The order of the arguments ties each option to its meaning.
void TurnScene(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    const QString subject = Opt(e, "subject");
    if (subject == "sheet") {
        const QString kind = Opt(e, "kind");
        if (kind == "society") SocietySheet(p, w, h, Num(e, "era"));
        else if (kind == "energy") EnergySheet(p, w, h, Num(e, "a"), Num(e, "b"), Num(e, "c"), Num(e, "d"));
        else if (kind == "food") FoodSheet(p, w, h, Num(e, "a"), Num(e, "b"), Num(e, "c"));
        else if (kind == "pollution") PollutionSheet(p, w, h);
        else if (kind == "info") InfoSheet(p, w, h);
        else if (kind == "event") EventSheet(p, w, h);
        else throw std::runtime_error("unknown sheet " + kind.toStdString());
    } else if (subject == "govt") {
        Government(p, w, h, Num(e, "era"), Num(e, "g"));
    } else if (subject == "population") {
        Population(p, w, h, Num(e, "era"), Num(e, "q"));
    } else if (subject == "welfare") {
        Welfare(p, w, h, Num(e, "era"), Num(e, "h"));
    } else if (subject == "outlook") {
        Outlook(p, w, h, Num(e, "era"), Num(e, "k"));
    } else if (subject == "renew") {
        Renewables(p, w, h, Num(e, "a"), Num(e, "b"), Num(e, "c"));
    } else if (subject == "wind") {
        Wind(p, w, h, Num(e, "era"));
    } else if (subject == "climate") {
        Climate(p, w, h, Num(e, "a"), Num(e, "b"), Num(e, "c"));
    } else if (subject == "nemesis") {
        Nemesis(p, w, h, Num(e, "k"));
    } else if (subject == "header") {
        // Only the exact text 1 counts as highlighted here, and as active for undo; any other
        // value is taken as off.
        Header(p, w, h, Opt(e, "kind"), Opt(e, "hi") == "1");
    } else if (subject == "strip") {
        Strip(p, w, h);
    } else if (subject == "undo") {
        Undo(p, w, h, Opt(e, "dir"), Opt(e, "active") == "1");
    } else if (subject == "money") {
        Money(p, w, h);
    } else if (subject == "crisis") {
        Crisis(p, w, h);
    } else if (subject == "tank") {
        Tank(p, w, h, Opt(e, "what"));
    } else if (subject == "build") {
        BuildScene(p, w, h, Opt(e, "kind"));
    } else {
        throw std::runtime_error("unknown scene " + subject.toStdString());
    }
}

void TurnGlyph(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    // The whole picture gets the key colour first, and the glyph is drawn over it.
    p.fillRect(QRectF(0, 0, w, h), kGlyphKey);
    const QString icon = Opt(e, "icon");
    const QColor c(0xEE, 0xF2, 0xEC);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (icon == "arrowright") {
        QPainterPath a(QPointF(w * 0.1, h * 0.38));
        a.lineTo(w * 0.55, h * 0.38);
        a.lineTo(w * 0.55, h * 0.15);
        a.lineTo(w * 0.92, h * 0.5);
        a.lineTo(w * 0.55, h * 0.85);
        a.lineTo(w * 0.55, h * 0.62);
        a.lineTo(w * 0.1, h * 0.62);
        a.closeSubpath();
        p.drawPath(a);
    } else if (icon == "gun") {
        p.setBrush(QColor(0xC8, 0x5A, 0x44));
        p.drawRect(QRectF(w * 0.1, h * 0.3, w * 0.75, h * 0.16));
        p.drawRect(QRectF(w * 0.18, h * 0.4, w * 0.18, h * 0.42));
        p.drawRect(QRectF(w * 0.78, h * 0.22, w * 0.06, h * 0.1));
    } else {
        throw std::runtime_error("unknown icon " + icon.toStdString());
    }
    // With smoothing off, the bottom left pixel is set to exactly the key colour, unblended,
    // whatever the glyph did. This must stay the last drawing step. Smoothing is not switched on
    // again, so a caller that goes on with this painter has to do that itself.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kGlyphKey);
    p.drawPoint(0, int(h) - 1);
}

}  // namespace pictures
