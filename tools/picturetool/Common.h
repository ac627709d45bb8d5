// What every scene of the picture tool shares: reading an entry's options, the landscape's dusk
// sky, low sun and ridges, and the silhouettes that recur from scene to scene (houses, blocks,
// trees, factories, smoke, turbines). One place, so that the scenes stay one landscape.
#pragma once

#include "Manifest.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <functional>

namespace pictures {

// The option's value, or `fallback` where the entry has none.
QString Opt(const Entry& e, const char* key, const char* fallback = "");
int Num(const Entry& e, const char* key, const char* fallback = "0");

// The landscape's colours: its sky from zenith to horizon, the ridges from far to near, the sun.
namespace land {
inline const QColor kZenith(0x14, 0x22, 0x2C);
inline const QColor kMidSky(0x2E, 0x4E, 0x5C);
inline const QColor kHorizon(0xC9, 0x9A, 0x5A);
inline const QColor kFar(0x3C, 0x5E, 0x62);
inline const QColor kMid(0x2E, 0x4C, 0x4A);
inline const QColor kNear(0x26, 0x3F, 0x38);
inline const QColor kSilhouette(0x1E, 0x30, 0x34);
inline const QColor kSun(0xF8, 0xE0, 0xA8);
inline const QColor kGlow(0xF6, 0xD2, 0x8A);
}  // namespace land

// A sky from `top` through `middle` (at 55 %) to `horizon`, filled over the whole picture with the
// gradient ending at `horizonY`.
void SkyGradient(QPainter& p, qreal w, qreal h, qreal horizonY, const QColor& top = land::kZenith,
                 const QColor& middle = land::kMidSky, const QColor& horizon = land::kHorizon);

// The sun's warm glow of `radius` around `sun`, and its disc when `discRadius` > 0.
void SunGlow(QPainter& p, qreal w, qreal h, QPointF sun, qreal radius, int alpha = 150, qreal discRadius = 0);

// A soft ridge across the picture: its line at `base`, waving by `amp`.
void Ridge(QPainter& p, qreal w, qreal h, qreal base, qreal amp, qreal phase, const QColor& c, int steps = 64);

// The ground of a small scene: the dusk sky (`brightness` 0 dark .. 1 bright), glow of the low sun
// at `sunX`, and a far and a near ridge; `land` tints the near one.
void DuskGround(QPainter& p, qreal w, qreal h, qreal brightness = 0.5, qreal sunX = 0.78,
                const QColor& near = land::kMid);

// Puffs of smoke rising to the right from `top`, `u` the size of the first.
void Smoke(QPainter& p, QPointF top, qreal u, const QColor& c, int puffs = 4);
void House(QPainter& p, qreal x, qreal ground, qreal wdt, qreal hgt, const QColor& c);
// A block of flats with rows of windows in `windows`.
void Block(QPainter& p, qreal x, qreal ground, qreal wdt, qreal hgt, const QColor& c, const QColor& windows);
void Tree(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c);
// A saw-tooth factory hall with a chimney; smoke where `smoke` is not transparent.
void Factory(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c, const QColor& smoke);
// A cooling tower of height `s` standing on `ground` at `x`.
void CoolingTower(QPainter& p, qreal x, qreal ground, qreal s, const QColor& c);
// A wind turbine: mast of `height`, three blades turned by `angle`; `thickness` of the mast per height.
void Turbine(QPainter& p, QPointF foot, qreal height, qreal angle, const QColor& c, qreal thickness = 0.04);

// Draws a scene into `p` at the entry's size; a picture smaller than `minWidth` is drawn `scale`
// times larger and smoothed down, so that a small copy shows the same scene, not a blur of lines.
void DrawScaled(QPainter& p, int width, int height, int minWidth, int scale,
                const std::function<void(QPainter&, qreal, qreal)>& scene);

}  // namespace pictures
