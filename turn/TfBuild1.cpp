// The fossil and nuclear plant dialog.
#include "turn/TfBuild1.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"
#include "rules/BuildRules.h"
#include "turn/TfDecomissionStats.h"

#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using plat::Tr;
using turn::Fixed;

// Null until something assigns it; the constructor does not set it.
TfBuild1* fBuild1 = nullptr;

namespace {

// Also sets the width of the security panel: 600 less 24 leaves a margin of 12 on both sides.
constexpr int kWidth = 600;

}  // namespace

// Builds the widgets once, for all four kinds of plant. Nothing here depends on the kind;
// Prepare() fills in the captions, picture, limits and costs at each opening.
TfBuild1::TfBuild1(TfFunc& model, QWidget* parent)
    : turn::BuildDialog(model, QStringLiteral("TfBuild1"), QSize(kWidth, 450), parent) {
    MakePicture(QRect(12, 40, 220, 150));

    pInfo = MakeInfoPanel(150);
    lCost1 = plat::ui::MakeLabel(pInfo, "lCost1", QRect(10, 6, 324, 24));
    plat::ui::SetBold(lCost1, true);
    lExtraction = plat::ui::MakeLabel(pInfo, "lExtraction", QRect(10, 32, 324, 24));
    lDecomissionNextTurn = plat::ui::MakeLabel(pInfo, "lDecomissionNextTurn", QRect(10, 58, 324, 24));
    lReserves = plat::ui::MakeLabel(pInfo, "lReserves", QRect(10, 84, 324, 60));
    lReserves->setWordWrap(true);
    lReserves->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pNuclearSecurity = new QFrame(this);
    pNuclearSecurity->setObjectName(QStringLiteral("pNuclearSecurity"));
    // The panel ends at 290 and the amount row starts at 302. Prepare() closes this gap for kinds
    // without the panel, so a new height has to be matched by the position of that row.
    pNuclearSecurity->setGeometry(12, 200, kWidth - 24, 90);
    pNuclearSecurity->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pNuclearSecurity);
    lSecurityLevel = plat::ui::MakeLabel(pNuclearSecurity, "lSecurityLevel", QRect(10, 4, 260, 22));
    slSecurityLevel = new plat::Slider(Qt::Horizontal, pNuclearSecurity);
    slSecurityLevel->setObjectName(QStringLiteral("slSecurityLevel"));
    slSecurityLevel->setToolTip(QStringLiteral("Security level"));
    slSecurityLevel->setGeometry(16, 28, 240, 24);
    slSecurityLevel->setRange(1, 5);
    slSecurityLevel->setPageStep(1);
    slSecurityLevel->setTickPosition(QSlider::TicksBelow);
    slSecurityLevel->setTickInterval(1);
    plat::ui::UseSliderPictures(slSecurityLevel);
    static const char* const kMarks[5] = {"I", "II", "III", "IV", "V"};
    // With the slider at x 16 and 240 wide, the centres fall at 21, 78, 136, 193 and 251.
    // Multiplying before dividing by 4 keeps the rounding loss under one pixel; dividing first
    // would let it grow with each mark.
    for (int i = 0; i < 5; ++i) {
        // Each numeral stands under the thumb's place for its level.
        const int centre = slSecurityLevel->x() + 5 + i * (slSecurityLevel->width() - 10) / 4;
        QLabel* mark = plat::ui::MakeLabel(pNuclearSecurity, "", QRect(centre - 17, 56, 34, 22),
                                           QString::fromLatin1(kMarks[i]));
        mark->setObjectName(QStringLiteral("lSecurityMark%1").arg(i + 1));
        mark->setAlignment(Qt::AlignCenter);
        lSecurityMarks[std::size_t(i)] = mark;
    }
    lDisasterCaption = plat::ui::MakeLabel(pNuclearSecurity, "lDisasterCaption", QRect(276, 4, 290, 22),
                                           QStringLiteral("Reactor disaster probability"));
    plat::ui::SetBold(lDisasterCaption, true);
    lDistasterProbability = plat::ui::MakeLabel(pNuclearSecurity, "lDistasterProbability", QRect(276, 30, 290, 22));
    lDistasterProbability2 = plat::ui::MakeLabel(pNuclearSecurity, "lDistasterProbability2", QRect(276, 54, 290, 22));

    MakeAmountRow(302, "Max. Req.", true, true);

    // Connected after the widgets are set up, so that setting the slider's range can't run a
    // handler before Prepare() has chosen a kind.
    connect(slSecurityLevel, &plat::Slider::Changed, this, plat::Guarded([this] { slSecurityLevelChange(); }));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bTechPts, &QPushButton::clicked, this, plat::Guarded([this] { bTechPtsClick(); }));
    connect(bDecomission, &QPushButton::clicked, this, plat::Guarded([] { ShowBuildStatistics(); }));
}

