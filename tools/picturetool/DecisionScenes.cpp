// The decision dialog's pictures, drawn like the start screen's landscape: a dusk sky, layered
// hills and flat silhouettes, and no words. The faces are flat portraits in the same colours.
#include "DecisionScenes.h"

#include "Common.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>

namespace pictures {

namespace {

// The ground around the speech bubbles: the dialog's lower part is this one flat colour, so a
// bubble drawn on it sits on the dialog without a seam.
const QColor kDialogPaper(0xF4, 0xF2, 0xE9);
const QColor kInkDark(0x22, 0x36, 0x3A);
const QColor kRed(0xC8, 0x3A, 0x2E);
const QColor kGreen(0x4F, 0xA3, 0x56);
const QColor kGold(0xE3, 0xB0, 0x3B);
const QColor kWater(0x4A, 0x86, 0xB5);

// The scene's ground: dusk sky with a low sun, two ridges; `mood` darkens (negative) or
// brightens (positive) the sky; `land` tints the near hills.
void Ground(QPainter& p, qreal w, qreal h, qreal mood = 0, QColor land = land::kMid) {
    // Mood 0 becomes brightness 0.125, a rather dark evening; 0.6 gives 0.425. At -0.4 the result
    // is about -0.075, which DuskGround turns into a sky darker than its base colours.
    DuskGround(p, w, h, 0.125 + 0.5 * mood, 0.80, land);
}

// A standing person: round head, rounded body.
void Person(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The head spans 0.73 to 0.99 of `s` above the ground and the body ends at 0.7, which leaves a
    // thin gap as the neck.
    p.drawEllipse(QPointF(x, ground - s * 0.86), s * 0.13, s * 0.13);
    p.drawRoundedRect(QRectF(x - s * 0.17, ground - s * 0.7, s * 0.34, s * 0.7), s * 0.12, s * 0.12);
}

// A broad arrow up or down, the way the turn screen marks a change.
void Arrow(QPainter& p, QPointF centre, qreal s, bool up, const QColor& c) {
    // Since y grows downward, -1 turns the same outline upside down. With `up` the tip lies half
    // of `s` above the centre and the tail half of `s` below.
    const qreal d = up ? -1 : 1;
    QPainterPath a(QPointF(centre.x() - s * 0.18, centre.y() - d * s * 0.5));
    a.lineTo(centre.x() - s * 0.18, centre.y());
    a.lineTo(centre.x() - s * 0.42, centre.y());
    a.lineTo(centre.x(), centre.y() + d * s * 0.5);
    a.lineTo(centre.x() + s * 0.42, centre.y());
    a.lineTo(centre.x() + s * 0.18, centre.y());
    a.lineTo(centre.x() + s * 0.18, centre.y() - d * s * 0.5);
    a.closeSubpath();
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPath(a);
}

void Coins(QPainter& p, qreal x, qreal ground, qreal s, int n) {
    p.setPen(QPen(QColor(0x8A, 0x62, 0x12), 1));
    p.setBrush(kGold);
    // Coins are 0.3 of `s` high but rise by only 0.2, so each overlaps the one below; three make a
    // pile 0.7 of `s` high. Drawing from the bottom up leaves the top coin whole.
    for (int i = 0; i < n; ++i) p.drawEllipse(QRectF(x, ground - s * 0.3 - i * s * 0.2, s, s * 0.3));
}

// A red bar across a thing that is banned.
void Barred(QPainter& p, QPointF centre, qreal r) {
    // Without a brush the ring stays open, so the banned thing drawn before it remains visible.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, r * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(centre, r, r);
    // An offset of 0.7 both ways is about 0.99 of the radius along the diagonal, so the bar ends
    // on the ring.
    p.drawLine(centre + QPointF(-r * 0.7, -r * 0.7), centre + QPointF(r * 0.7, r * 0.7));
}

// A green tick beside a thing that is allowed again.
void Ticked(QPainter& p, QPointF centre, qreal r) {
    // An open path is filled as if it were closed, so a brush left over from earlier would turn
    // the tick into a triangle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGreen, r * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath t(centre + QPointF(-r * 0.6, 0));
    t.lineTo(centre + QPointF(-r * 0.15, r * 0.5));
    t.lineTo(centre + QPointF(r * 0.7, -r * 0.55));
    p.drawPath(t);
}

void Helix(QPainter& p, QPointF centre, qreal s) {
    for (int strand = 0; strand < 2; ++strand) {
        QPainterPath path;
        for (int i = 0; i <= 40; ++i) {
            const qreal t = i / 40.0;
            // Each strand makes one and a half turns down the height, the second half a turn out
            // of step with the first. The sine is zero at both ends, so the strands meet there.
            const QPointF pt(centre.x() + std::sin(t * 2 * M_PI * 1.5 + strand * M_PI) * s * 0.22,
                             centre.y() - s * 0.5 + t * s);
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(strand ? QColor(0x9F, 0xD8, 0xC8) : QColor(0xE6, 0xC7, 0x7A), s * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    }
    p.setPen(QPen(QColor(0xEE, 0xF2, 0xEC, 180), s * 0.02));
    for (int i = 1; i < 9; ++i) {
        const qreal t = i / 9.0;
        // Mirroring the first strand's offset gives the second's, because half a turn flips the
        // sign of a sine. At i = 3 and 6 the strands cross and the rung shrinks to nothing; the
        // loop skips the two ends, where the same holds.
        const qreal dx = std::sin(t * 2 * M_PI * 1.5) * s * 0.22;
        p.drawLine(QPointF(centre.x() + dx, centre.y() - s * 0.5 + t * s), QPointF(centre.x() - dx, centre.y() - s * 0.5 + t * s));
    }
}

void Atom(QPainter& p, QPointF centre, qreal s) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xD8, 0xE2, 0xE6), s * 0.035));
    for (int i = 0; i < 3; ++i) {
        // The turn is made about the centre and undone for each orbit; without the restore, the
        // translations and angles would add up. An ellipse looks the same after 180 degrees, so
        // steps of 60 give three distinct orbits.
        p.save();
        p.translate(centre);
        p.rotate(i * 60);
        p.drawEllipse(QPointF(0, 0), s * 0.48, s * 0.17);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(centre, s * 0.07, s * 0.07);
}

// Fills from the left edge to `w`, which is the sea's right end and may be less than the picture's
// width. `h` is the bottom of the picture and also sets the wave height, 1.2 % of it.
void Waves(QPainter& p, qreal w, qreal top, qreal h, const QColor& c) {
    QPainterPath sea(QPointF(0, h));
    for (int x = 0; x <= 48; ++x) {
        const qreal fx = w * x / 48.0;
        sea.lineTo(fx, top + std::sin(fx / w * 18) * h * 0.012);
    }
    sea.lineTo(w, h);
    sea.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(sea);
}

void Cloud(QPainter& p, QPointF c, qreal s, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The two side puffs overlap the main one in the same colour; with a translucent colour the
    // overlaps show denser.
    p.drawEllipse(c, s * 0.5, s * 0.28);
    p.drawEllipse(c + QPointF(-s * 0.35, s * 0.08), s * 0.3, s * 0.2);
    p.drawEllipse(c + QPointF(s * 0.38, s * 0.06), s * 0.32, s * 0.2);
}

void Cow(QPainter& p, qreal x, qreal ground, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xEA, 0xE0));
    p.drawRoundedRect(QRectF(x, ground - s * 0.55, s, s * 0.35), s * 0.12, s * 0.12);
    p.drawEllipse(QRectF(x + s * 0.9, ground - s * 0.62, s * 0.26, s * 0.2));
    p.setBrush(QColor(0x2A, 0x2A, 0x2A));
    p.drawEllipse(QRectF(x + s * 0.25, ground - s * 0.5, s * 0.2, s * 0.14));
    // The patch changed the brush, so the hide colour is set again for the legs, one near each end
    // of the body.
    p.setBrush(QColor(0xEE, 0xEA, 0xE0));
    for (int i = 0; i < 2; ++i) p.drawRect(QRectF(x + s * (0.1 + i * 0.7), ground - s * 0.22, s * 0.08, s * 0.22));
}

