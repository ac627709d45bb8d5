// The money-shortage dialog.
#include "outcome/events/TfEventsNoMoney.h"

#include "model/Numeric.h"
#include "model/TfFunc.h"
#include "outcome/events/EventWidgets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "shell/GameWindows.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>

// Builds the dialog in which the player makes up a shortage of money, with a label, a control and
// an amount on each line. A control's signal goes through Run, which calls its handler and then
// has UpdateBudget work out all amounts again from the model. The handlers write to the current
// year and to the snapshot year alike. FPlayer and FYear are set by UpdateBudget, so it has to
// run, with rebuild true, before a handler can reach the right region and before the lists show
// the stored values. PackLines then closes the gaps left by hidden lines.
TfEventsNoMoney* fEventsNoMoney = nullptr;

using namespace vd::events;

namespace {

// Row n starts at kRowTop + n * kRowStep inside pLines, so row 3 starts at 10 + 3 * 38 = 124. The
// constructor and PackLines both work from these two numbers, which keeps the spacing the same
// before and after lines are hidden.
constexpr int kRowTop = 10;
constexpr int kRowStep = 38;
constexpr int kLabelLeft = 12;
constexpr int kLabelWidth = 236;
// The three columns run from 12 to 248, from 254 to 744 and from 752 to 862. The frame is 900 - 24
// = 876 wide, which leaves 14 at the right.
constexpr int kControlLeft = 254;
constexpr int kControlWidth = 490;
constexpr int kAmountLeft = 752;
constexpr int kAmountWidth = 110;

const QColor kInk{49, 34, 21};
const std::uint32_t kLightGreen = 11468749;
const std::uint32_t kRed = 592383;
const std::uint32_t kGreen = 4227072;

// The taxation and stimulus items by GDPGrowthModifier value 0..10.
const char* const kModifierItems[] = {
    "Prefer income over GDP growth (income +50% GDP, GDP growth -7.5%/y)",
    "Prefer income over GDP growth (income +40% GDP, GDP growth -6.0%/y)",
    "Prefer income over GDP growth (income +30% GDP, GDP growth -4.5%/y)",
    "Prefer income over GDP growth (income +20% GDP, GDP growth -3.0%/y)",
    "Prefer income over GDP growth (income +10% GDP, GDP growth -1.5%/y)",
    "Strive for balanced GDP growth",
    "Small stimulus package (cost 10% GDP, GDP growth +1.0%/y)",
    "Medium stimulus package (cost 20% GDP, GDP growth +1.8%/y)",
    "Large stimulus package (cost 30% GDP, GDP growth +2.5%/y)",
    "Very large stimulus (cost 40% GDP, GDP growth +3.1%/y)",
    "Huge stimulus (cost 50% GDP, GDP growth +3.5%/y)",
};
// An item's position is the value stored for the policy: UpdateBudget selects by the stored number
// and the handler writes the index back. Reordering the items would change what existing values
// mean. The same holds for the two lists below.
const char* const kSecurityItems[] = {"We don't need security forces",     "'War on terror' level 1 security",
                                      "'War on terror' level 2 security", "'War on terror' level 3 security",
                                      "'War on terror' level 4 security", "'War on terror' level 5 security"};
const char* const kStabilityItems[] = {"No additional actions", "Moderate actions", "Decisive actions"};
const char* const kMedicalItems[] = {"Don't provide medical protection",
                                     "Provide basic medical protection (cost 500/cap.)",
                                     "Provide good medical protection (cost 1000/cap.)",
                                     "Provide very good medical protection (cost 2000/cap.)",
                                     "Provide the best available medical protection (cost 5000/cap.)"};

QString Whole(double x) { return ui::Fixed(x, 0); }

// A change of the funds with its sign: "+120", "-45", "0".
QString Signed(double x) {
    // Rounding comes before the choice of sign, so 0.4 gives "0" and not "+0". A negative number
    // brings its minus from Whole.
    const double r = std::nearbyint(x);
    return (r > 0 ? QStringLiteral("+") : QString()) + Whole(r);
}

template <std::size_t N>
void FillItems(plat::ComboBox* combo, const char* const (&items)[N]) {
    // Text and data start out as the same English string. TranslateItems later replaces the text
    // alone, so the data stays usable as the key for the translation.
    for (const char* item : items) combo->addItem(QString::fromLatin1(item), QString::fromLatin1(item));
}

// Translates a list's items from the English each carries, keeping the selection.
void TranslateItems(plat::ComboBox* combo) {
    // Held back so that relabelling the items cannot run the list's handler and write to the
    // model.
    const QSignalBlocker block(combo);
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemText(i, plat::Tr(combo->itemData(i).toString().toStdString()));
}

}  // namespace

