// Emissions of the five greenhouse gases, their concentrations and their radiative forcing.
#include <cmath>
#include <string>
#include <string_view>

#include "TfFunc.h"

using namespace vd;

namespace {

enum Gas { kCO2, kCH4, kN2O, kCFC, kOth, kNoGas };

// The gas names are short, so this compares a few bytes and allocates nothing.
Gas GasOf(const std::string& text) {
    const std::string_view name = text;
    if (name == "CO2") return kCO2;
    if (name == "CH4") return kCH4;
    if (name == "N2O") return kN2O;
    if (name == "CFC") return kCFC;
    if (name == "Oth") return kOth;
    return kNoGas;
}

const std::string kClathrates = "MethaneClathratesEruption";

constexpr double kCH4Base = 700;   // ppb
constexpr double kN2OBase = 270;   // ppb
constexpr double kCO2Base = 277;   // ppm, the forcing's pre-industrial reference

}  // namespace

double TfFunc::GetEmissions(int player, int year, const std::string& gas, bool withCCS) {
    // Before the regions exist the world's recorded history stands for every gas and player.
    if (year < kFirstYear) return GHG_CO2_Em(1, year);

    const int n = PlayingSlots();
    int first = player;
    int last = player;
    if (player == 0) {
        last = n;
    } else if (player == 99) {
        first = 1;
        last = n;
    } else if (player < 0 || player > 8) {
        ThrowIndexError(player, 0, 8, 1);
    }

    const Gas g = GasOf(gas);
    if (g == kNoGas) return 0;
    const int y5 = year / 5 * 5;
    double sum = 0;
    for (int c = first; c <= last; ++c) {
        switch (g) {
        case kCO2: {
            // Slot 0 carries the world total that the climate step writes; counting it would
            // count every region twice.
            if (c < 1) break;
            double k = 0;
            if (withCCS && GetConcentration(y5, "CO2") > 280) k = 0.8 * CCSCapacity(c, y5, true);
            if (k < 0) k = 0;
            sum += GHG_CO2_Em(c, year) + LandUseCO2(c, year) + ForestsBurnedThisYear(c, y5) / 5 - k;
            break;
        }
        case kCH4: sum += GHG_CH4_Em(c, year); break;
        case kN2O: sum += GHG_N2O_Em(c, year); break;
        case kCFC: sum += GHG_CFC_Em(c, year); break;
        case kOth: sum += GHG_Oth_Em(c, year); break;
        case kNoGas: break;
        }
    }
    return sum;
}

void TfFunc::ComputeEmissions(int year) {
    GHG_CO2_Em(0, year) = 0;
    GHG_CH4_Em(0, year) = 0;
    GHG_N2O_Em(0, year) = 0;
    GHG_CFC_Em(0, year) = 0;
    GHG_Oth_Em(0, year) = 0;
    GHG_CH4_Em(0, year) = NaturalMethane(year, 0) + NaturalMethane(year, 1);

    const int n = PlayingSlots();
    const int y5 = year / 5 * 5;
    for (int i = 1; i <= n; ++i) {
        const int32_t coal = Add32(GetExtraction(i, y5, 1), GetTraded(i, y5, 1));
        const int32_t oil = Add32(GetExtraction(i, y5, 2), GetTraded(i, y5, 2));
        const int32_t gas = Add32(GetExtraction(i, y5, 3), GetTraded(i, y5, 3));
        GHG_CO2_Em(i, year) = 1.08 * coal + 0.84 * oil + 0.64 * gas;

        const double x = GetGDP(i, y5, true) * EffectiveEnergyIntensity(i, y5);
        // A person's region farms as it was told; a computer-run one, and the history before
        // the game, is taken to grow what it eats.
        const double food = (!IsComputerRun(i) && year >= StartYear)
                                ? FoodProduction(i, y5, "F", true, true, false)
                                : FoodDemand(i, y5);
        GHG_CH4_Em(i, year) = GreenhouseEmissionFactor(i, y5, 0, true) * (0.5 * food + 0.5 * x) * 0.019;
        GHG_N2O_Em(i, year) = GreenhouseEmissionFactor(i, y5, 1, true) * (0.85 * food + 0.15 * x) * 0.00018;

        // CFCs and the other industrial gases appear only with an industry advanced enough to
        // make them; before that the year keeps what it had.
        if (GetResearchLevel(i, y5, 99) > 24) {
            const double g2 = GreenhouseEmissionFactor(i, y5, 2, true);
            GHG_CFC_Em(i, year) = g2 * x * 3.3e-6;
            const int32_t signedIn = OzoneTreatySigned(i);
            if (signedIn + 5 < year)
                GHG_CFC_Em(i, year) *= 0.9 * PortablePow(0.97, double(year - signedIn - 5)) + 0.1;
            GHG_Oth_Em(i, year) = g2 * x * 1.1e-6;
        }
    }

    // After 2015 the computer-run regions follow the carbon intensity that the players reach,
    // fading from their own reference path with a time constant of 35 years. The reference is
    // made at the end of the game's build from the emissions computed during it: until then
    // there is none to fade from, and the regions keep the emissions of their fuel.
    if (year > 2015 && year >= StartYear && !InitBusy) {
        double co2 = 0;
        double gdp = 0;
        for (int i = 1; i <= n; ++i) {
            if (IsComputerRun(i)) continue;
            co2 += GHG_CO2_Em(i, y5 - 5);
            gdp += GDP(i, y5 - 5);
        }
        // Without a person's region there is nothing to converge on: the computer-run regions
        // keep the emissions of their fuel use.
        if (gdp != 0) {
            const double r = co2 / gdp;
            const int y0 = StartYear > 2015 ? StartYear : 2015;
            const double w = Exp((y0 - y5) / 35.0);
            for (int i = 1; i <= n; ++i) {
                if (!IsComputerRun(i)) continue;
                const double o = Div(ReferenceCO2Emissions(i, y0), GDP(i, y0));
                GHG_CO2_Em(i, year) = (r + w * (o - r)) * GDP(i, y5);
            }
        }
    }
}

