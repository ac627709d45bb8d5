// The decision dialog over a prepared game on the turn screen: every kind of the catalogue opened
// as the game opens it, each option previewed, OK charging the cost shown and changing the model
// as the decision says, Cancel leaving the shared world exactly as it was; the locks for a table
// of years; the funds check; the German window without English texts and with every text fitting.
#include "DecisionFixture.h"

#include "TextFit.h"
#include "model/StateHash.h"
#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "shell/TTranslatorClass.h"
#include "turn/DecisionCatalogue.h"
#include "turn/TfDecision.h"
#include "turn/TfInputData.h"
#include "turn/TurnDialogs.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <functional>
#include <set>

namespace {

using turn::decision::Catalogue;
using turn::decision::FindKind;
using rules::DecisionKind;

// Tests the decisions from a table: a KindCase row names a kind, how to arrange the game for it
// and an Effect, which says what value to expect in the model and how to read it. EveryKind runs
// once per row and opens the dialog repeatedly, first to count the options, then twice per option,
// once cancelled and once confirmed. Cancel is judged by this one number, folded from the hashes
// of the shared state, and OK by the Effect and the booked cost. The last test holds the table,
// the catalogue and the list of kinds to the same numbers in the same order.
uint64_t SharedWorld() { return vd::CombinedHash(vd::SharedStateHashes(*fFunc)); }

// ---- Every kind, every option ----

// What a decision changes in the model: the value read before and after, and the value it must
// have after OK with the option chosen (given the value before and what the dialog showed).
struct Effect {
    // Runs after OK. Whole-number figures are returned as double too, so that one comparison
    // serves all the rows.
    std::function<double(TfFunc&, int p, int y)> probe;
    std::function<double(TfFunc&, int p, int y, int option)> expected;  // read before opening
};

// A row of the table. The function arrange may be null, for a kind that the prepared game can open
// as it stands; the test checks for that before calling it.
struct KindCase {
    DecisionKind kind;
    int category;  // the spending category the cost is booked in on OK; 0 when it is a running cost
    Effect effect;
    std::function<void(TfFunc&, int p, int y)> arrange;
};

// Gives the outlook as a double, both as the probe of the two outlook rows and as the starting
// value inside their expected results.
double Outlook(TfFunc& f, int p, int y) { return f.GetOutlook(p, y); }
// For kinds whose option number is itself the stored value: choosing option 2 must leave 2 under
// the key. The lambda keeps the pointer and not a copy of the text, so the key has to outlive the
// table, as a string literal does.
Effect Keyed(const char* key) {
    return {[key](TfFunc& f, int p, int y) { return double(f.GetValI(p, y, key)); },
            [](TfFunc&, int, int, int option) { return double(option); }};
}
// A one-step improvement leaves the factor where the model's step computation put it.
Effect Step(std::function<double(TfFunc&, int, int)> now, std::function<double(TfFunc&, int, int)> after) {
    // The function now becomes the probe, and after is wrapped to drop the option, which a
    // one-step improvement does not have. The wrapped function runs before the dialog opens, while
    // the model can still compute the step from the old factor.
    return {std::move(now), [after = std::move(after)](TfFunc& f, int p, int y, int) { return after(f, p, y); }};
}
// The gas, 0 to 2, picks the emission factor to read and, through the table, the name the step
// computation takes for it. The table is static, so the second lambda can use it after this
// function has returned.
Effect GasStep(int gas) {
    static const char* const kinds[3] = {"G0", "G1", "G2"};
    return Step([gas](TfFunc& f, int p, int y) { return f.GreenhouseEmissionFactor(p, y, gas, false); },
                [gas](TfFunc& f, int p, int y) { return f.ComputeEmissionFactor(p, y, kinds[gas], false, "U", false); });
}
// A protection raised by one level (the store only writes these; the model reads them).
Effect Protection(bool drought) {
    // One reader serves as the probe and as the base of the expected value, so a level of 1 before
    // must read 2 after OK. It is captured by value because the Effect outlives this call.
    auto level = [drought](TfFunc& f, int p, int y) {
        return drought ? f.GetProtectionDrought(p, y, false) : f.GetProtectionFlashFloods(p, y, false);
    };
    return {level, [level](TfFunc& f, int p, int y, int) { return level(f, p, y) + 1; }};
}
// Both sides read 0, so the comparison of the model holds by itself; such rows still test the
// preview, Cancel and the result of OK.
Effect Nothing() {
    return {[](TfFunc&, int, int) { return 0.0; }, [](TfFunc&, int, int, int) { return 0.0; }};
}
// Sets the policy in force and the new one alike, so the dialog starts without a change of
// government pending. The decision writes the new one, which is the value its row probes.
void Autocracy(TfFunc& f, int p, int y) {
    f.SetGovtPolicy(p, y, 0);
    f.SetGovtPolicyNew(p, y, 0);
}
// An outlook of 10 lies near the green end of the scale, as OutlookGreen lowers the figure by 10,
// down to 0 at the least.
void GreenOutlook(TfFunc& f, int p, int y) { f.Outlook(p, y) = 10; }

const std::vector<KindCase>& KindCases() {
    using K = DecisionKind;
    // The rows stand in the order of the kinds' numbers, because the catalogue test compares them
    // as a sequence. The outlook rows expect the step to stop at the ends of the scale: 95 plus 10
    // gives 100, and 4 less 10 gives 0. WelfareDown starts from 3 and GeoengineeringDown from 2,
    // so that there is a level to take away.
    static const std::vector<KindCase> cases = {
        {K::OutlookGreen, 8,
         {Outlook, [](TfFunc& f, int p, int y, int) { return std::max(0.0, Outlook(f, p, y) - 10); }}, nullptr},
        {K::OutlookConsumerism, 8,
         {Outlook, [](TfFunc& f, int p, int y, int) { return std::min(100.0, Outlook(f, p, y) + 10); }}, nullptr},
        {K::EnergyEfficiency, 3,
         Step([](TfFunc& f, int p, int y) { return f.EffectiveEnergyIntensity(p, y); },
              [](TfFunc& f, int p, int y) { return f.ComputeEnergyIntensity(p, y, 0, true, "U", false); }),
         nullptr},
        {K::LiquidFuels, 3,
         Step([](TfFunc& f, int p, int y) { return f.EffectiveLiqIntensity(p, y); },
              [](TfFunc& f, int p, int y) { return f.ComputeEnergyIntensity(p, y, 1, true, "U", false); }),
         nullptr},
        {K::FoodWaste, 3,
         Step([](TfFunc& f, int p, int y) { return f.EffectiveFoodIntensity(p, y); },
              [](TfFunc& f, int p, int y) { return f.ComputeFoodIntensity(p, y, true, "U"); }),
         nullptr},
        {K::FoodPolicy, 0,
         {[](TfFunc& f, int p, int y) { return double(f.GetAgriculturalPracticesReq(p, y)); },
          [](TfFunc&, int, int, int option) { return double(option - 1); }},
         // The intensity set by hand puts its own item first.
         [](TfFunc& f, int p, int y) { f.SetAgriculturalPracticesReq(p, y, -1); }},
        {K::PopulationPolicy, 0,
         {[](TfFunc& f, int p, int y) { return double(f.GetPopulationPolicy(p, y)); },
          [](TfFunc&, int, int, int option) { return double(option); }},
         nullptr},
        {K::GovernmentUnderAutocracy, 0,
         {[](TfFunc& f, int p, int y) { return double(f.GetGovtPolicyNew(p, y)); },
          [](TfFunc&, int, int, int option) { return double(option); }},
         Autocracy},
        {K::GovernmentUnderFreedom, 0,
         {[](TfFunc& f, int p, int y) { return double(f.GetGovtPolicyNew(p, y)); },
          [](TfFunc&, int, int, int option) { return double(option); }},
         [](TfFunc& f, int p, int y) {
             // Policy 1 in force and as the new one, the counterpart of Autocracy.
             f.SetGovtPolicy(p, y, 1);
             f.SetGovtPolicyNew(p, y, 1);
         }},
        {K::Stimulus, 0,
         {[](TfFunc& f, int p, int y) { return double(f.GetValI(p, y, "GDPGrowthModifier")); },
          [](TfFunc& f, int, int, int option) { return double(f.IncreaseByWealth(option)); }},
         nullptr},
        {K::WelfareUp, 0, {[](TfFunc& f, int p, int y) { return double(f.GetWelfare(p, y)); },
                 [](TfFunc& f, int p, int y, int) { return f.GetWelfare(p, y) + 1.0; }},
         nullptr},
        {K::WelfareDown, 0, {[](TfFunc& f, int p, int y) { return double(f.GetWelfare(p, y)); },
                 [](TfFunc& f, int p, int y, int) { return f.GetWelfare(p, y) - 1.0; }},
         [](TfFunc& f, int p, int y) { f.SetValI(p, y, "Welfare", 3); }},
        {K::PollutionAir, 6,
         Step([](TfFunc& f, int p, int y) { return f.AirEmissionFactor(p, y, false); },
              [](TfFunc& f, int p, int y) { return f.ComputeEmissionFactor(p, y, "A", false, "U", false); }),
         nullptr},
        {K::PollutionWater, 6,
         Step([](TfFunc& f, int p, int y) { return f.WaterEmissionFactor(p, y, false); },
              [](TfFunc& f, int p, int y) { return f.ComputeEmissionFactor(p, y, "W", false, "U", false); }),
         nullptr},
        {K::PollutionPersistent, 6,
         Step([](TfFunc& f, int p, int y) { return f.PersistentEmissionFactor(p, y, false); },
              [](TfFunc& f, int p, int y) { return f.ComputeEmissionFactor(p, y, "P", false, "U", false); }),
         nullptr},
        {K::MedicalProtection, 0, Keyed("MedicalPersistentPollutionProtection"), nullptr},
        {K::Default, 0, {[](TfFunc& f, int p, int y) { return double(f.GetDefaultOnDebt(p, y)); },
                 [](TfFunc&, int, int, int) { return 1.0; }},
         nullptr},
        {K::Stability, 0, Keyed("Stability"), nullptr},
        // The research dialog sets or lifts the ban after OK; the decision itself changes nothing.
        {K::BanBiotechnology, 0, Nothing(), nullptr},
        {K::LiftBiotechnologyBan, 0, Nothing(), nullptr},
        {K::BanNuclear, 0, Nothing(), nullptr},
        {K::LiftNuclearBan, 0, Nothing(), nullptr},
        {K::ReduceMethane, 3, GasStep(0), nullptr},
        {K::ReduceNitrousOxide, 3, GasStep(1), nullptr},
        {K::ReduceIndustrialGases, 3, GasStep(2), nullptr},
        {K::GeoengineeringUp, 0, {[](TfFunc& f, int p, int y) { return double(f.GetGeoengineering(p, y)); },
                 [](TfFunc& f, int p, int y, int) { return f.GetGeoengineering(p, y) + 1.0; }},
         nullptr},
        {K::GeoengineeringDown, 0, {[](TfFunc& f, int p, int y) { return double(f.GetGeoengineering(p, y)); },
                 [](TfFunc& f, int p, int y, int) { return f.GetGeoengineering(p, y) - 1.0; }},
         [](TfFunc& f, int p, int y) { f.Geoengineering(p, y) = 2; }},
        {K::SeaDefences, 9, {[](TfFunc& f, int p, int y) { return f.GetValD(p, y, "SeaDefences"); },
                 [](TfFunc& f, int p, int y, int option) { return f.GetValD(p, y, "SeaDefences") + option * 0.5; }},
         nullptr},
        {K::DroughtPreparation, 9, Protection(true), nullptr},
        {K::FlashFloodPreparation, 9, Protection(false), nullptr},
        {K::HabitatProtection, 0, Keyed("HabitatProtection"), nullptr},
        {K::TaxSystem, 0, Keyed("GTR"), GreenOutlook},
        {K::FactoriesOnSurplus, 0, Keyed("RunFactoriesWhenEnergyAvailable"), GreenOutlook},
        {K::SecurityForces, 0, Keyed("WarOnTerror"), nullptr},
    };
    return cases;
}

// GoogleTest finds this overload by its argument and names the kind in its messages; without it a
// failing row would be printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << rules::Number(c.kind); }

class EveryKind : public DecisionGame, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, PreviewsEachOptionChargesItsCostOnOkAndChangesNothingOnCancel) {
    const KindCase& c = GetParam();
    TfFunc& f = *fFunc;
    if (c.arrange) c.arrange(f, p, y);
    Screen().RefreshScreen(vd::RefreshMode::Redraw);

