// The scenarios' scenes, drawn like the start screen's landscape (dusk sky, layered ridges, flat
// silhouettes) and each told by what stands in it: chimneys over a busy town, a closed petrol
// station, a dark town under dead power lines, flooded and parched land, a gleaming city of
// growth, a scorched world and its maker, an asteroid falling out of the night.
#include "SetupScenes.h"

#include "Common.h"
#include "WorldMap.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace pictures {

namespace {

// Paints the scenario pictures, the region map and the emblem. ScenarioScene looks its subject up
// in the Scenarios table, hands the function found to DrawScaled and then draws a thin frame over
// the result. The scenes share one signature, measure in u, a hundredth of the height, and paint
// from back to front, so the order of their steps decides what hides what. RegionMap projects
// coast outlines in degrees to the picture and cuts the lit region out of them with path
// operations. Pen and brush are not restored between steps, so each step relies on what it or an
// earlier one has set.
const QColor kBrick(0x8A, 0x4A, 0x36);
const QColor kBrickDark(0x5E, 0x34, 0x2A);
const QColor kStreetLight(0xF6, 0xD2, 0x8A);
const QColor kWater(0x3A, 0x6E, 0x8C);
const QColor kParched(0xC2, 0x93, 0x52);
const QColor kRed(0xC8, 0x3A, 0x2E);

// A thick chimney with a heavy plume drifting right.
void Chimney(QPainter& p, qreal x, qreal ground, qreal wdt, qreal hgt, const QColor& c, const QColor& smoke,
             int puffs = 5) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The stack narrows from 1.2 wdt at the foot to 0.9 wdt at the top.
    QPainterPath stack(QPointF(x - wdt * 0.6, ground));
    stack.lineTo(x - wdt * 0.45, ground - hgt);
    stack.lineTo(x + wdt * 0.45, ground - hgt);
    stack.lineTo(x + wdt * 0.6, ground);
    stack.closeSubpath();
    p.drawPath(stack);
    Smoke(p, QPointF(x, ground - hgt), wdt * 0.9, smoke, puffs);
}

// The positions repeat exactly on each run: the steps are wrapped into the width and into the
// height above bottom. bottom must be greater than zero, since fmod by zero gives NaN. The radii
// cycle through 0.004h, 0.0065h and 0.009h, so these stars grow with the picture.
void Stars(QPainter& p, qreal w, qreal h, qreal bottom, int n, int alpha) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xF2, 0xEC, alpha));
    for (int i = 0; i < n; ++i) {
        const qreal x = std::fmod(i * 0.3719 * w + 13, w);
        const qreal y = std::fmod(i * 0.1931 * h + 7, bottom);
        const qreal r = h * (0.004 + (i % 3) * 0.0025);
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

void Road(QPainter& p, qreal w, qreal top, qreal bottom, const QColor& c, const QColor& marks) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(0, top, w, bottom - top));
    p.setBrush(marks);
    // Dash length and spacing follow from the road's height: a band 10 high gets dashes 12 long,
    // the first at 3.6 and the next at 30. bottom must be greater than top, or x would not advance
    // and the loop below would not end.
    const qreal mid = (top + bottom) / 2, len = (bottom - top) * 1.2;
    for (qreal x = len * 0.3; x < w; x += len * 2.2) p.drawRect(QRectF(x, mid - (bottom - top) * 0.05, len, (bottom - top) * 0.1));
}

// ---- the scenarios ----

// Industrial boom: a brick town crowded round smoking chimneys, a train steaming through.
void Industrial(QPainter& p, qreal w, qreal h) {
    // Sizes in u follow the height alone, while most places are fractions of the width. A wider
    // picture therefore spreads things apart without stretching them.
    const qreal u = h / 100;
    SkyGradient(p, w, h, h * 0.72, QColor(0x3A, 0x3E, 0x48), QColor(0x8E, 0x6E, 0x52), QColor(0xE8, 0xB8, 0x6A));
    SunGlow(p, w, h, QPointF(w * 0.22, h * 0.60), h * 0.55, 170, h * 0.07);
    Ridge(p, w, h, h * 0.62, h * 0.03, 0.8, land::kFar);
    // Chimneys behind the town, each with its plume.
    const qreal ground = h * 0.74;
    const QColor stack(0x3A, 0x2C, 0x28);
    const QColor smoke(0x6A, 0x62, 0x5A, 150);
    // Each pair is the place as a fraction of the width and the height in u. The second chimney is
    // 54u tall and so ends at 0.74h - 0.54h = 0.20h.
    const qreal stacks[][2] = {{0.42, 46}, {0.50, 54}, {0.58, 40}, {0.70, 50}, {0.80, 36}, {0.30, 30}};
    for (const auto& s : stacks) Chimney(p, w * s[0], ground, u * 3.4, u * s[1], stack, smoke);
    // Painted after the chimneys so that it lies in front of their feet.
    Ridge(p, w, h, h * 0.73, h * 0.015, 2.2, land::kMid);
    // Factory halls and rows of brick houses.
    for (int i = 0; i < 3; ++i) Factory(p, w * (0.40 + i * 0.17), ground, u * 16, kBrickDark, QColor(0, 0, 0, 0));
    for (int i = 0; i < 12; ++i) {
        const qreal x = w * 0.02 + i * u * 8.6;
        // Leaves the middle free for the factory halls. The houses stand 8.6u apart whatever the
        // width: with w = 160u the seventh starts at 54.8u and is drawn, while the eighth at 63.4u
        // is past 0.38w = 60.8u and is left out.
        if (x > w * 0.38 && x < w * 0.92) continue;
        House(p, x, ground + u * 4, u * 7, u * (7 + (i * 5) % 5), i % 2 ? kBrick : kBrickDark);
        p.setBrush(kStreetLight);
        p.drawRect(QRectF(x + u * 2.5, ground + u * 4 - u * 4.5, u * 2, u * 2));
    }
    Ridge(p, w, h, h * 0.80, h * 0.01, 0.6, land::kNear);
    // A railway across the foreground and a steaming train on it.
    p.setBrush(QColor(0x1C, 0x22, 0x24));
    p.drawRect(QRectF(0, h * 0.885, w, u * 1.4));
    // The train is measured upwards from this line, so moving the rail moves engine, carriages,
    // wheels and steam together.
    const qreal rail = h * 0.885;
    const QColor train(0x18, 0x1E, 0x20);
    p.setBrush(train);
    const qreal tx = w * 0.52;
    p.drawRoundedRect(QRectF(tx, rail - u * 9, u * 22, u * 8), u * 2, u * 2);  // boiler
    p.drawRect(QRectF(tx + u * 16, rail - u * 15, u * 9, u * 14));            // cab
    p.drawRect(QRectF(tx + u * 3, rail - u * 15, u * 3.2, u * 6));            // funnel
    for (int i = 0; i < 3; ++i) {
        // A carriage is 15u long in a step of 17u, which leaves 2u between them. The last one ends
        // 77u behind the front of the engine.
        p.drawRect(QRectF(tx + u * 28 + i * u * 17, rail - u * 10, u * 15, u * 9));
        p.setBrush(kStreetLight);
        p.drawRect(QRectF(tx + u * 30 + i * u * 17, rail - u * 8, u * 3, u * 3));
        p.drawRect(QRectF(tx + u * 36 + i * u * 17, rail - u * 8, u * 3, u * 3));
        // The windows changed the brush; the next carriage and the wheels after the loop need the
        // train's colour again.
        p.setBrush(train);
    }
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(tx + u * (3 + i * 6), rail), u * 2.2, u * 2.2);
    p.setBrush(QColor(0xE8, 0xE2, 0xD6, 170));
    // The first puff stands over the funnel. Each further one moves 7u to the left and 1.6u up and
    // grows, so the sixth is 35u away and 7.5u in radius.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(tx + u * 4.5 - i * u * 7, rail - u * 18 - i * u * 1.6), u * (3 + i * 0.9), u * (2.4 + i * 0.5));
    // Fields below the line.
    p.setBrush(land::kNear.darker(115));
    // The wheels reach down to 0.907h, so this strip, painted last, covers their lowest part.
    p.drawRect(QRectF(0, h * 0.9, w, h * 0.1));
}

