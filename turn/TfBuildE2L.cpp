// The liquid-fuel dialog.
#include "turn/TfBuildE2L.h"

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

// Lets the player try out an amount of conversion capacity and shows cost, capacity and efficiency
// as if it were already built. Prepare saves the model as a baseline and sets the kind and the
// maximum; UpdateCosts then reloads that baseline, adds the amount shown and fills the labels from
// the recalculated model. OK checks the amount and its cost against the free budget, and done
// restores the baseline whether the dialog was accepted or cancelled. A new baseline must be saved
// only after TakeOutPreview, or the previewed amount would become part of it.
TfBuildE2L* fBuildE2L = nullptr;

namespace {

constexpr int kWidth = 680;

struct KindTexts {
    const char* caption;
    const char* info;
};

// Indexed by kind - 10, so the order must follow the kind numbers: kind 12 reads entry 2, the
// biofuels.
const KindTexts kTexts[6] = {
    {"Liquids production: CTL", "Coal, instead of being burned for heat or electricity will be converted to liquid fuels."},
    {"Liquids production: GTL", "Gas, instead of being burned for heat or electricity will be converted to liquid fuels."},
    {"Liquids production: Biofuels",
     "Biomass, instead of being burned for heat or electricity will be converted to biofuels."},
    {"Liquids production: 3rd gen. algae biofuels (no biomass used)",
     "Algae fuels don't decrease energy available for heating and electricity."},
    {"Liquids production: hydrogen/methanol/...", "Hydrogen production for fuel cells consumes lot of energy."},
    {"Mass food production in hydroponic installations", "Hydroponic installations don't need soils."},
};

}  // namespace

TfBuildE2L::TfBuildE2L(TfFunc& model, QWidget* parent)
    : turn::BuildDialog(model, QStringLiteral("TfBuildE2L"), QSize(kWidth, 360), parent) {
    MakePicture(QRect(12, 40, 220, 160));
    pInfo = MakeInfoPanel(160);
    lInfo = plat::ui::MakeLabel(pInfo, "lInfo", QRect(10, 4, kWidth - 276, 50));
    lInfo->setWordWrap(true);
    lCost1 = plat::ui::MakeLabel(pInfo, "lCost1", QRect(10, 56, kWidth - 276, 24));
    plat::ui::SetBold(lCost1, true);
    lExtraction = plat::ui::MakeLabel(pInfo, "lExtraction", QRect(10, 80, kWidth - 276, 24));
    lConvEff = plat::ui::MakeLabel(pInfo, "lConvEff", QRect(10, 104, kWidth - 276, 24));
    lDecomissionNextTurn = plat::ui::MakeLabel(pInfo, "lDecomissionNextTurn", QRect(10, 128, kWidth - 276, 24));

    MakeAmountRow(212, "Max. Req.", true, true);
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bTechPts, &QPushButton::clicked, this, plat::Guarded([this] { bTechPtsClick(); }));
    connect(bDecomission, &QPushButton::clicked, this, plat::Guarded([] { ShowBuildStatistics(); }));
}

// Reads the model as it stands, so a call made while the preview is in gets the price that goes
// with the previewed capacity.
double TfBuildE2L::UnitCost() const { return rules::ConversionUnitCost(model_, player_, year_, kind_); }

// The model's field that the kind's capacity is written to.
int32_t& TfBuildE2L::Field() const { return rules::ConversionField(model_, player_, year_, kind_); }

int TfBuildE2L::ResearchArea() const { return rules::BuildResearchArea(kind_); }

// Opens the dialog for one kind, or starts it afresh after research. The range check comes first
// because kind - 10 indexes kTexts; a kind such as 16 throws before the snapshot or a control is
// touched.
void TfBuildE2L::Prepare(int kind) {
    if (kind < 10 || kind > 15) throw vd::ModelError("no liquids dialog for build kind " + std::to_string(kind));
    // The baseline that later loads go back to. The model must hold no preview at this point.
    model_.SnapshotState("Save", 1);
    Remember();
    kind_ = kind;
    const KindTexts& t = kTexts[kind - 10];
    lCaption->setText(Tr(t.caption));
    lInfo->setText(Tr(t.info));
    switch (kind) {
        case 10: SetPicture(i1, QStringLiteral("CTL.jpg")); break;
        case 11: SetPicture(i1, QStringLiteral("GTL.jpg")); break;
        case 12: SetPicture(i1, QStringLiteral("BiofuelPlant.jpg")); break;
        case 14: SetPicture(i1, QStringLiteral("Hydrogen.jpg")); break;
        // Kinds 13 and 15 share the algae picture.
        default: SetPicture(i1, QStringLiteral("AlgaePlant.jpg")); break;
    }
    // The amount is zeroed before the maximum is measured, and UpdateCosts is called explicitly at
    // the end so that the labels match the new kind.
    SetAmountQuietly(0);
    SetMaximum(MaxBuildable(), [this] { bReqClick(); });
    UpdateCosts();
}

