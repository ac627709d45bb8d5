// The world market: prices of food and fuels, trade bookings and the trade balance's effect on growth.
#include <algorithm>
#include <cmath>

#include "TfFunc.h"

using namespace vd;

namespace {

double Log2(double x) {
    if (!(x > 0)) ThrowModelError("logarithm of a value that is not positive");
    return Finite(PortableLog2(x));
}

// Bounds of the prices offered to the players, by good.
constexpr double kPriceCeiling[4] = {10, 10, 30, 15};
constexpr double kPriceFloor = 0.5;

}  // namespace

// One price per good for the whole world, moved halfway from last turn's price (scaled by the
// net buying of last turn) toward a base price: for food the squared-and-more scarcity of
// production against demand, for fuels a quarter of the regions' mean extraction plant cost.
void TfFunc::ComputeWorldPrices() {
    if (PlayingWorld) return;
    const int y = CurrentYear;
    const int y0 = StartYear;
    // Years by which the game's reserve settings move the depletion of the computer's sellers.
    const double shiftFossil = 30 * Log2(FFReservesFactor);
    const double shiftOil = 30 * Log2(OilReservesFactor);

    for (int good = GoodFood; good <= GoodGas; ++good) {
        int count = 0;
        double supply = 0;
        double demand = 0;
        int32_t net = 0;
        int32_t market = 100;  // damps small markets
        for (int j = 1; j <= 8; ++j) {
            if (good == GoodOil && !IsAvailable(j, y, "Liquids")) continue;
            if (good == GoodGas && !IsAvailable(j, y, "Gas")) continue;
            ++count;
            double traded = y > y0 ? Traded(j, y - 5, good) : 0;
            if (good == GoodFood) {
                const double f = FoodProduction(j, y > y0 ? y - 5 : y, "F", false, false, true);
                supply += f;
                const double d = FoodDemand(j, y);
                demand += d;
                market = Add32(market, Round32(std::fabs(f - d) / 2));
            } else {
                supply += GetPlantUnitCost(j, y, good);
                // A computer-run seller runs short of its resource and sells less and less.
                if (traded < 0 && PlayerNames(j) == "AI") {
                    if (good == GoodCoal && y > 2080 + shiftFossil)
                        traded *= Exp(-(y - (2080 + shiftFossil)) / 50);
                    else if (good == GoodOil && y > 2025 + shiftOil)
                        traded *= Exp(-(y - (2025 + shiftOil)) / 25);
                    else if (good == GoodGas && y > 2050 + shiftFossil)
                        traded *= Exp(-(y - (2050 + shiftFossil)) / 30);
                }
            }
            const int32_t r = Round32(traded);
            net = Add32(net, r);
            market = Add32(market, r < 0 ? Sub32(0, r) : r);
        }
        const double ratio = net > 0 ? 1 + double(net) / market : 1 / (1 - double(net) / market);
        double base;
        if (good == GoodFood)
            base = 1.7 * Pow(Div(demand, supply), 2.5);
        else
            base = count > 0.5 ? supply / count / 4 : 1;
        const double v = y > y0 ? Price(y - 5, good) * ratio : base;
        Price(y, good) = (base + v) / 2;
    }
}

void TfFunc::ClampCurrentPrices() {
    for (int good = GoodFood; good <= GoodGas; ++good) {
        double p = Price(CurrentYear, good);
        p = std::max(p, kPriceFloor);
        p = std::min(p, kPriceCeiling[good]);
        CurrentPrice(good) = p;
    }
}

double TfFunc::GetCurrentPrice(int /*year*/, int good) const { return CurrentPrice(good); }

int32_t TfFunc::GetTraded(int player, int year, int good) const { return Traded(player, year, good); }

void TfFunc::AddTraded(int good, int32_t amount, double cost) {
    int32_t& traded = Traded(CurrentPlayer, CurrentYear, good);
    traded = Add32(traded, amount);
    AddPointsSpent(SpendTrade, cost);
}

// Imports cost and exports earn at the current prices; the balance against 25 times GDP moves
// growth by at most 0.2 either way.
double TfFunc::TradeBalanceEffect(int player, int year, double extra) const {
    double sum = 0;
    for (int good = GoodFood; good <= GoodGas; ++good)
        sum += Traded(player, year, good) * CurrentPrice(good);
    const double balance = extra - sum;
    const double t = Div(balance, GetGDP(player, year, true)) / 25;
    return 0.2 * t / (0.2 + std::fabs(t));
}
