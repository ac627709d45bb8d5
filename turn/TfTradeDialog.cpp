// The trade dialog.
#include "turn/TfTradeDialog.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "rules/DialogTrial.h"
#include "turn/FigureControls.h"
#include "turn/TfLoansDialog.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

TfTradeDialog* fTradeDialog = nullptr;

namespace {

using plat::Tr;

constexpr int kRight = 172;
constexpr int kRightWidth = TfTradeDialog::kWidth - kRight - 12;
constexpr const char* kBarter =
    "After bankruptcy for 20 years you are allowed only to barter. You cannot buy more than you export.";
const char* const kGoods[4] = {"Food", "Coal", "Oil", "Gas"};

const QColor kBuyWindow(187, 228, 242);
const QColor kBuyEdit(213, 239, 253);
const QColor kSellWindow(255, 255, 191);
const QColor kSellEdit(243, 235, 188);
const QColor kSurplus(0, 128, 64);
// Darker than the usual warning red, so that it reads on both light grounds.
const QColor kDeficit(190, 0, 0);
const QColor kDarkText(0x1B, 0x28, 0x30);

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

int RoundInt(double x) { return int(std::clamp(std::nearbyint(x), double(INT_MIN), double(INT_MAX))); }

// The supply balances that Max. Req. watches, each rounded to whole units.
struct Balances {
    int electricitySupply = 0;
    int electricityDemand = 0;
    int liquidsSupply = 0;
    int liquidsDemand = 0;
    int food = 0;
    int foodDemand = 0;
};

Balances Read(TfFunc& f, int p, int y) {
    Balances b;
    b.electricityDemand = f.ElectricityDemand(p, y);
    b.electricitySupply = f.ElectricitySupply(p, y);
    b.liquidsSupply = f.LiquidsSupply(p, y);
    b.liquidsDemand = f.LiquidsDemand(p, y);
    b.food = RoundInt(f.FoodProduction(p, y, "F", true, true, true)) + f.GetTraded(p, y, 0);
    b.foodDemand = RoundInt(f.FoodDemand(p, y));
    return b;
}

}  // namespace

TfTradeDialog::TfTradeDialog(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfTradeDialog"), QSize(kWidth, kHeight)), model_(model) {
    SetTitleWithPlayer(QStringLiteral("Verdanth; "));
    setAutoFillBackground(true);
    const auto bar = vd::ui::MakeCaptionBar(this, kWidth, QString(), QStringLiteral("iToolBar"), QStringLiteral("lTitle"));
    iToolBar = bar.toolBar;
    lTitle = bar.title;
    bMinimize = bar.minimize;
    bClose = bar.close;
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));

    iMoney = new QLabel(this);
    iMoney->setObjectName(QStringLiteral("iMoney"));
    iMoney->setGeometry(10, 38, 150, 182);
    SetPicture(iMoney, QStringLiteral("Money.bmp"));

    auto label = [this](const char* name, QRect r, int size, bool bold) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setTextFormat(Qt::PlainText);
        l->setFont(turn::ScreenFont(size, bold));
        return l;
    };
    lGood = label("lGood", QRect(kRight, 36, kRightWidth, 28), 20, true);
    lWelcome = label("lWelcome", QRect(kRight, 66, kRightWidth, 22), 15, false);
    AddDragHandle(lWelcome);
    lPrice1 = label("lPrice1", QRect(kRight, 90, kRightWidth, 22), 15, true);

    eTrade = new plat::IntEdit(this);
    eTrade->setObjectName(QStringLiteral("eTrade"));
    eTrade->setGeometry(kRight, 122, 140, 30);
    eTrade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eTrade->setFont(turn::ScreenFont(15, true));
    eTrade->SetMinValue(0);
    eTrade->SetCheckMinValue(true);
    eTrade->SetCheckMaxValue(true);

    iMaxReq = new QLabel(this);
    iMaxReq->setObjectName(QStringLiteral("iMaxReq"));
    iMaxReq->setGeometry(kRight + kRightWidth - 170, 120, 170, 34);
    iMaxReq->setPixmap(plat::LoadPicture(QStringLiteral("ButtonBackgroundMaxReq.jpg"), iMaxReq->size()));
    bReq = new plat::PictureButton(this);
    bReq->setObjectName(QStringLiteral("bReq"));
    bReq->setText(QStringLiteral("Max. Req."));
    bReq->setGeometry(iMaxReq->geometry());
    bReq->SetBackground(plat::LoadPicture(QStringLiteral("ButtonBackgroundMaxReq.jpg"), bReq->size()));
    plat::skin::StyleButtonFont(bReq);

    slTrade = new plat::Slider(Qt::Horizontal, this);
    slTrade->setObjectName(QStringLiteral("slTrade"));
    slTrade->setGeometry(kRight, 164, kRightWidth, 24);
    slTrade->setToolTip(QStringLiteral("Traded quantity"));
    turn::SliderJumpsToClick(slTrade);
    lMin = label("lMin", QRect(kRight, 188, 100, 18), 13, false);
    lMin->setText(QStringLiteral("0"));
    lMax = label("lMax", QRect(kRight + kRightWidth - 100, 188, 100, 18), 13, false);
    lMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lTradeGrowth = label("lTradeGrowth", QRect(kRight, 212, kRightWidth, 40), 14, true);
    lTradeGrowth->setWordWrap(true);

    bOK = vd::ui::MakeOkButton(this, "bOK", QStringLiteral("Buy"), QRect(kRight, kHeight - 54, 262, 42));
    bCancel = new plat::PictureButton(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setText(QStringLiteral("Cancel"));
    bCancel->setGeometry(kRight + 272, kHeight - 54, kRightWidth - 272, 42);
    bCancel->SetBackground(plat::LoadPicture(QStringLiteral("ButtonBackgroundCancel.jpg"), bCancel->size()));
    SetGlyph(bCancel, QStringLiteral("ButtonGlyphCancel.bmp"));
    plat::skin::StyleButtonFont(bCancel);

    connect(eTrade, &QLineEdit::textChanged, this, plat::Guarded([this] { eTradeChange(); }));
    connect(slTrade, &plat::Slider::Changed, this, plat::Guarded([this] { slTradeChange(); }));
    connect(bReq, &QPushButton::clicked, this, plat::Guarded([this] { bReqClick(); }));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(eTrade, &QLineEdit::returnPressed, this, plat::Guarded([this] { bOKClick(); }));
}

