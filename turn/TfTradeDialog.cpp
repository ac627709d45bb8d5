// The trade dialog.
#include "turn/TfTradeDialog.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "rules/TradeRules.h"
#include "turn/FigureControls.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// Lets the player pick how much of one good to buy or sell, and shows the cost or profit and the
// effect on GDP growth as the amount changes. Prepare has to run before the dialog is shown: it
// takes the terms from the trade rules, works out the largest amount and enters a proposal. The
// edit field holds the amount; the slider and the Max. Req. button write into it, and its change
// handler moves the slider and refreshes the costs. OK checks a purchase once more and closes,
// after which the caller reads the quantity and value.
TfTradeDialog* fTradeDialog = nullptr;

namespace {

using plat::Tr;

constexpr int kRight = 172;
// The right column is 600 - 172 - 12 = 416 wide, so its right edge lies at 588.
constexpr int kRightWidth = TfTradeDialog::kWidth - kRight - 12;
constexpr const char* kBarter =
    "After bankruptcy for 20 years you are allowed only to barter. You cannot buy more than you export.";
// Indexed by the good number given to Prepare, so the order is fixed: 2 gives "Oil". A number
// outside 0..3 would read past the array.
const char* const kGoods[4] = {"Food", "Coal", "Oil", "Gas"};

const QColor kBuyWindow(187, 228, 242);
const QColor kBuyEdit(213, 239, 253);
const QColor kSellWindow(255, 255, 191);
const QColor kSellEdit(243, 235, 188);
const QColor kSurplus(0, 128, 64);
const QColor kDeficit(255, 9, 9);
const QColor kDarkText(0x1B, 0x28, 0x30);

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

}  // namespace