void Plate(QPainter& p, QPointF c, qreal s, int fill) {
    p.setPen(QPen(QColor(0xB8, 0xBE, 0xB6), 1));
    p.setBrush(QColor(0xF4, 0xF2, 0xE9));
    p.drawEllipse(c, s * 0.5, s * 0.18);
    p.setPen(Qt::NoPen);
    // Five colours, matching the fullest plate the scenes ask for; a larger `fill` would start the
    // list again.
    const QColor food[] = {QColor(0xC8, 0x5A, 0x44), QColor(0x6C, 0xB8, 0x3E), QColor(0xE3, 0xA8, 0x3B),
                           QColor(0x8A, 0x5A, 0x2B), QColor(0x6C, 0xB8, 0x3E)};
    for (int i = 0; i < fill; ++i) {
        p.setBrush(food[i % 5]);
        // The row is centred whatever its length: with five pieces the factors run from -2 to 2,
        // with one piece it is 0. Odd pieces sit a little higher, so the food looks heaped.
        p.drawEllipse(c + QPointF((i - (fill - 1) / 2.0) * s * 0.16, -s * 0.06 - (i % 2) * s * 0.05), s * 0.09, s * 0.07);
    }
}

void Wheat(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(QPen(c, std::max(1.0, s * 0.05)));
    p.drawLine(QPointF(x, ground), QPointF(x, ground - s));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 4; ++i) {
        p.drawEllipse(QPointF(x - s * 0.07, ground - s * (0.7 + i * 0.08)), s * 0.06, s * 0.035);
        // The right-hand grains sit 0.02 of `s` higher than the left ones, so the ear looks
        // alternating and not paired.
        p.drawEllipse(QPointF(x + s * 0.07, ground - s * (0.72 + i * 0.08)), s * 0.06, s * 0.035);
    }
}

void Barrel(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(QPen(QColor(0x1E, 0x26, 0x20), std::max(1.0, s * 0.04)));
    p.setBrush(c);
    // `x` is the left edge, and the barrel is 0.62 of `s` wide.
    p.drawRoundedRect(QRectF(x, ground - s, s * 0.62, s), s * 0.08, s * 0.08);
    p.drawLine(QPointF(x, ground - s * 0.35), QPointF(x + s * 0.62, ground - s * 0.35));
    p.drawLine(QPointF(x, ground - s * 0.68), QPointF(x + s * 0.62, ground - s * 0.68));
}

void Car(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(x, ground - s * 0.35, s, s * 0.22), s * 0.05, s * 0.05);
    // The cabin reaches down 0.05 of `s` into the body, so no gap shows between the two.
    p.drawRoundedRect(QRectF(x + s * 0.2, ground - s * 0.52, s * 0.55, s * 0.22), s * 0.08, s * 0.08);
    p.setBrush(kInkDark);
    // Centre height equals the radius, so the wheels just touch the ground.
    p.drawEllipse(QPointF(x + s * 0.22, ground - s * 0.1), s * 0.1, s * 0.1);
    p.drawEllipse(QPointF(x + s * 0.78, ground - s * 0.1), s * 0.1, s * 0.1);
}

void Bicycle(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, std::max(1.0, s * 0.05)));
    // `x` is the centre of the first wheel, not the left edge as for a car: the drawing reaches
    // from 0.2 of `s` left of it to 0.9 right of it.
    p.drawEllipse(QPointF(x, ground - s * 0.2), s * 0.2, s * 0.2);
    p.drawEllipse(QPointF(x + s * 0.7, ground - s * 0.2), s * 0.2, s * 0.2);
    p.drawLine(QPointF(x, ground - s * 0.2), QPointF(x + s * 0.3, ground - s * 0.55));
    p.drawLine(QPointF(x + s * 0.3, ground - s * 0.55), QPointF(x + s * 0.7, ground - s * 0.2));
    p.drawLine(QPointF(x + s * 0.3, ground - s * 0.55), QPointF(x + s * 0.35, ground - s * 0.2));
    p.drawLine(QPointF(x + s * 0.35, ground - s * 0.2), QPointF(x, ground - s * 0.2));
}

// `ground` is the colour of the plate behind the cross here, not a height as in the neighbouring
// helpers.
void Cross(QPainter& p, QPointF c, qreal s, const QColor& ground) {
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(c.x() - s * 0.5, c.y() - s * 0.5, s, s), s * 0.12, s * 0.12);
    p.setBrush(kRed);
    p.drawRect(QRectF(c.x() - s * 0.12, c.y() - s * 0.36, s * 0.24, s * 0.72));
    p.drawRect(QRectF(c.x() - s * 0.36, c.y() - s * 0.12, s * 0.72, s * 0.24));
}

void Shield(QPainter& p, QPointF c, qreal s, const QColor& colour) {
    QPainterPath sh(QPointF(c.x() - s * 0.4, c.y() - s * 0.5));
    sh.lineTo(c.x() + s * 0.4, c.y() - s * 0.5);
    sh.lineTo(c.x() + s * 0.4, c.y());
    // The two curves mirror each other and meet in the point, 0.55 of `s` below the centre; the
    // straight sides end at the centre's height.
    sh.quadTo(c.x() + s * 0.35, c.y() + s * 0.4, c.x(), c.y() + s * 0.55);
    sh.quadTo(c.x() - s * 0.35, c.y() + s * 0.4, c.x() - s * 0.4, c.y());
    sh.closeSubpath();
    p.setPen(QPen(colour.darker(150), std::max(1.0, s * 0.04)));
    p.setBrush(colour);
    p.drawPath(sh);
}

