// The decision catalogue's table and the kinds of economy, society and research.
#include "turn/DecisionKinds.h"

#include "model/TfFunc.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/WindowServices.h"

#include <algorithm>
#include <cmath>

namespace turn::decision {

// ---- The table ----

const std::vector<Kind>& Catalogue() {
    using K = DecisionKind;
    // The table is built on the first call and lives until the program ends, so references and
    // pointers into it stay valid. Where a kind builds a list of fixed length, the number after
    // the action name agrees with it: 4 for the population policy, 2 for the governments, 3 for
    // stability, 6 for security. It is -1 for food policy and stimulus, whose lists vary in
    // length. One function may serve several kinds, as ResearchBan does for four, and then has to
    // look at the context's kind to tell them apart.
    static const std::vector<Kind> kinds = {
        {K::OutlookGreen, "Change outlook towards Green", "aOutlookGreen", 0, Preview::None, nullptr, OutlookGreen},
        {K::OutlookConsumerism, "Change outlook towards Consumerism", "aOutlookConsumerism", 0, Preview::None, nullptr,
         OutlookConsumerism},
        {K::EnergyEfficiency, "Improve energy efficiency", "aEnergyPolicyImproveEnEff", 0, Preview::None, nullptr,
         EnergyEfficiency},
        {K::LiquidFuels, "Reduce liquid fuels use - replace with different energy sources",
         "aEnergyPolicyImproveLiqEff", 0, Preview::None, nullptr, LiquidFuels},
        {K::FoodWaste, "Reduce food waste", "aPromoteVegetarianism", 0, Preview::None, nullptr, FoodWaste},
        {K::FoodPolicy, "Set food policy", "TfBuildBiomass", -1, Preview::Food, nullptr, FoodPolicy},
        {K::PopulationPolicy, "Set population policy. Forecasted population change next year: ", "aPopulationPolicy", 4,
         Preview::Population, nullptr, PopulationPolicy},
        {K::GovernmentUnderAutocracy, "Freedom or order?", "aGovtPolicy", 2, Preview::Government, nullptr,
         GovernmentAutocracy},
        {K::GovernmentUnderFreedom, "Freedom or order?", "aGovtPolicy", 2, Preview::Government, nullptr,
         GovernmentFreedom},
        {K::Stimulus, "Stimulate economy", "aStimulusPackage", -1, Preview::Stimulus, "GDPGrowthModifier", Stimulus},
        {K::WelfareUp, "Increase quality of life investing in health services, education, culture, recreation etc.",
         "aWelfareUp", 0, Preview::None, nullptr, WelfareUp},
        {K::WelfareDown, "Decrease quality of life reducing health services, education, culture, recreation etc.",
         "aWelfareDown", 0, Preview::None, nullptr, WelfareDown},
        {K::PollutionAir, "Improve air pollution controls", "aPollutionAir", 0, Preview::None, nullptr,
         PollutionAirOrWater},
        {K::PollutionWater, "Improve water and soil pollution controls", "aPollutionWater", 0, Preview::None, nullptr,
         PollutionAirOrWater},
        {K::PollutionPersistent, "Improve persistent pollution controls", "aPollutionPersistent", 0, Preview::None,
         nullptr, PollutionPersistent},
        {K::MedicalProtection, "Provide medical protection against biologically active pollutants",
         "aPollutionPersistentMed", 5, Preview::Keyed, "MedicalPersistentPollutionProtection", MedicalProtection},
        {K::Default, "Debt exceeds 200% of GDP. We can default.", "aDefault", 0, Preview::None, nullptr, Default},
        {K::Stability, "Increase stability", "aStability", 3, Preview::Keyed, "Stability", Stability},
        {K::BanBiotechnology, "Ban biotechnology research", "TfResearch", 0, Preview::None, nullptr, ResearchBan},
        {K::LiftBiotechnologyBan, "Lift biotechnology research ban", "TfResearch", 0, Preview::None, nullptr,
         ResearchBan},
        {K::BanNuclear, "Ban nuclear research", "TfResearch", 0, Preview::None, nullptr, ResearchBan},
        {K::LiftNuclearBan, "Lift nuclear research ban", "TfResearch", 0, Preview::None, nullptr, ResearchBan},
        {K::ReduceMethane, "Reduce methane (CH4) emission intensity", "aReduceGHG_CH4", 0, Preview::None, nullptr,
         GreenhouseGas},
        {K::ReduceNitrousOxide, "Reduce nitrous oxide emission intensity", "aReduceGHG_N2O", 0, Preview::None, nullptr,
         GreenhouseGas},
        {K::ReduceIndustrialGases, "Reduce CFC, CF4, NF3, SF6 and other industrial greenhouse gases emission intensity",
         "aReduceGHG_CFC", 0, Preview::None, nullptr, GreenhouseGas},
        {K::GeoengineeringUp, "Initiate geoengineering projects reducing warming", "aGeoengineeringUp", 0,
         Preview::None, nullptr, GeoengineeringUp},
        {K::GeoengineeringDown, "Stop geoengineering projects", "aGeoengineeringDown", 0, Preview::None, nullptr,
         GeoengineeringDown},
        {K::SeaDefences, "Improve coastal sea defences", "aSeaDefences", 5, Preview::None, nullptr, SeaDefences},
        {K::DroughtPreparation, "Drought preparation", "aProtectionDrought", 0, Preview::None, nullptr,
         DisasterProtection},
        {K::FlashFloodPreparation, "Flash floods preparation", "aProtectionFlashFloods", 0, Preview::None, nullptr,
         DisasterProtection},
        {K::HabitatProtection, "Protection of ecosystems and natural habitats.", "aHabitatProtection", 3,
         Preview::Keyed, "HabitatProtection", Habitats},
        {K::TaxSystem, "Taxation system: conventional taxes vs. Green Tax Reform", "aGTR", 2, Preview::Keyed, "GTR",
         TaxSystem},
        {K::FactoriesOnSurplus,
         "Reform heavy industry energy use. Factories can run only when energy surplus is available.",
         "aRunFactoriesWhenEnergyAvailable", 2, Preview::Keyed, "RunFactoriesWhenEnergyAvailable", Factories},
        {K::SecurityForces, "Fund security forces protecting us from terrorists", "aWarOnTerror", 6, Preview::Keyed,
         "WarOnTerror", SecurityForces},
    };
    return kinds;
}

// A plain search that returns the first entry of that kind, so a second entry with the same kind
// would not be found. The pointer leads into the static table and must not be deleted.
const Kind* FindKind(DecisionKind kind) {
    for (const Kind& k : Catalogue())
        if (k.kind == kind) return &k;
    // A kind without a table entry gives null, which the caller has to check before using the
    // result.
    return nullptr;
}

// ---- Pieces shared by the kinds ----

namespace {
// The set is a local static so that it exists as soon as T is first called, whatever the order in
// which other statics are set up. Being a set, it keeps one copy of a text however often that text
// is shown.
std::set<std::string>& Used() {
    static std::set<std::string> used;
    return used;
}
}  // namespace

// Gives the live set, not a copy. It holds the texts that have passed through T so far; a text in
// a branch that has not run yet is not in it.
const std::set<std::string>& UsedTexts() { return Used(); }

// The English text itself is the key for the translation, so changing a literal also changes what
// has to be translated. Values are joined on after the call, as in T("Current level: ") followed
// by the number; putting them inside would create a new key for each value. The pointer must not
// be null, because it is turned into a std::string.
QString T(const char* english) {
    Used().insert(english);
    return plat::Tr(english);
}

// Infinity and not-a-number come out as a dash, so a division that went wrong in the model does
// not reach the player as a strange number.
QString Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return QStringLiteral("-");
    return QString::fromStdString(plat::FormatFixed(value, decimals));
}

