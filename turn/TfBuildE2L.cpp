// The liquid-fuel dialog.
#include "turn/TfBuildE2L.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "rules/DialogTrial.h"
#include "turn/TfDecomissionStats.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

using plat::Tr;
using turn::Fixed;

TfBuildE2L* fBuildE2L = nullptr;

namespace {

constexpr int kWidth = 680;

struct KindTexts {
    const char* caption;
    const char* info;
};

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
    pInfo = new QFrame(this);
    pInfo->setObjectName(QStringLiteral("pInfo"));
    pInfo->setGeometry(244, 40, kWidth - 256, 160);
    pInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pInfo);
    lInfo = MakeLabel(pInfo, "lInfo", QRect(10, 4, kWidth - 276, 50));
    lInfo->setWordWrap(true);
    lCost1 = MakeLabel(pInfo, "lCost1", QRect(10, 56, kWidth - 276, 24));
    QFont bold = lCost1->font();
    bold.setBold(true);
    lCost1->setFont(bold);
    lExtraction = MakeLabel(pInfo, "lExtraction", QRect(10, 80, kWidth - 276, 24));
    lConvEff = MakeLabel(pInfo, "lConvEff", QRect(10, 104, kWidth - 276, 24));
    lDecomissionNextTurn = MakeLabel(pInfo, "lDecomissionNextTurn", QRect(10, 128, kWidth - 276, 24));

    MakeAmountRow(212, "Max. Req.", true, true);
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bTechPts, &QPushButton::clicked, this, plat::Guarded([this] { bTechPtsClick(); }));
    connect(bDecomission, &QPushButton::clicked, this, plat::Guarded([] { ShowBuildStatistics(); }));
}

double TfBuildE2L::UnitCost() const {
    switch (kind_) {
        case 10: return model_.CostByResearch2a(player_, year_);
        case 11: return model_.CostByResearch0b(player_, year_);
        case 12: return model_.CostByResearch2b(player_, year_);
        case 13: return model_.CostByResearch0(player_, year_);
        case 14: return model_.CostByResearch4(player_, year_);
        default: return model_.CostByResearch0x3(player_, year_);
    }
}

// The model's field that the kind's capacity is written to.
int32_t& TfBuildE2L::Field() const {
    switch (kind_) {
        case 10: return model_.LiquidsConvCapacity_CTL(player_, year_);
        case 11: return model_.LiquidsConvCapacity_GTL(player_, year_);
        case 12: return model_.LiquidsConvCapacity_Biofuels(player_, year_);
        case 13: return model_.ExtractionBuilt(player_, year_, 5);
        case 14: return model_.LiquidsConvCapacity_Hydrogen(player_, year_);
        default: return model_.ExtractionBuilt(player_, year_, 10);
    }
}

int TfBuildE2L::ResearchArea() const {
    if (kind_ <= 12) return 2;
    if (kind_ == 14) return 4;
    return 0;
}

void TfBuildE2L::Prepare(int kind) {
    if (kind < 10 || kind > 15) throw vd::ModelError("no liquids dialog for build kind " + std::to_string(kind));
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
        default: SetPicture(i1, QStringLiteral("AlgaePlant.jpg")); break;
    }
    SetAmountQuietly(0);
    SetMaximum(MaxBuildable(), [this] { bReqClick(); });
    UpdateCosts();
}

int TfBuildE2L::MaxBuildable() {
    plat::BusyCursor busy;
    rules::DialogTrial trial(model_, rules::DialogTrial::FromSavedState);
    rules::MaximumSearch search;
    search.divisor = 3;
    const double a = UnitCost();
    search.unitCost = [a] { return a; };
    search.add = [this](int32_t, int32_t step) { Field() = vd::Add32(Field(), step); };
    const int32_t n = rules::SearchMaximum(trial, search);
    trial.Restore();
    return n;
}

void TfBuildE2L::bReqClick() {
    // The proposal is measured without the amount the dialog shows.
    int32_t h = 0;
    {
        plat::BusyCursor busy;
        rules::DialogTrial trial(model_, rules::DialogTrial::FromSavedState);
        if (kind_ == 15) {
            if (model_.GetAgriculturalPracticesReq(player_, year_) < 0) {
                const int32_t demand = vd::Round32(model_.FoodDemand(player_, year_));
                const int32_t production = vd::Round32(model_.FoodProduction(player_, year_, "F", true, true, true));
                h = std::max(demand - production, 0);
            } else {
                h = slNumberBuild->maximum();
            }
        } else {
            const int32_t e0 = trial.ElectricityGap();
            const int32_t l0 = trial.LiquidsGap();
            const int32_t d = trial.LiquidsDemand();
            double m = 1000000;
            int32_t step = 0;
            if (l0 < 0) {
                step = -l0;
            } else {
                if (e0 < 0) m = std::min(m, std::abs(double(e0)));
                step = std::max<int32_t>(1, vd::Round32(m / 5));
            }
            const int max = Maximum();
            for (;;) {
                Field() = vd::Add32(Field(), step);
                h = vd::Add32(h, step);
                trial.Recalculate();
                const int32_t e = trial.ElectricityGap();
                const int32_t l = vd::Sub32(trial.LiquidsSupply(), d);
                if (e0 < 0) m = std::min(m, std::abs(double(e)));
                if (l0 < 0) m = std::min(m, std::abs(double(l)));
                step = std::max<int32_t>(1, vd::Round32(m / 3));
                if (h >= max) break;
                if (l0 >= 0) {
                    if (e0 < 0 && e >= 0) break;
                } else if (l >= 0 || h > -l0) {
                    break;
                }
            }
        }
        trial.Restore();
    }
    SetAmount(std::clamp<int32_t>(h, 0, Maximum()));
}

void TfBuildE2L::UpdateCosts() {
    const int p = player_;
    const int y = year_;
    model_.SnapshotState("Load", 1);
    Field() = vd::Add32(Field(), std::max(0, Amount()));
    model_.Recalculate(p, y, false);

    const double a = UnitCost();
    total_ = slNumberBuild->value() * a;
    lCost1->setText(Tr("Cost: ") + Fixed(a, 1));
    bOK->setText(Tr("Build") + QStringLiteral(".  ") + Tr("Cost ") + Fixed(total_, 1));
    int32_t leaving = 0;
    int32_t capacity = 0;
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
    const double e = (kind_ == 13 || kind_ == 15) ? 1.0 : model_.EfficiencyByResearch(p, y, kind_);
    lConvEff->setText(Tr("Conversion efficiency: ") + Fixed(100 * e, 0) + QStringLiteral("%"));
    const bool funds = model_.FreeBudget(p, y) > 0;
    bTechPts->setVisible(funds);
    iResearch->setVisible(funds);
    model_.Recalculate(p, y, false);
}

void TfBuildE2L::TakeOutPreview() {
    model_.SnapshotState("Load", 1);
    model_.Recalculate(player_, year_, false);
}

void TfBuildE2L::done(int result) {
    plat::RunGuarded([this] { TakeOutPreview(); });
    turn::BuildDialog::done(result);
}

void TfBuildE2L::bOKClick() {
    if (!AmountAcceptable()) return;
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
    Prepare(kind_);
}
