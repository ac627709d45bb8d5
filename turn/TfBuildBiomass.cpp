// The fields dialog.
#include "turn/TfBuildBiomass.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/TfUtil.h"
#include "turn/BuildDialog.h"
#include "rules/DialogTrial.h"
#include "turn/TurnDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using plat::Tr;
using turn::Fixed;

// Shows a crop yield as a product of factors and lets the player change the farming intensity, the
// food policy, the food and energy split and hydroponics. Prepare reads the player and year and
// copies the model's whole state; after that the handlers write straight to the model, and
// RefreshView builds the labels from it again, so the widgets hold no state of their own. Closing
// goes through done, which drops the copy on mrOk and otherwise runs RestoreOnCancel first.
// Prepare has to run before the dialog is shown, because the handlers rely on the player, the year
// and the copy.
TfBuildBiomass* fBuildBiomass = nullptr;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 572;
constexpr int kRowHeight = 24;
// The slider holds whole numbers, so it carries the model's intensity times this scale. An
// intensity of 125 sits at 125000000 on the slider and is shown as 1.25, because RefreshView
// divides the model's figure by 100.
constexpr double kIntensityScale = 1000000;

const QColor kSoilGood(0, 94, 0);
const QColor kSoilFair(0, 0, 255);
const QColor kSoilPoor(255, 187, 119);
const QColor kSoilBad(255, 0, 0);
const QColor kStable(0, 0, 160);
const QColor kWorse(255, 9, 9);
const QColor kManual(0, 0, 255);
const QColor kAutomatic(0, 128, 0);

}  // namespace