// Makes the widgets once, each line in its own row, without asking the model for anything. The
// amounts stay empty until UpdateBudget runs.
TfEventsNoMoney::TfEventsNoMoney(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfEventsNoMoney"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lTitle"), plat::mrOk)
        .Into(iToolBar, lTitle, bMinimize, bClose);

    lCaption = plat::ui::MakeLabel(this, QStringLiteral("lCaption"), QRect(16, 36, kWidth - 32, 28), {},
                                   ui::Look(Qt::AlignLeft, 18, true, ui::FromNumber(kLightGreen)));

    pLines = new QFrame(this);
    pLines->setObjectName(QStringLiteral("pLines"));
    // Eight rows of 38 and 14 more give 318, the height with every line present. PackLines sets
    // the height again from the lines that remain.
    pLines->setGeometry(12, 70, kWidth - 24, 8 * kRowStep + 14);
    pLines->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    vd::ui::MakePaperPanel(pLines);

    int row = 0;
    // These builders read row by reference, so the label, control and amount of one line must be
    // made before row goes up, or they would land on different lines.
    auto label = [&](const char* name, const char* text) {
        return plat::ui::MakeLabel(pLines, QString::fromLatin1(name),
                                   QRect(kLabelLeft, kRowTop + row * kRowStep, kLabelWidth, 30),
                                   QString::fromLatin1(text), ui::Look(Qt::AlignLeft, 14, true, kInk));
    };
    auto amount = [&](const char* name) {
        return plat::ui::MakeLabel(pLines, QString::fromLatin1(name),
                                   QRect(kAmountLeft, kRowTop + row * kRowStep, kAmountWidth, 30), {},
                                   ui::Look(Qt::AlignRight, 14, true, kInk));
    };
    auto button = [&](const char* name, const char* caption, void (TfEventsNoMoney::*handler)()) {
        auto* b = plat::ui::MakeStandardButton(pLines, name, QString::fromLatin1(caption),
                                               QRect(kControlLeft, kRowTop + row * kRowStep, kControlWidth, 30));
        b->setCursor(Qt::PointingHandCursor);
        // The member pointer is captured by value because the lambda outlives this constructor.
        // Passing this as the context ends the connection together with the dialog.
        connect(b, &QPushButton::clicked, this, [this, handler] { Run(handler); });
        return b;
    };
    auto combo = [&](const char* name, void (TfEventsNoMoney::*handler)()) {
        auto* c = new plat::ComboBox(pLines);
        c->setObjectName(QString::fromLatin1(name));
        // A list is 24 high beside widgets of 30, so it stands 3 lower to be centred on its line.
        // PackLines adds the same 3 when it moves the line.
        c->setGeometry(kControlLeft, kRowTop + row * kRowStep + 3, kControlWidth, 24);
        c->setFont(ui::Face(13, false));
        connect(c, &plat::ComboBox::Changed, this, [this, handler] { Run(handler); });
        return c;
    };

    lWelfare = label("lWelfare", "Welfare cost");
    bWelfare = button("bWelfare", "Reduce welfare spendings", &TfEventsNoMoney::bWelfareClick);
    lWelfareCost = amount("lWelfareCost");
    ++row;
    lGDPGrowthModifier = label("lGDPGrowthModifier", "Taxation/ Stimulation");
    // Left without items here, since the modifiers on offer depend on the region's wealth;
    // UpdateBudget fills the list on a rebuild.
    cbGDPGrowthModifier = combo("cbGDPGrowthModifier", &TfEventsNoMoney::cbGDPGrowthModifierChange);
    lGDPGrowthModifierCost = amount("lGDPGrowthModifierCost");
    ++row;
    lGeoengineering = label("lGeoengineering", "Geoengineering cost");
    bGeoengineering = button("bGeoengineering", "Reduce geoengineering", &TfEventsNoMoney::bGeoengineeringClick);
    lGeoengineeringCost = amount("lGeoengineeringCost");
    ++row;
    lSecurity = label("lSecurity", "Security cost");
    cbSecurity = combo("cbSecurity", &TfEventsNoMoney::cbSecurityChange);
    FillItems(cbSecurity, kSecurityItems);
    lSecurityCost = amount("lSecurityCost");
    ++row;
    lStability = label("lStability", "Stability cost");
    cbStability = combo("cbStability", &TfEventsNoMoney::cbStabilityChange);
    FillItems(cbStability, kStabilityItems);
    lStabilityCost = amount("lStabilityCost");
    ++row;
    lMedical = label("lMedical", "Bio pollution medical protection cost");
    cbMedical = combo("cbMedical", &TfEventsNoMoney::cbMedicalChange);
    FillItems(cbMedical, kMedicalItems);
    lMedicalCost = amount("lMedicalCost");
    ++row;
    lDebtInterest = label("lDebtInterest", "Debt interest");
    bDefault = button("bDefault", "Default", &TfEventsNoMoney::bDefaultClick);
    lDebtCost = amount("lDebtCost");
    ++row;
    lBorrow = label("lBorrow", "Loan available");
    bBorrow = button("bBorrow", "Borrow money", &TfEventsNoMoney::bBorrowClick);
    lLoanAv = amount("lLoanAv");
    for (QLabel* l : {lWelfare, lGDPGrowthModifier, lGeoengineering, lSecurity, lStability, lMedical, lDebtInterest,
                      lBorrow})
        l->setWordWrap(true);

    // Only a first position: PackLines sets the button's top again from the height it works out.
    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Close"), QRect(12, kHeight - 52, kWidth - 24, 44));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrOk); }));
}

