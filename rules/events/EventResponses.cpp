// The effects of the responses to the turn's events on the model.
#include "rules/events/EventResponses.h"

#include "model/ModelServices.h"
#include "model/Numeric.h"
#include "model/StateFields.h"
#include "model/TfFunc.h"
#include "rules/DialogTrial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vd::events {

namespace {

// One application of the responses: the working values and what waits for the end of a final run.
class Run {
public:
    // The prices are taken here, on the turn's state before any response: the pages state them.
    Run(TfFunc& f, int p, int y, bool final) : prices(PricesOf(f, p, y)), f_(f), p_(p), y_(y), final_(final) {
        gdp_ = f.GetGDP(p, y, false);
        t_ = f.GetTempChange(y);
    }

    void Event(const std::string& e, const PageChoice& c);
    void End();

    const ResponsePrices prices;
    double yields = 0;  // adjustment of the turn's yield index
    std::vector<TfFunc::CapacityCut> destroys;  // kind, share kept
    std::vector<std::string> deaths;

private:
    void Add(const char* category, double x) { f_.AddContentmentModifier(p_, y_, category, x); }
    void Crises(double x, const char* cause) {
        Add("Crises", x);
        if (!f_.CrisesHint.empty()) f_.CrisesHint += "\r\n";
        f_.CrisesHint += f_.Tr(cause) + ": " + FormatDisplayReal(x, 1);
    }
    void Gdp(double factor) {
        gdp_ *= factor;
        f_.SetGDP(y_, gdp_);
    }
    // Only the cohorts that the region's turn file carries: the other programs learn the loss from
    // that file, and an older cohort changed here alone would leave this program's region apart
    // from theirs in the years that follow.
    void People(double factor) {
        for (int b = vd::state::FirstCohortYear(y_); b <= y_; ++b) f_.PopulationBornAlive(p_, y_, b) *= factor;
        (void)f_.GetPopulation(p_, y_);
    }
    // The savings in the books: money borrowed or withdrawn in the turn (the money-shortage
    // dialog books it before the responses are applied again) does not spare them their loss.
    void Savings(double factor) {
        if (f_.Debt(p_, y_) < 0) f_.Debt(p_, y_) *= factor;
    }
    void Yields(double share) { yields -= RoundHalfEven(share); }
    void Destroy(int kind, double kept) {
        if (final_) destroys.push_back({kind, kept});
    }
    void Death(const char* cause) {
        if (final_) deaths.emplace_back(cause);
    }
    void SetI(const char* key, int32_t v) { f_.SetValI(p_, y_, key, v); }
    int32_t GetI(const char* key) { return f_.GetValI(p_, y_, key); }
    bool NuclearWar() { return f_.EventHappens(p_, y_, "WarNuclear"); }
    // The casualties and losses of a war or plague, as the model's impact gives them.
    void Impact(const std::string& e, int option, bool destroy) {
        const double pop = f_.EventImpact(p_, y_, e, "Pop", option);
        People(pop);
        Yields(pop);
        const double g = f_.EventImpact(p_, y_, e, "GDP", option);
        Gdp(g);
        Savings(g);
        if (destroy) Destroy(99, f_.EventImpact(p_, y_, e, "Infrastructure", option));
    }
    void Security(const PageChoice& c) { SetI("WarOnTerror", std::clamp(c.warOnTerror, 0, 5)); }
    void Drought(const PageChoice& c);
    void Floods(const PageChoice& c);
    void Accident(const PageChoice& c, bool own);
    void SeaLevel(const PageChoice& c, bool abrupt);

