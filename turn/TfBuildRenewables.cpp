// The renewables dialog.
#include "turn/TfBuildRenewables.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "rules/BuildRules.h"
#include "turn/TfDecomissionStats.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

using plat::Tr;
using turn::Fixed;

// Prices a batch of renewable plants and shows how it is made up, without writing the batch into
// the model here. Prepare sets up the texts for hydro or for the mix, empties the batch and
// measures the maximum. UpdateCosts then prices the whole batch again for the amount on the slider
// and fills the labels from the result, and AmountChanged also adapts the picture. The caller
// reads counts and costs by kind from the same batch that the OK button was checked against.
TfBuildRenewables* fBuildRenewables = nullptr;

namespace {

constexpr int kWidth = 640;
// The research area that the research button names and opens, for hydro and the mix alike.
constexpr int kResearchRenewables = 4;

}  // namespace

TfBuildRenewables::TfBuildRenewables(TfFunc& model, QWidget* parent)
    : turn::BuildDialog(model, QStringLiteral("TfBuildRenewables"), QSize(kWidth, 452), parent) {
    MakePicture(QRect(12, 40, 220, 160));
    pInfo = MakeInfoPanel(160);
    lExploatationTime = plat::ui::MakeLabel(pInfo, "lExploatationTime", QRect(10, 4, kWidth - 276, 24));
    lCost1 = plat::ui::MakeLabel(pInfo, "lCost1", QRect(10, 30, kWidth - 276, 24));
    plat::ui::SetBold(lCost1, true);
    lDecomissionNextTurn = plat::ui::MakeLabel(pInfo, "lDecomissionNextTurn", QRect(10, 56, kWidth - 276, 24));
    // Captions stand at mixTop and their counts 24 pixels below, in three columns 120 pixels
    // apart. Prepare shows or hides these six labels together.
    const int mixTop = 96;
    l7C = plat::ui::MakeLabel(pInfo, "l7C", QRect(10, mixTop, 110, 22), QStringLiteral("Wind"));
    l8C = plat::ui::MakeLabel(pInfo, "l8C", QRect(130, mixTop, 110, 22), QStringLiteral("Geoth."));
    l9C = plat::ui::MakeLabel(pInfo, "l9C", QRect(250, mixTop, 110, 22), QStringLiteral("Solar"));
    l7 = plat::ui::MakeLabel(pInfo, "l7", QRect(10, mixTop + 24, 110, 24));
    l8 = plat::ui::MakeLabel(pInfo, "l8", QRect(130, mixTop + 24, 110, 24));
    l9 = plat::ui::MakeLabel(pInfo, "l9", QRect(250, mixTop + 24, 110, 24));
    for (QLabel* l : {l7, l8, l9}) plat::ui::SetBold(l, true);

    mEffects = new QLabel(this);
    mEffects->setObjectName(QStringLiteral("mEffects"));
    mEffects->setGeometry(12, 208, kWidth - 24, 92);
    mEffects->setWordWrap(true);
    mEffects->setTextFormat(Qt::PlainText);
    mEffects->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MakeAmountRow(306, "Max. Req.", true, true);
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bTechPts, &QPushButton::clicked, this, plat::Guarded([this] { bTechPtsClick(); }));
    connect(bDecomission, &QPushButton::clicked, this, plat::Guarded([] { ShowBuildStatistics(); }));
}

int TfBuildRenewables::GetKindCount(int k) const { return batch_.Count(k); }

double TfBuildRenewables::GetKindCost(int k) const { return batch_.Cost(k); }

// The price depends on the units already in batch_.counts, so the batch must be current before
// this is called. Without commit it is a plain query: the winning kind is dropped and chosen_
// stays.
double TfBuildRenewables::NextUnitCost(bool commit) {
    int winner = 0;
    const double cost = rules::NextRenewableUnitCost(model_, player_, year_, kind_, batch_.counts, winner);
    if (commit) chosen_ = winner;
    return cost;
}

void TfBuildRenewables::Prepare(int kind) {
    // Checked before a control or field changes, so a wrong kind leaves the dialog as it was.
    if (kind != 6 && kind != 7) throw vd::ModelError("no renewables dialog for build kind " + std::to_string(kind));
    Remember();
    kind_ = kind;
    // 0 means the picture set below for the kind itself. The first unit of a mix therefore always
    // differs from it and sets its own picture.
    pictureKind_ = 0;
    QStringList effects;
    if (kind == 6) {
        lCaption->setText(Tr("Hydro/Tidal"));
        lExploatationTime->setText(Tr("Will be in operation for hundreds of years"));
        effects << Tr("Apart from providing energy, hydro power plants help stabilize the grid")
                << Tr("and allow higher amount of intermittent renewable energy sources.")
                << Tr("Dams also reduce drought and flood probability and severity.");
        SetPicture(i1, QStringLiteral("Hydro.jpg"));
    } else {
        lCaption->setText(Tr("Wind/Solar/Geothermal"));
        lExploatationTime->setText(Tr("Will be in operation for 50 years"));
        effects << Tr("Renewable sources do not deplete resources and are environment friendly.")
                << Tr("Unfortunately their cost is high, and energy is very sparse and intermittent.")
                << Tr("Hydro power plants, supergrid and energy storage can help ease the problem.")
                << Tr("And maybe the energy-intensive factories can run only on windy days?");
        SetPicture(i1, QStringLiteral("Wind.jpg"));
    }
    mEffects->setText(effects.join(QLatin1Char('\n')));
    mEffects->setVisible(!effects.isEmpty());
    // Hydro is a single kind, so the breakdown by wind, geothermal and solar is hidden for it.
    for (QLabel* l : {l7, l7C, l8, l8C, l9, l9C}) l->setVisible(kind == 7);
    // The old batch must go before UpdateCosts runs, since an empty batch wouldn't clear chosen_
    // by itself.
    batch_ = {};
    chosen_ = 0;
    SetAmountQuietly(0);
    SetMaximum(MaxBuildable(), [this] { bReqClick(); });
    // Cleared once more because the callback given to SetMaximum sets an amount, and pricing that
    // amount can choose a kind.
    chosen_ = 0;
    UpdateCosts();
}