void TfEventsNoMoney::Run(void (TfEventsNoMoney::*handler)()) {
    // If the handler throws, the recomputation after it is skipped. False leaves the items and
    // selections of the lists as they are, since the player has just set them.
    plat::RunGuarded([&] {
        (this->*handler)();
        UpdateBudget(false);
    });
}

// The list offers consecutive values from firstModifier_ on, so item 2 with firstModifier_ 1 means
// modifier 3. The answer holds only until the next rebuild, which may move the start.
int TfEventsNoMoney::ModifierOfItem(int index) const { return index + firstModifier_; }

void TfEventsNoMoney::SetKey(const char* key, int value) {
    // Suits settings whose snapshot may take the very value chosen. Welfare is different, as a
    // page of the events screen raises it again, so bWelfareClick works out the snapshot's value
    // separately.
    model_.SetValI(FPlayer, FYear, key, value);
    model_.SetValI(FPlayer, vd::kSnapshotYear1, key, value);
}

// The caption bar names the game and the player at this machine, as every window's does.
void TfEventsNoMoney::FormShow() { lTitle->setText(plat::Tr("Verdanth; ") + plat::PlayerName()); }

void TfEventsNoMoney::UpdateBudget(bool rebuild) {
    TfFunc& f = model_;
    // Read anew on each call. The handlers write to these two fields' player and year, which are
    // therefore the ones last shown.
    FPlayer = f.GetCurrentPlayer();
    FYear = f.GetCurrentYear();
    const int p = FPlayer;
    const int y = FYear;
    const double w = f.GDPPerCapita(p, y);
    if (fInputData) fInputData->RefreshScreen(vd::RefreshMode::Redraw);

    const double funds = f.FreeBudget(p, y);
    // A budget of exactly zero counts as sufficient. A shortage is printed with the minus of the
    // number itself.
    if (funds >= 0) {
        lCaption->setText(plat::Tr("Sufficient funds: ") + Whole(funds));
        ui::SetTextColour(lCaption, ui::FromNumber(kLightGreen));
    } else {
        lCaption->setText(plat::Tr("Money shortage: ") + Whole(funds));
        ui::SetTextColour(lCaption, ui::FromNumber(kRed));
    }

    lWelfareCost->setText(QStringLiteral("-") + Whole(f.WelfareCost(p, y)));
    bWelfare->setText(plat::Tr("Reduce welfare spendings") + QStringLiteral(" (") + Whole(-f.WelfareLowerSaving()) +
                      QStringLiteral(")"));
    // The step is taken beneath a rise chosen on the welfare page: with no welfare beneath it,
    // the rise is all there is to cut, and the page would only put it back.
    bWelfare->setEnabled(f.GetWelfare(p, y) > 0 && f.GetWelfare(p, vd::kSnapshotYear1) > 0);

    if (rebuild) {
        // Clearing, filling and selecting all change the current index. Without the block they
        // could run cbGDPGrowthModifierChange and store a modifier that the player never chose.
        const QSignalBlocker block(cbGDPGrowthModifier);
        // The choice widens with wealth and stays centred on the balanced value 5: above 20 the
        // list covers 0 to 10, at 12 it covers 1 to 9, and at 2 or less 4 to 6. A value on a bound
        // takes the narrower range, so exactly 10 gives firstModifier_ 2.
        firstModifier_ = w > 20 ? 0 : w > 10 ? 1 : w > 5 ? 2 : w > 2 ? 3 : 4;
        cbGDPGrowthModifier->clear();
        for (int v = firstModifier_; v <= 10 - firstModifier_; ++v)
            cbGDPGrowthModifier->addItem(plat::Tr(kModifierItems[v]), QString::fromLatin1(kModifierItems[v]));
        // A value the list does not offer at this wealth selects no item; it stays as stored
        // until the player picks one.
        const int stored = f.GetValI(p, y, "GDPGrowthModifier");
        // With firstModifier_ 4 the list has three items, so a stored 7 gives index 3, which is
        // past the end and leaves nothing selected.
        const int index = stored - firstModifier_;
        cbGDPGrowthModifier->setCurrentIndex(index >= 0 && index < cbGDPGrowthModifier->count() ? index : -1);
    }
    const int index = cbGDPGrowthModifier->currentIndex();
    // With no item selected, the stored modifier still decides the amount shown.
    const int modifier = index >= 0 ? ModifierOfItem(index) : f.GetValI(p, y, "GDPGrowthModifier");
    // The modifier is part of the action's name, as in GetGDPStimMod7. The sign is turned to show
    // the effect on the funds: a cost of 40 becomes a red -40, a cost of -40 a green +40.
    const double c = -double(f.ActionCost(p, y, "GetGDPStimMod" + std::to_string(modifier)));
    lGDPGrowthModifierCost->setText(c >= 0 ? QStringLiteral("+") + Whole(c) : Whole(c));
    ui::SetTextColour(lGDPGrowthModifierCost, ui::FromNumber(c >= 0 ? kGreen : kRed));

    // Each of the next four lines stands only while its condition holds, at every recomputation:
    // the last step of the projects, or a policy set to nothing, takes its line away.
    const int level = f.GetGeoengineering(p, y);
    const bool geo = f.IsAvailable(p, y, "Climate") && level > 0;
    // The casts give the braced list a single element type; from three different pointer types the
    // compiler could not deduce one.
    for (QWidget* wdg : {static_cast<QWidget*>(lGeoengineering), static_cast<QWidget*>(bGeoengineering),
                         static_cast<QWidget*>(lGeoengineeringCost)})
        wdg->setVisible(geo);
    if (geo) {
        lGeoengineeringCost->setText(QStringLiteral("-") + Whole(f.GeoengineeringCost(p, y)));
        // Level 1 is the last step, so the caption then speaks of stopping the projects.
        bGeoengineering->setText(plat::Tr(level == 1 ? "Stop geoengineering projects" : "Reduce geoengineering projects") +
                                 QStringLiteral(" (") + Whole(-f.GeoengineeringUnitRefund()) + QStringLiteral(")"));
        bGeoengineering->setEnabled(true);
    }

    // Refreshes one policy line: the selection only on a rebuild, the amount and visibility each
    // time. The medical line goes by whether the pollution is present and tracked, so it can stand
    // with a cost of 0; the other two disappear below a cost of 1.
    auto policy = [&](plat::ComboBox* combo, QLabel* name, QLabel* cost, const char* key, bool medical) {
        if (rebuild) {
            TranslateItems(combo);
            const QSignalBlocker block(combo);
            // A stored value outside the list shows as the nearest item: with six security items,
            // 9 selects item 5. The model keeps its 9 until the player picks something.
            combo->setCurrentIndex(std::clamp(f.GetValI(p, y, key), 0, combo->count() - 1));
        }
        const int32_t amount = f.ActionCost(p, y, key);
        // The amount is a whole number, so this test passes from 1 upwards and 0 is shown without
        // a minus.
        cost->setText(amount > 0.001 ? QStringLiteral("-") + Whole(amount) : Whole(amount));
        const bool visible =
            medical ? f.IsAvailable(p, y, "PollutionPersistent") && f.IsTrackPollutionPersistent : amount >= 1;
        for (QWidget* wdg : {static_cast<QWidget*>(combo), static_cast<QWidget*>(name), static_cast<QWidget*>(cost)})
            wdg->setVisible(visible);
    };
    policy(cbSecurity, lSecurity, lSecurityCost, "WarOnTerror", false);
    policy(cbStability, lStability, lStabilityCost, "Stability", false);
    policy(cbMedical, lMedical, lMedicalCost, "MedicalPersistentPollutionProtection", true);

    // The money booked on the debt this turn, as it counts in the funds: borrowed or withdrawn
    // money adds to them, repaid or saved money is taken from them.
    const int32_t booked = f.GetDebtThisYear(p, y);
    // Zero takes the second wording too, with a plain "0" in the ordinary ink.
    lDebtInterest->setText(plat::Tr(booked > 0 ? "Borrowed or withdrawn this turn" : "Repaid or saved this turn"));
    lDebtCost->setText(Signed(booked));
    ui::SetTextColour(lDebtCost, booked > 0 ? ui::FromNumber(kGreen) : booked < 0 ? ui::FromNumber(kRed) : kInk);
    // Default can be pressed only when the turn's booking is negative and a decision window is
    // registered.
    bDefault->setEnabled(booked < 0 && bool(shell::RegisteredGameWindows().showDecision));
    const bool bank = bool(turn::RegisteredTurnDialogs().loans);
    // The savings branch below relies on this value unless the savings round to nothing; the debt
    // branch sets the button anew.
    bBorrow->setEnabled(bank);

    const double debt = f.GetDebt(p, y);
    // A default closes borrowing for 30 years: after one in 2000, loans open again in 2030,
    // provided the debt limit and LoansAllowed permit them.
    const bool borrowingOpen = !f.DebtOverLimit() && f.LastDefaultYear(p) <= y - 30 && f.LoansAllowed;
    if (debt >= 0) {
        const double g = f.GetGDP(p, y, true);
        // What was taken this year counts for no more than the debt itself: with a debt of 50 and
        // 150 taken, taken is 50.
        const double taken = std::min(debt, double(f.DebtTakenThisYear(p, y)));
        // Two caps apply, a total debt of twice the GDP and 0.3 of the GDP in new debt a year.
        // With a GDP of 1000, a debt of 1800 and 50 taken, the loan is min(200, 250) = 200. It is
        // cut to a whole number, so the test against 0.5 asks for at least 1.
        const double loan = std::trunc(std::min(2 * g - debt, 0.3 * g - taken));
        const bool can = bank && loan >= 0.5 && borrowingOpen;
        bBorrow->setEnabled(can);
        lLoanAv->setText(can ? QStringLiteral("+") + Whole(loan) : QStringLiteral("0"));
        lBorrow->setText(plat::Tr("Loan available"));
        bBorrow->setText(plat::Tr("Borrow money from bank"));
    } else {
        // A debt below zero is savings, shown with the sign turned: -250 reads as +250.
        lBorrow->setText(plat::Tr("Savings available"));
        bBorrow->setText(plat::Tr("Withdraw saved money"));
        lLoanAv->setText(QStringLiteral("+") + Whole(std::nearbyint(-debt)));
        // Savings that round to nothing leave nothing to withdraw, and the button asks the bank
        // for a loan instead (bBorrowClick): a region barred from borrowing gets none that way.
        if (std::nearbyint(debt) >= 0) bBorrow->setEnabled(bank && borrowingOpen);
    }
    // Must come last, as it goes by what the steps above have hidden.
    PackLines();
}