// Lays out the widgets and connects them, but reads nothing from the model: the figures arrive
// with Prepare.
TfBuildBiomass::TfBuildBiomass(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfBuildBiomass"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QStringLiteral("Biomass"), QStringLiteral("lCaption"), plat::mrCancel)
        .Into(iToolBar, lCaption, bMinimize, bClose);

    i1 = new QLabel(this);
    i1->setObjectName(QStringLiteral("i1"));
    i1->setGeometry(12, 40, 220, 150);
    i1->setScaledContents(true);
    SetPicture(i1, QStringLiteral("Biomass.jpg"));

    bReq = plat::ui::MakeStandardButton(this, "bReq", QString(), QRect(12, 198, 220, 40));
    bReq->setToolTip(QStringLiteral("Demand will be met by adjusting farming intensity"));
    lAuto = plat::ui::MakeLabel(this, "lAuto", QRect(12, 242, 220, 46));
    lAuto->setWordWrap(true);
    lAuto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lAuto->setMargin(4);

    // The factors of the yield, one row each, multiplied together in the last row.
    pFields = new QFrame(this);
    pFields->setObjectName(QStringLiteral("pFields"));
    // Ten rows of 24 plus 16 make 256: eight factors, the total and the line on the soil's change.
    // Rows start 6 below the top edge, which leaves 10 under the last one. A further factor needs
    // a taller panel.
    pFields->setGeometry(244, 40, kWidth - 256, 10 * kRowHeight + 16);
    pFields->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pFields);
    const int captionW = 190;
    const int xX = 204;
    const int xValue = 218;
    const int valueW = 64;
    const int xNote = 290;
    const int noteW = pFields->width() - xNote - 8;
    // Builds one row and hands back its caption and value labels, so that a caller can keep
    // either. The index sets the height on the panel: row 7 starts at 6 + 7 * 24 = 174. Labels
    // placed beside a row repeat this sum by hand and must move along with it.
    auto row = [&](int i, const char* captionName, const char* caption, const char* valueName) {
        const int top = 6 + i * kRowHeight;
        QLabel* c = plat::ui::MakeLabel(pFields, captionName, QRect(10, top, captionW, kRowHeight),
                                        QString::fromLatin1(caption));
        // The sign is not returned, so its object name is the way to reach it later. Names count
        // from 1 while rows count from 0.
        plat::ui::MakeLabel(pFields, "", QRect(xX, top, 12, kRowHeight), QStringLiteral("x"))
            ->setObjectName(QStringLiteral("lX%1").arg(i + 1));
        QLabel* v = plat::ui::MakeLabel(pFields, valueName, QRect(xValue, top, valueW, kRowHeight));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return std::make_pair(c, v);
    };
    lBase = row(0, "lBaseC", "Agric. base", "lBase").second;
    lAgriculturalPractices = row(1, "lAgriculturalPracticesC", "Farming intensity", "lAgriculturalPractices").second;
    {
        const auto soil = row(2, "lSoilQuality", "Soil quality", "lSoilQualityP");
        lSoilQuality = soil.first;
        lSoilQualityP = soil.second;
    }
    iQuality = new QLabel(pFields);
    iQuality->setObjectName(QStringLiteral("iQuality"));
    iQuality->setGeometry(xNote, 6 + 2 * kRowHeight + 2, 20, 20);
    iQuality->setToolTip(QStringLiteral("Excellent soil quality! No further soil buildup required."));
    SetPicture(iQuality, QStringLiteral("SoilExcellent.bmp"));
    lYieldsThisTurn = row(3, "lYieldsThisTurnC", "Weather", "lYieldsThisTurn").second;
    lEvents = plat::ui::MakeLabel(pFields, "lEvents", QRect(xNote, 6 + 3 * kRowHeight, noteW, kRowHeight));
    lTechP = row(4, "lTechPC", "Techn. bonus", "lTechP").second;
    lEnergyShortages =
        plat::ui::MakeLabel(pFields, "lEnergyShortages", QRect(xNote, 6 + 4 * kRowHeight, noteW, kRowHeight),
                            QStringLiteral("Energy shortages"));
    vd::ui::SetTextColour(lEnergyShortages, kWorse);
    lPollutionP = row(5, "lPollutionPC", "Pollution", "lPollutionP").second;
    lProtectP = row(6, "lProtectPC", "Protected areas", "lProtectP").second;
    {
        const auto coast = row(7, "lCoastT", "Coast abandoned", "lCoast");
        lCoastT = coast.first;
        lCoast = coast.second;
        // Row 7 named its sign lX8. The number must follow the row's index: if this row moves and
        // the name stays, the lookup finds another row's sign, and RefreshView hides that one with
        // the coast.
        lCoastX = pFields->findChild<QLabel*>(QStringLiteral("lX8"));
        lCoastX->setObjectName(QStringLiteral("lCoastX"));
    }
    {
        const auto total = row(8, "lTotalC", "Yields this turn", "lTotal");
        plat::ui::SetBold(total.first, true);
        plat::ui::SetBold(total.second, true);
        lTotal = total.second;
    }
    lSoilQualityChange = plat::ui::MakeLabel(pFields, "lSoilQualityChange",
                                             QRect(10, 6 + 9 * kRowHeight, pFields->width() - 20, kRowHeight));

    const int sliderTop = 300;
    slAgriculturalPractices = new plat::Slider(Qt::Horizontal, this);
    slAgriculturalPractices->setObjectName(QStringLiteral("slAgriculturalPractices"));
    slAgriculturalPractices->setToolTip(QStringLiteral("Farming intensity"));
    slAgriculturalPractices->setGeometry(200, sliderTop, kWidth - 212, 28);
    plat::ui::MakeLabel(this, "lIntensityC", QRect(12, sliderTop, 184, 28), QStringLiteral("Farming intensity"));
    // In the model's terms this runs from 50 to 200, shown as 0.50 to 2.00, and a step of 5000000
    // moves the shown figure by 0.05.
    slAgriculturalPractices->setRange(50000000, 200000000);
    slAgriculturalPractices->setSingleStep(5000000);
    slAgriculturalPractices->setPageStep(5000000);
    slAgriculturalPractices->SetJumpsToPress(true);
    plat::ui::UseSliderPictures(slAgriculturalPractices);

    lFieldsUse = plat::ui::MakeLabel(this, "lFieldsUse", QRect(12, 340, kWidth - 24, 24));
    lFoodC = plat::ui::MakeLabel(this, "lFoodC", QRect(12, 368, 70, 28), QStringLiteral("Food"));
    lFoodProduction = plat::ui::MakeLabel(this, "lFoodProduction", QRect(84, 368, 70, 28));
    slFieldsArea = new plat::Slider(Qt::Horizontal, this);
    slFieldsArea->setObjectName(QStringLiteral("slFieldsArea"));
    slFieldsArea->setToolTip(QStringLiteral("Fields use: food or energy?"));
    slFieldsArea->setGeometry(160, 368, kWidth - 340, 28);
    // The position goes to the model unscaled, so this slider can give energy crops no more than
    // 75. Prepare and RefreshView set the same maximum again, and the three places must agree.
    slFieldsArea->setRange(0, 75);
    slFieldsArea->SetJumpsToPress(true);
    plat::ui::UseSliderPictures(slFieldsArea);
    lEnergyC = plat::ui::MakeLabel(this, "lEnergyC", QRect(kWidth - 172, 368, 90, 28), QStringLiteral("Energy"));
    lEnergyC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lFieldsEnergy = plat::ui::MakeLabel(this, "lFieldsEnergy", QRect(kWidth - 78, 368, 66, 28));
    lFieldsEnergy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {lFoodProduction, lFieldsEnergy}) plat::ui::SetBold(l, true);

    const int hydroTop = 410;
    iHydroponics = new QLabel(this);
    iHydroponics->setObjectName(QStringLiteral("iHydroponics"));
    iHydroponics->setGeometry(12, hydroTop, 52, 36);
    iHydroponics->setScaledContents(true);
    SetPicture(iHydroponics, QStringLiteral("AlgaePlant.jpg"));
    bHydroponics =
        plat::ui::MakeStandardButton(this, "bHydroponics", QStringLiteral("Hydroponics"), QRect(72, hydroTop, 280, 36));
    lHydroponics = plat::ui::MakeLabel(this, "lHydroponics", QRect(362, hydroTop, 90, 36));
    lCaptionTotal_H =
        plat::ui::MakeLabel(this, "lCaptionTotal_H", QRect(460, hydroTop, 120, 36), QStringLiteral("Total"));
    lCaptionTotal_H->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lTotal_H = plat::ui::MakeLabel(this, "lTotal_H", QRect(588, hydroTop, 120, 36));
    plat::ui::SetBold(lTotal_H, true);

    pForest = new QFrame(this);
    pForest->setObjectName(QStringLiteral("pForest"));
    pForest->setGeometry(12, 456, kWidth - 24, 40);
    pForest->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pForest);
    lForestC = plat::ui::MakeLabel(pForest, "lForestC", QRect(10, 4, pForest->width() - 120, 32),
                                   QStringLiteral("Forests && other natural biomass energy"));
    lForestEnSust = plat::ui::MakeLabel(pForest, "lForestEnSust", QRect(pForest->width() - 104, 4, 94, 32));
    lForestEnSust->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plat::ui::SetBold(lForestEnSust, true);

    bOK =
        plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Confirm"), QRect(12, kHeight - 62, kWidth - 24 - 190, 48));
    bCancel = plat::ui::MakeCancelButton(this, "bCancel", QStringLiteral("Cancel"),
                                         QRect(kWidth - 192, kHeight - 62, 180, 48));
    // The signals are connected last, after the ranges are set, so that a slider moving to its new
    // minimum during construction cannot reach a handler and write to the model.
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bHydroponics, &QPushButton::clicked, this, plat::Guarded([this] { bHydroponicsClick(); }));
    connect(slAgriculturalPractices, &plat::Slider::Changed, this,
            plat::Guarded([this] { slAgriculturalPracticesChange(); }));
    connect(slFieldsArea, &plat::Slider::Changed, this, plat::Guarded([this] { slFieldsAreaChange(); }));
}

