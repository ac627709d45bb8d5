// The fields dialog: how the region's crop yield comes about factor by factor, the split of the
// fields between food and energy crops, the farming intensity or the food policy, and hydroponic
// food. Every control changes the model at once; the turn screen behind follows.
#pragma once

#include "platform/ui/SkinnedWindow.h"

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QToolButton;
class TfFunc;

namespace plat {
class PictureButton;
class Slider;
}  // namespace plat

namespace rules {
class WholeStateCopy;
}

class TfBuildBiomass : public plat::SkinnedWindow {
    Q_OBJECT

public:
    explicit TfBuildBiomass(TfFunc& model, QWidget* parent = nullptr);
    ~TfBuildBiomass() override;

    // Reads the model and fills the dialog; keeps the model as it is now for Cancel.
    void Prepare();
    // Recomputes every label from the model and refreshes the turn screen.
    void RefreshView();

    QLabel* iToolBar;
    QLabel* lCaption;
    QToolButton* bMinimize;
    QToolButton* bClose;
    QLabel* i1;
    QFrame* pFields;
    QLabel* lBase;
    QLabel* lAgriculturalPractices;
    QLabel* lSoilQuality;
    QLabel* lSoilQualityP;
    QLabel* iQuality;
    QLabel* lYieldsThisTurn;
    QLabel* lEvents;
    QLabel* lTechP;
    QLabel* lEnergyShortages;
    QLabel* lPollutionP;
    QLabel* lProtectP;
    QLabel* lCoastT;
    QLabel* lCoastX;
    QLabel* lCoast;
    QLabel* lTotal;
    QLabel* lSoilQualityChange;
    plat::PictureButton* bReq;
    QLabel* lAuto;
    plat::Slider* slAgriculturalPractices;
    QLabel* lFieldsUse;
    QLabel* lFoodC;
    QLabel* lFoodProduction;
    plat::Slider* slFieldsArea;
    QLabel* lEnergyC;
    QLabel* lFieldsEnergy;
    QLabel* iHydroponics;
    plat::PictureButton* bHydroponics;
    QLabel* lHydroponics;
    QLabel* lCaptionTotal_H;
    QLabel* lTotal_H;
    QFrame* pForest;
    QLabel* lForestC;
    QLabel* lForestEnSust;
    plat::PictureButton* bOK;
    plat::PictureButton* bCancel;

    // Anything but OK puts the model back as it was at Prepare, less what the player keeps: the
    // farming intensity and food policy as they stand, and hydroponics ordered meanwhile.
    void done(int result) override;

protected:
    void FitTexts() override;

private:
    void slAgriculturalPracticesChange();
    void slFieldsAreaChange();
    void bReqClick();
    void bHydroponicsClick();

    void KeepStateForCancel();
    // After a control changed the model: the view follows, and Cancel has the screen redrawn.
    void RefreshAfterChange();
    void RestoreOnCancel();

    TfFunc& model_;
    int player_ = 1;
    int year_ = 1900;
    bool busy_ = false;
    // The model as Cancel puts it back, and the energy share of the fields at Prepare.
    std::unique_ptr<rules::WholeStateCopy> kept_;
    int32_t areaAtPrepare_ = 0;
    bool changed_ = false;
};

extern TfBuildBiomass* fBuildBiomass;