// The trial starts from the saved state, so an amount already previewed doesn't reduce the result.
int TfBuildE2L::MaxBuildable() {
    plat::BusyCursor busy;
    return rules::ConversionMaximum(model_, kind_, rules::TrialStart::SavedState);
}

void TfBuildE2L::bReqClick() {
    // The proposal is measured without the amount the dialog shows.
    int32_t h = 0;
    {
        plat::BusyCursor busy;
        h = rules::ConversionProposal(model_, kind_, Maximum(), slNumberBuild->maximum(), rules::TrialStart::SavedState);
    }
    // The proposal is held between 0 and the maximum: with a maximum of 40, a proposal of 55 sets
    // 40 and a negative one sets 0.
    SetAmount(std::clamp<int32_t>(h, 0, Maximum()));
}

void TfBuildE2L::UpdateCosts() {
    const int p = player_;
    const int y = year_;
    // Loading first makes the new amount replace the old preview. Without it, moving the slider
    // from 3 to 5 would leave 8 units added instead of 5.
    model_.SnapshotState("Load", 1);
    // Field returns a reference into the model, so this writes the preview there; a negative
    // amount adds nothing.
    Field() = vd::Add32(Field(), std::max(0, Amount()));
    model_.Recalculate(p, y, false);

    const double a = UnitCost();
    total_ = slNumberBuild->value() * a;
    lCost1->setText(Tr("Cost: ") + Fixed(a, 1));
    bOK->setText(Tr("Build") + QStringLiteral(".  ") + Tr("Cost ") + Fixed(total_, 1));
    int32_t leaving = 0;
    int32_t capacity = 0;
    // Each kind pairs the capacity built 50 years ago, which is what leaves next turn, with its
    // present capacity, preview included. In 2050 the first figure is that of 2000. Kinds 13 and
    // 15 take both from the extraction figures, under the indices 5 and 10.
    switch (kind_) {
        case 10:
            leaving = model_.GetValI(p, y - 50, "LiquidsConvCapacity_CTL");
            capacity = model_.RecentCTLCapacity(p, y);
            break;
        case 11:
            leaving = model_.GetValI(p, y - 50, "LiquidsConvCapacity_GTL");
            capacity = model_.RecentGTLCapacity(p, y);
            break;
        case 12:
            leaving = model_.GetValI(p, y - 50, "LiquidsConvCapacity_Biofuels");
            capacity = model_.RecentBiofuelsCapacity(p, y);
            break;
        case 13:
            leaving = model_.GetExtractionBuilt(p, y - 50, 5);
            capacity = model_.GetExtraction(p, y, 5);
            break;
        case 14:
            leaving = model_.GetValI(p, y - 50, "LiquidsConvCapacity_Hydrogen");
            capacity = model_.RecentHydrogenCapacity(p, y);
            break;
        default:
            leaving = model_.GetExtractionBuilt(p, y - 50, 10);
            capacity = model_.GetExtraction(p, y, 10);
            break;
    }
    lDecomissionNextTurn->setText(QString::number(leaving) + Tr(" will be decommissioned next turn"));
    const auto& caption = turn::BuildScreen().researchCaption;
    bTechPts->setText(caption ? caption(ResearchArea()) : QString());
    lExtraction->setText(Tr("Capacity: ") + QString::number(capacity));
    // Algae fuels and hydroponics have no efficiency set by research here, so they show 100%; for
    // the others a factor of 0.45 shows as 45%.
    const double e = (kind_ == 13 || kind_ == 15) ? 1.0 : model_.EfficiencyByResearch(p, y, kind_);
    lConvEff->setText(Tr("Conversion efficiency: ") + Fixed(100 * e, 0) + QStringLiteral("%"));
    const bool funds = model_.FreeBudget(p, y) > 0;
    bTechPts->setVisible(funds);
    iResearch->setVisible(funds);
    model_.Recalculate(p, y, false);
}

// Puts the baseline back and recalculates. The amount and total_ are left alone, so they can still
// be read afterwards.
void TfBuildE2L::TakeOutPreview() {
    model_.SnapshotState("Load", 1);
    model_.Recalculate(player_, year_, false);
}

void TfBuildE2L::done(int result) {
    // Runs before the base class closes the dialog, for OK and cancel alike, so that an order
    // placed by the caller isn't added on top of its own preview.
    plat::RunGuarded([this] { TakeOutPreview(); });
    turn::BuildDialog::done(result);
}

void TfBuildE2L::bOKClick() {
    if (!AmountAcceptable()) return;
    // A cost equal to the free budget passes; a higher one warns and leaves the dialog open with
    // its preview.
    if (total_ > model_.FreeBudget(player_, year_)) {
        Warn(QStringLiteral("Not enough money"));
        return;
    }
    done(plat::mrOk);
}

void TfBuildE2L::bTechPtsClick() {
    // The research dialog and the turn screen save the state when they refresh: the preview
    // must not be in it.
    TakeOutPreview();
    if (turn::BuildScreen().research) turn::BuildScreen().research(ResearchArea());
    // Saves a new baseline that includes what the research dialog changed, and starts again from
    // an amount of 0.
    Prepare(kind_);
}
