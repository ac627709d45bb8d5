// The history of a new game up to its start year, computed by the model's own formulas: every
// region's population, energy balances, emissions and climate from 1800 on, ecosystems;
// the constant tables of the game; the events of the start year; the reference series.
#include <algorithm>
#include <cstdint>
#include <string>

#include "model/TfFunc.h"
#include "setup/TfInitGame.h"
#include "setup/TurnEvents.h"

using namespace vd;

namespace {

// Yearly probability of an accident of one reactor of technology level 8 to 19, in percent;
// from level 20 on reactors are safe.
constexpr double kAccidentPercent[12] = {0.5,   0.2,   0.12,  0.08,  0.04,  0.03,
                                         0.012, 0.008, 0.005, 0.002, 0.001, 0.0005};

// Points needed for each research level 1 to 30, the same in every area.
constexpr int64_t kResearchCost[30] = {
    200,       300,        500,       700,       1000,      1500,      2000,       3000,
    5000,      7000,       10000,     15000,     25000,     40000,     70000,      100000,
    150000,    250000,     400000,    700000,    1000000,   2000000,   5000000,    10000000,
    20000000,  50000000,   100000000, 200000000, 500000000, 10000000000000};

// The world's carbon dioxide emissions of the decades before 1900, carried by slot 1.
constexpr double kEarlyCO2[10] = {1011, 1015, 1021, 1034, 1106, 1180, 1290, 1365, 1503, 1744};
constexpr double kOceanCarbon1799[5] = {1023.73, 3071.19, 3071.19, 13308.49, 18427.14};

}  // namespace

void TfInitGame::WorldStart(const Work& w) {
    const int start = f_.StartYear;
    const int cp = w.cp;

    for (int p = 1; p <= 8; ++p)
        for (int a = 0; a <= 4; ++a) f_.TechnologyLevel(p, start - 1, a) = f_.TechnologyLevel(p, start, a);

    // Every program of a game builds every region's cohorts the same way, as the region's own
    // program does, so that they all hold the same history.
    for (int p = 1; p <= 8; ++p) PopulationHistory(p);

    for (int p = 1; p <= 8; ++p)
        for (int y = kFirstYear; y <= start; ++y) f_.ComputeEnergyBalance(p, y, true);
    for (int y = kFirstYear; y <= start - 5; y += 5) f_.UpdatePersistentEmissions(y);

    EmissionsAndClimate();

    for (int p = 1; p <= 8; ++p)
        for (int y = kFirstYear; y <= start; ++y) f_.UpdateEcosystemServicesLoss(p, y);
    for (int p = 1; p <= 8; ++p)
        for (int y = kFirstYear; y <= start; ++y) f_.ExtinctSpecies(p, y) = f_.ExtinctSpeciesTarget(p, y);
    f_.CrisesHint.clear();

    for (int level = 8; level <= 30; ++level)
        f_.NuclearAccidentRateTable(level) = (level <= 19 ? kAccidentPercent[level - 8] : 0.0) / 100;
    // The accidents of the past that every game remembers.
    f_.Ev_Nuclear_Accident(1, 1980) = 1;
    f_.Ev_Nuclear_Accident(5, 1985) = 1;
    f_.Ev_Nuclear_Accident(1, 2010) = 1;

    ResearchCosts(cp);

    // The one-time events that the start year has already seen never come again; a failure
    // here is reported and the build goes on.
    if (prepareEvents_) {
        prepareEvents_();
    } else {
        try {
            PrepareTurnEvents(f_, false);
        } catch (const std::exception&) {
            f_.Services().MessageBox("PrepareEventsList", 1, 4);
        }
    }

    AdjustIntensities(cp);
    StoreReferenceSeries();
    f_.InitBusy = 0;
}

