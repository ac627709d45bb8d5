// The letter writers' portraits: one young woman per culture and index, drawn from a few
// parameterised faces in front of the start screen's dusk landscape, in colour or grey; and the
// letters window's mourning ribbon.
#include "Portraits.h"

#include "Animation.h"
#include "Common.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pictures {

namespace {

// Skin tones by culture, hair colours and clothes by index.
const QColor kSkin[8] = {QColor(0xF1, 0xC8, 0xA8), QColor(0xE8, 0xBE, 0x9A), QColor(0xEE, 0xC9, 0x9E),
                         QColor(0xB9, 0x82, 0x5C), QColor(0xC9, 0x96, 0x6E), QColor(0xF3, 0xD0, 0xB4),
                         QColor(0xC8, 0x94, 0x6A), QColor(0x7A, 0x4E, 0x34)};
// Used for dark-haired cultures except at index 1, 5 and 9, which take entry 5 of kHairs.
const QColor kHairDark(0x22, 0x18, 0x14);
const QColor kHairs[10] = {QColor(0x6B, 0x46, 0x2A), QColor(0xB0, 0x7A, 0x3E), QColor(0x2A, 0x1C, 0x16),
                           QColor(0xD8, 0xB0, 0x6A), QColor(0x8E, 0x3E, 0x22), QColor(0x3E, 0x2A, 0x1E),
                           QColor(0x5A, 0x3A, 0x26), QColor(0x1E, 0x16, 0x12), QColor(0xA0, 0x62, 0x34),
                           QColor(0x4A, 0x32, 0x22)};
const QColor kClothes[10] = {QColor(0x4F, 0xA3, 0x86), QColor(0xC8, 0x5A, 0x44), QColor(0x4A, 0x7F, 0xB5),
                             QColor(0xE3, 0xA8, 0x3B), QColor(0x7A, 0x4A, 0x8E), QColor(0x2E, 0x6B, 0x5E),
                             QColor(0xB5, 0x4E, 0x7A), QColor(0x5B, 0x6E, 0x78), QColor(0x9A, 0x6A, 0x2A),
                             QColor(0x35, 0x55, 0x8A)};

// Cultures whose hair is mostly dark.
bool DarkHaired(int culture) { return culture >= 2 && culture != 5; }

// The seed varies the scene repeatably: seed % 3 puts the sun at 0.18, 0.24 or 0.30 of the width,
// and the seed shifts the phase of the hill's wave. The crest stays between 0.67 and 0.73 of the
// height.
void Ground(QPainter& p, qreal w, qreal h, int seed) {
    SkyGradient(p, w, h, h);
    SunGlow(p, w, h, QPointF(w * (0.18 + 0.06 * (seed % 3)), h * 0.62), h * 0.5);
    QPainterPath hill(QPointF(0, h));
    for (int x = 0; x <= 32; ++x) {
        const qreal fx = w * x / 32.0;
        hill.lineTo(fx, h * 0.70 + h * 0.03 * std::sin(fx / w * 6.0 + seed));
    }
    hill.lineTo(w, h);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x4C, 0x4A));
    p.drawPath(hill);
}

