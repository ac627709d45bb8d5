// Tests of water, air and persistent pollution, fallout, ecosystem losses and extinct species.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "EnvironmentTestSupport.h"

using envtest::EnvModel;
using namespace vd;

namespace {

constexpr int kCoal = 1, kOil = 2, kBiomass = 5;  // EnergySourceSlot of EnergyOther

using FossilBurning = EnvModel;

// Coal's weight follows its own research level and goes 3, 1.5, 1, while the other level lowers
// the weights of biomass (2 to 0.2) and of liquids (1 to 0.3). Oil keeps the weight 1, which is
// the 50 in each row.
TEST_F(FossilBurning, WeightsOfCoalBiomassAndLiquidsFallWithResearch) {
    EXPECT_EQ(f->FossilBurning(1, 2000), 1);  // nothing burned still counts as 1

    f->EnergyOther(1, 2000, kCoal) = 100;
    f->EnergyOther(1, 2000, kOil) = 50;
    f->EnergyOther(1, 2000, kBiomass) = 20;
    f->EnergyLiquids(1, 2000, 2) = 40;
    f->LiquidsConvCapacity_Hydrogen(1, 1990) = 10;  // hydrogen burns clean: 30 liquids count
    struct Case {
        int coalLevel, oilLevel;
        double burned;
    } cases[] = {
        {0, 0, 300 + 50 + 40 + 30},
        {13, 12, 150 + 50 + 12 + 21},
        {17, 13, 100 + 50 + 12 + 19.5},
        {16, 14, 150 + 50 + 10 + 18},
        {0, 19, 300 + 50 + 6 + 10.5},
        {0, 25, 300 + 50 + 4 + 9},
    };
    for (const Case& c : cases) {
        SetLevel(1, 2000, 1, c.coalLevel);
        SetLevel(1, 2000, 2, c.oilLevel);
        EXPECT_DOUBLE_EQ(f->FossilBurning(1, 2000), c.burned) << c.coalLevel << " " << c.oilLevel;
    }
}

class PollutionMeasures : public EnvModel {
protected:
    void SetUp() override {
        EnvModel::SetUp();
        f->IsTrackPollutionPersistent = 1;
        f->GDP(1, 2000) = 1000;
        f->EnergyIntensity(1, 2000) = 2;
        f->PollutionIntensity_Water(1, 2000) = 0.5;
        f->PollutionIntensity_Air(1, 2000) = 0.4;
        f->EnergyOther(1, 2000, kCoal) = 1000;  // burned 3000 at research level 0
    }
};

// Measure 0 is the amount before the intensity and measure 1 the amount after it: 2000 x 0.5 =
// 1000. Measure 3 takes the root of measure 1 over 500, here the root of 2. The measures 4 and -1
// give 0.
TEST_F(PollutionMeasures, WaterPollutionInItsFourMeasures) {
    struct Case {
        int measure;
        double value;
    } cases[] = {{0, 2000}, {1, 1000}, {2, 100}, {3, std::sqrt(2.0) * 0.6 - 0.2}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(f->WaterPollution(1, 2000, c.measure), c.value) << c.measure;

    // Without the persistent-pollution setting its share falls on the water.
    f->IsTrackPollutionPersistent = 0;
    EXPECT_DOUBLE_EQ(f->WaterPollution(1, 2000, 1), 1500);
    f->IsTrackPollutionPersistent = 1;
    SetLevel(1, 2000, 2, 12);
    EXPECT_DOUBLE_EQ(f->WaterPollution(1, 2000, 1), 800);
    // Fallout of a nuclear war counts from measure 1 on.
    f->NuclearWar(1, 1990) = 3;
    // The war of size 3 counts as 6 and has faded for ten years to 6 / e = 2.21. It is added after
    // the intensity, so measure 0 stays at 2000 x 0.8 = 1600, which world play then divides by 8.
    EXPECT_DOUBLE_EQ(f->WaterPollution(1, 2000, 1), 800 + 6 * std::exp(-1.0));
    EXPECT_DOUBLE_EQ(f->WaterPollution(1, 2000, 0), 1600);
    f->PlayingWorld = 1;
    EXPECT_DOUBLE_EQ(f->WaterPollution(1, 2000, 0), 200);
}

TEST_F(PollutionMeasures, WaterPollutionGivesZeroRatherThanANegativeValueOrAnError) {
    f->GDP(1, 2000) = -1000;
    EXPECT_EQ(f->WaterPollution(1, 2000, 1), 0);
    EXPECT_EQ(f->WaterPollution(1, 2000, 3), 0);  // the square root of a negative amount
    // Slot 9 lies beyond the eight slots the model is filled with. Water answers 0 there while air
    // throws, so callers cannot treat the two alike.
    EXPECT_EQ(f->WaterPollution(9, 2000, 1), 0);
    EXPECT_THROW(f->AirPollution(9, 2000, 1), ModelError);
}

// Air starts from the fuel burned: half of 3000 is 1500, and the intensity 0.4 turns that into
// 600. World play divides it by 8, giving 75.
TEST_F(PollutionMeasures, AirPollutionInItsFourMeasures) {
    struct Case {
        int measure;
        double value;
    } cases[] = {{0, 1500}, {1, 600}, {2, 72}, {3, std::sqrt(1.2) * 0.9 - 0.2}, {5, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(f->AirPollution(1, 2000, c.measure), c.value) << c.measure;
    f->PlayingWorld = 1;
    EXPECT_DOUBLE_EQ(f->AirPollution(1, 2000, 1), 75);
    f->PollutionIntensity_Air(1, 2000) = 0.001;  // a small amount does the health no harm
    EXPECT_EQ(f->AirPollution(1, 2000, 3), 0);
}

class PersistentPollution : public PollutionMeasures {
protected:
    void SetUp() override {
        PollutionMeasures::SetUp();
        f->EnergyIntensity(1, 2000) = 4;
        f->PollutionIntensity_Persistent(1, 2000) = 1;
        SetLevel(1, 2000, 2, 10);
        f->PollutionPersistentBase(2, 1990) = 9;  // slot 2 is below level 6: it books nothing new
        f->PollutionPersistentBase(2, 2000) = 4;
        SetLevel(2, 2000, 2, 5);
        f->GDP(3, 2000) = 500;
    }
    // Slot 1 books 0.333 x 1000 x sqrt(4) x 1.1 = 732.6 -> 733 in 2000.
    static double Accumulated() {
        // Each booking is counted three times, fading over 10, 20 and 50 years. Those of 2000 have
        // age 0 and weigh 3; the 9 of 1990 weighs 0.37 + 0.61 + 0.82 = 1.79. The total is about
        // 2227.
        return 733 * 3.0 + 4 * 3.0 + 9 * (std::exp(-1.0) + std::exp(-0.5) + std::exp(-0.2));
    }
};

TEST_F(PersistentPollution, EveryRegionsPollutantsReachEveryRegionAndDecayOnThreeTimeScales) {
    // Region 3 booked nothing, yet it gets an eighth of the total, times 0.5: about 139.2.
    const double x = Accumulated() / 8 * 0.5;
    EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 1, false), x);
    // Asking for the pollution also books the year's emissions, so this has to be read after the
    // call above. Slot 2 keeps the 4 it was given, since its research is too low to book.
    EXPECT_EQ(f->PollutionPersistentBase(1, 2000), 733);
    EXPECT_EQ(f->PollutionPersistentBase(2, 2000), 4);
    EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 2, false), 500 * 20 * x * 0.001 / 100);
    EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 3, false), std::sqrt(x / 500) * 0.8 - 0.3);
    EXPECT_EQ(f->PersistentPollution(3, 2000, 0, false), 0);

    // Medicine, research in biotechnology and welfare protect the region's people.
    struct Case {
        int medical;
        double factor;
    } cases[] = {{0, 1}, {1, 0.5}, {2, 0.25}, {3, 0.15}, {4, 0.09}};
    for (const Case& c : cases) {
        f->MedicalPersistentPollutionProtection(3, 2000) = c.medical;
        EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 1, true), x * c.factor) << c.medical;
        EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 1, false), x);
    }
    SetLevel(3, 2000, 0, 20);
    f->Welfare(3, 2000) = 50;
    // Research and welfare act without the flag: level 20 and welfare 50 each contribute a factor
    // of 1 / e, about 0.135 together, while the medical level left at 4 is ignored.
    EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 1, false), std::exp(-1.0) * x * std::exp(-1.0));
}