bool TfTradeDialog::Barter() const { return model_.LastDefaultYear(player_) >= model_.GetCurrentYear() - 20; }

double TfTradeDialog::NetExports() const { return -model_.GetPointsSpent(player_, year_, 5); }

void TfTradeDialog::Prepare(int direction, int good) {
    plat::BusyCursor busy;
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    direction_ = direction == 2 ? 2 : 1;
    good_ = std::clamp(good, 0, 3);
    tradedBefore_ = model_.GetTraded(player_, year_, good_);
    price_ = model_.GetCurrentPrice(year_, good_);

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
    for (QLabel* l : {lGood, lWelcome, lPrice1, lMin, lMax}) vd::ui::SetTextColour(l, kDarkText);
    lTitle->setPalette(QPalette());
    plat::skin::StyleTitleLabel(lTitle);

    {
        const QSignalBlocker blockEdit(eTrade);
        const QSignalBlocker blockSlider(slTrade);
        eTrade->setText(QStringLiteral("0"));
        slTrade->setValue(0);
    }
    UpdateLimits();
    UpdateCosts();
}

void TfTradeDialog::UpdateLimits() {
    maximum_ = MaxTradable();
    eTrade->SetMaxValue(maximum_);
    const bool open = maximum_ >= 1;
    {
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
        const QSignalBlocker block(slTrade);
        slTrade->setValue(eTrade->Value());
    }
    lMax->setText(QString::number(maximum_));
}

int TfTradeDialog::MaxTradable() {
    if (direction_ == 1) return MaxPurchase();
    return MaxSale();
}

double TfTradeDialog::BudgetWith(int q) {
    TfFunc& f = model_;
    f.Traded(player_, year_, good_) = int(std::clamp<long long>(static_cast<long long>(tradedBefore_) + q, INT_MIN, INT_MAX));
    f.Recalculate(player_, year_, false);
    return Budget();
}

double TfTradeDialog::Budget() const {
    const double budget = model_.FreeBudget(player_, year_);
    return Barter() ? std::min(budget, NetExports()) : budget;
}

bool TfTradeDialog::Affordable(int q) {
    if (q <= 0) return true;
    plat::BusyCursor busy;
    rules::DialogTrial trial(model_);
    return BudgetWith(q) - double(q) * price_ >= 0;
}

