// The carbon capture dialog.
#include "turn/TfBuildCCS.h"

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
using turn::Fixed;

// Sizes an order for carbon capture under two limits: what the free budget pays for and how much
// CO2 has no installation yet. Prepare stores the two emission sources, works out the uncovered
// rest and from it the maximum, and UpdateCosts then shows the figures as if the chosen amount
// already stood. Because the sources are stored and not read again, Prepare has to run before each
// showing. Confirming checks the amount and the budget once more before the dialog closes with
// mrOk.
TfBuildCCS* fBuildCCS = nullptr;

namespace {

constexpr int kWidth = 760;
constexpr int kValueWidth = 90;

}  // namespace

TfBuildCCS::TfBuildCCS(TfFunc& model, QWidget* parent)
    : turn::BuildDialog(model, QStringLiteral("TfBuildCCS"), QSize(kWidth, 502), parent) {
    // The title label in the caption bar is the whole sentence.
    lCaption->setText(QStringLiteral("CCS installations capture and sequester 80% of CO2 emissions, use additional energy"));
    MakePicture(QRect(12, 40, 220, 150));
    SetPicture(i1, QStringLiteral("CCS.jpg"));

    // Adds a caption and a bold value to a panel and passes the value label out through the
    // reference, so it lands in the member. In the 504 wide sources panel the caption ends at 398
    // and the value starts at 404.
    auto row = [&](QWidget* panel, const char* captionName, const char* caption, const char* valueName, int top,
                   QLabel*& value) {
        QLabel* c = plat::ui::MakeLabel(panel, captionName, QRect(10, top, panel->width() - kValueWidth - 26, 22),
                                        QString::fromLatin1(caption));
        c->setWordWrap(true);
        value = plat::ui::MakeLabel(panel, valueName, QRect(panel->width() - kValueWidth - 10, top, kValueWidth, 22));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
    };
    pSources = new QFrame(this);
    pSources->setObjectName(QStringLiteral("pSources"));
    pSources->setGeometry(244, 40, kWidth - 256, 150);
    pSources->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pSources);
    row(pSources, "lFFC", "Your CO2 emission from fossil fuels burning [Mt/y]", "lFF", 8, lFF);
    row(pSources, "lBioC", "Additional CO2 emissions from biomass burning (drawn from atmosphere)  [Mt/y]", "lBio", 56,
        lBio);
    // The sources' captions take two lines where a language needs them.
    for (QLabel* value : {lFF, lBio}) {
        // The caption is found by the value's object name plus C, so lFF leads to lFFC. The names
        // given to row must keep this pattern: otherwise the lookup yields null, and the next line
        // uses it.
        QLabel* caption = pSources->findChild<QLabel*>(value->objectName() + QStringLiteral("C"));
        caption->resize(caption->width(), 40);
        value->resize(value->width(), 40);
    }
    row(pSources, "lTotC", "Total CCS potential [Mt/y]", "lTot", 116, lTot);

    pInstallations = new QFrame(this);
    pInstallations->setObjectName(QStringLiteral("pInstallations"));
    pInstallations->setGeometry(12, 202, kWidth - 24, 104);
    pInstallations->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pInstallations);
    row(pInstallations, "lCCSExistingC", "Current number of installations (1 Mt CO2 each):", "lCCSExisting", 4,
        lCCSExisting);
    row(pInstallations, "lCCSReductionExistingC", "CO2 emission reduction (80% eff.) [Mt/y]:", "lCCSReductionExisting",
        28, lCCSReductionExisting);
    row(pInstallations, "lCCSExistingAddEnergyUseC", "Additional energy use [Mtoe]:", "lCCSExistingAddEnergyUse", 52,
        lCCSExistingAddEnergyUse);
    lCost1 = plat::ui::MakeLabel(pInstallations, "lCost1", QRect(10, 76, 300, 22));
    plat::ui::SetBold(lCost1, true);

    // The note sits under the amount, above the buttons.
    MakeAmountRow(316, "Max.", false, false, 40);
    lCCSNotUsed = plat::ui::MakeLabel(this, "lCCSNotUsed", QRect(12, 348, kWidth - 24, 38));
    lCCSNotUsed->setWordWrap(true);
    vd::ui::SetTextColour(lCCSNotUsed, Qt::red);
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
}

