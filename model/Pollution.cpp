// Water, air and persistent pollution, nuclear fallout, ecosystem losses and extinct species.
#include <cmath>
#include <cstring>
#include <string>

#include "TfFunc.h"

using namespace vd;

namespace {

// Keys of the store, made once: the formulas run thousands of times a turn.
const std::string kMedical = "MedicalPersistentPollutionProtection";
const std::string kHabitat = "HabitatProtection";
const std::string kAmazon = "AmazonSavanna";

// The decay of a booking after a whole number of years, by time scale: the same values every
// call (PortableExp gives the same bits for the same argument), so they are worked out once
// instead of three exponentials for every past turn of every call.
constexpr int kMaxAge = RYear::hi - kFirstYear;
struct DecayTable {
    double tenYears[kMaxAge + 1];
    double fiftyYears[kMaxAge + 1];
    double threeScales[kMaxAge + 1];  // 10, 20 and 50 years, summed in this order
    DecayTable() {
        for (int age = 0; age <= kMaxAge; ++age) {
            const int d = -age;
            tenYears[age] = PortableExp(d / 10.0);
            fiftyYears[age] = PortableExp(d / 50.0);
            threeScales[age] = PortableExp(d / 10.0) + PortableExp(d / 20.0) + PortableExp(d / 50.0);
        }
    }
};
const DecayTable& Decay() {
    static const DecayTable table;
    return table;
}
double TenYearDecay(int age) {
    return age >= 0 && age <= kMaxAge ? Decay().tenYears[age] : PortableExp(-age / 10.0);
}
double FiftyYearDecay(int age) {
    return age >= 0 && age <= kMaxAge ? Decay().fiftyYears[age] : PortableExp(-age / 50.0);
}

// Turns an amount into the yearly cost or the effect on contentment and health; measures 0 and
// 1 are the amount itself. A negative result counts as none.
double Measured(double amount, double gdp, int measure, double costPerUnit, double effectScale,
                double effectOffset) {
    double r = 0;
    switch (measure) {
    case 0:
    case 1: r = amount; break;
    case 2: r = gdp * costPerUnit * amount * 0.001 / 100; break;
    case 3: r = Sqrt(amount / 500) * effectScale - effectOffset; break;
    default: r = 0; break;
    }
    return r < 0 ? 0 : r;
}

// Weight of burned coal by coal-mining research.
double CoalWeight(int32_t l1) {
    if (l1 >= 17) return 1;
    if (l1 >= 13) return 1.5;
    return 3;
}

// Weight of burned biomass by research in oil, gas and petrochemistry.
double BiomassWeight(int32_t l2) {
    if (l2 >= 20) return 0.2;
    if (l2 >= 18) return 0.3;
    if (l2 >= 16) return 0.4;
    if (l2 >= 14) return 0.5;
    if (l2 >= 12) return 0.6;
    return 2;
}

// Weight of burned liquid fuels by the same research.
double LiquidsWeight(int32_t l2) {
    static constexpr double kByLevel[8] = {0.7, 0.65, 0.6, 0.55, 0.5, 0.45, 0.4, 0.35};
    if (l2 >= 20) return 0.3;
    if (l2 >= 12) return kByLevel[l2 - 12];
    return 1;
}

}  // namespace

double TfFunc::WaterPollution(int player, int year, int measure) {
    if (measure < 0 || measure > 3) return 0;
    try {
        double f = measure == 0 ? 1 : WaterEmissionFactor(player, year, true);
        // Without persistent pollution in play, its share falls on the water.
        if (!IsTrackPollutionPersistent) f *= 1.5;
        double x = GetGDP(player, year, true) * EffectiveEnergyIntensity(player, year) * f;
        if (GetResearchLevel(player, year, 2) >= 12) x *= 0.8;
        if (measure >= 1) x += NuclearWarFallout(player, year);
        if (PlayingWorld) x /= 8;
        return Measured(x, measure == 2 ? GetGDP(player, year, true) : 0, measure, 10, 0.6, 0.2);
    } catch (const ModelError&) {
        return 0;
    }
}

