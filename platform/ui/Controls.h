// Controls with the behaviour the windows rely on: a combo box whose change handler fires only
// for the user, an amount field that reads anything but a number as 0 and holds an amount to its
// maximum as it enters, a slider that fires only on a real change, a button drawn on a
// background picture, and popup menus attached to controls.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

class QMenu;

namespace plat {

class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);
    // Selects an item; the change handler runs only when `notify` is true.
    void SetItemIndex(int index, bool notify = false);
    int ItemIndex() const { return currentIndex(); }

signals:
    // The change handler: the user picked an item, or the program asked for it.
    void Changed(int index);
};

// An amount field. With its maximum switched on, an amount typed, pasted or set above the maximum
// is held to it as it enters the field, however many digits it has, so that the field always
// shows the amount its window orders; a negative amount is left as it is for the window's OK test.
class IntEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit IntEdit(QWidget* parent = nullptr);
    // The text as a whole number: text that is no number reads as 0, a number beyond the range of
    // int as the end of that range it passed.
    int Value() const;
    // A value set by the program is clamped to the limits that are switched on.
    void SetValue(int value);
    void SetMinValue(int v) { min_ = v; }
    // Takes effect on the next text that enters the field.
    void SetMaxValue(int v) { max_ = v; }
    void SetCheckMinValue(bool on) { checkMin_ = on; }
    void SetCheckMaxValue(bool on) { checkMax_ = on; }
    int MaxValue() const { return max_; }
    bool ChecksMaxValue() const { return checkMax_; }

private:
    int min_ = 0;
    int max_ = 0;
    bool checkMin_ = false;
    bool checkMax_ = false;
};

// A horizontal slider. Where its window gives it a ruler and a thumb picture it draws them: the
// thumb's centre runs from 5 pixels inside one end to 5 pixels inside the other. Where it jumps to
// a press, a press between those two points moves it at once to the value there. A press on the
// thumb (or the jump) then lets the thumb follow the mouse until the button is released.
class Slider : public QSlider {
    Q_OBJECT

public:
    explicit Slider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);
    int Position() const { return value(); }
    // Clamped to the range; Changed fires only when the position really changes.
    void SetPosition(int position) { setValue(position); }

    void SetJumpsToPress(bool on) { jumps_ = on; }
    bool JumpsToPress() const { return jumps_; }
    // The ruler is stretched along the slider (its first and last 3 pixels kept as the ends); the
    // thumb is a glyph with its transparent colour.
    void SetPictures(const QPixmap& ruler, const QPixmap& thumb);
    bool HasPictures() const { return !thumb_.isNull(); }

    // The value a press or a drag at x stands for: round((x - 5) * (max - min) / (width - 10) + min),
    // held to the range.
    int ValueAt(int x) const;
    // Where the thumb's centre stands for the present value.
    int ThumbCentre() const;

signals:
    void Changed(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The slider handles the mouse itself where it draws its pictures or jumps; otherwise the
    // style's slider does.
    bool OwnMouse() const { return orientation() == Qt::Horizontal && (jumps_ || HasPictures()); }
    int ThumbWidth() const;

    bool jumps_ = false;
    bool dragging_ = false;
    int grab_ = 0;
    QPixmap ruler_;
    QPixmap thumb_;
};

// A push button drawn on a stretched background picture, with its glyph beside the caption. The
// caption takes the button's text colour (plat::ui::SetTextColour), light when none is given.
class PictureButton : public QPushButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);
    void SetBackground(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
};

// The popup menu that belongs to a control (shown by the drop-down service).
void SetPopupMenu(QWidget* control, QMenu* menu);
QMenu* PopupMenuOf(const QWidget* control);

}  // namespace plat
