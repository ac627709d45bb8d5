/*
 * Reads options out of a manifest entry and paints the dusk landscape and silhouettes that scenes
 * are put together from. Painting goes straight into the caller's QPainter, back to front:
 * SkyGradient and SunGlow fill the whole picture, Ridge covers its lower part, and DuskGround
 * chains these in that order, so it must run before figures are drawn. Shapes stand on a `ground`
 * y and grow upward by subtracting from it, since y runs downward. The helpers set pen and brush
 * and do not restore them, so a caller must set its own afterwards. DrawScaled wraps a whole scene
 * to keep small pictures legible.
 */
#include "Common.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace pictures {

// The fallback applies only when the key is absent; a key present with an empty value returns that
// empty value. `fallback` must not be null, as a std::string is built from it.
QString Opt(const Entry& e, const char* key, const char* fallback) {
    const auto it = e.options.find(key);
    return QString::fromStdString(it == e.options.end() ? std::string(fallback) : it->second);
}

// Text that is not a whole number gives 0, not the fallback, because toInt runs after the choice
// between them.
int Num(const Entry& e, const char* key, const char* fallback) { return Opt(e, key, fallback).toInt(); }

void SkyGradient(QPainter& p, qreal w, qreal h, qreal horizonY, const QColor& top, const QColor& middle,
                 const QColor& horizon) {
    // A gradient pads past its end, so everything below `horizonY` takes the plain horizon colour.
    QLinearGradient sky(0, 0, 0, horizonY);
    sky.setColorAt(0, top);
    sky.setColorAt(0.55, middle);
    sky.setColorAt(1, horizon);
    p.fillRect(QRectF(0, 0, w, h), sky);
}

void SunGlow(QPainter& p, qreal w, qreal h, QPointF sun, qreal radius, int alpha, qreal discRadius) {
    QRadialGradient glow(sun, radius);
    QColor c = land::kGlow;
    c.setAlpha(alpha);
    glow.setColorAt(0, c);
    // The edge keeps the glow's colour at alpha 0, so the light fades out without a tint and the
    // padding beyond `radius` leaves the sky unchanged.
    c.setAlpha(0);
    glow.setColorAt(1, c);
    p.fillRect(QRectF(0, 0, w, h), glow);
    if (discRadius > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(land::kSun);
        p.drawEllipse(sun, discRadius, discRadius);
    }
}

void Ridge(QPainter& p, qreal w, qreal h, qreal base, qreal amp, qreal phase, const QColor& c, int steps) {
    QPainterPath path(QPointF(0, h));
    for (int x = 0; x <= steps; ++x) {
        const qreal fx = w * x / steps;
        // The weights 0.6 and 0.4 add up to 1, so the line stays within `amp` of `base`. `w` and
        // `steps` must not be zero, as both are divisors.
        path.lineTo(fx, base + amp * (0.6 * std::sin(fx / w * 5.1 + phase) + 0.4 * std::sin(fx / w * 11.3 + phase * 2)));
    }
    path.lineTo(w, h);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void DuskGround(QPainter& p, qreal w, qreal h, qreal brightness, qreal sunX, const QColor& near) {
    // A factor under 100 makes lighter() darken, so a slightly negative brightness is usable: 0.5
    // gives 160 for the top colour, -0.05 gives 94.
    SkyGradient(p, w, h, h * 0.75, QColor(0x1F, 0x36, 0x44).lighter(100 + int(brightness * 120)),
                QColor(0x4E, 0x7A, 0x88).lighter(100 + int(brightness * 40)), QColor(0xD9, 0xB0, 0x6E));
    SunGlow(p, w, h, QPointF(w * sunX, h * 0.58), h * 0.5);
    Ridge(p, w, h, h * 0.70, h * 0.04, 0.3, land::kFar);
    Ridge(p, w, h, h * 0.82, h * 0.035, 1.9, near);
}

void Smoke(QPainter& p, QPointF top, qreal u, const QColor& c, int puffs) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < puffs; ++i)
        p.drawEllipse(QPointF(top.x() + i * 2.2 * u, top.y() - 2 * u - i * 2.4 * u), 1.6 * u + i * 0.7 * u,
                      1.2 * u + i * 0.5 * u);
}