// The sum of the bookings is remembered with the bookings it was made of: it is never taken once
// a booking has changed, whether written on its own or with the whole state put back at once, as
// a restore point, a loaded game or another player's files put it back.
TEST_F(PersistentPollution, ARememberedSumFollowsEveryChangeOfTheBookings) {
    const double before = f->PersistentPollution(3, 2000, 1, false);
    auto saved = std::make_unique<vd::TfFuncState>();
    // Only the TfFuncState part of the model is copied. What TfFunc itself adds is neither saved
    // here nor put back below, so a sum remembered there would outlive the restore.
    std::memcpy(static_cast<void*>(saved.get()), static_cast<const vd::TfFuncState*>(f.get()), sizeof(vd::TfFuncState));

    f->PollutionPersistentBase(2, 1990) = 90;
    const double decay = std::exp(-1.0) + std::exp(-0.5) + std::exp(-0.2);
    EXPECT_DOUBLE_EQ(f->PersistentPollution(3, 2000, 1, false), (Accumulated() + 81 * decay) / 8 * 0.5);
    f->PollutionPersistentBase(2, 1990) = 9;
    EXPECT_EQ(f->PersistentPollution(3, 2000, 1, false), before);

    // A booking a hundred years old still shows: on the 50-year scale alone exp(-2) leaves 135 of
    // the 1000.
    f->PollutionPersistentBase(4, 1900) = 1000;
    const double changed = f->PersistentPollution(3, 2000, 1, false);
    EXPECT_GT(changed, before);
    std::memcpy(static_cast<void*>(static_cast<vd::TfFuncState*>(f.get())), saved.get(), sizeof(vd::TfFuncState));
    EXPECT_EQ(f->PersistentPollution(3, 2000, 1, false), before);
}