// Oil crisis: a petrol station closed by a chain, its pumps dry, idle derricks on the ridge.
void Oil(QPainter& p, qreal w, qreal h) {
    const qreal u = h / 100;
    DuskGround(p, w, h, 0.25, 0.85);
    // Idle derricks along the far ridge.
    p.setPen(QPen(land::kSilhouette, std::max(1.0, u * 0.9)));
    for (int i = 0; i < 3; ++i) {
        // The middle derrick stands 2u higher than its neighbours, and the heights fall from 22u
        // to 19u and 16u.
        const qreal x = w * (0.64 + i * 0.12), g = h * 0.71 - (i % 2) * u * 2, s = u * (22 - i * 3);
        p.drawLine(QPointF(x - s * 0.25, g), QPointF(x, g - s));
        p.drawLine(QPointF(x + s * 0.25, g), QPointF(x, g - s));
        for (int k = 1; k < 4; ++k) {
            // The legs meet at the top, so the half width shrinks evenly to zero: at k = 2 it is
            // 0.125 s.
            const qreal yy = g - s * k / 4.0, half = s * 0.25 * (1 - k / 4.0);
            p.drawLine(QPointF(x - half, yy), QPointF(x + half, yy));
        }
    }
    // The forecourt and the empty road.
    const qreal ground = h * 0.82;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x52, 0x52));
    p.drawRect(QRectF(0, ground, w, h - ground));
    Road(p, w, h * 0.90, h, QColor(0x2E, 0x34, 0x36), QColor(0xC8, 0xC0, 0xA8, 160));
    // The canopy on two posts, with its red band, and the shop behind.
    const qreal left = w * 0.10, right = w * 0.62, roof = h * 0.42;
    p.setBrush(QColor(0x3A, 0x44, 0x46));
    // The shop is painted before the posts and the canopy so that they stand in front of it.
    p.drawRect(QRectF(w * 0.06, h * 0.56, w * 0.18, ground - h * 0.56));
    p.setBrush(QColor(0x1E, 0x26, 0x28));
    p.drawRect(QRectF(w * 0.10, h * 0.64, w * 0.06, ground - h * 0.64));  // dark shop door
    p.setBrush(QColor(0xD8, 0xD4, 0xC8));
    // The posts begin 6u below the roof line and the canopy, painted over them, is 7u thick, so
    // the joint stays hidden.
    p.drawRect(QRectF(left + u * 4, roof + u * 6, u * 2.4, ground - roof - u * 6));
    p.drawRect(QRectF(right - u * 6, roof + u * 6, u * 2.4, ground - roof - u * 6));
    p.drawRect(QRectF(left, roof, right - left, u * 7));
    p.setBrush(kRed);
    p.drawRect(QRectF(left, roof + u * 3, right - left, u * 2.4));
    // Two pumps under the canopy, nozzles hanging.
    for (int i = 0; i < 2; ++i) {
        const qreal x = left + (right - left) * (0.36 + i * 0.3);
        // Needed on both passes, since the first pump's hose leaves its own pen behind.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC8, 0x3A, 0x2E).darker(110));
        p.drawRoundedRect(QRectF(x - u * 4, ground - u * 18, u * 8, u * 18), u * 1.2, u * 1.2);
        p.setBrush(QColor(0x2A, 0x30, 0x32));
        p.drawRect(QRectF(x - u * 2.6, ground - u * 15, u * 5.2, u * 4));  // blank display
        p.setPen(QPen(QColor(0x1A, 0x1E, 0x20), u * 0.9));
        // Without this the open curve of the hose would be filled.
        p.setBrush(Qt::NoBrush);
        QPainterPath hose(QPointF(x + u * 4, ground - u * 12));
        hose.cubicTo(QPointF(x + u * 8, ground - u * 8), QPointF(x + u * 7, ground - u * 3), QPointF(x + u * 5.5, ground - u * 6));
        p.drawPath(hose);
    }
    // A chain across the entrance with a no-entry sign.
    p.setPen(QPen(QColor(0xE8, 0xE2, 0xD6), u * 1.0, Qt::DashLine));
    QPainterPath chain(QPointF(w * 0.04, ground + u * 2));
    // The ends hang 2u below the ground line and the control point 8u, so the chain's lowest point
    // is 5u below it. The two end posts are painted afterwards and cover its ends.
    chain.quadTo(QPointF(w * 0.36, ground + u * 8), QPointF(w * 0.68, ground + u * 2));
    p.drawPath(chain);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x26, 0x28));
    p.drawRect(QRectF(w * 0.035, ground - u * 6, u * 1.6, u * 9));
    p.drawRect(QRectF(w * 0.675, ground - u * 6, u * 1.6, u * 9));
    // 0.36w is midway between the chain's ends, where it hangs lowest. The disc reaches from 4.5u
    // above the ground line to 6.5u below it and so covers the chain there.
    const QPointF sign(w * 0.36, ground + u * 1);
    p.setBrush(kRed);
    p.drawEllipse(sign, u * 5.5, u * 5.5);
    p.setBrush(QColor(0xF3, 0xEE, 0xDC));
    p.drawRect(QRectF(sign.x() - u * 3.6, sign.y() - u * 1.1, u * 7.2, u * 2.2));
    // An empty barrel on its side at the roadside.
    p.setBrush(QColor(0x2A, 0x36, 0x3A));
    p.drawRoundedRect(QRectF(w * 0.76, ground - u * 6, u * 14, u * 8), u * 1.5, u * 1.5);
    p.setBrush(QColor(0x14, 0x1A, 0x1C));
    // The dark mouth sits on the barrel's right end, and its radius of 4u is half the barrel's
    // height.
    p.drawEllipse(QPointF(w * 0.76 + u * 14, ground - u * 2), u * 1.6, u * 4);
}