void House(QPainter& p, qreal x, qreal ground, qreal wdt, qreal hgt, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(x, ground - hgt, wdt, hgt));
    QPainterPath roof(QPointF(x - wdt * 0.1, ground - hgt));
    roof.lineTo(x + wdt / 2, ground - hgt - wdt * 0.45);
    roof.lineTo(x + wdt * 1.1, ground - hgt);
    roof.closeSubpath();
    p.drawPath(roof);
}

void Block(QPainter& p, qreal x, qreal ground, qreal wdt, qreal hgt, const QColor& c, const QColor& windows) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(x, ground - hgt, wdt, hgt));
    p.setBrush(windows);
    const qreal cell = wdt / 4;
    // Rows step by a share of the width, so `wdt` must be positive for the loop to advance. Width
    // 40 and height 100 give a cell of 10 and seven rows, from 94 down to 16 above the ground.
    for (qreal yy = ground - hgt + cell * 0.6; yy < ground - cell; yy += cell * 1.3)
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(x + cell * 0.5 + i * cell, yy, cell * 0.5, cell * 0.6));
}

void Tree(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(130));
    p.drawRect(QRectF(x - s * 0.06, ground - s * 0.4, s * 0.12, s * 0.4));
    p.setBrush(c);
    p.drawEllipse(QPointF(x, ground - s * 0.62), s * 0.3, s * 0.34);
}

void Factory(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c, const QColor& smoke) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath saw(QPointF(x, ground));
    for (int i = 0; i < 3; ++i) {
        saw.lineTo(x + i * s * 0.4, ground - s * 0.45);
        saw.lineTo(x + i * s * 0.4 + s * 0.4, ground - s * 0.3);
    }
    saw.lineTo(x + s * 1.2, ground);
    saw.closeSubpath();
    p.drawPath(saw);
    p.drawRect(QRectF(x + s * 0.9, ground - s * 1.05, s * 0.1, s * 1.05));
    if (smoke.alpha() > 0) Smoke(p, QPointF(x + s * 0.95, ground - s * 1.05), s * 0.08, smoke);
}

void CoolingTower(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath t(QPointF(x - s * 0.35, ground));
    t.cubicTo(QPointF(x - s * 0.18, ground - s * 0.5), QPointF(x - s * 0.18, ground - s * 0.7),
              QPointF(x - s * 0.25, ground - s));
    t.lineTo(x + s * 0.25, ground - s);
    t.cubicTo(QPointF(x + s * 0.18, ground - s * 0.7), QPointF(x + s * 0.18, ground - s * 0.5),
              QPointF(x + s * 0.35, ground));
    t.closeSubpath();
    p.drawPath(t);
}

void Turbine(QPainter& p, QPointF foot, qreal height, qreal angle, const QColor& c, qreal thickness) {
    p.setPen(QPen(c, std::max(1.0, height * thickness), Qt::SolidLine, Qt::RoundCap));
    const QPointF hub(foot.x(), foot.y() - height);
    p.drawLine(foot, hub);
    for (int i = 0; i < 3; ++i) {
        // `angle` is in radians, and the blades stand a third of a turn apart.
        const qreal a = angle + i * 2.0 * M_PI / 3.0;
        p.drawLine(hub, hub + QPointF(std::cos(a), std::sin(a)) * height * 0.48);
    }
}

void DrawScaled(QPainter& p, int width, int height, int minWidth, int scale,
                const std::function<void(QPainter&, qreal, qreal)>& scene) {
    if (width >= minWidth) {
        scene(p, width, height);
        return;
    }
    // The image starts with undefined pixels and has no transparency, so the scene must paint its
    // whole area.
    QImage large(width * scale, height * scale, QImage::Format_RGB32);
    {
        // The inner block ends this painter before the image is read for scaling.
        QPainter q(&large);
        q.setRenderHint(QPainter::Antialiasing);
        scene(q, large.width(), large.height());
    }
    p.drawImage(QRect(0, 0, width, height), large.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace pictures