    TfFunc& f_;
    int p_, y_;
    bool final_;
    bool standardsRaised_ = false;
    double gdp_;
    double t_;
};

void Run::Drought(const PageChoice& c) {
    const double a = std::abs(t_);
    double g = f_.GetGeoengineering(p_, y_);
    if (f_.PlayingWorld) g /= 2;
    const double pf = std::max(2 * (f_.GetProtectionDrought(p_, y_, true) - g), 0.5);
    yields -= 10 / pf + 90 * a * a / ((a + 0.3 + pf / 2) * (a + 0.3 + pf / 2));
    const double m = -1 - 5 * a * a / ((a + 2 + pf / 4) * (a + 2 + pf / 4));
    if (c.selected == 0) {
        Add("Climate", m);
        return;
    }
    Add("Climate", 0.7 * m);
    f_.AddPointsSpent(9, prices.drought);
    f_.SetValD(p_, y_, "ProtectionDrought", f_.GetProtectionDrought(p_, y_, false) + 1);
}

void Run::Floods(const PageChoice& c) {
    const double w = std::max(t_, 0.0);
    const double pf = std::max(2 * f_.GetProtectionFlashFloods(p_, y_, true), 0.5);
    yields -= 50 * w * w / ((w + 0.5 + pf / 2) * (w + 0.5 + pf / 2)) + 10;
    const double m = -1 - 4 * w * w / ((w + 2 + pf / 4) * (w + 2 + pf / 4));
    if (c.selected == 0) {
        Add("Climate", m);
    } else {
        Add("Climate", 0.7 * m);
        f_.AddPointsSpent(9, prices.floods);
        f_.SetValD(p_, y_, "ProtectionFlashFloods", f_.GetProtectionFlashFloods(p_, y_, false) + 1);
    }
    Gdp(0.98);
}

void Run::Accident(const PageChoice& c, bool own) {
    double n = f_.GetExtraction(p_, y_, 4);
    // In another region's accident a single plant is as good as none.
    if (!own && n <= 1.001) {
        Crises(2.0, "Nuclear disaster");
        return;
    }
    if (f_.PlayingWorld) n /= 5;
    const double k = Log10(n + 1) * Sqrt(f_.NuclearAccidentsTotal(0, y_));
    const double d = own ? 2 : 4;
    const std::string& o = c.Option();
    if (KeepsNuclearPolicy(o)) {
        Crises(-(3 + k) / d, "Nuclear disaster");
    } else if (o == "Improve building standards") {
        Crises(-(1 + k) / d, "Nuclear disaster");
        // The accident pages of one turn answer as one decision: standards chosen on both rise
        // one level, not two, and two steps of the policy would read as a gradual phase-out.
        if (!standardsRaised_) {
            standardsRaised_ = true;
            SetI("NuclearPolicy", GetI("NuclearPolicy") + 1);
            SetI("NuclearPolicyStandard", GetI("NuclearPolicyStandard") + 1);
        }
    } else if (o == "Phase-out nuclear tech. - gradually") {
        Crises(-k / d, "Nuclear disaster");
        SetI("NuclearPolicy", 2);
    } else if (o == "Phase-out nuclear tech. - 20 years") {
        SetI("NuclearPolicy", 3);
    } else if (o == "Phase-out nuclear tech. - now") {
        SetI("NuclearPolicy", 4);
        Destroy(4, 0);
    }
    if (own && c.lobby) SetI("NuclearPolicyLobbyOthers", 1);
}

void Run::SeaLevel(const PageChoice& c, bool abrupt) {
    const double h = f_.GetValD(p_, y_, "SeaDefences");
    const std::string& o = c.Option();
    static const char* const kUpgrades[] = {"Upgrade sea defences [+0.5m]", "Upgrade sea defences [+1.0m]",
                                            "Upgrade sea defences [+1.5m]", "Upgrade sea defences [+2.0m]"};
    double u = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (o != kUpgrades[i]) continue;
        u = 0.5 * double(i + 1);
        f_.AddPointsSpent(6, prices.seaDefences[i]);
        f_.SetValD(p_, y_, "SeaDefences", h + u);
    }
    const double l = f_.SeaLevelRise(y_);
    // Walls raised in answer to an abrupt rise come too late for it.
    if (h + (abrupt ? 0 : u) >= l) return;
    const double dead = l > 1 ? Pow((l - 1) / 3, 1.2) / 100 : 0;
    People(1 - dead);
    double q = Pow(0.7 * l, 1.3) / 100;
    if (o == "Evacuate coastal cities") {
        q += 0.2;
        Gdp(1 - q);
        SetI("EvacuateCoast", y_);
        f_.SetValD(p_, y_, "SeaDefences", 100);
        Add("Climate", -8);
    } else {
        Gdp(1 - q);
        Add("Climate", o == "Upgrade sea defences [+2.0m]" ? -2 : -5);
    }
    Destroy(99, 1 - 0.7 * q);
    if (l > 2) Death("AbruptSeaLevelRise");
}

