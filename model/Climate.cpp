// The climate step: carbon cycle, five-layer ocean, surface temperature, and what is derived from them.
#include <cmath>
#include <string>

#include "TfFunc.h"
#include "platform/Errors.h"

using namespace vd;

namespace {

// Thickness of the ocean layers in metres, surface first; index 0 unused.
constexpr double kDepth[6] = {0, 100, 300, 300, 1300, 1800};
constexpr double kWaterHeat = 4186000;                 // J per m3 and degree
constexpr double kSecondsPerYear = 365.24 * 24 * 3600;
constexpr double kSurfaceHeat = 307403096;             // heat capacity of the surface
constexpr double kCO2Base = 277;                       // ppm, pre-industrial
constexpr double kExchange = 4400;                     // mixing between the layers
constexpr double kAirSea = 1.23;                       // heat transfer per degree of difference

double LayerHeat(int k) { return kDepth[k] * kWaterHeat; }

// The square and the cube are formed before their coefficients multiply them.
double PH(double c) { return 8.5541 - 0.00173 * c + 1.3264e-6 * (c * c) - 4.4943e-10 * (c * c * c); }

const std::string kGasCO2 = "CO2", kGasCH4 = "CH4", kGasN2O = "N2O", kGasCFC = "CFC", kGasOth = "Oth";

}  // namespace

void TfFunc::ClimateStep(int year) { StepClimate(year, year < CurrentYear); }

// The forcing of the year's gases, aerosols and geoengineering, and its equilibrium temperature.
void TfFunc::StepForcing(int y) {
    double forcing = GasForcing(y, kGasCO2);
    if (y >= kFirstYear) {
        forcing += GasForcing(y, kGasCH4);
        forcing += GasForcing(y, kGasN2O);
        forcing += GasForcing(y, kGasCFC);
        forcing += GasForcing(y, kGasOth);
        forcing += AerosolForcing(y);
        forcing += GeoengineeringForcing(y);
    }
    TotalForcing(y) = forcing;
    TempForcing(y) = forcing * 3.2 / 4;
}

// In a game of several programs the host's climate of the new turn's year stands everywhere:
// the year's emissions and gases are taken from the regions as every program now holds them,
// the ocean and temperature from the host's climate file, and the forcing is computed from the
// gases, so that nothing of this program's own computation of the year is left.
void TfFunc::TakeHostClimate(int year) {
    // The year's emissions read its temperature, so the host's is there before them.
    if (!LoadClimateState(year) || !StepClimate(year, true))
        throw plat::FileError(UnreadableClimateFile(year));
    StepForcing(year);
    if (year == CurrentYear) KeepTurnClimate();
}