// `calm`: the remembered face of a life history or a death notice, with a level, closed mouth
// instead of the letter's smile.
void Face(QPainter& p, qreal w, qreal h, int culture, int index, bool calm) {
    // Culture and index go into the tables unchecked, so callers must keep them within 0-7 and
    // 0-9, as Portrait does by clamping.
    const QColor skin = kSkin[culture].lighter(100 + (index % 3) * 3);
    const QColor hair = DarkHaired(culture) ? (index % 4 == 1 ? kHairs[5] : kHairDark) : kHairs[index];
    // The culture shifts the choice by three, so one index wears different colours across
    // cultures: culture 3 with index 4 gives 13 % 10, entry 3.
    const QColor cloth = kClothes[(index + culture * 3) % 10];
    const qreal cx = w * 0.5;
    // The head sits low and the shoulders high, so that the neck is a neck and not a stalk.
    const qreal headW = w * (0.36 + 0.015 * (index % 3));
    // Head height follows the head's width, not the picture's height, while headTop and shoulder
    // follow the height. A 200 by 200 picture at index 0 has a head 72 wide and about 92 high,
    // from y 38 to 130, just above the shoulder line at 132.
    const qreal headH = headW * (1.28 + 0.04 * (index % 2));
    const qreal headTop = h * 0.19;
    const qreal shoulder = h * 0.66;
    const QRectF head(cx - headW / 2, headTop, headW, headH);
    // Painting order makes the hairstyles: long hair, ponytail and curls go down before the body
    // and head, which cover their inner parts, while the bob and bun are added after the head.
    const int style = (index + culture) % 5;  // long, bob, bun, ponytail, curls

    p.setPen(Qt::NoPen);
    // Hair behind the head and shoulders.
    p.setBrush(hair);
    if (style == 0)
        p.drawRoundedRect(QRectF(cx - headW * 0.66, headTop - headH * 0.06, headW * 1.32, headH * 1.45), headW * 0.4,
                          headW * 0.4);
    else if (style == 4)
        for (int i = 0; i < 9; ++i) {
            // Nine curls run from 0.9 pi to 2.1 pi. With y pointing down, that arc starts a little
            // below the middle on the left, passes over the crown and ends at the same height on
            // the right.
            const qreal a = M_PI * (0.9 + i * 0.15);
            p.drawEllipse(QPointF(cx + std::cos(a) * headW * 0.62, headTop + headH * 0.45 + std::sin(a) * headH * 0.55),
                          headW * 0.2, headW * 0.2);
        }
    else if (style == 3)
        p.drawEllipse(QPointF(cx + headW * 0.55, headTop + headH * 0.55), headW * 0.16, headH * 0.38);

    // Shoulders and neck.
    QPainterPath body(QPointF(w * 0.10, h));
    body.cubicTo(QPointF(w * 0.12, shoulder + h * 0.06), QPointF(w * 0.28, shoulder), QPointF(cx, shoulder));
    body.cubicTo(QPointF(w * 0.72, shoulder), QPointF(w * 0.88, shoulder + h * 0.06), QPointF(w * 0.90, h));
    body.closeSubpath();
    p.setBrush(skin.darker(108));
    // The neck starts inside the head's lower fifth and ends 4 pixels below the shoulder line. The
    // head and the clothes, both painted later, hide the two seams.
    p.drawRect(QRectF(cx - headW * 0.2, headTop + headH * 0.8, headW * 0.4, shoulder - headTop - headH * 0.8 + 4));
    QLinearGradient clothG(0, shoulder, 0, h);
    clothG.setColorAt(0, cloth.lighter(112));
    clothG.setColorAt(1, cloth.darker(125));
    p.setBrush(clothG);
    p.drawPath(body);
    // A neckline.
    p.setBrush(skin.darker(108));
    QPainterPath neck(QPointF(cx - headW * 0.3, shoulder - 1));
    // A quadratic curve reaches only half way to its control point, so a control depth of 0.09 of
    // the height cuts the neckline about 0.045 deep.
    neck.quadTo(QPointF(cx, shoulder + h * (0.09 + 0.02 * (index % 3))), QPointF(cx + headW * 0.3, shoulder - 1));
    neck.closeSubpath();
    p.drawPath(neck);

    // The head.
    QRadialGradient skinG(head.center() - QPointF(headW * 0.15, headH * 0.15), headW * 0.8);
    // The gradient's centre lies up and to the left of the face's middle, so the light falls from
    // that side.
    skinG.setColorAt(0, skin.lighter(108));
    skinG.setColorAt(1, skin.darker(110));
    p.setBrush(skinG);
    p.drawEllipse(head);

    // Hair on top.
    p.setBrush(hair);
    // The outline goes from the left temple over the crown to the right temple, then back across
    // the forehead by way of the parting to its start. The two lower curves meet at the parting,
    // which gives the fringe its notch.
    QPainterPath top(QPointF(head.left() - headW * 0.04, head.top() + headH * 0.45));
    top.cubicTo(QPointF(head.left() - headW * 0.05, head.top() - headH * 0.12),
                QPointF(head.right() + headW * 0.05, head.top() - headH * 0.12),
                QPointF(head.right() + headW * 0.04, head.top() + headH * 0.45));
    // The parting is left of the middle for an even index and right of it for an odd one.
    const qreal part = (index % 2 == 0) ? -0.1 : 0.15;
    top.cubicTo(QPointF(head.right() - headW * 0.05, head.top() + headH * 0.12),
                QPointF(cx + headW * part, head.top() + headH * 0.16), QPointF(cx + headW * part, head.top() + headH * 0.1));
    top.cubicTo(QPointF(cx + headW * part, head.top() + headH * 0.2),
                QPointF(head.left() + headW * 0.08, head.top() + headH * 0.14),
                QPointF(head.left() - headW * 0.04, head.top() + headH * 0.45));
    p.drawPath(top);
    // The side panels span 0.38 to 0.62 of the head's width from its middle, so they straddle the
    // edge of the face and have to be painted over it.
    if (style == 1)
        for (int s : {-1, 1})
            p.drawRoundedRect(QRectF(cx + s * headW * 0.5 - headW * 0.12, head.top() + headH * 0.25, headW * 0.24,
                                     headH * 0.55),
                              headW * 0.1, headW * 0.1);
    if (style == 2) p.drawEllipse(QPointF(cx, head.top() - headH * 0.08), headW * 0.22, headW * 0.18);

    // Eyes, brows, nose, mouth and cheeks.
    const qreal eyeY = head.top() + headH * 0.50;
    const qreal eyeDx = headW * 0.2;
    for (int s : {-1, 1}) {
        p.setBrush(QColor(0xFA, 0xF6, 0xF0));
        p.drawEllipse(QPointF(cx + s * eyeDx, eyeY), headW * 0.085, headW * 0.055);
        // Blue eyes appear only at index 2, 5 and 8 in the cultures that aren't dark-haired (0, 1
        // and 5); the rest have brown ones.
        p.setBrush(index % 3 == 2 && !DarkHaired(culture) ? QColor(0x3A, 0x6A, 0x8A) : QColor(0x3A, 0x26, 0x1A));
        p.drawEllipse(QPointF(cx + s * eyeDx, eyeY), headW * 0.045, headW * 0.045);
        // The minimum pen width keeps the strokes visible in small pictures, where the fraction
        // would fall below a pixel.
        p.setPen(QPen(hair.darker(110), std::max(1.0, headW * 0.03), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + s * eyeDx - headW * 0.09, eyeY - headH * 0.09),
                   QPointF(cx + s * eyeDx + headW * 0.09, eyeY - headH * 0.10));
        // The brow's pen must go before the cheek and the next eye, or both would get an outline.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x80, 0x78, 60));
        p.drawEllipse(QPointF(cx + s * headW * 0.27, eyeY + headH * 0.17), headW * 0.09, headW * 0.06);
    }
    p.setPen(QPen(skin.darker(135), std::max(1.0, headW * 0.025), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, eyeY + headH * 0.06), QPointF(cx - headW * 0.03, eyeY + headH * 0.17));
    p.setPen(QPen(QColor(0xA8, 0x4A, 0x48), std::max(1.2, headW * 0.035), Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth(QPointF(cx - headW * (calm ? 0.1 : 0.12), eyeY + headH * 0.27));
    // The mouth's corners sit at 0.27. A control point at 0.31 pulls the middle down by half the
    // difference, 0.02 of the head's height, for a smile; 0.265 lifts it by a mere 0.0025, which
    // looks level.
    const qreal curve = calm ? 0.265 : 0.31 + 0.01 * (index % 3);
    mouth.quadTo(QPointF(cx, eyeY + headH * curve), QPointF(cx + headW * (calm ? 0.1 : 0.12), eyeY + headH * 0.27));
    // Without this the open curve would be filled with the cheek colour still set as the brush.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    p.setPen(Qt::NoPen);
}

}  // namespace

// The picture is composed in an image of its own, since the grey step needs the finished pixels,
// and is then copied to p. With blank set, culture and index affect only the landscape; grey still
// applies.
void Portrait(QPainter& p, const Entry& e) {
    // Text that isn't a number counts as 0, and numbers outside the range go to the nearest end.
    const int culture = std::clamp(Opt(e, "culture", "0").toInt(), 0, 7);
    const int index = std::clamp(Opt(e, "index", "0").toInt(), 0, 9);
    const bool grey = Opt(e, "grey") == "1";
    const bool blank = Opt(e, "blank") == "1";
    // A new QImage holds uninitialised pixels, so the landscape has to cover the whole area. The
    // 32-bit format is what lets the grey loop treat a row as QRgb values.
    QImage image(e.width, e.height, QImage::Format_RGB32);
    {
        // The inner block ends this painter before the pixels are read and changed directly.
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing);
        Ground(q, e.width, e.height, culture * 10 + index);
        if (blank) {
            // The stand-in for a missing portrait: a silhouette only.
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(0x1E, 0x2C, 0x34));
            q.drawEllipse(QPointF(e.width * 0.5, e.height * 0.38), e.width * 0.16, e.width * 0.2);
            // The centre lies on the bottom edge, so only the upper half shows, as shoulders.
            q.drawEllipse(QPointF(e.width * 0.5, e.height * 1.0), e.width * 0.38, e.height * 0.26);
        } else {
            // Grey also selects the calm mouth.
            Face(q, e.width, e.height, culture, index, grey);
        }
    }
    if (grey) {
        // A remembered face: grey, a little lighter and softer.
        for (int y = 0; y < image.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int g = qGray(line[x]);
                // The range is compressed and lifted: black becomes 40, and white becomes 40 + 204
                // = 244.
                const int v = std::min(255, 40 + g * 8 / 10);
                line[x] = qRgb(v, v, v);
            }
        }
    }
    p.drawImage(0, 0, image);
}