void TfInitGame::PopulationHistory(int cp) {
    // The region counts its people from its cohorts while it is the current player.
    struct Restore {
        TfFunc& f;
        int32_t player;
        ~Restore() { f.CurrentPlayer = player; }
    } restore{f_, f_.CurrentPlayer};
    f_.CurrentPlayer = cp;
    const int start = f_.StartYear;
    const double pop0 = f_.PopulationInYear(cp, start);
    const double x = Div(f_.GDP(cp, start), pop0);
    const int32_t le = f_.ComputeLifeExpectancy(cp, start, x);

    // Births growing by 3% a year from 1700 give the cohorts of 1760, which the model's own
    // population step carries to the start year; the result is then scaled to the population
    // the region data gives for that year.
    f_.PopulationBorn(cp, 1700) = 100.0;
    for (int b = 1701; b <= 1860; ++b) f_.PopulationBorn(cp, b) = f_.PopulationBorn(cp, b - 1) * 1.03;
    // The cohorts are all empty here: the build began with a reset model and nothing before
    // this writes them.
    for (int b = 1760; b >= 1700; --b)
        if (b - le + 10 < 1760) f_.PopulationBornAlive(cp, 1760, b) = f_.PopulationBorn(cp, b);
    for (int y = 1761; y <= start; ++y) f_.PopulationStep(cp, y, x);

    const double factor = Div(f_.GetPopulation(cp, start), pop0);
    for (int b = 1701; b <= start; ++b) f_.PopulationBorn(cp, b) = Div(f_.PopulationBorn(cp, b), factor);
    // Every cohort of every year from 1701 on is divided by the factor, and each year from 1701
    // on is counted once the cohorts born up to it are divided, before the later ones are. The
    // rows are walked as they lie in memory; an empty cell stays as it is when the factor is
    // positive, which is what the division would give.
    auto scale = [&](double& v) {
        if (v != 0 || !(factor > 0)) v = Div(v, factor);
    };
    auto scaleSpan = [&](double* from, double* to) {
        for (double* v = from; v < to; ++v) scale(*v);
    };
    for (int t = 1701; t <= start; ++t) {
        double* row = &f_.PopulationBornAlive(cp, t, 1701);
        (void)f_.PopulationBornAlive(cp, t, start);  // the row reaches the start year
        scaleSpan(row, row + (t - 1701 + 1));
        // The years from 1900 to the start keep the people the region data gives them.
        if (t < 1900 || t >= start) (void)f_.GetPopulation(cp, t);
        // The cohorts not yet born are empty, which a positive factor leaves as they are.
        if (!(factor > 0)) scaleSpan(row + (t + 1 - 1701), row + (start - 1701 + 1));
    }
}

void TfInitGame::EmissionsAndClimate() {
    const int start = f_.StartYear;

    for (int y = 1799; y <= 2201; ++y) {
        f_.TempForcing(y) = 0;
        f_.TempChange(y) = 0;
        for (int p = 0; p <= 8; ++p) f_.GHG_CO2_Em(p, y) = 0;
        for (int k = 1; k <= 5; ++k) {
            f_.QTot(y, k) = 0;
            f_.QUp(y, k) = 0;
            f_.QDown(y, k) = 0;
            f_.Temp(y, k) = 0;
            f_.dCU(y, k) = 0;
            f_.dCD(y, k) = 0;
            f_.OceanC(y, k) = 0;
        }
    }
    f_.CO2Conc(1799) = 277.0;
    f_.CO2Conc(1800) = 277.0;
    f_.CO2UptCT(1799) = 1900.0;
    f_.CH4Conc(1899) = 860.0;
    f_.N2OConc(1899) = 280.0;
    f_.CFCConc(1899) = 0;
    f_.OthConc(1899) = 0;
    for (int k = 1; k <= 5; ++k) f_.OceanC(1799, k) = kOceanCarbon1799[k - 1];
    f_.TempChange(1799) = 0;
    f_.TempForcing(1799) = 0;
    f_.GHG_CO2_Em(1, 1799) = 1008;
    f_.GHG_CO2_Em(1, 1800) = 1008;
    for (int d = 0; d < 10; ++d) f_.GHG_CO2_Em(1, 1810 + 10 * d) = kEarlyCO2[d];

    // Land use counts less for a region than its data gives; the World keeps the full amount.
    const double landUse = f_.PlayingWorld == 1 ? 1.0 : 0.83;
    for (int p = 1; p <= 8; ++p)
        for (int y = kFirstYear; y <= kLastYear; ++y) f_.LandUseCO2(p, y) = f_.LandUseCO2(p, y) * landUse;

    for (int y = 1801; y <= 1899; ++y) {
        if (y % 10 == 0) continue;
        const int i = y / 10 * 10;
        f_.GHG_CO2_Em(1, y) = DecadeLine(f_.GHG_CO2_Em(1, i), f_.GHG_CO2_Em(1, i + 10), y, i);
    }
    for (int y = kFirstYear; y <= start; y += 10) f_.ComputeEmissions(y);

    // The years between the decades: each region's gases on the line between its decades, then
    // the year's emissions computed over them. The computation reads the decades and earlier
    // years alone, so one computation a year gives what one for each region would.
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        if (y % 10 == 0) continue;
        const int i = y / 10 * 10;
        for (int p = 1; p <= 8; ++p) {
            auto line = [&](auto& em) { em(p, y) = DecadeLine(em(p, i), em(p, i + 10), y, i); };
            line(f_.GHG_CO2_Em);
            line(f_.GHG_CH4_Em);
            line(f_.GHG_N2O_Em);
            line(f_.GHG_CFC_Em);
            line(f_.GHG_Oth_Em);
        }
        f_.ComputeEmissions(y);
    }

    // The past years take a climate file where the game's folder holds one; the steps write none.
    for (int y = 1800; y <= std::max(start, 2030); ++y) f_.ClimateStep(y);
}

