// The events list's row icons: one bold symbol on a coloured tile for each event, drawn for
// 16 x 16 pixels. A scene shrunk that far reads as a blob; a symbol stays recognisable.
// The tile tells the kind of event at a glance: red for disasters, amber for warnings, green for
// growth, blue for the sea and climate, brown for pollution, and grey-blue for what happens in
// another region (with the symbol of the same event at home).
#include "EventIcons.h"

#include "Common.h"

#include "platform/ui/Skin.h"

#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace pictures {

namespace {

// Turns an event's name into a small tile with a symbol on it. One table pairs each name with a
// tile colour and a drawing function, and both public functions look names up there, so a new icon
// is one new entry. EventIcon paints the tile first, then hands the drawing function a Pen that
// carries the painter and an ink chosen from the tile's lightness. The shape helpers work in the
// same 16-unit coordinates and paint in call order, so later shapes cover earlier ones. Details
// inside a symbol are mostly cut out by painting over it in the tile's colour.
const QColor kRedTile = plat::skin::kBrick;
const QColor kAmberTile = plat::skin::kAmber;
const QColor kGreenTile(0x3E, 0x8A, 0x5E);
const QColor kSeaTile(0x2C, 0x5D, 0x78);
const QColor kBrownTile(0x6E, 0x55, 0x3A);
const QColor kOtherTile(0x5B, 0x6E, 0x78);
const QColor kRoadTile = plat::skin::kPanel;
const QColor kLight(0xFA, 0xFA, 0xF4);
const QColor kDark(0x1B, 0x28, 0x30);

// Drawing on a 16-unit square; every stroke at least 1.5 units so that it survives at 16 pixels.
struct Pen {
    // Borrowed, not owned: the painter must outlive the Pen. Because this is a reference, even a
    // const Pen can change the painter's state and transform, and those changes are seen by other
    // Pens on the same painter.
    QPainter& p;
    QColor ink;

