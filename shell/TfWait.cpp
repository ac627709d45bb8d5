// The wait box window.
#include "shell/TfWait.h"

#include "platform/ui/Skin.h"

#include <QFrame>
#include <QLabel>

// Builds a small framed box with one centred line of text, placed over the main window.
TfWait* fWait = nullptr;

TfWait::TfWait(QWidget* parent) : plat::SkinnedWindow(parent, QStringLiteral("TfWait"), QSize(421, 83)) {
    SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    SetPlacement(plat::Placement::OverMainWindow);
    // Other windows keep taking input while the box is up.
    setModal(false);
    plat::skin::ApplyWindowColours(this);

    pWait = new QFrame(this);
    pWait->setObjectName(QStringLiteral("pWait"));
    pWait->setGeometry(6, 6, 409, 71);
    pWait->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pWait->setLineWidth(2);

    lWait = new QLabel(QStringLiteral("Synchronizing players"), pWait);
    lWait->setObjectName(QStringLiteral("lWait"));
    // Read after the frame's style and width are set, because the border is taken off: 409 by 71
    // leaves 405 by 67.
    lWait->setGeometry(pWait->contentsRect());
    lWait->setAlignment(Qt::AlignCenter);
    plat::skin::StyleBodyLabel(lWait);
    // Taken after the styling, so only size and weight change.
    QFont f = lWait->font();
    f.setPointSize(15);
    f.setBold(true);
    lWait->setFont(f);
}
