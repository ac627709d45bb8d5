// Every one of the 44 event pages on a prepared game: each event made to happen, each of its
// responses chosen as the player chooses it, and the effect of the response on the model and
// the recorded lists compared with the rule of that response.
#include "EventsFixture.h"

#include "model/ModelServices.h"
#include "model/TfFunc.h"
#include "rules/events/EventCatalogue.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfrEvent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"

#include <QLabel>

#include <cmath>
#include <functional>
#include <set>

namespace {

// Drives a table of event, combo position and check through one running game. Answer loads the
// saved state, has MakeHappen list a single event and save the state again, then picks the
// response and applies it. The check compares the current year with slot 2201 of the same model,
// where the snapshot keeps the values from before the response. Loading first matters, since
// otherwise the effects of one case would carry into the next. A second pass answers every
// position of every catalogue page, and a separate test covers sea walls that failed.
constexpr int kSlot = 2201;

// What the model held before the responses (the snapshot the screen saved) and after them.
struct Outcome {
    // Held by reference, so each getter reads the model at the moment it is called; use an Outcome
    // before the next case changes the model.
    TfFunc& f;
    int p;
    int y;
    double GdpBefore() const { return f.GetGDP(p, kSlot, false); }
    double Gdp() const { return f.GetGDP(p, y, false); }
    double Before(const char* key) const { return f.GetValD(p, kSlot, key); }
    double After(const char* key) const { return f.GetValD(p, y, key); }
    int BeforeI(const char* key) const { return f.GetValI(p, kSlot, key); }
    int AfterI(const char* key) const { return f.GetValI(p, y, key); }
    double SpentBefore(int category) const { return f.PointsSpentThisYear(p, kSlot, category); }
    double Spent(int category) const { return f.PointsSpentThisYear(p, y, category); }
    // Builds the text expected in CrisesHint: the translated cause, a colon and the number with
    // one decimal.
    std::string Hint(const char* cause, double x) const { return f.Tr(cause) + ": " + vd::FormatDisplayReal(x, 1); }
};

// One row of the table. The option is the position in the page's combo, counted from 0, and an
// event may have several rows.
struct Case {
    const char* event;
    int option;
    std::function<void(const Outcome&)> check;
};

// Looks at GDP and CrisesHint and at no other value, so a response that changes something else
// needs a check of its own.
void Unchanged(const Outcome& o) {
    EXPECT_DOUBLE_EQ(o.Gdp(), o.GdpBefore());
    EXPECT_EQ(o.f.CrisesHint, "");
}

// Built on the first call and kept for the rest of the program, so both loops over it walk the
// same table.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Drought", 0, [](const Outcome& o) {
             EXPECT_DOUBLE_EQ(o.f.GetProtectionDrought(o.p, o.y, false), o.f.GetProtectionDrought(o.p, kSlot, false));
             EXPECT_DOUBLE_EQ(o.Spent(9), o.SpentBefore(9));
             // Doing nothing is paid for in contentment; the check asks for a drop and leaves its
             // size open.
             EXPECT_LT(o.f.ContentmentCrises(o.p, o.y), o.f.ContentmentCrises(o.p, kSlot));
         }},
        {"Drought", 1, [](const Outcome& o) {
             EXPECT_DOUBLE_EQ(o.f.GetProtectionDrought(o.p, o.y, false), o.f.GetProtectionDrought(o.p, kSlot, false) + 1);
             // The cost is asked for the snapshot slot, so it is the one that held before the
             // protection rose by 1.
             EXPECT_DOUBLE_EQ(o.Spent(9), o.SpentBefore(9) + o.f.ActionCost(o.p, kSlot, "ProtectionDrought"));
         }},
        {"FlashFloods", 0, [](const Outcome& o) {
             // The flood takes 2 % of GDP whichever of the two responses is chosen: 1000 becomes
             // 980 here and in the next row.
             EXPECT_DOUBLE_EQ(o.Gdp(), o.GdpBefore() * 0.98);
             EXPECT_DOUBLE_EQ(o.f.GetProtectionFlashFloods(o.p, o.y, false), o.f.GetProtectionFlashFloods(o.p, kSlot, false));
         }},
        {"FlashFloods", 1, [](const Outcome& o) {
             EXPECT_DOUBLE_EQ(o.Gdp(), o.GdpBefore() * 0.98);
             EXPECT_DOUBLE_EQ(o.f.GetProtectionFlashFloods(o.p, o.y, false), o.f.GetProtectionFlashFloods(o.p, kSlot, false) + 1);
             EXPECT_GT(o.Spent(9), o.SpentBefore(9));
         }},
        {"GreatDepression", 0, Unchanged},
        {"OilVis", 0, Unchanged},
        {"NuclearVis", 0, Unchanged},
        {"BirthOfSuburbia", 0, [](const Outcome& o) {
             // The factor applies to the snapshot value, so 2.0 becomes 2.6; without the reload
             // before each answer it would compound to 3.38 on a second one.
             EXPECT_DOUBLE_EQ(o.After("EnergyLiqIntensity"), o.Before("EnergyLiqIntensity") * 1.3);
         }},
        {"GreenRevolution", 0, [](const Outcome& o) {
             EXPECT_DOUBLE_EQ(o.After("EnergyLiqIntensity"), o.Before("EnergyLiqIntensity") * 1.2);
         }},
        {"Highways", 0, [](const Outcome& o) {
             EXPECT_DOUBLE_EQ(o.After("EnergyLiqIntensity"), o.Before("EnergyLiqIntensity") * 1.3);
         }},
        {"OPECEmbargo", 0, Unchanged},
        {"FinancialCrisisStarts", 0, [](const Outcome& o) {
             EXPECT_EQ(o.f.CrisesHint, o.Hint("Financial crisis", -5));
             EXPECT_DOUBLE_EQ(o.f.ContentmentCrises(o.p, o.y), o.f.ContentmentCrises(o.p, kSlot) - 5);
         }},
        {"FinancialCrisisStarts_Other", 0, Unchanged},
        {"WelfareRiseDemand", 0, [](const Outcome& o) {
             EXPECT_EQ(o.AfterI("Welfare"), o.BeforeI("Welfare"));
             EXPECT_EQ(o.AfterI("WelfareForcedRise"), o.BeforeI("WelfareForcedRise"));
         }},
        {"WelfareRiseDemand", 1, [](const Outcome& o) {
             EXPECT_EQ(o.AfterI("Welfare"), o.BeforeI("Welfare") + 1);
             // Compared with a fixed 1, while Welfare itself is compared with its old value plus
             // 1.
             EXPECT_EQ(o.AfterI("WelfareForcedRise"), 1);
         }},
        {"Consumerism", 0, [](const Outcome& o) {
             // The gain is capped at 100: an outlook of 85 goes to 95, and one of 95 goes to 100,
             // not 105.
             EXPECT_EQ(o.f.GetOutlook(o.p, o.y), std::min(o.f.GetOutlook(o.p, kSlot) + 10, 100));
         }},
        {"Consumerism", 1, [](const Outcome& o) {
             EXPECT_EQ(o.f.GetOutlook(o.p, o.y), o.f.GetOutlook(o.p, kSlot));
         }},
        {"DemandGTR", 0, [](const Outcome& o) { EXPECT_EQ(o.AfterI("GTR"), 1); }},
        {"DemandGTR", 1, [](const Outcome& o) {
             EXPECT_EQ(o.AfterI("GTR"), o.BeforeI("GTR"));
             // Refusing leaves GTR alone but books the donation under category 8.
             EXPECT_DOUBLE_EQ(o.Spent(8), o.SpentBefore(8) + o.f.ActionCost(o.p, kSlot, "GTRBusinessDonation"));
         }},
        {"RunFactoriesWhenEnergyAvailable", 0, [](const Outcome& o) {
             EXPECT_EQ(o.AfterI("RunFactoriesWhenEnergyAvailable"), o.BeforeI("RunFactoriesWhenEnergyAvailable"));
         }},
        {"RunFactoriesWhenEnergyAvailable", 1, [](const Outcome& o) {
             EXPECT_EQ(o.AfterI("RunFactoriesWhenEnergyAvailable"), 1);
         }},
        {"Debt250", 0, Unchanged},
        {"20Years", 0, Unchanged},
        {"War", 0, [](const Outcome& o) {
             const double g = o.f.EventImpact(o.p, o.y, "War", "GDP", 0);
             // GDP is scaled by the impact but not below 0.3 times the population: GDP 100, impact
             // 0.5 and population 200 give 60, not 50.
             EXPECT_NEAR(o.Gdp(), std::max(o.GdpBefore() * g, 0.3 * o.f.GetPopulation(o.p, o.y)), 1e-6);
             EXPECT_EQ(o.f.CrisesHint, o.Hint("War", o.f.EventImpact(o.p, o.y, "War", "Contentment", 0)));
         }},
        {"NuclearProliferation", 0, Unchanged},
        {"WarNuclear", 3, [](const Outcome& o) {  // "Phase-out nuclear tech. - now"
             // In the three rows that choose a phase-out the stored policy is the position plus
             // one: 3 gives 4 here, and further down 1 gives 2 and 2 gives 3.
             EXPECT_EQ(o.AfterI("NuclearPolicy"), 4);
             // In the default rounding mode nearbyint sends halves to the even neighbour, so a
             // severity of 2.5 is stored as 2 and 3.5 as 4.
             EXPECT_EQ(o.AfterI("NuclearWar"),
                       int(std::nearbyint(o.f.EventImpact(o.p, o.y, "WarNuclear", "Severity", 0))));
             // Searching backwards from position 0 can match only at the start, so this tests the
             // prefix and leaves the number after it open.
             EXPECT_EQ(o.f.CrisesHint.rfind(o.f.Tr("Nuclear war") + ": ", 0), 0u);
         }},
        {"WarNuclear_Other", 1, [](const Outcome& o) {  // gradually
             EXPECT_EQ(o.AfterI("NuclearPolicy"), 2);
             EXPECT_EQ(o.f.CrisesHint, o.Hint("Nuclear war in another region", -2));
         }},
        {"NuclearAccident", 1, [](const Outcome& o) {  // "Improve building standards"
             EXPECT_EQ(o.AfterI("NuclearPolicyStandard"), o.BeforeI("NuclearPolicyStandard") + 1);
             // Here the policy moves one step from its old value, unlike the phase-out rows, which
             // expect a fixed number.
             EXPECT_EQ(o.AfterI("NuclearPolicy"), o.BeforeI("NuclearPolicy") + 1);
         }},
        {"NuclearAccident_Other", 0, [](const Outcome& o) {  // no plants: "Glad we have no nukes"
             EXPECT_EQ(o.f.CrisesHint, o.Hint("Nuclear disaster", 2));
         }},
        {"TerrNuclear", 0, [](const Outcome& o) {
             EXPECT_NEAR(o.Gdp(), o.GdpBefore() * 0.98, 1e-6);
             EXPECT_EQ(o.f.CrisesHint, o.Hint("Nuclear terrorism", -5));
         }},
        {"TerrNuclear_Other", 2, [](const Outcome& o) {  // "Phase-out nuclear tech. - 20 years"
             EXPECT_EQ(o.AfterI("NuclearPolicy"), 3);
             EXPECT_EQ(o.f.CrisesHint, o.Hint("Nuclear terrorism", -1));
         }},
        {"DeadlyVirus", 1, [](const Outcome& o) {  // "Introduce Martial Law"
             EXPECT_EQ(o.f.GetGovtPolicyNew(o.p, o.y), 0);
             EXPECT_EQ(o.f.CrisesHint.rfind(o.f.Tr("Plague") + ": ", 0), 0u);
         }},
        {"DeadlyVirus_Other", 0, [](const Outcome& o) {
             EXPECT_EQ(o.f.GetGovtPolicyNew(o.p, o.y), o.f.GetGovtPolicyNew(o.p, kSlot));
             const double g = o.f.EventImpact(o.p, o.y, "DeadlyVirus_Other", "GDP", 0);
             EXPECT_NEAR(o.Gdp(), o.GdpBefore() * g, 1e-6);
         }},
        {"AirPollution", 1, [](const Outcome& o) { EXPECT_GT(o.Spent(3), o.SpentBefore(3)); }},
        {"WaterPollution", 1, [](const Outcome& o) { EXPECT_GT(o.Spent(3), o.SpentBefore(3)); }},
        {"PersistentPollution", 0, [](const Outcome& o) { EXPECT_DOUBLE_EQ(o.Spent(3), o.SpentBefore(3)); }},
        {"PersistentPollutionVisible", 0, Unchanged},
        {"PersistentPollutionIQWarning", 0, Unchanged},
        {"OzoneHole", 1, [](const Outcome& o) {
             // The field holds the year of signing, not a flag of 1.
             EXPECT_EQ(o.AfterI("OzoneTreatySigned"), o.y);
             EXPECT_DOUBLE_EQ(o.Gdp(), o.GdpBefore() * 0.998);
         }},
        {"TemperatureRise", 0, Unchanged},
        {"SeaLevelRise", 1, [](const Outcome& o) {  // +0.5 m
             EXPECT_DOUBLE_EQ(o.After("SeaDefences"), o.Before("SeaDefences") + 0.5);
             EXPECT_DOUBLE_EQ(o.Spent(6), o.SpentBefore(6) + o.f.ActionCost(o.p, kSlot, "SeaDefencesUpgr05"));
         }},
        {"AbruptSeaLevelRise", 4, [](const Outcome& o) {  // the walls held: +2.0 m
             // What a position means depends on the walls: here they held and 4 raises them, while
             // after a failure position 1 is evacuation.
             EXPECT_DOUBLE_EQ(o.After("SeaDefences"), o.Before("SeaDefences") + 2.0);
         }},
        {"MethaneClathratesEruption", 0, [](const Outcome& o) { EXPECT_EQ(o.f.CrisesHint, ""); }},
        {"GreenhouseWarning", 0, Unchanged},
        {"MethanePermafrostObserved", 0, Unchanged},
        {"ArcticSummerIceGone", 0, Unchanged},
        {"AmazonSavanna", 0, Unchanged},
        {"MethaneReleaseFromArcticOcean", 0, Unchanged},
        {"OceanAcidity", 0, Unchanged},
        {"MassExtinction", 2, [](const Outcome& o) { EXPECT_EQ(o.AfterI("HabitatProtection"), 2); }},
    };
    return cases;
}