// A lattice pylon of the power line.
void Pylon(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(QPen(c, std::max(1.0, s * 0.025)));
    p.setBrush(Qt::NoBrush);
    const QPointF top(x, ground - s);
    p.drawLine(QPointF(x - s * 0.16, ground), QPointF(x - s * 0.04, ground - s * 0.9));
    p.drawLine(QPointF(x + s * 0.16, ground), QPointF(x + s * 0.04, ground - s * 0.9));
    p.drawLine(QPointF(x - s * 0.04, ground - s * 0.9), top);
    p.drawLine(QPointF(x + s * 0.04, ground - s * 0.9), top);
    for (int i = 0; i < 5; ++i) {
        const qreal y0 = ground - s * i * 0.18, y1 = ground - s * (i + 1) * 0.18;
        // Half widths at the lower and upper edge of one panel. They shrink from 0.16 s at the
        // foot to 0.04 s at 0.9 s, where the fifth panel ends: at i = 2 the height is 0.36 s and
        // the half width 0.16 - 0.12 * 0.4 = 0.112 s.
        const qreal h0 = s * (0.16 - 0.12 * i * 0.18 / 0.9), h1 = s * (0.16 - 0.12 * (i + 1) * 0.18 / 0.9);
        p.drawLine(QPointF(x - h0, y0), QPointF(x + h1, y1));
        p.drawLine(QPointF(x + h0, y0), QPointF(x - h1, y1));
    }
    // Energy hangs its wires at 0.28 s to either side at this same height of 0.72 s, so moving
    // this arm means moving them too.
    p.drawLine(QPointF(x - s * 0.30, ground - s * 0.72), QPointF(x + s * 0.30, ground - s * 0.72));
    p.drawLine(QPointF(x - s * 0.22, ground - s * 0.86), QPointF(x + s * 0.22, ground - s * 0.86));
}

// Energy crisis: night over a town whose windows are dark, power lines sagging and snapped.
void Energy(QPainter& p, qreal w, qreal h) {
    const qreal u = h / 100;
    SkyGradient(p, w, h, h * 0.8, QColor(0x08, 0x0E, 0x18), QColor(0x16, 0x24, 0x34), QColor(0x3A, 0x44, 0x4E));
    Stars(p, w, h, h * 0.5, 26, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xE6, 0xD6));
    p.drawEllipse(QPointF(w * 0.84, h * 0.16), u * 6, u * 6);
    // The same colour as the top of the sky above. The second disc cuts the crescent out of the
    // first, and in another colour it would show as a disc of its own.
    p.setBrush(QColor(0x08, 0x0E, 0x18));
    p.drawEllipse(QPointF(w * 0.86, h * 0.14), u * 5.4, u * 5.4);  // a crescent
    Ridge(p, w, h, h * 0.70, h * 0.03, 0.3, QColor(0x1C, 0x2A, 0x30));
    // The town: tall blocks, every window dark but one candle.
    const qreal ground = h * 0.84;
    const QColor dark(0x10, 0x18, 0x1C);
    for (int i = 0; i < 9; ++i) {
        const qreal x = w * 0.30 + i * u * 11;
        // The heights vary without chance: (i * 7) % 18 gives 20u, 27u, 34u, 23u, 30u and so on.
        // Blocks 10u wide stand 11u apart.
        Block(p, x, ground, u * 10, u * (20 + (i * 7) % 18), dark, QColor(0x22, 0x2E, 0x34));
    }
    p.setBrush(QColor(0xF0, 0xB0, 0x50));
    // The candle has to follow the blocks. At 35.5u it falls into the fourth one, which spans 33u
    // to 43u and is 23u tall, well above the light.
    p.drawRect(QRectF(w * 0.30 + u * 35.5, ground - u * 12, u * 1.6, u * 2));
    // Power lines from pylon to pylon; the last span hangs snapped.
    const QColor steel(0x7C, 0x88, 0x8C);
    // These three arrays belong together by index. Towards the right the pylons shrink from 0.58h
    // to 0.32h and their feet rise from 0.94h to 0.80h, so the line runs off into the distance.
    const qreal xs[] = {w * 0.06, w * 0.30, w * 0.58, w * 0.90};
    const qreal sizes[] = {h * 0.58, h * 0.46, h * 0.38, h * 0.32};
    const qreal foots[] = {h * 0.94, h * 0.88, h * 0.84, h * 0.80};
    for (int i = 0; i < 4; ++i) Pylon(p, xs[i], foots[i], sizes[i], steel);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9A, 0xA4, 0xA8), std::max(1.0, u * 0.5)));
    for (int i = 0; i < 3; ++i) {
        for (int side : {-1, 1}) {
            // A wire starts just inside the tip of the lower arm, which reaches out to 0.30 of the
            // pylon's size. The loop stops at the third pylon because it reads i + 1.
            const QPointF a(xs[i] + side * sizes[i] * 0.28, foots[i] - sizes[i] * 0.72);
            const QPointF b(xs[i + 1] + side * sizes[i + 1] * 0.28, foots[i + 1] - sizes[i + 1] * 0.72);
            QPainterPath line(a);
            // The broken one is the right-hand wire between the second and the third pylon; its
            // partner on the left still hangs whole.
            if (i == 1 && side == 1) {
                // Snapped: the wire hangs from its pylon.
                line.quadTo(QPointF(a.x() + (b.x() - a.x()) * 0.15, a.y() + u * 14), QPointF(a.x() + u * 3, a.y() + u * 26));
            } else {
                // The control point lies 8u below the lower end. Between ends of equal height the
                // wire sags by half of that, 4u.
                line.quadTo(QPointF((a.x() + b.x()) / 2, std::max(a.y(), b.y()) + u * 8), b);
            }
            p.drawPath(line);
        }
    }
    // A spark where the wire broke.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF8, 0xE0, 0x88));
    // Works out the loose end of the broken wire again, 3u to the right and 26u below its arm. A
    // change to that curve has to be repeated here.
    const QPointF spark(xs[1] + sizes[1] * 0.28 + u * 3, foots[1] - sizes[1] * 0.72 + u * 26);
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        // Ten corners 36 degrees apart, alternating between 3.2u and 1.2u, give a star with five
        // points.
        const qreal a = k * M_PI / 5, r = (k % 2 ? u * 1.2 : u * 3.2);
        const QPointF pt(spark.x() + std::cos(a) * r, spark.y() + std::sin(a) * r);
        k == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.setBrush(QColor(0x0C, 0x14, 0x16));
    // Painted last: the first pylon stands at 0.94h, so this strip hides its feet.
    p.drawRect(QRectF(0, h * 0.9, w, h * 0.1));
}