void Run::Event(const std::string& e, const PageChoice& c) {
    const int pos = c.selected;
    const std::string& o = c.Option();
    if (e == "Drought") {
        Drought(c);
    } else if (e == "FlashFloods") {
        Floods(c);
    } else if (e == "FinancialCrisisStarts") {
        Crises(-5.0, "Financial crisis");
    } else if (e == "WelfareRiseDemand") {
        if (pos == 0) {
            const double x = std::min(std::max(f_.WealthExpectation(p_, y_) + 2 - f_.GetWelfare(p_, y_), 1.5), 4.0);
            Add("Welfare", -Pow(x, 0.7));
        } else {
            f_.RaiseWelfare();
            SetI("WelfareForcedRise", 1);
        }
    } else if (e == "Consumerism") {
        if (pos == 0)
            f_.OutlookConsumeristStep();
        else
            Add("Welfare", -3);
    } else if (e == "DemandGTR") {
        if (pos == 0)
            SetI("GTR", 1);
        else
            f_.AddPointsSpent(8, prices.gtrDonation);
    } else if (e == "RunFactoriesWhenEnergyAvailable") {
        if (pos == 1) SetI("RunFactoriesWhenEnergyAvailable", 1);
    } else if (e == "BirthOfSuburbia" || e == "Highways" || e == "GreenRevolution") {
        const double factor = e == "GreenRevolution" ? 1.2 : 1.3;
        f_.SetValD(p_, y_, "EnergyLiqIntensity", f_.GetValD(p_, y_, "EnergyLiqIntensity") * factor);
    } else if (e == "OzoneHole") {
        if (pos == 1) {
            SetI("OzoneTreatySigned", y_);
            Gdp(0.998);
        }
    } else if (e == "DeadlyVirus" || (e == "DeadlyVirus_Other" && !f_.PlayingWorld)) {
        const int option = std::clamp(pos, 0, 1);
        Impact(e, option, false);
        Crises(f_.EventImpact(p_, y_, e, "Contentment", option), "Plague");
        if (option == 1) f_.SetGovtPolicyNew(p_, y_, 0);
        Security(c);
        if (c.ban) f_.SetResearchBan(p_, y_, 0, 1);
        if (e == "DeadlyVirus") Death("DeadlyVirus");
    } else if (e == "War") {
        if (NuclearWar()) return;
        Impact("War", 0, true);
        Crises(f_.EventImpact(p_, y_, "War", "Contentment", 0), "War");
        Death("War");
    } else if (e == "WarNuclear") {
        SetI("NuclearWar", int32_t(RoundHalfEven(f_.EventImpact(p_, y_, "WarNuclear", "Severity", 0))));
        double con = f_.EventImpact(p_, y_, "WarNuclear", "Contentment", 0);
        if (KeepsNuclearPolicy(o)) {
            con -= 3;
        } else if (o == "Phase-out nuclear tech. - gradually") {
            con -= 2;
            SetI("NuclearPolicy", 2);
        } else if (o == "Phase-out nuclear tech. - 20 years") {
            con -= 1;
            SetI("NuclearPolicy", 3);
        } else if (o == "Phase-out nuclear tech. - now") {
            SetI("NuclearPolicy", 4);
            Destroy(4, 0);
        }
        Crises(con, "Nuclear war");
        Impact("WarNuclear", 0, true);
        if (c.ban) f_.SetResearchBan(p_, y_, 3, 1);
        if (c.lobby) SetI("NuclearPolicyLobbyOthers", 1);
        Death("WarNuclear");
    } else if (e == "WarNuclear_Other") {
        if (f_.PlayingWorld) return;
        if (KeepsNuclearPolicy(o)) {
            Crises(-3.0, "Nuclear war in another region");
        } else if (o == "Phase-out nuclear tech. - gradually") {
            Crises(-2.0, "Nuclear war in another region");
            SetI("NuclearPolicy", 2);
        } else if (o == "Phase-out nuclear tech. - 20 years") {
            Add("Crises", -1.0);
            SetI("NuclearPolicy", 3);
        } else if (o == "Phase-out nuclear tech. - now") {
            Crises(0.0, "Phase-out nuclear tech. in face of a nuclear war");
            SetI("NuclearPolicy", 4);
            Destroy(4, 0);
        }
        if (c.ban) f_.SetResearchBan(p_, y_, 3, 1);
    } else if (e == "NuclearAccident") {
        if (!NuclearWar()) Accident(c, true);
    } else if (e == "NuclearAccident_Other") {
        if (!f_.PlayingWorld) Accident(c, false);
    } else if (e == "TerrNuclear" || (e == "TerrNuclear_Other" && !f_.PlayingWorld)) {
        const bool own = e == "TerrNuclear";
        if (own) {
            if (NuclearWar()) return;
            People(0.99);
            Gdp(0.98);
        }
        // Contentment lost by the terror for keeping the policy, gradually and in 20 years.
        const double loss[3] = {own ? -5.0 : -3.0, own ? -3.0 : -2.0, own ? -2.0 : -1.0};
        if (KeepsNuclearPolicy(o)) {
            Crises(loss[0], "Nuclear terrorism");
        } else if (o == "Phase-out nuclear tech. - gradually") {
            SetI("NuclearPolicy", 2);
            Crises(loss[1], "Nuclear terrorism");
        } else if (o == "Phase-out nuclear tech. - 20 years") {
            SetI("NuclearPolicy", 3);
            Crises(loss[2], "Nuclear terrorism");
        } else if (o == "Phase-out nuclear tech. - now") {
            SetI("NuclearPolicy", 4);
            Destroy(4, 0);
        }
        Security(c);
        if (c.ban) f_.SetResearchBan(p_, y_, 3, 1);
        if (own && c.lobby) SetI("NuclearPolicyLobbyOthers", 1);
        if (own) Death("TerrNuclear");
    } else if (e == "AirPollution") {
        if (pos == 0) {
            Add("Pollution", -f_.AirPollution(p_, y_, 3));
        } else {
            f_.AddPointsSpent(3, prices.air);
            f_.ImproveAirPollutionIntensity();
        }
    } else if (e == "WaterPollution") {
        if (pos == 0) {
            Add("Pollution", -f_.WaterPollution(p_, y_, 3));
        } else {
            f_.AddPointsSpent(3, prices.water);
            f_.ImproveWaterPollutionIntensity();
        }
    } else if (e == "PersistentPollution") {
        if (pos == 0) {
            Add("Pollution", -f_.PersistentPollution(p_, y_, 3, true));
        } else {
            f_.AddPointsSpent(3, prices.persistent);
            f_.UpdatePersistentPollutionFactor();
        }
    } else if (e == "SeaLevelRise" || e == "AbruptSeaLevelRise") {
        SeaLevel(c, e == "AbruptSeaLevelRise");
    } else if (e == "MethaneClathratesEruption") {
        f_.ClimateStep(y_);
    } else if (e == "MassExtinction") {
        if (o == "Do nothing")
            SetI("HabitatProtection", 0);
        else if (o == "Let's do something" || o == "Proceed with current policy")
            SetI("HabitatProtection", 1);
        else
            SetI("HabitatProtection", 2);
    }
}

