// The objectives box: the scenario's description and objectives as the host chose them, read
// from the game file, so that every player sees the same texts.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <array>

class QFrame;
class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
}

class TfObjectives : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfObjectives(TfFunc& model, QWidget* parent = nullptr);

    // The scenario picture of a scenario number 1..7; empty for any other.
    static QString ScenarioPicture(int scenario);

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lCaption;
    QLabel* iScenario;
    QFrame* pDescr;
    QLabel* lDescr1;
    QLabel* lDescr2;
    QLabel* lDescr3;
    QLabel* lDescr4;
    QFrame* pObjectives;
    QLabel* lObjective1;
    QLabel* lObjective2;
    QLabel* lObjective3;
    plat::PictureButton* bOK;

protected:
    void FormShow() override;
    void FitTexts() override;

private:
    TfFunc& model_;
};

extern TfObjectives* fObjectives;