// The rectangle only places the cracks: their starts spread over 5 to 93 percent of its width, in
// rows at 20, 45 and 70 percent of its height. Their size comes from u, so the last ones can reach
// beyond a narrow rectangle. The pen is left set.
void CrackedGround(QPainter& p, QRectF r, qreal u, const QColor& c) {
    p.setPen(QPen(c, std::max(1.0, u * 0.5)));
    for (int i = 0; i < 9; ++i) {
        const qreal x = r.left() + r.width() * (0.05 + i * 0.11);
        const qreal y = r.top() + r.height() * (0.2 + (i % 3) * 0.25);
        p.drawLine(QPointF(x, y), QPointF(x + u * 5, y + u * 2));
        p.drawLine(QPointF(x + u * 5, y + u * 2), QPointF(x + u * 7, y - u * 1.5));
        p.drawLine(QPointF(x + u * 5, y + u * 2), QPointF(x + u * 6, y + u * 6));
    }
}

void DeadTree(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(QPen(c, std::max(1.0, s * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x, ground), QPointF(x, ground - s));
    p.drawLine(QPointF(x, ground - s * 0.55), QPointF(x - s * 0.3, ground - s * 0.85));
    p.drawLine(QPointF(x, ground - s * 0.7), QPointF(x + s * 0.28, ground - s * 0.95));
    // This twig grows from the left bough, which at 0.18 s from the trunk has climbed to 0.73 s.
    p.drawLine(QPointF(x - s * 0.18, ground - s * 0.74), QPointF(x - s * 0.12, ground - s * 0.98));
}

// Climate crisis: on the left rain over houses drowned to their roofs, on the right a white sun
// over cracked, dry fields.
void Climate(QPainter& p, qreal w, qreal h) {
    const qreal u = h / 100;
    // This gradient runs from left to right. It turns from grey to orange between 0.45w and 0.6w,
    // around the line where flood and dry land meet.
    QLinearGradient sky(0, 0, w, 0);
    sky.setColorAt(0, QColor(0x3A, 0x48, 0x54));
    sky.setColorAt(0.45, QColor(0x6A, 0x72, 0x70));
    sky.setColorAt(0.6, QColor(0xC8, 0x8A, 0x4A));
    sky.setColorAt(1, QColor(0xE8, 0xB0, 0x60));
    p.fillRect(QRectF(0, 0, w, h), sky);
    SunGlow(p, w, h, QPointF(w * 0.80, h * 0.24), h * 0.5, 200, u * 9);
    // Rain clouds over the flood.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x32, 0x3A));
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(w * (0.04 + i * 0.09), h * (0.12 + (i % 2) * 0.05)), u * 12, u * 8);
    p.setPen(QPen(QColor(0xA8, 0xC4, 0xD8, 160), std::max(1.0, u * 0.5)));
    for (int i = 0; i < 22; ++i) {
        // The streaks start between 0.01w and 0.451w and lean left, so the rain stays over the
        // flooded half.
        const qreal x = w * 0.01 + i * w * 0.021, y = h * (0.24 + (i % 4) * 0.07);
        p.drawLine(QPointF(x, y), QPointF(x - u * 2, y + u * 8));
    }
    // The parched half: dry ridge and cracked fields.
    p.setPen(Qt::NoPen);
    Ridge(p, w, h, h * 0.62, h * 0.03, 1.1, QColor(0xA0, 0x74, 0x46));
    p.setBrush(kParched);
    // The field starts at 0.5w, and the flood painted later reaches 0.52w at its surface and 0.56w
    // at the bottom, so the field's left edge disappears under the water.
    p.drawRect(QRectF(w * 0.5, h * 0.70, w * 0.5, h * 0.30));
    CrackedGround(p, QRectF(w * 0.54, h * 0.74, w * 0.44, h * 0.24), u, QColor(0x7A, 0x54, 0x2E));
    DeadTree(p, w * 0.78, h * 0.76, u * 26, QColor(0x4A, 0x34, 0x24));
    // The flooded half: water up to the eaves, roofs and treetops above it.
    const qreal water = h * 0.66;
    const QColor roof(0x6A, 0x3A, 0x30);
    // The houses stand 10u below the water line and come before the flood, whose opaque colours
    // hide the lower part. Painted after it, they would stand on the water.
    for (int i = 0; i < 4; ++i) House(p, w * (0.04 + i * 0.12), water + u * 10, u * 12, u * 10, roof);
    Tree(p, w * 0.46, water + u * 6, u * 20, QColor(0x3C, 0x5E, 0x3E));
    QLinearGradient sea(0, water, 0, h);
    sea.setColorAt(0, kWater.lighter(110));
    sea.setColorAt(1, kWater.darker(140));
    p.setBrush(sea);
    QPainterPath flood(QPointF(0, water));
    // The surface is a row of short straight lines following a sine, at most 0.8u above or below
    // the water line.
    for (int i = 0; i <= 24; ++i) flood.lineTo(w * 0.52 * i / 24, water + u * 0.8 * std::sin(i * 1.3));
    flood.lineTo(w * 0.56, h);
    flood.lineTo(0, h);
    flood.closeSubpath();
    p.drawPath(flood);
    p.setPen(QPen(QColor(0xD8, 0xE6, 0xEE, 120), std::max(1.0, u * 0.5)));
    for (int i = 0; i < 6; ++i) {
        // The ripples go down from 6u to 31u below the surface, which is 0.97h, and take turns in
        // three columns.
        const qreal y = water + u * (6 + i * 5);
        p.drawLine(QPointF(w * (0.03 + (i % 3) * 0.14), y), QPointF(w * (0.10 + (i % 3) * 0.14), y));
    }
}