    // How many options the kind offers here.
    int options = 1;
    // This opening changes nothing and serves to count. A kind whose list is hidden keeps the
    // count of 1, so the loop below runs once, with option 0.
    Open(c.kind, [&](TfDecision& d) {
        if (d.cbOptions->isVisible()) options = d.cbOptions->count();
        QTest::mouseClick(d.bCancel, Qt::LeftButton);
    });
    const turn::decision::Kind* entry = FindKind(c.kind);
    // An entry with 0 options leaves the number to the state of the game, and then the count found
    // in the dialog is used without a check.
    if (entry->options > 0) { EXPECT_EQ(options, entry->options); }

    for (int option = 0; option < options; ++option) {
        SCOPED_TRACE("option " + std::to_string(option));
        // The OK of the pass before has changed the model, so the start is arranged again.
        // FoodPolicy needs it: option 1 stores 0, and without a return to -1 the item for the
        // intensity set by hand would not be what the next pass starts from.
        if (c.arrange) c.arrange(f, p, y);
        // Cancel after the preview: the shared world is as it was.
        Screen().RefreshScreen(vd::RefreshMode::Redraw);
        // Taken after the redraw, so that whatever a redraw itself writes is not counted as a
        // change made by the dialog.
        const uint64_t before = SharedWorld();
        Open(c.kind, [&](TfDecision& d) {
            if (options > 1) d.cbOptions->SetItemIndex(option, true);
            // With a single option nothing is selected, and the dialog must report 0 by itself.
            EXPECT_EQ(d.GetOption(), option);
            // The preview shows in the model while the dialog is open.
            if (entry->preview == turn::decision::Preview::Keyed) {
                EXPECT_EQ(f.GetValI(p, y, entry->key), option);
            }
            // Here the option is not the stored value: the model holds what IncreaseByWealth makes
            // of it, the same figure the row for Stimulus expects after OK.
            if (entry->preview == turn::decision::Preview::Stimulus) {
                EXPECT_EQ(f.GetValI(p, y, entry->key), f.IncreaseByWealth(option));
            }
            EXPECT_TRUE(plat::MissingPictures().isEmpty()) << plat::MissingPictures().join(", ").toStdString();
            QTest::mouseClick(d.bCancel, Qt::LeftButton);
        });
        EXPECT_EQ(SharedWorld(), before) << "cancel changed the world";

        // OK: the cost shown is booked, and the model holds the option's effect.
        const double expected = c.effect.expected(f, p, y, option);
        // Category 0 marks a running cost, which is not booked as spending, so there is no balance
        // to compare for it.
        const double booked = c.category ? f.GetPointsSpent(p, y, c.category) : 0;
        double shown = 0;
        const int result = Open(c.kind, [&](TfDecision& d) {
            if (options > 1) d.cbOptions->SetItemIndex(option, true);
            // Read after the option is chosen, since the cost depends on it, and before OK closes
            // the dialog.
            shown = d.GetCost();
            if (entry->preview == turn::decision::Preview::Keyed) {
                // The preview has already written the option under its key, so the model's own
                // cost for that key must equal the figure in the dialog.
                EXPECT_EQ(shown, f.ActionCost(p, y, entry->key)) << "the running cost of the option";
            }
            QTest::mouseClick(d.bOK, Qt::LeftButton);
        });
        EXPECT_EQ(result, plat::mrOk);
        // The tolerance grows with the value: 1e-9 up to 1, and 2.5e-7 for an expected 250.
        EXPECT_NEAR(c.effect.probe(f, p, y), expected, 1e-9 * std::max(1.0, std::fabs(expected)));
        // Spending booked earlier, by the game or by previous passes, drops out of the difference
        // and leaves this decision's cost.
        if (c.category) { EXPECT_NEAR(f.GetPointsSpent(p, y, c.category) - booked, shown, 1e-6); }
    }
}

