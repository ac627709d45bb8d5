// The research progress message: a research level has risen or fallen, with a picture of the
// technology and the description of the new level.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QFrame;
class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
}

class TfMessageResearch : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfMessageResearch(TfFunc& model, QWidget* parent = nullptr);

    // Fills the window for the area's change to the level; up for a rise.
    void PrepareMessage(int area, int level, bool up);
    // The picture file shown: the level's own picture where one exists, else the area's.
    QString PictureName() const { return pictureName_; }

    static constexpr int kWidth = 642;
    static constexpr int kHeight = 461;

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lCaption;
    QLabel* iMain;
    QFrame* pDescr;
    QLabel* lDescr1;
    QLabel* lDescr2;
    plat::PictureButton* bOK;

protected:
    void FormShow() override;

private:
    TfFunc& model_;
    QString pictureName_;
};

extern TfMessageResearch* fMessageResearch;
