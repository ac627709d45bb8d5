// Loading pictures from Images/, with a placeholder for a missing file.
#include "platform/ui/Pictures.h"

#include "platform/Paths.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace plat {

namespace {
QStringList& Missing() {
    static QStringList missing;
    return missing;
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

namespace {
// The picture's file; a null image, remembered as missing, when it cannot be read.
QImage LoadImage(const QString& name) {
    QImage image;
    if (!name.isEmpty() && image.load(ImagesDir() + QLatin1Char('/') + name)) return image;
    if (!Missing().contains(name)) Missing().append(name);
    return {};
}
}  // namespace

QPixmap LoadPicture(const QString& name, QSize size) {
    const QImage image = LoadImage(name);
    return image.isNull() ? PlaceholderPicture(size) : QPixmap::fromImage(image);
}

QPixmap LoadGlyph(const QString& name, QSize size) {
    const QImage image = LoadImage(name);
    if (image.isNull()) return PlaceholderPicture(size);
    QPixmap pm = QPixmap::fromImage(image);
    const QColor key = image.pixelColor(0, image.height() - 1);
    pm.setMask(pm.createMaskFromColor(key, Qt::MaskInColor));
    return pm;
}

QStringList MissingPictures() { return Missing(); }
void ClearMissingPictures() { Missing().clear(); }

}  // namespace plat
