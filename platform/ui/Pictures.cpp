// Loading pictures from Images/, each decoded once, with a placeholder for a missing file.
#include "platform/ui/Pictures.h"

#include "platform/Paths.h"

#include <QBitmap>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <cstdint>

namespace plat {

namespace {
QStringList& Missing() {
    static QStringList missing;
    return missing;
}

// The pictures decoded so far, by their file's path: as plain pictures, as glyphs, and stretched
// to a size (by path and size); a null picture stands for a file that could not be read. Windows
// share these (a QPixmap copy shares its pixels), and each is kept for the rest of the run once
// decoded, so a picture is read and decoded once however often windows are made and dropped.
// The program's pictures together take a few tens of megabytes at most; a picture stretched to
// a size is kept in that size alone, not beside the file's picture it was made from.
struct Decoded {
    QHash<QString, QPixmap> pictures;
    QHash<QString, QPixmap> glyphs;
    QHash<QString, QPixmap> stretched;
    std::uint64_t decodes = 0;  // files read and decoded
};
Decoded& Cache() {
    static Decoded cache;
    return cache;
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
    const auto found = Cache().pictures.constFind(path);
    if (found != Cache().pictures.cend()) return *found;
    return *Cache().pictures.insert(path, Decode(path));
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
    if (const auto found = Cache().stretched.constFind(key); found != Cache().stretched.cend()) return *found;
    // The file's picture is kept only when it was loaded as it is too.
    const auto kept = Cache().pictures.constFind(PathOf(name));
    const QPixmap pm = kept != Cache().pictures.cend() ? *kept : Decode(PathOf(name));
    if (pm.isNull()) {
        NoteMissing(name);
        return PlaceholderPicture(size);
    }
    return *Cache().stretched.insert(
        key, pm.size() == size ? pm : pm.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QPixmap LoadGlyph(const QString& name, QSize size) {
    const QString path = name.isEmpty() ? QString() : PathOf(name);
    if (!path.isEmpty())
        if (const auto found = Cache().glyphs.constFind(path); found != Cache().glyphs.cend()) return *found;
    QPixmap pm = Picture(name);
    if (pm.isNull()) {
        NoteMissing(name);
        return PlaceholderPicture(size);
    }
    const QImage image = pm.toImage();
    const QColor key = image.pixelColor(0, image.height() - 1);
    pm.setMask(pm.createMaskFromColor(key, Qt::MaskInColor));
    return *Cache().glyphs.insert(path, pm);
}

QStringList MissingPictures() { return Missing(); }
void ClearMissingPictures() { Missing().clear(); }

void ForgetDecodedPictures() {
    Cache().pictures.clear();
    Cache().glyphs.clear();
    Cache().stretched.clear();
}

std::uint64_t PictureDecodes() { return Cache().decodes; }

}  // namespace plat
