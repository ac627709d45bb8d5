// Animated pictures: the turning Earth drawn frame by frame, written as a looping GIF.
#include "Animation.h"

#include "WorldMap.h"

#include <QColor>
#include <QFile>
#include <QLinearGradient>
#include <QPolygonF>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <algorithm>
#include <unordered_map>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The Earth's surface unrolled (longitude across, latitude down, four pixels a degree): sea, the
// continents coloured by climate from the ice of the poles over forest and steppe to the deserts
// of the horse latitudes and the green of the tropics, and the polar ice.
const QImage& Surface() {
    // The lambda runs on the first call and its picture is kept for the life of the program, so
    // later calls, one for each globe drawn, cost nothing. Callers share the one image by
    // reference.
    static const QImage surface = [] {
        constexpr int kScale = 4;
        QImage map(360 * kScale, 180 * kScale, QImage::Format_RGB32);
        map.fill(QColor(0x2A, 0x62, 0x9C));
        QPainter p(&map);
        p.setRenderHint(QPainter::Antialiasing);
        // Row 0 is the north pole: latitude 50 gives (90 - 50) * 4 = row 160, and -90 gives 720,
        // the map's full height.
        auto y = [&](double lat) { return (90.0 - lat) * kScale; };
        QLinearGradient climate(0, 0, 0, map.height());
        const std::pair<double, QColor> bands[] = {
            {90, QColor(0xE8, 0xF0, 0xF2)}, {72, QColor(0xD8, 0xE2, 0xE0)}, {64, QColor(0x5E, 0x7E, 0x58)},
            {50, QColor(0x4E, 0x8A, 0x48)}, {38, QColor(0x8A, 0x9A, 0x56)}, {28, QColor(0xC8, 0xA8, 0x6A)},
            {18, QColor(0xC0, 0xA0, 0x60)}, {8, QColor(0x3E, 0x82, 0x3E)},  {-8, QColor(0x38, 0x7C, 0x3A)},
            {-22, QColor(0xB8, 0x9A, 0x5E)}, {-34, QColor(0x7E, 0x94, 0x52)}, {-50, QColor(0x5E, 0x80, 0x56)},
            {-62, QColor(0xD8, 0xE2, 0xE0)}, {-90, QColor(0xE8, 0xF0, 0xF2)}};
        // Gradient stops run from 0 to 1 over the map's height, so latitude 50 becomes 160 / 720 =
        // 0.22. The gradient is anchored to the map and not to the shape being filled, so a coast
        // takes its colour from its latitude alone.
        for (const auto& [lat, colour] : bands) climate.setColorAt(y(lat) / map.height(), colour);
        p.setPen(Qt::NoPen);
        p.setBrush(climate);
        auto draw = [&](const coast::Coast& c) {
            QPolygonF poly;
            for (const QPointF& q : c) poly << QPointF((q.x() + 180.0) * kScale, y(q.y()));
            p.drawPolygon(poly);
        };
        // The order matters: inland seas are painted over the land that surrounds them, and the
        // ice goes over both.
        for (const auto& land : coast::World()) draw(land);
        p.setBrush(QColor(0x2A, 0x62, 0x9C));
        for (const auto& sea : coast::InlandSeas()) draw(sea);
        // Antarctica and the Arctic pack ice.
        p.setBrush(QColor(0xEC, 0xF2, 0xF4));
        p.drawRect(QRectF(0, y(-70), map.width(), y(-90) - y(-70)));
        p.setBrush(QColor(0xE4, 0xEE, 0xF2, 220));
        // The slightly transparent brush lets sea and land show faintly through the pack ice above
        // 84 degrees, the top 24 rows.
        p.drawRect(QRectF(0, 0, map.width(), y(84)));
        return map;
    }();
    return surface;
}

}  // namespace

