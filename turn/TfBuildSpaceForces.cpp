// The space fleet dialog.
#include "turn/TfBuildSpaceForces.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

using plat::Tr;

// Shows how far the common space fleet is from the strength required and lets this region add
// resources to it. Refresh must run before the dialog is used: it reads the strengths, sets the
// status and colours, and opens the build panel only when TechnologyReady holds. MaxBuildable
// limits the amount to what is still missing and what the funds cover, and the Max. button uses
// the same figure. OK checks the technologies again before closing, and the caller then reads the
// amount.
TfBuildSpaceForces* fBuildSpaceForces = nullptr;

namespace {

constexpr int kWidth = 640;
const QColor kNotReady(255, 9, 9);
const QColor kReadyCaption(170, 255, 157);
const QColor kReady(0, 128, 64);

}  // namespace

TfBuildSpaceForces::TfBuildSpaceForces(TfFunc& model, QWidget* parent)
    : turn::BuildDialog(model, QStringLiteral("TfBuildSpaceForces"), QSize(kWidth, 410), parent) {
    MakePicture(QRect(12, 40, 220, 150));
    SetPicture(i1, QStringLiteral("SpaceCruiser.jpg"));

    pMultiplayer = new QFrame(this);
    pMultiplayer->setObjectName(QStringLiteral("pMultiplayer"));
    pMultiplayer->setGeometry(244, 40, kWidth - 256, 150);
    pMultiplayer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pMultiplayer);
    // Half of the panel: (640 - 256) / 2 = 192 pixels for each column of four regions.
    const int column = (kWidth - 256) / 2;
    // Regions run down the first column and then the second. Region 6 has column 5 / 4 = 1 and row
    // 5 % 4 = 1, which puts its name at x = 8 + 192 = 200 and y = 6 + 35 = 41. Counting starts at
    // 1 to match the player numbers, so slot 0 of both arrays stays null.
    for (int i = 1; i <= 8; ++i) {
        const int x = 8 + ((i - 1) / 4) * column;
        const int top = 6 + ((i - 1) % 4) * 35;
        lPlayer[std::size_t(i)] = plat::ui::MakeLabel(pMultiplayer, "", QRect(x, top, column - 86, 30));
        lPlayer[std::size_t(i)]->setObjectName(QStringLiteral("lPlayer%1").arg(i));
        lSum[std::size_t(i)] = plat::ui::MakeLabel(pMultiplayer, "", QRect(x + column - 84, top, 70, 30));
        lSum[std::size_t(i)]->setObjectName(QStringLiteral("lSum%1").arg(i));
        lSum[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    // The strength and the requirement stand on paper: the ready green reads on it, as the red
    // does, where it would not on the window's dark ground.
    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("pTotals"));
    totals->setGeometry(12, 194, kWidth - 24, 34);
    totals->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(totals);
    lBuilt = plat::ui::MakeLabel(totals, "lBuilt", QRect(8, 3, 116, 28));
    lTot = plat::ui::MakeLabel(totals, "lTot", QRect(124, 3, 110, 28));
    lSlash = plat::ui::MakeLabel(totals, "lSlash", QRect(232, 3, 20, 28), QStringLiteral("/"));
    lSlash->setAlignment(Qt::AlignCenter);
    lReq = plat::ui::MakeLabel(totals, "lReq", QRect(254, 3, 130, 28));
    for (QLabel* l : {lBuilt, lTot, lSlash, lReq}) l->setFont(big);
    lTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    pBuild = new QFrame(this);
    pBuild->setObjectName(QStringLiteral("pBuild"));
    pBuild->setGeometry(12, 232, kWidth - 24, 112);
    pBuild->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lDesignated = plat::ui::MakeLabel(pBuild, "lDesignated", QRect(10, 4, kWidth - 44, 24),
                                      QStringLiteral("Resources designated for space fleet "));
    MakeAmountRow(262, "Max.", false, false);
    // The amount and its button belong to the build panel, which is hidden until the
    // technologies allow building.
    for (QWidget* w : {static_cast<QWidget*>(lMin), static_cast<QWidget*>(slNumberBuild),
                       static_cast<QWidget*>(lMax), static_cast<QWidget*>(eNumberBuild), static_cast<QWidget*>(bReq)}) {
        // The position is taken before the change of parent, because setParent moves a widget to
        // the corner of its new parent. Subtracting the panel's own position keeps it in the same
        // place on screen: a widget at y = 262 goes to 262 - 232 = 30 inside the panel.
        const QPoint at = w->pos() - pBuild->pos();
        w->setParent(pBuild);
        w->move(at);
    }
    lInfo = plat::ui::MakeLabel(pBuild, "lInfo", QRect(170, 70, kWidth - 204, 34),
                                QStringLiteral("Available units will gain +10% experince every turn"));
    lInfo->setWordWrap(true);
    // A child of the window and not of pBuild, since it takes the place of the panel while that is
    // hidden.
    lTechLimit = plat::ui::MakeLabel(
        this, "lTechLimit", QRect(12, 240, kWidth - 24, 60),
        QStringLiteral("In order to start construction all technologies must be developed to level 20"));
    lTechLimit->setWordWrap(true);
    vd::ui::SetTextColour(lTechLimit, QColor(255, 120, 100));

    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
}