// Fills the dialog for the current player and year. The amount is set to 0 quietly first, and
// UpdateCosts is called once at the end, when the sources and the maximum are known.
void TfBuildCCS::Prepare() {
    Remember();
    const int p = player_;
    const int y = year_;
    ff_ = model_.CCSSourceCoal(p, y);
    bio_ = double(model_.BiomassPlantations(p, y)) + model_.GetEnergyAgriculture(p, y);
    lFF->setText(Fixed(ff_, 0));
    lBio->setText(Fixed(bio_, 0));
    lTot->setText(Fixed(ff_ + bio_, 0));
    SetAmountQuietly(0);
    // Must come before SetMaximum, because MaxBuildable reads it. Sources of 300 and 100 with 150
    // installed leave 250.
    uncovered_ = vd::Round32(ff_ + bio_ - model_.CCSCapacity(p, y, false));
    // No proposal: the dialog opens at 0.
    SetMaximum(MaxBuildable(), nullptr);
    UpdateCosts();
}

// Takes the smaller of the two limits. A budget of 1000 at a unit cost of 30 pays for 33
// installations; with 20 uncovered the answer is 20. An overdrawn budget counts as 0. The
// comparison is made in double, so a very large affordable number is cut down before it becomes an
// int.
int TfBuildCCS::MaxBuildable() {
    const double affordable =
        std::trunc(vd::Div(std::max(model_.FreeBudget(player_, year_), 0.0), model_.CCSUnitCost(player_, year_)));
    return int(std::min<double>(affordable, uncovered_));
}

// The number field is enabled just while the amount is set and then gets its former state back, so
// the button does not unlock a field that was locked.
void TfBuildCCS::bReqClick() {
    const bool enabled = eNumberBuild->isEnabled();
    eNumberBuild->setEnabled(true);
    SetAmount(MaxBuildable());
    eNumberBuild->setEnabled(enabled);
}

void TfBuildCCS::UpdateCosts() {
    const int p = player_;
    const int y = year_;
    const int32_t installed = model_.CCSCapacity(p, y, false);
    // The figures below describe the state after the order. With 10 installed and 5 chosen, c is
    // 15: the reduction shows as -12 and the extra energy as 5, rounded from 5.25.
    const int32_t c = vd::Add32(installed, Amount());
    lCCSExisting->setText(QString::number(c));
    lCCSReductionExisting->setText(QString::number(-vd::Round32(0.8 * c)));
    lCCSExistingAddEnergyUse->setText(QString::number(vd::Round32(0.35 * c)));
    // Counts what is installed and leaves the chosen amount out, so that choosing a number does
    // not lower the maximum for that same order.
    uncovered_ = vd::Round32(ff_ + bio_ - installed);
    const int32_t sources = vd::Round32(ff_ + bio_);
    QString note;
    if (c > sources)
        note = Tr("Note: CCS capacity exceeds emissions. ") + QString::number(c - sources) +
               Tr(" installations will not be used.");
    // Set after the note on spare capacity and replaces it, so when both apply the player reads
    // this one. At exactly 280 it does not appear.
    if (model_.GetConcentration(y, "CO2") < 280) note = Tr("Note: CO2 concentration drops below 280 ppm. CCS will not be used.");
    lCCSNotUsed->setText(note);
    const double unit = model_.CCSUnitCost(p, y);
    lCost1->setText(Tr("Cost: ") + Fixed(unit, 1));
    // bOKClick compares this stored total with the budget, so it has to be renewed whenever the
    // amount changes.
    total_ = Amount() * unit;
    bOK->setText(Tr("Build") + QStringLiteral(".  ") + Tr("Cost ") + Fixed(total_, 1));
}

// A total equal to the free budget passes. If the money falls short, the dialog warns and stays
// open with the amount as it is.
void TfBuildCCS::bOKClick() {
    if (!AmountAcceptable()) return;
    if (model_.FreeBudget(player_, year_) >= total_) {
        done(plat::mrOk);
        return;
    }
    Warn(QStringLiteral("Not enough money"));
}
