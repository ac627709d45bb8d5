/*
 * Collects reduced copies of pictures and lays them out as one captioned grid. Add scales each
 * picture once and stores only the thumbnail, so the originals need not be kept; Compose reads
 * that list without changing it and can be called again with another column count. Pictures appear
 * in the order of the Add calls, and null ones are left out without a gap.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace pictures {

namespace {

constexpr int kPad = 10;
constexpr int kCaption = 16;
const QColor kSheet(0xC8, 0xCC, 0xC4);
const QColor kText(0x1C, 0x29, 0x31);

}  // namespace

void ContactSheet::Add(const QString& name, const QImage& picture) {
    if (picture.isNull()) return;
    // The tighter side decides: a 16 x 16 glyph could grow 6.875 times but is held to 3, giving 48
    // x 48, while 1500 x 1100 shrinks to 150 x 110.
    const double fit = std::min(double(kThumbWidth) / picture.width(), double(kThumbHeight) / picture.height());
    const double scale = std::min(fit, 3.0);
    const QSize size(std::max(1, int(picture.width() * scale + 0.5)), std::max(1, int(picture.height() * scale + 0.5)));
    // Enlarged glyphs keep their hard pixels; reduced scenes are smoothed.
    const Qt::TransformationMode mode = scale > 1 ? Qt::FastTransformation : Qt::SmoothTransformation;
    cells_.push_back({name, picture.scaled(size, Qt::IgnoreAspectRatio, mode)});
}

QImage ContactSheet::Compose(int columns) const {
    columns = std::max(1, columns);
    const int cellW = kThumbWidth + 2 * kPad, cellH = kThumbHeight + kCaption + 2 * kPad;
    // Rounds up, so 21 pictures in 10 columns need 3 rows; an empty sheet still gets one.
    const int rows = std::max<int>(1, int((cells_.size() + columns - 1) / columns));
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(kSheet);
    QPainter p(&sheet);
    QFont font;
    font.setPixelSize(11);
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        const int x = int(i % columns) * cellW + kPad, y = int(i / columns) * cellH + kPad;
        // Centred at the foot of its box, so that rows of pictures share one base line.
        const QPoint at(x + (kThumbWidth - cell.thumb.width()) / 2, y + kThumbHeight - cell.thumb.height());
        p.drawImage(at, cell.thumb);
        p.setPen(QColor(0, 0, 0, 70));
        p.setBrush(Qt::NoBrush);
        // Shifted out by one pixel, so the frame surrounds the thumbnail without covering its
        // edge.
        p.drawRect(QRect(at, cell.thumb.size()).adjusted(-1, -1, 0, 0));
        p.setPen(kText);
        p.drawText(QRect(x - kPad / 2, y + kThumbHeight + 2, kThumbWidth + kPad, kCaption), Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(cell.name, Qt::ElideMiddle, kThumbWidth + kPad));
    }
    return sheet;
}

}  // namespace pictures