TfBuildBiomass::~TfBuildBiomass() = default;

// The "&&" of the forests' caption is its translation key; the player sees one ampersand.
void TfBuildBiomass::FitTexts() {
    lForestC->setText(Tr("Forests && other natural biomass energy").replace(QStringLiteral("&&"), QStringLiteral("&")));
}

// Starts a session for the current player and year. It takes the copy for Cancel, clears the mark
// of a change, and ends in RefreshView, which fills in the figures not set here.
void TfBuildBiomass::Prepare() {
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    // The copy is taken before the widgets are filled, so it holds the model as it was before this
    // dialog could touch it.
    KeepStateForCancel();
    changed_ = false;
    // Kept apart from the copy, because a hydroponics order renews the copy at a moment when the
    // fields may already have been moved.
    areaAtPrepare_ = model_.GetFieldsEnergyArea(player_, year_);
    {
        // Without the blocker, setting the slider would run slFieldsAreaChange, which recalculates
        // the year and marks the dialog as changed before the player has done anything.
        const QSignalBlocker block(slFieldsArea);
        slFieldsArea->setMaximum(75);
        slFieldsArea->setValue(model_.GetFieldsEnergyArea(player_, year_));
    }
    lFieldsUse->setText(Tr("Fields use") + QStringLiteral(" ") + Tr("(Food to Energy conversion ratio 3:1)"));
    iQuality->setVisible(model_.GetSoilQuality(player_, year_) >= 100);
    // Two separate questions: availability decides whether the hydroponics widgets are seen at
    // all, research whether the button can be pressed. The button can therefore be visible but
    // disabled.
    const bool hydroponics = model_.IsAvailable(player_, year_, "Hydroponics");
    for (QWidget* w : {static_cast<QWidget*>(bHydroponics), static_cast<QWidget*>(iHydroponics),
                       static_cast<QWidget*>(lHydroponics), static_cast<QWidget*>(lCaptionTotal_H),
                       static_cast<QWidget*>(lTotal_H)})
        w->setVisible(hydroponics);
    bHydroponics->setEnabled(model_.AvailableByResearch(player_, year_, "Hydroponics"));
    bHydroponics->setText(Tr("Hydroponics") + QStringLiteral(" [") + Fixed(model_.CostByResearch0x3(player_, year_), 1) +
                          QStringLiteral("]"));
    // The food policy needs the decision dialog.
    const turn::TurnDialogs& d = turn::RegisteredTurnDialogs();
    // The same two hooks are tested again in bReqClick, so a click without them does nothing.
    bReq->setEnabled(d.prepareDecision && d.showDecision);
    RefreshView();
}