int TfBuild1::GetSecurityLevel() const { return std::clamp(slSecurityLevel->value(), 1, 5); }

int TfBuild1::Level() const { return model_.GetResearchLevel(player_, year_, area_); }

int64_t TfBuild1::ResourceInUse() const { return rules::FossilResourceInUse(model_, player_, year_, kind_); }

// The price of the i-th plant of this order, counted from 1, given the resource already in use.
double TfBuild1::FossilPlantCost(int64_t used, int i) const {
    return rules::FossilPlantCost(model_, player_, year_, kind_, used, i);
}

// Opens the dialog for kind 1 coal, 2 oil, 3 gas or 4 nuclear. The order matters: the kind and
// area are needed by the limits, and the limits and amount by the costs, which come last.
void TfBuild1::Prepare(int kind) {
    // Thrown before anything is changed, and before the kind is used to index the tables below.
    if (kind < 1 || kind > 4) throw vd::ModelError("no plant dialog for build kind " + std::to_string(kind));
    // UpdateCosts() loads snapshot 1 each time it runs, so it has to be saved here first.
    model_.SnapshotState("Save", 1);
    Remember();
    kind_ = kind;
    static const char* const kCaptions[4] = {"Coal", "Oil", "Gas", "Nuclear"};
    // Oil and gas share the drilling area, so kinds 2 and 3 both read area 2, while nuclear, kind
    // 4, reads area 3.
    static const int kAreas[4] = {1, 2, 2, 3};
    area_ = kAreas[kind - 1];
    lCaption->setText(Tr(kCaptions[kind - 1]));
    switch (kind) {
        case 1: SetPicture(i1, QStringLiteral("Coal.jpg")); break;
        case 2: SetPicture(i1, QStringLiteral("Oil.jpg")); break;
        case 3: SetPicture(i1, QStringLiteral("Gas.jpg")); break;
        default: SetPicture(i1, QStringLiteral("Nuclear.jpg")); break;
    }
    // Coal, oil and gas have no security panel: what stands below it moves up.
    ShiftLowerPart(kind == 4 ? 0 : -(pNuclearSecurity->height() + 10));
    const int standard = model_.GetValI(player_, year_, "NuclearPolicyStandard");
    lSecurityLevel->setText(Tr("Security level. Min.: ") + QString::number(standard));
    // A standard raised since the last opening (after an accident, say) lifts the slider to it:
    // the dialog never shows, prices or orders reactors below the minimum it names.
    if (kind == 4 && slSecurityLevel->value() < standard) {
        // Keeps slSecurityLevelChange() from running halfway through the preparation; the limits
        // and costs are worked out once below.
        const QSignalBlocker block(slSecurityLevel);
        slSecurityLevel->setValue(standard);
    }
    // Clears the amount left from an earlier opening, which may have been for another kind.
    SetAmountQuietly(0);
    UpdateLimits(true);
    UpdateCosts();
}

void TfBuild1::UpdateLimits(bool runMaxReq) {
    const int m = MaxBuildable();
    // Hands over bReqClick() as a callback when a proposal is wanted, and an empty function
    // otherwise.
    SetMaximum(m, runMaxReq ? std::function<void()>([this] { bReqClick(); }) : std::function<void()>());
}

int TfBuild1::MaxBuildable() {
    plat::BusyCursor busy;
    // The security level is passed for every kind, though its panel is shown only for nuclear
    // plants.
    return rules::PlantMaximum(model_, kind_, GetSecurityLevel());
}

void TfBuild1::bReqClick() {
    plat::BusyCursor busy;
    // Keeps the proposal between 0 and the maximum. The clamp needs a maximum of at least 0.
    SetAmount(std::clamp<int32_t>(rules::PlantProposal(model_, kind_, Maximum()), 0, Maximum()));
}

