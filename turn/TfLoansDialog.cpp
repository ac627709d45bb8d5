// The bank dialog.
#include "turn/TfLoansDialog.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "rules/BankRules.h"
#include "setup/SessionWidgets.h"
#include "turn/FigureControls.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>

TfLoansDialog* fLoansDialog = nullptr;

namespace {

using plat::Tr;

// The picture ends at 10 + 150 = 160, so the right-hand column starts after a gap of 12. The width
// below leaves the same 12 at the window's right edge.
constexpr int kRight = 172;
constexpr int kRightWidth = TfLoansDialog::kWidth - kRight - 12;

struct ModeTexts {
    const char* question;
    const char* button;
    const char* hint;
};
// Indexed by mode_: 1 borrow, 2 repay, 3 save, 4 withdraw. The empty entry 0 lets the mode be used
// as the index without subtracting 1. The texts are stored untranslated and go through Tr in
// Prepare.
constexpr ModeTexts kModes[5] = {{"", "", ""},
                                 {"How much would you like to borrow, Sir?", "Take loan", "Sum to borrow"},
                                 {"How much would you like to repay, Sir?", "Repay loan", "Sum to repay"},
                                 {"How much would you like to save, Sir?", "Save money", "Sum to save"},
                                 {"How much would you like to withdraw, Sir?", "Withdraw saved money", "Sum to withdraw"}};

QString Fixed(double x, int decimals) { return QString::fromStdString(plat::FormatFixed(x, decimals)); }

// Limits are long long while the edit and the slider take int. A limit of 3000000000 becomes
// 2147483647 instead of wrapping round to a negative number.
int ToInt(long long x) { return int(std::clamp<long long>(x, INT_MIN, INT_MAX)); }

}  // namespace

// Builds and connects the controls without any amounts. Prepare must be called before the dialog
// is shown, since it sets the mode, the limit, the question and the real button text.
TfLoansDialog::TfLoansDialog(TfFunc& model, QWidget* parent)
    : plat::SkinnedWindow(parent, QStringLiteral("TfLoansDialog"), QSize(kWidth, kHeight)), model_(model) {
    plat::ui::StartWindow(this, kWidth, QString(), QStringLiteral("lTitle"), plat::mrCancel)
        .Into(iToolBar, lTitle, bMinimize, bClose);

    iMoney = new QLabel(this);
    iMoney->setObjectName(QStringLiteral("iMoney"));
    iMoney->setGeometry(10, 38, 150, 182);
    SetPicture(iMoney, QStringLiteral("Money.bmp"));

    lHeading = plat::ui::MakeLabel(this, QStringLiteral("lHeading"), QRect(kRight, 38, kRightWidth, 26),
                                   QStringLiteral("Welcome to our bank!"), {19, true});
    AddDragHandle(lHeading);
    lWelcome = plat::ui::MakeLabel(this, QStringLiteral("lWelcome"), QRect(kRight, 68, kRightWidth, 22), {}, {15});

    eMoney = new plat::IntEdit(this);
    eMoney->setObjectName(QStringLiteral("eMoney"));
    eMoney->setGeometry(kRight, 100, 140, 28);
    eMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eMoney->setFont(turn::ScreenFont(15, true));

    slMoney = new plat::Slider(Qt::Horizontal, this);
    slMoney->setObjectName(QStringLiteral("slMoney"));
    slMoney->setGeometry(kRight, 140, kRightWidth, 24);
    slMoney->SetJumpsToPress(true);
    plat::ui::UseSliderPictures(slMoney);
    const plat::ui::LabelLook limit(13, false, plat::skin::kMuted);
    lMin = plat::ui::MakeLabel(this, QStringLiteral("lMin"), QRect(kRight, 164, 100, 18), QStringLiteral("0"), limit);
    lMax = plat::ui::MakeLabel(this, QStringLiteral("lMax"), QRect(kRight + kRightWidth - 100, 164, 100, 18), {},
                               limit.Aligned(Qt::AlignRight | Qt::AlignVCenter));

    lInterestRate = plat::ui::MakeLabel(this, QStringLiteral("lInterestRate"), QRect(kRight, 188, kRightWidth, 40), {},
                                        plat::ui::LabelLook(14, false, plat::skin::kAmber).Wrapped());

    bOK = plat::ui::MakeOkButton(this, "bOK", QStringLiteral("Take loan"), QRect(kRight, kHeight - 54, 262, 42));
    bCancel = plat::ui::MakeCancelButton(this, "bCancel", QStringLiteral("Cancel"),
                                         QRect(kRight + 272, kHeight - 54, kRightWidth - 272, 42));

    // The edit and the slider follow each other. A slider move writes the text, which calls
    // eMoneyChange; the values are equal by then, so the exchange ends there.
    connect(eMoney, &QLineEdit::textChanged, this, plat::Guarded([this] { eMoneyChange(); }));
    connect(slMoney, &plat::Slider::Changed, this, plat::Guarded([this] { slMoneyChange(); }));
    connect(bOK, &QPushButton::clicked, this, plat::Guarded([this] { bOKClick(); }));
    connect(bCancel, &QPushButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));
    connect(eMoney, &QLineEdit::returnPressed, this, plat::Guarded([this] { bOKClick(); }));
}

// Reads mode_, debt_ and gdp_, so Prepare must have set them before this is asked.
long long TfLoansDialog::Limit() const { return rules::LoanLimit(model_, mode_, debt_, gdp_); }