// Steps of a third of what the remaining money buys, each tried with the budget the trade itself
// leaves; the last step may overshoot by many units, so the search narrows down to the largest
// purchase the funds cover.
int TfTradeDialog::MaxPurchase() {
    if (!(price_ > 0)) return 0;
    plat::BusyCursor busy;
    rules::DialogTrial trial(model_);
    rules::MaximumSearch search;
    search.divisor = 3;
    search.unitCost = [this] { return price_; };
    search.add = [this](int32_t done, int32_t step) {
        model_.Traded(player_, year_, good_) = tradedBefore_ + done + step;
    };
    search.costOfTotal = [this](int32_t total) { return double(total) * price_; };
    search.budget = [this] { return Budget(); };
    search.narrow = true;
    search.limit = INT_MAX - std::max(0, tradedBefore_);
    search.maxSteps = 400;
    const int32_t n = rules::SearchMaximum(trial, search);
    trial.Restore();
    return n;
}

int TfTradeDialog::MaxSale() {
    TfFunc& f = model_;
    long long m;
    if (good_ == 0)
        m = static_cast<long long>(RoundInt(f.FoodProduction(player_, year_, "F", true, true, true))) +
            f.GetTraded(player_, year_, 0) - RoundInt(f.FoodNeed(player_, year_));
    else
        m = static_cast<long long>(f.GetExtraction(player_, year_, good_)) + f.GetTraded(player_, year_, good_);
    return int(std::clamp<long long>(m, 0, INT_MAX));
}

void TfTradeDialog::bReqClick() {
    plat::BusyCursor busy;
    const int proposal = direction_ == 1 ? PurchaseProposal() : SaleProposal();
    SetAmount(std::clamp(proposal, 0, std::max(0, maximum_)));
}

int TfTradeDialog::PurchaseProposal() {
    TfFunc& f = model_;
    const int p = player_;
    const int y = year_;
    plat::BusyCursor busy;
    rules::DialogTrial trial(f);
    const Balances b0 = Read(f, p, y);
    const long long gE0 = b0.electricitySupply - b0.electricityDemand;
    const long long gL0 = b0.liquidsSupply - b0.liquidsDemand;
    const long long gF0 = b0.food - b0.foodDemand;
    long long gE = gE0, gL = gL0, gF = gF0;
    // Oil is judged by the liquids alone while liquids are short.
    const bool oilForLiquids = good_ == 2 && gL0 < 0;
    long long h = 0;
    long long lastStep = 0;
    long long lastGap = LLONG_MAX;
    while (true) {
        long long step;
        long long gap = LLONG_MAX;
        if (good_ == 0 && gF0 >= 0) {
            step = std::max<long long>(maximum_ - h, 1);
        } else {
            long long m = 1000000;
            if (gE0 < 0 && std::llabs(gE) < m && !oilForLiquids) m = std::llabs(gE);
            if (gL0 < 0 && std::llabs(gL) < m) m = std::llabs(gL);
            if (good_ == 0 && gF0 < 0 && std::llabs(gF) < m) m = std::llabs(gF);
            gap = m;
            step = std::max<long long>(1, static_cast<long long>(std::nearbyint(double(m) / 3)));
            // A purchase that does not narrow the gap it is measured by (coal while only
            // liquids are short) would crawl to the maximum: its steps grow instead.
            if (gap >= lastGap) step = std::max(step, 2 * lastStep);
        }
        step = std::min<long long>(step, static_cast<long long>(INT_MAX) - std::max(0, tradedBefore_) - h);
        if (step <= 0) break;
        h += step;
        lastStep = step;
        lastGap = gap;
        f.Traded(p, y, good_) = int(tradedBefore_ + h);
        f.Recalculate(p, y, false);
        const Balances b = Read(f, p, y);
        gE = b.electricitySupply - b.electricityDemand;
        gL = b.liquidsSupply - b0.liquidsDemand;
        gF = b.food - b0.foodDemand;
        if (h >= maximum_) break;
        if (gE0 < 0 && gE >= 0 && !oilForLiquids) break;
        if (gL0 < 0 && gL >= 0) break;
        if (good_ == 0 && gF0 < 0 && gF >= 0) break;
    }
    return int(std::min<long long>(h, INT_MAX));
}