// A balance: the left pan heavier when tilt > 0.
void Balance(QPainter& p, QPointF c, qreal s, qreal tilt, const QColor& left, const QColor& right) {
    p.setPen(QPen(QColor(0xEE, 0xF2, 0xEC), s * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), c.y() + s * 0.45), QPointF(c.x(), c.y() - s * 0.3));
    // Positive tilt adds to y and so lowers the left end while raising the right by the same
    // amount. The beam therefore still passes through the top of the post; a tilt of 1 sets the
    // ends 0.24 of `s` apart.
    const QPointF l(c.x() - s * 0.45, c.y() - s * 0.3 + tilt * s * 0.12);
    const QPointF r(c.x() + s * 0.45, c.y() - s * 0.3 - tilt * s * 0.12);
    p.drawLine(l, r);
    p.setPen(Qt::NoPen);
    p.setBrush(left);
    p.drawEllipse(l + QPointF(0, s * 0.12), s * 0.14, s * 0.08);
    p.setBrush(right);
    p.drawEllipse(r + QPointF(0, s * 0.12), s * 0.14, s * 0.08);
}

// ---- The scenes ----

void Scene(QPainter& p, const QString& subject, int k, qreal w, qreal h) {
    // The near ridge of the backdrop waves between 0.785 and 0.855 of the height, so figures
    // standing at 0.86 have hill behind their feet and not sky.
    const qreal g = h * 0.86;       // the near ground line
    // Figures are sized by the shorter side to keep their proportions, while positions follow
    // width and height separately. At 300 x 180 a person of 0.5 is 90 high.
    const qreal u = std::min(w, h);
    const QColor town = QColor(0x22, 0x36, 0x3A);
    const QColor lights(0xE8, 0xD0, 0x88);
    // Exactly one branch runs, and its order of calls is its order of depth: Ground fills the
    // picture and must come first, and later shapes cover earlier ones. Pen and brush carry over
    // between calls, so a branch sets them before drawing directly.
    if (subject == "outlookgreen") {
        Ground(p, w, h, 0.4, QColor(0x3E, 0x6E, 0x46));
        // Sizes repeat every three trees and base lines every two, so the row does not look ruled;
        // the sizes are 0.28, 0.33 and 0.38.
        for (int i = 0; i < 6; ++i) Tree(p, w * (0.08 + i * 0.1), g + (i % 2) * 3, u * (0.28 + (i % 3) * 0.05), QColor(0x5F, 0xA8, 0x6A));
        Bicycle(p, w * 0.66, g + 4, u * 0.3, QColor(0xEE, 0xF2, 0xEC));
        Person(p, w * 0.88, g + 4, u * 0.36, kInkDark);
    } else if (subject == "outlookconsumer") {
        Ground(p, w, h, -0.2);
        for (int i = 0; i < 5; ++i) Block(p, w * (0.06 + i * 0.13), g, w * 0.1, h * (0.3 + (i % 3) * 0.12), town, lights);
        Car(p, w * 0.68, g + 4, u * 0.4, kRed);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0xE6, 0xC7, 0x7A).darker(100 + i * 15));
            p.setPen(Qt::NoPen);
            // Each box starts one box height above the last and slightly to the right, which makes
            // a leaning stack that darkens upward.
            p.drawRect(QRectF(w * (0.86 + i * 0.02), g - h * (0.12 + i * 0.1), w * 0.09, h * 0.1));
        }
    } else if (subject == "efficiency") {
        Ground(p, w, h, 0.2);
        House(p, w * 0.12, g, w * 0.22, h * 0.2, town);
        // A bulb glowing over the house.
        const QPointF bulb(w * 0.58, h * 0.36);
        // The glow is painted after the house, so its light falls on the walls too. It fades to
        // alpha 0, which lets the fill cover the whole picture without a visible edge.
        QRadialGradient glow(bulb, u * 0.35);
        glow.setColorAt(0, QColor(0xFF, 0xE8, 0x9A, 200));
        glow.setColorAt(1, QColor(0xFF, 0xE8, 0x9A, 0));
        p.fillRect(QRectF(0, 0, w, h), glow);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xE8, 0x9A));
        p.drawEllipse(bulb, u * 0.13, u * 0.15);
        p.setBrush(QColor(0x9A, 0xA4, 0xA0));
        p.drawRect(QRectF(bulb.x() - u * 0.06, bulb.y() + u * 0.13, u * 0.12, u * 0.1));
        // Direction and colour are separate arguments: a fall is green here, but red in the fuel
        // scene.
        Arrow(p, QPointF(w * 0.84, h * 0.58), u * 0.3, false, kGreen);
    } else if (subject == "fuel") {
        Ground(p, w, h, 0);
        Barrel(p, w * 0.1, g, u * 0.3, QColor(0x3A, 0x3A, 0x3A));
        Barrel(p, w * 0.22, g + 2, u * 0.26, QColor(0x3A, 0x3A, 0x3A));
        Car(p, w * 0.42, g + 3, u * 0.42, QColor(0x4A, 0x86, 0xB5));
        Turbine(p, QPointF(w * 0.82, g - h * 0.05), h * 0.42, 0.7, QColor(0xEE, 0xF2, 0xEC));
        Arrow(p, QPointF(w * 0.28, h * 0.3), u * 0.26, false, kRed);
    } else if (subject == "foodwaste") {
        Ground(p, w, h, 0.3, QColor(0x4E, 0x6E, 0x3A));
        Plate(p, QPointF(w * 0.5, g - h * 0.08), u * 0.7, 5);
        Arrow(p, QPointF(w * 0.85, h * 0.35), u * 0.26, false, kGreen);
    } else if (subject == "foodintensity") {
        // Fields from sparse (rationing) to lush (cornucopia), with the harvest piled up.
        Ground(p, w, h, -0.1 + k * 0.12, QColor(0x5A, 0x6A, 0x30).lighter(100 + k * 8));
        const int stalks = 5 + k * 6;
        for (int i = 0; i < stalks; ++i)
            Wheat(p, w * (0.05 + 0.9 * i / stalks), g + (i % 3) * 3, u * (0.22 + k * 0.04), QColor(0xE3, 0xB8, 0x4B));
        Plate(p, QPointF(w * 0.78, h * 0.3), u * 0.5, 1 + k);
    } else if (subject == "population") {
        Ground(p, w, h, 0.2);
        Person(p, w * 0.2, g, u * 0.55, kInkDark);
        Person(p, w * 0.32, g, u * 0.5, QColor(0x3A, 0x4E, 0x5A));
        static constexpr int kKids[4] = {5, 3, 2, 1};
        // The clamp keeps the index inside the table. Choice 0 shows five children beside the
        // couple, choice 3 a single one with the barred ring.
        for (int i = 0; i < kKids[std::clamp(k, 0, 3)]; ++i) Person(p, w * (0.46 + i * 0.1), g, u * 0.3, QColor(0x5B, 0x6E, 0x78));
        if (k == 3) Barred(p, QPointF(w * 0.85, h * 0.3), u * 0.12);
    } else if (subject == "govt") {
        // Only 0 selects the dark sky and the fortress; other values give the bright sky and the
        // parliament.
        Ground(p, w, h, k == 0 ? -0.4 : 0.3);
        if (k == 0) {
            // A fortress with a watchtower and guards.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x8A, 0x6A, 0x5A));
            p.drawRect(QRectF(w * 0.25, g - h * 0.3, w * 0.5, h * 0.3));
            p.drawRect(QRectF(w * 0.45, g - h * 0.55, w * 0.1, h * 0.25));
            p.setBrush(kRed);
            // The flag starts at 0.55 of the width, the tower's right edge, level with its top.
            p.drawRect(QRectF(w * 0.55, g - h * 0.55, w * 0.08, h * 0.05));
            for (int i = 0; i < 5; ++i) Person(p, w * (0.14 + i * 0.18), g + 4, u * 0.22, QColor(0x3A, 0x1E, 0x1A));
        } else {
            // A parliament with its dome and a crowd.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE6, 0xE2, 0xD4));
            p.drawRect(QRectF(w * 0.28, g - h * 0.28, w * 0.44, h * 0.28));
            // The dome is a full ellipse centred on the roof line; its lower half vanishes into
            // the wall because both have one colour.
            p.drawEllipse(QPointF(w * 0.5, g - h * 0.28), w * 0.1, h * 0.14);
            p.setBrush(QColor(0xB8, 0xB2, 0xA0));
            for (int i = 0; i < 6; ++i) p.drawRect(QRectF(w * (0.31 + i * 0.07), g - h * 0.24, w * 0.02, h * 0.24));
            for (int i = 0; i < 7; ++i)
                Person(p, w * (0.08 + i * 0.14), g + 6, u * 0.2, QColor::fromHsv(30 * i, 90, 150));
        }
    } else if (subject == "stimulus") {
        Ground(p, w, h, 0.2);
        // The piles hold 2, 4, 6 and 8 coins, rising toward the arrow.
        for (int i = 0; i < 4; ++i) Coins(p, w * (0.1 + i * 0.16), g, u * 0.16, 2 + i * 2);
        Arrow(p, QPointF(w * 0.82, h * 0.4), u * 0.36, true, kGreen);
    } else if (subject == "welfare") {
        // Zero stands for a cut, with a dark sky and a red arrow down; other values brighten the
        // sky and turn the arrow up and green. The buildings and people are the same in both.
        Ground(p, w, h, k ? 0.3 : -0.2);
        Block(p, w * 0.12, g, w * 0.18, h * 0.36, QColor(0xA8, 0xA0, 0x8C), QColor(0x4E, 0x5A, 0x60));
        Cross(p, QPointF(w * 0.21, g - h * 0.45), u * 0.12, QColor(0xF4, 0xF2, 0xE9));
        House(p, w * 0.38, g, w * 0.16, h * 0.16, QColor(0xC8, 0x9A, 0x5A));
        for (int i = 0; i < 3; ++i) Person(p, w * (0.42 + i * 0.08), g + 5, u * 0.22, kInkDark);
        Arrow(p, QPointF(w * 0.82, h * 0.42), u * 0.34, k != 0, k ? kGreen : kRed);
    } else if (subject == "debt") {
        Ground(p, w, h, -0.3);
        Coins(p, w * 0.1, g, u * 0.18, 3);
        // A broken piggy bank.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC0, 0x56, 0x7A));
        p.drawEllipse(QPointF(w * 0.48, g - h * 0.16), w * 0.14, h * 0.13);
        p.setPen(QPen(kInkDark, 2));
        // The crack runs from the top edge of the body to its centre and on toward the bottom, so
        // it has to follow the ellipse.
        p.drawLine(QPointF(w * 0.45, g - h * 0.29), QPointF(w * 0.5, g - h * 0.16));
        p.drawLine(QPointF(w * 0.5, g - h * 0.16), QPointF(w * 0.46, g - h * 0.04));
        p.setPen(QPen(kRed, u * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath line(QPointF(w * 0.62, h * 0.2));
        // y grows downward, so the line falls, recovers a little from 0.3 to 0.26 and then drops
        // to 0.55.
        line.lineTo(w * 0.72, h * 0.3);
        line.lineTo(w * 0.8, h * 0.26);
        line.lineTo(w * 0.92, h * 0.55);
        // The pink of the body is still the brush and would fill the area under this open line.
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    } else if (subject == "stability") {
        Ground(p, w, h, -0.2);
        for (int i = 0; i < 4; ++i) Block(p, w * (0.05 + i * 0.13), g, w * 0.1, h * (0.28 + (i % 2) * 0.1), town, lights);
        for (int i = 0; i < 4; ++i) Shield(p, QPointF(w * (0.64 + i * 0.09), g - h * 0.16), u * 0.2, QColor(0x3A, 0x52, 0x7A));
    } else if (subject == "banbio" || subject == "liftbio") {
        Ground(p, w, h, 0.1);
        Helix(p, QPointF(w * 0.42, h * 0.45), u * 0.7);
        // Both subjects share one picture. The ban's ring lies over the helix with the same
        // centre, while the tick stands beside it and leaves it uncovered.
        if (subject == "banbio")
            Barred(p, QPointF(w * 0.42, h * 0.45), u * 0.3);
        else
            Ticked(p, QPointF(w * 0.78, h * 0.4), u * 0.16);
    } else if (subject == "bannuclear" || subject == "liftnuclear") {
        Ground(p, w, h, 0.1);
        Atom(p, QPointF(w * 0.42, h * 0.42), u * 0.6);
        // Same scheme as for the helix: the ring covers the atom, the tick stands clear of it.
        if (subject == "bannuclear")
            Barred(p, QPointF(w * 0.42, h * 0.42), u * 0.3);
        else
            Ticked(p, QPointF(w * 0.8, h * 0.4), u * 0.16);
    } else if (subject == "tax" || subject == "greentax") {
        Ground(p, w, h, 0.1);
        const bool green = subject == "greentax";
        // Gold weighs more in both cases: an ordinary tax tilts left, where the gold pan is, and
        // the green one has the gold on the right and tilts by -1.
        Balance(p, QPointF(w * 0.5, h * 0.5), u * 0.9, green ? -1 : 1, green ? kGreen : kGold, green ? kGold : QColor(0x9A, 0xA4, 0xA0));
        if (green) Tree(p, w * 0.12, g, u * 0.3, QColor(0x5F, 0xA8, 0x6A));
        // Alpha 0 makes Factory leave out the smoke altogether.
        Factory(p, w * 0.74, g, u * 0.3, town, green ? QColor(0, 0, 0, 0) : QColor(0xB8, 0xBE, 0xB6, 120));
    } else if (subject == "windyfactories") {
        Ground(p, w, h, 0.1);
        Factory(p, w * 0.1, g, u * 0.45, town, QColor(0xB8, 0xBE, 0xB6, 120));
        for (int i = 0; i < 4; ++i)
            Turbine(p, QPointF(w * (0.55 + i * 0.11), g - h * 0.08), h * (0.36 - (i % 2) * 0.06), 0.4 + i, QColor(0xEE, 0xF2, 0xEC));
        Cloud(p, QPointF(w * 0.7, h * 0.2), u * 0.3, QColor(0xEE, 0xF2, 0xEC, 160));
    } else if (subject == "security") {
        Ground(p, w, h, -0.3);
        for (int i = 0; i < 6; ++i) Block(p, w * (0.04 + i * 0.1), g, w * 0.08, h * (0.25 + (i % 3) * 0.1), town, lights);
        Shield(p, QPointF(w * 0.8, h * 0.45), u * 0.45, QColor(0x3A, 0x52, 0x7A));
    } else if (subject == "air") {
        Ground(p, w, h, -0.3);
        Factory(p, w * 0.1, g, u * 0.4, town, QColor(0x8E, 0x86, 0x74, 140));
        Factory(p, w * 0.45, g, u * 0.34, town, QColor(0x8E, 0x86, 0x74, 140));
        // The haze tints everything painted so far. The people come after it and keep their full
        // colour, which sets them in front of the smog.
        p.fillRect(QRectF(0, 0, w, h), QColor(0x9A, 0x82, 0x5A, 60));
        for (int i = 0; i < 3; ++i) Person(p, w * (0.8 + i * 0.06), g + 4, u * 0.2, kInkDark);
    } else if (subject == "water") {
        Ground(p, w, h, 0);
        QPainterPath river(QPointF(w * 0.3, h));
        // The two banks run in one closed outline: 0.3 of the width apart at the bottom edge and
        // 0.07 at the far end, which makes the river recede into the distance.
        river.cubicTo(QPointF(w * 0.45, h * 0.85), QPointF(w * 0.35, h * 0.78), QPointF(w * 0.55, h * 0.72));
        river.lineTo(w * 0.62, h * 0.72);
        river.cubicTo(QPointF(w * 0.5, h * 0.8), QPointF(w * 0.65, h * 0.88), QPointF(w * 0.6, h));
        river.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7A, 0x6A, 0x3A));
        p.drawPath(river);
        // This hall stands at 0.74 of the height, not on the near ground line, so that it sits
        // farther back beside the river.
        Factory(p, w * 0.66, h * 0.74, u * 0.3, town, QColor(0xB8, 0xBE, 0xB6, 120));
        p.setPen(QPen(QColor(0x5A, 0x4A, 0x2A), u * 0.03));
        p.drawLine(QPointF(w * 0.68, h * 0.74), QPointF(w * 0.6, h * 0.8));
    } else if (subject == "persistent" || subject == "medical") {
        Ground(p, w, h, -0.2);
        for (int i = 0; i < 3; ++i) Barrel(p, w * (0.08 + i * 0.14), g + (i % 2) * 3, u * 0.3, QColor(0xC8, 0xA2, 0x2C));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7B, 0xB6, 0x3A, 150));
        // The translucent pool is painted over the barrels' feet, so they look as if they stood in
        // it. Both subjects share this part and differ only in what stands on the right.
        p.drawEllipse(QPointF(w * 0.28, g + 2), w * 0.26, h * 0.04);
        if (subject == "medical")
            Cross(p, QPointF(w * 0.74, h * 0.42), u * 0.34, QColor(0xF4, 0xF2, 0xE9));
        else
            for (int i = 0; i < 3; ++i) Person(p, w * (0.66 + i * 0.1), g + 4, u * 0.26, kInkDark);
    } else if (subject == "methane") {
        Ground(p, w, h, 0.1, QColor(0x4E, 0x6E, 0x3A));
        for (int i = 0; i < 3; ++i) Cow(p, w * (0.08 + i * 0.22), g + (i % 2) * 4, u * 0.3);
        // A landfill mound with its gas.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6A, 0x5A, 0x3A));
        p.drawEllipse(QPointF(w * 0.86, g + 2), w * 0.14, h * 0.12);
        // Only the small unit separates this gas from chimney smoke: the first puff is 1.6 units
        // wide to each side, the fourth 3.7.
        Smoke(p, QPointF(w * 0.84, g - h * 0.1), u * 0.03, QColor(0xB8, 0xC8, 0x88, 120));
    } else if (subject == "nitrous") {
        Ground(p, w, h, 0.2, QColor(0x5A, 0x6A, 0x30));
        for (int i = 0; i < 12; ++i) Wheat(p, w * (0.04 + i * 0.05), g + (i % 3) * 2, u * 0.24, QColor(0xE3, 0xB8, 0x4B));
        // A tractor spreading fertiliser.
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // Chassis and cabin meet at 0.16 of the height above the ground and share one colour, so
        // they read as one body; the wheels follow and cover its lower edge.
        p.drawRect(QRectF(w * 0.7, g - h * 0.16, w * 0.14, h * 0.1));
        p.drawRect(QRectF(w * 0.76, g - h * 0.26, w * 0.06, h * 0.1));
        p.setBrush(kInkDark);
        p.drawEllipse(QPointF(w * 0.73, g - h * 0.04), u * 0.07, u * 0.07);
        p.drawEllipse(QPointF(w * 0.83, g - h * 0.03), u * 0.05, u * 0.05);
        Smoke(p, QPointF(w * 0.66, g - h * 0.1), u * 0.025, QColor(0xF4, 0xF2, 0xE9, 130));
    } else if (subject == "industrialgas") {
        Ground(p, w, h, 0);
        Factory(p, w * 0.08, g, u * 0.45, town, QColor(0xC8, 0xB8, 0xE0, 130));
        // A spray can and a fridge.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB8, 0xC4, 0xCC));
        // The corner radius is in pixels, as is the 2 pixel band below, so neither scales with the
        // picture.
        p.drawRoundedRect(QRectF(w * 0.62, g - h * 0.42, w * 0.14, h * 0.42), 3, 3);
        p.setBrush(QColor(0x8A, 0x98, 0xA0));
        p.drawRect(QRectF(w * 0.62, g - h * 0.28, w * 0.14, 2));
        p.setBrush(QColor(0x4A, 0x86, 0xB5));
        p.drawRoundedRect(QRectF(w * 0.84, g - h * 0.26, w * 0.06, h * 0.26), 3, 3);
        Smoke(p, QPointF(w * 0.87, g - h * 0.28), u * 0.02, QColor(0xC8, 0xB8, 0xE0, 160));
    } else if (subject == "geoengineering") {
        Ground(p, w, h, 0.5);
        // Aircraft drawing white trails over a pale sky.
        p.fillRect(QRectF(0, 0, w, h * 0.6), QColor(0xF4, 0xF2, 0xE9, 70));
        for (int i = 0; i < 3; ++i) {
            const QPointF plane(w * (0.3 + i * 0.25), h * (0.18 + i * 0.1));
            p.setPen(QPen(QColor(0xF4, 0xF2, 0xE9, 200), u * 0.03, Qt::SolidLine, Qt::RoundCap));
            // Subtracting a negative y moves the trail's far end down: it lies 0.3 of the width to
            // the left and 0.05 of the height lower, so the aircraft climb to the right. The body
            // is drawn afterwards and covers the near end.
            p.drawLine(plane, plane - QPointF(w * 0.3, -h * 0.05));
            p.setPen(Qt::NoPen);
            p.setBrush(kInkDark);
            p.drawEllipse(plane, u * 0.04, u * 0.015);
        }
        for (int i = 0; i < 3; ++i) House(p, w * (0.1 + i * 0.08), g, w * 0.06, h * 0.07, town);
    } else if (subject == "seawall") {
        Ground(p, w, h, 0);
        // The sea stops at 0.55 of the width, in the middle of the wall that spans 0.52 to 0.58.
        // Painted later, the wall hides that straight edge.
        Waves(p, w * 0.55, h * 0.7, h, kWater);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9A, 0x94, 0x88));
        p.drawRect(QRectF(w * 0.52, h * 0.55, w * 0.06, h * 0.45));
        // The houses stand at 0.86 of the height while the sea's surface is at 0.7, so the town
        // lies below the water and behind the wall.
        for (int i = 0; i < 3; ++i) House(p, w * (0.64 + i * 0.11), g, w * 0.08, h * 0.1, town);
        p.setPen(QPen(QColor(0xF4, 0xF2, 0xE9), 2));
        p.drawLine(QPointF(w * 0.05, h * 0.75), QPointF(w * 0.5, h * 0.66));
    } else if (subject == "drought") {
        Ground(p, w, h, 0.6, QColor(0xB0, 0x8A, 0x4A));
        p.setPen(QPen(QColor(0x6A, 0x4A, 0x2A), 1.5));
        for (int i = 0; i < 8; ++i)
            p.drawLine(QPointF(w * (0.05 + i * 0.12), g + 6), QPointF(w * (0.1 + i * 0.12), h - 2));
        const QPointF sun(w * 0.75, h * 0.25);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD8, 0x6A));
        // This high sun is added to the low glow that the backdrop has already painted near the
        // horizon.
        p.drawEllipse(sun, u * 0.1, u * 0.1);
        // An irrigation channel and a water tank.
        p.setBrush(kWater);
        p.drawRect(QRectF(0, g - 2, w * 0.45, 4));
        p.setBrush(QColor(0x9A, 0xA4, 0xA0));
        p.drawRect(QRectF(w * 0.08, g - h * 0.3, w * 0.12, h * 0.28));
    } else if (subject == "floods") {
        Ground(p, w, h, -0.4);
        for (int i = 0; i < 2; ++i) Cloud(p, QPointF(w * (0.3 + i * 0.35), h * 0.18), u * 0.4, QColor(0x5B, 0x6E, 0x78));
        p.setPen(QPen(QColor(0xAC, 0xC8, 0xE0, 180), 1.2));
        for (int i = 0; i < 24; ++i) {
            // Two rows of twelve strokes: the remainder picks the column and the whole-number
            // quotient the row. Stroke 13 is column 1 of row 1, at 0.185 of the width and 0.42 of
            // the height.
            const qreal x = w * (0.12 + (i % 12) * 0.065), yy = h * (0.3 + (i / 12) * 0.12);
            p.drawLine(QPointF(x, yy), QPointF(x - 3, yy + h * 0.08));
        }
        for (int i = 0; i < 3; ++i) House(p, w * (0.1 + i * 0.14), g, w * 0.09, h * 0.12, town);
        // A levee between the river and the town.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6A, 0x7A, 0x4A));
        p.drawRect(QRectF(w * 0.56, g - h * 0.06, w * 0.05, h * 0.2));
        // The water is laid across the full width, and the next fill turns the part left of the
        // levee back into land. Swapping the two would flood the ground under the town. The levee
        // itself comes earlier, so only its crown stands out of the water.
        Waves(p, w, g - 2, h, kWater);
        p.fillRect(QRectF(0, g, w * 0.56, h - g), QColor(0x2E, 0x4C, 0x4A));
    } else if (subject == "habitats") {
        Ground(p, w, h, 0.3, QColor(0x3E, 0x6E, 0x46));
        for (int i = 0; i < 9; ++i)
            Tree(p, w * (0.04 + i * 0.07), g - (i % 3) * 4, u * (0.3 + (i % 4) * 0.05), QColor(0x5F, 0xA8, 0x6A).darker(100 + (i % 3) * 12));
        // A deer at the forest's edge.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8A, 0x5A, 0x2B));
        p.drawEllipse(QPointF(w * 0.8, g - h * 0.16), w * 0.07, h * 0.05);
        p.drawRect(QRectF(w * 0.75, g - h * 0.14, w * 0.012, h * 0.14));
        p.drawRect(QRectF(w * 0.84, g - h * 0.14, w * 0.012, h * 0.14));
        p.drawRect(QRectF(w * 0.86, g - h * 0.28, w * 0.014, h * 0.12));
        // Body, neck and head are separate shapes in one colour; moving one means moving the
        // others, or the animal falls apart.
        p.drawEllipse(QPointF(w * 0.88, g - h * 0.3), w * 0.025, h * 0.025);
    } else {
        // A subject without a branch stops the drawing with an error that names it, so a misspelt
        // entry cannot pass as an empty picture.
        throw std::runtime_error("unknown decision subject " + subject.toStdString());
    }
}

}  // namespace

