// The message box window.
#include "shell/TfMessageDlgQXV.h"

#include "platform/ui/TextLayout.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "platform/ui/Skin.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

// Builds one fixed-size box and fills it anew for each showing. Prepare sets the text, title and
// icon and shows one of two button panels; the caller then runs the box. Each button's handler
// ends it through done with its own result code, and done puts the standard captions back for the
// next showing. The shared instance below starts null, and TfUtil::MessageBox creates it when it
// finds none.
TfMessageDlgQXV* fMessageDlgQXV = nullptr;

TfMessageDlgQXV::TfMessageDlgQXV(QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfMessageDlgQXV"), QSize(608, 277)) {
    SetPlacement(plat::Placement::OverMainWindow);
    // The caption bar has no minimise button; its close button is the box's own.
    const auto bar =
        plat::ui::StartWindow(this, 608, QStringLiteral("Warning"), QStringLiteral("lInfo"), plat::ui::kNoButtons);
    iToolBar = bar.toolBar;
    lInfo = bar.title;
    lInfo->setGeometry(12, 0, 520, 29);

    bClose = new QToolButton(this);
    bClose->setObjectName(QStringLiteral("bClose"));
    bClose->setGeometry(608 - 28, 2, 25, 25);
    bClose->setAutoRaise(true);
    bClose->setCursor(Qt::PointingHandCursor);
    SetGlyph(bClose, QStringLiteral("Close.bmp"));

    iIcon = new QLabel(this);
    iIcon->setObjectName(QStringLiteral("iIcon"));
    iIcon->setGeometry(10, 44, 32, 32);
    SetPicture(iIcon, QStringLiteral("MsgWarning.jpg"));

    lText = new QLabel(this);
    lText->setObjectName(QStringLiteral("lText"));
    lText->setGeometry(46, 37, 558, 168);
    lText->setWordWrap(true);
    lText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps characters such as "<" in a message literal; by default the label would
    // guess whether the text is markup.
    lText->setTextFormat(Qt::PlainText);
    lText->setIndent(6);
    plat::skin::StyleBodyLabel(lText);

    // Both button panels take this same strip, from 213 to the bottom edge (213 + 64 = 277), so
    // just one of them may be visible at a time.
    const QRect panel(0, 213, 608, 64);
    pOK = new QFrame(this);
    pOK->setObjectName(QStringLiteral("pOK"));
    pOK->setGeometry(panel);
    bOK = plat::ui::MakeOkButton(pOK, "bOK", QString(), QRect(10, 10, 588, 44));

    pYesNo = new QFrame(this);
    pYesNo->setObjectName(QStringLiteral("pYesNo"));
    pYesNo->setGeometry(panel);
    bYes = plat::ui::MakeOkButton(pYesNo, "bYes", QString(), QRect(10, 10, 289, 44));
    bNo = plat::ui::MakeCancelButton(pYesNo, "bNo", QString(), QRect(309, 10, 289, 44));
    // The buttons were made with empty captions; they get their first texts from the same place
    // that done uses to restore them.
    ResetCaptions();
    pYesNo->hide();

    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bYes, &QPushButton::clicked, this, plat::Guarded([this] { bYesClick(); }));
    connect(bNo, &QPushButton::clicked, this, plat::Guarded([this] { bNoClick(); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { bCloseClick(); }));
}

// Refills a box that may have been shown before, so whatever is not set here stays as the last
// showing left it. The button captions are not assigned here.
void TfMessageDlgQXV::Prepare(const QString& text, int kind, int buttons) {
    lText->setText(plat::DisplayText(text));
    switch (kind) {
        case 0:
            lInfo->setText(QStringLiteral("Warning"));
            SetPicture(iIcon, QStringLiteral("MsgWarning.jpg"));
            break;
        case 1:
            lInfo->setText(QStringLiteral("Error"));
            SetPicture(iIcon, QStringLiteral("MsgError.jpg"));
            break;
        case 2:
        case 3:
            lInfo->setText(QStringLiteral("Confirm"));
            SetPicture(iIcon, QStringLiteral("MsgConfirm.jpg"));
            break;
        default:
            break;  // the previous showing's title and icon stay
    }
    const bool okOnly = buttons == 4;
    // Both panels are set on each call, because the previous showing may have left the other one
    // visible.
    pOK->setVisible(okOnly);
    pYesNo->setVisible(!okOnly);
    (okOnly ? static_cast<QWidget*>(bOK) : bYes)->setFocus();
    // Comes after the switch, so that the English title just set is translated along with the rest
    // of the window.
    plat::TranslateWindow(this);
}

// Holds until done restores the standard caption, so it has to be set again before each showing
// that needs it.
void TfMessageDlgQXV::SetOKCaption(const QString& caption) { bOK->setText(caption); }

void TfMessageDlgQXV::SetYesNoCaptions(const QString& yesCaption, const QString& noCaption) {
    bYes->setText(yesCaption);
    bNo->setText(noCaption);
}

// Takes in the buttons of the hidden panel too, so the fit does not depend on which panel is
// showing.
void TfMessageDlgQXV::FitTexts() {
    for (plat::PictureButton* b : {bOK, bYes, bNo}) plat::FitButton(b);
}

void TfMessageDlgQXV::ResetCaptions() {
    bOK->setText(plat::Tr("OK"));
    bYes->setText(plat::Tr("Yes"));
    bNo->setText(plat::Tr("No"));
}

// The base class closes the box first; restoring the captions before that would change a custom
// caption under the user's eyes.
void TfMessageDlgQXV::done(int result) {
    plat::SkinnedWindow::done(result);
    ResetCaptions();
}

void TfMessageDlgQXV::bOKClick() { done(plat::mrOk); }
void TfMessageDlgQXV::bYesClick() { done(plat::mrYes); }
void TfMessageDlgQXV::bNoClick() { done(plat::mrNo); }
// TfUtil::MessageBox turns this result into mrOk, so a question closed by the cross reaches its
// caller as neither Yes nor No.
void TfMessageDlgQXV::bCloseClick() { done(plat::mrCancel); }