double TfFunc::NaturalMethane(int year, int kind) {
    if (kind == 0) {
        // Thawing permafrost follows last year's anomaly; a cooling binds methane again.
        const double t = TempChange(year - 1);
        double m = 56 * t / 5;
        if (t > 1) m += 50 * (t - 1);
        return m;
    }
    if (kind == 1) {
        if (year % 5 != 0) return 0;
        const double p = EventProbability(0, year, kClathrates, 0);
        return Ev_Random_MethaneClathratesEruption(year) < p * 10000 ? 20000 : 0;
    }
    return 0;
}

double TfFunc::GetConcentration(int year, const std::string& gas) const {
    switch (GasOf(gas)) {
    case kCH4: return CH4Conc(year);
    case kN2O: return N2OConc(year);
    case kCFC: return CFCConc(year);
    case kOth: return OthConc(year);
    default: return CO2Conc(year);
    }
}

void TfFunc::UpdateConcentrations(int year) {
    static const std::string kGasCH4 = "CH4", kGasN2O = "N2O", kGasCFC = "CFC", kGasOth = "Oth";
    CH4Conc(year) = kCH4Base + 0.889 * (CH4Conc(year - 1) - kCH4Base) + GetEmissions(0, year, kGasCH4, true);
    N2OConc(year) = kN2OBase + 0.9874 * (N2OConc(year - 1) - kN2OBase) + GetEmissions(0, year, kGasN2O, true);
    CFCConc(year) = 0.9842 * CFCConc(year - 1) + GetEmissions(0, year, kGasCFC, true);
    OthConc(year) = 0.9999 * OthConc(year - 1) + GetEmissions(0, year, kGasOth, true);
    // The methane above its baseline that decayed during the year becomes carbon dioxide.
    CH4_CO2(year) = (CH4Conc(year - 1) - kCH4Base) * 0.111 * 2.13;
}

double TfFunc::GasForcing(int year, const std::string& gas) const {
    // The overlap at the pre-industrial concentrations, worked out once (the same bits every time).
    static const double baseOverlap = MethaneN2OOverlap(kCH4Base, kN2OBase);
    switch (GasOf(gas)) {
    case kCO2:
        return 5.3 * Ln(CO2Conc(year) / kCO2Base);
    case kCH4: {
        const double m = CH4Conc(year);
        return 0.036 * (Sqrt(m) - std::sqrt(kCH4Base)) -
               (MethaneN2OOverlap(m, kN2OBase) - baseOverlap);
    }
    case kN2O: {
        const double n = N2OConc(year);
        return 0.12 * (Sqrt(n) - std::sqrt(kN2OBase)) -
               (MethaneN2OOverlap(kCH4Base, n) - baseOverlap);
    }
    case kCFC: return 0.29 * CFCConc(year);
    case kOth: return 0.3 * OthConc(year);
    case kNoGas: break;
    }
    return 0;
}

// Methane and nitrous oxide absorb in overlapping bands; this is the share they would
// otherwise count twice.
double TfFunc::MethaneN2OOverlap(double m, double n) {
    const double mn = m * n;
    return 0.47 * Ln(1 + 2.01e-5 * Pow(mn, 0.75) + 5.31e-15 * m * Pow(mn, 1.52));
}