// Takes the calculation instead of its result, so that an exception thrown by the model is caught
// here and shown as a dash. With a plain double the calculation would run in the caller, outside
// this try block, and the rest of the preparation would be lost.
QString Fixed(const std::function<double()>& value, int decimals) {
    try {
        return Fixed(value(), decimals);
    } catch (const std::exception&) {
        return QStringLiteral("-");
    }
}

// Replaces the list and selects an item, keeping the context's option and the view's index equal.
// The index is brought into the list: with 3 items, 5 becomes 2 and -1 becomes 0. The inner max
// keeps the upper bound at 0 for an empty list, since clamp needs a lower bound that does not
// exceed the upper one.
void KindContext::Options(const QStringList& items, int index) {
    view.options = items;
    option = std::clamp(index, 0, std::max(0, int(items.size()) - 1));
    view.optionIndex = option;
}

// The cost is stored in the context as well as the view, so that a text written later in the same
// preparation can quote it. The kinds here pass their reset flag as keepAsBase, which marks the
// cost of the first preparation as the base and leaves later ones unmarked.
void KindContext::SetCost(bool keepAsBase, double value) {
    cost = value;
    view.cost = value;
    view.costAsBase = keepAsBase;
}

// Lines are counted from 1, so n must be at least 1 and at most the size of the array. One line is
// written and the others keep their content, which is why kinds whose text depends on the chosen
// option clear the lines that the other option filled.
void KindContext::Info(int n, const QString& text, bool bold) { view.info[std::size_t(n - 1)] = Line{text, bold}; }

// Empties the named lines, counted from 1 as in Info, and leaves the rest alone.
void KindContext::ClearInfo(std::initializer_list<int> lines) {
    for (int n : lines) view.info[std::size_t(n - 1)] = Line{};
}

namespace {
// A leading star asks for bold and is cut off before the translation, so "*NOTE: ..." is looked up
// and recorded as "NOTE: ...". Null stands for an empty line and has to be tested first, because
// the next step reads the first character.
Line SpeechLine(const char* text) {
    if (!text) return Line{};
    const bool bold = text[0] == '*';
    return Line{T(bold ? text + 1 : text), bold};
}
}  // namespace

// Writes all four lines on both sides, with null clearing a line, so nothing of an earlier speech
// remains. For the same reason a computed line has to be set with SetPro or SetContra after this
// call; set before it, the line would be overwritten.
void Say(KindContext& c, const Speech& s) {
    for (std::size_t i = 0; i < 4; ++i) {
        c.view.pro[i] = SpeechLine(s.pro[i]);
        c.view.contra[i] = SpeechLine(s.contra[i]);
    }
    // The faces differ from the lines: a null name keeps the face that the view already has.
    if (s.face1) c.view.face1 = QString::fromLatin1(s.face1);
    if (s.face2) c.view.face2 = QString::fromLatin1(s.face2);
}

// For lines put together at run time. The text is taken as it is, without translation and without
// the star for bold, so the caller translates its parts and passes the weight separately. Like
// Info, it counts from 1, here up to 4.
void SetPro(KindContext& c, int n, const QString& text, bool bold) { c.view.pro[std::size_t(n - 1)] = Line{text, bold}; }
void SetContra(KindContext& c, int n, const QString& text, bool bold) {
    c.view.contra[std::size_t(n - 1)] = Line{text, bold};
}

// The scale runs from green at the low end to consumerist at the high end: OutlookGreen previews a
// value 10 lower and OutlookConsumerism one 10 higher. Conditions such as "outlook above 35"
// therefore mean "not green enough".
int Outlook(const KindContext& c) { return c.f.GetOutlook(c.p, c.y); }
// Policy 0 is autocracy. This asks for the government in force; one that has been chosen but not
// yet established is read with GetGovtPolicyNew, as GovernmentOptions does.
bool Autocracy(const KindContext& c) { return c.f.GetGovtPolicy(c.p, c.y) == 0; }

// Softens losses and leaves gains alone: under autocracy -3 becomes -1.5, while +0.05 stays +0.05.
// Under freedom the value passes through unchanged.
double HalvedUnderAutocracy(const KindContext& c, double x) { return x < 0 && Autocracy(c) ? x / 2 : x; }

// The model puts the wording for a change of x into a string that it fills for the caller. The
// result goes straight into a line and is not passed through T.
QString ContentmentLine(const KindContext& c, double x) {
    std::string text;
    c.f.ContentmentChangeText(x, text);
    return QString::fromStdString(text);
}

namespace {

// Lets the model name the class that an outlook value falls into. Callers use it for the present
// value and for a predicted one, and no limit is applied here to a prediction that leaves the
// usual range.
QString OutlookName(const KindContext& c, double outlook) {
    std::string name;
    c.f.OutlookClassName(outlook, name);
    return QString::fromStdString(name);
}

// The names are plain file names in the source, not text for the player, so they bypass T and are
// not recorded for translation.
void Picture(KindContext& c, const char* name) { c.view.picture = QString::fromLatin1(name); }

}  // namespace

// ---- Outlook, efficiency and food waste ----

void OutlookGreen(KindContext& c) {
    const int o = Outlook(c);
    c.Info(1, T("Influence people to change their attitude to more environment-oriented."));
    c.Info(2, T("Current outlook: ") + OutlookName(c, o));
    // One action is previewed as a step of 10 towards green, so 40 is shown as the class of 30.
    // Both names may be the same when the step stays within one class. Nothing is changed in the
    // model here.
    c.Info(3, T("After action: ") + OutlookName(c, o - 10));
    Say(c, {{"Pollution will be smaller.", "Society's support for green policies will increase.",
             "Energy efficiency will increase.", nullptr},
            {"Economy growth will slow down.",
             "This will hamper our investments in infrastructure, technology and trade.",
             "We will be poorer and will have less money for social spending.", nullptr},
            "Face1a2.jpg", "Face2b1.jpg"});
    Picture(c, "OutlookGreen.jpg");
}

// The mirror image of OutlookGreen: the step goes upwards and the two sides swap their arguments.
// It leaves the first information line unwritten.
void OutlookConsumerism(KindContext& c) {
    const int o = Outlook(c);
    c.Info(2, T("Current outlook: ") + OutlookName(c, o));
    c.Info(3, T("After action: ") + OutlookName(c, o + 10));
    Say(c, {{"Economy growth will accelerate.",
             "This will help our investments in infrastructure, technology and trade.",
             "We will be richer and will have more money for social spending.", nullptr},
            {"Energy efficiency will stagnate.", "Pollution will increase.",
             "Society's support for green policies will wane.", nullptr},
            "Face2a1.jpg", "Face1b2.jpg"});
    Picture(c, "OutlookConsumerist.jpg");
}

