// Score of a game, the end-of-game test and the space defences.
#include "model/TfFunc.h"

using namespace vd;

int32_t TfFunc::ComputeScore(int player, std::string& text) {
    vd::ThrowModelError("not built yet: TfFunc::ComputeScore");
}

double TfFunc::ScoreCategory(int index, std::string& name) const {
    vd::ThrowModelError("not built yet: TfFunc::ScoreCategory");
}

bool TfFunc::IsGameEnd(int year) {
    vd::ThrowModelError("not built yet: TfFunc::IsGameEnd");
}

int32_t TfFunc::SpaceDefencesTotal(int player, int year, bool weighted) const {
    vd::ThrowModelError("not built yet: TfFunc::SpaceDefencesTotal");
}

void TfFunc::AddSpaceDefences(int32_t units) {
    vd::ThrowModelError("not built yet: TfFunc::AddSpaceDefences");
}