// Works backwards from the picture: each pixel inside the disc is taken as a point on a unit
// sphere seen from straight ahead, turned back to a latitude and longitude, and coloured from
// Surface() with light and air added. The rotation is in degrees. Pixels beyond the rim stay
// transparent.
QImage DrawGlobe(int width, int height, double rotation, bool dead) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QImage& surface = Surface();
    const double cx = width / 2.0, cy = height / 2.0;
    // At 0.46 of the shorter side a picture 100 pixels high gets a radius of 46, which leaves 4
    // pixels around the globe for the soft rim.
    const double r = std::min(width, height) * 0.46;
    const double tilt = 20.0 * kPi / 180.0;
    const double light[3] = {-0.55, -0.45, 0.70};  // towards the sun: left, up, out of the picture
    // The light's direction is not quite of length one; dividing by its length later makes full
    // light exactly 1.
    const double norm = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // Measured from the pixel's middle in units of the radius, so that the rim lies at
            // distance 1. Here y grows downward.
            const double x = (px + 0.5 - cx) / r, y = (py + 0.5 - cy) / r;
            const double d = std::sqrt(x * x + y * y);
            // Coverage of the disc's edge pixel, for a smooth rim.
            const double cover = std::clamp((1.0 - d) * r + 0.5, 0.0, 1.0);
            if (cover <= 0) continue;
            // Rim pixels whose middle lies just outside the disc would give a negative root; they
            // count as z = 0, the very edge.
            const double z = std::sqrt(std::max(0.0, 1.0 - x * x - y * y));
            // Undo the tilt (about the horizontal axis), then read latitude and longitude.
            const double y2 = y * std::cos(tilt) - z * std::sin(tilt);
            // At the disc's centre (y = 0, z = 1) this gives y2 = -sin 20° and z2 = cos 20°, so
            // the viewer looks down on latitude 20 north.
            const double z2 = y * std::sin(tilt) + z * std::cos(tilt);
            const double lat = std::asin(std::clamp(-y2, -1.0, 1.0)) * 180.0 / kPi;
            double lon = std::atan2(x, z2) * 180.0 / kPi - rotation + 15.0;  // turning eastward, Europe and Africa first
            // Wraps into -180 to 180: 195 becomes 735, then 15, then -165. The 540 keeps the sum
            // positive for rotations from 0 to 360; fmod keeps the sign of its argument, so a much
            // larger rotation would leave the range.
            lon = std::fmod(lon + 540.0, 360.0) - 180.0;
            const int sx = std::clamp(int((lon + 180.0) / 360.0 * surface.width()), 0, surface.width() - 1);
            // At the south pole the formula gives 720, one past the last row, hence the clamp.
            const int sy = std::clamp(int((90.0 - lat) / 180.0 * surface.height()), 0, surface.height() - 1);
            QColor ground = surface.pixelColor(sx, sy);
            // The kind of ground is read back from Surface()'s colours, so a change there can
            // upset these tests. Pack ice over sea is the narrow case: it blends to about red 202
            // and blue 230, barely above the ice limit of 200 and barely under the sea's margin of
            // red + 30.
            if (dead) {
                // Seas boiled away to dry beds, land burnt, ice gone to dust.
                const bool sea = ground.blue() > ground.red() + 30 && ground.blue() > ground.green();
                const bool ice = ground.red() > 0xC8 && ground.blue() > 0xC8;
                ground = sea ? QColor(0x9A, 0x62, 0x3C) : ice ? QColor(0xB8, 0x8E, 0x68) : QColor(0x5E, 0x30, 0x1E);
            }
            // Uses the untilted, unturned point, so the sun stands still while the ground passes
            // under it. Points facing away get 0.
            const double lit = std::max(0.0, (x * light[0] + y * light[1] + z * light[2]) / norm);
            // The night side keeps 0.18 of its colour; full light gives 1.10, whose excess the
            // clamp in mix cuts off.
            const double shade = 0.18 + 0.92 * lit;
            // A thin blue air toward the rim.
            const double air = std::pow(1.0 - z, 3.0) * 0.8;
            const int airR = dead ? 0xE0 : 0x8C, airG = dead ? 0x90 : 0xC4, airB = dead ? 0x50 : 0xF0;
            // The air replaces ground colour in proportion, none at the centre and 0.8 at the rim,
            // and still glows at 0.35 strength on the night side.
            auto mix = [&](int c, int sky) {
                const double v = c * shade * (1.0 - air) + sky * air * (0.35 + 0.65 * lit);
                return std::clamp(int(v + 0.5), 0, 255);
            };
            image.setPixel(px, py, qRgba(mix(ground.red(), airR), mix(ground.green(), airG), mix(ground.blue(), airB),
                                         int(cover * 255 + 0.5)));
        }
    }
    return image;
}

