// The player that governs its region along the region's history.
#include "HistoryPlayer.h"

#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rules/BankRules.h"
#include "rules/BuildRules.h"
#include "rules/ResearchRules.h"
#include "rules/TradeRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vd::sim {

namespace {

constexpr const char* kSections[RegionHistory::kSeries] = {"EnUseC", "EnUseO", "EnUseG", "EnUseN", "EnUseH",
                                                           "EnUseR", "EnUseB", "ExtrC",  "ExtrO",  "ExtrG"};

int Nearest(double x) { return int(std::nearbyint(x)); }

}  // namespace

RegionHistory RegionHistory::Read(const std::string& dir, const std::vector<int>& regions) {
    RegionHistory h;
    for (int region : regions) {
        const std::string file = plat::JoinPath(dir, "R" + std::to_string(region) + ".txt");
        if (!plat::FileExists(file)) throw std::runtime_error(file + ": no such region data file");
        // Read once, then answered from the cache; closed whatever happens.
        plat::OpenIniCache(file);
        struct Close {
            ~Close() { plat::CloseIniCache(); }
        } close;
        for (int s = 0; s < kSeries; ++s) {
            std::array<double, 31> decades{};
            for (int d = 0; d <= 30; ++d) {
                const std::string text = plat::ReadIni(file, kSections[s], std::to_string(1900 + 10 * d));
                long long v = 0;
                const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
                if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
                    throw std::runtime_error(file + ": no value [" + kSections[s] + "] " + std::to_string(1900 + 10 * d));
                decades[std::size_t(d)] = double(v);
            }
            // The game's straight line between two decades.
            for (int y = 1900; y <= 2200; ++y) {
                const int i = y / 10 * 10;
                const double a = decades[std::size_t((i - 1900) / 10)];
                const double v = y % 10 == 0 ? a : (decades[std::size_t((i - 1900) / 10 + 1)] - a) * (y - i) / 10 + a;
                h.values_[std::size_t(s)][std::size_t(y - 1900)] += v;
            }
        }
        // The research levels from their dates, as the game's setup reads them: a level holds from
        // its date on; nuclear power begins at level 8.
        static constexpr char kAreas[5] = {'F', 'C', 'O', 'N', 'R'};
        for (int a = 0; a < 5; ++a) {
            std::array<int, 301> level{};
            if (a == 3) level.fill(8);
            for (int n = 1; n <= 30; ++n) {
                const std::string key = std::string("Tech") + kAreas[a] + "_" + std::to_string(n) + "_Date";
                const std::string text = plat::ReadIni(file, "Technology", key);
                int date = 0;
                const auto r = std::from_chars(text.data(), text.data() + text.size(), date);
                if (text.empty() || r.ec != std::errc() || date > 2200) continue;
                for (int y = std::max(date, 1900); y <= 2200; ++y) level[std::size_t(y - 1900)] = n;
            }
            for (std::size_t i = 0; i < level.size(); ++i) h.levels_[std::size_t(a)][i] += level[i];
        }
        ++h.regions_;
    }
    return h;
}

int RegionHistory::ResearchLevel(int area, int year) const {
    const int sum = levels_[std::size_t(area)][std::size_t(std::clamp(year, 1900, 2200) - 1900)];
    return regions_ > 0 ? int(std::nearbyint(double(sum) / regions_)) : 0;
}

double RegionHistory::Value(Series s, int year) const {
    return values_[std::size_t(s)][std::size_t(std::clamp(year, 1900, 2200) - 1900)];
}

HistoryPlayer::HistoryPlayer(TfFunc& model, RegionHistory history, std::function<void(RefreshMode)> refresh)
    : f_(model), history_(std::move(history)), refresh_(std::move(refresh)) {}

namespace {

// The player's turn: one region, one year, and the commands it gives through the dialogs' rules.
class Turn {
public:
    Turn(TfFunc& f, const RegionHistory& h, const std::function<void(RefreshMode)>& refresh)
        : f_(f), h_(h), refresh_(refresh), p_(f.GetCurrentPlayer()), y_(f.GetCurrentYear()) {}

    void Play();

private:
    double H(RegionHistory::Series s) const { return h_.Value(s, y_); }
    bool World() const { return f_.PlayingWorld != 0; }
    bool LiquidsInPlay() { return f_.IsAvailable(p_, y_, "Liquids"); }
    // The turn screen's build commands that are open.
    bool CanBuild(int kind);
    // The trade commands: none in world play; oil with liquids, gas with gas in play.
    bool CanTrade(int good);