TEST_F(PersistentPollution, AdvancedPetrochemistryReleasesAQuarterAndTheSettingTurnsItAllOff) {
    SetLevel(1, 2000, 2, 18);  // 0.333 x 1000 x 2 x 2.7 / 4 = 449.55
    f->PersistentPollution(1, 2000, 1, false);
    EXPECT_EQ(f->PollutionPersistentBase(1, 2000), 450);

    f->IsTrackPollutionPersistent = 0;
    // A marker: with the setting off the update must leave the 1 alone instead of booking a new
    // amount over it.
    f->PollutionPersistentBase(1, 2000) = 1;
    EXPECT_EQ(f->PersistentPollution(3, 2000, 1, false), 0);
    f->UpdatePersistentEmissions(2000);
    EXPECT_EQ(f->PollutionPersistentBase(1, 2000), 1);
}

TEST_F(PersistentPollution, GlobalEmissionsUseTheAirFactorWithoutTheRoot) {
    // 1000 x 4 x 1.1 x 0.4, over 8, times 0.15.
    EXPECT_DOUBLE_EQ(f->GlobalPersistentEmissions(1, 2000), 1760.0 / 8 * 0.15);
    EXPECT_DOUBLE_EQ(f->GlobalPersistentEmissions(0, 2000), 1760.0 / 8 * 0.15);
    EXPECT_EQ(f->GlobalPersistentEmissions(2, 2000), 0);
}

