// The bank: a loan taken or repaid, money saved or savings withdrawn, within the limits of the
// region's GDP, its debt and its free funds. The caller books the signed amount as new debt.
#pragma once

#include "platform/ui/SkinnedWindow.h"

class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class IntEdit;
class PictureButton;
class Slider;
}  // namespace plat

class TfLoansDialog : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfLoansDialog(TfFunc& model, QWidget* parent = nullptr);

    // Mode 1 borrow, 2 repay, 3 save, 4 withdraw; the debt (negative: savings) and the GDP.
    void Prepare(int mode, double debt, double gdp);
    // What the caller books as new debt: positive when borrowing or withdrawing.
    int GetSignedAmount() const { return signedAmount_; }
    // The limit of the mode as the model stands now.
    long long Limit() const;

    void eMoneyChange();
    void slMoneyChange();
    void bOKClick();

    static constexpr int kWidth = 600;
    static constexpr int kHeight = 292;

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* iMoney;
    QLabel* lHeading;
    QLabel* lWelcome;
    plat::IntEdit* eMoney;
    plat::Slider* slMoney;
    QLabel* lMin;
    QLabel* lMax;
    QLabel* lInterestRate;
    plat::PictureButton* bOK;
    plat::PictureButton* bCancel;

protected:
    void FormShow() override;

private:
    TfFunc& model_;
    int mode_ = 1;
    int player_ = 1;
    int year_ = 1900;
    long long debt_ = 0;
    long long gdp_ = 0;
    long long limit_ = 1;
    int signedAmount_ = 0;
};

extern TfLoansDialog* fLoansDialog;