// Rezi va var Erivu: a bright morning over a city of glass towers, motorway, turbines and a plane,
// growing as far as the eye reaches, a first haze over its horizon.
void Growth(QPainter& p, qreal w, qreal h) {
    const qreal u = h / 100;
    SkyGradient(p, w, h, h * 0.75, QColor(0x3E, 0x78, 0xA8), QColor(0x8C, 0xB8, 0xCC), QColor(0xF0, 0xD8, 0xA0));
    SunGlow(p, w, h, QPointF(w * 0.14, h * 0.46), h * 0.5, 170, u * 7);
    // A jet and its trail.
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 150), std::max(1.0, u * 0.8), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.40, h * 0.20), QPointF(w * 0.70, h * 0.10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF6, 0xF2));
    // The jet's tail starts where its trail ends, so the two points have to move together.
    QPainterPath jet(QPointF(w * 0.70, h * 0.10));
    jet.lineTo(w * 0.76, h * 0.08);
    jet.lineTo(w * 0.70, h * 0.115);
    jet.closeSubpath();
    p.drawPath(jet);
    Ridge(p, w, h, h * 0.64, h * 0.03, 0.5, QColor(0x6A, 0x8E, 0x84));
    for (int i = 0; i < 4; ++i)
        Turbine(p, QPointF(w * (0.05 + i * 0.07), h * 0.64), u * (14 - i), 0.3 + i, QColor(0xF2, 0xF4, 0xF0));
    // Towers of glass catching the sun.
    const qreal ground = h * 0.78;
    // Each row holds the left edge as a fraction of the width, then height and width in u.
    const qreal towers[][3] = {{0.34, 34, 9}, {0.42, 52, 10}, {0.51, 44, 8}, {0.58, 62, 11},
                               {0.67, 40, 9}, {0.74, 56, 10}, {0.83, 36, 8}, {0.90, 46, 9}};
    for (const auto& t : towers) {
        const qreal x = w * t[0], th = u * t[1], tw = u * t[2];
        // The gradient is given in picture coordinates, not relative to the shape, so each tower
        // needs its own. With one shared gradient the towers to its right would show just the end
        // colour.
        QLinearGradient glass(x, 0, x + tw, 0);
        glass.setColorAt(0, QColor(0x5A, 0x86, 0xA0));
        glass.setColorAt(1, QColor(0x2E, 0x4E, 0x64));
        p.setBrush(glass);
        p.drawRect(QRectF(x, ground - th, tw, th));
        p.setBrush(QColor(0xF6, 0xE4, 0xB0, 170));
        // A strip of windows comes every 4u, keeping 3u free below the roof and above the ground.
        // A tower of 52u gets twelve, from 49u down to 5u.
        for (qreal yy = ground - th + u * 3; yy < ground - u * 3; yy += u * 4)
            p.drawRect(QRectF(x + tw * 0.15, yy, tw * 0.7, u * 1.1));
    }
    // A crane still building.
    p.setPen(QPen(QColor(0xE3, 0xB0, 0x3B), std::max(1.0, u * 0.9)));
    p.drawLine(QPointF(w * 0.96, ground), QPointF(w * 0.96, ground - u * 58));
    p.drawLine(QPointF(w * 0.86, ground - u * 56), QPointF(w * 1.0, ground - u * 56));
    // The haze growth leaves over the horizon.
    QLinearGradient haze(0, h * 0.55, 0, ground);
    // Both stops have the same colour and differ in opacity, from nothing at 0.55h to 90 of 255 at
    // the ground. Filled after the towers and the crane, the haze veils their lower parts.
    haze.setColorAt(0, QColor(0xB8, 0xA0, 0x78, 0));
    haze.setColorAt(1, QColor(0xB8, 0xA0, 0x78, 90));
    p.fillRect(QRectF(0, h * 0.55, w, ground - h * 0.55), haze);
    // The motorway sweeping in, with its traffic.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4E, 0x7A, 0x4E));
    p.drawRect(QRectF(0, ground, w, h - ground));
    p.setBrush(QColor(0x3A, 0x3E, 0x42));
    QPainterPath road(QPointF(0, h));
    // One curve runs up the road's left side and the other back down its right. The road narrows
    // from 0.40w at the bottom edge to 0.08w at the ground line, which gives it depth.
    road.cubicTo(QPointF(w * 0.25, h * 0.92), QPointF(w * 0.45, h * 0.82), QPointF(w * 0.62, ground));
    road.lineTo(w * 0.70, ground);
    road.cubicTo(QPointF(w * 0.56, h * 0.86), QPointF(w * 0.46, h * 0.96), QPointF(w * 0.40, h));
    road.closeSubpath();
    p.drawPath(road);
    const QColor cars[] = {QColor(0xC8, 0x3A, 0x2E), QColor(0xF0, 0xF0, 0xE8), QColor(0xE3, 0xB0, 0x3B), QColor(0x4A, 0x7F, 0xB5)};
    // Place as fractions of width and height, then size in u. The entries go with the colours
    // above by index, and the size falls as the cars near the horizon.
    const qreal spots[][3] = {{0.20, 0.955, 5}, {0.34, 0.90, 4}, {0.47, 0.85, 3.2}, {0.58, 0.80, 2.4}};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(cars[i]);
        const qreal s = u * spots[i][2];
        p.drawRoundedRect(QRectF(w * spots[i][0] - s, h * spots[i][1] - s * 0.7, s * 2, s * 0.9), s * 0.3, s * 0.3);
    }
}