int TfTradeDialog::SaleProposal() {
    TfFunc& f = model_;
    const int p = player_;
    const int y = year_;
    if (maximum_ <= 1) return maximum_;
    plat::BusyCursor busy;
    rules::DialogTrial trial(f);
    const Balances b0 = Read(f, p, y);
    const long long gE0 = b0.electricitySupply - b0.electricityDemand;
    const long long gL0 = b0.liquidsSupply - b0.liquidsDemand;
    const long long gF0 = b0.food - b0.foodDemand;
    // What selling h units does: 0 nothing to stop for, 1 stop there, 2 stop and take the last
    // sale back. A balance that was not short becomes short, or a supply that was positive runs
    // out while its balance was short or even.
    auto outcome = [&](int h) {
        f.Traded(p, y, good_) = int(std::clamp<long long>(static_cast<long long>(tradedBefore_) - h, INT_MIN, INT_MAX));
        f.Recalculate(p, y, false);
        const Balances b = Read(f, p, y);
        const long long gE = b.electricitySupply - b.electricityDemand;
        const long long gL = b.liquidsSupply - b0.liquidsDemand;
        const long long gF = b.food - b0.foodDemand;
        if ((gE0 >= 0 && gE < 0) || (gL0 >= 0 && gL < 0) || (gF0 >= 0 && gF < 0)) return 2;
        if (gE0 <= 0 && b.electricitySupply <= 0 && b0.electricitySupply > 0) return b.electricitySupply < 0 ? 2 : 1;
        if (gL0 <= 0 && b.liquidsSupply <= 0 && b0.liquidsSupply > 0) return b.liquidsSupply < 0 ? 2 : 1;
        if (gF0 <= 0 && b.food <= 0 && b0.food > 0) return b.food < 0 ? 2 : 1;
        return 0;
    };
    // Each further unit sold only lowers the supplies, so the first sale that stops the search
    // is found by doubling, then halving; the maximum itself is never tested.
    const int last = maximum_ - 1;
    int clear = 0;
    int stop = 1;
    int kind = 0;
    while (true) {
        kind = outcome(stop);
        if (kind != 0) break;
        clear = stop;
        if (stop == last) return maximum_;
        stop = int(std::min<long long>(2LL * stop, last));
    }
    while (stop - clear > 1) {
        const int mid = clear + (stop - clear) / 2;
        const int k = outcome(mid);
        if (k != 0) {
            stop = mid;
            kind = k;
        } else {
            clear = mid;
        }
    }
    return kind == 2 ? stop - 1 : stop;
}

void TfTradeDialog::SetAmount(int amount) { eTrade->SetValue(amount); }

int TfTradeDialog::GetQuantity() const { return std::clamp(eTrade->Value(), 0, std::max(0, maximum_)); }

double TfTradeDialog::GetValue() const { return double(GetQuantity()) * price_; }

void TfTradeDialog::UpdateCosts() {
    double value;
    const double amount = double(eTrade->Value()) * price_;
    if (direction_ == 1) {
        value = -amount;
        bOK->setText(Tr("Buy") + QStringLiteral(".  ") + Tr("Cost: ") + Fixed(-value, 1));
    } else {
        value = amount;
        bOK->setText(Tr("Sell") + QStringLiteral(".  ") + Tr("Profit: ") + Fixed(value, 1));
    }
    const double g = 100 * model_.TradeBalanceEffect(player_, year_, value);
    lTradeGrowth->clear();
    if (g > 0.05) {
        lTradeGrowth->setText(Tr("Trade surplus enhances GDP growth by +") + Fixed(g, 1) + QStringLiteral("%"));
        vd::ui::SetTextColour(lTradeGrowth, kSurplus);
    } else if (g < -0.05) {
        lTradeGrowth->setText(Tr("Trade deficit reduces GDP growth by ") + Fixed(g, 1) + QStringLiteral("%"));
        vd::ui::SetTextColour(lTradeGrowth, kDeficit);
    }
}

void TfTradeDialog::eTradeChange() {
    // A typed quantity beyond the maximum is held to it, so the price shown is the one paid.
    if (eTrade->Value() > maximum_) {
        eTrade->setText(QString::number(std::max(0, maximum_)));
        return;
    }
    if (!isVisible()) return;
    const int amount = eTrade->Value();
    if (amount >= 0 && slTrade->value() != amount) {
        const QSignalBlocker block(slTrade);
        slTrade->setValue(amount);
    }
    UpdateCosts();
}

void TfTradeDialog::slTradeChange() { eTrade->setText(QString::number(slTrade->value())); }

void TfTradeDialog::bOKClick() {
    const int amount = eTrade->Value();
    if (amount < 0) {
        vd::ui::ShowMessage(QStringLiteral("Must be >0"), 0);
        return;
    }
    if (amount > maximum_) eTrade->setText(QString::number(std::max(0, maximum_)));
    if (direction_ == 1) {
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
    eTrade->selectAll();
}