class EventPagesTest : public EventsTest {
protected:
    // The event alone in the turn, the response chosen, the responses applied for good.
    void Answer(const std::string& event, int option, bool fromSnapshot = true) {
        // Takes back the previous answer. A test that has set model values itself passes false,
        // because loading would replace them with the saved ones.
        if (fromSnapshot) F().SnapshotState("Load", 1);
        ASSERT_TRUE(MakeHappen({event}));
        TfrEvent::Page& page = fEvents->frEvent1->PageOf(event);
        // Positions run from 0 to count minus 1, so on a page with three responses option 3 stops
        // here, before Choose.
        ASSERT_LT(option, page.combo->count()) << event;
        Choose(event, option);
        ASSERT_FALSE(page.lines.front()->text().isEmpty()) << event << " " << option;
        // Must come after Choose, because it applies and records the response picked there; the
        // comparisons below read what it recorded.
        ASSERT_TRUE(fEvents->ProcessActions(true)) << event;
        // The response is recorded as the player read it.
        EXPECT_EQ(QString::fromStdString(F().SLVisibleActionT.At(P(), Y()).at(0)), page.combo->currentText()) << event;
        EXPECT_EQ(fEvents->RowOf(event).answer->text(), page.combo->currentText()) << event;
    }
};

TEST_F(EventPagesTest, EveryPageShowsItsResponsesAndEachResponseHasItsEffect) {
    StartGame();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.event) + " option " + std::to_string(c.option));
        Answer(c.event, c.option);
        // Without this the check would compare a model to which the response may not have been
        // applied.
        if (HasFatalFailure()) return;
        c.check(Outcome{F(), P(), Y()});
    }
    // Every event has its case, and every response of every page can be chosen and applied.
    std::set<std::string> covered;
    for (const Case& c : Cases()) covered.insert(c.event);
    // The set counts an event once however many rows it has, so the two Drought rows add one.
    EXPECT_EQ(covered.size(), 44u);
    for (const vd::events::EventInfo& e : vd::events::Catalogue()) {
        // Read once, before the event is made to happen again; Answer then tests each position
        // against the newly laid out page.
        const int options = fEvents->frEvent1->PageOf(e.name).combo->count();
        for (int option = 0; option < options; ++option) {
            SCOPED_TRACE(std::string(e.name) + " option " + std::to_string(option));
            // No model values are compared in this pass; it rests on the checks inside Answer.
            Answer(e.name, option);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(EventPagesTest, WallsThatFailedOfferEvacuationWhichAbandonsTheCoast) {
    StartGame();
    F().SetValD(P(), Y(), "SeaDefences", -1);
    // Passing false keeps the defences of -1 set above, which make the page offer evacuation at
    // position 1.
    Answer("AbruptSeaLevelRise", 1, false);
    EXPECT_EQ(fEvents->frEvent1->PageOf("AbruptSeaLevelRise").combo->currentData().toString(),
              QStringLiteral("Evacuate coastal cities"));
    // As with the ozone treaty, the year of the decision is stored.
    EXPECT_EQ(F().GetValI(P(), Y(), "EvacuateCoast"), Y());
    // Evacuation sets the defences to a fixed 100 instead of adding to the -1.
    EXPECT_DOUBLE_EQ(F().GetValD(P(), Y(), "SeaDefences"), 100);
}

}  // namespace
