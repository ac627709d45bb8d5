// The research progress message.
#include "turn/TfMessageResearch.h"

#include "model/TfFunc.h"
#include "platform/Colours.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "turn/FigureControls.h"
#include "turn/TfResearch.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

// Tells the player that a technology level has moved, with a coloured caption, up to two lines of
// text and a picture. The constructor lays out the fixed parts once; PrepareMessage then fills
// them for one change and can be called again for the next. Its descriptions come from
// TfResearch::GetTechDescription, whose pieces are parted by '#'. FormShow sets only the title, so
// PrepareMessage has to run before the window is shown.
TfMessageResearch* fMessageResearch = nullptr;

namespace {

using plat::Tr;

constexpr int kPictureTop = plat::ui::kCaptionHeight;
constexpr int kPictureHeight = 400;
// The description band over the picture's lower part.
constexpr int kBandTop = 345;
constexpr int kTwoLineTop = 355;
constexpr int kOneLineTop = kTwoLineTop + 9;
// The second line ends where the picture does.
constexpr int kLineHeight = (kPictureTop + kPictureHeight - kTwoLineTop) / 2;

// The caption's colour for a rise (red in the lowest byte) and for a decline.
constexpr std::uint32_t kRiseColour = 16772055;
const QColor kDeclineColour(Qt::red);

// Indexed by area, 0 to 4, in the same order as kDeclines. Each text ends in a space because
// PrepareMessage appends the level number directly.
const char* const kRises[5] = {"Biotech/Agricultural technology reaches level: ", "Coal mining technology reaches level: ",
                               "Drilling/Petrochemical technology reaches level: ", "Nuclear technology reaches level: ",
                               "Renewables technology reaches level: "};
const char* const kDeclines[5] = {"Biotech/Agricultural technology declines! Level: ",
                                  "Coal mining technology declines! Level: ",
                                  "Drilling/Petrochemical technology declines! Level: ",
                                  "Nuclear technology declines! Level: ", "Renewables technology declines! Level: "};

QLabel* DescriptionLine(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(turn::ScreenFont(14, true));
    vd::ui::SetTextColour(l, plat::skin::kPaper);
    return l;
}

// A dark band, the picture barely showing through, that keeps white text and a decline's red
// readable on any picture.
QFrame* Band(QWidget* parent, const char* name, QRect r) {
    auto* band = new QFrame(parent);
    band->setObjectName(QString::fromLatin1(name));
    band->setGeometry(r);
    // The selector names this one frame. QLabel derives from QFrame, so a plain QFrame rule would
    // also paint the caption label inside the top band.
    band->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgba(20, 30, 36, 235); }").arg(QString::fromLatin1(name)));
    return band;
}

}  // namespace

TfMessageResearch::TfMessageResearch(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfMessageResearch"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lTitle"), plat::mrCancel)
        .Into(iToolBar, lTitle, bMinimize, bClose);

    // The picture is created first because later siblings are stacked above it; made last, it
    // would cover the bands and the text.
    iMain = new QLabel(this);
    iMain->setObjectName(QStringLiteral("iMain"));
    iMain->setGeometry(0, kPictureTop, 645, kPictureHeight);
    iMain->setScaledContents(true);

    QFrame* top = Band(this, "pCaption", QRect(0, kPictureTop, kWidth, 40));
    lCaption = new QLabel(QStringLiteral("Technology progress"), top);
    lCaption->setObjectName(QStringLiteral("lCaption"));
    lCaption->setGeometry(14, 0, kWidth - 28, 40);
    lCaption->setTextFormat(Qt::PlainText);
    lCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lCaption->setFont(turn::ScreenFont(20, true));
    AddDragHandle(lCaption);

    pDescr = Band(this, "pDescr", QRect(0, kBandTop, kWidth, kPictureTop + kPictureHeight - kBandTop));
    // Both lines are children of the window, not of the band, so they take window coordinates and
    // must be created after pDescr to lie on top of it.
    lDescr1 = DescriptionLine(this, "lDescr1");
    lDescr2 = DescriptionLine(this, "lDescr2");
    lDescr1->setGeometry(16, kTwoLineTop, kWidth - 32, kLineHeight);
    lDescr2->setGeometry(16, kTwoLineTop + kLineHeight, kWidth - 32, kLineHeight);

    bOK =
        plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Let's continue"),
                               QRect(0, kPictureTop + kPictureHeight, kWidth, kHeight - kPictureTop - kPictureHeight));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
}

void TfMessageResearch::PrepareMessage(int area, int level, bool up) {
    // An unknown area falls back to 0 before it indexes the text tables and names a picture. The
    // level is used as it comes.
    if (area < 0 || area > 4) area = 0;
    const QString line = Tr(up ? kRises[area] : kDeclines[area]) + QString::number(level);
    lCaption->setText(line);
    if (up) {
        // With red in the lowest byte, 16772055 splits into red 215, green 235 and blue 255, a
        // pale blue.
        const plat::Rgb c = plat::RgbFromNumber(kRiseColour);
        vd::ui::SetTextColour(lCaption, QColor(c.red, c.green, c.blue));
    } else {
        vd::ui::SetTextColour(lCaption, kDeclineColour);
    }

    // A rise shows what its level brings. A decline does not bring what its level once brought:
    // it says why the level fell and names the progress lost, the description of the level above.
    QString first;
    QString second;
    if (up) {
        const QString description = TfResearch::GetTechDescription(model_, area, level);
        // The first '#' divides the two lines: "A#B" gives "A" above and "B" below. Without one,
        // the whole text goes on the first line.
        const int cut = description.indexOf(QLatin1Char('#'));
        first = cut < 0 ? description : description.left(cut);
        if (cut >= 0) second = description.mid(cut + 1);
    } else {
        first = Tr("The region's income cannot carry its research base.");
        // A fall to level 12 names what level 13 had brought. The cap keeps the lookup at 30 or
        // below, and each '#' becomes a space because the loss has to fit on one line.
        const QString lost =
            TfResearch::GetTechDescription(model_, area, std::min(level + 1, 30)).replace(QLatin1Char('#'), QLatin1Char(' '));
        if (!lost.trimmed().isEmpty()) second = Tr("Lost: ") + lost.trimmed();
    }
    lDescr1->setText(first);
    // Without a second line the first moves down nine pixels, from 355 to 364. Both cases set the
    // position, since an earlier message may have moved the label.
    lDescr1->move(lDescr1->x(), second.isEmpty() ? kOneLineTop : kTwoLineTop);
    lDescr2->setText(second);

    // A level with a picture of its own shows it; every other level shows its area's picture.
    const QString own = QStringLiteral("R%1_%2.jpg").arg(area).arg(level);
    // For area 2 at level 7 this tries R2_7.jpg and falls back to R2.jpg.
    pictureName_ = QFileInfo::exists(plat::ImagesDir() + QStringLiteral("/") + own) ? own : QStringLiteral("R%1.jpg").arg(area);
    iMain->setPixmap(plat::LoadPicture(pictureName_, iMain->size()));
}

void TfMessageResearch::FormShow() { lTitle->setText(Tr("Verdanth; ") + plat::PlayerName()); }