void Mourning(QPainter& p, const Entry& e) {
    // A black ribbon folded into a loop over a dark ground.
    const qreal w = e.width, h = e.height;
    p.fillRect(QRectF(0, 0, w, h), QColor(0x1B, 0x28, 0x30));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x12));
    QPainterPath loop;
    loop.addEllipse(QPointF(w * 0.5, h * 0.32), w * 0.2, h * 0.22);
    p.drawPath(loop);
    // The loop's hole is painted rather than cut out, so this colour must match the background
    // fill above.
    p.setBrush(QColor(0x1B, 0x28, 0x30));
    p.drawEllipse(QPointF(w * 0.5, h * 0.32), w * 0.09, h * 0.11);
    p.setBrush(QColor(0x10, 0x10, 0x12));
    // The tails mirror each other about the middle. Each one's inner edge crosses the centre line,
    // so they overlap where the ribbon folds.
    QPainterPath left(QPointF(w * 0.45, h * 0.45));
    left.lineTo(w * 0.22, h * 0.92);
    left.lineTo(w * 0.36, h * 0.86);
    left.lineTo(w * 0.54, h * 0.50);
    left.closeSubpath();
    QPainterPath right(QPointF(w * 0.55, h * 0.45));
    right.lineTo(w * 0.78, h * 0.92);
    right.lineTo(w * 0.64, h * 0.86);
    right.lineTo(w * 0.46, h * 0.50);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(0x5A, 0x64, 0x6A), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the frame isn't
    // cut off at the edge.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