TfTradeDialog::TfTradeDialog(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfTradeDialog"), QSize(kWidth, kHeight)), model_(model) {
    SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    setAutoFillBackground(true);
    plat::ui::MakeCaptionBar(this, kWidth, QString(), QStringLiteral("iToolBar"), QStringLiteral("lTitle"))
        .Into(iToolBar, lTitle, bMinimize, bClose);
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));

    iMoney = new QLabel(this);
    iMoney->setObjectName(QStringLiteral("iMoney"));
    iMoney->setGeometry(10, 38, 150, 182);
    SetPicture(iMoney, QStringLiteral("Money.bmp"));

    lGood = plat::ui::MakeLabel(this, "lGood", QRect(kRight, 36, kRightWidth, 28), {}, {20, true});
    lWelcome = plat::ui::MakeLabel(this, "lWelcome", QRect(kRight, 66, kRightWidth, 22), {}, {15, false});
    AddDragHandle(lWelcome);
    lPrice1 = plat::ui::MakeLabel(this, "lPrice1", QRect(kRight, 90, kRightWidth, 22), {}, {15, true});

    eTrade = new plat::IntEdit(this);
    eTrade->setObjectName(QStringLiteral("eTrade"));
    eTrade->setGeometry(kRight, 122, 140, 30);
    eTrade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eTrade->setFont(turn::ScreenFont(15, true));
    eTrade->SetMinValue(0);
    eTrade->SetCheckMinValue(true);
    // Both range checks are switched on here, but the upper bound arrives with UpdateLimits, since
    // it depends on the good and the direction.
    eTrade->SetCheckMaxValue(true);

    iMaxReq = new QLabel(this);
    iMaxReq->setObjectName(QStringLiteral("iMaxReq"));
    iMaxReq->setGeometry(kRight + kRightWidth - 170, 120, 170, 34);
    iMaxReq->setPixmap(plat::LoadPicture(QStringLiteral("ButtonBackgroundMaxReq.jpg"), iMaxReq->size()));
    bReq = new plat::PictureButton(this);
    bReq->setObjectName(QStringLiteral("bReq"));
    bReq->setText(QStringLiteral("Max. Req."));
    // The button covers exactly the picture label made before it, so UpdateLimits has to show and
    // hide the two together.
    bReq->setGeometry(iMaxReq->geometry());
    bReq->SetBackground(plat::LoadPicture(QStringLiteral("ButtonBackgroundMaxReq.jpg"), bReq->size()));
    plat::skin::StyleButtonFont(bReq);

    slTrade = new plat::Slider(Qt::Horizontal, this);
    slTrade->setObjectName(QStringLiteral("slTrade"));
    slTrade->setGeometry(kRight, 164, kRightWidth, 24);
    slTrade->setToolTip(QStringLiteral("Traded quantity"));
    slTrade->SetJumpsToPress(true);
    plat::ui::UseSliderPictures(slTrade);
    lMin = plat::ui::MakeLabel(this, "lMin", QRect(kRight, 188, 100, 18), {}, {13, false});
    lMin->setText(QStringLiteral("0"));
    lMax = plat::ui::MakeLabel(this, "lMax", QRect(kRight + kRightWidth - 100, 188, 100, 18), {}, {13, false});
    lMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lTradeGrowth = plat::ui::MakeLabel(this, "lTradeGrowth", QRect(kRight, 212, kRightWidth, 40), {}, {14, true});
    lTradeGrowth->setWordWrap(true);

    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Buy"), QRect(kRight, kHeight - 54, 262, 42));
    bCancel = plat::ui::MakeCancelButton(this, "bCancel", QStringLiteral("Cancel"),
                                         QRect(kRight + 272, kHeight - 54, kRightWidth - 272, 42));

    connect(eTrade, &QLineEdit::textChanged, this, plat::Guarded([this] { eTradeChange(); }));
    connect(slTrade, &plat::Slider::Changed, this, plat::Guarded([this] { slTradeChange(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(eTrade, &QLineEdit::returnPressed, this, plat::Guarded([this] { bOKClick(); }));
}

bool TfTradeDialog::Barter() const { return rules::BarterHolds(model_); }

double TfTradeDialog::NetExports() const { return rules::NetExports(model_); }

void TfTradeDialog::Prepare(int direction, int good) {
    plat::BusyCursor busy;
    // The terms are taken once per opening. The limit, the proposal and the price shown all work
    // from this copy until the next Prepare.
    terms_ = rules::TradeTermsNow(model_, direction, good);
    player_ = terms_.player;
    year_ = terms_.year;
    direction_ = terms_.direction;
    good_ = terms_.good;
    price_ = terms_.price;

    lGood->setText(Tr(kGoods[good_]));
    lPrice1->setText(Tr("Price") + QStringLiteral(" ") + Fixed(price_, 1));
    const bool buying = direction_ == 1;
    lWelcome->setText(Tr(buying ? "How much would you like to buy, Sir?" : "How much would you like to sell, Sir?"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, buying ? kBuyWindow : kSellWindow);
    pal.setColor(QPalette::WindowText, kDarkText);
    pal.setColor(QPalette::Base, buying ? kBuyEdit : kSellEdit);
    pal.setColor(QPalette::Text, kDarkText);
    setPalette(pal);
    // lTradeGrowth is left out because UpdateCosts gives it its own colour, green or red.
    for (QLabel* l : {lGood, lWelcome, lPrice1, lMin, lMax}) vd::ui::SetTextColour(l, kDarkText);
    lTitle->setPalette(QPalette());
    plat::skin::StyleTitleLabel(lTitle);

    {
        // The amounts left from the previous opening are cleared with signals blocked, so the
        // handlers don't run while the old maximum still stands. If nothing can be traded, this 0
        // is what stays in the edit.
        const QSignalBlocker blockEdit(eTrade);
        const QSignalBlocker blockSlider(slTrade);
        eTrade->setText(QStringLiteral("0"));
        slTrade->setValue(0);
    }
    UpdateLimits();
    UpdateCosts();
}

void TfTradeDialog::UpdateLimits() {
    // The maximum comes first: the proposal made further down is computed from it and clamped to
    // it.
    maximum_ = MaxTradable();
    eTrade->SetMaxValue(maximum_);
    const bool open = maximum_ >= 1;
    {
        // Lowering the maximum can pull the slider's value down with it. Unblocked, that change
        // would be written into the edit by slTradeChange.
        const QSignalBlocker block(slTrade);
        slTrade->setMaximum(open ? maximum_ : 1);
    }
    bReq->setVisible(open);
    iMaxReq->setVisible(open);
    for (QWidget* w : std::initializer_list<QWidget*>{slTrade, eTrade, bOK}) w->setEnabled(open);
    if (!open) {
        lMax->clear();
        return;
    }
    bReqClick();
    {
        // While the dialog is still hidden, eTradeChange returns early and leaves the slider
        // alone, so the proposal is copied to it here.
        const QSignalBlocker block(slTrade);
        slTrade->setValue(eTrade->Value());
    }
    lMax->setText(QString::number(maximum_));
}

int TfTradeDialog::MaxTradable() {
    plat::BusyCursor busy;
    return rules::MaxTradable(model_, terms_);
}

bool TfTradeDialog::Affordable(int q) {
    plat::BusyCursor busy;
    return rules::PurchaseAffordable(model_, terms_, q);
}

void TfTradeDialog::bReqClick() {
    plat::BusyCursor busy;
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs a lower bound
    // that is not above the upper one.
    SetAmount(std::clamp(rules::TradeProposal(model_, terms_, maximum_), 0, std::max(0, maximum_)));
}

void TfTradeDialog::SetAmount(int amount) { eTrade->SetValue(amount); }

// Clamps by itself, so the result stays within 0 and the maximum whatever the edit holds: with a
// maximum of 80, a typed 95 counts as 80.
int TfTradeDialog::GetQuantity() const { return std::clamp(eTrade->Value(), 0, std::max(0, maximum_)); }

double TfTradeDialog::GetValue() const { return double(GetQuantity()) * price_; }

void TfTradeDialog::UpdateCosts() {
    double value;
    const double amount = double(eTrade->Value()) * price_;
    if (direction_ == 1) {
        // Money spent counts as negative for the trade balance, and the button shows it with the
        // sign turned back. Buying 100 at 2.5 gives a value of -250 and the caption "Cost: 250.0".
        value = -amount;
        bOK->setText(Tr("Buy") + QStringLiteral(".  ") + Tr("Cost: ") + Fixed(-value, 1));
    } else {
        value = amount;
        bOK->setText(Tr("Sell") + QStringLiteral(".  ") + Tr("Profit: ") + Fixed(value, 1));
    }
    // The model returns a fraction, turned into percent here: 0.012 becomes 1.2. Effects within
    // 0.05 either way leave the label empty, as one decimal would show them as about 0.
    const double g = 100 * model_.TradeBalanceEffect(player_, year_, value);
    lTradeGrowth->clear();
    if (g > 0.05) {
        lTradeGrowth->setText(Tr("Trade surplus enhances GDP growth by +") + Fixed(g, 1) + QStringLiteral("%"));
        vd::ui::SetTextColour(lTradeGrowth, kSurplus);
    } else if (g < -0.05) {
        // The verb says which way growth goes; the figure is its size ("reduces by 0.4%").
        lTradeGrowth->setText(Tr("Trade deficit reduces GDP growth by ") + Fixed(-g, 1) + QStringLiteral("%"));
        vd::ui::SetTextColour(lTradeGrowth, kDeficit);
    }
}

// The edit holds a typed quantity beyond the maximum to it, so the price shown is the one paid.
void TfTradeDialog::eTradeChange() {
    // Changes made by Prepare before the showing are ignored here; Prepare and FormShow call
    // UpdateCosts themselves.
    if (!isVisible()) return;
    const int amount = eTrade->Value();
    if (amount >= 0 && slTrade->value() != amount) {
        // Blocked so that the slider does not write the same amount back into the edit.
        const QSignalBlocker block(slTrade);
        slTrade->setValue(amount);
    }
    UpdateCosts();
}

// Writing the text sets off eTradeChange, which finds the slider already at this amount and just
// updates the costs.
void TfTradeDialog::slTradeChange() { eTrade->setText(QString::number(slTrade->value())); }

void TfTradeDialog::bOKClick() {
    const int amount = eTrade->Value();
    if (amount < 0) {
        vd::ui::ShowMessage(QStringLiteral("Must be >0"), 0);
        return;
    }
    // Trimming the edit, not just the result, also refreshes the cost on the button through
    // eTradeChange.
    if (amount > maximum_) eTrade->setText(QString::number(std::max(0, maximum_)));
    if (direction_ == 1) {
        // Under barter a purchase may equal net exports but not exceed them: with 300 of exports
        // and a price of 2.5, 120 units pass and 121 (302.5) are refused. Sales skip both this
        // check and the funds check.
        if (Barter() && GetValue() > NetExports()) {
            vd::ui::ShowMessage(QString::fromLatin1(kBarter), 0);
            return;
        }
        // The purchase is priced and checked against the funds as they are now.
        if (!Affordable(GetQuantity())) {
            vd::ui::ShowMessage(QStringLiteral("Not enough money"), 0);
            return;
        }
    }
    done(plat::mrOk);
}

void TfTradeDialog::FormShow() {
    lTitle->setText(Tr("Verdanth; ") + plat::PlayerName());
    UpdateCosts();
    eTrade->setFocus();
    // With the proposal selected, the first digit typed replaces it.
    eTrade->selectAll();
}