// Dr Apocalypse: a blood-red sky over scorched land, chimneys pouring black smoke, a swollen sun,
// and on the cliff the doctor himself, arms raised over his work.
void Apocalypse(QPainter& p, qreal w, qreal h) {
    const qreal u = h / 100;
    SkyGradient(p, w, h, h * 0.78, QColor(0x1A, 0x06, 0x06), QColor(0x7A, 0x16, 0x10), QColor(0xF0, 0x6A, 0x20));
    QRadialGradient heat(QPointF(w * 0.55, h * 0.62), h * 0.7);
    heat.setColorAt(0, QColor(0xFF, 0xB0, 0x40, 200));
    heat.setColorAt(1, QColor(0xFF, 0x60, 0x20, 0));
    // Beyond its radius a gradient goes on with its last colour. That colour is fully transparent
    // here, so filling the whole picture leaves no visible edge.
    p.fillRect(QRectF(0, 0, w, h), heat);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC8, 0x60));
    p.drawEllipse(QPointF(w * 0.55, h * 0.60), u * 20, u * 20);
    // Black smoke rolling from chimneys across the sky.
    const QColor soot(0x14, 0x0C, 0x0A);
    // The chimneys come after the sun so that their smoke drifts across its disc. Heights
    // alternate between 26u and 36u.
    for (int i = 0; i < 4; ++i) Chimney(p, w * (0.30 + i * 0.1), h * 0.74, u * 3, u * (26 + (i % 2) * 10), soot, QColor(0x1A, 0x10, 0x0E, 200), 6);
    Ridge(p, w, h, h * 0.72, h * 0.03, 2.6, QColor(0x3A, 0x12, 0x0C));
    // Burning land: embers along the near ground.
    p.setBrush(QColor(0x24, 0x0A, 0x08));
    p.drawRect(QRectF(0, h * 0.80, w, h * 0.20));
    CrackedGround(p, QRectF(0, h * 0.82, w * 0.7, h * 0.18), u, QColor(0xF0, 0x6A, 0x20));
    for (int i = 0; i < 3; ++i) DeadTree(p, w * (0.08 + i * 0.18), h * 0.82, u * (16 + i * 3), QColor(0x10, 0x04, 0x04));
    // The cliff and the doctor: long coat, tall collar, arms raised.
    const QColor figure(0x08, 0x02, 0x02);
    // No pen is set here, so cliff, coat, head and collar are outlined with the near-black pen of
    // the last dead tree, 22u * 0.06 = 1.32u wide. A change to DeadTree's pen therefore shows in
    // these shapes too.
    p.setBrush(figure);
    QPainterPath cliff(QPointF(w * 0.70, h));
    cliff.lineTo(w * 0.74, h * 0.70);
    cliff.lineTo(w * 0.86, h * 0.66);
    cliff.lineTo(w, h * 0.68);
    cliff.lineTo(w, h);
    cliff.closeSubpath();
    p.drawPath(cliff);
    // At 0.85w the cliff's sloping edge lies at about 0.663h, so the figure's feet touch it just
    // below the edge. Another fx needs a new fg.
    const qreal fx = w * 0.85, fg = h * 0.665;
    QPainterPath coat(QPointF(fx - u * 6, fg));
    coat.lineTo(fx - u * 3, fg - u * 22);
    coat.lineTo(fx + u * 3, fg - u * 22);
    coat.lineTo(fx + u * 6, fg);
    coat.closeSubpath();
    p.drawPath(coat);
    p.drawEllipse(QPointF(fx, fg - u * 26), u * 3.2, u * 3.6);
    QPainterPath collar(QPointF(fx - u * 5, fg - u * 21));
    collar.lineTo(fx - u * 5, fg - u * 29);
    collar.lineTo(fx - u * 2, fg - u * 23);
    collar.lineTo(fx + u * 2, fg - u * 23);
    collar.lineTo(fx + u * 5, fg - u * 29);
    collar.lineTo(fx + u * 5, fg - u * 21);
    collar.closeSubpath();
    p.drawPath(collar);
    p.setPen(QPen(figure, u * 2.4, Qt::SolidLine, Qt::RoundCap));
    // The hands end 34u above the feet, clear of the head, whose top is at 29.6u.
    p.drawLine(QPointF(fx - u * 2.6, fg - u * 20), QPointF(fx - u * 10, fg - u * 34));
    p.drawLine(QPointF(fx + u * 2.6, fg - u * 20), QPointF(fx + u * 10, fg - u * 34));
    // Glinting spectacles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x80));
    // The lenses come last, since the head in its solid dark colour would cover them.
    p.drawEllipse(QPointF(fx - u * 1.2, fg - u * 26.5), u * 0.8, u * 0.8);
    p.drawEllipse(QPointF(fx + u * 1.2, fg - u * 26.5), u * 0.8, u * 0.8);
}

// Nemesis: out of a starry night a rock with a fiery tail falls on a quiet land; rockets rise to
// meet it.
void Asteroid(QPainter& p, qreal w, qreal h) {
    const qreal u = h / 100;
    SkyGradient(p, w, h, h * 0.85, QColor(0x08, 0x0A, 0x1C), QColor(0x1E, 0x22, 0x48), QColor(0x5A, 0x46, 0x60));
    Stars(p, w, h, h * 0.7, 40, 190);
    // The fiery tail, from beyond the corner to the rock.
    const QPointF rock(w * 0.62, h * 0.30);
    // This point lies beyond the upper right corner, so the tail enters the picture already in
    // flight.
    const QPointF from(w * 1.05, h * -0.12);
    QLinearGradient tail(from, rock);
    tail.setColorAt(0, QColor(0xF0, 0x8A, 0x2A, 0));
    tail.setColorAt(0.7, QColor(0xF0, 0x8A, 0x2A, 150));
    tail.setColorAt(1, QColor(0xFF, 0xE0, 0x90, 230));
    const QPointF d = rock - from;
    const qreal len = std::hypot(d.x(), d.y());
    // A unit vector at right angles to the flight, used to give the tail its width. In a picture
    // of 160 by 100, d is (-68.8, 42), len about 80.6 and n about (-0.52, -0.85).
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath flame(from + n * u * 3);
    flame.lineTo(rock + n * u * 11);
    // The tail widens from 6u at its far end to 22u at the rock. The control point is 14u ahead of
    // the rock along the flight, so the rounded front reaches 7u past its centre.
    flame.quadTo(rock + d / len * u * 14, rock - n * u * 11);
    flame.lineTo(from - n * u * 3);
    flame.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(tail);
    p.drawPath(flame);
    QRadialGradient glow(rock, u * 24);
    glow.setColorAt(0, QColor(0xFF, 0xC0, 0x60, 160));
    glow.setColorAt(1, QColor(0xFF, 0xC0, 0x60, 0));
    p.fillRect(QRectF(0, 0, w, h), glow);
    // The rock: lumpy, cratered, lit from its burning front.
    QPainterPath body;
    for (int k = 0; k <= 12; ++k) {
        // The two waves keep the radius between 7u and 13u without chance, so the rock has the
        // same lumps each time. k = 12 points the same way as k = 0 but with a slightly different
        // radius, which adds one more notch; filling closes the outline.
        const qreal a = k * M_PI / 6, r = u * (10 + 1.8 * std::sin(k * 2.3) + 1.2 * std::cos(k * 3.7));
        const QPointF pt(rock.x() + std::cos(a) * r, rock.y() + std::sin(a) * r * 0.9);
        k == 0 ? body.moveTo(pt) : body.lineTo(pt);
    }
    // With y growing downwards, this offset puts the bright spot at the lower left, the side the
    // rock is flying towards.
    QRadialGradient stone(rock + QPointF(-u * 4, u * 4), u * 14);
    stone.setColorAt(0, QColor(0xB0, 0x8A, 0x64));
    stone.setColorAt(1, QColor(0x4A, 0x3A, 0x30));
    p.setBrush(stone);
    p.drawPath(body);
    p.setBrush(QColor(0x3A, 0x2C, 0x24));
    p.drawEllipse(rock + QPointF(u * 2, -u * 2), u * 2.4, u * 2);
    p.drawEllipse(rock + QPointF(-u * 3.5, u * 2.5), u * 1.6, u * 1.4);
    p.drawEllipse(rock + QPointF(u * 3.5, u * 4), u * 1.2, u * 1);
    // The quiet land below, lights still on.
    Ridge(p, w, h, h * 0.76, h * 0.03, 0.9, QColor(0x1E, 0x26, 0x34));
    Ridge(p, w, h, h * 0.86, h * 0.025, 2.4, QColor(0x14, 0x1A, 0x24));
    p.setBrush(QColor(0xF6, 0xD2, 0x8A));
    // The lights lie between 0.89h and 0.92h and have to follow the ridges, which would otherwise
    // cover them.
    for (int i = 0; i < 12; ++i) p.drawRect(QRectF(w * (0.08 + i * 0.035), h * (0.89 + (i % 3) * 0.015), u * 1.2, u * 1.2));
    // Rockets climbing on their trails.
    for (int i = 0; i < 2; ++i) {
        const QPointF base(w * (0.20 + i * 0.16), h * 0.84);
        const QPointF tip(w * (0.30 + i * 0.14), h * (0.48 - i * 0.06));
        p.setPen(QPen(QColor(0xE8, 0xE2, 0xD6, 140), u * 1.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath trail(base);
        // With the control point straight above the base, the trail leaves the ground vertically
        // and then bends to the right.
        trail.quadTo(QPointF(base.x(), (base.y() + tip.y()) / 2), tip);
        p.drawPath(trail);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF0, 0xF2, 0xEC));
        p.drawEllipse(tip, u * 1.6, u * 1.6);
    }
}

