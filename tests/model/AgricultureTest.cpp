// Tests of agriculture and food: production factors, practices, soil, weather and food intensity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "HandWorked.h"
#include "PeopleTestSupport.h"

namespace {

class Agriculture : public peopletest::PeopleModel {
protected:
    void SetUp() override {
        PeopleModel::SetUp();
        f->CurrentPlayer = 1;
        f->CurrentYear = 2000;
        f->FieldsArea(1, 2000) = 1000;
        f->FieldsFoodArea(1, 2000) = 900;
        f->FieldsEnergyArea(1, 2000) = 300;
        f->FoodCoeff(1, 2000) = 100;
        f->AgriculturalPractices(1, 2000) = 100;
        f->AgriculturalYieldsForTurn(1, 2000) = 100;
        f->SoilQuality(1, 2000) = 100;
        // Supply meets the smallest demand, so energy is not short.
        f->EnergyOther(1, 2000, 1) = 1;
        f->EnergyLiquids(1, 2000, 2) = 1;
    }

    double Food(bool practices = true, bool energy = false, bool hydroponics = false) {
        return f->FoodProduction(1, 2000, "F", practices, energy, hydroponics);
    }
};

TEST_F(Agriculture, ProductionFactorsScaleTheCrop) {
    const double base = Food();
    ASSERT_GT(base, 0);
    const struct {
        const char* what;
        std::function<void(TfFunc&)> change;
        double ratio;
    } cases[] = {
        {"soil 0", [](TfFunc& m) { m.SoilQuality(1, 2000) = 0; }, 0.0625},
        {"soil above 100", [](TfFunc& m) { m.SoilQuality(1, 2000) = 180; }, 1.0},
        {"coast evacuated", [](TfFunc& m) { m.EvacuateCoast(1) = 1; }, 0.9},
        {"habitat protected areas", [](TfFunc& m) { m.HabitatProtection(1, 2000) = 1; }, 0.98},
        {"habitat strictly protected", [](TfFunc& m) { m.HabitatProtection(1, 2000) = 2; }, 0.9},
        {"intensive practices", [](TfFunc& m) { m.AgriculturalPractices(1, 2000) = 150; }, 1.5},
        {"good weather", [](TfFunc& m) { m.AgriculturalYieldsForTurn(1, 2000) = 105; }, 1.05},
        {"half the crop yield", [](TfFunc& m) { m.FoodCoeff(1, 2000) = 50; }, 0.5},
        {"biotech level 10", [](TfFunc& m) { m.TechnologyLevel(1, 2000, 0) = 10; }, 4.0},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TfFunc>();
        std::swap(f, fresh);
        SetUp();
        c.change(*f);
        EXPECT_NEAR(Food() / base, c.ratio, 1e-12) << c.what;
    }
}

TEST_F(Agriculture, PracticesCountOnlyWhenAsked) {
    f->AgriculturalPractices(1, 2000) = 200;
    EXPECT_NEAR(Food(true) / Food(false), 2.0, 1e-12);
}

TEST_F(Agriculture, EnergyCropsUseAThirdOfTheirArea) {
    f->FieldsFoodArea(1, 2000) = 100;
    const double energy = f->FoodProduction(1, 2000, "E", true, false, false);
    EXPECT_NEAR(energy / Food(), 0.999999, 1e-12);
    f->FieldsEnergyArea(1, 2000) = 0;
    EXPECT_EQ(f->FoodProduction(1, 2000, "E", true, true, false), 0);
}

TEST_F(Agriculture, HydroponicsAddTheirUnits) {
    f->ExtractionBuilt(1, 1990, 10) = 7;
    const int units = f->GetExtraction(1, 2000, 10);
    ASSERT_GT(units, 0);
    EXPECT_DOUBLE_EQ(Food(true, false, true), Food(true, false, false) + units);
}

TEST_F(Agriculture, ProductionErrorsGiveZero) {
    f->SoilQuality(1, 2000) = 1e20;  // no integer soil quality: the computation fails
    EXPECT_EQ(Food(), 0);
    f->SoilQuality(1, 2000) = 100;
    f->FieldsFoodArea(1, 2000) = 0;
    EXPECT_EQ(Food(), 0);
}

TEST_F(Agriculture, EnergyShortageLowersTheYield) {
    EXPECT_EQ(f->EnergyShortageFoodFactor(1, 2000), 1.0);
    EXPECT_NEAR(Food(true, true) / Food(true, false), 1.0, 1e-12);
    // No supply at all against the smallest demands, 1 of each: the weights are 1/2 each and the
    // cushion of 10 leaves r = 10/11 of each. Freedom: D = e^(-50/30), fe = fl = D + r^0.7 (1 - D)
    // = 0.94764985400766420, and the factor fe x fl.
    f->EnergyOther(1, 2000, 1) = 0;
    f->EnergyLiquids(1, 2000, 2) = 0;
    const double free = 0.89804024580074726;
    EXPECT_HAND(f->EnergyShortageFoodFactor(1, 2000), free);
    // Research factor 1: the shortage acts on the half above 0.5.
    EXPECT_HAND(Food(true, true) / Food(true, false), free * 0.5 + 0.5);
    // Despotism: (e^(-50/40) + r^0.5 (1 - e^(-50/40))) (e^(-50/60) + r^0.5 (1 - e^(-50/60))).
    f->GovtPolicy(1, 2000) = 0;
    EXPECT_HAND(f->EnergyShortageFoodFactor(1, 2000), 0.94135712580456140);
    f->GovtPolicy(1, 2000) = 1;
    // World play cushions a shortage with a larger reserve: r = 80/81.
    f->PlayingWorld = 1;
    EXPECT_HAND(f->EnergyShortageFoodFactor(1, 2000), 0.98600378344429891);
}

TEST_F(Agriculture, YieldByResearch) {
    const struct {
        int level;
        double factor;
    } cases[] = {{0, 1.0},  {1, 1.0},  {2, 1.1},  {7, 1.6},  {8, 2.0},  {9, 3.0},  {10, 4.0},
                 {11, 4.2}, {12, 4.5}, {13, 5.5}, {14, 5.5}, {15, 6.0}, {17, 8.0}, {20, 9.5},
                 {21, 10.0}, {25, 12.0}};
    for (const auto& c : cases) {
        SetLevel(1, 2000, vd::kResearchBiotech, c.level);
        EXPECT_DOUBLE_EQ(f->YieldByResearch(1, 2000), c.factor) << "level " << c.level;
    }
}

TEST_F(Agriculture, SoilDegradationByPractices) {
    const struct {
        double practices;
        double loss;
    } cases[] = {{50, -0.5}, {75, std::pow(25, 1.5) / 707 - 0.5}, {100, 0}, {150, 1}, {200, 2}};
    for (const auto& c : cases) {
        f->AgriculturalPractices(1, 2000) = c.practices;
        EXPECT_DOUBLE_EQ(f->SoilDegradation(1, 2000), c.loss) << c.practices;
    }
    f->AgriculturalPractices(1, 2000) = 40;
    EXPECT_THROW(f->SoilDegradation(1, 2000), vd::ModelError);
}

TEST_F(Agriculture, WeatherYieldFromTheDraws) {
    const struct {
        bool world;
        int draw;
        int base;
        int yield;
    } cases[] = {{false, 0, 0, 95},   {false, 9999, 0, 105}, {false, 5000, 0, 100},
                 {true, 0, 0, 90},    {true, 9999, 0, 110},  {false, 0, 10, 105},
                 {false, 0, -200, 10}};
    for (const auto& c : cases) {
        f->PlayingWorld = c.world ? 1 : 0;
        for (int d = 1; d <= 4; ++d) f->Ev_Random_AgriculturalYields(1, 2000, d) = c.draw;
        f->SetAgriculturalYieldsForTurn(1, 2000, c.base);
        EXPECT_EQ(f->GetAgriculturalYieldsForTurn(1, 2000), c.yield) << c.world << " " << c.draw << " " << c.base;
    }
}

TEST_F(Agriculture, BiomassPlantations) {
    f->Extraction(1, 2000, 0) = 10;
    EXPECT_EQ(f->BiomassPlantations(1, 2000), 10);
    f->HabitatProtection(1, 2000) = 2;
    EXPECT_EQ(f->BiomassPlantations(1, 2000), 9);
    f->HabitatProtection(1, 2000) = 0;
    f->SLDisplayedInfo.Add("AmazonSavanna");
    EXPECT_EQ(f->BiomassPlantations(1, 2000), 10);  // region 0 is not Latin America
    f->PRegion(1) = 6;
    EXPECT_EQ(f->BiomassPlantations(1, 2000), 3);
}

TEST_F(Agriculture, EnergyCropAreaSplitsTheFields) {
    f->SetFieldsEnergyArea(0);
    EXPECT_EQ(f->GetFieldsFoodArea(1, 2000), 1000);
    EXPECT_EQ(f->GetEnergyAgriculture(1, 2000), 0);
    f->SetFieldsEnergyArea(300);
    EXPECT_EQ(f->GetFieldsEnergyArea(1, 2000), 300);
    EXPECT_EQ(f->GetFieldsFoodArea(1, 2000), 700);
    EXPECT_EQ(f->GetEnergyAgriculture(1, 2000),
              std::nearbyint(f->FoodProduction(1, 2000, "E", true, true, false)));
    EXPECT_GT(f->GetEnergyAgriculture(1, 2000), 0);
}

class FoodBalance : public Agriculture {
protected:
    void SetUp() override {
        Agriculture::SetUp();
        // 1000 people aged 30, prosperity 2 a head.
        f->PopulationBornAlive(1, 2000, 1970) = 1000;
        f->GDP(1, 2000) = 2000;
        f->FoodIntensity(1, 2000) = 1;
    }
};

TEST_F(FoodBalance, DemandAndNeed) {
    // Food intensity 1 at the neutral outlook: need 1000 x 0.85; demand 1000 x ln(2 + 3) x 0.7214.
    EXPECT_HAND(f->FoodNeed(1, 2000), 850);
    EXPECT_HAND(f->FoodDemand(1, 2000), 1161.04851002996);
    // Poverty: 1000 x ln(0 + 3) x 0.7214 = 792.5 falls below the need, so the demand is 850 + 1.
    f->GDP(1, 2000) = 0;
    EXPECT_HAND(f->FoodDemand(1, 2000), 851);
}

TEST_F(FoodBalance, PracticesFollowTheRequest) {
    // Demand D = 721.4 ln 5 = 1161.0485100299600 and need 850 (above); 100 bought leaves
    // D - 100 for the fields, whose crop is 900 x 100/100 with nothing short or polluted:
    // practices T (D - 100) / 900 for the target share T.
    f->Traded(1, 2000, 0) = 100;
    EXPECT_HAND(f->FoodProduction(1, 2000, "F", false, true, false), 900);
    const struct {
        int request;
        double practices;
    } cases[] = {
        {0, 102.10215673983043},  // T = (850 + D) x 100 / 2 / D = 86.604844356506102
        {1, 106.10485100299600},  // T = 90
        {2, 117.89427889221778},  // T = 100
        {3, 129.68370678143956},  // T = 110
        {4, 165.05199044910489},  // T = 140
    };
    for (const auto& c : cases) {
        f->SetAgriculturalPracticesReq(1, 2000, c.request);
        f->UpdateAgriculturalPractices();
        EXPECT_HAND(f->GetAgriculturalPractices(1, 2000), c.practices) << c.request;
    }
}

TEST_F(FoodBalance, PracticesClampsAndRefusals) {
    f->SetAgriculturalPracticesReq(1, 2000, 2);
    // All food imported and no fields: 0, held at 50.
    f->FieldsFoodArea(1, 2000) = 0;
    f->Traded(1, 2000, 0) = int32_t(std::ceil(f->FoodDemand(1, 2000)));
    f->UpdateAgriculturalPractices();
    EXPECT_EQ(f->GetAgriculturalPractices(1, 2000), 50);
    // No fields but food still wanted: the most intensive practice.
    f->Traded(1, 2000, 0) = 0;
    f->UpdateAgriculturalPractices();
    EXPECT_EQ(f->GetAgriculturalPractices(1, 2000), 200);
    // A tiny crop for a large demand is held at 200 too.
    f->FieldsFoodArea(1, 2000) = 1;
    f->UpdateAgriculturalPractices();
    EXPECT_EQ(f->GetAgriculturalPractices(1, 2000), 200);
    // A negative request leaves the practice alone.
    f->SetAgriculturalPracticesReq(1, 2000, -1);
    f->SetAgriculturalPractices(123);
    f->UpdateAgriculturalPractices();
    EXPECT_EQ(f->GetAgriculturalPractices(1, 2000), 123);
}

TEST_F(FoodBalance, FoodIntensityDrift) {
    const double floor = 0.5 + 0.25;  // research 0
    f->FoodIntensity(1, 2000) = 1.75;
    EXPECT_DOUBLE_EQ(f->ComputeFoodIntensity(1, 2000, false, ""), 1.75);
    EXPECT_DOUBLE_EQ(f->ComputeFoodIntensity(1, 2000, false, "U"), floor + 1.0 * 0.95);
    EXPECT_DOUBLE_EQ(f->ComputeFoodIntensity(1, 2000, true, "U"),
                     (floor + 0.95) * f->OutlookFactor(1, 2000));
    const double drift = 1 - (70 - 50) * 3 / 10000.0;
    // Supply of 2 or less: no supply factor.
    f->FieldsFoodArea(1, 2000) = 0;
    EXPECT_DOUBLE_EQ(f->ComputeFoodIntensity(1, 2000, false, "T"), floor + 1.0 * drift);
    // Supply twice the demand or more: the factor is held at 1.05.
    f->Traded(1, 2000, 0) = int32_t(2 * f->FoodDemand(1, 2000)) + 1;
    EXPECT_DOUBLE_EQ(f->ComputeFoodIntensity(1, 2000, false, "T"), floor + 1.0 * drift * 1.05);
    // Supply equal to the demand: factor 1.
    f->Traded(1, 2000, 0) = 0;
    SetLevel(1, 2000, vd::kResearchBiotech, 15);
    const double floor15 = 0.5 * std::exp(-1.0) + 0.25;
    EXPECT_NEAR(f->ComputeFoodIntensity(1, 2000, false, "UT"), floor15 + (1.75 - floor15) * 0.95 * drift, 1e-12);
}

TEST_F(Agriculture, PlainAccessors) {
    f->SoilQuality(1, 2000) = 62.5;
    EXPECT_EQ(f->GetSoilQuality(1, 2000), 62);  // halves go to the even neighbour
    f->SoilQuality(1, 2000) = 63.5;
    EXPECT_EQ(f->GetSoilQuality(1, 2000), 64);
    EXPECT_EQ(f->GetCropYield(1, 2000), 100);
    f->SetAgriculturalPracticesReq(1, 2000, 3);
    EXPECT_EQ(f->GetAgriculturalPracticesReq(1, 2000), 3);
    EXPECT_THROW(f->GetSoilQuality(9, 2000), vd::ModelError);
}

}  // namespace
