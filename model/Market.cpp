// The world market: prices of food and fuels, trade bookings and the trade balance's effect on growth.
#include "TfFunc.h"

using namespace vd;

void TfFunc::ComputeWorldPrices() {
    vd::ThrowModelError("not built yet: TfFunc::ComputeWorldPrices");
}

void TfFunc::ClampCurrentPrices() {
    vd::ThrowModelError("not built yet: TfFunc::ClampCurrentPrices");
}

double TfFunc::GetCurrentPrice(int year, int good) const {
    vd::ThrowModelError("not built yet: TfFunc::GetCurrentPrice");
}

int32_t TfFunc::GetTraded(int player, int year, int good) const {
    vd::ThrowModelError("not built yet: TfFunc::GetTraded");
}

void TfFunc::AddTraded(int good, int32_t amount, double cost) {
    vd::ThrowModelError("not built yet: TfFunc::AddTraded");
}

double TfFunc::TradeBalanceEffect(int player, int year, double extra) const {
    vd::ThrowModelError("not built yet: TfFunc::TradeBalanceEffect");
}
