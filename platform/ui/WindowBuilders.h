// The pieces every window is built from: labels, the buttons drawn on their pictures, the caption
// bar, and the start that every game window makes.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace plat {
class PictureButton;
class Slider;
}  // namespace plat

namespace plat::ui {

// How a label looks. The defaults keep what a new label has: left and vertically centred, and
// the font and text colour of its parent.
struct LabelLook {
    // The screens' face at `pixels` (0 keeps the inherited font; bold then makes it bold), and
    // the text colour (an invalid colour keeps the inherited one).
    LabelLook(int pixels = 0, bool bold = false, QColor colour = {}) : pixels(pixels), bold(bold), colour(colour) {}
    LabelLook Aligned(Qt::Alignment a) const {
        LabelLook look = *this;
        look.align = a;
        return look;
    }
    LabelLook Wrapped() const {
        LabelLook look = *this;
        look.wordWrap = true;
        return look;
    }

    int pixels;
    bool bold;
    QColor colour;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
};

// A label of plain text (a name or a number is never read as markup), named and placed.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry, const QString& text = {},
                  const LabelLook& look = {});
// The widget's own font made bold or plain.
void SetBold(QWidget* widget, bool bold);
// The widget's text colour, as a label, an edit and a button read it.
void SetTextColour(QWidget* widget, const QColor& colour);

// What a minimise button does: the program goes down as one (SkinnedWindow.h).
using plat::MinimiseApplication;

// The caption bar of a window: the title bar picture, the title label and, when asked, the
// minimise and close buttons at its right end. The picture and the label drag the window.
struct CaptionBar {
    QLabel* toolBar = nullptr;
    QLabel* title = nullptr;
    QToolButton* minimize = nullptr;
    QToolButton* close = nullptr;

    // Hands the pieces to the window's members of the same names.
    void Into(QLabel*& toolBarMember, QLabel*& titleMember, QToolButton*& minimizeMember,
              QToolButton*& closeMember) const;
};
inline constexpr int kCaptionHeight = 29;
CaptionBar MakeCaptionBar(SkinnedWindow* window, int width, const QString& title, const QString& toolBarName,
                          const QString& titleName, bool buttons = true);

// The start of a window: its caption ("Verdanth; " with the player's name, or with kCaptionAlone
// "Verdanth" alone), the skin's dark colours and its caption bar (the picture named iToolBar, the
// title label `titleName`; with kNoButtons no minimise and close buttons).
enum StartOption : unsigned { kCaptionAlone = 1, kNoButtons = 2 };
CaptionBar StartWindow(SkinnedWindow* window, int width, const QString& title, const QString& titleName,
                       unsigned options = 0);
// The same, with a close button that ends the window's showing with `closeResult`.
CaptionBar StartWindow(SkinnedWindow* window, int width, const QString& title, const QString& titleName,
                       ModalResult closeResult);

// Buttons drawn on a background picture in the buttons' font: the standard one, and the OK and
// Cancel ones with their glyphs.
PictureButton* MakeStandardButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
PictureButton* MakeOkButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
PictureButton* MakeCancelButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);

// The slider drawn with the game's ruler and thumb pictures.
void UseSliderPictures(Slider* slider);

}  // namespace plat::ui
