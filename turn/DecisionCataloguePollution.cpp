// The decision kinds of pollution, greenhouse gases, geoengineering, sea defences, protection
// against droughts and floods, and habitats.
#include "turn/DecisionKinds.h"

#include "model/TfFunc.h"
#include "rules/events/EventCatalogue.h"

#include <algorithm>
#include <cmath>

namespace turn::decision {

namespace {

// Names the picture in the view alone; the two faces travel with the arguments through Say. The
// name is taken as Latin-1, so it has to stay plain text.
void Picture(KindContext& c, const char* name) { c.view.picture = QString::fromLatin1(name); }

// The outlook factor: a consumerist society pollutes more with the same controls.
double OutlookFactor(const KindContext& c) { return Outlook(c) / 100.0 + 0.5; }

// The medical protection factor of persistent pollution by the region's level.
// A region's share of the world's emissions in percent; none while the world emits nothing.
double Share(double region, double world) { return world > 0 ? region * 100 / world : 0; }

// The level is held to 0..4, so a stored value outside the table reads the nearest end instead of
// memory beyond it. Level 0 leaves the consequences whole (1), level 2 cuts them to a quarter, and
// level 4 to 0.09.
double MedicalFactor(int level) {
    static constexpr double kFactor[5] = {1, 0.5, 0.25, 0.1, 0.09};
    return kFactor[std::clamp(level, 0, 4)];
}

}  // namespace

// ---- Pollution controls ----

void PollutionAirOrWater(KindContext& c) {
    // One part serves both kinds: whatever is not PollutionAir is treated as water, here and in
    // every branch below.
    const bool air = c.kind == DecisionKind::PollutionAir;
    // An outlook of 50 gives 1.0 and so changes nothing; 0 gives 0.5 and 100 gives 1.5.
    const double f = OutlookFactor(c);
    const auto base = [&] { return air ? c.f.AirPollution(c.p, c.y, 0) : c.f.WaterPollution(c.p, c.y, 0); };
    const auto now = [&] {
        return air ? c.f.AirEmissionFactor(c.p, c.y, false) : c.f.WaterEmissionFactor(c.p, c.y, false);
    };
    // The letter picks whose factor is worked out, "A" for air and "W" for water. This is the
    // factor the action would lead to, while the reading above is the one in force.
    const auto after = [&] { return c.f.ComputeEmissionFactor(c.p, c.y, air ? "A" : "W", false, "U", false); };
    c.Info(1, T("Base pollution: ") + Fixed(base, 0));
    c.Info(2, T("Current pollution controls: x") + Fixed(now, 4));
    c.Info(3, T("After action: x") + Fixed(after, 4));
    c.Info(4, T("Society's outlook: x") + Fixed(f, 2));
    // Controls, base and outlook are multiplied, once with the present factor and once with the
    // one after the action. With base 200, factors 0.5 and 0.4 and outlook factor 1.2, the line
    // reads 120 and then 96.
    c.Info(5, T("Resulting pollution: ") + Fixed([&] { return now() * base() * f; }, 0) + QStringLiteral("; ") +
                  T("After action: ") + Fixed([&] { return after() * base() * f; }, 0));
    if (air) {
        const bool climate = c.f.IsAvailable(c.p, c.y, "Climate");
        if (climate) c.Info(6, T("Note: Reduction of airborne aerosols will also reduce their cooling effects."));
        Say(c, {{"Factory and home owners treat our air as their sewer. This must change.",
                 "We will not have to live in a permanent smog and breathe toxic gases.",
                 "Pollution-related medical, agricultural and industrial expenses will fall.", nullptr},
                {"Pollution is irrelevant. It is a part of our industrial life.",
                 climate ? "Moreover, sulphur oxide emissions, blamed for acid rains, cool the climate."
                         : "We live longer and better lives than before.",
                 "Fighting pollution is an expensive waste of effort.", nullptr},
                "Face1a2.jpg", "Face2b1.jpg"});
        Picture(c, "Pollution-Air.jpg");
    } else {
        const double fallout = c.f.NuclearWarFallout(c.p, c.y);
        if (fallout > 0.5) c.Info(6, T("Nuclear fallout pollution: ") + Fixed(fallout, 0));
        Say(c, {{"Some businesses and people treat our rivers as sewers. This must change.",
                 "We will not have to drink stinking, contaminated water and eat toxic food.",
                 "Pollution-related medical, agricultural and industrial expenses will fall.", nullptr},
                {"Pollution is irrelevant. We live longer and better lives than before.",
                 "We can live with some pollution - it is a part of our industrial life.",
                 "Fighting pollution is an expensive waste of effort.", nullptr},
                "Face1a2.jpg", "Face2b1.jpg"});
        Picture(c, "Pollution-Water.jpg");
    }
}

// Shows controls before and after the action, then how strongly people feel the pollutants and
// what the ban does to contentment. Nothing is written to the model here. The two shared texts are
// built first because their line numbers depend on whether the whole world is played.
void PollutionPersistent(KindContext& c) {
    const double f = OutlookFactor(c);
    c.Info(1, T("Current pollution controls: x") + Fixed([&] { return c.f.PersistentEmissionFactor(c.p, c.y, false); }, 4));
    c.Info(2, T("After action: x") +
                  Fixed([&] { return c.f.ComputeEmissionFactor(c.p, c.y, "P", false, "U", false); }, 4));
    c.Info(3, T("Society's outlook: x") + Fixed(f, 2));
    // What people feel of the pollutants, less with biotechnology, welfare and medical care.
    const auto perceived = [&] {
        // This is the level that MedicalProtection offers as its options, so a choice made there
        // lowers the figure shown here.
        const double m = MedicalFactor(c.f.GetValI(c.p, c.y, "MedicalPersistentPollutionProtection"));
        // The scale starts at 3 and shrinks with each of the three remedies. With research level
        // 10, welfare 50 and medical level 1 it is 3 * e^-1 * e^-1 * 0.5, about 0.20; with all
        // three at 0 it stays 3.
        return 3 * vd::Exp(-c.f.GetResearchLevel(c.p, c.y, 0) / 10.0) * vd::Exp(-c.f.GetWelfare(c.p, c.y) / 50.0) * m;
    };
    const QString perceivedLine = T("Perceived consequences thanks to biotech and health care: x") + Fixed(perceived, 2);
    // The turning point is an outlook of 20. At 70 the ban costs 3 points of contentment, at 20 it
    // changes nothing, and at 0 it adds 1.2, in each case before HalvedUnderAutocracy has its say.
    const double contentment = HalvedUnderAutocracy(c, (Outlook(c) - 20) * -6.0 / 100);
    const QString contentmentLine =
        T("Ban on various chemicals will change contentment by ") + Fixed(contentment, 1);
    // A player who runs the whole world has no share of it to show, so that line is dropped and
    // the following ones move up.
    if (c.f.PlayingWorld == 1) {
        c.Info(4, perceivedLine);
        c.Info(6, T("GDP will shrink by 2%. "));
        c.Info(7, contentmentLine);
    } else {
        c.Info(4, T("Your global share: ") + Fixed([&] {
                      // The region's emissions are scaled by its outlook factor before they are
                      // set against the total of player 0: 30 with a factor of 1.2 against 400
                      // gives 9%. A world total of zero yields 0 instead of a division by zero.
                      return Share(c.f.GlobalPersistentEmissions(c.p, c.y) * f, c.f.GlobalPersistentEmissions(0, c.y));
                  }, 0) + QStringLiteral("%"));
        c.Info(5, perceivedLine);
        c.Info(7, T("GDP will shrink by 2%. "));
        c.Info(8, contentmentLine);
    }
    Say(c, {{"Biologically active chemicals accumulate in animals, mimic hormones and",
             "destroy our neural system, damaging our brains and reducing IQ.",
             "We kill ourselves and our babies in a covert, most insidious way.",
             "*NOTE: Consequences lag the emissions BY DECADES - we must act before!"},
            {"We cannot do this! How do you imagine testing thousands of synthetic",
             "compounds for, say, endocrine disruption, neural system damage or aggression rise?",
             "*NOTE: persistent pollutants are global - OUR action can only curb OUR emissions.",
             "*Let's rise welfare, providing medical services and develop biotechnology instead."},
            "Face1a2.jpg", "Face2b1.jpg"});
    Picture(c, "Pollution-Persistent.jpg");
}

// Unlike the plain pollution parts, this one writes the shown option into the model on each
// preparation and then reads cost and forecasts back. Reading the old level, writing the new one
// and forecasting must stay in that order.
void MedicalProtection(KindContext& c) {
    static const char* const kKey = "MedicalPersistentPollutionProtection";
    if (c.reset) {
        // The level in force is remembered before WriteOption below puts another one in its place;
        // read later, it could already be the previewed one.
        c.remembered.option = c.f.GetValI(c.p, c.y, kKey);
        // The position in the list is the level itself, so the order must match the table in
        // MedicalFactor, and the number of items must match the 5 given to WriteOption.
        c.Options({T("Don't provide medical protection"), T("Provide basic medical protection (cost 500/cap.)"),
                   T("Provide good medical protection (cost 1000/cap.)"),
                   T("Provide very good medical protection (cost 2000/cap.)"),
                   T("Provide the best available medical protection (cost 5000/cap.)")},
                  c.remembered.option);
    }
    // Set on every preparation, not just with reset, because the view starts with the list hidden.
    c.view.showOptions = true;
    // Has to come before the cost and the lines below: they are read from the model and would
    // otherwise describe the option shown before.
    rules::WriteOption(Preview::Keyed, kKey, c.f, c.p, c.y, c.option, c.remembered, 5);
    // The cost is kept as the base on the first preparation alone, when the option shown is still
    // the one in force; later choices change the cost but leave the base.
    c.SetCost(c.reset, c.f.ActionCost(c.p, c.y, kKey));
    // The third argument of PersistentPollution picks the effect: 2 gives the financial cost here,
    // 3 the social cost and 1 the amount used for fertility and for the mind.
    c.Info(1, T("Pollution financial cost") + QStringLiteral(": ") +
                  Fixed([&] { return std::nearbyint(c.f.PersistentPollution(c.p, c.y, 2, true)); }, 0));
    c.Info(2, T("Social cost") + QStringLiteral(": ") + QStringLiteral("-") +
                  Fixed([&] { return c.f.PersistentPollution(c.p, c.y, 3, true); }, 1));
    // The change runs from 0 without pollution towards -1, never reaching it: 500 gives 1 / 1.25 -
    // 1 = -0.2, and 2000 gives -0.5.
    c.Info(3, T("Fertility change") + QStringLiteral(": ") +
                  Fixed([&] { return 1 / (c.f.PersistentPollution(c.p, c.y, 1, true) / 2000 + 1) - 1; }, 1));
    // Pollution of every kind together dulls the mind, which makes research dearer.
    const double q = [&] {
        try {
            // A weighted mean in which persistent pollution counts three parts of five. Water 100,
            // air 150 and persistent 200 give (100 + 150 + 600) / 5 = 170.
            return (c.f.WaterPollution(c.p, c.y, 1) + c.f.AirPollution(c.p, c.y, 1) +
                    3 * c.f.PersistentPollution(c.p, c.y, 1, false)) /
                   5;
        } catch (const std::exception&) {
            // A reading that fails counts as no pollution. Zero is below the threshold that
            // follows, so the research line is left out and the rest of the dialog is still
            // filled.
            return 0.0;
        }
    }();
    // The threshold also keeps the forecast positive: the logarithm's result passes zero at about
    // 81, and below that the line would read as a plus sign before a negative number. At 100 the
    // formula gives about 1%, at 1000 about 16%.
    if (q > 100)
        c.Info(4, T("Pollution influences brain functions, lowers IQ. Research cost +") +
                      Fixed([&] { return std::nearbyint((vd::Ln(q / 2) / vd::Ln(5) - 2.3) * 10); }, 0) +
                      QStringLiteral("%"));
    Say(c, {{"Providing medical protection against this kind of pollution is very efficient",
             "and much more better for the economy than constraints limiting", "the chemical industry's activity.",
             nullptr},
            {"We spend money healing the symptoms, while the pollution continues", "and accumulates in the environment.",
             "I'm not sure whether it will be a good strategy in the long run.", nullptr},
            "Face2a1.jpg", "Face1b3.jpg"});
    Picture(c, "Pollution-Persistent-Med.jpg");
}

// ---- Greenhouse gases other than CO2 ----

void GreenhouseGas(KindContext& c) {
    // The index chooses the factor name below and the branch further down: 0 is methane, 1 nitrous
    // oxide, 2 the industrial gases. It goes into a table of three without being held to its
    // range, so this part must be given greenhouse gas kinds alone.
    const int gas = rules::GreenhouseGas(c.kind);
    static const char* const kFactorKinds[3] = {"G0", "G1", "G2"};
    // The factor is a fraction and is shown as a percentage, so 0.85 reads 85.0%.
    c.Info(1, T("Current emission intensity: ") +
                  Fixed([&] { return c.f.GreenhouseEmissionFactor(c.p, c.y, gas, false) * 100; }, 1) +
                  QStringLiteral("%"));
    c.Info(2, T("After action: ") +
                  Fixed([&] { return c.f.ComputeEmissionFactor(c.p, c.y, kFactorKinds[gas], false, "U", false) * 100; }, 1) +
                  QStringLiteral("%"));
    const bool region = c.f.PlayingWorld != 1;
    // The player number decides whose emissions are meant: c.p is the region itself, the shares
    // below divide by player 0, and the global methane line asks for player 99.
    auto emissions = [&](int player, const char* name) { return c.f.GetEmissions(player, c.y, name, true); };
    if (gas == 0) {
        if (region)
            c.Info(3, T("Your methane emissions: ") + Fixed([&] { return emissions(c.p, "CH4"); }, 0) +
                          QStringLiteral(" MtC"));
        c.Info(4, T("Global anthropogenic methane emissions: ") + Fixed([&] { return emissions(99, "CH4"); }, 0) +
                      QStringLiteral(" MtC"));
        // The two natural sources are added into one figure and kept apart from the anthropogenic
        // line, since the action works on emission controls and not on these.
        c.Info(5, T("Global additional methane emissions from wetlands, permafrost and hydrates: ") +
                      Fixed([&] { return c.f.NaturalMethane(c.y, 0) + c.f.NaturalMethane(c.y, 1); }, 0) +
                      QStringLiteral(" MtC"));
        c.Info(7, T("CH4 atmospheric lifetime: 12 years. Reduced to CO2."));
        Say(c, {{"Reducing methane emissions from agriculture, gas extraction and landfills",
                 "is much easier and cheaper than the transformation of our energy system.", nullptr, nullptr},
                {"Government should not interfere. My meat meals are my own business.",
                 "All this is too costly and would waste a lot of time and effort.", nullptr, nullptr},
                "Face1a2.jpg", "Face2b1.jpg"});
        Picture(c, "Pollution-OtherGHG-CH4.jpg");
    } else if (gas == 1) {
        if (region)
            c.Info(3, T("Your global share: ") +
                          Fixed([&] { return Share(emissions(c.p, "N2O"), emissions(0, "N2O")); }, 0) +
                          QStringLiteral("%"));
        c.Info(7, T("N2O atmospheric lifetime: 114 years."));
        Say(c, {{"Reducing nitrous oxide from agriculture, land use and industrial processess",
                 "is much easier and cheaper than the transformation of our energy system.", nullptr, nullptr},
                {nullptr, "All this is too costly and would waste a lot of time and effort.", nullptr, nullptr},
                "Face1a2.jpg", "Face2b1.jpg"});
        Picture(c, "Pollution-OtherGHG-N2O.jpg");
    } else {
        if (region)
            c.Info(3, T("Your global share: ") + Fixed([&] {
                          // Both groups are added before dividing, so each weighs by its amount.
                          // With 2 + 1 from the region and 20 + 10 from the world the share is
                          // 10%; averaging two separate shares would let the smaller group count
                          // too much.
                          return Share(emissions(c.p, "CFC") + emissions(c.p, "Oth"),
                                       emissions(0, "CFC") + emissions(0, "Oth"));
                      }, 0) + QStringLiteral("%"));
        c.Info(7, T("Atmospheric lifetimes (CFC, HCFC, CF4, C2F6, SF6, NF3,...): 100-30000 years."));
        Say(c, {{"Reducing emissions of industrial gases is much easier and cheaper",
                 "then transformation of our energy system.", "Their emission is low, but their warming potential is very high",
                 "and their lifetime may be very long, in many cases exceeding 1000 years."},
                {"These gases are used in many high-tech processes.", "Any attempt to limit their use will be costly.",
                 "Besides, apart from their warming potential, these gases are generally harmless.",
                 "All this is too costly and would waste a lot of time and effort."},
                "Face2a1.jpg", "Face1b2.jpg"});
        Picture(c, "Pollution-OtherGHG-CFC.jpg");
    }
}

// ---- Geoengineering ----

void GeoengineeringUp(KindContext& c) {
    // The level decides the caption: from 0 the project is begun, from every other level it is
    // stepped up.
    const int level = c.f.GetGeoengineering(c.p, c.y);
    c.view.caption = T(level != 0 ? "Ramp up geoengineering projects reducing warming"
                                  : "Initiate geoengineering projects reducing warming");
    c.Info(1, T("Current level: ") + QString::number(level));
    // The amount is the cost already on the OK button; this part sets no cost of its own.
    c.Info(2, T("Funds [") + Fixed(c.cost, 0) + T("] will be deduced every turn"));
    c.Info(3, T("This will decrease radiative forcing by 0.25 W/m2"));
    Say(c, {{"We can keep Earth climate stable without deep reductions in GHGs' emissions.",
             "Maybe this will not stop ocean acidification, but temperature rise will go down.", nullptr, nullptr},
            {"The more we mess with environment the higher indirect costs will be.",
             "We will disturb the weather patterns, risking our agriculture.",
             "CO2 will remain in atmosphere for millennia. If we ever stop geoengineering",
             "temperature will rise rapidly, leading to catastrophic warming. It's a risky path."},
            "Face2a1.jpg", "Face1b2.jpg"});
    Picture(c, "Geoengineering.jpg");
}

// The counterpart of GeoengineeringUp, with the same lines and picture and the opposite signs. The
// argument for stepping down is fixed, while the answer to it depends on how warm the world has
// become.
void GeoengineeringDown(KindContext& c) {
    const int level = c.f.GetGeoengineering(c.p, c.y);
    // From level 1 the next step down ends the projects, hence the different caption; higher
    // levels are merely reduced.
    c.view.caption = T(level == 1 ? "Stop geoengineering projects" : "Decrease intensity of geoengineering projects");
    c.Info(1, T("Current level: ") + QString::number(level));
    // Stepping down carries a negative cost, so the sign is turned to show a saving: a cost of
    // -300 reads as 300.
    c.Info(2, T("Funds [") + Fixed(-c.cost, 0) + T("] will be saved every turn"));
    c.Info(3, T("The radiative forcing will rise by 0.25 W/m2"));
    const char* const pro[4] = {"This project is very costly and demands constant effort.",
                                "People will not like this, as well as white skies and acid rains.",
                                "Let's reduce emissions instead.", nullptr};
    // Above 4 degrees the right face warns of catastrophe; at exactly 4 or less it agrees with
    // stopping and pleads other needs.
    if (c.f.GetTempChange(c.y) > 4)
        Say(c, {{pro[0], pro[1], pro[2], pro[3]},
                {"Emissions reductions alone will not suffice.", "The warming level is getting dangerous.",
                 "Cancelling cooling operation right now may lead to catastrophe!", nullptr},
                "Face1a2.jpg", "Face2b1.jpg"});
    else
        Say(c, {{pro[0], pro[1], pro[2], pro[3]},
                {"This warming is not that bad, let's stop geoengineering.", "We have other, critically urgent, needs.",
                 nullptr, nullptr},
                "Face1a2.jpg", "Face2b1.jpg"});
    Picture(c, "Geoengineering.jpg");
}

// ---- Sea defences and protection against droughts and floods ----

void SeaDefences(KindContext& c) {
    // Entry i belongs to an upgrade of i * 0.5 m and completes the name of both the upgrade and
    // the maintenance action. Option 3 gives "SeaDefencesUpgr15" and +1.5 m, so the list, this
    // table and the step of 0.5 must change together.
    static const char* const kSuffix[5] = {"00", "05", "10", "15", "20"};
    if (c.reset) {
        // The options are additions to the defences and not levels, so the dialog opens on "don't
        // upgrade" whatever height already stands.
        c.remembered.option = 0;
        c.Options({T("Don't upgrade sea defences"), T("Upgrade sea defences [+0.5m]"), T("Upgrade sea defences [+1.0m]"),
                   T("Upgrade sea defences [+1.5m]"), T("Upgrade sea defences [+2.0m]")},
                  0);
    }
    c.view.showOptions = true;
    // Held to 0..4 because it is used as an index into the suffixes.
    const int i = std::clamp(c.option, 0, 4);
    // Not upgrading is free and asks the model for no upgrade cost, though its maintenance is
    // still looked up below under "00".
    c.SetCost(c.reset, i == 0 ? 0 : c.f.ActionCost(c.p, c.y, std::string("SeaDefencesUpgr") + kSuffix[i]));
    const double defences = c.f.GetValD(c.p, c.y, "SeaDefences");
    const auto metres = [&](double x) { return QString::fromStdString(vd::events::Metres(c.f, x)); };
    c.Info(1, T("Current sea level: ") + metres(c.f.SeaLevelRise(c.y)));
    c.Info(2, T("Current sea defences: ") + metres(defences));
    // The height after the upgrade is calculated here and not previewed in the model: defences of
    // 1.0 m with option 3 show 2.5 m.
    c.Info(3, T("Sea defences after upgrade: ") + metres(defences + i * 0.5));
    c.Info(4, T("Maintenance cost: ") +
                  Fixed(c.f.ActionCost(c.p, c.y, std::string("SeaDefencesMaintenance") + kSuffix[i]), 0) +
                  T("/turn"));
    Say(c, {{"Cheap fossil fuels allowed us to grow a powerful economy.", "Building sea barriers is a peace of cake.",
             "Slow sea rise gives us plenty of time to prepare.", nullptr},
            {"Wouldn't it be better to cure the disease, not the symptoms?",
             "We should focus our efforts on the reduction of greenhouse gases emissions.",
             "We are only buying time and risk even worse catastrophe.",
             "What if we build 50 m high walls around continents, and THEN they collapse?"},
            "Face2a1.jpg", "Face1b2.jpg"});
    Picture(c, "Dec_SeaLevelDefences.jpg");
}

void DisasterProtection(KindContext& c) {
    // Whatever is not the drought kind is treated as flood protection, for the level, the
    // arguments and the picture alike.
    const bool drought = c.kind == DecisionKind::DroughtPreparation;
    c.Info(1, T("Current level: ") + Fixed([&] {
                  return drought ? c.f.GetProtectionDrought(c.p, c.y, true) : c.f.GetProtectionFlashFloods(c.p, c.y, true);
              }, 1));
    c.Info(2, T("Note: protections will slowly deteriorate and will require restoration"));
    if (drought) {
        Say(c, {{"Record droughts may destroy our crops.", "Let's enhance our irrigation and water storage systems.",
                 nullptr, nullptr},
                {"Record droughts are very rare.", "Our current irrigation systems worked well for decades.", nullptr,
                 nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
        Picture(c, "Prot_Drought.jpg");
    } else {
        Say(c, {{"Record precipitation may flood our towns and destroy our crops.",
                 "Let's wisely develop our infrastructure, plant forests and build levees.", nullptr, nullptr},
                {"Record floods are very rare.", "Our current protections will be enough. We should not bother.",
                 nullptr, nullptr},
                "Face1a1.jpg", "Face2b1.jpg"});
        Picture(c, "Prot_FlashFloods.jpg");
    }
}

// ---- Habitats ----

void Habitats(KindContext& c) {
    // The forecasts follow from the option shown and the region's outlook; this part does not
    // write the option into the model. The arguments also depend on the protection of the turn
    // before, so the same option can be defended from either side.
    static const char* const kKey = "HabitatProtection";
    if (c.reset) {
        c.remembered.option = c.f.GetValI(c.p, c.y, kKey);
        c.Options({T("No protection"), T("Create small reserves"), T("Put aside 20% of lands and 50% of oceans for nature")},
                  c.remembered.option);
        // Zero means the policy is free to change. The lock is looked up with reset alone; later
        // preparations leave these settings unset, which keeps them as they are.
        const int locked = c.f.PolicyLockedUntil(c.p, c.y, kKey);
        c.view.optionsEnabled = locked == 0;
        if (locked != 0) {
            // The number in the caption is the returned value plus 5, the length of one turn as in
            // the look back below: 2030 would read 2035.
            c.view.okCaption = T("Changes in protection in progress") + QStringLiteral(". ") +
                               T("You will be able to change the policy in ") + QString::number(locked + 5);
            c.view.lockChoice = true;
        }
    }
    c.view.showOptions = true;
    // The protection of the turn before; none in the scenario's first turn.
    const int before = c.f.GetStartYear() < c.y ? c.f.GetValI(c.p, c.y - 5, kKey) : 0;
    // The outlook pulls in opposite directions: a high one makes dropping protection welcome and
    // strict protection unpopular.
    const int o = Outlook(c);
    // Lines of one option are cleared when another is shown, so that no forecast of another
    // option stays behind.
    static const char* const kHuman[4] = {"Who is more important: a human or a frog?",
                                          "We need all this lands for agriculture, mines, cities and so on.",
                                          "Environment protection, especially too strict, harms our economy.", nullptr};
    // Both sets of arguments fill three lines and leave the fourth free, so each case can add its
    // own closing remark and swap the sides without repeating the rest.
    static const char* const kNature[4] = {"We are dependent on the whole ecosystem - we will not be OK when it dies.",
                                           "Besides, what it is worth a moral system, that says that a few generations of",
                                           "a single species can destroy the future of many others.", nullptr};
    if (c.option == 0) {
        c.Info(1, T("GDP will not be modified"));
        // Neutral at an outlook of 70: at 90 contentment rises by 0.4, at 30 it falls by 0.8,
        // before any halving.
        c.Info(2, ContentmentLine(c, HalvedUnderAutocracy(c, (o - 70) * 2.0 / 100)));
        c.ClearInfo({3, 4});
        Say(c, {{kHuman[0], kHuman[1], kHuman[2], nullptr}, {kNature[0], kNature[1], kNature[2], nullptr},
                "Face2a1.jpg", "Face1b2.jpg"});
    } else if (c.option == 1) {
        c.Info(1, T("GDP will be decreased by ") + T("-2%."));
        c.Info(2, T("GDP growth will go down by -0.15%/y."));
        c.Info(3, ContentmentLine(c, 0));
        c.ClearInfo({4});
        // Coming from no protection, small reserves are a gain and nature's side speaks for them.
        // Otherwise the human side argues for them and nature's side objects, with a closing
        // remark that differs for reserves already in place.
        if (before == 0)
            Say(c, {{kNature[0], kNature[1], kNature[2],
                     "This is a step in good direction. Please, consider even better protection."},
                    {kHuman[0], kHuman[1], kHuman[2], "OK, lets leave those frogs some land, but no more."},
                    "Face1a2.jpg", "Face2b1.jpg"});
        else
            Say(c, {{kHuman[0], kHuman[1], kHuman[2],
                     before == 1 ? "OK, lets leave those frogs some land, but no more."
                                 : "Finally, we leave those plants and animals enough land to survive."},
                    {kNature[0], kNature[1], kNature[2], "This puny preserves will not be enough."},
                    "Face2a1.jpg", "Face1b2.jpg"});
    } else {
        // Every index other than 0 and 1 lands here. All four lines are set, so nothing of another
        // option needs clearing.
        c.Info(1, T("GDP will be decreased by ") + T("-10%."));
        c.Info(2, T("GDP growth will go down by -0.6%/y."));
        // Neutral at an outlook of 30: at 80 contentment falls by 1.0, at 10 it rises by 0.4,
        // before any halving.
        c.Info(3, ContentmentLine(c, HalvedUnderAutocracy(c, (30 - o) * 2.0 / 100)));
        c.Info(4, T("NOTE: Financial crisis is very likely - stimulate the economy!"), true);
        Say(c, {{kNature[0], kNature[1], kNature[2], "It's great that we have finally decided to protect the life on Earth."},
                {kHuman[0], kHuman[1], kHuman[2], "This is way to much, our economy will suffer greatly!"},
                "Face1a2.jpg", "Face2b1.jpg"});
    }
    Picture(c, "Prot_Habitats.jpg");
}

}  // namespace turn::decision
