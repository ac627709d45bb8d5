// Loading pictures from Images/, each decoded once, with a placeholder for a missing file.
#include "platform/ui/Pictures.h"

#include "platform/Paths.h"

#include <QBitmap>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plat {

namespace {
QStringList& Missing() {
    static QStringList missing;
    return missing;
}

// The pictures decoded so far, by their file's path, as plain pictures and as glyphs; a null
// picture stands for a file that could not be read. Windows share these (a QPixmap copy shares
// its pixels), so a picture that many windows show is decoded and held once. A picture that no
// window holds any more is kept for its next showing while all such pictures together stay
// within kUnshownBytes; beyond that the one loaded longest ago goes first.
constexpr std::int64_t kUnshownBytes = std::int64_t(8) << 20;

struct Entry {
    QPixmap pixmap;
    std::uint64_t loaded = 0;  // when it was last loaded, as a count of loads
};
struct Decoded {
    QHash<QString, Entry> pictures;
    QHash<QString, Entry> glyphs;
    std::uint64_t loads = 0;
};
Decoded& Cache() {
    static Decoded cache;
    return cache;
}

std::int64_t Bytes(const QPixmap& pm) { return std::int64_t(pm.width()) * pm.height() * pm.depth() / 8; }

// Lets go of the pictures that no one but the cache holds, the one loaded longest ago first,
// until those kept take no more than kUnshownBytes.
void TrimUnshown(QHash<QString, Entry>& cache) {
    struct Unshown {
        std::uint64_t loaded;
        QString key;
        std::int64_t bytes;
    };
    std::vector<Unshown> unshown;
    std::int64_t total = 0;
    for (auto it = cache.cbegin(); it != cache.cend(); ++it) {
        if (it->pixmap.isNull() || !it->pixmap.isDetached()) continue;
        unshown.push_back({it->loaded, it.key(), Bytes(it->pixmap)});
        total += unshown.back().bytes;
    }
    if (total <= kUnshownBytes) return;
    std::sort(unshown.begin(), unshown.end(), [](const Unshown& a, const Unshown& b) { return a.loaded < b.loaded; });
    for (const Unshown& u : unshown) {
        if (total <= kUnshownBytes) break;
        cache.remove(u.key);
        total -= u.bytes;
    }
}

void NoteMissing(const QString& name) {
    if (!Missing().contains(name)) Missing().append(name);
}

QString PathOf(const QString& name) { return ImagesDir() + QLatin1Char('/') + name; }

// The entry of the path in the cache, or null.
const QPixmap* Cached(QHash<QString, Entry>& cache, const QString& path) {
    const auto found = cache.find(path);
    if (found == cache.end()) return nullptr;
    found->loaded = ++Cache().loads;
    return &found->pixmap;
}

const QPixmap& Keep(QHash<QString, Entry>& cache, const QString& path, const QPixmap& pm) {
    TrimUnshown(cache);
    return cache.insert(path, {pm, ++Cache().loads})->pixmap;
}

// The picture's file decoded, from the cache when it was read before; null when it cannot be read.
QPixmap Picture(const QString& name) {
    if (name.isEmpty()) return {};
    const QString path = PathOf(name);
    if (const QPixmap* cached = Cached(Cache().pictures, path)) return *cached;
    QImage image;
    QPixmap pm;
    if (image.load(path)) pm = QPixmap::fromImage(std::move(image));
    return Keep(Cache().pictures, path, pm);
}
}  // namespace

QString ImagesDir() { return QString::fromStdString(ProgramPath("Images")); }

QPixmap PlaceholderPicture(QSize size) {
    if (!size.isValid() || size.isEmpty()) size = QSize(16, 16);
    QPixmap pm(size);
    pm.fill(QColor(0x5a, 0x64, 0x6b));
    QPainter p(&pm);
    p.setPen(QColor(0x8a, 0x94, 0x9b));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return pm;
}

QPixmap LoadPicture(const QString& name, QSize size) {
    const QPixmap pm = Picture(name);
    if (!pm.isNull()) return pm;
    NoteMissing(name);
    return PlaceholderPicture(size);
}

QPixmap LoadGlyph(const QString& name, QSize size) {
    const QString path = name.isEmpty() ? QString() : PathOf(name);
    if (!path.isEmpty())
        if (const QPixmap* cached = Cached(Cache().glyphs, path)) return *cached;
    QPixmap pm = Picture(name);
    if (pm.isNull()) {
        NoteMissing(name);
        return PlaceholderPicture(size);
    }
    const QImage image = pm.toImage();
    const QColor key = image.pixelColor(0, image.height() - 1);
    pm.setMask(pm.createMaskFromColor(key, Qt::MaskInColor));
    return Keep(Cache().glyphs, path, pm);
}

QStringList MissingPictures() { return Missing(); }
void ClearMissingPictures() { Missing().clear(); }

void ForgetDecodedPictures() {
    Cache().pictures.clear();
    Cache().glyphs.clear();
}

}  // namespace plat