TEST_F(PollutionMeasures, EcosystemLossesAreBookedAndWeighOnTheSpecies) {
    struct Case {
        int habitat;
        bool world;
        double outlook;
        int32_t booked;
    } cases[] = {{0, false, 50, 2000}, {1, false, 50, 600}, {2, false, 50, 200}, {0, true, 50, 250},
                 {0, false, 70, 2544}};  // the outlook also raises the energy used
    // Habitat protection lets through 0.3 or 0.1 of the loss, and world play an eighth. Each case
    // sets all three inputs, so nothing carries over from the case before.
    for (const Case& c : cases) {
        f->HabitatProtection(1, 2000) = c.habitat;
        f->PlayingWorld = c.world;
        f->Outlook(1, 2000) = c.outlook;
        f->UpdateEcosystemServicesLoss(1, 2000);
        EXPECT_EQ(f->EcosystemServicesLossBase(1, 2000), c.booked) << c.habitat << c.world << c.outlook;
    }

    f->ExtinctSpecies(1, 2000) = 4;
    f->EcosystemServicesLossBase(1, 2000) = 100;
    f->EcosystemServicesLossBase(1, 1950) = 50;
    f->EcosystemServicesLossBase(1, 1952) = 1000;  // no turn year
    // The 4 for extinct species weighs 200 a unit, giving 800. A loss of the same year counts in
    // full, that of 1950 has faded by 1 / e over 50 years, and that of 1952 is skipped: (800 + 100
    // + 18.4) x 0.1 = 91.8.
    const double x = (800 + 100 + 50 * std::exp(-1.0)) * 0.1;
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesEffect(1, 2000, 1), x);
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesEffect(1, 2000, 2), 1000 * 7 * x * 0.001 / 100);
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesEffect(1, 2000, 3), std::sqrt(x / 500) * 0.5 - 0.2);
    EXPECT_EQ(f->ExtinctSpeciesEffect(1, 2000, 0), 0);
    f->ExtinctSpecies(1, 2000) = 0;
    f->EcosystemServicesLossBase(1, 2000) = 0;
    EXPECT_EQ(f->ExtinctSpeciesEffect(1, 2000, 3), 0);
}

TEST_F(PollutionMeasures, FalloutOfANuclearWarDecaysOverTenYears) {
    f->NuclearWar(1, 1990) = 3;
    f->NuclearWar(1, 1992) = 5;  // no turn year
    // If 1992 were counted, it would add 10 x exp(-0.8) = 4.5 to the 2.2 expected here.
    EXPECT_DOUBLE_EQ(f->NuclearWarFallout(1, 2000), 6 * std::exp(-1.0));
    EXPECT_DOUBLE_EQ(f->NuclearWarFallout(1, 2002), 6 * std::exp(-1.2));
    f->StartYear = 1995;  // a war before the game is none of its business
    EXPECT_EQ(f->NuclearWarFallout(1, 2000), 0);
}

class ExtinctionTarget : public EnvModel {
protected:
    void SetUp() override {
        EnvModel::SetUp();
        for (int p = 1; p <= 8; ++p) f->PopulationInYear(p, 2000) = 1000;
        f->PRegion(7) = 6;  // slot 7 is Latin America
    }
    // The share of species lost, in percent: what remains shrinks by exp(-g). With 100 and 0.03
    // that is 2.96.
    static double Target(double remaining, double g) { return 100 - remaining * std::exp(-g); }
};

TEST_F(ExtinctionTarget, AnUntouchedWorldLosesAboutThreePercent) {
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(3, 2000), Target(100, 0.03));
    EXPECT_NEAR(f->ExtinctSpeciesTarget(0, 2000), Target(100, 0.03), 1e-12);
    f->PlayingWorld = 1;
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(0, 2000), Target(100, 0.03));
    EXPECT_EQ(f->ExtinctSpeciesTarget(3, 1899), 0);
}

