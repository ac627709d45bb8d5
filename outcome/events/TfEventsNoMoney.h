// The money-shortage dialog: the turn's free budget and every running cost the player can still
// change, each changed at once in the current year and in the events screen's snapshot, so the
// change stays when the screen applies the responses again.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class ComboBox;
class PictureButton;
}  // namespace plat

class TfEventsNoMoney : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfEventsNoMoney(TfFunc& model, QWidget* parent = nullptr);

    static constexpr int kWidth = 900;
    static constexpr int kHeight = 430;

    // Recomputes every line from the model; with rebuild also the taxation list's items and the
    // selections of the four lists.
    void UpdateBudget(bool rebuild);

    void bWelfareClick();
    void bGeoengineeringClick();
    void bDefaultClick();
    void bBorrowClick();
    void cbSecurityChange();
    void cbStabilityChange();
    void cbMedicalChange();
    void cbGDPGrowthModifierChange();

    // The value of GDPGrowthModifier an item of the taxation list stands for.
    int ModifierOfItem(int index) const;

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* lCaption;
    QFrame* pLines;
    QLabel* lWelfare;
    plat::PictureButton* bWelfare;
    QLabel* lWelfareCost;
    QLabel* lGDPGrowthModifier;
    plat::ComboBox* cbGDPGrowthModifier;
    QLabel* lGDPGrowthModifierCost;
    QLabel* lGeoengineering;
    plat::PictureButton* bGeoengineering;
    QLabel* lGeoengineeringCost;
    QLabel* lSecurity;
    plat::ComboBox* cbSecurity;
    QLabel* lSecurityCost;
    QLabel* lStability;
    plat::ComboBox* cbStability;
    QLabel* lStabilityCost;
    QLabel* lMedical;
    plat::ComboBox* cbMedical;
    QLabel* lMedicalCost;
    QLabel* lDebtInterest;
    plat::PictureButton* bDefault;
    QLabel* lDebtCost;
    QLabel* lBorrow;
    plat::PictureButton* bBorrow;
    QLabel* lLoanAv;
    plat::PictureButton* bOK;

    int FPlayer = 0;
    int FYear = 0;

protected:
    void FormShow() override;

private:
    void SetKey(const char* key, int value);
    void PackLines();
    void Run(void (TfEventsNoMoney::*handler)());

    TfFunc& model_;
    // The values of GDPGrowthModifier the taxation list offers, by item.
    int firstModifier_ = 0;
};

extern TfEventsNoMoney* fEventsNoMoney;
