// Research: levels from points, autonomous progress, bans and the availability of features.
#include "model/TfFunc.h"

using namespace vd;

int32_t TfFunc::GetResearchLevel(int player, int year, int area) const {
    vd::ThrowModelError("not built yet: TfFunc::GetResearchLevel");
}

bool TfFunc::IsAvailable(int player, int year, const std::string& name) {
    vd::ThrowModelError("not built yet: TfFunc::IsAvailable");
}

bool TfFunc::AvailableByResearch(int player, int year, const std::string& name) const {
    vd::ThrowModelError("not built yet: TfFunc::AvailableByResearch");
}

bool TfFunc::CanResearchArea(int player, int year, int area) {
    vd::ThrowModelError("not built yet: TfFunc::CanResearchArea");
}

int32_t TfFunc::GetResearchBan(int player, int year, int area) const {
    vd::ThrowModelError("not built yet: TfFunc::GetResearchBan");
}

void TfFunc::SetResearchBan(int player, int year, int area, int32_t value) {
    vd::ThrowModelError("not built yet: TfFunc::SetResearchBan");
}

int32_t TfFunc::InvestInResearch(int area, int32_t money, bool pay) {
    vd::ThrowModelError("not built yet: TfFunc::InvestInResearch");
}

int32_t TfFunc::AutonomousResearch(int area) {
    vd::ThrowModelError("not built yet: TfFunc::AutonomousResearch");
}

int32_t TfFunc::LevelFromSpending(int area) const {
    vd::ThrowModelError("not built yet: TfFunc::LevelFromSpending");
}

int32_t TfFunc::PointsToNextLevel(int area) {
    vd::ThrowModelError("not built yet: TfFunc::PointsToNextLevel");
}

double TfFunc::ResearchCostFactor(int player, int year) {
    vd::ThrowModelError("not built yet: TfFunc::ResearchCostFactor");
}

bool TfFunc::AlwaysTrue(int player) const {
    vd::ThrowModelError("not built yet: TfFunc::AlwaysTrue");
}