void TfLoansDialog::Prepare(int mode, double debt, double gdp) {
    player_ = model_.GetCurrentPlayer();
    year_ = model_.GetCurrentYear();
    debt_ = rules::RoundWhole(debt);
    gdp_ = rules::RoundWhole(gdp);
    // Keeps the index into kModes valid: 0 becomes 1 and 7 becomes 4.
    mode_ = std::clamp(mode, 1, 4);
    limit_ = Limit();
    // Repaying, saving and withdrawing hold a typed amount to the limit; borrowing beyond it is
    // answered at OK.
    eMoney->SetMaxValue(ToInt(std::max(0LL, limit_)));
    eMoney->SetCheckMaxValue(mode_ != 1);

    {
        // Both controls are reset with their signals held back, so that eMoneyChange does not run
        // on a dialog that is half prepared.
        const QSignalBlocker blockEdit(eMoney);
        const QSignalBlocker blockSlider(slMoney);
        eMoney->setText(QStringLiteral("0"));
        slMoney->setValue(0);
    }
    lWelcome->clear();
    const ModeTexts& t = kModes[mode_];
    lWelcome->setText(Tr(t.question));
    bOK->setText(Tr(t.button));
    slMoney->setToolTip(Tr(t.hint));

    const bool open = limit_ > 0;
    {
        const QSignalBlocker blockSlider(slMoney);
        // With no limit left, the slider gets a range of 0 to 1 instead of an empty or negative
        // one. The controls are disabled in that case.
        slMoney->setMaximum(open ? ToInt(limit_) : 1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{slMoney, eMoney, bOK}) w->setEnabled(open);
    if (open) {
        lMax->setText(QString::number(limit_));
        // The whole limit is proposed.
        eMoney->SetValue(ToInt(limit_));
        const QSignalBlocker blockSlider(slMoney);
        // The slider is set by hand because eMoneyChange moves it only while the window is
        // visible, and Prepare normally runs before that.
        slMoney->setValue(ToInt(limit_));
    } else {
        lMax->clear();
    }
    // Needed when the limit is 0 or less: the text was reset with signals blocked, so nothing else
    // would have worked out signedAmount_ and the interest line.
    eMoneyChange();
}

void TfLoansDialog::eMoneyChange() {
    const int amount = eMoney->Value();
    signedAmount_ = rules::SignedLoanAmount(mode_, amount);

    // A balance below zero means savings. With debt_ at 100 and signedAmount_ at -150 the result
    // is -50, so the rate on savings is shown; at exactly 0 it says there is no debt.
    const double after = double(debt_) + signedAmount_;
    if (after < 0)
        lInterestRate->setText(Tr("The interest rate on your savings: ") +
                               Fixed(model_.LoanInterestRate(player_, year_, after), 2) + Tr("% a year"));
    else if (after == 0)
        lInterestRate->setText(Tr("No debt"));
    else
        lInterestRate->setText(Tr("The interest rate on your debt: ") +
                               Fixed(model_.LoanInterestRate(player_, year_, after), 2) + Tr("% a year"));

    if (isVisible() && slMoney->value() != amount && amount >= 0) {
        const QSignalBlocker block(slMoney);
        slMoney->setValue(amount);
    }
}

void TfLoansDialog::slMoneyChange() { eMoney->setText(QString::number(slMoney->value())); }

// Checks the amount again, then leaves the result in signedAmount_ and closes with mrOk. Nothing
// is booked here. After a cancel signedAmount_ still holds the last amount typed, so it counts
// only after mrOk.
void TfLoansDialog::bOKClick() {
    const int amount = eMoney->Value();
    if (amount < 0) {
        vd::ui::ShowMessage(QStringLiteral("Must be >0"), 0);
        return;
    }
    // The limits and the funds are those of the moment of OK.
    limit_ = Limit();
    if (mode_ == 1 && amount > limit_) {
        // Picks the message for a loan already over the limit. With a GDP of 1000 and a debt of
        // 1900, asking for 200 gives 2100, above 2000, so the 2xGDP message appears. With a debt
        // of 500 and 400 asked, the 30% one does.
        if (double(amount) + double(debt_) > 2.0 * double(gdp_))
            vd::ui::ShowMessage(QStringLiteral("You cannot owe more than 2xGDP"), 0);
        else
            vd::ui::ShowMessage(QStringLiteral("You cannot borrow more than 30% of GDP"), 0);
        return;
    }
    // Repaying and saving are paid from the free budget, so they are checked against it; the other
    // two modes are not. An amount of 0 passes even if the budget is negative.
    if ((mode_ == 2 || mode_ == 3) && amount > 0 && amount > rules::RoundWhole(model_.FreeBudget(player_, year_))) {
        vd::ui::ShowMessage(QStringLiteral("Not enough money"), 0);
        return;
    }
    if (mode_ != 1 && amount > limit_) eMoney->setText(QString::number(std::max(0LL, limit_)));
    // The upper bound is held at 0 or more, as std::clamp needs a lower bound no greater than the
    // upper. With a limit of 500, a typed 800 is booked as 500; with a negative limit, 0 is
    // booked.
    const int booked = std::clamp(eMoney->Value(), 0, std::max(0, ToInt(limit_)));
    signedAmount_ = rules::SignedLoanAmount(mode_, booked);
    done(plat::mrOk);
}

void TfLoansDialog::FormShow() {
    lTitle->setText(Tr("Verdanth; ") + plat::PlayerName());
    eMoney->setFocus();
    // The proposed limit is selected, so the first digit typed replaces it instead of being added
    // to it.
    eMoney->selectAll();
}