double TfFunc::AirPollution(int player, int year, int measure) {
    if (measure < 0 || measure > 3) return 0;
    const double f = measure == 0 ? 1 : AirEmissionFactor(player, year, true);
    double x = FossilBurning(player, year) * 0.5 * f;
    if (x < 0) x = 0;
    if (PlayingWorld) x /= 8;
    return Measured(x, measure == 2 ? GetGDP(player, year, true) : 0, measure, 12, 0.9, 0.2);
}

double TfFunc::FossilBurning(int player, int year) {
    const int32_t l1 = GetResearchLevel(player, year, 1);
    const int32_t l2 = GetResearchLevel(player, year, 2);
    const double coal = GetEnergyOther(player, year, 1);
    const double oil = GetEnergyOther(player, year, 2);
    const double biomass = GetEnergyOther(player, year, 5);
    // Hydrogen among the liquid fuels burns clean.
    const int32_t liquids = Sub32(LiquidsSupply(player, year), RecentHydrogenCapacity(player, year));
    const double burned =
        coal * CoalWeight(l1) + oil + biomass * BiomassWeight(l2) + liquids * LiquidsWeight(l2);
    return burned < 1 ? 1 : burned;
}

void TfFunc::UpdatePersistentEmissions(int year) {
    if (!IsTrackPollutionPersistent) return;
    // The bookings lie in turn years, the only ones the decayed sum reads: a figure of a year in
    // between (a chart's, the turn summary's) books nothing, so what a screen looked at never
    // changes the world that a continued game or another program holds.
    if (year % 5 != 0) return;
    RecalculateMemo& memo = recalcMemo_;
    const bool inMemo = memo.active && year == memo.year;
    if (inMemo && memo.persistentBooked) return;
    // Bookings of another year may change the year's sum.
    if (memo.active && !inMemo) memo.persistentSumChecked = false;
    const int n = PlayingSlots();
    for (int i = 1; i <= n; ++i) {
        const int32_t l2 = GetResearchLevel(i, year, 2);
        // Persistent chemicals come with petrochemistry; a region without it keeps its booking.
        if (l2 < 6) continue;
        double f = PersistentEmissionFactor(i, year, true);
        if (l2 >= 18) f /= 4;
        PollutionPersistentBase(i, year) = Round32(0.333 * GetGDP(i, year, true) *
                                                   Pow(EffectiveEnergyIntensity(i, year), 0.5) *
                                                   ((l2 - 5) * 0.2 + 0.1) * f);
    }
    if (inMemo) memo.persistentBooked = true;
}

double TfFunc::PersistentPollution(int player, int year, int measure, bool withMedical) {
    if (!IsTrackPollutionPersistent) return 0;
    UpdatePersistentEmissions(year);
    if (measure < 1 || measure > 3) return 0;

    // Every region's pollutants reach every region; they break down with three time scales.
    // The decay of a booking depends on its age alone (the table's ages cover every model year).
    if (year > RYear::hi) ThrowIndexError(year, RYear::lo, RYear::hi, 2);
    const int n = PlayingSlots();
    const int turns = year < kFirstYear ? 0 : (year - kFirstYear) / 5 + 1;
    PersistentSumMemo& memo = persistentSum_;
    RecalculateMemo& recalc = recalcMemo_;
    const bool inRecalc = recalc.active && year == recalc.year;
    double s = 0;
    if (inRecalc && recalc.persistentSumChecked && memo.year == year) {
        // Checked against the bookings earlier in this Recalculate, which books them only once.
        s = memo.sum;
    } else {
        s = PersistentSum(year, n, turns);
        if (inRecalc) recalc.persistentSumChecked = true;
    }
    if (s <= 0.001) return 0;
    s = s / 8 * 0.5;

    double m = 1;
    if (withMedical) {
        switch (GetValI(player, year, kMedical)) {
        case 1: m = 0.5; break;
        case 2: m = 0.25; break;
        case 3: m = 0.15; break;
        case 4: m = 0.09; break;
        default: break;
        }
    }
    const double x = PortableExp(-GetResearchLevel(player, year, 0) / 20.0) * s *
                     PortableExp(-GetWelfare(player, year) / 50.0) * m;
    return Measured(x, measure == 2 ? GetGDP(player, year, true) : 0, measure, 20, 0.8, 0.3);
}

