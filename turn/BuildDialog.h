// What the build dialogs share: the window with its caption bar and picture, the amount edit and
// slider that always show the same number, the limits, the buttons, the OK tests and what the
// dialogs need of the turn screen behind them.
#pragma once

#include "model/RefreshMode.h"
#include "platform/ui/SkinnedWindow.h"

#include <QString>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class IntEdit;
class PictureButton;
class Slider;
}  // namespace plat

namespace turn {

// The turn screen as the build dialogs reach it; the program fills it in when it makes the
// screen. An empty entry does nothing (a research caption is then empty).
struct BuildScreenAccess {
    // The caption of the screen's research command of an area (aResearch0 .. aResearch4).
    std::function<QString(int area)> researchCaption;
    // Runs that research command (which opens the research dialog and refreshes the screen).
    std::function<void(int area)> research;
    // TfInputData.RefreshScreen(mode).
    std::function<void(vd::RefreshMode mode)> refresh;
    // TfInputData.OpenBuildDialog(kind).
    std::function<void(int kind)> openBuildDialog;
};
BuildScreenAccess& BuildScreen();

// Fixed-point text with the user's decimal separator (at most 12 significant digits).
QString Fixed(double x, int decimals);

class BuildDialog : public plat::SkinnedWindow {
    Q_OBJECT

public:
    BuildDialog(TfFunc& model, const QString& name, QSize size, QWidget* parent);

    // The number in the edit (typed text that is no number reads as 0).
    int Amount() const;
    // The largest amount the dialog offers (the edit's maximum).
    int Maximum() const { return maximum_; }
    int Player() const { return player_; }
    int Year() const { return year_; }

    QLabel* iToolBar = nullptr;
    QLabel* lCaption = nullptr;
    QToolButton* bMinimize = nullptr;
    QToolButton* bClose = nullptr;
    QLabel* i1 = nullptr;
    plat::IntEdit* eNumberBuild = nullptr;
    plat::Slider* slNumberBuild = nullptr;
    QLabel* lMin = nullptr;
    QLabel* lMax = nullptr;
    plat::PictureButton* bReq = nullptr;
    plat::PictureButton* bDecomission = nullptr;
    plat::PictureButton* bTechPts = nullptr;
    QLabel* iResearch = nullptr;
    plat::PictureButton* bOK = nullptr;
    plat::PictureButton* bCancel = nullptr;

protected:
    // The amount edit and slider with lMin and lMax in one row at `top`; below them the buttons
    // bReq (with its English caption), and when asked bDecomission and bTechPts; below those OK
    // and Cancel, `room` pixels further down. Returns the height the window needs.
    int MakeAmountRow(int top, const char* reqCaption, bool details, bool research, int room = 0);
    // The picture at the left below the caption bar.
    void MakePicture(QRect geometry);
    // The panel of facts at the right of the picture, `height` pixels high, on light paper.
    QFrame* MakeInfoPanel(int height);

    // The edit's maximum: a maximum below 1 sets the amount to 0, disables slider, edit and OK and
    // empties lMax; otherwise the slider's range is 0..m, the proposal (when given) sets the edit,
    // an amount beyond m comes down to m, the slider follows the edit, and they are enabled.
    // okEnabled is what OK gets when something can be built. The caller recomputes the costs.
    void SetMaximum(int m, const std::function<void()>& proposal, bool okEnabled = true);
    // Sets the edit (clamped to 0..maximum) and the slider to it; recomputes through AmountChanged.
    void SetAmount(int amount);
    // Sets edit and slider without recomputing anything.
    void SetAmountQuietly(int amount);
    // Recomputes the display after the amount changed (UpdateCosts).
    virtual void AmountChanged() {}

    // The OK tests every build dialog shares: a negative amount is refused with "Must be >0";
    // an amount beyond the maximum (which typing already holds to it) is held to it and priced
    // anew. False when refused.
    bool AmountAcceptable();
    // A warning with one OK button.
    void Warn(const QString& englishText);

    // The player and year the dialog was prepared for.
    void Remember();
    // Moves the amount row, its buttons, OK and Cancel `dy` pixels from where they were made and
    // sizes the window to end below them (a dialog that hides a panel closes the gap).
    void ShiftLowerPart(int dy);

    TfFunc& model_;
    int player_ = 1;
    int year_ = 1900;

private:
    void EditChanged();
    void SliderChanged(int position);

    int maximum_ = 0;
    bool syncing_ = false;
    int shift_ = 0;
    int baseHeight_ = 0;
};

}  // namespace turn
