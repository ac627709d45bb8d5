// Trade with the world market: food, coal, oil or gas bought or sold at the current world price.
// The largest purchase the funds allow and the quantity that closes a shortage are found by
// trying the trade out in the model; the caller books the trade.
#pragma once

#include "platform/ui/SkinnedWindow.h"
#include "rules/TradeRules.h"

class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class IntEdit;
class PictureButton;
class Slider;
}  // namespace plat

class TfTradeDialog : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfTradeDialog(TfFunc& model, QWidget* parent = nullptr);

    // Direction 1 buy, 2 sell; good 0 food, 1 coal, 2 oil, 3 gas.
    void Prepare(int direction, int good);
    void UpdateLimits();
    // The largest quantity that may be traded: for a purchase the most the funds (and, after a
    // default, this turn's exports) pay for, for a sale what the region has to spare.
    int MaxTradable();
    void UpdateCosts();
    // Max. Req.: proposes the quantity that closes the shortage of the good's use (buying), or
    // the most that can be sold without causing one.
    void bReqClick();

    // The quantity and its value at the price of the opening.
    int GetQuantity() const;
    double GetValue() const;
    double Price() const { return price_; }
    int Maximum() const { return maximum_; }
    // Whether a purchase of q is within the funds as the model stands (tried out in the model).
    bool Affordable(int q);

    void eTradeChange();
    void slTradeChange();
    void bOKClick();

    static constexpr int kWidth = 600;
    static constexpr int kHeight = 318;

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* iMoney;
    QLabel* lGood;
    QLabel* lWelcome;
    QLabel* lPrice1;
    plat::IntEdit* eTrade;
    plat::Slider* slTrade;
    QLabel* lMin;
    QLabel* lMax;
    QLabel* iMaxReq;
    plat::PictureButton* bReq;
    QLabel* lTradeGrowth;
    plat::PictureButton* bOK;
    plat::PictureButton* bCancel;

protected:
    void FormShow() override;

private:
    bool Barter() const;
    double NetExports() const;
    void SetAmount(int amount);

    TfFunc& model_;
    // The opening's player, year, direction, good, price and what was traded of it before.
    rules::TradeTerms terms_;
    int direction_ = 1;
    int good_ = 0;
    int player_ = 1;
    int year_ = 1900;
    double price_ = 0;
    int maximum_ = 0;
};

extern TfTradeDialog* fTradeDialog;
