// The look that every window shares: one palette and the fonts of titles, text and buttons, and
// the small steps of colouring and lettering a widget that the screens take again and again.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include <cstdint>
#include <initializer_list>

class QLabel;
class QWidget;

namespace plat::skin {

// The palette; the pictures in Images/ are drawn in the same colours.
inline const QColor kInk{0x1B, 0x28, 0x30};       // window ground
inline const QColor kPanel{0x24, 0x36, 0x40};     // raised panels
inline const QColor kLine{0x3A, 0x52, 0x5E};      // frames and rules
inline const QColor kPaper{0xEE, 0xF2, 0xEC};     // body text on the ground
inline const QColor kMuted{0xA9, 0xB8, 0xB5};     // secondary text
inline const QColor kLeaf{0x4F, 0xA3, 0x86};      // accent: confirm, progress
inline const QColor kAmber{0xE3, 0xA8, 0x3B};     // warnings
inline const QColor kBrick{0xC8, 0x5A, 0x44};     // errors, cancel

// Dark ground and light text for a window and its children.
void ApplyWindowColours(QWidget* window);
void StyleTitleLabel(QLabel* label);
void StyleBodyLabel(QLabel* label);
void StyleButtonFont(QWidget* button);

// The screens' face at a size in pixels.
QFont PixelFace(int pixels, bool bold = false);
// The widget's text colour in the palette roles given (labels and frames read WindowText, edits
// Text, buttons ButtonText).
void SetTextColour(QWidget* widget, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles = {QPalette::WindowText});
// The widget paints its own ground in the colour.
void FillGround(QWidget* widget, const QColor& colour);
// A colour number with red in the lowest byte.
QColor FromNumber(std::uint32_t number);

// The contrast ratio of two colours as the accessibility guidelines reckon it from their relative
// luminance: 1 for two colours alike, 21 for black on white. A text reads at 3 or more.
double ContrastRatio(const QColor& a, const QColor& b);
// The ground of ours that a text colour reads on best: the windows' ink under a light colour,
// paper under a dark one.
QColor ReadableGround(const QColor& text);
// Sets a label's text colour. Where that colour does not read at 3:1 on `behind`, the ground the
// label stands on, the label paints a ground of its own that it reads on (ReadableGround); where
// it does, the label paints none and `behind` shows.
void SetTextColourOnGround(QLabel* label, const QColor& colour, const QColor& behind);

}  // namespace plat::skin