// Unprotected, g is a tenth of 0.7 x pressure + 0.3. Only the part beyond half a degree counts, in
// either direction: 1.5 gives an excess of 1 and a pressure of 0.5. Protection divides by 22.5 or
// 45 in place of 10.
TEST_F(ExtinctionTarget, WarmingOrCoolingBeyondHalfADegreeAndHabitatProtection) {
    struct Case {
        double anomaly;
        int habitat;
        double g;
    } cases[] = {
        {0.5, 0, 0.03}, {-0.5, 0, 0.03},
        {1.5, 0, (0.7 * 0.5 + 0.3) / 10}, {-1.5, 0, (0.7 * 0.5 + 0.3) / 10},
        {0, 1, 0.3 / 22.5}, {0, 2, 0.3 / 45},
    };
    for (const Case& c : cases) {
        f->TempChange(1999) = c.anomaly;
        f->HabitatProtection(3, 2000) = c.habitat;
        EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(3, 2000), Target(100, c.g)) << c.anomaly << " " << c.habitat;
    }
}

TEST_F(ExtinctionTarget, TheRainforestTurnedSavannahTakesMostOfLatinAmericasSpecies) {
    // This entry in the displayed list is the switch. In the world sum the region's 25 shrink to 8
    // beside the other 75, asked alone it keeps 33 of 100, and world play uses its own figure of
    // 65.
    f->SLDisplayedInfo.Add("AmazonSavanna");
    EXPECT_NEAR(f->ExtinctSpeciesTarget(0, 2000), Target(75 + 8, 0.03), 1e-12);
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(7, 2000), Target(33, 0.03));
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(3, 2000), Target(100, 0.03));
    f->PlayingWorld = 1;
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(0, 2000), Target(65, 0.03));
}

TEST_F(ExtinctionTarget, TheWorldWeighsEachRegionsSpeciesAndCrowdsItsPeopleOnItsLand) {
    // Each region's share of the world's species, and its land area relative to the others.
    const double weight[8] = {10, 10, 7, 10, 6, 7, 25, 25};
    const double area[8] = {100, 100, 200, 300, 50, 100, 200, 200};
    for (int s = 1; s <= 8; ++s) {
        // Only slot s (region s - 1) is rich: its people, crowded on its land, press on its species.
        for (int p = 1; p <= 8; ++p) f->GDP(p, 2000) = p == s ? 6000 : 0;
        const double w = weight[s - 1];
        // Less land means more crowding: region 4 with area 50 counts 16000 people, an area of 200
        // gives 4000. Only the share w shrinks with the higher g; the weights add up to 100.
        const double people = 8 * 1000 * 100 / area[s - 1];
        const double t = std::sqrt(6000 / people) * people / 1500 / 10;
        const double remaining = (100 - w) * std::exp(-0.03) + w * std::exp(-(0.7 * t + 0.3) / 10);
        EXPECT_NEAR(f->ExtinctSpeciesTarget(0, 2000), 100 - remaining, 1e-12) << "region " << s - 1;
    }
}

TEST_F(ExtinctionTarget, WealthAndPollutionDriveTheTarget) {
    f->GDP(3, 2000) = 6000;  // wealth 6000 over 8000 people: t = sqrt(0.75) x 8000 / 15000
    // t is about 0.46 and the loss 6.0 percent. Asked for by itself, the region counts eight times
    // its 1000 people with no area factor.
    const double t = std::sqrt(0.75) * 8000 / 1500 / 10;
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(3, 2000), Target(100, (0.7 * t + 0.3) / 10));
    f->EnergyOther(3, 2000, kCoal) = 1000;
    f->PollutionIntensity_Air(3, 2000) = 1;  // air pollution 1500
    // e is about 0.41. Wealth and pollution also multiply each other in the 0.12 term, which takes
    // g to 0.093 and the loss to 8.9 percent.
    const double e = 1.2 * std::pow(1500.0 / 5 / 1000, 0.9);
    EXPECT_DOUBLE_EQ(f->ExtinctSpeciesTarget(3, 2000),
                     Target(100, (0.12 * t * e + 0.7 * t + 0.7 * e + 0.3) / 10));
}

}  // namespace