void TfEventsNoMoney::PackLines() {
    // The lines that apply stand one under the other; the dialog is as high as they need.
    const std::array<std::array<QWidget*, 3>, 8> lines = {{
        {lWelfare, bWelfare, lWelfareCost},
        {lGDPGrowthModifier, cbGDPGrowthModifier, lGDPGrowthModifierCost},
        {lGeoengineering, bGeoengineering, lGeoengineeringCost},
        {lSecurity, cbSecurity, lSecurityCost},
        {lStability, cbStability, lStabilityCost},
        {lMedical, cbMedical, lMedicalCost},
        {lDebtInterest, bDefault, lDebtCost},
        {lBorrow, bBorrow, lLoanAv},
    }};
    int row = 0;
    for (const auto& line : lines) {
        // isHidden tells whether the line itself was taken away, even before the dialog is first
        // shown, when isVisible would be false for every line.
        if (line[0]->isHidden()) continue;
        const int top = kRowTop + row * kRowStep;
        for (QWidget* w : line) w->move(w->x(), top + (qobject_cast<QComboBox*>(w) ? 3 : 0));
        ++row;
    }
    pLines->resize(pLines->width(), row * kRowStep + 14);
    // The 62 holds a gap of 10, the button's 44 and a margin of 8. Six lines give a frame of 6 *
    // 38 + 14 = 242, a dialog of 70 + 242 + 62 = 374 and a button at 322.
    const int height = pLines->y() + pLines->height() + 62;
    setFixedSize(kWidth, height);
    bOK->move(bOK->x(), height - 52);
}