using SceneFn = std::function<void(QPainter&, qreal, qreal)>;

// Ties the subject names of the manifest to their scenes; a new scene can be reached only through
// an entry here. The table is built on the first call and lives until the program ends, so
// references and iterators into it stay valid.
const std::map<QString, SceneFn>& Scenarios() {
    static const std::map<QString, SceneFn> scenes{
        {"industrial", Industrial}, {"oil", Oil},           {"energy", Energy},    {"climate", Climate},
        {"growth", Growth},         {"apocalypse", Apocalypse}, {"asteroid", Asteroid}};
    return scenes;
}

// ---- the region map ----

// The region's eastern border, north to south: what lies west of it is lit.
const std::vector<QPointF> kRegionEdge = {{28.0, 72.0}, {30.0, 69.5}, {29.0, 61.5}, {28.0, 59.5}, {27.5, 57.5},
                                          {28.0, 56.0}, {26.5, 55.5}, {24.0, 54.0}, {23.5, 52.0}, {24.0, 50.8},
                                          {22.5, 49.0}, {26.0, 48.0}, {28.0, 48.2}, {29.5, 45.5}, {28.6, 43.3},
                                          {28.0, 41.9}, {26.3, 41.8}, {26.0, 40.8}, {26.5, 35.0}, {26.5, 34.0}};

}  // namespace

void ScenarioScene(QPainter& p, const Entry& e) {
    const QString subject = Opt(e, "subject");
    const auto it = Scenarios().find(subject);
    // An unknown name stops here, before anything is painted.
    if (it == Scenarios().end()) throw std::runtime_error("unknown scenario " + subject.toStdString());
    // The scene gets its width and height from DrawScaled, so scene code must work from those
    // arguments and not from the entry's size.
    DrawScaled(p, e.width, e.height, 160, 4, it->second);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(Qt::NoBrush);
    // The frame goes straight onto p after the scene. A pen 1 wide is centred on its line, so the
    // inset of half a unit makes it fill exactly the outermost row of pixels: at a width of 320 it
    // runs from 0.5 to 319.5.
    p.drawRect(QRectF(0.5, 0.5, e.width - 1, e.height - 1));
}

