// The controls of the turn screen's figures: buttons that carry one of the screen's actions (and
// may be switched to another), pictures that follow the control they stand behind, and the
// colours and fonts of the sheets.
#pragma once

#include "turn/TurnFigures.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

class QAction;
class QLabel;

namespace turn {

// The colours of the figures.
namespace colour {
inline const QColor kText{0, 0, 0};               // the normal text colour
inline const QColor kWarningRed{225, 0, 0};
inline const QColor kDarkGreen{0, 91, 0};
inline const QColor kDarkBlue{0, 0, 160};
inline const QColor kGreen{0, 128, 0};
inline const QColor kBudgetGreen{70, 153, 34};
inline const QColor kBudgetRed{231, 150, 150};
inline const QColor kWithdrawGreen{38, 226, 29};
}  // namespace colour

// The face the screens were laid out for, at a pixel size.
QFont ScreenFont(int pixelSize, bool bold = false);

// A command button drawn on a stretched background picture, with its glyph and a caption in its
// own text colour (palette ButtonText). The caption gets a thin halo of the opposite brightness,
// so that every text colour the rules give stays readable on the picture.
class FigureButton : public QPushButton {
    Q_OBJECT

public:
    explicit FigureButton(QWidget* parent);
    void SetBackground(const QPixmap& picture);

    // The action the button carries; the button follows its caption, enabled state, visibility
    // and hint, and a click triggers it. nullptr for a button without an action.
    QAction* Action() const { return action_; }
    void SetAction(QAction* action);

    // What the rules decide for the button itself, on top of its action: a caption of its own
    // (a null text gives the action's caption back), and whether it may be enabled and shown.
    void SetOwnCaption(const QString& caption);
    void SetRuleEnabled(bool enabled);
    void SetRuleVisible(bool visible);
    bool RuleEnabled() const { return ruleEnabled_; }
    bool RuleVisible() const { return ruleVisible_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Sync();
    void Clicked();

    QPixmap background_;
    QPointer<QAction> action_;
    QMetaObject::Connection actionChanged_;
    QString ownCaption_;
    QString actionHint_;  // the hint last taken from an action
    bool hasOwnCaption_ = false;
    bool ruleEnabled_ = true;
    bool ruleVisible_ = true;
};

// Keeps `follower` visible exactly when `leader` is not hidden (a caption strip behind its label,
// a background picture behind its button).
void Follow(QWidget* leader, QWidget* follower);

// The screen's actions, kept on a page so that the rules can reach them by name later.
void RememberActions(QWidget* page, const ActionByName& action);
// The action of that name under `screen`; std::logic_error when there is none.
QAction* FindAction(QWidget& screen, const QString& name);

// Text colour of a label or button.
void SetTextColour(QWidget* control, const QColor& colour);
QColor TextColour(const QWidget* control);

}  // namespace turn