namespace {
// "<now> - Current efficiency [mtoe/bn GDP]." and "<after one step> - After action".
void IntensityLines(KindContext& c, const std::function<double()>& now, const std::function<double()>& after,
                    const char* nowName, const char* unit) {
    // The two values are worked out separately and each is guarded by Fixed, so if one calculation
    // fails its line shows a dash and the other line still has its number. A null unit leaves the
    // unit out, as the food line does.
    c.Info(1, Fixed(now, 4) + QStringLiteral(" - ") + T(nowName) + (unit ? T(unit) : QString()));
    c.Info(2, Fixed(after, 4) + QStringLiteral(" - ") + T("After action"));
}
}  // namespace

void EnergyEfficiency(KindContext& c) {
    // The present value and the value after one more step come from two different model calls. The
    // lambdas hold references to the context, which is fine because IntensityLines runs them
    // before it returns.
    IntensityLines(
        c, [&] { return c.f.EffectiveEnergyIntensity(c.p, c.y); },
        [&] { return c.f.ComputeEnergyIntensity(c.p, c.y, 0, true, "U", false); }, "Current efficiency",
        " [mtoe/bn GDP].");
    Say(c, {{"Energy and other resources required for unit of GDP will decrease.",
             "We will protect the resources and reduce pollution.", "This will pay off in a longer term.", nullptr},
            {"Free market and technology improve energy efficiency anyway.",
             "This is a loss of money we can spend otherwise.", "Let's increase the welfare instead. Who votes for this?",
             nullptr},
            "Face1a2.jpg", "Face2b1.jpg"});
    // The reaction depends on how far the outlook is from 20. At outlook 60 it is 40 * -0.5 / 100
    // = -0.2, halved to -0.1 under autocracy; at outlook 10 it is +0.05 and is not halved. It
    // fills the fourth line, which the speech left empty, and so has to follow Say.
    SetContra(c, 4, ContentmentLine(c, HalvedUnderAutocracy(c, (Outlook(c) - 20) * -0.5 / 100)));
    Picture(c, "EnergyEfficiency.jpg");
}

void LiquidFuels(KindContext& c) {
    // The same pair of lines as for energy efficiency, but the model is asked about liquid fuels:
    // the third argument of ComputeEnergyIntensity is 1 here and 0 there. Mixing them up would
    // show a preview that does not belong to the current value.
    IntensityLines(
        c, [&] { return c.f.EffectiveLiqIntensity(c.p, c.y); },
        [&] { return c.f.ComputeEnergyIntensity(c.p, c.y, 1, true, "U", false); }, "Current efficiency",
        " [mtoe/bn GDP].");
    Say(c, {{"Liquid fuels will be replaced with other energy resources.", "We will decrease our oil dependence.",
             "It's a way towards fossil fuel free future.", nullptr},
            {"Oil is the most convenient fuel in transport, flight and agriculture.",
             "Oil reserves are huge. We can also produce fuel from coal, gas and biomass.",
             "This is a loss of money we can spend otherwise.", nullptr},
            "Face1a2.jpg", "Face2b1.jpg"});
    Picture(c, "FuelReduction.jpg");
}

void FoodWaste(KindContext& c) {
    // Food demand per head grows with the logarithm of wealth.
    const auto d = [&] { return vd::Ln(c.f.GDPPerCapita(c.p, c.y) + 3) * 0.7214; };
    // Both intensities are multiplied by the same demand factor, so the difference between the
    // lines comes from the action and not from wealth. The factor is called inside the two
    // lambdas, where Fixed can still catch an exception from it; worked out beforehand it would be
    // unprotected.
    IntensityLines(
        c, [&] { return c.f.EffectiveFoodIntensity(c.p, c.y) * d(); },
        [&] { return c.f.ComputeFoodIntensity(c.p, c.y, true, "U") * d(); }, "Current food demand/cap.", nullptr);
    Say(c, {{"Required food quantity will decrease.",
             "We will be able to improve the trade balance and conserve soils.", "This will pay off in a longer term.",
             nullptr},
            {"We are natural meat-eaters. Government will not interfere with my meals.",
             "This is a loss of money we can spend otherwise.", "Let's increase the welfare instead. Who votes for this?",
             nullptr},
            "Face1a2.jpg", "Face2b1.jpg"});
    // Built like the reaction to energy efficiency but half as strong: outlook 60 gives 40 * -0.25
    // / 100 = -0.1, or -0.05 under autocracy. Below outlook 20 the sign turns and the measure is
    // welcome.
    SetContra(c, 4, ContentmentLine(c, HalvedUnderAutocracy(c, (Outlook(c) - 20) * -0.25 / 100)));
    Picture(c, "FoodEfficiency.jpg");
}

// ---- Food policy ----