void RegionMap(QPainter& p, const Entry& e) {
    const QString region = Opt(e, "region", "europe");
    if (region != "europe") throw std::runtime_error("no map of region " + region.toStdString());
    const qreal w = e.width, h = e.height;
    // Longitude -26..47, latitude 33..73, longitudes shortened as at 52 degrees north.
    const qreal lon0 = -26, lon1 = 47, lat0 = 33, lat1 = 73;
    // The two scales are independent, so the shortening comes from the picture's proportions
    // alone. 73 degrees of longitude times cos 52 is about 44.9, against 40 of latitude, so the
    // shapes look right at a width of about 1.12 times the height.
    const qreal sx = w / (lon1 - lon0), sy = h / (lat1 - lat0);
    auto map = [&](const std::vector<QPointF>& pts) {
        QPolygonF poly;
        // Latitude grows to the north but y downwards, hence lat1 - y. In a picture of 730 by 400
        // both scales are 10, and 8 east, 50 north lands at (340, 230). Points outside the range
        // fall outside the picture.
        for (const QPointF& q : pts) poly << QPointF((q.x() - lon0) * sx, (lat1 - q.y()) * sy);
        return poly;
    };
    // The sea, darker toward the north like the dusk sky.
    QLinearGradient sea(0, 0, 0, h);
    sea.setColorAt(0, QColor(0x1E, 0x3A, 0x4E));
    sea.setColorAt(1, QColor(0x3A, 0x6E, 0x86));
    p.fillRect(QRectF(0, 0, w, h), sea);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    // The grid is drawn before the land and so shows only on the sea.
    for (int lon = -20; lon <= 40; lon += 10) p.drawLine(QPointF((lon - lon0) * sx, 0), QPointF((lon - lon0) * sx, h));
    for (int lat = 40; lat <= 70; lat += 10) p.drawLine(QPointF(0, (lat1 - lat) * sy), QPointF(w, (lat1 - lat) * sy));

    // Land outside the region, muted.
    QPainterPath land;
    for (const auto& shape : coast::EuropeAndAfrica()) land.addPolygon(map(shape));
    // With Qt's default odd-even rule, places where two outlines overlap could turn into holes.
    // The rule has to be set before the subtraction below uses the path.
    land.setFillRule(Qt::WindingFill);
    QPainterPath blackSea;
    blackSea.addPolygon(map(coast::kBlackSea));
    // Cutting the water out of the land lets the sea's gradient show through, and it keeps the lit
    // region, which is made from this path, off it too.
    land = land.subtracted(blackSea);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6E, 0x7A, 0x6C));
    p.drawPath(land);

    // The region: everything west of its edge that is not Africa, lit in the leaf green.
    QPolygonF west = map(kRegionEdge);
    // The edge runs from north to south, so the area has to be closed by the lower left corner
    // first and the upper left one second. In the other order the outline would cross itself.
    west << QPointF(0, h) << QPointF(0, 0);
    QPainterPath westPath;
    westPath.addPolygon(west);
    QPainterPath africa;
    africa.addPolygon(map(coast::kAfrica));
    const QPainterPath lit = land.intersected(westPath).subtracted(africa);
    QLinearGradient green(0, 0, 0, h);
    green.setColorAt(0, QColor(0x7F, 0xC0, 0x78));
    green.setColorAt(1, QColor(0x3F, 0x8A, 0x52));
    p.setBrush(green);
    p.drawPath(lit);
    p.setPen(QPen(QColor(0xF3, 0xEE, 0xDC), std::max(1.0, w / 140)));
    p.setBrush(Qt::NoBrush);
    // simplified() merges overlapping parts, so the pale line follows the outer border and not the
    // seams between the shapes.
    p.drawPath(lit.simplified());
    // A star for the capital cities' heartland, warm like the landscape's sun.
    p.setPen(Qt::NoPen);
    p.setBrush(land::kSun);
    const QPointF heart((8 - lon0) * sx, (lat1 - 50) * sy);
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        // Starting at -90 degrees puts the first of the five points straight up.
        const qreal a = -M_PI / 2 + k * M_PI / 5, r = (k % 2 ? w * 0.018 : w * 0.045);
        const QPointF pt(heart.x() + std::cos(a) * r, heart.y() + std::sin(a) * r);
        k == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

void Emblem(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height, u = h / 100;
    // The emblem stands on the start screen's dark foreground: a pale plaque with a rim.
    p.fillRect(QRectF(0, 0, w, h), land::kNear);
    // The rim is 3u wide and centred on this rectangle's edge, so it covers 2.5u to 5.5u from the
    // picture's border and is not cut off.
    const QRectF plaque(u * 4, u * 4, w - u * 8, h - u * 8);
    p.setPen(QPen(QColor(0xC9, 0x9A, 0x5A), u * 3));
    p.setBrush(QColor(0xF3, 0xEE, 0xDC));
    p.drawRoundedRect(plaque, u * 18, u * 18);
    const QPointF c(w / 2, h * 0.74);
    // A rising sun behind the sapling.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xB0, 0x3B));
    // The upper half of a disc with radius 30u, its flat side 14u above c. The rays below start
    // from the same centre.
    p.drawPie(QRectF(c.x() - u * 30, c.y() - u * 30 - u * 14, u * 60, u * 60), 0, 180 * 16);
    p.setPen(QPen(QColor(0xE3, 0xB0, 0x3B), u * 3, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 7; ++k) {
        // The seven rays are 25.2 degrees apart, from 0.08 pi to 0.92 pi, so the fourth stands
        // upright and the others mirror each other. They begin at 36u, which leaves 6u between
        // them and the sun's edge.
        const qreal a = M_PI * (0.08 + k * 0.14);
        const QPointF o(c.x(), c.y() - u * 14);
        p.drawLine(o + QPointF(std::cos(a) * u * 36, -std::sin(a) * u * 36), o + QPointF(std::cos(a) * u * 46, -std::sin(a) * u * 46));
    }
    // The open book.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x23, 0x40, 0x7A));
    // The outline starts and ends at the upper end of the fold and goes round the left page first.
    // The right page uses the same offsets with x reversed, so a change to one side has to be
    // repeated on the other.
    QPainterPath book(QPointF(c.x(), c.y() - u * 4));
    book.cubicTo(QPointF(c.x() - u * 14, c.y() - u * 12), QPointF(c.x() - u * 30, c.y() - u * 10), QPointF(c.x() - u * 40, c.y() - u * 6));
    book.lineTo(c.x() - u * 40, c.y() + u * 12);
    book.cubicTo(QPointF(c.x() - u * 28, c.y() + u * 8), QPointF(c.x() - u * 12, c.y() + u * 8), QPointF(c.x(), c.y() + u * 14));
    book.cubicTo(QPointF(c.x() + u * 12, c.y() + u * 8), QPointF(c.x() + u * 28, c.y() + u * 8), QPointF(c.x() + u * 40, c.y() + u * 12));
    book.lineTo(c.x() + u * 40, c.y() - u * 6);
    book.cubicTo(QPointF(c.x() + u * 30, c.y() - u * 10), QPointF(c.x() + u * 14, c.y() - u * 12), QPointF(c.x(), c.y() - u * 4));
    p.drawPath(book);
    // The sapling growing from its fold.
    p.setPen(QPen(QColor(0x2E, 0x7A, 0x3E), u * 4, Qt::SolidLine, Qt::RoundCap));
    // The stem starts at the fold and comes after sun and book, so it stands in front of both.
    p.drawLine(QPointF(c.x(), c.y() - u * 4), QPointF(c.x(), c.y() - u * 44));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4F, 0xA3, 0x56));
    for (int side : {-1, 1}) {
        // The left leaf joins the stem 30u above c and the right one at 40u, below the tip at 44u.
        // The rest of the leaf is mirrored by side, and since it ends where it began, the outline
        // closes itself.
        const qreal y = c.y() - u * (side < 0 ? 30 : 40);
        QPainterPath leaf(QPointF(c.x(), y));
        leaf.cubicTo(QPointF(c.x() + side * u * 6, y - u * 14), QPointF(c.x() + side * u * 20, y - u * 14), QPointF(c.x() + side * u * 24, y - u * 10));
        leaf.cubicTo(QPointF(c.x() + side * u * 20, y + u * 2), QPointF(c.x() + side * u * 8, y + u * 4), QPointF(c.x(), y));
        p.drawPath(leaf);
    }
}

}  // namespace pictures