// The decayed sum of every region's persistent bookings up to the year.
double TfFunc::PersistentSum(int year, int n, int turns) {
    // The bookings lie every fifth year of each region's row; the same rows in the same year give
    // the same sum as last time.
    const std::size_t span = turns > 0 ? std::size_t(5 * (turns - 1) + 1) : 0;
    const int32_t* rows[8] = {};
    for (int i = 1; i <= n && turns > 0; ++i) {
        rows[i - 1] = &PollutionPersistentBase(i, kFirstYear);
        (void)PollutionPersistentBase(i, kFirstYear + 5 * (turns - 1));
    }
    PersistentSumMemo& memo = persistentSum_;
    bool same = memo.year == year && memo.regions == n && memo.turns == turns;
    for (int i = 0; i < n && turns > 0 && same; ++i)
        same = std::memcmp(memo.rows.data() + std::size_t(i) * span, rows[i], span * sizeof(int32_t)) == 0;
    if (same) return memo.sum;

    double s = 0;
    const double* decay = Decay().threeScales;
    for (int i = 0; i < n && turns > 0; ++i) {
        for (int j = 0; j < turns; ++j) {
            const int t = kFirstYear + 5 * j;
            const int32_t b = rows[i][5 * j];
            if (b > 0) s += b * decay[year - t];
        }
    }
    memo.rows.resize(std::size_t(n) * span);
    for (int i = 0; i < n && turns > 0; ++i)
        std::memcpy(memo.rows.data() + std::size_t(i) * span, rows[i], span * sizeof(int32_t));
    memo.year = year;
    memo.regions = n;
    memo.turns = turns;
    memo.sum = s;
    return s;
}

double TfFunc::GlobalPersistentEmissions(int player, int year) {
    int first = player;
    int last = player;
    if (PlayingWorld) {
        first = last = 1;
    } else if (player == 0) {
        first = 1;
        last = 8;
    }
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        const int32_t l2 = GetResearchLevel(i, year, 2);
        if (l2 < 6) continue;
        sum += GetGDP(i, year, true) * EffectiveEnergyIntensity(i, year) * ((l2 - 5) * 0.2 + 0.1) *
               AirEmissionFactor(i, year, true);
    }
    return sum / 8 * 0.15;
}

void TfFunc::UpdateEcosystemServicesLoss(int player, int year) {
    double h = 1;
    switch (GetValI(player, year, kHabitat)) {
    case 1: h = 0.3; break;
    case 2: h = 0.1; break;
    default: break;
    }
    if (PlayingWorld) h /= 8;
    EcosystemServicesLossBase(player, year) =
        Round32(EffectiveEnergyIntensity(player, year) * GetGDP(player, year, true) *
                (GetOutlook(player, year) / 100.0 + 0.5) * h);
}

double TfFunc::ExtinctSpeciesEffect(int player, int year, int measure) {
    if (measure < 1 || measure > 3) return 0;
    auto losses = [&] {
        double x = Pow(ExtinctSpecies(player, year), 1.5) * 100;
        for (int t = kFirstYear; t <= year; t += 5) {
            const int32_t b = EcosystemServicesLossBase(player, t);
            if (b > 0) x += b * FiftyYearDecay(year - t);
        }
        return x * 0.1;
    };
    auto unchanged = [&] {
        if (year < kFirstYear || year > RYear::hi) return losses();
        SpeciesLossMemo& m = speciesLoss_[player];
        const double extinct = ExtinctSpecies(player, year);
        const int32_t* booked = &EcosystemServicesLossBase(player, kFirstYear);
        const std::size_t count = std::size_t(year - kFirstYear + 1);
        if (m.year == year && std::memcmp(&m.extinct, &extinct, sizeof extinct) == 0 && m.losses.size() == count &&
            std::memcmp(m.losses.data(), booked, count * sizeof(int32_t)) == 0)
            return m.value;
        const double value = losses();
        m.year = year;
        m.extinct = extinct;
        m.losses.assign(booked, booked + count);
        m.value = value;
        return value;
    };
    const double x = player >= 1 && player <= 8 ? Remembered(year, recalcMemo_.species[player], unchanged) : losses();
    switch (measure) {
    case 1: return x;
    case 2: return GetGDP(player, year, true) * 7 * x * 0.001 / 100;
    default: {
        const double e = Sqrt(x / 500) * 0.5 - 0.2;
        return e < 0 ? 0 : e;
    }
    }
}