void FoodPolicy(KindContext& c) {
    // The position in this array is the requirement value, 0 to 4, that the model and the switch
    // below work with. Reordering the names would make the list select a different policy from the
    // one it displays.
    static const char* const kTargets[5] = {"Harsh rationing", "Moderate rationing", "As required",
                                            "Abundant production", "Cornucopian production"};
    // The list and the remembered state are set up on a reset and kept for later preparations, so
    // that changing the selection neither rebuilds the list nor moves its items.
    if (c.reset) {
        const int requirement = c.f.GetAgriculturalPracticesReq(c.p, c.y);
        c.remembered.practices = c.f.GetAgriculturalPractices(c.p, c.y);
        // A requirement of -1 means that the intensity was set by hand. The list then gets an
        // extra first item for it, which moves the five targets down by one, and that item starts
        // out selected. Otherwise the item number equals the requirement, held between 0 and 4.
        c.remembered.manualItem = requirement == -1;
        c.remembered.option = c.remembered.manualItem ? 0 : std::clamp(requirement, 0, 4);
        QStringList items;
        // The intensity is stored in hundredths, so a stored 85 is shown as 0.85. This item has to
        // go in before the targets, because item 0 is taken to be the manual setting further down.
        if (c.remembered.manualItem)
            items << T("Constant set farming intensity ") + Fixed(c.remembered.practices / 100, 2);
        for (const char* target : kTargets) items << T(target);
        c.Options(items, c.remembered.option);
    }
    c.view.showOptions = true;
    c.view.optionsEnabled = true;

    // The GDP penalty of a harvest below nine tenths of the demand.
    c.ClearInfo({2});
    // Compares supply s (trade plus production) with nine tenths of the demand n. With n = 1000, s
    // = 600 and r = 10 the ratio is 610 / 910 = 0.67, its power 0.6 is about 0.787, and the
    // penalty is (1 - 0.787) * 25, about 5.3. At s = 900 it is zero, so it starts without a jump.
    // The r added to both sides softens the penalty, and more so the smaller the amounts are.
    const double g = [&] {
        try {
            const double s = c.f.GetTraded(c.p, c.y, 0) + c.f.FoodProduction(c.p, c.y, "F", true, true, true);
            const double n = c.f.FoodDemand(c.p, c.y);
            const double r = c.f.PlayingWorld == 1 ? 80 : 10;
            return 0.9 * n > s ? (1 - vd::Pow((s + r) / (0.9 * n + r), 0.6)) * 25 : 0.0;
        } catch (const std::exception&) {
            return 0.0;
        }
    }();
    if (g > 0.1) c.Info(2, T("GDP growth will be decreased by ") + Fixed(g, 1) + T("%/y"));

    // Turns the selected item back into a requirement. With the manual item in the list, item 0
    // becomes -1 and item 3 becomes 2; without it the two numbers are the same. The texts below
    // must test this value and not the option, which means different things in the two lists.
    const int requirement = c.remembered.manualItem ? c.option - 1 : c.option;
    // Producing as required carries no message about contentment, so the line is emptied. For the
    // other choices the model is asked by region and year alone: the selected option is not
    // passed, and can affect the answer only through what the model already holds.
    if (requirement == 2)
        c.ClearInfo({3});
    else
        c.Info(3, ContentmentLine(c, c.f.ContentmentFood(c.p, c.y)));

    switch (requirement) {
        case -1:
            c.Info(1, T("Farming intensity is set manually with the slider."));
            Say(c, {{nullptr, "This option allows for precise manual control.", nullptr, nullptr},
                    {nullptr, "Some players may consider manual tuning a bit burdensome.", nullptr, nullptr},
                    "Face1a1.jpg", "Face2b2.jpg"});
            Picture(c, "FoodEfficiency.jpg");
            break;
        case 0:
            c.Info(1, T("Harsh rationing") + QStringLiteral("."));
            Say(c, {{"This is an emergency situation.", "Food will be rationed, but no one will starve.",
                     "Food efficiency will improve naturally.", nullptr},
                    {"There will be barely enough food.", "Meat consumption will be virtually banned. I don't like it.",
                     nullptr, nullptr},
                    "Face5b-right.jpg", "Face1b2.jpg"});
            Picture(c, "FoodIntensity0.jpg");
            break;
        case 1:
            c.Info(1, T("Food quantity reduced slightly below standard needs."));
            Say(c, {{"We must conserve food.", "Look at it as a voluntary diet.", "Food efficiency will improve naturally.",
                     nullptr},
                    {"Meat consumption will be greatly limited.", "I don't like it. Is it really necessary?", nullptr,
                     nullptr},
                    "Face2a1.jpg", "Face1b2.jpg"});
            Picture(c, "FoodIntensity1.jpg");
            break;
        case 2:
            c.Info(1, T("Food will be provided as needed."));
            Say(c, {{nullptr, "We will produce as much food as needed.", nullptr, nullptr},
                    {nullptr, "It's OK.", nullptr, nullptr},
                    "Face2a1.jpg", "Face1b2.jpg"});
            Picture(c, "FoodIntensity2.jpg");
            break;
        // Covers requirements 3 and 4, which share their text apart from the praise and the
        // picture.
        default:
            c.Info(1, T("Food will be produced in abundance."));
            Say(c, {{nullptr, requirement == 3 ? "People will be happy." : "People will be very happy. Bon appetit!",
                     nullptr, nullptr},
                    {"But won't soils be overexploited?", "This will also lead to a wasteful loss of efficiency.",
                     nullptr, nullptr},
                    "Face2a1.jpg", "Face1b2.jpg"});
            Picture(c, requirement == 3 ? "FoodIntensity3.jpg" : "FoodIntensity4.jpg");
            break;
    }
}

// ---- Population and government ----

void PopulationPolicy(KindContext& c) {
    // Next year's population against this year's, as a percentage: 102 after 100 gives +2. It
    // needs the model to answer for the year after the current one, and an exception there counts
    // as no change, so the caption can still be written.
    const double change = [&] {
        try {
            return (vd::Div(c.f.GetPopulation(c.p, c.y + 1), c.f.GetPopulation(c.p, c.y)) - 1) * 100;
        } catch (const std::exception&) {
            return 0.0;
        }
    }();
    // Replaces the fixed caption from the table with one that includes the forecast. A minus sign
    // comes with the number itself, while the plus has to be added, which happens above 0.1 so
    // that a change close to zero is shown without a sign.
    c.view.caption = T("Set population policy. Forecasted population change next year: ") +
                     (change > 0.1 ? QStringLiteral("+") : QString()) + Fixed(change, 1) + QStringLiteral("%");
    // The order of the four items is the order of the policy values, so the policy from the model
    // can serve directly as the index. The texts below go by the same numbers.
    if (c.reset) {
        c.remembered.option = c.f.GetPopulationPolicy(c.p, c.y);
        c.Options({T("Pro-natalist"), T("Neutral"), T("Small families"), T("One child policy")}, c.remembered.option);
    }
    c.view.showOptions = true;
    c.Info(3, T("Note: Primary factor deciding the fertility rate is wealth of your society."));
    c.Info(4, T("In rich societies people have less children."));
    // The texts follow the option selected at the moment, not the remembered policy, so the player
    // reads about a choice before confirming it.
    switch (c.option) {
        case 0:
            c.Info(1, T("Population policy encourages parents to have more kids"));
            Say(c, {{"Growing population enhances demand for houses, industrial goods etc.",
                     "More people also means more creativity and progress.",
                     "All this will help grow the economy and support the pension system.", nullptr},
                    {"Too many kids in relation to the workforce decrease wealth per capita.",
                     "Larger population has higher demand for food, energy and other resources.",
                     "We will have to stabilize the population eventually.", nullptr},
                    "Face2a1.jpg", "Face1b3.jpg"});
            Picture(c, "Population0.jpg");
            break;
        case 1:
            c.Info(1, T("Population policy is neutral"));
            Say(c, {{nullptr, "Deciding how many kids one will have is not the government's business.", nullptr, nullptr},
                    {nullptr, "Maybe they could help, but at least we may be glad that they do not mess.", nullptr,
                     nullptr},
                    "Face2a1.jpg", "Face1b3.jpg"});
            Picture(c, "Population1.jpg");
            break;
        case 2:
            c.Info(1, T("Population policy promotes smaller families"));
            Say(c, {{"Less kids in relation to the workforce will increase wealth per capita.",
                     "Smaller population has smaller demand for food, energy and other resources.",
                     "We will have to stabilize the population eventually.", nullptr},
                    {"Too little young people decrease demand for houses, industrial goods etc.",
                     "Without young peoples creativity we will stagnate.",
                     "All this will hurt the growth and endanger the pension system.", nullptr},
                    "Face1a3.jpg", "Face2b1.jpg"});
            Picture(c, "Population2.jpg");
            break;
        // Item 3, the one child policy; the list has no further items.
        default:
            c.Info(1, T("Population policy forces smaller families"));
            Say(c, {{"Less kids in relation to the workforce will increase wealth per capita.",
                     "Smaller population has smaller demand for food, energy and other resources.",
                     "It's the best way to stabilize the economy in the long run.", nullptr},
                    {"This goes too far - killing unborn children is evil.",
                     "Our economy will tank eventually and the pension system will be destroyed.",
                     "This gerontocracy of the old will act at the expense of the young.", nullptr},
                    "Face2a1.jpg", "Face1b3.jpg"});
            // A fixed loss of 3, or 1.5 under autocracy, stated in the model's words. It takes the
            // fourth line, left null in the speech above, and so comes after Say.
            SetContra(c, 4, T("People will not like it.") + QStringLiteral(" ") +
                                ContentmentLine(c, HalvedUnderAutocracy(c, -3)));
            Picture(c, "Population3.jpg");
            break;
    }
}