void Run::End() {
    const double pop = f_.GetPopulation(p_, y_);
    if (0.3 * pop > gdp_) {
        gdp_ = 0.3 * pop;
        f_.SetGDP(y_, gdp_);
    }
}

}  // namespace

Application ApplyResponses(TfFunc& f, int p, int y, const Choices& choices, bool final, const DeathNotice& deathNotice) {
    f.SnapshotState("Load", 1);
    f.CrisesHint.clear();
    Run run(f, p, y, final);
    vd::StringList& events = f.SLVisibleAction.At(p, y);
    vd::StringList& responses = f.SLVisibleActionT.At(p, y);
    responses.resize(events.size());
    // Copied: an effect may ask the model about events, which must not disturb the walk.
    const vd::StringList shown = events;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string& e = shown[i];
        const EventInfo* info = FindEvent(e);
        if (!info) continue;
        auto it = choices.find(e);
        const PageChoice choice = it != choices.end() ? it->second : StartChoice(f, *info, p, y);
        // The response is recorded as the player read it.
        responses[i] = choice.Option().empty() ? std::string() : f.Tr(choice.Option());
        run.Event(e, choice);
    }
    run.End();
    Application result;
    result.freeFunds = f.FreeBudget(p, y);
    result.prices = run.prices;
    f.SetAgriculturalYieldsForTurn(p, y, int32_t(RoundHalfEven(run.yields)));
    if (final) {
        // The letters first: they change nothing of the turn, so a failure there leaves the
        // build records of earlier years as they were.
        if (deathNotice)
            for (const std::string& cause : run.deaths) deathNotice(p, y, cause);
        f.CutCapacityForEvents(p, y, run.destroys);
    }
    return result;
}

double ReckonedFreeFunds(TfFunc& f, int p, int y) {
    // The recalculation steps the year's gases and climate and the world's prices too, which the
    // snapshot slots do not hold: the whole state is copied.
    const rules::WholeStateCopy kept(f);
    struct PutBack {
        const rules::WholeStateCopy& kept;
        TfFunc& f;
        ~PutBack() { kept.Restore(f); }
    } putBack{kept, f};
    f.Recalculate(p, y, true);
    f.Recalculate(p, y, true);
    return f.FreeBudget(p, y);
}

}  // namespace vd::events