double TfFunc::NuclearWarFallout(int player, int year) const {
    if (player >= 1 && player <= 8)
        return Remembered(year, recalcMemo_.fallout[player], [&] { return SumFallout(player, year); });
    return SumFallout(player, year);
}

double TfFunc::SumFallout(int player, int year) const {
    // Wars are fought only in play; the series has no years before 1900 to look at.
    int first = StartYear < kFirstYear ? kFirstYear : StartYear;
    first = (first + 4) / 5 * 5;
    double sum = 0;
    for (int t = first; t <= year; t += 5) {
        const int32_t war = NuclearWar(player, t);
        // In real arithmetic: the size comes from a player's file, and 2 * war in int could overflow.
        if (war > 0) sum += 2.0 * war * TenYearDecay(year - t);
    }
    return sum;
}

double TfFunc::ExtinctSpeciesTarget(int player, int year) {
    if (year < kFirstYear) return 0;
    const double temp = std::fabs(GetTempChange(year - 1));
    const double d = temp > 0.5 ? 0.5 * Pow(temp - 0.5, 1.8) : 0;

    int first = player;
    int last = player;
    if (PlayingWorld) {
        first = last = 1;
    } else if (player == 0) {
        first = 1;
        last = 8;
    }
    // Share of the world's species (w) and relative land area (a) of each region.
    static constexpr double kWeight[8] = {10, 10, 7, 10, 6, 7, 25, 25};
    static constexpr double kArea[8] = {100, 100, 200, 300, 50, 100, 200, 200};
    const bool byRegion = player == 0 && !PlayingWorld;
    const bool savanna = SLDisplayedInfo.Contains(kAmazon);

    double remaining = 0;
    for (int i = first; i <= last; ++i) {
        double w = 100;
        double a = 100;
        if (byRegion) {
            const int r = PRegion(i);
            if (r < 0 || r > 7) ThrowIndexError(r, 0, 7, 1);
            w = kWeight[r];
            a = kArea[r];
        }
        // Once the rainforest has turned to savannah, most of Latin America's species are gone.
        // (The savannah this program showed: only the advance reads this for a region, and
        // another region's advance computed here gives way to its new-year file.)
        if (savanna) {
            if (PlayingWorld)
                w = 65;
            else if (player == 0 && PRegion(i) == 6)
                w = 8;
            else if (player > 0 && PRegion(player) == 6)
                w = 33;
        }

        double pop = GetPopulation(i, year);
        if (!PlayingWorld) pop = 8 * pop * 100 / a;
        const double wealth = (GetOutlook(i, year) / 100.0 + 0.5) * GetGDP(i, year, true);
        const double t = Sqrt(Div(wealth, pop)) * pop / 1500 / 10;
        const double e = 1.2 * Pow((2 * PersistentPollution(i, year, 1, false) + AirPollution(i, year, 1) +
                                    WaterPollution(i, year, 1)) / 5 / 1000,
                                   0.9);
        double g = 0.03 * t * e * d + 0.12 * t * d + 0.12 * t * e + 0.12 * d * e + 0.7 * t + 0.7 * d +
                   0.7 * e + 0.3;
        switch (GetValI(i, year, kHabitat)) {
        case 0: g /= 10; break;
        case 1: g /= 22.5; break;
        case 2: g /= 45; break;
        default: break;
        }
        remaining += w * PortableExp(-g);
    }
    return 100 - remaining;
}