int TfBuildRenewables::MaxBuildable() {
    plat::BusyCursor busy;
    return rules::RenewablesMaximum(model_, kind_);
}

void TfBuildRenewables::bReqClick() {
    plat::BusyCursor busy;
    // Held between 0 and the maximum: with a maximum of 12, a proposal of 13 sets 12.
    SetAmount(std::clamp<int32_t>(rules::RenewablesProposal(model_, Maximum()), 0, Maximum()));
}

// Prices the batch from the first unit each time instead of adjusting the previous one, so moving
// the slider down gives the same mix as moving it up to the same amount.
void TfBuildRenewables::UpdateCosts() {
    const int p = player_;
    const int y = year_;
    // A batch of the mix is filled unit by unit with whichever kind is cheapest next.
    batch_ = rules::PriceRenewables(model_, kind_, slNumberBuild->value());
    // A lastKind of 0 means no last unit. chosen_ then keeps its value, so going back to an empty
    // batch leaves the last picture in place.
    if (batch_.lastKind != 0) chosen_ = batch_.lastKind;
    l7->setText(QString::number(batch_.Count(7)));
    l8->setText(QString::number(batch_.Count(8)));
    l9->setText(QString::number(batch_.Count(9)));
    // Comes after the batch is priced, so with 5 units on the slider this is the price of the
    // sixth; the total for the 5 stands on the OK button.
    lCost1->setText(Tr("Cost for next: ") + Fixed(NextUnitCost(false), 1));
    if (kind_ == 6) {
        lDecomissionNextTurn->clear();
    } else {
        // The three kinds of the mix last 50 years, so what leaves next turn is the sum of what
        // was built 50 years ago: in 2060, the plants of 2010. Hydro has no such figure, and its
        // label is cleared.
        const int32_t leaving = model_.GetExtractionBuilt(p, y - 50, 7) + model_.GetExtractionBuilt(p, y - 50, 8) +
                                model_.GetExtractionBuilt(p, y - 50, 9);
        lDecomissionNextTurn->setText(QString::number(leaving) + Tr(" will be decommissioned next turn"));
    }
    bDecomission->setVisible(kind_ == 7);
    bOK->setText(Tr("Build") + QStringLiteral(".  ") + Tr("Cost ") + Fixed(batch_.total, 1));
    const auto& caption = turn::BuildScreen().researchCaption;
    bTechPts->setText(caption ? caption(kResearchRenewables) : QString());
    const bool funds = model_.FreeBudget(p, y) > 0;
    bTechPts->setVisible(funds);
    iResearch->setVisible(funds);
}

// The picture follows the kind of the batch's last unit.
void TfBuildRenewables::AmountChanged() {
    UpdateCosts();
    // Skips the picture while the dialog is hidden, when it already fits, and for hydro, whose
    // number 6 is below 7. pictureKind_ isn't updated while hidden, so the next visible change
    // catches up. When the last unit turns from wind to solar, chosen_ is 9 against 7 and the
    // solar picture is loaded.
    if (!isVisible() || chosen_ == pictureKind_ || chosen_ < 7) return;
    switch (chosen_) {
        case 7: SetPicture(i1, QStringLiteral("Wind.jpg")); break;
        case 8: SetPicture(i1, QStringLiteral("Geothermal.jpg")); break;
        default: SetPicture(i1, QStringLiteral("Solar.jpg")); break;
    }
    pictureKind_ = chosen_;
}

void TfBuildRenewables::bOKClick() {
    if (!AmountAcceptable()) return;
    // A total equal to the free budget is accepted; otherwise the dialog stays open with its
    // batch.
    if (model_.FreeBudget(player_, year_) >= batch_.total) {
        done(plat::mrOk);
        return;
    }
    Warn(QStringLiteral("Not enough money"));
}

void TfBuildRenewables::bTechPtsClick() {
    if (turn::BuildScreen().research) turn::BuildScreen().research(kResearchRenewables);
    // Starts over with an empty batch, so that the maximum and the prices are measured on the
    // state after research.
    Prepare(kind_);
}