namespace {

// The list of the two governments and its lock while a change is pending.
void GovernmentOptions(KindContext& c, const char* lockedCaption) {
    // The list starts from the government that is coming, which differs from the one in force
    // while a change is pending. That is how the autocracy kind can open with freedom selected and
    // its revolution still under way.
    if (c.reset) {
        c.remembered.option = c.f.GetGovtPolicyNew(c.p, c.y);
        c.Options({T("Autocracy"), T("Freedom")}, c.remembered.option);
        // A non-zero answer means that a change is under way. The list is then disabled, the
        // choice is locked and the button tells the reason. This is done on a reset and not undone
        // by later preparations; a null caption would leave the button's text as it was.
        if (c.f.PolicyLockedUntil(c.p, c.y, "GovtPolicy") != 0) {
            c.view.optionsEnabled = false;
            c.view.lockChoice = true;
            if (lockedCaption) c.view.okCaption = T(lockedCaption);
        }
    }
    c.view.showOptions = true;
}

}  // namespace

void GovernmentAutocracy(KindContext& c) {
    GovernmentOptions(c, "Revolution in progress!");
    // The revolution costs money only while the change to freedom is pending.
    c.SetCost(c.reset, c.f.ActionCost(c.p, c.y, "Revolution"));
    // Item 0 keeps the present regime here, whereas in GovernmentFreedom the same item is the
    // change. The two functions share the list but need their own texts for that reason.
    if (c.option == 0) {
        c.Info(1, T("We live under a harsh despotic regime."));
        c.ClearInfo({2, 3});
        Say(c, {{"Government officials plan and control everything in the society and economy.",
                 "Police can arrest and kill without a trial.",
                 "Economy is weak. Private enterprise and innovation are dead.",
                 "We live miserable slave-like lives. But don't tell anyone what I think, please!"},
                {"The iron hand rule is necessary - otherwise the country would slip into anarchy.",
                 "Stability is enhanced by 10. Resources are allocated where needed.",
                 "No more rich men flying for holiday while farmers have no fuel for harvesters.",
                 "Maybe when times get better we will be able to have more freedoms."},
                "Face1a1.jpg", "Face3b1.jpg"});
        Picture(c, "Govt0.jpg");
    } else {
        c.Info(1, T("Let's have freedom and the rule of law."));
        c.Info(2, T("New government will be established next turn."));
        // Quotes the cost stored by SetCost a few lines up; that call has to stay ahead of this
        // one or the line would show an older amount.
        c.Info(3, T("Revolution cost: ") + Fixed(c.cost, 0));
        Say(c, {{"The economy would be strong and could grow faster.",
                 "This would rise standard of living and stimulate technological innovation.",
                 "GDP will expand by 15%, GDP growth will be increased by +1.0%/y",
                 "Technology cost will be reduced back to 100%, happiness will grow by +3."},
                {"Stability will be reduced by -10.",
                 "Resources will be freely allocated, not necessarily where needed most.",
                 "I'm also sure that the ruling junta will not give up their power easily.", nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
        Picture(c, "Govt3.jpg");
    }
}

// The way from freedom to autocracy. Unlike the opposite direction it sets no cost of its own, and
// it leaves the cost in the context as it found it.
void GovernmentFreedom(KindContext& c) {
    GovernmentOptions(c, "Martial Law will be declared");
    if (c.option == 0) {
        c.Info(1, T("Suspend civil rights and introduce order to society."));
        c.Info(2, T("Martial Law will be declared at the end of turn."));
        Say(c, {{"Government will plan and control everything in the society and economy.",
                 "GDP will shrink by 15%, GDP growth will be decreased by -1.0%/y.",
                 "Technology cost will rise to 150%, happiness will drop by -3.", "Do we really have to do this?"},
                {"The iron hand rule is necessary - otherwise the country will slip into anarchy.",
                 "Stability will be enhanced by +10. Resources will be allocated where needed.",
                 "No more rich men flying for holiday while farmers have no fuel for harvesters.",
                 "Discontentment due to controversial policies will be halved."},
                "Face1a1.jpg", "Face3b1.jpg"});
        Picture(c, "Govt0.jpg");
    } else {
        c.Info(1, T("We enjoy freedom and the rule of law."));
        c.ClearInfo({2});
        Say(c, {{"We don't control people and don't tell them what to do or what to think.",
                 "Economic freedom helps rise standard of living and stimulates innovation.",
                 "I like the country I live in.", nullptr},
                {"This is fine, but remember that it works only in rich and stable societies.",
                 "Free allocation of resources may not direct them to critical sectors.", nullptr, nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
        Picture(c, "Govt3.jpg");
    }
}

// ---- Stimulus, welfare and debt ----

void Stimulus(KindContext& c) {
    // In thousands per head and year: the limit 20 used below is described to the player as
    // 20000/y.
    const double g = c.gdpPerCapita;
    if (c.reset) {
        QStringList items;
        // Wealth adds items at both ends in pairs, so balanced growth stays in the middle. Above
        // 20 there are 11 items with balanced growth at position 5; at 7 there are 7 items with it
        // at position 3; at 2 or less there are 3 items with it at position 1. A limit changed at
        // one end must be changed at the other as well.
        if (g > 20) items << T("Prefer income over GDP growth (income +50% GDP, GDP growth -7.5%/y)");
        if (g > 10) items << T("Prefer income over GDP growth (income +40% GDP, GDP growth -6.0%/y)");
        if (g > 5) items << T("Prefer income over GDP growth (income +30% GDP, GDP growth -4.5%/y)");
        if (g > 2) items << T("Prefer income over GDP growth (income +20% GDP, GDP growth -3.0%/y)");
        items << T("Prefer income over GDP growth (income +10% GDP, GDP growth -1.5%/y)")
              << T("Strive for balanced GDP growth") << T("Small stimulus package (cost 10% GDP, GDP growth +1.0%/y)");
        if (g > 2) items << T("Medium stimulus package (cost 20% GDP, GDP growth +1.8%/y)");
        if (g > 5) items << T("Large stimulus package (cost 30% GDP, GDP growth +2.5%/y)");
        if (g > 10) items << T("Very large stimulus (cost 40% GDP, GDP growth +3.1%/y)");
        if (g > 20) items << T("Huge stimulus (cost 50% GDP, GDP growth +3.5%/y)");
        // The remembered value is a level; the list of a poorer region starts at a higher one.
        c.remembered.option = c.f.GetValI(c.p, c.y, "GDPGrowthModifier");
        // DecreaseByWealth turns the stored level into a position in this region's list. If the
        // region has become poorer and the level is no longer offered, Options moves the selection
        // to the nearest end of the list.
        c.Options(items, c.f.DecreaseByWealth(c.remembered.option));
    }
    c.view.showOptions = true;
    // The way back from position to level. Balanced growth has to come out as 5 for any wealth, so
    // a list of 7 items, with it at position 3, needs 2 added. The clamp keeps the level within 0
    // to 10, because it is about to become part of a key and the argument of a lookup.
    const int level = std::clamp(c.f.IncreaseByWealth(c.option), 0, 10);
    // Each level has its own cost key, made by joining the number to the name: level 7 asks for
    // "GetGDPStimMod7".
    c.SetCost(c.reset, c.f.ActionCost(c.p, c.y, "GetGDPStimMod" + std::to_string(level)));
    c.Info(1, T("Forecasted additional GDP growth: ") + Fixed(TfFunc::GDPGrowthModifierValue(level), 1) + T("%/y"));
    // Uses the same limits as the list above, and they have to be changed together. The
    // comparisons are strict in both places, so exactly 10 still lacks the items for more than 10
    // and is told that they come after 10000/y.
    c.Info(2, g > 20   ? T("All options available")
              : g > 10 ? T("More options will be available after GDP/cap. exceeds 20000/y")
              : g > 5  ? T("More options will be available after GDP/cap. exceeds 10000/y")
              : g > 2  ? T("More options will be available after GDP/cap. exceeds 5000/y")
                       : T("More options will be available after GDP/cap. exceeds 2000/y"));
    // Level 5 is balanced growth, lower levels give up growth for income and higher ones pay for
    // growth. The test is on the level, since the position of balanced growth in the list depends
    // on wealth.
    if (level == 5) {
        Say(c, {{nullptr, "Let the economy grow at its own pace.", nullptr, nullptr},
                {nullptr, "Let the economy grow at its own pace.", nullptr, nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
    } else if (level < 5) {
        Say(c, {{"Our infrastructure and environment cannot keep pace with the growth.",
                 "Lower growth will free more resources for other purposes.", "Let's cool down the economy.", nullptr},
                {nullptr, "Killing growth is a crime against society.", nullptr, nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
    } else {
        Say(c, {{nullptr, "We need stronger economy and higher GDP growth.", nullptr, nullptr},
                {nullptr, "Is the GDP growth the most important thing in our lives?", nullptr, nullptr},
                "Face2a1.jpg", "Face1b1.jpg"});
    }
    Picture(c, "StimulusPackage.jpg");
}

void WelfareUp(KindContext& c) {
    c.Info(1, T("Current level: ") + QString::number(c.f.GetWelfare(c.p, c.y)));
    // The amount is read from the context and not worked out here, so it has to be in place before
    // this function is called. The same holds for WelfareDown.
    c.Info(2, T("Funds [") + Fixed(c.cost, 0) + T("] will be deduced every turn (in proportion to population)"));
    Say(c, {{"Quality of life will improve, people will love this!",
             "For 10 years the happiness growth will be double.", nullptr, nullptr},
            {"This will cost money. And remember...",
             "people will not like if you ever decide to reduce the welfare level.",
             "- they will think you are robbing them of their well-deserved rights.", nullptr},
            "Face1a3.jpg", "Face2b1.jpg"});
    Picture(c, "WelfareUp.jpg");
}

void WelfareDown(KindContext& c) {
    c.Info(1, T("Current level: ") + QString::number(c.f.GetWelfare(c.p, c.y)));
    // The saving comes as a negative cost; the line names the money saved.
    c.Info(2, T("Funds [") + Fixed(std::fabs(c.cost), 0) + T("] will be saved every turn (in proportion to population)"));
    Say(c, {{"We cannot maintain the current spending level.", "We have other, critically urgent, needs.",
             "Cutting discretionary spendings is a necessity. Sorry.", nullptr},
            {"Quality of life will deteriorate, people will be unhappy.",
             "For 10 years the happiness will change by -3, for next 10 years by -2.",
             "Cannot we keep our standard of life, please?", nullptr},
            "Face2a1.jpg", "Face1b3.jpg"});
    Picture(c, "WelfareDown.jpg");
}

void Default(KindContext& c) {
    // The debt as a share of the GDP: a debt of 300 with a GDP of 120 gives 250%. The whole
    // calculation is handed over as a function, so if it throws, the line shows a dash and the
    // remaining warnings still appear.
    c.Info(1, T("Current debt: ") +
                  Fixed([&] { return vd::Div(c.f.GetDebt(c.p, c.y) * 100, c.f.GetGDP(c.p, c.y, true)); }, 0) +
                  QStringLiteral("% ") + T("GDP"));
    // In scenario 6 the announced effect on the score is turned round, from a loss to a gain.
    c.Info(2, c.f.GetScenario() == 6 ? T("In this scenario your score will be increased by 25 pts.")
                                     : T("Your score will be reduced by 50 pts."));
    c.Info(3, T("We will not be able to borrow money for 30 years."));
    if (c.f.PlayingWorld != 1)
        c.Info(4, T("After bankruptcy for 20 years you will not be able to import more than you export."));
    c.Info(6, T("Financial crisis leads to turmoil and economic hardships."));
    c.Info(7, T("Default on your debt?"));
    Say(c, {{"We have borrowed too much and now we are in real trouble.", "I'm afraid we will have to default.",
             "Trouble is, nobody will believe we will pay for ordered goods",
             "unless we send our goods in exchange - this may last for years."},
            {"Our parents lived high lives and now it's us to suffer their debts.",
             "Did they really think the economy would grow forever and ever?",
             "How could they've been so stupid and selfish?", "Now we are broke."},
            "Face2a1.jpg", "Face1b1.jpg"});
    Picture(c, "Debt.jpg");
}

// ---- Stability, research bans, taxes, factories and security ----

namespace {
// A keyed kind whose every preparation writes the option shown and shows its running cost.
void KeyedOptions(KindContext& c, const char* key, const QStringList& items) {
    // On a reset the option comes from the model; later preparations keep what the player
    // selected. The item list is still needed on those later calls, because its length is passed
    // on below, so callers build it again each time.
    if (c.reset) {
        c.remembered.option = c.f.GetValI(c.p, c.y, key);
        c.Options(items, c.remembered.option);
    }
    c.view.showOptions = true;
    // The option goes to the model before the cost is asked for, so that ActionCost, which is
    // given the key and not the option, can answer for the current selection. The remembered state
    // goes along with it. Exchanging these two steps would leave the cost one selection behind.
    rules::WriteOption(Preview::Keyed, key, c.f, c.p, c.y, c.option, c.remembered, int(items.size()));
    c.SetCost(c.reset, c.f.ActionCost(c.p, c.y, key));
}
}  // namespace

void Stability(KindContext& c) {
    KeyedOptions(c, "Stability", {T("No additional actions"), T("Moderate actions"), T("Decisive actions")});
    // Unrest threatens when the threshold lies above the total contentment. This comes after
    // KeyedOptions, so the model is asked with the selected option already handed to it.
    const bool unrest = c.f.UnrestThreshold(c.p, c.y) > c.f.ContentmentTotal(c.p, c.y);
    // Moderate and decisive actions share their texts and differ in the reduction alone, -2 for
    // option 1 and -4 for option 2. The speeches depend on whether there is unrest to deal with.
    if (c.option >= 1) {
        c.Info(1, T("Stabilize the situation using 'soft' means."));
        c.Info(2, T("Police forces will be strengthened, propaganda will paint a rosy picture,"));
        c.Info(3, T("people's attention will be diverted to mindless entertainment."));
        c.Info(4, T("Social, economic and environmental problems will be ridiculed."));
        c.Info(5, T("Unrest and revolt levels will be lowered by ") + Fixed(c.option == 1 ? -2 : -4, 0));
        if (unrest)
            Say(c, {{"It's very sorry the situation has deteriorated so much that we consider such options.",
                     "I don't like fooling people and suppressing their concerns.",
                     "This action will also take resources we could use to solve real problems.",
                     "I hope this is only temporary."},
                    {"We have to make sure the growing instability doesn't cause some serious trouble.",
                     "Of course it's only temporary.",
                     "As soon as we fix the current problems things will return back to normal.", nullptr},
                    "Face1a2.jpg", "Face2b1.jpg"});
        else
            Say(c, {{"The society is content and the situation is stable.",
                     "There is absolutely no need to fund such actions.", nullptr, nullptr},
                    {"There is no need to invest in stability.", "Let's use our resources otherwise.", nullptr, nullptr},
                    "Face1a2.jpg", "Face2b1.jpg"});
    } else {
        c.Info(1, T("We will not perform any stabilizing actions."));
        c.Info(2, T("Unrest and revolt levels will remain unchanged."));
        c.ClearInfo({3, 4, 5});
        if (unrest)
            Say(c, {{"It's very sorry the situation has deteriorated so much that we consider such options.",
                     "I don't like fooling people and suppressing their concerns.",
                     "Can we solve real problems instead of investing in coercion and propaganda?", nullptr},
                    {"We have to make sure the growing instability doesn't cause some serious trouble.",
                     "If we can't raise the contentment, we must ensure the stability anyway.", nullptr, nullptr},
                    "Face1a2.jpg", "Face2b1.jpg"});
        else
            Say(c, {{"The society is content and the situation is stable.",
                     "There is absolutely no need to invest in law enforcement or propaganda.", nullptr, nullptr},
                    {"Everything is just fine.", "There is no need to invest in stability.", nullptr, nullptr},
                    "Face1a2.jpg", "Face2b1.jpg"});
    }
    Picture(c, "Dec_Stability.jpg");
}

void ResearchBan(KindContext& c) {
    // Four kinds share this function. Two flags split them: which field of research, and whether a
    // ban is being imposed or lifted. The texts above the speeches are picked by the pair of
    // flags, the speeches by the kind itself.
    const bool biotech = c.kind == DecisionKind::BanBiotechnology || c.kind == DecisionKind::LiftBiotechnologyBan;
    const bool impose = c.kind == DecisionKind::BanBiotechnology || c.kind == DecisionKind::BanNuclear;
    // Zero means that the policy is free to change. Imposing and lifting use the same key for a
    // field, so a recent change in either direction locks the next one.
    const int locked = c.f.PolicyLockedUntil(c.p, c.y, biotech ? "Ban0" : "Ban3");
    if (locked == 0) {
        c.Info(1, T(biotech ? (impose ? "It's the highest time to ban research in biotechnology"
                                      : "It's time to reactivate research in biotechnology")
                            : (impose ? "It's the highest time to ban research in nuclear technologies"
                                      : "It's time to reactivate research in nuclear technologies")));
    } else {
        // The text names the choice that is locked: imposing a ban or lifting it.
        c.Info(1, T(impose ? "You will be able to impose the ban in " : "You will be able to lift the ban in ") +
                      QString::number(locked + 5));
        // With the policy locked the dialog can be read but not confirmed. The number in the text
        // is the model's value plus 5, so 2040 is announced as 2045.
        c.view.okEnabled = false;
    }
    // The list stays hidden; its enabled state tells the research dialog of the lock.
    c.view.optionsEnabled = locked == 0;
    // The arguments change sides with the direction: the case for a ban is in the pro lines when
    // imposing it and in the contra lines when lifting it. The faces are swapped with them.
    switch (c.kind) {
        case DecisionKind::BanBiotechnology:
            Say(c, {{"It's becoming much too easy to engineer deadly viruses and other,",
                     "potentially harmful or even lethal genetically modified organisms.",
                     "They may be released accidentally from corporate or military lab,",
                     "or someone may even do it on purpose. Let's get rid of this risk."},
                    {"It's outright stupidity. We need higher yields and new solutions.",
                     "So many people in the world don't have enough to eat. Biotechnology can cure",
                     "illnesses, prolong life, clean our environment and provide necessary fuels.",
                     "We must not stop technology progress. It never succeeded anyway."},
                    "Face1a2.jpg", "Face2b1.jpg"});
            Picture(c, "Ban0Y.jpg");
            break;
        case DecisionKind::LiftBiotechnologyBan:
            Say(c, {{"This ban is insane. We need higher yields and new solutions.",
                     "So many people in the world don't have enough to eat. Biotechnology can cure",
                     "illnesses, prolong life, clean our environment and provide necessary fuels.",
                     "We must revive technology progress."},
                    {"It would be much too easy to engineer deadly viruses and other,",
                     "potentially harmful or even lethal genetically modified organisms.",
                     "They may be released accidentally from corporate or military lab,",
                     "or someone may even do it on purpose. I support the ban."},
                    "Face2a1.jpg", "Face1b2.jpg"});
            Picture(c, "Ban0N.jpg");
            break;
        case DecisionKind::BanNuclear:
            Say(c, {{"It's becoming much too easy to get uranium and enrich it to the weapons-grade level.",
                     "This may be OK in stable and peaceful societies, but it's not given forever.",
                     "I'm afraid someone, somewhere, might like the idea of nuking our cities.",
                     "Nuclear energy is too dangerous."},
                    {"It's outright stupidity. We need a powerful, clean and CO2-free energy source.",
                     "So many people in the world don't have access to electricity.",
                     "If you are afraid of nuclear accidents, we should IMPROVE the technology.",
                     "Access to nuclear weapons is well controlled."},
                    "Face1a2.jpg", "Face2b1.jpg"});
            Picture(c, "Ban3Y.jpg");
            break;
        default:  // lifting the nuclear ban
            Say(c, {{"This ban is insane. We need a powerful, clean and CO2-free energy source.",
                     "So many people in the world don't have access to electricity.",
                     "If you are afraid of nuclear accidents, we should IMPROVE the technology.",
                     "Access to nuclear weapons will be well controlled."},
                    {"It would be much too easy to get uranium and enrich it to the weapons-grade level.",
                     "This may be OK in stable and peaceful societies, but it may not last forever.",
                     "I'm afraid someone, somewhere, might like the idea of nuking our cities.",
                     "Nuclear energy is too dangerous."},
                    "Face2a1.jpg", "Face1b2.jpg"});
            Picture(c, "Ban3N.jpg");
            break;
    }
}

namespace {

// The lock of a 25-year reform (tax system, factories): while a change is recent the list stays
// as it is; a region that still has the old system needs the outlook that the reform asks for
// (20 points more materialist under autocracy).
void ReformOptions(KindContext& c, const char* key, const QStringList& items, const char* lockedText,
                   bool lockedTextOnButton, int outlookLimit, const char* requirement, const char* autocraticRequirement) {
    // The lock and its texts are worked out on the reset. Later preparations just keep the list
    // visible, so selecting the other item cannot lift the lock or turn the outlook test on or off
    // halfway.
    if (!c.reset) {
        c.view.showOptions = true;
        return;
    }
    c.remembered.option = c.f.GetValI(c.p, c.y, key);
    c.Options(items, c.remembered.option);
    c.view.showOptions = true;
    const int locked = c.f.PolicyLockedUntil(c.p, c.y, key);
    // Two things can block the choice, and they are tested in order: a recent change first, then
    // the outlook. When the policy is locked the outlook is not looked at, so the player is given
    // one reason at a time.
    bool enabled = locked == 0;
    if (!enabled) {
        const QString text = T(lockedText) + QString::number(locked + 5);
        c.Info(3, text);
        if (lockedTextOnButton) {
            c.view.okCaption = text;
            c.ClearInfo({4});
        }
    } else if (c.option == 0) {
        // Under autocracy the outlook counts as 20 lower. With a limit of 35, an outlook of 50 is
        // refused under freedom but counts as 30 under autocracy and is accepted. A value equal to
        // the limit passes.
        const int o = Outlook(c) - (Autocracy(c) ? 20 : 0);
        if (o > outlookLimit) {
            enabled = false;
            c.view.okCaption = T(requirement) + QStringLiteral(" ") + T(autocraticRequirement) + QStringLiteral(".");
            c.Info(3, T(requirement));
            c.Info(4, T(autocraticRequirement));
            c.Info(5, T("[Outlook can be changed towards green in Economy/Society tab]"));
        }
    }
    c.view.optionsEnabled = enabled;
    // Set in the blocked case and otherwise left untouched. It goes together with the disabled
    // list, whichever of the two reasons applied.
    if (!enabled) c.view.lockChoice = true;
}

}  // namespace

void TaxSystem(KindContext& c) {
    if (c.reset) c.Info(2, T("Business expects policies to be stable and last at least 25 years"));
    ReformOptions(c, "GTR", {T("Conventional taxes"), T("Green Tax Reform")},
                  "You will be able to change the tax system in ", true, 35, "Change requires altruistic outlook",
                  "(or materialist under autocratic government)");
    if (c.option == 0) {
        c.Info(1, T("Taxation of labour and profits"));
        Say(c, {{"This is a good tax system that serves us well for decades.",
                 "Taxes on energy, resources and pollution would hamper the GDP growth.", nullptr, nullptr},
                {"Society expects you to price the costs externalised by the energy industry.",
                 "The old tax system encourages spending and consumption, which in turn",
                 "leads to increased resources use. Now is the time to change it.", nullptr},
                "Face2a1.jpg", "Face1b1.jpg"});
        Picture(c, "Dec_Tax.jpg");
    } else {
        c.Info(1, T("Taxation of energy, resources and pollution"));
        Say(c, {{"Society expects you to price the costs externalised by the energy industry.",
                 "Replace old taxes (PIT, CIT, VAT, ...) with Energy/Carbon tax on 1:1 basis.",
                 "Protect the poor with a monthly Green Check.", "Energy efficiency improvement will accelerate by 0.5%/y."},
                {"Conventional tax system served us well for decades.",
                 "Taxes on energy, resources and pollution would hamper the GDP growth.", nullptr, nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
        // Outlook 55 gives (35 - 55) * 0.5 / 100 = -0.1, or -0.05 under autocracy, and outlook 15
        // gives +0.1. The plain outlook is used here, without the 20 points allowed in the test.
        // Under freedom a region that passes the test is at 35 or less, so its reaction is not
        // negative.
        SetContra(c, 4, ContentmentLine(c, HalvedUnderAutocracy(c, (35 - Outlook(c)) * 0.5 / 100)));
        Picture(c, "Dec_GTR.jpg");
    }
}

void Factories(KindContext& c) {
    // Stricter than the tax reform: the limit is 25, so an outlook of 30 is refused under freedom
    // but counts as 10 under autocracy. The false keeps the waiting time off the button.
    ReformOptions(c, "RunFactoriesWhenEnergyAvailable", {T("Work all the time"), T("Only when energy is available")},
                  "You will be able to change the heavy industry energy use in ", false, 25,
                  "Change requires green outlook", "(or moderate under autocratic government)");
    if (c.option == 0) {
        c.Info(1, T("Conventional solution"));
        Say(c, {{"Factories are build in order to run, not to stay idle for days.",
                 "This is the way everything worked forever. We will supply the needed energy.", nullptr, nullptr},
                {"Renewables are intermittent. Sometimes they provide lot's of energy, sometimes none.",
                 "Because of this their market share cannot be big, unless... we shift the demand.",
                 "Factories can run only when energy surplus is available. Weather forecasts will help.",
                 "Renewables share in energy mix will go up, energy efficiency will be stimulated."},
                "Face2a1.jpg", "Face1b1.jpg"});
    } else {
        c.Info(1, T("Green industrial reform"));
        Say(c, {{"Renewables intermittency reduces their market share. Unless... we shift the demand.",
                 "Factories will run only when energy surplus is available. Weather forecasts will help.",
                 "Renewables share in energy mix will significantly go up.",
                 "Energy efficiency improvement will accelerate by 0.4%/y"},
                {"This is a bad idea - factories are build in order to run, not to stay idle for days.",
                 "GDP will drop by 10% immediately and growth will slow down by -0.5%/y.", nullptr,
                 "*NOTE: Financial crisis is very likely - stimulate the economy!"},
                "Face1a1.jpg", "Face2b1.jpg"});
        SetContra(c, 3, ContentmentLine(c, HalvedUnderAutocracy(c, (25 - Outlook(c)) / 100.0)));
    }
    Picture(c, "Dec_RunFactoriesOnWindyDays.jpg");
}

void SecurityForces(KindContext& c) {
    KeyedOptions(c, "WarOnTerror",
                 {T("We don't need security forces"), T("'War on terror' level 1 security"),
                  T("'War on terror' level 2 security"), T("'War on terror' level 3 security"),
                  T("'War on terror' level 4 security"), T("'War on terror' level 5 security")});
    // Asked after KeyedOptions has handed the selected level to the model. The fraction becomes a
    // whole percentage, 0.034 being shown as 3%, and each of the two estimates is guarded by
    // itself, so one can fail without hiding the other.
    c.Info(1, T("Nuclear attack probability est.: ") +
                  Fixed([&] { return c.f.EventProbability(c.p, c.y, "TerrNuclear", 1) * 100; }, 0) +
                  QStringLiteral("%"));
    c.Info(2, T("Bio attack probability est.: ") +
                  Fixed([&] { return c.f.EventProbability(c.p, c.y, "DeadlyVirus", 1) * 100; }, 0) +
                  QStringLiteral("%"));
    // Both tables are indexed by the option, with 0 standing for no forces. Level 3 reads 0.3 for
    // the lost growth and -0.7 for contentment. A further level in the list needs an entry in both
    // tables and a wider range in the test below.
    static constexpr double kGrowthLoss[6] = {0, 0.05, 0.15, 0.3, 0.5, 0.8};
    static constexpr double kContentment[6] = {0, -0.2, -0.4, -0.7, -1.0, -1.5};
    // Keeps the index inside the six entries; an option outside 1 to 5 falls to the branch without
    // forces.
    if (c.option >= 1 && c.option <= 5) {
        c.Info(4, T("GDP growth will be decreased by ") + Fixed(kGrowthLoss[c.option], 1) + QStringLiteral("%"));
        c.Info(5, ContentmentLine(c, kContentment[c.option]));
        Say(c, {{"These are necessary costs.", nullptr, nullptr, nullptr},
                {"This will cost a lot and deprieve people of their rights.", nullptr, nullptr, nullptr},
                "Face2a1.jpg", "Face1b3.jpg"});
    } else {
        c.ClearInfo({4, 5});
        Say(c, {{"I'd like to believe I live in a free and safe country.", nullptr, nullptr, nullptr},
                {"I'm not sure if the lack of professional security will not end in tears.", "We will see...", nullptr,
                 nullptr},
                "Face1a3.jpg", "Face2b1.jpg"});
    }
    Picture(c, "Dec_WarOnTerror.jpg");
}

}  // namespace turn::decision