// The events screen applies its responses again over the snapshot, and a rise chosen on the
// welfare page raises the level once more: the step is taken on the snapshot as well, not copied
// from the year, so that it stands beneath the page's rise.
void TfEventsNoMoney::bWelfareClick() {
    const int32_t below = model_.GetWelfare(FPlayer, vd::kSnapshotYear1);
    if (below <= 0) return;
    model_.LowerWelfare();
    // With 3 in the snapshot, 2 is stored; a rise of one from the welfare page then ends at 3 when
    // the responses are applied again.
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "Welfare", below - 1);
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "WelfareChangeThisTurn",
                   vd::Sub32(model_.GetValI(FPlayer, vd::kSnapshotYear1, "WelfareChangeThisTurn"), 1));
}

void TfEventsNoMoney::bGeoengineeringClick() {
    model_.DecreaseGeoengineering();
    // Read back after the model has taken its step, so the snapshot receives the level that
    // resulted.
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "Geoengineering", model_.Geoengineering(FPlayer, FYear));
}

void TfEventsNoMoney::bDefaultClick() {
    const auto& decision = shell::RegisteredGameWindows().showDecision;
    // Without a decision window, or with an answer other than mrOk, the model stays untouched.
    if (!decision || decision(rules::DecisionKind::Default, 0, false) != plat::mrOk) return;
    model_.DeclareDefaultOnDebt();
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "DefaultOnDebt", 1);
    // Cleared in both years, so that no booking made before the default outlives it.
    model_.SetValI(FPlayer, FYear, "DebtTakenThisYear", 0);
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "DebtTakenThisYear", 0);
    model_.SetValD(FPlayer, vd::kSnapshotYear1, "Debt", 0);
}

