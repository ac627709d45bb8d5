// The table of the 44 events: rows, option lists, extra controls and the fixed page texts.
#include "rules/events/EventCatalogue.h"

#include "model/TfFunc.h"

#include <algorithm>

namespace vd::events {

namespace {

// Supplies the data and decision rules behind event pages: which choices a page shows, how it
// starts out, and what an answer costs. The rows are built once and found by name; OptionsOf turns
// a row into the choices valid for a player and year, and StartChoice wraps them in a PageChoice
// with the first entry selected. PricesOf collects the prices from the model, and PriceOf later
// picks the one that fits the answer. Option texts double as keys: the nuclear and sea defence
// rules compare whole strings, so a reworded option must change in each list and each comparison
// that uses it.
const std::vector<const char*> kDoNothingOrUpgrade = {"Do nothing", "Upgrade flood defences"};
// Shared by the air, water and persistent pollution rows. The free answer has to stay at index 0,
// because PriceOf charges these events for any index above 0 without looking at the text.
const std::vector<const char*> kPollution = {"Do nothing", "Improve pollution controls"};

// Rows are positional, so the order of the values is what gives them meaning. After the number
// that follows the option list come three optional settings: the war on terror control, the
// research area that may be banned (-1 for none) and the lobby control, and then the page lines. A
// row that stops early leaves the rest at their defaults.
std::vector<EventInfo> MakeCatalogue() {
    using O = Options;
    std::vector<EventInfo> t;
    // A Fixed row carries its own answers, and OptionsOf hands them out unchanged whatever the
    // state of the model. The first answer is the one preselected and the one PriceOf leaves
    // without a price.
    t.push_back({"Drought", "Severe drought", true, "Ev_Drought.bmp", O::Fixed,
                 {"Do nothing", "Improve irrigation and water storage"}, 4});
    t.push_back({"FlashFloods", "Flash floods", true, "Ev_FlashFloods.bmp", O::Fixed, kDoNothingOrUpgrade, 4});
    t.push_back({"GreatDepression", "Great Depression. Your economy suffers.", false, "", O::Notification, {}, 2});
    // A row with page lines must spell out false, -1, false first, even though it uses none of the
    // three controls, because the lines come after them by position. The option list stays empty
    // here: for a Notification, OptionsOf returns the single entry "Notification" and does not
    // read the list.
    t.push_back({"OilVis", "Demand for Oil rises", false, "Ev_OilVis.bmp", O::Notification, {}, 4, false, -1, false,
                 {"Development of combustion engine created whole new markets.",
                  "Cars, aeroplanes, ships, agricultural machinery and heavy building equipment run on oil.",
                  "Demand for liquid fuels is expected to grow.", "Oil - a new energy resource - is now visible."}});
    t.push_back({"NuclearVis", "Nuclear power plants available", false, "Ev_NuclearVis.bmp", O::Notification, {}, 5,
                 false, -1, false,
                 {"Progress of nuclear research led to the development of a new energy source.",
                  "Nuclear power plants are now available.",
                  "Their cost is reasonable and their share in energy mix may be as high as you like.",
                  "Nevertheless this new powerful energy source is also quite fragile and in order to",
                  "avoid costly accidents, high security protection standards are advised."}});
    t.push_back({"BirthOfSuburbia", "Birth of suburbia. Oil use growth anticipated.", false,
                 "Ev_BirthOfSuburbia.bmp", O::Notification, {}, 3, false, -1, false,
                 {"City dwellers, looking for silence, freedom and clear air", "move to suburbia.",
                  "Demand for fuel rises significantly."}});
    t.push_back({"GreenRevolution", "Green revolution. Oil use growth anticipated.", false,
                 "Ev_GreenRevolution.bmp", O::Notification, {}, 5, false, -1, false,
                 {"We are on the verge of the green revolution in agriculture.",
                  "Thanks to fossil-fuel based nitrogen fertilizers, pesticides and widespread use",
                  "of farm machinery, as well as new crops your yields go up significantly.",
                  "Does it mean the end of hunger threat?", "Demand for fuel rises significantly."}});
    t.push_back({"Highways", "Highway network expands. Oil use growth anticipated.", false, "Ev_Highways.bmp",
                 O::Notification, {}, 2, false, -1, false,
                 {"Expansion of highway network gives everyone the freedom to travel far and quickly.",
                  "Demand for fuel rises significantly."}});
    t.push_back({"OPECEmbargo", "OPEC oil embargo", false, "Ev_OPECEmbargo.bmp", O::Notification, {}, 2, false, -1,
                 false,
                 {"OPEC countries declare oil embargo.",
                  "Oil price on international market doubles for 10 years and remains elevated."}});
    t.push_back({"FinancialCrisisStarts", "Negative GDP growth. Financial crisis!", true,
                 "Ev_FinancialCrisisStarts.bmp", O::Notification, {}, 4});
    t.push_back({"FinancialCrisisStarts_Other", "Financial crisis in another region!", true,
                 "Ev_FinancialCrisisStarts_Other.bmp", O::Notification, {}, 3, false, -1, false,
                 {"Contracting GDP leads to a collapse of the financial system.",
                  "World commerce suffers a serious blow.", "Your funds are reduced."}});
    // The order of the answers decides the price: index 0 resists and costs nothing, index 1
    // raises welfare and is charged r.welfare.
    t.push_back({"WelfareRiseDemand", "People demand raise of welfare spendings", false, "Ev_WelfareRiseDemand.bmp",
                 O::Fixed, {"Resist demands", "Increase welfare spending"}, 3});
    t.push_back({"Consumerism",
                 "Consumerism takes roots in society. GDP growth hailed as a measure of progress.", false,
                 "Ev_Consumerism.bmp", O::Fixed, {"Let's embrace it", "Resist the trend"}, 5});
    // The costly answer here is the refusal. Embracing the reform is index 0 and has no price,
    // while "Resist the demands" is index 1, for which PriceOf returns the business donation.
    // Swapping the two texts would charge the wrong one.
    t.push_back({"DemandGTR", "People demand Green Tax Reform", false, "Ev_DemandGTR.bmp", O::Fixed,
                 {"Let's embrace it", "Resist the demands"}, 5});
    t.push_back({"RunFactoriesWhenEnergyAvailable",
                 "Reform heavy industry energy use. Factories will run only when energy surplus is available.", false,
                 "Ev_RunFactoriesWhenEnergyAvailable.bmp", O::Fixed, {"Resist the idea", "Let's do it"}, 6});
    t.push_back({"Debt250", "Debt exceeds 150% GDP", false, "Ev_Debt250.bmp", O::Notification, {}, 4});
    t.push_back({"20Years", "Your rule will end in 20 years", false, "Ev_20Years.bmp", O::Notification, {}, 3, false,
                 -1, false,
                 {"Your rule will end in 20 years",
                  "Savings will give you additional points. High debt will reduce your score.",
                  "High quality of soils will give you additional points. Deteriorated soils will reduce your score."}});
    t.push_back({"War", "War breaks out!", true, "Ev_War.bmp", O::Notification, {}, 4});
    t.push_back({"NuclearProliferation", "Proliferation of nuclear weapons", false, "Ev_NuclearProliferation.bmp",
                 O::Notification, {}, 4, false, -1, false,
                 {"Widespread use of nuclear technologies leads to proliferation of nuclear weapons.",
                  "The more advanced the nuclear technology and more widespread its use, the more nuclear",
                  "countries there are and more powerful their nuclear arsenals will be.",
                  "This reduces the risk of war by half, but if it happens anyway, chances are it will turn nuclear."}});
    // The Nuclear kind has no list in the row, since the answers depend on the player's phase-out
    // state and come from NuclearList. The trailing false, 3, true mean no war on terror control,
    // a possible ban on research area 3, and a lobby control that LobbyOffered still ties to the
    // selected answer.
    t.push_back({"WarNuclear", "Nuclear war!", true, "Ev_WarNuclear.bmp", O::Nuclear, {}, 7, false, 3, true});
    // Offers the same answers and the same ban as the player's own nuclear war, but the last value
    // is false, so LobbyOffered refuses the lobby control whichever answer is selected.
    t.push_back({"WarNuclear_Other", "Nuclear war in another region", true, "Ev_WarNuclear.bmp", O::Nuclear, {}, 5,
                 false, 3, false});
    t.push_back({"NuclearAccident", "Nuclear disaster!", true, "Ev_NuclearAccident.bmp", O::Accident, {}, 5, false,
                 -1, true});
    // A separate kind from the player's own accident because the answers depend on whether the
    // player has any nuclear extraction; see the AccidentOther case in OptionsOf.
    t.push_back({"NuclearAccident_Other", "Nuclear disaster in another region", true,
                 "Ev_NuclearAccident_Other.bmp", O::AccidentOther, {}, 4});
    t.push_back({"TerrNuclear", "Terrorists build and detonate a nuclear bomb. Large city destroyed.", true,
                 "Ev_TerrNuclear.bmp", O::Nuclear, {}, 5, true, 3, true});
    t.push_back({"TerrNuclear_Other",
                 "Terrorists build and detonate a nuclear bomb. In another region, fortunately.", true,
                 "Ev_TerrNuclear_Other.bmp", O::Nuclear, {}, 4, true, 3, false});
    // Area 0 is a real research area, not an absent one. StartChoice tests for banArea >= 0, so
    // this row gets a ban control, whereas -1 would switch it off.
    t.push_back({"DeadlyVirus", "Deadly virus released!", true, "Ev_DeadlyVirus.bmp", O::Fixed,
                 {"Let's live usual lives", "Introduce Martial Law"}, 5, true, 0, false});
    t.push_back({"DeadlyVirus_Other", "Deadly virus released in another region", true, "Ev_DeadlyVirus_Other.bmp",
                 O::Fixed, {"Let's live usual lives", "Everybody stays home"}, 5, true, 0, false});
    t.push_back({"AirPollution", "Air emission pollution protests", false, "Ev_AirPollution.bmp", O::Fixed,
                 kPollution, 2});
    t.push_back({"WaterPollution", "Water pollution protests", false, "Ev_WaterPollution.bmp", O::Fixed, kPollution,
                 2});
    t.push_back({"PersistentPollution", "Persistent pollution protests", false, "Ev_PersistentPollution.bmp",
                 O::Fixed, kPollution, 2});
    t.push_back({"PersistentPollutionVisible",
                 "Publication of the 'Silent Spring' turns attention to harmful biologically active chemicals", false,
                 "Ev_PersistentPollutionVisible.bmp", O::Notification, {}, 5, false, -1, false,
                 {"Biologically active chemicals accumulate in animals, mimic hormones and",
                  "destroy our neural system, damaging our brains, reducing IQ and changing behaviour.",
                  "These chemicals harmed us for a long time, while we didn't even know about it.",
                  "Publication of The Silent Spring finally turns our attention to this kind of pollution.",
                  "Persistent pollution is now tracked. You can take steps to reduce it."}});
    t.push_back({"PersistentPollutionIQWarning",
                 "Biologically active pollutants destroy neural system, reducing IQ. Research cost rises.", false,
                 "Ev_PersistentPollutionIQWarning.bmp", O::Notification, {}, 5, false, -1, false,
                 {"Our neural system is under continuous assault by pollution.",
                  "Mercury from coal plants accumulates in unborn children, reducing their IQ by a few points.",
                  "Aromatic hydrocarbon from car combustion also reduces IQ by a few points, as well as pesticides,",
                  "insecticides, paints and hundreds of artificial biologically active hormone-mimicking compounds.",
                  "As our intelligence falls down, research becomes more difficult. Reduce pollution!"}});
    t.push_back({"OzoneHole", "Ozone hole discovered. People demand action.", false, "Ev_OzoneHole.bmp", O::Fixed,
                 {"Do nothing", "Sign the Montreal Protocol"}, 6});
    t.push_back({"TemperatureRise", "", false, "Ev_TemperatureRise.bmp", O::Notification, {}, 5});
    // The four upgrade texts must match, character for character, those in PriceOf and in the
    // SeaWall list of OptionsOf. A differing text would still be shown but would find no price.
    t.push_back({"SeaLevelRise", "", false, "Ev_SeaLevelRise.bmp", O::Fixed,
                 {"Do nothing", "Upgrade sea defences [+0.5m]", "Upgrade sea defences [+1.0m]",
                  "Upgrade sea defences [+1.5m]", "Upgrade sea defences [+2.0m]"},
                 5});
    t.push_back({"AbruptSeaLevelRise",
                 "Large part of Western Antarctic Ice Shelf collapses! Sea level abruptly rises by 1 m.", true,
                 "Ev_AbruptSeaLevelRise.bmp", O::SeaWall, {}, 7});
    t.push_back({"MethaneClathratesEruption", "Methane clathrates eruption, immediate release of 20 GtC of methane",
                 true, "Ev_MethaneClathratesEruption.bmp", O::Notification, {}, 4, false, -1, false,
                 {"Warming penetrates into the depths of the Arctic Ocean, destabilizing methane clathrates.",
                  "Bubbling methane escapes through cracks, lowering pressure, which becomes too low to ensure",
                  "stability of methane ice. Its melting rapidly accelerates and huge quantities of methane escape.",
                  "This will accelerate warming."}});
    t.push_back({"GreenhouseWarning", "Scientists warn greenhouse gases emissions will warm the planet.", false,
                 "Ev_GreenhouseWarning.bmp", O::Notification, {}, 4, false, -1, false,
                 {"Scientists mused for a long time that our growing emission of greenhouse gases will",
                  "increase their concentration in the atmosphere, enhancing absorption of longwave radiation",
                  "which in turn will heat the Earth's surface. So far the trend might have been masked",
                  "by cooling influence of aerosols. Climate change is now tracked."}});
    t.push_back({"MethanePermafrostObserved", "Methane release from permafrost observed", false,
                 "Ev_MethanePermafrostObserved.bmp", O::Notification, {}, 2, false, -1, false,
                 {"Comfort people that methane bubbling from permafrost is nothing special.",
                  "Promise you will keep monitoring the situation and act if necessary."}});
    t.push_back({"ArcticSummerIceGone", "The last of Arctic summer ice", false, "Ev_ArcticSummerIceGone.bmp",
                 O::Notification, {}, 6, false, -1, false,
                 {"Until a few years ago almost no one expected the ice-free Arctic that fast. Yet it happened.",
                  "For the first time in millions of years the Arctic is ice-free.",
                  "Lack of ice will allow Arctic Ocean waters to heat up. Snow cover will shrink. Methane emission",
                  "from permafrost will accelerate, ocean-floor clathrates will heat and melt, melting of Greenland",
                  "will accelerate sea-level rise, Gulf Stream may slow down and stop, keeping energy in the southern",
                  "hemisphere, where it will accelerate melting of the Antarctic Ice Sheet."}});
    t.push_back({"AmazonSavanna", "Amazon rainforest turns into savannah", false, "Ev_AmazonSavanna.bmp",
                 O::Notification, {}, 3, false, -1, false,
                 {"Amazon rainforest used to be called the lungs of the world. Now its almost dead.",
                  "The tipping point has been crossed. Deforestation, rising temperature and changes in precipitation",
                  "lead to the dying of Amazonian rainforest, together with its former astonishing biodiversity."}});
    t.push_back({"MethaneReleaseFromArcticOcean",
                 "Methane release from Arctic Ocean observed. Suspected melting of methane clathrates.", false,
                 "Ev_MethaneReleaseFromArcticOcean.bmp", O::Notification, {}, 5, false, -1, false,
                 {"Organic matter buried in anoxic environment turns slowly into methane.",
                  "In low temperatures and under high pressure of the ocean floor it turns into methane clathrates.",
                  "In order to remain stable this methane ice needs high pressure and low temperature.",
                  "As warming penetrates into the depths of the ocean, clathrates may destabilize.",
                  "Low-depth hydrates in the Arctic Ocean are especially vulnerable. They have just started to bubble."}});
    t.push_back({"OceanAcidity", "", false, "Ev_OceanAcidity.bmp", O::Notification, {}, 4});
    t.push_back({"MassExtinction", "", false, "Ev_MassExtinction.bmp", O::Habitat, {}, 5});
    return t;
}

// Builds the nuclear answers from the phase-out state. In state 0 the player may start a
// phase-out; in any other state the list opens with keeping the current policy, and only state 1
// can still be hastened to "now". The accident flag matters in state 0 alone.
std::vector<std::string> NuclearList(TfFunc& f, int p, int y, bool accident) {
    const int s = f.NuclearPhaseOutState(p, y);
    if (s != 0) {
        std::vector<std::string> l = {"Proceed with current policy"};
        if (s == 1) l.push_back("Phase-out nuclear tech. - now");
        return l;
    }
    std::vector<std::string> l = {"Do nothing"};
    // The extra entry shifts those after it. After an accident with a standard of 3, "gradually"
    // is at index 2; with a standard of 5, or after an event that is no accident, it is at index
    // 1. An index therefore doesn't identify a nuclear answer, and the text has to be compared.
    if (accident && f.GetValI(p, y, "NuclearPolicyStandard") < 5) l.push_back("Improve building standards");
    l.insert(l.end(), {"Phase-out nuclear tech. - gradually", "Phase-out nuclear tech. - 20 years",
                       "Phase-out nuclear tech. - now"});
    return l;
}

}  // namespace

const std::vector<EventInfo>& Catalogue() {
    // Built on the first call and kept until the program ends, so references and the pointers from
    // FindEvent stay valid. The rows copy the shared lists above, so the first call must come
    // after this file's static objects are initialised, not from a static initialiser elsewhere.
    static const std::vector<EventInfo> table = MakeCatalogue();
    return table;
}

// Scans the rows in order and compares the full name, case included. An unknown name gives null,
// which the caller must check; a found pointer refers to the shared table and must not be deleted.
const EventInfo* FindEvent(const std::string& name) {
    for (const EventInfo& e : Catalogue())
        if (name == e.name) return &e;
    return nullptr;
}

// Returns the text of the selected answer. A negative index, one past the end or an empty list
// gives an empty string, which matches no option, so the comparisons in LobbyOffered and PriceOf
// need no range check of their own. The static string keeps that returned reference valid;
// otherwise it points into options and lasts only until that list changes.
const std::string& PageChoice::Option() const {
    static const std::string none;
    if (selected < 0 || selected >= int(options.size())) return none;
    return options[std::size_t(selected)];
}

// Covers the first entry of both forms of NuclearList: "Do nothing" in state 0 and "Proceed with
// current policy" in the others. Every other text gives false, including "Improve building
// standards" and "Glad we have no nukes". Other events use the same two texts, so the answer has
// meaning for nuclear pages only.
bool KeepsNuclearPolicy(const std::string& option) {
    return option == "Do nothing" || option == "Proceed with current policy";
}

std::vector<std::string> OptionsOf(TfFunc& f, const EventInfo& e, int p, int y) {
    switch (e.options) {
    case Options::Fixed:
        // The iterator pair makes a fresh list of strings, so the caller can change its copy
        // without touching the table.
        return {e.fixedOptions.begin(), e.fixedOptions.end()};
    case Options::Notification:
        return {"Notification"};
    case Options::Nuclear:
        return NuclearList(f, p, y, false);
    case Options::Accident:
        return NuclearList(f, p, y, true);
    case Options::AccidentOther:
        // With less than one unit of good 4 extracted there is nothing to phase out, and one
        // remark is the whole list. Otherwise the player gets the same answers as after an
        // accident at home, improved standards included.
        if (f.GetExtraction(p, y, 4) < 1) return {"Glad we have no nukes"};
        return NuclearList(f, p, y, true);
    case Options::SeaWall:
        // Defences at or above the year's sea level leave every upgrade step open; a level already
        // above them leaves only evacuation or the largest step. Index 2 thus means +1.0m in the
        // first list and +2.0m in the second, which is why PriceOf goes by the text.
        if (f.GetValD(p, y, "SeaDefences") >= f.SeaLevelRise(y))
            return {"Do nothing", "Upgrade sea defences [+0.5m]", "Upgrade sea defences [+1.0m]",
                    "Upgrade sea defences [+1.5m]", "Upgrade sea defences [+2.0m]"};
        return {"Do nothing", "Evacuate coastal cities", "Upgrade sea defences [+2.0m]"};
    case Options::Habitat:
        switch (f.GetValI(p, y, "HabitatProtection")) {
        case 0:
            return {"Do nothing", "Let's do something", "Let's give them a real chance"};
        case 1:
            return {"Proceed with current policy", "Let's give them a real chance"};
        // Takes every value other than 0 and 1, so a policy above the known steps also ends up
        // with the single closing entry.
        default:
            return {"We have the best policy possible"};
        }
    }
    // Reached only when the kind matches no case above. The empty list makes Option() return an
    // empty string.
    return {};
}

// Fills in the page as it first appears, from the state stored in the model. The options and the
// selection must be set before the lobby test at the end, because LobbyOffered reads the selected
// text.
PageChoice StartChoice(TfFunc& f, const EventInfo& e, int p, int y) {
    PageChoice c;
    c.options = OptionsOf(f, e, p, y);
    c.selected = 0;
    // The stored level is held within 0 to 5, so a 7 would start the control at 5. Rows without
    // this control keep the default of PageChoice.
    if (e.warOnTerror) c.warOnTerror = std::clamp(f.GetValI(p, y, "WarOnTerror"), 0, 5);
    if (e.banArea >= 0) {
        // Only a stored value of exactly 1 counts as a ban. The ban starts equal to banExisting,
        // so the two differ only once the choice has been changed.
        c.banExisting = f.GetResearchBan(p, y, e.banArea) == 1;
        c.ban = c.banExisting;
    }
    if (e.lobby) c.lobby = f.GetValI(p, y, "NuclearPolicyLobbyOthers") == 1;
    // A stored lobby setting is dropped when the preselected answer does not allow it. In
    // phase-out state 0 the page opens on "Do nothing", so lobby starts false even if the model
    // holds 1; in state 1 it opens on "Proceed with current policy" and the stored 1 is kept.
    if (!LobbyOffered(f, e, c)) c.lobby = false;
    return c;
}

// Reads all the prices together, so PriceOf can work without the model. The player and year reach
// only the ActionCost prices; the pollution steps and the welfare raise are asked for without
// them.
ResponsePrices PricesOf(TfFunc& f, int p, int y) {
    ResponsePrices r;
    r.drought = f.ActionCost(p, y, "ProtectionDrought");
    r.floods = f.ActionCost(p, y, "ProtectionFlashFloods");
    r.air = f.PollutionAirStepCost();
    r.water = f.PollutionWaterStepCost();
    r.persistent = f.PollutionPersistentStepCost();
    // The order must agree with the texts in PriceOf, since both use the same index into
    // seaDefences: index 2 is SeaDefencesUpgr15 here and "+1.5m" there.
    static const char* const kUpgrades[4] = {"SeaDefencesUpgr05", "SeaDefencesUpgr10", "SeaDefencesUpgr15",
                                             "SeaDefencesUpgr20"};
    for (std::size_t i = 0; i < 4; ++i) r.seaDefences[i] = f.ActionCost(p, y, kUpgrades[i]);
    r.gtrDonation = f.ActionCost(p, y, "GTRBusinessDonation");
    r.welfare = f.WelfareRaiseCost();
    return r;
}

// No value means that the answer carries no price, which is different from a price of 0. Apart
// from the sea level events, the event name alone decides, because their lists have a single
// answer above index 0.
std::optional<int32_t> PriceOf(const ResponsePrices& r, const std::string& e, const PageChoice& c) {
    // Index 0 is the free answer in every priced event, and a negative index means nothing is
    // selected; neither goes on to the price lookup.
    if (c.selected <= 0) return std::nullopt;
    if (e == "Drought") return r.drought;
    if (e == "FlashFloods") return r.floods;
    if (e == "AirPollution") return r.air;
    if (e == "WaterPollution") return r.water;
    if (e == "PersistentPollution") return r.persistent;
    if (e == "DemandGTR") return r.gtrDonation;
    if (e == "WelfareRiseDemand") return r.welfare;
    if (e == "SeaLevelRise" || e == "AbruptSeaLevelRise") {
        static const char* const kUpgrades[4] = {"Upgrade sea defences [+0.5m]", "Upgrade sea defences [+1.0m]",
                                                 "Upgrade sea defences [+1.5m]", "Upgrade sea defences [+2.0m]"};
        // "Evacuate coastal cities" has an index above 0 but matches none of the four texts, so it
        // falls through to no price.
        for (std::size_t i = 0; i < 4; ++i)
            if (c.Option() == kUpgrades[i]) return r.seaDefences[i];
    }
    return std::nullopt;
}

// The lobby control needs a row that allows it, a game in which PlayingWorld is off, and an answer
// that sets a dated or immediate phase-out or keeps the current policy. It depends on the
// selection, so it has to be asked again whenever another answer is picked: moving from "now" to
// "gradually" withdraws it.
bool LobbyOffered(const TfFunc& f, const EventInfo& e, const PageChoice& c) {
    if (!e.lobby || f.PlayingWorld) return false;
    const std::string& o = c.Option();
    return o == "Phase-out nuclear tech. - 20 years" || o == "Phase-out nuclear tech. - now" ||
           o == "Proceed with current policy";
}

}  // namespace vd::events
