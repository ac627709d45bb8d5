// Checks that a window a player looks at is legible: every text of its labels, buttons, check
// boxes, combo-box items, list items and group titles fits the room its control gives it, and
// every text stands out from its ground. Any window test can call them on a window that is shown
// (laid out) in the state it wants to check, in every language.
#pragma once

#include <QStringList>

class QColor;
class QWidget;

namespace testsupport {

// One line per text of a visible control of `window` that does not fit: the control's object
// name, the text and the room it needs against the room it has. Empty when every text fits.
// Texts a player typed (edit fields) are not checked.
QStringList ClippedTexts(const QWidget* window);

// One line per visible text whose colour differs from the ground it is drawn on by a contrast
// ratio below 3:1 (the least that large text and controls need to be read). The ground is the
// nearest widget that paints its own background; texts drawn on pictures, and the few texts in a
// colour that the game's design fixes for them, are not judged.
QStringList FaintTexts(const QWidget* window);

// One line per part of a shown window that a player on a screen of 1024 x 768 could not see or
// reach: the window itself when it is larger than that or reaches beyond its screen's free area,
// and every visible control or text that lies outside the window or is cut off by the panel that
// holds it (a control inside a scrolling area counts as seen when the area itself is).
QStringList OutsideTheScreen(const QWidget* window);

// The contrast ratio of two colours, 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// How a text reads on what the window draws under it, measured on the pixels: the least contrast
// ratio between `ink` and the pixels where the control's text stands, grabbed from its window
// with the text's colour made transparent, so that they are what the window draws under the
// text (the ground, a picture, the button's picture, a plate it stands on), and that pixel's
// colour. The control is a label or a button of a laid-out window; its colour is put back.
struct GroundContrast {
    double least = 21;
    QColor pixel;
    QRect where;  // the text's place in its window
};
GroundContrast ContrastUnderText(QWidget* control, const QColor& ink);

}  // namespace testsupport
