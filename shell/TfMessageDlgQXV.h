// The program's message box: a translated text under the title and icon of its kind, with one
// OK button or Yes and No. Opened only through TfUtil::MessageBox.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QFrame;
class QLabel;
class QToolButton;

namespace plat {
class PictureButton;
}

class TfMessageDlgQXV : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfMessageDlgQXV(QWidget* parent = nullptr);

    // Sets the text (already translated), the kind's title and icon (a kind outside 0..3 keeps
    // the previous ones) and the buttons (4: OK, anything else: Yes and No); translates the box.
    void Prepare(const QString& text, int kind, int buttons);
    // Captions for the next showing only.
    void SetOKCaption(const QString& caption);
    void SetYesNoCaptions(const QString& yesCaption, const QString& noCaption);

    void done(int result) override;

    QLabel* iToolBar;
    QLabel* lInfo;
    QLabel* iIcon;
    QLabel* lText;
    QFrame* pOK;
    plat::PictureButton* bOK;
    QFrame* pYesNo;
    plat::PictureButton* bYes;
    plat::PictureButton* bNo;
    QToolButton* bClose;

protected:
    // A long caption (a German answer, say) is set in a smaller type until it fits its button.
    void FitTexts() override;

private:
    void bOKClick();
    void bYesClick();
    void bNoClick();
    void bCloseClick();
    void ResetCaptions();
};

extern TfMessageDlgQXV* fMessageDlgQXV;