    // Builds up to n units of a kind through its dialog's rules; returns the units ordered.
    int32_t Build(int kind, int32_t n);
    // Builds what the dialog's Max. Req. proposes.
    int32_t BuildRequired(int kind);
    // Buys (direction 1) or sells (2) up to q units; q < 0: what Max. Req. proposes.
    int32_t Trade(int direction, int good, int32_t q);
    // Orders the fuel conversion of a kind 10..14 that the dialog's Max. Req. proposes.
    int32_t Convert(int kind);
    // How many of the next n fossil plants cost no more than `limit` each.
    int32_t CheapPlants(int kind, double limit, int32_t n);
    // The security level of new reactors: that of the reactors of the region's history, or the
    // nuclear policy's standard when higher.
    int Security() { return std::max(3, f_.GetValI(p_, y_, "NuclearPolicyStandard")); }
    // The shortage that a purchase of the good closes: food, liquids for oil while they are in
    // play, else heat and electricity.
    int32_t Shortage(int good);
    // Raises what the funds lack for a cost.
    void Fund(double cost);
    // Borrows or withdraws up to `need` through the bank.
    void Raise(double need);

    void Refresh() {
        if (refresh_) refresh_(RefreshMode::Commit);
    }

    TfFunc& f_;
    const RegionHistory& h_;
    const std::function<void(RefreshMode)>& refresh_;
    int p_;
    int y_;
};

bool Turn::CanBuild(int kind) {
    if (!rules::BuildKindInPlay(f_, p_, y_, kind) || !rules::BuildKindResearched(f_, p_, y_, kind)) return false;
    // A nuclear ban is kept.
    return kind != 4 || rules::NuclearBuildBan(f_).state == rules::NuclearBan::None;
}

bool Turn::CanTrade(int good) { return rules::TradeInPlay(f_, p_, y_, good); }

int32_t Turn::Build(int kind, int32_t n) {
    if (n <= 0 || !CanBuild(kind)) return 0;
    if (kind == 7 || kind == 6) {
        // What the order costs is raised first when the funds do not cover it.
        Fund(rules::PriceRenewables(f_, kind, n).total);
        const int32_t maximum = rules::RenewablesMaximum(f_, kind);
        const int32_t amount = std::min(n, maximum);
        if (amount <= 0) return 0;
        const rules::RenewablesBatch batch = rules::PriceRenewables(f_, kind, amount);
        if (f_.FreeBudget(p_, y_) < batch.total) return 0;
        rules::OrderRenewables(f_, kind, batch, rules::BuildResearchLevel(f_, kind));
        Refresh();
        return amount;
    }
    const int32_t before = rules::BuildResearchLevel(f_, kind);
    const int security = Security();
    Fund(rules::PlantsCost(f_, kind, n, security));
    const int32_t maximum = rules::PlantMaximum(f_, kind, security);
    const int32_t amount = std::min(n, maximum);
    if (amount <= 0) return 0;
    const double cost = rules::PlantsCost(f_, kind, amount, security);
    if (cost > f_.FreeBudget(p_, y_)) return 0;
    rules::OrderBuild(f_, kind, amount, cost, security, before);
    Refresh();
    return amount;
}

int32_t Turn::Convert(int kind) {
    if (!CanBuild(kind)) return 0;
    const int32_t shortage = f_.LiquidsDemand(p_, y_) - f_.LiquidsSupply(p_, y_);
    Fund(shortage * rules::ConversionUnitCost(f_, p_, y_, kind));
    const int32_t maximum = rules::ConversionMaximum(f_, kind, rules::TrialStart::Current);
    if (maximum < 1) return 0;
    const int32_t amount =
        std::clamp(rules::ConversionProposal(f_, kind, maximum, maximum, rules::TrialStart::Current), 0, maximum);
    const double cost = amount * rules::ConversionUnitCost(f_, p_, y_, kind);
    if (amount < 1 || cost > f_.FreeBudget(p_, y_)) return 0;
    rules::OrderBuild(f_, kind, amount, cost, 1, rules::BuildResearchLevel(f_, kind));
    Refresh();
    return amount;
}

int32_t Turn::CheapPlants(int kind, double limit, int32_t n) {
    if (!CanBuild(kind)) return 0;
    const int64_t used = rules::FossilResourceInUse(f_, p_, y_, kind);
    int32_t i = 0;
    while (i < n && rules::FossilPlantCost(f_, p_, y_, kind, used, i + 1) <= limit) ++i;
    return i;
}

int32_t Turn::BuildRequired(int kind) {
    if (!CanBuild(kind)) return 0;
    if (kind == 7 || kind == 6) {
        const int32_t maximum = rules::RenewablesMaximum(f_, kind);
        if (maximum < 1) return 0;
        return Build(kind, std::clamp(rules::RenewablesProposal(f_, maximum), 0, maximum));
    }
    const int32_t maximum = rules::PlantMaximum(f_, kind, Security());
    if (maximum < 1) return 0;
    return Build(kind, std::clamp(rules::PlantProposal(f_, kind, maximum), 0, maximum));
}

int32_t Turn::Trade(int direction, int good, int32_t q) {
    if (q == 0 || !CanTrade(good)) return 0;
    if (direction == 1 && rules::BuyingRefused(f_)) return 0;
    rules::TradeTerms terms = rules::TradeTermsNow(f_, direction, good);
    // What a purchase will cost is raised first when the funds do not cover it: the quantity
    // asked for, or the shortage that the good is bought for.
    if (direction == 1) Fund((q > 0 ? q : Shortage(good)) * terms.price);
    const int32_t maximum = rules::MaxTradable(f_, terms);
    if (maximum < 1) return 0;
    const int32_t proposal = std::clamp(rules::TradeProposal(f_, terms, maximum), 0, maximum);
    const int32_t amount = q < 0 ? proposal : std::min(q, direction == 2 ? proposal : maximum);
    if (amount <= 0) return 0;
    const double value = double(amount) * terms.price;
    if (direction == 1) {
        if (rules::BarterHolds(f_) && value > rules::NetExports(f_)) return 0;
        if (!rules::PurchaseAffordable(f_, terms, amount)) return 0;
    }
    rules::BookTrade(f_, direction, good, amount, value);
    Refresh();
    return amount;
}

int32_t Turn::Shortage(int good) {
    double gap = 0;
    if (good == 0)
        gap = std::nearbyint(f_.FoodDemand(p_, y_)) -
              std::nearbyint(f_.GetTraded(p_, y_, 0) + f_.FoodProduction(p_, y_, "F", true, true, true));
    else if (good == 2 && LiquidsInPlay())
        gap = double(f_.LiquidsDemand(p_, y_)) - f_.LiquidsSupply(p_, y_);
    else
        gap = double(f_.ElectricityDemand(p_, y_)) - f_.ElectricitySupply(p_, y_);
    return int32_t(std::clamp(gap, 0.0, 1e9));
}

void Turn::Fund(double cost) {
    const double free = f_.FreeBudget(p_, y_);
    if (cost > free) Raise((cost - free) * 1.02 + 1);
}

void Turn::Raise(double need) {
    if (!(need > 0)) return;
    const long long debt = rules::RoundWhole(f_.GetDebt(p_, y_));
    const long long gdp = rules::RoundWhole(f_.GetGDP(p_, y_, true));
    // Savings are drawn on first, then the bank lends.
    const int mode = debt < 0 ? rules::kWithdraw : rules::kBorrow;
    const long long limit = rules::LoanLimit(f_, mode, debt, gdp);
    if (limit <= 0) {
        if (mode == rules::kWithdraw) {
            // Savings used up: borrowing is next.
            const long long borrow = rules::LoanLimit(f_, rules::kBorrow, debt, gdp);
            if (borrow <= 0) return;
            const int amount = int(std::min<long long>(borrow, (long long)std::ceil(need)));
            rules::BookLoan(f_, rules::kBorrow, amount);
            Refresh();
        }
        return;
    }
    const int amount = int(std::min<long long>({limit, (long long)std::ceil(need), INT32_MAX}));
    rules::BookLoan(f_, mode, amount);
    Refresh();
    if (mode == rules::kWithdraw && amount < need) Raise(need - amount);
}

void Turn::Play() {
    using S = RegionHistory;
    const bool liquids = LiquidsInPlay();
    const int32_t liquidsDemand = liquids ? f_.LiquidsDemand(p_, y_) : 0;

    // What heat and electricity the plants and the fuels must supply: the demand less what the
    // biomass gives, shared out in the mix of the region's history.
    const double electricity = std::max(0.0, double(f_.ElectricityDemand(p_, y_)) - f_.GetEnergyOther(p_, y_, 5));
    struct Source {
        int kind;          // the build kind, also the unit kind
        S::Series use;
        S::Series extraction;  // for coal, oil and gas; the same as use for the others
        int good;          // the traded good, 0 for none
    };
    const Source sources[] = {{1, S::UseCoal, S::ExtrCoal, 1}, {3, S::UseGas, S::ExtrGas, 3},
                              {4, S::UseNuclear, S::UseNuclear, 0}, {6, S::UseHydro, S::UseHydro, 0},
                              {7, S::UseRenewables, S::UseRenewables, 0}, {2, S::UseOil, S::ExtrOil, 2}};
    // A source counts when it can be built or bought; oil serves the liquids once they are in
    // play, and heat and electricity before.
    auto open = [&](const Source& s) { return CanBuild(s.kind) || (s.good != 0 && CanTrade(s.good)); };
    double share = 0;
    for (const Source& s : sources)
        if (open(s) && (s.kind != 2 || !liquids)) share += H(s.use);

    for (const Source& s : sources) {
        if (!open(s)) continue;
        double demand;
        if (s.kind == 2 && liquids)
            demand = liquidsDemand;
        else
            demand = share > 0 ? electricity * H(s.use) / share : 0;
        // Coal, oil and gas: the region extracts what its history extracts in proportion to its
        // use and trades the rest.
        double own = 1;
        if (s.good != 0 && CanTrade(s.good) && H(s.use) > 0) own = H(s.extraction) / H(s.use);
        if (!CanBuild(s.kind)) own = 0;
        int32_t units = Nearest(demand * own);
        int32_t inService = f_.GetExtraction(p_, y_, s.kind);
        if (s.kind == 7) inService += f_.GetExtraction(p_, y_, 8) + f_.GetExtraction(p_, y_, 9);
        int32_t wanted = units - inService;
        // Plants of a fuel that cost more than buying the fuel for their fifty years are not built:
        // the fuel is bought instead.
        if (s.good != 0 && CanTrade(s.good) && wanted > 0) {
            const int32_t cheap = CheapPlants(s.kind, 10 * f_.GetCurrentPrice(y_, s.good), wanted);
            units -= wanted - cheap;
            wanted = cheap;
        }
        Build(s.kind, wanted);
        // An exporter also builds towards the exports of its history, as far as the money in
        // hand pays for the plants (it borrows for its own needs only).
        if (s.good != 0 && CanTrade(s.good) && own > 1) {
            const int32_t exports = Nearest(H(s.extraction) - H(s.use));
            const int32_t target = Nearest(demand) + exports;
            const int32_t inServiceNow = f_.GetExtraction(p_, y_, s.kind);
            int32_t extra = CheapPlants(s.kind, 10 * f_.GetCurrentPrice(y_, s.good), std::max(0, target - inServiceNow));
            // Half the free funds at most go into plants for export.
            while (extra > 0 && rules::PlantsCost(f_, s.kind, extra, Security()) > f_.FreeBudget(p_, y_) / 2) extra /= 2;
            if (extra > 0 && rules::PlantMaximum(f_, s.kind, Security()) >= extra) {
                const double cost = rules::PlantsCost(f_, s.kind, extra, Security());
                rules::OrderBuild(f_, s.kind, extra, cost, Security(), rules::BuildResearchLevel(f_, s.kind));
                Refresh();
                units = std::max(units, f_.GetExtraction(p_, y_, s.kind));
            }
        }
        if (s.good != 0 && CanTrade(s.good)) {
            const int32_t want = Nearest(demand) - units;
            if (want > 0) Trade(1, s.good, want);
            else if (want < 0) Trade(2, s.good, -want);
        }
    }

    // What is still short: liquids are bought, or oil plants built, or what fuel conversion
    // closes; heat and electricity come from the source that the history leans on most; food
    // that the harvest does not give is bought.
    const auto closeShortages = [&] {
        if (liquids && f_.LiquidsSupply(p_, y_) < f_.LiquidsDemand(p_, y_)) {
            Trade(1, 2, -1);
            if (f_.LiquidsSupply(p_, y_) < f_.LiquidsDemand(p_, y_)) BuildRequired(2);
            for (int kind : {11, 10, 12, 14, 13})
                if (f_.LiquidsSupply(p_, y_) < f_.LiquidsDemand(p_, y_)) Convert(kind);
        }
        if (f_.ElectricitySupply(p_, y_) < f_.ElectricityDemand(p_, y_)) {
            const Source* main = nullptr;
            for (const Source& s : sources)
                if (s.kind != 2 && CanBuild(s.kind) && (!main || H(s.use) > H(main->use))) main = &s;
            if (main) BuildRequired(main->kind);
            if (f_.ElectricitySupply(p_, y_) < f_.ElectricityDemand(p_, y_) && CanTrade(1)) Trade(1, 1, -1);
        }
        if (CanTrade(0) && std::nearbyint(f_.FoodDemand(p_, y_)) >
                               std::nearbyint(f_.GetTraded(p_, y_, 0) + f_.FoodProduction(p_, y_, "F", true, true, true)))
            Trade(1, 0, -1);
    };
    closeShortages();

    // Research keeps up with the levels that the region's history reaches by the year.
    for (int area = 0; area <= 4; ++area) {
        const int target = h_.ResearchLevel(area, y_);
        for (int step = 0; step < 5 && f_.CanResearchArea(p_, y_, area); ++step) {
            const int level = f_.GetResearchLevel(p_, y_, area);
            if (level >= target || level >= 30) break;
            const int32_t money = f_.PointsToNextLevel(area);
            if (money <= 0 || money > f_.FreeBudget(p_, y_)) break;
            rules::InvestInResearch(f_, area, money);
            Refresh();
        }
    }

    // Welfare follows the region's wealth as the game's setup gives it to every year of a
    // region's history: the whole steps of log base 1.3 of the GDP per head.
    // Its running cost leaves the funds enough for the next turn's energy and food, as much as
    // this turn's.
    const double gdpPerHead = f_.GetGDP(p_, y_, false) / f_.GetPopulation(p_, y_);
    const int welfare = gdpPerHead > 1 ? Nearest(std::log(gdpPerHead) / std::log(1.3)) : 0;
    const double kept = std::max(0.0, f_.GetPointsSpent(p_, y_, 2) + f_.GetPointsSpent(p_, y_, 5));
    while (f_.GetWelfare(p_, y_) < welfare && f_.FreeBudget(p_, y_) - f_.WelfareRaiseCost() >= kept) {
        f_.RaiseWelfare();
        Refresh();
    }
    // A region whose wealth has fallen below its welfare and whose funds cannot carry it cuts
    // welfare back towards its wealth.
    while (f_.GetWelfare(p_, y_) > welfare && f_.GetWelfare(p_, y_) > 0 && f_.FreeBudget(p_, y_) < 0) {
        f_.LowerWelfare();
        Refresh();
    }

    // Money that the welfare's cut freed closes what the funds could not close before.
    closeShortages();

    // The funds are kept from going below nothing.
    const double free = f_.FreeBudget(p_, y_);
    if (free < 0) Raise(-free);
}

}  // namespace

PlayedTurn HistoryPlayer::PlayTurn() {
    Turn(f_, history_, refresh_).Play();
    const int p = f_.GetCurrentPlayer();
    const int y = f_.GetCurrentYear();
    PlayedTurn t;
    t.year = y;
    t.electricityShort = std::max(0, f_.ElectricityDemand(p, y) - f_.ElectricitySupply(p, y));
    if (f_.IsAvailable(p, y, "Liquids")) t.liquidsShort = std::max(0, f_.LiquidsDemand(p, y) - f_.LiquidsSupply(p, y));
    t.foodShort = int32_t(std::max(0.0, std::nearbyint(f_.FoodDemand(p, y)) -
                                            std::nearbyint(f_.GetTraded(p, y, 0) +
                                                           f_.FoodProduction(p, y, "F", true, true, true))));
    t.freeFunds = f_.FreeBudget(p, y);
    return t;
}

void HistoryPlayer::BeforeTurnEnds() {
    if (f_.DebtOverLimit()) f_.DeclareDefaultOnDebt();
}

}  // namespace vd::sim