namespace {

// One palette for every frame, fitted to the colours the frames use (median cut over colours
// reduced to five bits a channel), so that the ocean's shading shows no bands; the last index
// is the transparent one.
constexpr int kTransparentIndex = 255;

QVector<QRgb> Palette(const std::vector<QImage>& frames) {
    struct Colour {
        int c[3];
        std::uint64_t n;
    };
    std::unordered_map<std::uint32_t, std::uint64_t> counts;
    for (const QImage& frame : frames) {
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            // Pixels under half coverage are left out, by the same limit of 128 at which SaveGif
            // makes a pixel transparent.
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(line[x]) >= 128)
                    ++counts[(std::uint32_t(qRed(line[x]) >> 3) << 10) | (std::uint32_t(qGreen(line[x]) >> 3) << 5) |
                             std::uint32_t(qBlue(line[x]) >> 3)];
        }
    }
    // Each five-bit value returns as the middle of the eight levels it stands for: red 200 is
    // counted as 25 and comes back as 204.
    std::vector<Colour> colours;
    colours.reserve(counts.size());
    for (const auto& [key, n] : counts)
        colours.push_back({{int(key >> 10) * 8 + 4, int((key >> 5) & 31) * 8 + 4, int(key & 31) * 8 + 4}, n});
    // Boxes of colours, split at the weighted median of their widest channel.
    std::vector<std::pair<std::size_t, std::size_t>> boxes{{0, colours.size()}};
    // Returns the largest spread in the box and sets the channel that has it; on a tie the earlier
    // channel wins.
    auto widest = [&](std::pair<std::size_t, std::size_t> box, int& channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (std::size_t i = box.first; i < box.second; ++i) {
                lo = std::min(lo, colours[i].c[ch]);
                hi = std::max(hi, colours[i].c[ch]);
            }
            if (hi - lo > best) best = hi - lo, channel = ch;
        }
        return best;
    };
    // Stops at 255 boxes to keep index 255 free, or sooner when no box holds two colours, as with
    // few distinct colours.
    while (boxes.size() < std::size_t(kTransparentIndex)) {
        std::size_t pick = boxes.size();
        int channel = 0, range = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].second - boxes[b].first < 2) continue;
            int ch = 0;
            const int r = widest(boxes[b], ch);
            if (r > range) range = r, pick = b, channel = ch;
        }
        if (pick == boxes.size()) break;
        auto [first, last] = boxes[pick];
        // Sorts within the picked box alone, so the index ranges of the other boxes stay valid.
        std::sort(colours.begin() + long(first), colours.begin() + long(last),
                  [channel](const Colour& a, const Colour& b) { return a.c[channel] < b.c[channel]; });
        std::uint64_t total = 0, half = 0;
        for (std::size_t i = first; i < last; ++i) total += colours[i].n;
        std::size_t cut = first + 1;
        // Stopping before the last colour keeps both halves filled: counts of 1, 1 and 10 never
        // reach half in time and are cut before the 10.
        for (std::size_t i = first; i < last - 1; ++i) {
            half += colours[i].n;
            cut = i + 1;
            if (half * 2 >= total) break;
        }
        boxes[pick] = {first, cut};
        boxes.push_back({cut, last});
    }
    QVector<QRgb> palette;
    for (const auto& [first, last] : boxes) {
        // A box's colour is the mean weighted by pixel count, so common shades pull it toward
        // themselves.
        double sum[3] = {0, 0, 0}, n = 0;
        for (std::size_t i = first; i < last; ++i) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += double(colours[i].c[ch]) * double(colours[i].n);
            n += double(colours[i].n);
        }
        if (n > 0) palette << qRgb(int(sum[0] / n + 0.5), int(sum[1] / n + 0.5), int(sum[2] / n + 0.5));
    }
    // Black for the blended edge, whatever the frames hold.
    if (palette.size() < kTransparentIndex) palette << qRgb(0, 0, 0);
    return palette;
}

// Packs codes into bytes from the lowest bit up, as GIF wants. Writing 256 and then 5 in nine bits
// each gives the bytes 0x00 and 0x0B, with two bits waiting. The code must fit in its bits, or it
// spoils the next one. The output vector must outlive the writer.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Write(unsigned code, int bits) {
        buffer_ |= std::uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.push_back(std::uint8_t(buffer_ & 0xFF));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    // Sends the last partial byte, its unused high bits zero; without it the end code would be cut
    // short.
    void Flush() {
        if (count_ > 0) out_.push_back(std::uint8_t(buffer_ & 0xFF));
        buffer_ = 0;
        count_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
};

