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

// The pictures decoded so far, by their file's path: as plain pictures, as glyphs, and stretched
// to a size (by path and size); a null picture stands for a file that could not be read. Windows
// share these (a QPixmap copy shares its pixels), so a picture that many windows show is decoded
// and held once. A picture that no window holds any more is kept for its next showing, so that
// windows made and dropped again do not decode their pictures again: a whole game keeps at most
// about half of kUnshownBytes so, and only beyond it (in a long run of several games, say) does
// the picture loaded longest ago go first.
constexpr std::int64_t kUnshownBytes = std::int64_t(32) << 20;

struct Entry {
    QPixmap pixmap;
    std::uint64_t loaded = 0;  // when it was last loaded, as a count of loads
};
using Pictures = QHash<QString, Entry>;
struct Decoded {
    Pictures pictures;
    Pictures glyphs;
    Pictures stretched;
    std::uint64_t loads = 0;
    std::uint64_t decodes = 0;  // files read and decoded
};
Decoded& Cache() {
    static Decoded cache;
    return cache;
}

std::int64_t Bytes(const QPixmap& pm) { return std::int64_t(pm.width()) * pm.height() * pm.depth() / 8; }

// Lets go of the pictures that no one but the cache holds, the one loaded longest ago first,
// until those kept take no more than kUnshownBytes.
void TrimUnshown() {
    struct Unshown {
        std::uint64_t loaded;
        Pictures* cache;
        QString key;
        std::int64_t bytes;
    };
    std::vector<Unshown> unshown;
    std::int64_t total = 0;
    for (Pictures* cache : {&Cache().pictures, &Cache().glyphs, &Cache().stretched})
        for (auto it = cache->cbegin(); it != cache->cend(); ++it) {
            if (it->pixmap.isNull() || !it->pixmap.isDetached()) continue;
            unshown.push_back({it->loaded, cache, it.key(), Bytes(it->pixmap)});
            total += unshown.back().bytes;
        }
    if (total <= kUnshownBytes) return;
    std::sort(unshown.begin(), unshown.end(), [](const Unshown& a, const Unshown& b) { return a.loaded < b.loaded; });
    for (const Unshown& u : unshown) {
        if (total <= kUnshownBytes) break;
        u.cache->remove(u.key);
        total -= u.bytes;
    }
}

// The kept picture of the key, or null.
const QPixmap* Kept(Pictures& cache, const QString& key) {
    const auto found = cache.find(key);
    if (found == cache.end()) return nullptr;
    found->loaded = ++Cache().loads;
    return &found->pixmap;
}

QPixmap Keep(Pictures& cache, const QString& key, const QPixmap& pm) {
    TrimUnshown();
    return cache.insert(key, {pm, ++Cache().loads})->pixmap;
}

void NoteMissing(const QString& name) {
    if (!Missing().contains(name)) Missing().append(name);
}

QString PathOf(const QString& name) { return ImagesDir() + QLatin1Char('/') + name; }

// The file read and decoded; null when it cannot be read.
QPixmap Decode(const QString& path) {
    ++Cache().decodes;
    QImage image;
    if (!image.load(path)) return {};
    return QPixmap::fromImage(std::move(image));
}

// The picture's file decoded, from the cache when it was read before; null when it cannot be read.
QPixmap Picture(const QString& name) {
    if (name.isEmpty()) return {};
    const QString path = PathOf(name);
    if (const QPixmap* kept = Kept(Cache().pictures, path)) return *kept;
    return Keep(Cache().pictures, path, Decode(path));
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

QPixmap LoadStretchedPicture(const QString& name, QSize size) {
    if (name.isEmpty() || !size.isValid() || size.isEmpty()) return LoadPicture(name, size);
    const QString key = PathOf(name) + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    if (const QPixmap* kept = Kept(Cache().stretched, key)) return *kept;
    // The file's picture is kept only when it was loaded as it is too.
    const QPixmap* file = Kept(Cache().pictures, PathOf(name));
    const QPixmap pm = file ? *file : Decode(PathOf(name));
    if (pm.isNull()) {
        NoteMissing(name);
        return PlaceholderPicture(size);
    }
    return Keep(Cache().stretched, key,
                pm.size() == size ? pm : pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QPixmap LoadGlyph(const QString& name, QSize size) {
    const QString path = name.isEmpty() ? QString() : PathOf(name);
    if (!path.isEmpty())
        if (const QPixmap* kept = Kept(Cache().glyphs, path)) return *kept;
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
    Cache().stretched.clear();
}

void ForgetUnshownPictures() {
    for (Pictures* cache : {&Cache().pictures, &Cache().glyphs, &Cache().stretched})
        for (auto it = cache->begin(); it != cache->end();) {
            if (!it->pixmap.isNull() && it->pixmap.isDetached())
                it = cache->erase(it);
            else
                ++it;
        }
}

std::uint64_t PictureDecodes() { return Cache().decodes; }

}  // namespace plat
