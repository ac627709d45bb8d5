// Contentment of a region in its seven categories, the unrest and revolt thresholds, and the outlook classes.
#include <array>
#include <cmath>
#include <string>

#include "GrowthSteps.h"
#include "TfFunc.h"

using namespace vd;

namespace {

// Keys of the store and names of availability, made once: the dialogs ask for contentment
// thousands of times while the player tries decisions.
const std::string kLobby = "NuclearPolicyLobbyOthers";
const std::string kWarOnTerror = "WarOnTerror";
const std::string kGTR = "GTR";
const std::string kRunFactories = "RunFactoriesWhenEnergyAvailable";
const std::string kHabitat = "HabitatProtection";
const std::string kStability = "Stability";
const std::string kPollution = "Pollution";
const std::string kFood = "F";

// How a supply S is judged against the demand D: 0 when they match, rising towards 3 above it
// and falling linearly to -15 when nothing is supplied.
double SupplyRatioScore(double s, double d) {
    if (s > d) return 3 - 0.6 / (Div(s, d) - 1 + 0.2);
    return Div(15 * s, d) - 15;
}

// Points of a rank: c is the number of the eight regions that the player outdoes.
double RankPoints(int c) {
    static constexpr double kPoints[8] = {-1, -0.7, -0.4, -0.1, 0.1, 0.4, 0.7, 1};
    return kPoints[c];
}

constexpr std::array<const char*, 11> kOutlookNames = {
    "Eco-Fanatic", "Dark Green",  "Green",    "Altruistic",          "Communal",        "Moderate",
    "Materialist", "Consumerist", "Devoted Consumerist", "Hedonist", "Extreme Hedonist"};

}  // namespace

double TfFunc::ContentmentWelfare(int player, int year) {
    const int64_t w0 = GetWelfare(player, year);
    // Welfare of an earlier turn, or today's where the game had not yet begun.
    auto before = [&](int back) -> int64_t {
        return year - back >= StartYear ? int64_t(GetWelfare(player, year - back)) : w0;
    };
    auto inGame = [&](int back) { return year - back >= StartYear; };
    const int64_t w5 = before(5), w10 = before(10), w15 = before(15), w20 = before(20);
    const int64_t change = WelfareChangeThisTurn(player, year);

    // People count a rise once, a cut of the last ten years twice and an older cut once more.
    int64_t r = 0;
    if (change > 0) r += change;
    if (inGame(5) && w5 < w0) r += w0 - w5;
    if (inGame(10) && w10 < w5) r += w5 - w10;
    if (change < 0) r += 2 * change;
    if (inGame(5) && w5 > w0) r -= 2 * (w5 - w0);
    if (inGame(10) && w10 > w5) r -= 2 * (w10 - w5);
    // Both years of a comparison must lie in the game: today's welfare standing in for a year
    // before the start would count a rise since then as a cut.
    if (inGame(15) && w15 > w10) r -= w15 - w10;
    if (inGame(20) && w20 > w15) r -= w20 - w15;
    return double(Narrow32(w0 + r)) + ContentmentModWelfare(player, year);
}

double TfFunc::ContentmentFood(int player, int year) {
    const double s = GetTraded(player, year, 0) + FoodProduction(player, year, kFood, true, true, true);
    const double d = FoodDemand(player, year);
    const double n = FoodNeed(player, year);
    const double h = n / 2;
    // Above the demand people are content; between need and demand mildly unhappy; below the
    // need, and far more below half of it, they starve.
    double score;
    if (s > d)
        score = 3 - 0.6 / (Div(s, d) - 1 + 0.2);
    else if (s >= n)
        score = Div((s - n) * 4.5, d - n) - 4.5;
    else if (s >= h)
        score = Div((s - h) * 5.5, n - h) - 10;
    else
        score = Div(s * 10, h) - 20;
    if (score > 3) score = 3;
    return score + ContentmentModFood(player, year);
}

double TfFunc::ContentmentEnergy(int player, int year) {
    const int32_t ed = ElectricityDemand(player, year);
    const int32_t ld = LiquidsDemand(player, year);
    const int32_t es = ElectricitySupply(player, year);
    const int32_t ls = LiquidsSupply(player, year);

    double m = 0;
    // A region that asks for no energy at all has nothing to be unhappy about.
    if (ed > 0 || ld > 0) {
        const growth::EnergyDemandWeights w = growth::EnergyWeights(ed, ld);
        if (ed > 0) m += w.electricity * SupplyRatioScore(es, ed);
        if (ld > 0) m += w.liquids * SupplyRatioScore(ls, ld);
    }
    if (GetValI(player, year, kLobby) > 0) m += 1;
    // Regions that lobby against nuclear power resent the region building it this turn. The
    // region's own units, not those of the player at this machine: every program must judge
    // every region alike.
    if (GetExtractionBuilt(player, CurrentYear, ukNuclear) > 0) {
        for (int i = 1; i <= 8; ++i)
            if (i != player && NuclearPolicyLobbyOthers(i, year) > 0) m -= 1;
    }
    if (m > 3) m = 3;
    return m + ContentmentModEnergy(player, year);
}