bool TfFunc::StepClimate(int year, bool fromFile) {
    const int y = year;
    const int p = y - 1;
    if (y >= kFirstYear) {
        ComputeEmissions(y);
        UpdateConcentrations(y);
    }

    // A past year of a game that received the host's climate takes it as it stands, so that
    // every machine goes on from the same ocean and temperature.
    const bool loaded = fromFile && LoadClimateState(y);
    if (!loaded) {
        // Surface layer in equilibrium with the air (buffer factor B).
        const double c = CO2Conc(y);
        const double ratio = Div(c, kCO2Base);
        const double b = 3.057 * Ln(ratio) + 8.256;
        OceanC(y, 1) = Pow(ratio, Div(1, b)) * OceanC(1799, 1);
        for (int k = 2; k <= 5; ++k) OceanC(y, k) = OceanC(p, k);

        // Carbon mixes downward along the gradient of concentration; warmer water holds less.
        auto conc = [&](int j) { return (1 - 0.074 * Temp(p, j)) * OceanC(y, j) / kDepth[j]; };
        for (int k = 2; k <= 5; ++k) {
            dCU(y, k) = kExchange * (conc(k - 1) - conc(k)) / ((kDepth[k - 1] + kDepth[k]) / 2);
            dCD(y, k - 1) = dCU(y, k);
        }
        dCD(y, 5) = 0;
        for (int k = 2; k <= 5; ++k) OceanC(y, k) = OceanC(p, k) + dCU(y, k) - dCD(y, k);
        double taken = 0;
        for (int k = 1; k <= 5; ++k) taken += OceanC(y, k) - OceanC(p, k);
        CO2UptO(y) = 1000 * taken;

        // Land: fertilisation by CO2, slowed by warmth, less the respiration of what is stored.
        const double t = TempChange(p);
        const double u = 8.5 * (1 + 1.45 * Ln(ratio)) * Exp(-0.07 * t) -
                         0.0105 * CO2UptCT(p) * Pow(2.4, (t - 10) / 10);
        CO2UptCT(y) = CO2UptCT(p) + u;
        CO2UptL(y) = 1000 * u;

        StepForcing(y);

        // Heat enters the top layer from the air and diffuses down; the bottom layer keeps it.
        QUp(y, 1) = kAirSea * (TempChange(p) - Temp(p, 1)) * kSecondsPerYear;
        for (int k = 2; k <= 5; ++k) {
            QUp(y, k) = kAirSea * (Temp(p, k - 1) - Temp(p, k)) * kSecondsPerYear * kExchange /
                        (kDepth[k - 1] + kDepth[k]) / 2;
            QDown(y, k - 1) = QUp(y, k);
        }
        QDown(y, 5) = 0;
        for (int k = 1; k <= 5; ++k) {
            QTot(y, k) = QTot(p, k) + QUp(y, k) - QDown(y, k);
            Temp(y, k) = QTot(y, k) / LayerHeat(k);
        }

        // The surface warms towards the forcing's equilibrium and loses the heat that flows on
        // into the second layer.
        TempChange(y) = Finite(TempChange(p) + (TotalForcing(y) * kSecondsPerYear -
                                                TempChange(p) * 4 / 3.2 * kSecondsPerYear - QUp(y, 2)) /
                                                   kSurfaceHeat * 3.2 / 4);
    }

    GHG_CO2_Em(0, y) = GetEmissions(0, y, kGasCO2, true);
    double next = CO2Conc(y) + (GHG_CO2_Em(0, y) + CH4_CO2(y) - (CO2UptO(y) + CO2UptL(y))) / 2130;
    if (y > 1950 && next < 280) next = 280;
    CO2Conc(y + 1) = Finite(next);
    return loaded;
}

double TfFunc::GetTempChange(int year) const { return TempChange(year); }

double TfFunc::GetCO2UptO(int year) const { return CO2UptO(year); }

// The charts ask for any year of their axis; outside the series there was no uptake.
double TfFunc::GetCO2UptL(int year) const {
    if (year < RYear1799::lo || year > RYear1799::hi) return 0;
    return CO2UptL(year);
}

double TfFunc::GetTempForcing(int year) const { return TempForcing(year); }

// Sulphate aerosols from burning fossil fuel shade the planet.
double TfFunc::AerosolForcing(int year) {
    const int y5 = year / 5 * 5;
    const int n = PlayingSlots();
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += FossilBurning(i, y5) * 0.0001 * AirEmissionFactor(i, y5, true);
    return -sum;
}

double TfFunc::GeoengineeringForcing(int year) const {
    const int y5 = year / 5 * 5;
    const int n = PlayingSlots();
    int64_t sum = 0;
    for (int i = 1; i <= n; ++i) sum += GetGeoengineering(i, y5);
    return -0.25 * double(sum);
}

double TfFunc::SeaLevelRise(int year) const {
    if (year < kFirstYear) return 0;
    double sum = 0;
    for (int t = kFirstYear; t <= year; ++t) {
        const double tc = TempChange(t);
        // Expansion grows a little faster than the warming; a cooling shrinks it linearly.
        const double d = tc > 0 ? PortablePow(tc, 1.06) : tc;
        sum += 0.01 * d + SeaLevelAbruptRise(t);
    }
    return sum > 70 ? 70 : sum;
}

double TfFunc::OceanPHChange(int year) const { return PH(CO2Conc(year)) - PH(kCO2Base); }

double TfFunc::OceanAcidityPercent(int year) const {
    return (1 - PortablePow(10.0, OceanPHChange(year))) * 100;
}

double TfFunc::ClimateImpact(int player, int year, int measure) {
    static const std::string kClimate = "Climate";
    if (!IsAvailable(player, year, kClimate)) return 0;
    // The first quarter of a degree either way does no harm.
    const double a = std::fabs(TempChange(year));
    const double e = a < 0.25 ? 0 : a - 0.25;
    if (e == 0) return 0;
    const double c = Pow(e, 1.55);
    double r = 0;
    switch (measure) {
    case 1: r = 300 * c; break;
    case 2: r = TaxIncome(player, year) * (c / 25) / (c / 25 + 1.5); break;
    case 3: r = 0.5 * c; break;
    default: r = 0; break;
    }
    return r < 0 ? 0 : r;
}