// Works out the yield here from the model's separate factors and fills the labels. It runs after
// each change made through the dialog, so it must not set off the handlers itself: the fields
// slider has its signals blocked and the intensity slider is moved under busy_.
void TfBuildBiomass::RefreshView() {
    const int p = player_;
    const int y = year_;
    TfFunc& f = model_;
    {
        const QSignalBlocker block(slFieldsArea);
        slFieldsArea->setMaximum(75);
    }
    // Policies 0 to 4 have names. Other values fall to the default, among them the -1 that the
    // intensity slider writes, and the button then shows the fixed intensity, such as x 1.25 for
    // 125 in the model.
    const int32_t policy = f.GetAgriculturalPracticesReq(p, y);
    const double intensity = f.GetAgriculturalPractices(p, y) / 100;
    switch (policy) {
        case 0: bReq->setText(Tr("Harsh rationing")); break;
        case 1: bReq->setText(Tr("Moderate rationing")); break;
        case 2: bReq->setText(Tr("As required")); break;
        case 3: bReq->setText(Tr("Abundant production")); break;
        case 4: bReq->setText(Tr("Cornucopian production")); break;
        default: bReq->setText(Tr("Const. set intensity") + QStringLiteral(" x") + Fixed(intensity, 2)); break;
    }

    // The turn's events that touch the harvest, in this order.
    static const std::pair<const char*, const char*> kEvents[] = {
        {"Drought", "Drought"}, {"FlashFloods", "Flash floods"}, {"DeadlyVirus", "Plague"},
        {"DeadlyVirus_Other", "Plague"}, {"War", "War"}, {"WarNuclear", "Nuclear war"}};
    // Runs parallel to kEvents, entry by entry, so an event added there needs its text at the same
    // index here. The first event found takes its text from kEvents and later ones from here:
    // drought and war together give "Drought, war".
    static const char* const kLater[] = {", drought", ", flash floods", ", plague", ", plague", ", war", ", nuclear war"};
    QString events;
    for (std::size_t i = 0; i < std::size(kEvents); ++i) {
        if (!f.EventHappens(p, y, kEvents[i].first)) continue;
        events += events.isEmpty() ? Tr(kEvents[i].second) : Tr(kLater[i]);
    }
    lEvents->setText(events);

    const double base = f.GetCropYield(p, y);
    const int32_t quality = f.GetSoilQuality(p, y);
    const double s = std::min<double>(100, quality);
    // The yield rises steeply on poor soil and flattens towards 100: quality 0 gives 0.0625, 25
    // gives 0.5625, 50 gives 0.8125 and 100 gives exactly 1. The cap on s keeps a quality above
    // 100 from lifting the factor past 1.
    const double soil = (106.25 - 100 * vd::Pow(2, -s / 25)) / 100;
    const double weather = f.GetAgriculturalYieldsForTurn(p, y) / 100.0;
    const double shortageFactor = f.EnergyShortageFoodFactor(p, y);
    // A shortage of energy eats only into the part of the bonus above 0.5. With a research yield
    // of 1.5 and a shortage factor of 0.8 the result is 0.8 * 1.0 + 0.5 = 1.3; with a shortage
    // factor of 0 it would be 0.5, and with 1 the research yield stays whole.
    const double tech = shortageFactor * (f.YieldByResearch(p, y) - 0.5) + 0.5;
    const double pollution = f.PollutionFoodFactor(p, y);
    const double protection = f.HabitatProtectionFoodFactor(p, y);
    const bool evacuated = f.GetValI(p, y, "EvacuateCoast") > 0;
    // An abandoned coast costs a tenth of the yield. Otherwise the factor is a neutral 1, so the
    // product below needs no special case while the row is hidden.
    const double coast = evacuated ? 0.9 : 1.0;
    // The product uses the unrounded factors and is rounded once at the end, so multiplying the
    // two-decimal figures on the panel by hand can give a slightly different total.
    const double total = std::nearbyint(base * intensity * tech * pollution * soil * weather * protection * coast);
    lBase->setText(Fixed(base, 0));
    lAgriculturalPractices->setText(Fixed(intensity, 2));
    lSoilQualityP->setText(Fixed(soil, 2));
    lYieldsThisTurn->setText(Fixed(weather, 2));
    lTechP->setText(Fixed(tech, 2));
    // A loss of one percent or less is not announced, though it still counts in the technology
    // factor.
    lEnergyShortages->setVisible(shortageFactor < 0.99);
    lPollutionP->setText(Fixed(pollution, 2));
    lProtectP->setText(Fixed(protection, 2));

    lSoilQuality->setText(Tr("Soil quality") + QStringLiteral("(") + QString::number(quality) + QStringLiteral("%)"));
    // The tests run from the highest bound down and the last one that holds wins, so their order
    // matters. Quality 8 passes all three and ends as bad, 30 ends as poor, and 71 keeps the good
    // colour.
    QColor soilColour = kSoilGood;
    if (quality <= 70) soilColour = kSoilFair;
    if (quality <= 30) soilColour = kSoilPoor;
    if (quality <= 10) soilColour = kSoilBad;
    // The poor soil's orange does not read on the panel's paper: it stands on a ground of its own.
    plat::skin::SetTextColourOnGround(lSoilQualityP, soilColour, plat::skin::kPaper);
    plat::ui::SetBold(lSoilQualityP, quality >= 100);
    iQuality->setVisible(quality >= 100);

    lAuto->setText(policy < 0 ? Tr("Manual control of farming intensity") : Tr("Automatic control of farming intensity"));
    // Blue and green do not read on the window's dark ground: the line stands on paper.
    plat::skin::SetTextColourOnGround(lAuto, policy < 0 ? kManual : kAutomatic, plat::skin::kInk);

    // The model counts a loss as positive, the player reads it as negative: a degradation of 0.5
    // is shown as -0.50.
    const double d = -f.SoilDegradation(p, y);
    const QString shown = Fixed(d, 2);
    // Stable is set first and stays unless a branch below replaces it.
    lSoilQualityChange->setText(Tr("Soil quality stable"));
    vd::ui::SetTextColour(lSoilQualityChange, kStable);
    // Both decimal signs are tested, because the text follows the number format in use. The bounds
    // inside are a second hurdle: a change of 0.008 may be shown as 0.01, yet it is not above 0.01
    // and still counts as stable.
    if (shown != QStringLiteral("0.00") && shown != QStringLiteral("0,00")) {
        if (d < -0.01) {
            lSoilQualityChange->setText(Tr("soil quality deterioration: ") + shown + Tr("% a year"));
            vd::ui::SetTextColour(lSoilQualityChange, kWorse);
        } else if (d > 0.01) {
            lSoilQualityChange->setText(Tr("soil quality improvement: ") + shown + Tr("% a year"));
            vd::ui::SetTextColour(lSoilQualityChange, kSoilGood);
        }
    }

    for (QLabel* l : {lCoastT, lCoastX, lCoast}) l->setVisible(evacuated);
    lCoast->setText(Fixed(coast, 2));
    lTotal->setText(Fixed(total, 0));
    const int32_t hydroponics = f.GetExtraction(p, y, 10);
    lHydroponics->setText(QString::number(hydroponics));
    // Hydroponic food is added after the multiplication, so weather, soil and the other factors of
    // the fields do not scale it here.
    lTotal_H->setText(Fixed(hydroponics + total, 0));

    {
        // The slider's signal still goes out, but slAgriculturalPracticesChange returns at once
        // while busy_ is set. Without this, any refresh would turn an automatic food policy into
        // manual control.
        const plat::FlagGuard guard(busy_);
        slAgriculturalPractices->setValue(vd::Round32(f.GetAgriculturalPractices(p, y) * kIntensityScale));
    }
    // Food and energy come from the same call with the same flags and differ only in the letter,
    // so the two figures beside the slider stay comparable.
    lFoodProduction->setText(QString::number(vd::Round32(f.FoodProduction(p, y, "F", true, true, false))));
    lFieldsEnergy->setText(QString::number(vd::Round32(f.FoodProduction(p, y, "E", true, true, false))));
    lForestEnSust->setText(QString::number(f.BiomassPlantations(p, y)));
    if (turn::BuildScreen().refresh) turn::BuildScreen().refresh(vd::RefreshMode::Redraw);
}