double TfFunc::ContentmentPollution(int player, int year) {
    double v = 0;
    if (IsAvailable(player, year, kPollution))
        v = -(WaterPollution(player, year, 3) + AirPollution(player, year, 3) +
              PersistentPollution(player, year, 3, true) + ClimateImpact(player, year, 3) +
              ExtinctSpeciesEffect(player, year, 3));
    return v + ContentmentModPollution(player, year);
}

double TfFunc::ContentmentEconomy(int player, int year) {
    double v = 0;
    if (!PlayingWorld && year > StartYear) {
        // Each ranking counts the regions the player outdoes; on a tie the lower slot ranks first.
        auto rank = [&](auto value) {
            const double own = value(player);
            int c = 0;
            for (int i = 1; i <= 8; ++i)
                if (value(i) + (player - i) * 0.0001 < own) ++c;
            return RankPoints(c);
        };
        try {
            v += rank([&](int i) { return GetGDP(i, year, true); });
            v += rank([&](int i) { return Div(GetGDP(i, year, true), GetGDP(i, year - 5, true)); });
            v += rank([&](int i) { return GDPPerCapita(i, year); });
        } catch (const ModelError&) {
            // A region without GDP five years before cannot be ranked; the rankings end there.
        }
    }
    const double g = (GDPGrowth(player, year) - 1) * (Outlook(player, year) / 100 + 0.5);
    if (g >= 0)
        v = v + 8 - 0.8 / (g + 0.1);
    else
        v = v - 8 + 0.8 / (0.1 - g);
    const int32_t lastDefault = LastDefaultYear(player);
    if (lastDefault == year - 5)
        v -= 5;
    else if (lastDefault == year - 10)
        v -= 3;
    else if (lastDefault == year - 15)
        v -= 1;
    return v + ContentmentModEconomy(player, year);
}

double TfFunc::ContentmentCrises(int player, int year) const { return ContentmentModCrises(player, year); }

namespace {

// The other policies' score; the text of its items is built only when asked for, since the
// total is computed far more often than it is explained.
double OtherPolicies(TfFunc& f, int player, int year, std::string* text) {
    if (text) text->clear();
    double v = 0;
    const bool despotism = f.GetGovtPolicy(player, year) == 0;
    const double o = f.GetOutlook(player, year);
    auto add = [&](auto label, double q) {
        v += q;
        if (!text) return;
        if (!text->empty()) *text += "\r\n";
        *text += label();
        *text += FormatDisplayReal(q, 1);
    };
    auto tr = [&](const char* label) { return [&f, label] { return f.Tr(label); }; };
    auto trColon = [&](const char* label) { return [&f, label] { return f.Tr(label) + ": "; }; };
    // A despot silences half of the complaints.
    auto halved = [&](double q) { return despotism && q < 0 ? q / 2 : q; };

    if (despotism) add(tr("Despotism: "), -3);
    if (f.GetPopulationPolicy(player, year) == 3) add(tr("One child policy: "), halved(-3));
    const int32_t longevity = f.GetResearchLevel(player, year, 0);
    if (longevity >= 16) add(tr("Longevity: "), longevity >= 20 ? 5 : 3);
    // The region's own security forces and reforms, which every program reads alike from the
    // turn files: those of the player at this machine would give each program its own figure.
    const int32_t security = f.GetValI(player, year, kWarOnTerror);
    if (security >= 1 && security <= 5) {
        static constexpr double kSecurity[6] = {0, -0.2, -0.4, -0.7, -1, -1.5};
        add([&] { return f.Tr("'War on terror' level " + std::to_string(security) + " security") + ": "; },
            kSecurity[security]);
    }
    if (const int32_t steps = f.FoodIntensityChange_Turn(player, year); steps > 0)
        add(tr("Pressure on vegetarianism in consumerist society: "), halved((o - 20) * (steps * -0.25) / 100));
    if (const int32_t steps = f.EnergyIntensityChange_Turn(player, year); steps > 0)
        add(tr("Pressure on energy saving in consumerist society: "), halved((o - 20) * (steps * -0.5) / 100));
    if (const int32_t steps = f.PollutionPersistentIntensityChange_Turn(player, year); steps > 0)
        add(trColon("Ban on various chemicals"), halved((o - 20) * (steps * -6) / 100));
    if (f.GetValI(player, year, kGTR) == 1)
        add(trColon("Taxation of energy, resources and pollution"), halved((35 - o) * -0.5 / 100));
    if (f.GetValI(player, year, kRunFactories) == 1)
        add(trColon("Green industrial reform"), halved((25 - o) / 100));
    if (const int32_t geo = f.GetGeoengineering(player, year); geo > 0) {
        double q = -Sqrt(geo) * (90 - o) / 100;
        if (despotism) q /= 2;
        add(tr("Geoengineering: "), q);
    }
    if (f.ExtinctSpecies(player, year) >= 4.5) {
        const int32_t habitat = f.GetValI(player, year, kHabitat);
        if (habitat == 0) add(trColon("Lack of habitat protection"), halved((o - 70) * 2 / 100));
        if (habitat == 2) add(trColon("Good habitat protection"), halved((30 - o) * 2 / 100));
    }
    return v + f.ContentmentModOther(player, year);
}

}  // namespace

