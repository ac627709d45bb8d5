// The settings details box: the budget, the fossil-fuel and oil resources and two switches of a
// new game. The new-game dialog loads, reads and stores its values.
#pragma once

#include "platform/ui/SkinnedWindow.h"
#include "setup/SessionSettings.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace plat {
class ComboBox;
class PictureButton;
}  // namespace plat

class TfSettingsDetails : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfSettingsDetails(QWidget* parent = nullptr);

    // The controls' values as settings, and the controls set from settings.
    vd::SettingsDetails Details() const;
    void SetDetails(const vd::SettingsDetails& details);
    // The three lists in the chosen language.
    void TranslateLists();

    void bOKClick();

    QLabel* iToolBar;
    QLabel* lTitle;
    QToolButton* bMinimize;
    QToolButton* bClose;
    plat::ComboBox* cbBudget;
    plat::ComboBox* cbSubScenarioFFReserves;
    plat::ComboBox* cbSubScenarioOilReserves;
    QLabel* lPollution;
    QCheckBox* chbIsTrackPollutionPersistent;
    QLabel* lStability;
    QCheckBox* chbIsTerrorism;
    plat::PictureButton* bOK;

protected:
    void reject() override;
    void FitTexts() override;
};

extern TfSettingsDetails* fSettingsDetails;