// Only a change by the player's hand sets the intensity and switches the food policy to manual
// control; the view moving the slider to the model's intensity leaves the model alone.
void TfBuildBiomass::slAgriculturalPracticesChange() {
    if (busy_) return;
    model_.SetAgriculturalPractices(slAgriculturalPractices->value() / kIntensityScale);
    model_.SetAgriculturalPracticesReq(player_, year_, -1);
    RefreshAfterChange();
}

void TfBuildBiomass::slFieldsAreaChange() {
    // The new split has to be in the model before the recalculation, and the recalculation done
    // before the view reads the production figures.
    model_.SetFieldsEnergyArea(slFieldsArea->value());
    model_.Recalculate(player_, year_, true);
    RefreshAfterChange();
}

// Hands the choice of food policy to the decision dialog. Its outcome is not returned here, so the
// view is refreshed even if the player chose nothing, and the dialog then counts as changed.
void TfBuildBiomass::bReqClick() {
    const turn::TurnDialogs& d = turn::RegisteredTurnDialogs();
    if (!d.prepareDecision || !d.showDecision) return;
    d.prepareDecision(rules::DecisionKind::FoodPolicy, true, 0);
    d.showDecision();
    RefreshAfterChange();
}

void TfBuildBiomass::bHydroponicsClick() {
    // Both figures are noted before the build dialog opens. If either differs afterwards,
    // something was ordered, and the copy for Cancel is renewed.
    const int32_t built = model_.GetExtractionBuilt(player_, year_, 10);
    const int32_t points = model_.RestoreNoMax;
    // The comparison follows directly, so this call has to return only after the player has
    // finished with the build dialog.
    if (turn::BuildScreen().openBuildDialog) turn::BuildScreen().openBuildDialog(15);
    // An order is booked and stands in the turn's restore points: Cancel keeps it, with the
    // state it was ordered in, and still puts the fields back.
    if (model_.GetExtractionBuilt(player_, year_, 10) != built || model_.RestoreNoMax != points) KeepStateForCancel();
    RefreshAfterChange();
}