double TfFunc::ContentmentOther(int player, int year, std::string& text) {
    return OtherPolicies(*this, player, year, &text);
}

double TfFunc::ContentmentTotal(int player, int year) {
    double total = ContentmentWelfare(player, year);
    total += ContentmentFood(player, year);
    total += ContentmentEnergy(player, year);
    total += ContentmentPollution(player, year);
    total += ContentmentEconomy(player, year);
    total += ContentmentCrises(player, year);
    total += OtherPolicies(*this, player, year, nullptr);
    return total;
}

double TfFunc::WealthExpectation(int player, int year) {
    const double perCapita = GDPPerCapita(player, year);
    // A region that has nothing expects nothing (the logarithm falls without bound towards 0).
    if (perCapita <= 0) return 0;
    const double e = Ln(perCapita) / PortableLog(1.3) + (GetOutlook(player, year) - 50) / 100.0 - 1;
    return e > 0 ? e : 0;
}

double TfFunc::UnrestThreshold(int player, int year) {
    int32_t c = GetWelfare(player, year) / 4;
    if (c < 3) c = 3;
    switch (GetValI(player, year, kStability)) {
    case 1: c += 2; break;
    case 2: c += 4; break;
    default: break;
    }
    if (GetScenario() == 7) c += 3;
    if (GetGovtPolicyNew(player, year) == 0) c += 10;
    const double t = WealthExpectation(player, year) - c;
    return t < -10 ? -10 : t;
}

double TfFunc::RevoltThreshold(int player, int year) {
    const double t = UnrestThreshold(player, year) - 10;
    return t < -20 ? -20 : t;
}

void TfFunc::AddContentmentModifier(int player, int year, const std::string& category, double x) {
    if (category == "Welfare")
        ContentmentModWelfare(player, year) += x;
    else if (category == "Food")
        ContentmentModFood(player, year) += x;
    else if (category == "Energy")
        ContentmentModEnergy(player, year) += x;
    else if (category == "Pollution")
        ContentmentModPollution(player, year) += x;
    else if (category == "Economy")
        ContentmentModEconomy(player, year) += x;
    else if (category == "Other")
        ContentmentModOther(player, year) += x;
    else if (category == "Crises" || category == "Climate")
        ContentmentModCrises(player, year) += x;
}

int TfFunc::OutlookClassOf(double outlook) {
    // Cuts at 5, 15, ..., 95; a value on a cut belongs to the class below it.
    for (int k = 0; k < 10; ++k)
        if (outlook <= 5 + 10 * k) return k;
    return 10;
}

void TfFunc::OutlookClassName(double outlook, std::string& name) const {
    name = Tr(kOutlookNames[std::size_t(OutlookClassOf(outlook))]);
}

void TfFunc::ContentmentChangeText(double x, std::string& text) const {
    if (x > 0.05)
        text = Tr("Contentment will go up by ") + "+" + FormatDisplayReal(x, 1);
    else if (x < -0.05)
        text = Tr("Contentment will go down by ") + FormatDisplayReal(-x, 1);
    else
        text = Tr("Contentment will remain unchanged.");
}

int32_t TfFunc::LastDefaultYear(int player) const {
    for (int y = CurrentYear; y >= kFirstYear; --y)
        if (DefaultOnDebt(player, y) == 1) return y;
    return 0;
}

namespace {
// Steps by which a poorer region's lists start higher: 0 above 20 GDP per head, 4 at 2 or less.
int32_t WealthOffset(double perCapita) {
    if (perCapita > 20) return 0;
    if (perCapita > 10) return 1;
    if (perCapita > 5) return 2;
    if (perCapita > 2) return 3;
    return 4;
}
}  // namespace

int32_t TfFunc::DecreaseByWealth(int32_t a) {
    return Sub32(a, WealthOffset(GDPPerCapita(CurrentPlayer, CurrentYear)));
}

int32_t TfFunc::IncreaseByWealth(int32_t a) {
    return Add32(a, WealthOffset(GDPPerCapita(CurrentPlayer, CurrentYear)));
}
