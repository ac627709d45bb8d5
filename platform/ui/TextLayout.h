// Making a text fit the room its control has in every language: wrapped, stacked or set a little
// smaller, never cut. The windows keep their sizes; their texts adapt.
#pragma once

#include <QPushButton>
#include <QRect>

#include <vector>

class QAbstractButton;
class QLabel;

namespace plat {

inline constexpr int kSmallestPointSize = 8;

// A label wraps its text and, when the text still needs more room than the label has, is set in
// a smaller font, down to kSmallestPointSize. The font it started with is remembered, so a later,
// shorter text gets it back.
void FitLabel(QLabel* label);

// A check box, radio button or push button whose caption is wider than the button is set in a
// smaller font, down to kSmallestPointSize; its first font is remembered as for a label.
void FitButton(QAbstractButton* button);

// Stacks the labels top-down in `area`, each wrapped to the area's width, an empty one taking half
// a line (a paragraph's gap), with `gap` pixels after the label of index `gapAfter`. All share one
// font: the first one they started with, or the largest smaller one with which they all fit.
void StackLabels(const std::vector<QLabel*>& labels, QRect area, int gapAfter = -1, int gap = 0);

// A push button with its icon on the left and its caption wrapped into the room beside it, in
// the button text colour of its palette.
class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    explicit WrappingButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plat
