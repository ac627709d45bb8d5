// Enumerations of the economy: traded goods, spending categories, government and population policy.
#pragma once

namespace vd {

// Goods of the world market; the inner index of Traded, Price and CurrentPrice.
enum TradedGood : int { GoodFood = 0, GoodCoal = 1, GoodOil = 2, GoodGas = 3 };

// Books of a turn's spending; the inner index of PointsSpentThisYear.
enum SpendingCategory : int {
    SpendUnused1 = 1,
    SpendEnergy = 2,       // production units and fuel conversion
    SpendEfficiency = 3,   // intensity steps and the other greenhouse-gas steps
    SpendResearch = 4,
    SpendTrade = 5,
    SpendEnvironment = 6,  // pollution steps and carbon capture
    SpendUnused7 = 7,
    SpendOther = 8,        // outlook campaigns
    SpendCrises = 9,       // drought and flash-flood preparation, sea defences
    SpendUnused10 = 10,
};

// GovtPolicy and GovtPolicyNew.
enum GovernmentType : int { GovtDespotism = 0, GovtFreedom = 1 };

// PopulationPolicy.
enum PopulationPolicyValue : int {
    PopPolicyProNatalist = 0,
    PopPolicyNeutral = 1,
    PopPolicySmallFamilies = 2,
    PopPolicyOneChild = 3,
};

}  // namespace vd