// One area below 20 is enough to fail, and a surplus elsewhere doesn't make up for it: levels 25,
// 25, 25, 25 and 19 aren't ready.
bool TfBuildSpaceForces::TechnologyReady() const {
    for (int area = 0; area <= 4; ++area)
        if (model_.GetResearchLevel(player_, year_, area) < 20) return false;
    return true;
}

void TfBuildSpaceForces::Refresh() {
    Remember();
    const int y = year_;
    // When the whole world is played as one, there are no regions to compare, so the table is
    // hidden and the caption changes from Total to Built.
    if (model_.PlayingWorld) {
        pMultiplayer->hide();
        lBuilt->setText(Tr("Built"));
    } else {
        pMultiplayer->show();
        lBuilt->setText(Tr("Total"));
        for (int i = 1; i <= 8; ++i) {
            std::string name;
            model_.GetPlayerName(i, false, name);
            lPlayer[std::size_t(i)]->setText(QString::fromStdString(name));
            lSum[std::size_t(i)]->setText(QString::number(model_.SpaceDefencesTotal(i, y, true)));
        }
    }
    // Player 0 asks for the strength of all regions together, which is what the requirement is
    // compared with.
    const int32_t total = model_.SpaceDefencesTotal(0, y, true);
    lTot->setText(QString::number(total));
    lReq->setText(QString::number(model_.SpaceDefencesRequired));
    // Meeting the requirement exactly counts as ready: 500 of 500 turns green, 499 stays red.
    if (total < model_.SpaceDefencesRequired) {
        lCaption->setText(Tr("Space forces buildup") + QStringLiteral(". ") + Tr("Status: Not ready"));
        for (QLabel* l : {lCaption, lReq, lTot}) vd::ui::SetTextColour(l, kNotReady);
    } else {
        lCaption->setText(Tr("Space forces buildup") + QStringLiteral(". ") + Tr("Ready for battle"));
        vd::ui::SetTextColour(lCaption, kReadyCaption);
        for (QLabel* l : {lReq, lTot}) vd::ui::SetTextColour(l, kReady);
    }
    // The build panel and the note about the technologies exclude each other, so one of them is
    // visible at a time.
    const bool ready = TechnologyReady();
    pBuild->setVisible(ready);
    lInfo->setVisible(ready);
    lTechLimit->setVisible(!ready);
    SetAmountQuietly(0);
    SetMaximum(MaxBuildable(), nullptr, ready);
}

// The smaller of the strength still missing and the whole units the funds cover, at one unit of
// funds for each unit of strength. With 500 required, 420 built and 63.7 free, 80 are missing and
// 63 affordable, so the result is 63. A negative budget counts as 0.
int TfBuildSpaceForces::MaxBuildable() {
    // Calculated in double so that the difference can't overflow. The total must be asked for in
    // the same way as in Refresh, or the maximum wouldn't match the figures shown.
    const double missing = double(model_.SpaceDefencesRequired) - model_.SpaceDefencesTotal(0, year_, true);
    const double affordable = std::trunc(std::max(model_.FreeBudget(player_, year_), 0.0));
    // A strength above the requirement gives a negative difference, which is cut to -1; one that
    // meets it exactly gives 0. The upper bound of 2e9 keeps the conversion within the range of
    // int.
    return int(std::clamp(std::min(missing, affordable), -1.0, 2e9));
}

void TfBuildSpaceForces::bReqClick() { SetAmount(MaxBuildable()); }

void TfBuildSpaceForces::bOKClick() {
    if (!AmountAcceptable()) return;
    // The OK button isn't among the controls moved into pBuild, so hiding the panel doesn't hide
    // it and the condition is tested here too.
    if (!TechnologyReady()) {
        Warn(lTechLimit->text());
        return;
    }
    done(plat::mrOk);
}