// Gives names such as Kind45. The numbers differ from kind to kind, which matters because
// GoogleTest requires unique names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryKind, ::testing::ValuesIn(KindCases()),
                         [](const auto& info) { return "Kind" + std::to_string(rules::Number(info.param.kind)); });

// A kind added to the catalogue, the table above or kDecisionKinds alone makes this test fail; so
// does a change of order, since whole lists are compared.
TEST(DecisionCatalogue, HoldsEveryKindOnceWithAnOpenerAndItsTexts) {
    const std::vector<int> expected = {1,  2,  4,  5,  6,  7,  10, 11, 12, 15, 20, 21, 30, 31, 32, 35, 40,
                                       45, 50, 51, 52, 53, 60, 61, 62, 70, 71, 73, 80, 82, 85, 90, 91, 95};
    std::vector<int> kinds;
    for (const auto& k : Catalogue()) {
        kinds.push_back(rules::Number(k.kind));
        EXPECT_TRUE(k.title && *k.title) << rules::Number(k.kind);
        EXPECT_TRUE(k.opener && *k.opener) << rules::Number(k.kind);
        // A key must be there exactly when the preview writes one: for Keyed and Stimulus it is
        // set, for other previews it is null.
        EXPECT_EQ(k.preview == turn::decision::Preview::Keyed || k.preview == turn::decision::Preview::Stimulus,
                  k.key != nullptr)
            << rules::Number(k.kind);
    }
    EXPECT_EQ(kinds, expected);
    std::vector<int> tested;
    for (const KindCase& c : KindCases()) tested.push_back(rules::Number(c.kind));
    EXPECT_EQ(tested, expected);
    std::vector<int> named;
    for (DecisionKind k : rules::kDecisionKinds) named.push_back(rules::Number(k));
    EXPECT_EQ(named, expected);
    // The number 3 lies in a gap between 2 and 4, so the search must give null and not a
    // neighbouring kind.
    EXPECT_EQ(FindKind(static_cast<DecisionKind>(3)), nullptr);
}

}  // namespace