void TfInitGame::ResearchCosts(int cp) {
    const int start = f_.StartYear;
    for (int a = 0; a <= 4; ++a) {
        for (int level = 1; level <= 30; ++level) {
            int64_t c = kResearchCost[level - 1];
            if (level <= 29) {
                // One player researching for the whole world pays for all of it.
                if (f_.PlayingWorld == 1) c = Mul64(c, 4);
                // Humanity united against the asteroid researches faster.
                if (f_.GetScenario() == 7) c = c - Div64(c, 7);
            }
            f_.ResearchCostTable(a, level) = c;
        }
        // The points of the levels reached, and half of the way to the next one.
        int64_t points = 0;
        const int32_t reached = f_.TechnologyLevel(cp, start, a);
        for (int level = 1; level <= reached; ++level) points = Add64(points, f_.ResearchCostTable(a, level));
        // Level 30 is the last: there is no further way to be half along.
        if (reached >= 1 && reached < 30)
            points = Add64(points, Round64(double(Mul64(f_.ResearchCostTable(a, reached + 1), 50)) / 100));
        f_.ResearchBasePoints(a) = points;
    }
}

void TfInitGame::MeetStartEvents(int p) {
    SortedStringList memory;
    const bool computerRun = f_.PlayerNames(p) == "AI";
    const int32_t player = f_.CurrentPlayer;
    std::swap(f_.SLDisplayedInfo, memory);  // memory keeps this program's own list meanwhile
    f_.CurrentPlayer = p;
    try {
        // The nuclear start also sets a human region's start date and level, as its own program
        // does; a computer-run region meets no events and keeps its dates.
        if (!computerRun) (void)f_.EventHappens(p, f_.StartYear, "NuclearVis");
        for (const char* e : {"BirthOfSuburbia", "GreenRevolution", "Highways"})
            (void)f_.EventHappens(p, f_.StartYear, e);
    } catch (...) {
        f_.CurrentPlayer = player;
        std::swap(f_.SLDisplayedInfo, memory);
        throw;
    }
    f_.CurrentPlayer = player;
    std::swap(f_.SLDisplayedInfo, memory);
}

void TfInitGame::AdjustIntensities(int cp) {
    const int start = f_.StartYear;
    for (int p = 1; p <= 8; ++p) {
        // A region's transport counts its own one-time events; every program meets them for
        // every region, so that all hold the same share of liquids at the start.
        if (p != cp) MeetStartEvents(p);
        // The region data gives the intensities as observed, outlook included.
        for (int y = kFirstYear; y <= 2010; ++y) {
            const double outlook = f_.OutlookFactor(p, y);
            f_.EnergyIntensity(p, y) = Div(f_.EnergyIntensity(p, y), outlook);
            f_.EnergyLiqIntensity(p, y) = Div(f_.EnergyLiqIntensity(p, y), outlook);
        }
        if (start >= 1925) {
            const double transport = f_.TransportFactor(p, start);
            f_.LiquidsShareAtStart(p) =
                Div(f_.EnergyLiqIntensity(p, start), transport * f_.EnergyIntensity(p, start));
        } else {
            f_.LiquidsShareAtStart(p) = 1.0;
        }
    }
}

void TfInitGame::StoreReferenceSeries() {
    constexpr int off = kReferenceOffset;
    for (int p = 1; p <= 8; ++p) {
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            f_.PopulationInYear(p + off, y) = f_.PopulationInYear(p, y);
            f_.GDP(p + off, y) = f_.GDP(p, y);
            f_.EnergyIntensity(p + off, y) = f_.EnergyIntensity(p, y);
            f_.EnergyLiqIntensity(p + off, y) = f_.EnergyLiqIntensity(p, y);
            for (int a = 0; a <= 4; ++a) f_.TechnologyLevel(p + off, y, a) = f_.TechnologyLevel(p, y, a);
            for (int k = 0; k <= 9; ++k) f_.Extraction(p + off, y, k) = f_.Extraction(p, y, k);
            f_.PollutionIntensity_Air(p + off, y) = f_.PollutionIntensity_Air(p, y);
            f_.PollutionIntensity_Water(p + off, y) = f_.PollutionIntensity_Water(p, y);
            f_.PollutionIntensity_Persistent(p + off, y) = f_.PollutionIntensity_Persistent(p, y);
            for (int g = 0; g <= 2; ++g)
                f_.PollutionIntensity_OtherGHG(p + off, y, g) = f_.PollutionIntensity_OtherGHG(p, y, g);
            f_.ReferenceEnergyUse(p, y) = f_.GDP(p, y) * f_.EnergyIntensity(p, y);
            f_.ReferenceCO2Emissions(p, y) = f_.GHG_CO2_Em(p, y) + f_.LandUseCO2(p, y);
        }
        f_.DebtAtStart(p) = f_.Debt(p, f_.StartYear);
    }
}
