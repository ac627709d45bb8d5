// The world-or-region choice.
#include "setup/TfWorldOrRegion.h"

#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"

#include <QFrame>
#include <QMovie>
#include <QToolButton>

// Offers two picture buttons and closes with mrYes for the world or mrNo for the region, so the
// caller reads the choice from the dialog's result. The world button's icon is replaced at each
// frame of anWorld; FormShow starts the movie and done stops it.
TfWorldOrRegion* fWorldOrRegion = nullptr;

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 300;
constexpr QSize kPicture(200, 200);

QToolButton* MakeChoice(QWidget* parent, const char* name, const char* caption, int x) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    // Two buttons 236 wide with 16 before, between and after fill the window: 16 + 236 + 16 + 236
    // + 16 = 520, hence the second button's x of 268.
    b->setGeometry(x, 16, 236, 268);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(kPicture);
    b->setCursor(Qt::PointingHandCursor);
    plat::skin::StyleButtonFont(b);
    return b;
}

}  // namespace

TfWorldOrRegion::TfWorldOrRegion(QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfWorldOrRegion"), QSize(kWidth, kHeight)) {
    SetTitle(QStringLiteral("Verdanth"));
    plat::skin::ApplyWindowColours(this);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    pFrame = new QFrame(this);
    pFrame->setObjectName(QStringLiteral("pFrame"));
    pFrame->setGeometry(0, 0, kWidth, kHeight);
    pFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pFrame->setLineWidth(2);

    bWorld = MakeChoice(pFrame, "bWorld", "Rule The World", 16);
    bRegion = MakeChoice(pFrame, "bRegion", "Command a region", 268);

    // The still picture stands in wherever the animation cannot be read.
    const QPixmap earth = plat::LoadPicture(QStringLiteral("Planet_Terrestrial_Earth_Animated.gif"), kPicture);
    bWorld->setIcon(QIcon(earth));
    bRegion->setIcon(QIcon(plat::LoadPicture(QStringLiteral("R_EU.bmp"), kPicture)));

    anWorld = new QMovie(plat::ImagesDir() + QStringLiteral("/Planet_Terrestrial_Earth_Animated.gif"), QByteArray(), this);
    anWorld->setObjectName(QStringLiteral("anWorld"));
    anWorld->setScaledSize(kPicture);
    // A tool button does not play a movie itself, so each new frame is copied into its icon.
    connect(anWorld, &QMovie::frameChanged, this, [this] { bWorld->setIcon(QIcon(anWorld->currentPixmap())); });

    connect(bWorld, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrYes); }));
    connect(bRegion, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrNo); }));
}

void TfWorldOrRegion::FormShow() {
    // Without a readable file the movie is not started, no frame arrives, and the still icon
    // stays.
    if (anWorld->isValid()) anWorld->start();
}

void TfWorldOrRegion::done(int result) {
    // Stopped before the dialog closes, so frames are no longer decoded for a button nobody sees.
    anWorld->stop();
    plat::SkinnedWindow::done(result);
}