// Makes the present model the state that Cancel returns to. A second call overwrites the earlier
// copy instead of adding one, so the state from Prepare is gone after an order, apart from
// areaAtPrepare_.
void TfBuildBiomass::KeepStateForCancel() {
    if (kept_)
        kept_->Take(model_);
    else
        kept_ = std::make_unique<rules::WholeStateCopy>(model_);
}

void TfBuildBiomass::RefreshAfterChange() {
    changed_ = true;
    RefreshView();
}

// The confirm, cancel and close paths meet here. The copy is released before the base class
// finishes, so a repeated call finds none and restores nothing; the same test covers a dialog
// closed without Prepare.
void TfBuildBiomass::done(int result) {
    if (result != plat::mrOk && kept_) RestoreOnCancel();
    kept_.reset();
    plat::SkinnedWindow::done(result);
}

// Moving the fields recomputes the whole year, which also steps the year's gases, the climate
// and the world's prices and may cut food exports: putting the split back alone would leave all
// of that as the other split made it. So the whole state goes back, and what the player keeps
// is written into it again.
void TfBuildBiomass::RestoreOnCancel() {
    const int p = player_;
    const int y = year_;
    // Both must be read before the restore, which overwrites them with the older values.
    const int32_t policy = model_.GetAgriculturalPracticesReq(p, y);
    const double intensity = model_.GetAgriculturalPractices(p, y);
    kept_->Restore(model_);
    // Snapshot slot 1 came back with the rest, but the turn screen behind still shows what the
    // dialog did: marked as unlike the model, it makes the screen's next refresh draw it anew.
    if (changed_) model_.SetValI(p, vd::kSnapshotYear1, "Welfare", -1);
    // Example: the dialog opens with 20, the player moves to 40 and orders hydroponics, so the
    // copy holds 40. The restore brings back 40, and this step returns it to 20. Without an order
    // the two are equal and the recalculation is spared.
    if (model_.GetFieldsEnergyArea(p, y) != areaAtPrepare_) {
        // Kept since a hydroponics order, with the fields as they were then.
        model_.SetFieldsEnergyArea(areaAtPrepare_);
        model_.Recalculate(p, y, true);
    }
    const bool manual = policy < 0;
    // Under an automatic policy a differing intensity alone is no reason to write. Example: policy
    // 2 came back from the copy, but the player had dragged the slider to 130; the policy read
    // earlier is -1, so 130 and -1 are written again.
    if (policy != model_.GetAgriculturalPracticesReq(p, y) ||
        (manual && intensity != model_.GetAgriculturalPractices(p, y))) {
        if (manual) model_.SetAgriculturalPractices(intensity);
        model_.SetAgriculturalPracticesReq(p, y, policy);
        // Runs last, so that the year is worked out with the policy put back above. If nothing
        // differed, the restored state is left exactly as it came from the copy.
        model_.Recalculate(p, y, false);
    }
}