// Draws the scene named by the option `subject` in its variant `k`, then frames it. A missing
// subject arrives as an empty string, matches no branch and raises std::runtime_error; a missing
// `k` counts as 0.
void DecisionScene(QPainter& p, const Entry& e) {
    Scene(p, Opt(e, "subject"), Opt(e, "k", "0").toInt(), e.width, e.height);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::NoBrush);
    // The half pixel centres the one-pixel pen on the outermost pixels; on whole coordinates half
    // of the line would fall outside the picture.
    p.drawRect(QRectF(0.5, 0.5, e.width - 1, e.height - 1));
}

// Builds a face from back to front: backdrop, long hair, shoulders, neck, head, ear, hair or cap,
// then the features. All parts of the head are placed from `head` in multiples of `r`, so those
// two values move and scale it as a whole. The drawing always faces right and is mirrored for the
// other side.
void FacePortrait(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    const int person = Opt(e, "person", "1").toInt();
    const int mood = Opt(e, "mood", "1").toInt();
    // Values other than "a" turn the face to the left.
    const bool facingRight = Opt(e, "side", "a") == "a";
    // A soft backdrop like the scenes' evening sky.
    QLinearGradient back(0, 0, 0, h);
    back.setColorAt(0, QColor(0x6E, 0x92, 0x9C));
    back.setColorAt(1, QColor(0xD9, 0xC0, 0x8E));
    p.fillRect(QRectF(0, 0, w, h), back);
    if (!facingRight) {
        // Maps x to w - x, so the code below only has to draw a face looking right: a nose at
        // 0.575 of the width lands at 0.425. The backdrop is the same from left to right and needs
        // no mirroring.
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    struct Look {
        QColor skin, hair, clothes;
        int hairStyle;  // 0 short, 1 long, 2 cap, 3 bald with grey beard
    };
    // The row number is the person's number, which is why a row 0 is kept although the clamp below
    // never selects it. A new person needs a row here and a higher upper limit there.
    static const Look kLooks[6] = {
        {QColor(0xE8, 0xC0, 0x9A), QColor(0x5A, 0x3A, 0x22), QColor(0x4F, 0xA3, 0x86), 1},  // 0 unused
        {QColor(0xE8, 0xC0, 0x9A), QColor(0x6A, 0x3A, 0x1E), QColor(0x4F, 0x86, 0xA3), 1},  // a woman
        {QColor(0xC8, 0x96, 0x6E), QColor(0x2A, 0x22, 0x1E), QColor(0x8A, 0x5A, 0x3A), 0},  // a man
        {QColor(0xE0, 0xB4, 0x8E), QColor(0x3A, 0x30, 0x28), QColor(0x4A, 0x5A, 0x3A), 2},  // an officer
        {QColor(0x9A, 0x6A, 0x4A), QColor(0x1E, 0x1A, 0x18), QColor(0xC0, 0x56, 0x7A), 1},  // a young woman
        {QColor(0xE4, 0xBC, 0x98), QColor(0xC8, 0xC8, 0xC4), QColor(0x5B, 0x6E, 0x78), 3},  // an old man
    };
    // Out-of-range numbers take the nearest person: 9 shows the last row, and text that is no
    // number reads as 0 and shows person 1.
    const Look& look = kLooks[std::clamp(person, 1, 5)];
    const QPointF head(w * 0.5, h * 0.42);
    const qreal r = w * 0.25;
    p.setPen(Qt::NoPen);
    // Long hair behind the head.
    if (look.hairStyle == 1) {
        p.setBrush(look.hair);
        p.drawRoundedRect(QRectF(head.x() - r * 1.15, head.y() - r * 1.05, r * 2.3, r * 2.4), r * 0.9, r * 0.9);
    }
    // Shoulders and neck.
    p.setBrush(look.clothes);
    // The shape runs on to 1.12 of the height, so its lower rounded corners lie below the picture
    // and the shoulders are cut off straight.
    p.drawRoundedRect(QRectF(w * 0.08, h * 0.72, w * 0.84, h * 0.4), w * 0.25, w * 0.25);
    // Slightly darker than the face, so the chin stands out; the head is drawn next and covers the
    // neck's upper end.
    p.setBrush(look.skin.darker(108));
    p.drawRect(QRectF(head.x() - r * 0.35, head.y() + r * 0.7, r * 0.7, r * 0.7));
    // The head, turned a little to the side it faces.
    p.setBrush(look.skin);
    p.drawEllipse(head, r * 0.92, r * 1.08);
    // Only one ear is drawn, on the side turned away from the direction of view.
    p.drawEllipse(QPointF(head.x() - r * 0.9, head.y() + r * 0.05), r * 0.16, r * 0.24);  // ear
    // Hair on top.
    p.setBrush(look.hair);
    if (look.hairStyle == 0 || look.hairStyle == 1) {
        QPainterPath top(QPointF(head.x() - r * 0.95, head.y() - r * 0.1));
        top.cubicTo(QPointF(head.x() - r * 1.0, head.y() - r * 1.3), QPointF(head.x() + r * 1.0, head.y() - r * 1.4),
                    QPointF(head.x() + r * 0.95, head.y() - r * 0.2));
        // The second curve runs back along the hairline to the start, leaving the forehead free.
        // Long hair uses this top as well, over the layer already painted behind the head.
        top.cubicTo(QPointF(head.x() + r * 0.4, head.y() - r * 0.75), QPointF(head.x() - r * 0.4, head.y() - r * 0.6),
                    QPointF(head.x() - r * 0.95, head.y() - r * 0.1));
        p.drawPath(top);
    } else if (look.hairStyle == 2) {
        // A peaked cap.
        p.setBrush(QColor(0x3A, 0x4A, 0x30));
        p.drawRoundedRect(QRectF(head.x() - r * 1.0, head.y() - r * 1.2, r * 2.0, r * 0.6), r * 0.2, r * 0.2);
        p.setBrush(QColor(0x1E, 0x22, 0x1A));
        // The peak reaches 1.25 radii forward, past the head's edge at 0.92, and so shows which
        // way the officer looks.
        p.drawRect(QRectF(head.x() - r * 0.2, head.y() - r * 0.66, r * 1.45, r * 0.14));
        p.setBrush(QColor(0xE3, 0xB0, 0x3B));
        p.drawEllipse(QPointF(head.x() + r * 0.1, head.y() - r * 0.92), r * 0.12, r * 0.12);
    } else {
        // Grey fringe and beard.
        p.drawEllipse(QPointF(head.x() - r * 0.8, head.y() - r * 0.3), r * 0.2, r * 0.3);
        QPainterPath beard(QPointF(head.x() - r * 0.7, head.y() + r * 0.2));
        beard.quadTo(QPointF(head.x(), head.y() + r * 1.6), QPointF(head.x() + r * 0.85, head.y() + r * 0.2));
        // The lower curve goes forward and this one returns higher up, which leaves a crescent
        // about 0.45 to 0.9 radii below the head's centre at its middle. The mouth, at 0.55, is
        // drawn later and lies on top of it.
        beard.quadTo(QPointF(head.x() + r * 0.2, head.y() + r * 0.7), QPointF(head.x() - r * 0.7, head.y() + r * 0.2));
        p.drawPath(beard);
    }
    // Eyes, brows and mouth: 1 glad, 2 earnest, 3 worried, 4 delighted.
    const QColor features(0x2A, 0x22, 0x1E);
    for (int side = 0; side < 2; ++side) {
        // The eyes sit at 0 and 0.55 radii, not evenly about the head's centre. Their middle lies
        // near 0.3, where nose and mouth are placed, and this shift is what turns the face.
        const QPointF eye(head.x() + r * (side ? 0.55 : 0.0), head.y() - r * 0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(eye, r * 0.16, r * 0.11);
        p.setBrush(features);
        // The pupil is moved a little forward, so the gaze follows the head.
        p.drawEllipse(eye + QPointF(r * 0.05, 0), r * 0.07, r * 0.08);
        // Brows: 1 glad (raised), 2 earnest (level and low), 3 concerned (the inner ends raised),
        // 4 delighted (high).
        p.setPen(QPen(look.hairStyle == 3 ? QColor(0x9A, 0x9A, 0x96) : features, r * 0.07, Qt::SolidLine, Qt::RoundCap));
        // Heights are in radii from the eye's centre, and more negative means higher. Moods
        // without a case below keep this level line.
        qreal outer = -0.27, inner = -0.27;
        if (mood == 2) outer = inner = -0.21;
        if (mood == 4) outer = inner = -0.33;
        if (mood == 3) {
            outer = -0.2;
            inner = -0.32;
        }
        // The inner end is the right one on the first eye and the left one on the second. With
        // mood 3 the first brow goes from -0.2 to -0.32 and the second from -0.32 to -0.2, so both
        // rise toward the nose.
        const qreal left = side ? inner : outer;
        const qreal right = side ? outer : inner;
        p.drawLine(eye + QPointF(-r * 0.18, r * left), eye + QPointF(r * 0.18, r * right));
    }
    // A short nose toward the side the face looks at.
    p.setPen(QPen(look.skin.darker(130), r * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(head.x() + r * 0.3, head.y() + r * 0.05), QPointF(head.x() + r * 0.38, head.y() + r * 0.3));
    p.setPen(QPen(QColor(0x8A, 0x3A, 0x30), r * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF mouth(head.x() + r * 0.3, head.y() + r * 0.55);
    QPainterPath m(mouth + QPointF(-r * 0.28, 0));
    // A positive bend pulls the middle of the mouth down into a smile, by half the value: 0.22
    // sinks it 0.11 radii. Mood 3 and unlisted numbers take the last case, a slight frown.
    const qreal bend = mood == 1 ? r * 0.22 : mood == 2 ? r * 0.07 : mood == 4 ? r * 0.3 : -r * 0.1;
    m.quadTo(mouth + QPointF(0, bend), mouth + QPointF(r * 0.28, 0));
    if (mood == 4) {
        // A broad, open smile.
        m.quadTo(mouth + QPointF(0, bend * 0.35), mouth + QPointF(-r * 0.28, 0));
        p.setBrush(QColor(0x6A, 0x22, 0x1E));
    }
    p.drawPath(m);
    p.setBrush(Qt::NoBrush);
    // Ends the mirroring before the frame is drawn. It clears the painter's whole transform,
    // including one set before the call.
    p.resetTransform();
    p.setPen(QPen(QColor(0, 0, 0, 80), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

// Paints a white speech bubble whose tail points to the speaker, on the dialog's flat paper
// colour. Body and tail are built as separate shapes and merged before they are drawn.
void Bubble(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    p.fillRect(QRectF(0, 0, w, h), kDialogPaper);
    const bool left = Opt(e, "side", "left") == "left";
    // The tail takes a tenth of the width on the speaker's side; the lines stand clear of it.
    const qreal tail = w / 10.0;
    // The margins leave room for the outline. At a width of 300 the tail takes 30, so the body
    // spans 30 to 296 on the left side and 4 to 270 on the right.
    const QRectF body = left ? QRectF(tail, 3, w - tail - 4, h - 7) : QRectF(4, 3, w - tail - 4, h - 7);
    QPainterPath path;
    path.addRoundedRect(body, h * 0.22, h * 0.22);
    QPainterPath pointer;
    if (left) {
        // The tail's base lies 4 pixels inside the body, so the two shapes overlap and the union
        // leaves no gap.
        pointer.moveTo(body.left() + 4, body.top() + h * 0.35);
        pointer.lineTo(2, body.top() + h * 0.62);
        pointer.lineTo(body.left() + 4, body.top() + h * 0.58);
    } else {
        pointer.moveTo(body.right() - 4, body.top() + h * 0.35);
        pointer.lineTo(w - 2, body.top() + h * 0.62);
        pointer.lineTo(body.right() - 4, body.top() + h * 0.58);
    }
    pointer.closeSubpath();
    // Drawn separately, the outlines would leave a grey line across the mouth of the tail; the
    // union has a single outer edge.
    path = path.united(pointer);
    p.setPen(QPen(QColor(0xB8, 0xBE, 0xB6), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// Paints the dialog's background: a pale sky with a faint ridge in the top 42 %, and flat paper
// below, the same colour that Bubble uses around its shapes.
void DialogGround(QPainter& p, const Entry& e) {
    const qreal w = e.width, h = e.height;
    p.fillRect(QRectF(0, 0, w, h), kDialogPaper);
    // A pale evening sky behind the facts at the top, fading into the paper of the speakers.
    QLinearGradient sky(0, 0, 0, h * 0.42);
    sky.setColorAt(0, QColor(0xE2, 0xEA, 0xE6));
    // The gradient ends in the paper colour exactly where the sky stops, so no seam shows.
    sky.setColorAt(1, kDialogPaper);
    p.fillRect(QRectF(0, 0, w, h * 0.42), sky);
    QColor far(0x9F, 0xB8, 0x95);
    far.setAlpha(40);
    // Ridge is given 0.42 of the height as its bottom, so the hill ends where the sky does. Its
    // line stays between 0.345 and 0.375.
    Ridge(p, w, h * 0.42, h * 0.36, h * 0.015, 0.4, far);
    // Painted again after the ridge, so the lower part is the exact paper colour that the bubbles
    // have to match.
    p.fillRect(QRectF(0, h * 0.42, w, h * 0.58), kDialogPaper);
}

}  // namespace pictures