void Ending(QPainter& p, const Entry& e) {
    // The Earth seen from space at the end of a game: alive, dead and brown, or struck.
    const qreal w = e.width, h = e.height;
    const QString kind = Opt(e, "kind", "earth");
    p.fillRect(QRectF(0, 0, w, h), QColor(0x06, 0x0A, 0x14));
    p.setPen(Qt::NoPen);
    // Star positions come from arithmetic on i instead of random numbers, so the sky is the same
    // on each run. fmod wraps them into the picture: at width 300, star 10 has x = 971.3 - 900 =
    // 71.3. The squared term keeps the rows from forming a regular lattice.
    for (int i = 0; i < 160; ++i) {
        const qreal x = std::fmod(i * 97.13, w), y = std::fmod(i * 57.71 + i * i * 0.37, h);
        p.setBrush(QColor(255, 255, 255, 60 + (i * 37) % 160));
        p.drawEllipse(QPointF(x, y), 0.6 + (i % 3) * 0.4, 0.6 + (i % 3) * 0.4);
    }
    const QPointF c(w * 0.5, h * 0.56);
    const qreal r = std::min(w, h) * 0.36;
    // Only "dead" changes the globe itself; "impact" strikes the living one, and an unknown kind
    // gives the plain living Earth.
    const bool dead = kind == "dead";
    // The globe of the world-or-region choice, filling 0.46 of its picture's side.
    const int side = int(std::lround(r / 0.46));
    // Dividing by 2.0 keeps the globe centred when the side is odd: a radius of 144 gives a side
    // of 313 and an offset of 156.5.
    p.drawImage(QPointF(c.x() - side / 2.0, c.y() - side / 2.0), DrawGlobe(side, side, 0, dead));
    if (kind == "impact") {
        // The asteroid's trail and the flash where it strikes.
        QLinearGradient trail(QPointF(w * 0.95, h * 0.05), c + QPointF(r * 0.45, -r * 0.55));
        trail.setColorAt(0, QColor(0xFF, 0xE0, 0xA0, 0));
        trail.setColorAt(1, QColor(0xFF, 0xC0, 0x60, 220));
        p.setPen(QPen(QBrush(trail), r * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.95, h * 0.05), c + QPointF(r * 0.45, -r * 0.55));
        p.setPen(Qt::NoPen);
        QRadialGradient flash(c + QPointF(r * 0.45, -r * 0.55), r * 0.7);
        flash.setColorAt(0, QColor(255, 250, 220, 255));
        flash.setColorAt(0.3, QColor(255, 170, 60, 200));
        // Full transparency at the rim lets the flash fade out without a visible edge, even where
        // it reaches past the globe into space.
        flash.setColorAt(1, QColor(255, 80, 0, 0));
        p.setBrush(flash);
        p.drawEllipse(c + QPointF(r * 0.45, -r * 0.55), r * 0.7, r * 0.7);
    }
}

}  // namespace pictures