// Works out the order's total and refreshes every label that depends on the amount, the security
// level or the budget. bOKClick() later relies on the total left here.
void TfBuild1::UpdateCosts() {
    // The fossil branch adds plant by plant, so an old total must not remain.
    total_ = 0;
    const int p = player_;
    const int y = year_;
    const int level = Level();
    const int n = slNumberBuild->value();
    if (kind_ == 4) {
        // From level 20, the fusion level, there is no security choice: the panel goes and the
        // slider takes the standard, or 1 if that is lower. The blocked signal matters because the
        // slider's handler calls this method again.
        if (level >= 20) {
            pNuclearSecurity->hide();
            const QSignalBlocker block(slSecurityLevel);
            slSecurityLevel->setValue(std::max(1, model_.GetValI(p, y, "NuclearPolicyStandard")));
        } else {
            pNuclearSecurity->show();
        }
        // Read only now, since the lines above may have moved the slider.
        const int security = GetSecurityLevel();
        const double c = model_.PlantCostByResearch(p, y, security);
        total_ = n * c;
        lCost1->setText(Tr("Cost: ") + Fixed(c, 1));
        const double single = model_.NuclearAccidentRate(level, security);
        // The rate is a fraction, so 0.002 is shown as 0.2 percent.
        lDistasterProbability->setText(Tr("Single:") + QStringLiteral(" ") + Fixed(100 * single, 6) + Tr("%/y"));
        // The reactors of the last 50 years with the ones of this order, each turn of five
        // years at their own technology and security level.
        const double chance = rules::NuclearDisasterChance(model_, p, y, level, security, n);
        lDistasterProbability2->setText(Tr("All:") + QStringLiteral(" ") + Fixed(100 * chance, 1) + QStringLiteral("%") +
                                        Tr("/turn"));
    } else {
        pNuclearSecurity->hide();
        const int64_t used = ResourceInUse();
        // Each plant is priced by its place in the order: for n = 3 the places 1, 2 and 3 are
        // added, and the label below asks for place 4. With n = 0 the total stays 0.
        for (int i = 1; i <= n; ++i) total_ += FossilPlantCost(used, i);
        lCost1->setText(Tr("Cost for next: ") + Fixed(FossilPlantCost(used, n + 1), 1));
    }
    bOK->setText(Tr("Build") + QStringLiteral(".  ") + Tr("Cost ") + Fixed(total_, 1));
    const int32_t plants = model_.GetExtraction(p, y, kind_) + Amount();
    lExtraction->setText(Tr("Total") + QStringLiteral(": ") + QString::number(plants));
    // Plants built 50 years earlier are the ones counted, so in 2050 those of 2000.
    lDecomissionNextTurn->setText(QString::number(model_.GetExtractionBuilt(p, y - 50, kind_)) +
                                  Tr(" will be decommissioned next turn"));
    // Requiring at least one plant also keeps the division below from dividing by zero.
    if (kind_ != 4 && plants >= 1) {
        const int reserves = fUtil ? fUtil->RoundSignificant(model_.ReservesWithinReach(p, kind_, level, 5))
                                   : model_.ReservesWithinReach(p, kind_, level, 5);
        // A whole-number division of reserves that may already be rounded: 1000 over 300 plants
        // gives 3 years before any further rounding.
        const int years = fUtil ? fUtil->RoundSignificant(reserves / plants) : reserves / plants;
        lReserves->setText(Tr("Reserves: ") + QString::number(reserves) + Tr(" (enough for ") + QString::number(years) +
                           Tr(" years of current extraction)"));
        lReserves->show();
    } else {
        lReserves->hide();
    }
    bTechPts->setText(turn::BuildScreen().researchCaption ? turn::BuildScreen().researchCaption(area_) : QString());
    // Load, then recalculate, then read the free budget: the budget has to come from the state
    // saved in Prepare().
    model_.SnapshotState("Load", 1);
    model_.Recalculate(p, y, false);
    const bool funds = model_.FreeBudget(p, y) > 0;
    bTechPts->setVisible(funds);
    iResearch->setVisible(funds);
}

void TfBuild1::slSecurityLevelChange() {
    const int standard = model_.GetValI(player_, year_, "NuclearPolicyStandard");
    // With a standard of 3, a drag to 2 goes back to 3. The signal is blocked so that this
    // correction doesn't call the handler again.
    if (slSecurityLevel->value() < standard) {
        const QSignalBlocker block(slSecurityLevel);
        slSecurityLevel->setValue(standard);
    }
    // Passes no proposal callback here. The costs follow the limits because they are worked out
    // from the amount.
    UpdateLimits(false);
    UpdateCosts();
}

void TfBuild1::bOKClick() {
    if (!AmountAcceptable()) return;
    // The total is that of the amount now shown, and the funds are those the order will meet.
    if (total_ > model_.FreeBudget(player_, year_)) {
        Warn(QStringLiteral("Not enough money"));
        return;
    }
    // Only closes the dialog with the OK result; no plants are ordered in this method.
    done(plat::mrOk);
}

void TfBuild1::bTechPtsClick() {
    // The research callback is optional. Preparing again afterwards takes a new snapshot, so later
    // cost updates start from the state after research, and the amount, limits and prices are
    // worked out afresh.
    if (turn::BuildScreen().research) turn::BuildScreen().research(area_);
    Prepare(kind_);
}