// GIF's variable-width LZW over 8-bit indexes.
std::vector<std::uint8_t> Lzw(const std::vector<std::uint8_t>& pixels) {
    constexpr int kMinCode = 8;
    constexpr unsigned kClear = 1u << kMinCode;
    constexpr unsigned kEnd = kClear + 1;
    std::vector<std::uint8_t> out;
    BitWriter bits(out);
    // Maps a known string's code and the pixel after it to the longer string's code. Single pixels
    // are their own codes and are not stored.
    std::unordered_map<std::uint32_t, unsigned> table;
    int size = kMinCode + 1;
    unsigned last = kEnd;  // the last code assigned
    bits.Write(kClear, size);
    unsigned current = pixels.empty() ? 0 : pixels[0];
    // Pixels 7, 7, 7, 7 come out as clear, 7, 258, 7, end: the first pair is stored as 258 and
    // found again at the third pixel.
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint32_t key = (std::uint32_t(current) << 8) | pixels[i];
        if (const auto it = table.find(key); it != table.end()) {
            current = it->second;
            continue;
        }
        bits.Write(current, size);
        table.emplace(key, ++last);
        // The reader's table lags one entry behind, so the width grows when 512 is assigned here,
        // not at 511. Codes stay within 12 bits.
        if (last >= (1u << size) && size < 12) ++size;
        // The table is full: the clear code still goes out at the old width, and both sides then
        // start again at nine bits.
        if (last == 4095) {
            bits.Write(kClear, size);
            table.clear();
            size = kMinCode + 1;
            last = kEnd;
        }
        current = pixels[i];
    }
    bits.Write(current, size);
    // The reader adds one more entry after the last code before it reads the end code.
    if (last + 1 >= (1u << size) && size < 12) ++size;
    // With last at 511 the reader would next assign 512, so the end code takes ten bits.
    bits.Write(kEnd, size);
    bits.Flush();
    return out;
}

// Low byte first: 300 becomes 0x2C, 0x01. Bits above the sixteenth are dropped.
void Put16(QByteArray& out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

}  // namespace

bool IsAnimation(const Entry& entry) { return entry.style == "planet"; }

std::vector<QImage> DrawFrames(const Entry& entry) {
    if (!IsAnimation(entry)) throw std::runtime_error("not an animation: " + entry.style);
    int frames = 24;
    if (const auto it = entry.options.find("frames"); it != entry.options.end()) frames = std::stoi(it->second);
    if (frames < 1 || frames > 120) throw std::runtime_error("frames must be 1 to 120");
    std::vector<QImage> out;
    // The last frame stops one step short of a full turn, 345 degrees for 24 frames, so the loop
    // runs on into frame 0 without a repeated picture.
    for (int f = 0; f < frames; ++f) out.push_back(DrawGlobe(entry.width, entry.height, 360.0 * f / frames));
    return out;
}

// Builds the whole GIF in memory, with one palette shared by the frames, and then writes it at
// once. The first frame's size is used for all of them, so they must match it. The delay is in
// hundredths of a second.
void SaveGif(const std::vector<QImage>& frames, int delay, const QString& path) {
    if (frames.empty()) throw std::runtime_error("no frames for " + path.toStdString());
    const int w = frames.front().width();
    const int h = frames.front().height();
    const QVector<QRgb> palette = Palette(frames);
    QByteArray out("GIF89a");
    Put16(out, w);
    Put16(out, h);
    out.append(char(0xF7));  // global table of 256 colours
    out.append(char(0));
    out.append(char(0));
    // The header promises 256 colours, so a shorter palette is filled up with black; leaving
    // entries out would shift everything after the table.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01", 16);
    Put16(out, 0);
    out.append(char(0));
    for (const QImage& frame : frames) {
        // Half-covered edge pixels are blended onto black, the ground of the window that shows
        // the globe; the rest of the uncovered pixels take the transparent index.
        QImage opaque(frame.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        {
            QPainter p(&opaque);
            p.drawImage(0, 0, frame);
        }
        QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8, palette, Qt::DiffuseDither);
        // The palette may hold fewer colours than 256, and setPixel needs the transparent index to
        // lie within the image's colour table.
        indexed.setColorCount(256);
        const QImage alpha = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (qAlpha(alpha.pixel(x, y)) < 128) indexed.setPixel(x, y, kTransparentIndex);
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x09));  // clear each frame to the ground before the next; one colour is transparent
        Put16(out, delay);
        out.append(char(kTransparentIndex));
        out.append(char(0));
        out.append(char(0x2C));
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, w);
        Put16(out, h);
        out.append(char(0));
        std::vector<std::uint8_t> pixels;
        pixels.reserve(std::size_t(w) * std::size_t(h));
        // Copied row by row because QImage pads its scan lines to four bytes, and that padding
        // must not reach the encoder.
        for (int y = 0; y < h; ++y) {
            const uchar* line = indexed.constScanLine(y);
            pixels.insert(pixels.end(), line, line + w);
        }
        const std::vector<std::uint8_t> data = Lzw(pixels);
        // The minimum code size, which must agree with kMinCode in Lzw.
        out.append(char(8));
        // The data goes out in blocks led by their length in one byte: 600 bytes become 255, 255
        // and 90, and the zero after the loop ends the chain.
        for (std::size_t i = 0; i < data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - i);
            out.append(char(n));
            out.append(reinterpret_cast<const char*>(data.data() + i), qsizetype(n));
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        throw std::runtime_error(path.toStdString() + ": " + file.errorString().toStdString());
}

}  // namespace pictures
