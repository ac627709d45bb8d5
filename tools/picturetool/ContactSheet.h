// The contact sheet: every picture of the manifest small, with its file name beneath, on one
// image, so that a person can review the whole set at a glance.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace pictures {

class ContactSheet {
public:
    // Keeps a thumbnail of `picture` (fitted into a cell, small pictures enlarged up to three
    // times) under `name`, in the order added.
    void Add(const QString& name, const QImage& picture);
    // The sheet: cells in rows of `columns`, in the order the pictures were added.
    QImage Compose(int columns = 10) const;

    static constexpr int kThumbWidth = 150;
    static constexpr int kThumbHeight = 110;

private:
    struct Cell {
        QString name;
        QImage thumb;
    };
    std::vector<Cell> cells_;
};

}  // namespace pictures
