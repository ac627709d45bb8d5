// Emission factors, energy and liquid-fuel intensities and the transport factor.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "TfFunc.h"

using namespace vd;

namespace {

bool HasOption(const std::string& options, char letter) {
    return options.find(letter) != std::string::npos;
}

// Wealth and research pull every intensity toward a target; with lookahead the wealth of five
// years later sets a second target, and the intensity follows 0.6 of a fall of the target but
// the whole of a rise.
double FollowTarget(double r, double target, double targetAhead) {
    if (targetAhead < target) return r - 0.6 * (target - targetAhead);
    return r + (targetAhead - target);
}

// The consumer outlook scales a stored pollution factor: 0.5 for the greenest, 1.5 for the
// most consumerist population.
double OutlookScale(double outlook) { return outlook / 100 + 0.5; }

}  // namespace

double TfFunc::ComputeEmissionFactor(int player, int year, const std::string& kind, bool byOutlook,
                                     const std::string& options, bool lookahead) {
    const int p = player, y = year;
    double v;
    double floor;
    bool available = true;
    if (kind == "W") {
        v = PollutionIntensity_Water(p, y);
        floor = 0.05;
    } else if (kind == "P") {
        v = PollutionIntensity_Persistent(p, y);
        floor = 0.05;
        available = IsAvailable(p, y, "PollutionPersistent");
    } else if (kind == "G0" || kind == "G1" || kind == "G2") {
        const int gas = kind[1] - '0';
        v = PollutionIntensity_OtherGHG(p, y, gas);
        floor = gas == 0 ? 0.1 : gas == 1 ? 0.07 : 0.05;
        available = IsAvailable(p, y, "Climate");
    } else {
        v = PollutionIntensity_Air(p, y);
        floor = 0.03;
    }
    double r = v;
    if (available) {
        const double g = GDPPerCapita(p, y);
        const double gAhead = std::max(lookahead ? GDPPerCapita(p, y + 5) : g, 0.3);
        const double level = GetResearchLevel(p, y, 99);
        const double target = 0.65 * Exp(-(5 * g + level) / 20) + floor + 0.05 * Exp(-(5 * g + level) / 250);
        const double targetAhead =
            0.65 * Exp(-(5 * gAhead + level) / 20) + floor + 0.05 * Exp(-(5 * gAhead + level) / 250);
        const double u = HasOption(options, 'U') ? 0.86 : 1;
        double t = 1;
        if (HasOption(options, 'T')) {
            t = 1 - (20 - Outlook(p, y)) / 1000;
            if (GTR(p, y) == 1) t *= 0.975;
        }
        // A factor below its target moves up toward it as well.
        r = target + (v - target) * u * t;
        r = FollowTarget(r, target, targetAhead);
        r = std::max(r, 0.01);
    }
    if (byOutlook) r *= OutlookScale(Outlook(p, y));
    return r;
}

double TfFunc::ComputeEnergyIntensity(int player, int year, int liquids, bool byOutlook,
                                      const std::string& options, bool lookahead) {
    const int p = player, y = year;
    double r;
    if (liquids == 0) {
        const double g = GDPPerCapita(p, y);
        const double gAhead = std::max(lookahead ? GDPPerCapita(p, y + 5) : g, 0.3);
        const double level = GetResearchLevel(p, y, 99);
        const double target =
            0.25 * Exp(-(5 * g + level) / 60) + 0.02 + 0.04 * Exp(-(5 * g + level) / 1000);
        const double targetAhead = 0.25 * Exp(-(5 * gAhead + level) / 60) + 0.02 +
                                   0.04 * Exp(-(5 * gAhead + level) / 1000);
        // An intensity below its target jumps to it.
        const double excess = std::max(EnergyIntensity(p, y) - target, 0.0);
        double u = HasOption(options, 'U') ? 0.95 : 1;
        double t = 1;
        if (HasOption(options, 'T')) {
            u *= 1 - 3 * (70 - Outlook(p, y)) / 10000;
            const int32_t supply = ElectricitySupply(p, y);
            const int32_t demand = ElectricityDemand(p, y);
            if (supply > 2) t = std::min((Div(supply, demand) + 19) / 20, 1.05);
            if (GTR(p, y) == 1) t *= 0.975;
            if (RunFactoriesWhenEnergyAvailable(p, y) == 1) t *= 0.98;
        }
        r = target + excess * u * t;
        r = FollowTarget(r, target, targetAhead);
    } else {
        r = EnergyLiqIntensity(p, y);
        if (y >= 1910) {
            double s = TransportFactor(p, y) *
                       (1 - Exp((StartYear - y) / 50.0) * (1 - LiquidsShareAtStart(p)));
            const bool drift = HasOption(options, 'T');
            const bool step = HasOption(options, 'U');
            for (int t = std::max(1910, StartYear); t <= y; ++t) {
                if (t % 5 != 0) continue;
                // Recent turns weigh most; a long tail keeps the region's whole history.
                const double w = 0.666 * Exp((t - y) / 40.0) + 0.333 * Exp((t - y) / 200.0);
                if (t < y || drift) {
                    double x = 0;
                    const int32_t supply = LiquidsSupply(p, t);
                    if (supply > 2) {
                        const int32_t demand = LiquidsDemand(p, t);
                        x = std::max(1 - (Div(supply, demand) + 19) / 20, -0.05);
                    }
                    s *= 1 - w * x;
                }
                s *= 1 - w * (GTR(p, t) == 1 ? 0.01 : 0);
                s *= 1 - w * (3 * (70 - Outlook(p, t)) / 10000);
                const int32_t steps =
                    Add32(EnergyLiqIntensityChange_Turn(p, t), t == y && step ? 1 : 0);
                s *= 1 - w * (1 - Pow(0.97, steps));
                s = std::min(s, 0.5);
            }
            r = s * EnergyIntensity(p, y);
        }
    }
    if (byOutlook) r *= OutlookFactor(p, y);
    return std::max(r, 0.001);
}