    // Fill and Stroke each set both pen and brush before drawing, so nothing left over from an
    // earlier shape leaks in and calls can be mixed freely.
    void Fill(const QPainterPath& path) const {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(path);
    }
    void Stroke(const QPainterPath& path, qreal width = 1.6) const {
        p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void Line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 1.6) const {
        QPainterPath path({x1, y1});
        path.lineTo(x2, y2);
        Stroke(path, width);
    }
    void Disc(qreal x, qreal y, qreal r) const {
        QPainterPath path;
        path.addEllipse(QPointF(x, y), r, r);
        Fill(path);
    }
    // Joins the points in the given order and closes the outline itself, so callers don't repeat
    // the first point. The outline may be concave, as the factory roof and the lightning bolt are.
    void Poly(std::initializer_list<QPointF> points) const {
        QPainterPath path;
        bool first = true;
        for (const QPointF& q : points) {
            if (first)
                path.moveTo(q);
            else
                path.lineTo(q);
            first = false;
        }
        path.closeSubpath();
        Fill(path);
    }
    void Rect(qreal x, qreal y, qreal w, qreal h) const { Poly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }
};

// A drop with its tip up, centred on x, from top to bottom.
QPainterPath DropPath(qreal x, qreal top, qreal bottom) {
    // The radius follows from the height, so a drop keeps its proportions at any size. From 1.5 to
    // 14.5 the height is 13, r is 4.68 and cy is 9.82, which makes the drop 9.36 units wide.
    const qreal r = (bottom - top) * 0.36;
    const qreal cy = bottom - r;
    QPainterPath path({x, top});
    path.cubicTo(x + r * 0.3, top + (cy - top) * 0.5, x + r, cy - r * 0.4, x + r, cy);
    // Qt counts angles counter-clockwise from three o'clock, so a sweep of -180 runs from the
    // right side through the bottom to the left. It starts exactly where the first curve ended,
    // and the last curve mirrors that one back to the tip.
    path.arcTo(QRectF(x - r, cy - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(x - r, cy - r * 0.4, x - r * 0.3, top + (cy - top) * 0.5, x, top);
    path.closeSubpath();
    return path;
}

// The result is an open line meant for Stroke. It has four equal arcs that bend up and down in
// turn; with the default ends each is 13 / 4 = 3.25 units wide.
QPainterPath WavePath(qreal y, qreal left = 1.5, qreal right = 14.5, qreal height = 1.2) {
    QPainterPath path({left, y});
    const qreal step = (right - left) / 4;
    for (int i = 0; i < 4; ++i) {
        const qreal x = left + i * step;
        // A quadratic curve reaches only half as far as its control point, so a height of 1.2
        // gives crests 0.6 above and troughs 0.6 below y. Allow for that and half the stroke width
        // when placing a wave near other shapes.
        path.quadTo(x + step / 2, y + (i % 2 ? height : -height), x + step, y);
    }
    return path;
}

// The eight rays start 1.4 units outside the disc so that a gap stays visible, and end at r + 2.6.
// With r = 2.6 the sun therefore needs 5.2 units around its centre, plus half the ray's width.
void Sun(const Pen& s, qreal x, qreal y, qreal r) {
    s.Disc(x, y, r);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        s.Line(x + std::cos(a) * (r + 1.4), y + std::sin(a) * (r + 1.4), x + std::cos(a) * (r + 2.6),
               y + std::sin(a) * (r + 2.6), 1.1);
    }
}

void Trefoil(const Pen& s) {
    s.Disc(8, 8.6, 1.6);
    for (int i = 0; i < 3; ++i) {
        const qreal a = -90 + i * 120;  // blades up, lower right, lower left
        QPainterPath blade;
        blade.moveTo(8, 8.6);
        blade.arcTo(QRectF(8 - 6.6, 8.6 - 6.6, 13.2, 13.2), -(a - 30), 60);
        blade.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(8, 8.6), 2.6, 2.6);
        // The middle is removed from the blade's geometry, not painted over, so this symbol needs
        // no tile colour and works on amber, red and grey-blue alike. The hole's radius of 2.6
        // leaves a ring one unit wide around the central disc of 1.6.
        s.Fill(blade.subtracted(hole));
    }
}

// All parts scale with w: the roof takes 0.45 w and the walls 0.5 w, so the house is 0.95 w high.
// The walls are inset by 0.14 w on each side, which leaves the eaves standing out.
void House(const Pen& s, qreal x, qreal y, qreal w) {
    s.Poly({{x, y + w * 0.45}, {x + w / 2, y}, {x + w, y + w * 0.45}});
    s.Rect(x + w * 0.14, y + w * 0.45, w * 0.72, w * 0.5);
}

void Arrow(const Pen& s, qreal x, qreal top, qreal bottom, bool up) {
    const qreal tip = up ? top : bottom;
    const qreal d = up ? 2.6 : -2.6;
    // The shaft stops 2 units short of the tip. Its round cap adds 0.9, so it still ends inside
    // the head, which is 2.6 long, and doesn't blunt the point. top must be the smaller y in both
    // directions; up only chooses which end gets the head.
    s.Line(x, up ? top + 2 : top, x, up ? bottom : bottom - 2, 1.8);
    s.Poly({{x, tip}, {x - 2.6, tip + d}, {x + 2.6, tip + d}});
}

void Factory(const Pen& s) {
    s.Poly({{1.5, 14.5}, {1.5, 8.5}, {4.5, 10.5}, {4.5, 8.5}, {7.5, 10.5}, {7.5, 8.5}, {10.5, 10.5},
            {10.5, 3}, {13, 3}, {13, 14.5}});
}

// A person: a head over rounded shoulders, a gap between them.
void Person(const Pen& s, qreal x) {
    s.Disc(x, 4.2, 2.1);
    QPainterPath body({x - 3, 14.5});
    body.lineTo(x - 3, 10);
    body.quadTo(x - 3, 7.6, x, 7.6);
    body.quadTo(x + 3, 7.6, x + 3, 10);
    body.lineTo(x + 3, 14.5);
    body.closeSubpath();
    s.Fill(body);
}

void Barrel(const Pen& s, qreal x, qreal w) {
    QPainterPath body;
    body.addRoundedRect(QRectF(x, 3, w, 11.5), 1.5, 1.5);
    s.Fill(body);
}

// The circles are outlines, and r is the middle of the line. With the stroke of 1.4, r = 1.5 gives
// an outer radius of 2.2 and a hole of 0.8; at 0.7 or less the hole would close.
void Bubbles(const Pen& s, std::initializer_list<QPointF> centres, qreal r) {
    QPainterPath path;
    for (const QPointF& c : centres) path.addEllipse(c, r, r);
    s.Stroke(path, 1.4);
}

void Virus(const Pen& s) {
    s.Disc(8, 8, 3.4);
    for (int i = 0; i < 6; ++i) {
        // The offset of 30 degrees puts one spike straight up and one straight down. Spikes start
        // at radius 3, inside the disc of 3.4, so no gap shows, and the knobs end at 5.6 + 1.4 =
        // 7, which keeps the symbol between 1 and 15.
        const qreal a = i * M_PI / 3 + M_PI / 6;
        s.Line(8 + std::cos(a) * 3, 8 + std::sin(a) * 3, 8 + std::cos(a) * 5.2, 8 + std::sin(a) * 5.2, 1.2);
        s.Disc(8 + std::cos(a) * 5.6, 8 + std::sin(a) * 5.6, 1.4);
    }
}

void Bomb(const Pen& s) {
    s.Disc(7, 9.5, 4.8);
    s.Rect(9.2, 3.8, 2.6, 2.4);
    QPainterPath fuse({10.5, 3.8});
    fuse.quadTo(11.5, 1.2, 14, 1.6);
    s.Stroke(fuse, 1.2);
}

// Cap, stem and base overlap by about a unit and share one ink, so the three separate fills read
// as a single shape.
void Mushroom(const Pen& s) {
    QPainterPath cap;
    cap.addEllipse(QRectF(2, 1.5, 12, 6.5));
    s.Fill(cap);
    s.Poly({{6.4, 7}, {9.6, 7}, {10, 12}, {6, 12}});
    QPainterPath base;
    base.addEllipse(QRectF(2.5, 11, 11, 3.8));
    s.Fill(base);
}

void FallingChart(const Pen& s) {
    QPainterPath path({1.8, 3.5});
    path.lineTo(6, 8);
    path.lineTo(8.6, 6);
    path.lineTo(12.2, 11.2);
    s.Stroke(path, 1.9);
    // The arrowhead's base is centred on (11.4, 10.9), so the line's end at (12.2, 11.2) is hidden
    // inside the head.
    s.Poly({{14.6, 14.2}, {9.4, 12.6}, {13.4, 9.2}});
}

// ground must be the colour of the tile underneath, because the hollow of the stem is painted with
// it. Another colour would show up as a bar.
void Thermometer(const Pen& s, const QColor& ground) {
    QPainterPath stem;
    stem.addRoundedRect(QRectF(6.2, 1.5, 3.6, 9.5), 1.8, 1.8);
    s.Fill(stem);
    s.Disc(8, 12, 3);
    // The order matters from here on. The hollow runs from y = 3 to 9 and the red column from 6 to
    // 12, so the column covers the lower half of the hollow and the part from 3 to 6 looks empty.
    Pen{s.p, ground}.Rect(7.4, 3, 1.2, 6);
    Pen{s.p, kRedTile}.Disc(8, 12, 1.6);
    Pen{s.p, kRedTile}.Rect(7.4, 6, 1.2, 6);
}

void Tile(QPainter& p, const QColor& tile) {
    p.fillRect(QRectF(0, 0, 16, 16), tile);
    // A line one unit wide along the 0.5 inset covers exactly the outermost unit on each side.
    // Symbols that should stay clear of the border have to keep between 1 and 15.
    p.setPen(QPen(tile.darker(140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
}

using Draw = std::function<void(const Pen&)>;

// The table is built on the first call and lives until the program ends, so references and
// iterators into it stay valid. Keys are matched exactly, including case and the _Other suffix.
// Names with that suffix have entries of their own that reuse the home event's drawing on another
// tile; this works because those shared drawings use only the pen's ink, never a fixed tile
// colour.
const std::map<std::string, std::pair<QColor, Draw>>& Icons() {
    static const std::map<std::string, std::pair<QColor, Draw>> icons{
        {"Drought",
         {kAmberTile,
          [](const Pen& s) {
              Sun(s, 8, 6.2, 2.6);
              QPainterPath ground({1, 13});
              ground.lineTo(15, 13);
              s.Stroke(ground, 1.6);
              s.Line(6, 13, 7.4, 15, 1.2);
              s.Line(10.5, 13, 9.5, 15, 1.2);
          }}},
        {"FlashFloods",
         {kSeaTile,
          [](const Pen& s) {
              QPainterPath cloud;
              cloud.addEllipse(QRectF(2, 2.5, 6, 5));
              cloud.addEllipse(QRectF(5.5, 1, 7, 6.5));
              cloud.addRect(QRectF(3.5, 4.5, 9.5, 3));
              s.Fill(cloud.simplified());
              s.Line(4.5, 9, 3.5, 11, 1.2);
              s.Line(8, 9, 7, 11, 1.2);
              s.Line(11.5, 9, 10.5, 11, 1.2);
              s.Stroke(WavePath(13.6), 1.6);
          }}},
        {"OilVis", {kAmberTile, [](const Pen& s) { s.Fill(DropPath(8, 1.5, 14.5)); }}},
        {"NuclearVis", {kAmberTile, [](const Pen& s) { Trefoil(s); }}},
        {"BirthOfSuburbia",
         {kGreenTile,
          [](const Pen& s) {
              // The first house spans x from 1 to 8.5 and the second starts at 7.5, so the roofs
              // share a unit of width. The second stands 2 units higher, and its walls begin at
              // 8.55, just clear of the first roof's corner.
              House(s, 1, 5, 7.5);
              House(s, 7.5, 3, 7.5);
          }}},
        {"GreenRevolution",
         {kGreenTile,
          [](const Pen& s) {
              s.Line(8, 15, 8, 3.5, 1.4);
              // Grains leaning out from the stalk, in pairs.
              for (int i = 0; i < 4; ++i) {
                  const qreal y = 5.4 + i * 2.5;
                  for (const int side : {-1, 1}) {
                      // Each grain is drawn around its own origin and then moved and turned into
                      // place. Without save and restore the shifts and rotations would add up from
                      // grain to grain and also displace the disc drawn after the loop.
                      s.p.save();
                      s.p.translate(8 + side * 1.9, y);
                      s.p.rotate(side * -35);
                      QPainterPath grain;
                      grain.addEllipse(QRectF(-1.1, -1.9, 2.2, 3.8));
                      s.Fill(grain);
                      s.p.restore();
                  }
              }
              s.Disc(8, 2.6, 1.2);
          }}},
        {"Highways",
         {kRoadTile,
          [](const Pen& s) {
              s.Line(6.5, 1.5, 1.5, 14.8, 1.6);
              s.Line(9.5, 1.5, 14.5, 14.8, 1.6);
              // The centre dashes grow from 2 to 2.5 to 3 units in length and also get wider
              // towards the bottom, matching the edges that spread from 3 units apart to 13, so
              // that the road seems to recede.
              s.Line(8, 2.5, 8, 4.5, 1.3);
              s.Line(8, 7, 8, 9.5, 1.5);
              s.Line(8, 12, 8, 15, 1.8);
          }}},
        {"OPECEmbargo",
         {kRedTile,
          [](const Pen& s) {
              s.Fill(DropPath(8, 1.5, 14.5));
              // A strip in the tile's colour, 2.4 wide, goes between the drop and the bar. The bar
              // on top is 1.2 wide, so 0.6 units of tile colour remain on each side; without them
              // the bar would merge with the drop, which has the same ink.
              Pen{s.p, kRedTile}.Line(2.5, 13.5, 13.5, 2.5, 2.4);
              s.Line(2, 14, 14, 2, 1.2);
          }}},
        {"FinancialCrisisStarts", {kRedTile, [](const Pen& s) { FallingChart(s); }}},
        {"FinancialCrisisStarts_Other", {kOtherTile, [](const Pen& s) { FallingChart(s); }}},
        {"WelfareRiseDemand",
         {kGreenTile,
          [](const Pen& s) {
              // A person is 6 units wide, so the two cover 1.4 to 7.4 and 8.6 to 14.6, with 1.2
              // units between them.
              Person(s, 4.4);
              Person(s, 11.6);
          }}},
        {"Consumerism",
         {kAmberTile,
          [](const Pen& s) {
              QPainterPath cart({1, 2.5});
              cart.lineTo(3.4, 2.5);
              cart.lineTo(5, 10);
              cart.lineTo(13, 10);
              s.Stroke(cart, 1.5);
              // The basket ends at 8.6 and the frame's line begins at 10 - 0.75 = 9.25. The wheels
              // keep the same distance of 0.65 below the frame, so basket, frame and wheels stay
              // distinct.
              s.Poly({{3.8, 4}, {14.6, 4}, {13.2, 8.6}, {4.8, 8.6}});
              s.Disc(6, 13, 1.6);
              s.Disc(12, 13, 1.6);
          }}},
        {"DemandGTR",
         {kGreenTile,
          [](const Pen& s) {
              QPainterPath leaf({2.5, 13.5});
              leaf.cubicTo(2, 6, 7, 1.5, 14, 2);
              leaf.cubicTo(14.5, 9, 10, 14, 2.5, 13.5);
              s.Fill(leaf);
              Pen{s.p, kGreenTile}.Line(3.5, 12.5, 11, 5, 1.2);
          }}},
        {"RunFactoriesWhenEnergyAvailable",
         {kAmberTile,
          [](const Pen& s) {
              Factory(s);
              // The bolt fits into the free space left of the chimney. Its lowest point is at y =
              // 8.4, where the sloping roof below is at about 10, so the two shapes in the same
              // ink don't touch.
              s.Poly({{6.2, 0.8}, {2.6, 5}, {5, 5}, {3.8, 8.4}, {8.6, 3.6}, {6.2, 3.6}, {7.8, 0.8}});
          }}},
        {"Debt250",
         {kRedTile,
          [](const Pen& s) {
              // A coin with a minus cut out of it.
              s.Disc(8, 8, 6.2);
              QPainterPath rim;
              rim.addEllipse(QPointF(8, 8), 4.6, 4.6);
              Pen{s.p, kRedTile}.Stroke(rim, 0.9);
              Pen{s.p, kRedTile}.Line(5.2, 8, 10.8, 8, 2.2);
          }}},
        {"20Years",
         {kAmberTile,
          [](const Pen& s) {
              s.Rect(3, 1.5, 10, 1.8);
              s.Rect(3, 12.7, 10, 1.8);
              s.Poly({{4.2, 3.3}, {11.8, 3.3}, {8.9, 8}, {11.8, 12.7}, {4.2, 12.7}, {7.1, 8}});
              // The two cut-outs stop at 7.2 and start again at 9.2, which leaves the waist around
              // y = 8 solid and holds the two halves of the glass together.
              Pen{s.p, kAmberTile}.Poly({{5.8, 4.4}, {10.2, 4.4}, {8, 7.2}});
              Pen{s.p, kAmberTile}.Poly({{8, 9.2}, {9.4, 11.6}, {6.6, 11.6}});
          }}},
        {"War",
         {kRedTile,
          [](const Pen& s) {
              s.Line(2.5, 2.5, 12.5, 12.5, 1.8);
              s.Line(13.5, 2.5, 3.5, 12.5, 1.8);
              // Each short line crosses a long one at right angles one unit before its lower end:
              // this one has its middle at (11.5, 11.5), on the line that ends at (12.5, 12.5).
              // The next line mirrors it about x = 8.
              s.Line(9.5, 13.5, 13.5, 9.5, 1.6);
              s.Line(2.5, 9.5, 6.5, 13.5, 1.6);
          }}},
        {"NuclearProliferation",
         {kAmberTile,
          [](const Pen& s) {
              QPainterPath body({8, 1});
              body.quadTo(10.5, 3.5, 10.5, 7);
              body.lineTo(10.5, 12);
              body.lineTo(5.5, 12);
              body.lineTo(5.5, 7);
              body.quadTo(5.5, 3.5, 8, 1);
              s.Fill(body);
              s.Poly({{5.5, 8.5}, {2.6, 12.5}, {2.6, 14.5}, {5.5, 12}});
              s.Poly({{10.5, 8.5}, {13.4, 12.5}, {13.4, 14.5}, {10.5, 12}});
              s.Rect(7, 12, 2, 3);
          }}},
        {"WarNuclear", {kRedTile, [](const Pen& s) { Mushroom(s); }}},
        {"NuclearAccident", {kRedTile, [](const Pen& s) { Trefoil(s); }}},
        {"NuclearAccident_Other", {kOtherTile, [](const Pen& s) { Trefoil(s); }}},
        {"TerrNuclear", {kRedTile, [](const Pen& s) { Bomb(s); }}},
        {"TerrNuclear_Other", {kOtherTile, [](const Pen& s) { Bomb(s); }}},
        {"DeadlyVirus", {kRedTile, [](const Pen& s) { Virus(s); }}},
        {"DeadlyVirus_Other", {kOtherTile, [](const Pen& s) { Virus(s); }}},
        {"AirPollution",
         {kBrownTile,
          [](const Pen& s) {
              s.Rect(3, 7, 3, 8);
              s.Rect(1.5, 12, 13, 3);
              QPainterPath smoke;
              smoke.addEllipse(QRectF(3, 2.5, 5, 4));
              smoke.addEllipse(QRectF(6.5, 1, 6, 4.6));
              smoke.addEllipse(QRectF(10.5, 3.5, 4.5, 3.6));
              s.Fill(smoke.simplified());
          }}},
        {"WaterPollution",
         {kBrownTile,
          [](const Pen& s) {
              s.Fill(DropPath(8, 1, 11.5));
              Pen{s.p, kBrownTile}.Disc(7, 8.2, 1.1);
              Pen{s.p, kBrownTile}.Disc(9.6, 6.6, 0.8);
              s.Stroke(WavePath(13.8), 1.5);
          }}},
        {"PersistentPollution",
         {kBrownTile,
          [](const Pen& s) {
              Barrel(s, 3.5, 9);
              Pen{s.p, kBrownTile}.Line(3.5, 6.6, 12.5, 6.6, 1.1);
              Pen{s.p, kBrownTile}.Line(3.5, 10.8, 12.5, 10.8, 1.1);
          }}},
        {"PersistentPollutionVisible",
         {kBrownTile,
          [](const Pen& s) {
              Barrel(s, 1.5, 8);
              Pen{s.p, kBrownTile}.Line(1.5, 6.6, 9.5, 6.6, 1.1);
              Pen{s.p, kBrownTile}.Line(1.5, 10.8, 9.5, 10.8, 1.1);
              // The barrel is narrower here than in the entry above and moved left to make room.
              // The drop is 7.5 high, so its radius is 2.7 and it spans 9.8 to 15.2, just clear of
              // the barrel's edge at 9.5.
              s.Fill(DropPath(12.5, 6, 13.5));
          }}},
        {"PersistentPollutionIQWarning",
         {kBrownTile,
          [](const Pen& s) {
              QPainterPath head({4.5, 15});
              head.lineTo(4.5, 11.5);
              head.cubicTo(1.5, 9.5, 1.5, 2, 7.5, 1.5);
              head.cubicTo(11.5, 1.5, 12.5, 4.5, 12, 6.5);
              head.lineTo(13.2, 9);
              head.lineTo(11.6, 9.2);
              head.lineTo(11.4, 11.4);
              head.lineTo(9, 11.6);
              head.lineTo(9, 15);
              head.closeSubpath();
              s.Fill(head);
              // Arrow draws with whatever ink its Pen holds, so a Pen in the tile's colour cuts
              // the arrow out of the head.
              Pen arrow{s.p, kBrownTile};
              Arrow(arrow, 6.8, 3.4, 9.8, false);
          }}},
        {"OzoneHole",
         {kSeaTile,
          [](const Pen& s) {
              s.Disc(8, 10, 4.2);
              QPainterPath arc;
              // arcMoveTo is needed because arcTo joins the current point to the arc's start, and
              // on an empty path that would add a line from the origin. This arc covers 120 to 240
              // degrees and the other 60 down to -60, which leaves 60 degrees open at the top and
              // at the bottom.
              arc.arcMoveTo(QRectF(1.5, 3.5, 13, 13), 120);
              arc.arcTo(QRectF(1.5, 3.5, 13, 13), 120, 120);
              QPainterPath arc2;
              arc2.arcMoveTo(QRectF(1.5, 3.5, 13, 13), 60);
              arc2.arcTo(QRectF(1.5, 3.5, 13, 13), 60, -120);
              s.Stroke(arc, 1.6);
              s.Stroke(arc2, 1.6);
          }}},
        {"TemperatureRise",
         {kAmberTile, [](const Pen& s) {
              // The colour passed here has to match this entry's tile; change both together. The
              // same holds for the other entries that name their tile's colour again inside the
              // drawing.
              Thermometer(s, kAmberTile);
              Arrow(s, 13, 2, 8.5, true);
          }}},
        {"SeaLevelRise",
         {kSeaTile,
          [](const Pen& s) {
              Arrow(s, 8, 1.5, 8.5, true);
              s.Stroke(WavePath(10.8), 1.6);
              s.Stroke(WavePath(14), 1.6);
          }}},
        {"AbruptSeaLevelRise",
         {kSeaTile,
          [](const Pen& s) {
              QPainterPath wave({1, 15});
              wave.cubicTo(2, 8, 5, 2, 10.5, 2);
              wave.cubicTo(14, 2, 15, 5, 13.5, 7);
              wave.cubicTo(12.5, 5, 9.5, 5, 9.5, 8.5);
              wave.cubicTo(9.5, 11, 12, 13, 15, 13);
              wave.lineTo(15, 15);
              wave.closeSubpath();
              s.Fill(wave);
          }}},
        {"MethaneClathratesEruption",
         {kSeaTile,
          [](const Pen& s) {
              s.Stroke(WavePath(12), 1.6);
              // The burst is amber whatever ink the pen has, as a third colour on the sea tile.
              // Outer and inner points alternate, which gives six spikes.
              Pen{s.p, kAmberTile}.Poly({{8, 1}, {9.3, 4.6}, {12.8, 3.2}, {10.6, 6.4}, {14, 8}, {10, 8.6},
                                         {8, 10.5}, {6, 8.6}, {2, 8}, {5.4, 6.4}, {3.2, 3.2}, {6.7, 4.6}});
              Bubbles(s, {{4, 14.6}, {11.6, 14.6}}, 0.9);
          }}},
        {"GreenhouseWarning",
         {kAmberTile,
          [](const Pen& s) {
              QPainterPath glass({2, 14.5});
              glass.lineTo(2, 7.5);
              glass.lineTo(8, 2.5);
              glass.lineTo(14, 7.5);
              glass.lineTo(14, 14.5);
              glass.closeSubpath();
              // moveTo begins a new subpath, so the eaves line and the centre post are added to
              // the closed outline without a connecting line, and one stroke draws the whole
              // frame.
              glass.moveTo(2, 7.5);
              glass.lineTo(14, 7.5);
              glass.moveTo(8, 2.5);
              glass.lineTo(8, 14.5);
              s.Stroke(glass, 1.5);
              s.Disc(5, 11, 1.3);
              s.Disc(11, 11, 1.3);
          }}},
        {"MethanePermafrostObserved",
         {kBrownTile,
          [](const Pen& s) {
              for (int i = 0; i < 3; ++i) {
                  const qreal a = i * M_PI / 3;
                  s.Line(6.5 - std::cos(a) * 5, 8 - std::sin(a) * 5, 6.5 + std::cos(a) * 5, 8 + std::sin(a) * 5, 1.5);
              }
              Bubbles(s, {{13, 4}, {12.5, 9}, {13.6, 13}}, 1.1);
          }}},
        {"ArcticSummerIceGone",
         {kSeaTile,
          [](const Pen& s) {
              s.Poly({{3, 9.5}, {5, 3.5}, {11, 4.5}, {13, 9.5}});
              s.Fill(DropPath(6, 10.4, 13.6));
              s.Fill(DropPath(10.5, 10.4, 13.6));
              // A flatter wave than the default, because it lies close to the edge: troughs reach
              // 0.35 below 14.8 and half the stroke adds 0.6, so it ends at 15.75, still on the
              // tile.
              s.Stroke(WavePath(14.8, 1, 15, 0.7), 1.2);
          }}},
        {"AmazonSavanna",
         {kAmberTile,
          [](const Pen& s) {
              s.Rect(7, 8, 2, 6.5);
              QPainterPath crown;
              crown.addEllipse(QRectF(2, 2.5, 12, 6.5));
              s.Fill(crown);
              s.Line(1.5, 14.6, 14.5, 14.6, 1.4);
          }}},
        {"MethaneReleaseFromArcticOcean",
         {kSeaTile,
          [](const Pen& s) {
              s.Stroke(WavePath(13.5), 1.6);
              Bubbles(s, {{5, 9}, {9.6, 6.8}, {6.4, 3.6}, {11.8, 2.4}}, 1.5);
          }}},
        {"OceanAcidity",
         {kSeaTile,
          [](const Pen& s) {
              QPainterPath fish({2, 8.5});
              fish.quadTo(6.5, 3, 11, 8.5);
              fish.quadTo(6.5, 14, 2, 8.5);
              fish.moveTo(10.2, 8.5);
              fish.lineTo(14.5, 5);
              fish.lineTo(14.5, 12);
              fish.closeSubpath();
              s.Fill(fish.simplified());
              Pen{s.p, kSeaTile}.Disc(4.6, 7.8, 0.8);
              Bubbles(s, {{6, 2.2}}, 1.0);
          }}},
        {"MassExtinction",
         {kRedTile,
          [](const Pen& s) {
              QPainterPath pad;
              pad.addEllipse(QRectF(4.3, 8, 7.4, 6.2));
              s.Fill(pad);
              s.Disc(3, 6.4, 1.6);
              s.Disc(6.2, 3.6, 1.7);
              s.Disc(9.8, 3.6, 1.7);
              s.Disc(13, 6.4, 1.6);
          }}},
    };
    return icons;
}

}  // namespace

// Lets a caller ask first, since EventIcon throws for a name that isn't in the table. Both use the
// same lookup, so their answers agree.
bool HasEventIcon(const std::string& subject) { return Icons().count(subject) > 0; }

void EventIcon(QPainter& p, const Entry& e) {
    const std::string subject = Opt(e, "subject").toStdString();
    const auto it = Icons().find(subject);
    // An unknown subject stops here, before anything is painted on p.
    if (it == Icons().end()) throw std::runtime_error("no event icon " + subject);
    // Drawn four times as large and scaled down: smooth edges without losing the bold shapes.
    constexpr int kScale = 4;
    // The image starts with undefined pixels. That is fine only because Tile fills the whole 16 x
    // 16 square, which is the full 64 x 64 pixels after scaling.
    QImage image(16 * kScale, 16 * kScale, QImage::Format_RGB32);
    {
        // The inner block ends this painter's life before the image is read below, so the drawing
        // is finished by then.
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(kScale, kScale);
        const QColor tile = it->second.first;
        Tile(q, tile);
        // Dark ink on the light tiles, light ink on the others.
        const bool lightTile = tile.lightness() > 140;
        // QColor's lightness is the mean of the largest and smallest channel. The green tile gives
        // (138 + 62) / 2 = 100, below the limit of 140, so it gets light ink. A new tile colour
        // near the limit may flip the ink of its symbols.
        it->second.second(Pen{q, lightTile ? kDark : kLight});
    }
    // The icon is stretched to the entry's size, so a width and height that differ distort the
    // symbol. At 16 x 16, each target pixel stands for a block of 4 x 4 drawn ones.
    p.drawImage(QRect(0, 0, e.width, e.height),
                image.scaled(e.width, e.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace pictures