void TfEventsNoMoney::bBorrowClick() {
    const auto& loans = turn::RegisteredTurnDialogs().loans;
    if (!loans) return;
    const double debt = model_.GetDebt(FPlayer, FYear);
    // Mode 4 is asked for when there are savings, mode 1 otherwise. The rounded debt decides, as
    // in UpdateBudget, so savings of 0.3 count as none and lead to mode 1.
    const int mode = std::nearbyint(debt) >= 0 ? 1 : 4;
    const turn::LoanOutcome out = loans(mode, debt, model_.GetGDP(FPlayer, FYear, true));
    if (out.result != plat::mrOk) return;
    model_.AddDebtThisYear(out.signedAmount);
    // The snapshot gets the turn's total read back from the model, not out.signedAmount, because
    // earlier bookings of the same turn belong to it as well.
    model_.SetValI(FPlayer, vd::kSnapshotYear1, "DebtTakenThisYear", model_.GetDebtThisYear(FPlayer, FYear));
}

void TfEventsNoMoney::cbSecurityChange() { SetKey("WarOnTerror", cbSecurity->currentIndex()); }
void TfEventsNoMoney::cbStabilityChange() { SetKey("Stability", cbStability->currentIndex()); }
void TfEventsNoMoney::cbMedicalChange() {
    SetKey("MedicalPersistentPollutionProtection", cbMedical->currentIndex());
}
void TfEventsNoMoney::cbGDPGrowthModifierChange() {
    // In this list the index is not the value itself: with firstModifier_ 2, item 0 stores 2.
    SetKey("GDPGrowthModifier", ModifierOfItem(cbGDPGrowthModifier->currentIndex()));
}
