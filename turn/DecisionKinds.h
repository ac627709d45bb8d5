// What the kinds' parts of the decision catalogue share: translated pieces, numbers, the
// speakers' lines, the contentment line and the outlook.
#pragma once

#include "turn/DecisionCatalogue.h"

#include <array>
#include <functional>

namespace turn::decision {

// A piece of English text in the chosen language; every piece is remembered for UsedTexts.
QString T(const char* english);
// A number with fixed decimals in the user's notation; "-" when the model cannot give it.
QString Fixed(const std::function<double()>& value, int decimals);
QString Fixed(double value, int decimals);

// The two speakers of one state of a kind: four pro lines and four contra lines (nullptr is an
// empty line; a line marked bold starts with '*', which is not shown), and their faces.
struct Speech {
    std::array<const char*, 4> pro;
    std::array<const char*, 4> contra;
    const char* face1;
    const char* face2;
};
void Say(KindContext& c, const Speech& s);
// One speaker's line set apart from a Speech (a composed line).
void SetPro(KindContext& c, int n, const QString& text, bool bold = false);
void SetContra(KindContext& c, int n, const QString& text, bool bold = false);

// The region's outlook O (0 greenest .. 100), and whether it is governed by autocracy.
int Outlook(const KindContext& c);
bool Autocracy(const KindContext& c);
// A negative x is halved under autocracy.
double HalvedUnderAutocracy(const KindContext& c, double x);
// The model's text for a change of contentment by x.
QString ContentmentLine(const KindContext& c, double x);

// The parts of the kinds of economy, society and research.
void OutlookGreen(KindContext& c);
void OutlookConsumerism(KindContext& c);
void EnergyEfficiency(KindContext& c);
void LiquidFuels(KindContext& c);
void FoodWaste(KindContext& c);
void FoodPolicy(KindContext& c);
void PopulationPolicy(KindContext& c);
void GovernmentAutocracy(KindContext& c);
void GovernmentFreedom(KindContext& c);
void Stimulus(KindContext& c);
void WelfareUp(KindContext& c);
void WelfareDown(KindContext& c);
void Default(KindContext& c);
void Stability(KindContext& c);
void ResearchBan(KindContext& c);
void TaxSystem(KindContext& c);
void Factories(KindContext& c);
void SecurityForces(KindContext& c);

// The parts of the kinds of pollution, climate and protection.
void PollutionAirOrWater(KindContext& c);
void PollutionPersistent(KindContext& c);
void MedicalProtection(KindContext& c);
void GreenhouseGas(KindContext& c);
void GeoengineeringUp(KindContext& c);
void GeoengineeringDown(KindContext& c);
void SeaDefences(KindContext& c);
void DisasterProtection(KindContext& c);
void Habitats(KindContext& c);

}  // namespace turn::decision