// Transport takes a growing share of energy as liquid fuels through the first half of the
// century, more with suburbs and highways, less once petrochemistry is advanced, and only as
// far as the region can afford cars. The suburbs and highways are the region's own events,
// which every program holds alike: the advance of every human region reads them for each region
// (and a region stepped earlier passes its new year's liquids on to the climate of the regions
// stepped after it, and so to the host's climate of the new turn), and a game built from the
// files asks them as the players' programs did.
double TfFunc::TransportFactor(int player, int year) {
    const double g = GDPPerCapita(player, year);
    double d = year >= 1910 && year <= 1945 ? (year - 1910) / 100.0 + 0.05 : 0.35;
    if (TransportEventSeen(player, "BirthOfSuburbia")) d *= 1.2;
    if (TransportEventSeen(player, "GreenRevolution")) d *= 1.1;
    if (TransportEventSeen(player, "Highways")) d *= 1.2;
    if (GetResearchLevel(player, year, 2) >= 18) d = std::max(0.7 * d, d - 0.05);
    d = std::min(d * (1 - Exp(-g / 9)), 0.5);
    return year < 1910 ? 0 : d;
}

double TfFunc::AirEmissionFactor(int player, int year, bool byOutlook) const {
    const double v = PollutionIntensity_Air(player, year);
    return byOutlook ? v * OutlookScale(Outlook(player, year)) : v;
}

double TfFunc::WaterEmissionFactor(int player, int year, bool byOutlook) const {
    const double v = PollutionIntensity_Water(player, year);
    return byOutlook ? v * OutlookScale(Outlook(player, year)) : v;
}

double TfFunc::PersistentEmissionFactor(int player, int year, bool byOutlook) const {
    const double v = PollutionIntensity_Persistent(player, year);
    return byOutlook ? v * OutlookScale(Outlook(player, year)) : v;
}

double TfFunc::GreenhouseEmissionFactor(int player, int year, int gas, bool byOutlook) const {
    const double v = PollutionIntensity_OtherGHG(player, year, gas);
    return byOutlook ? v * OutlookScale(Outlook(player, year)) : v;
}

void TfFunc::UpdatePersistentPollutionFactor() {
    const int p = CurrentPlayer, y = CurrentYear;
    PollutionIntensity_Persistent(p, y) = ComputeEmissionFactor(p, y, "P", false, "U", false);
    int32_t& steps = PollutionPersistentIntensityChange_Turn(p, y);
    steps = Add32(steps, 1);
}

void TfFunc::UpdateGreenhouseFactor(int gas) {
    const int p = CurrentPlayer, y = CurrentYear;
    const double factor =
        ComputeEmissionFactor(p, y, "G" + std::to_string(gas), false, "U", false);
    PollutionIntensity_OtherGHG(p, y, gas) = factor;
    int32_t& steps = PollutionOtherGHGIntensityChange_Turn(p, y, gas);
    steps = Add32(steps, 1);
}
