// The consequence lines of every event page: what the selected response will cost and change.
// They read the state saved when the screen was prepared (the snapshot year), so that a preview
// never counts the responses being tried.
#include "rules/events/EventCatalogue.h"

#include "model/ModelServices.h"
#include "model/Numeric.h"
#include "model/TfFunc.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vd::events {

namespace {

// Writes the lines of one page; line numbers count from 1 as the page names its labels.
class Lines {
public:
    // A negative count is raised to 0 before the cast, because a negative int turned into
    // std::size_t would ask for an enormous vector. Every line starts as an empty string, so
    // whatever a page function skips is shown as an empty line.
    Lines(TfFunc& f, int count) : f_(f), lines_(std::size_t(std::max(count, 0))) {}
    // A line number outside 1..size is dropped silently. On a page of five lines Set(5, ...) fills
    // the last element and Set(6, ...) does nothing, so a sentence added below needs the line
    // count in the event's table entry to be large enough, or it will not appear.
    void Set(int n, const std::string& text) {
        if (n >= 1 && n <= int(lines_.size())) lines_[std::size_t(n - 1)] = text;
    }
    // A fixed sentence, in the player's language.
    void Fixed(int n, const char* text) { Set(n, f_.Tr(text)); }
    // Moves the vector out instead of copying it, so this has to be the last call on the object.
    // PageLines makes it at each of its returns.
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    // Held by reference: the model has to outlive this object, which PageLines creates and drops
    // within one call.
    TfFunc& f_;
    std::vector<std::string> lines_;
};

// Short name for the display formatter, so that numbers built into sentences here go through the
// same routine as those written by Metres.
std::string Num(double x, int decimals) { return FormatDisplayReal(x, decimals); }

// The model writes its text through an out parameter; this turns it into a return value, so that
// the wording of a contentment change can be used inside an expression.
std::string Contentment(TfFunc& f, double x) {
    std::string text;
    f.ContentmentChangeText(x, text);
    return text;
}

// The contentment text is appended after the fear sentence even when x is 0, which is how an
// immediate phase-out can still read as a scared population with no change in contentment.
std::string Scared(TfFunc& f, double x) { return f.Tr("People are scared.") + " " + Contentment(f, x); }

// EventImpact gives the share that remains, not the share lost, hence 1 - x. A population factor
// of 0.9 and a GDP factor of 0.75 read as 10% killed and GDP falling by 25%. The last argument is
// the response, fixed at 0 here, so the losses shown are the same whatever the player selects.
std::string Losses(TfFunc& f, int p, int y, const std::string& e) {
    const double pop = f.EventImpact(p, y, e, "Pop", 0);
    const double gdp = f.EventImpact(p, y, e, "GDP", 0);
    const double infra = f.EventImpact(p, y, e, "Infrastructure", 0);
    return Num(100 * (1 - pop), 0) + f.Tr("% killed; GDP falls by ") + Num(100 * (1 - gdp), 0) + "%; " +
           Num(100 * (1 - infra), 0) + f.Tr("% infrastructure destroyed.");
}

// 0 "keep the policy", 1 gradually, 2 in 20 years, 3 now, -1 anything else.
int PhaseOut(const std::string& o) {
    // The comparison is made on the English option texts, not on translations, so a change of
    // wording in the event table has to be repeated here. Otherwise the option falls through to
    // -1, which the war and terror pages treat like keeping the policy and the accident pages do
    // not.
    if (KeepsNuclearPolicy(o)) return 0;
    if (o == "Phase-out nuclear tech. - gradually") return 1;
    if (o == "Phase-out nuclear tech. - 20 years") return 2;
    if (o == "Phase-out nuclear tech. - now") return 3;
    return -1;
}

// Gives the height in metres that an option adds, and 0 for every other text, including an empty
// one. The sea level pages read that 0 as "no upgrade selected".
double SeaUpgrade(const std::string& o) {
    if (o == "Upgrade sea defences [+0.5m]") return 0.5;
    if (o == "Upgrade sea defences [+1.0m]") return 1.0;
    if (o == "Upgrade sea defences [+1.5m]") return 1.5;
    if (o == "Upgrade sea defences [+2.0m]") return 2.0;
    return 0;
}

// The upgrade's place among the four prices.
std::size_t SeaUpgradeIndex(double u) {
    // Exact comparison works because the values are the literals returned by SeaUpgrade, and each
    // of them is exact in binary. The final return also catches 0, so callers first check that an
    // upgrade is selected; otherwise they would quote the price of the +2.0 m one.
    if (u == 0.5) return 0;
    if (u == 1.0) return 1;
    if (u == 1.5) return 2;
    return 3;
}

// The ban box's line: the ban chosen now, or the one already in force.
void BanLine(Lines& l, int n, const PageChoice& c, const char* fresh, const char* existing) {
    // With the box unticked the line stays empty. banExisting matters only for a ticked box, where
    // it chooses between announcing a new ban and recalling the old one.
    if (!c.ban) return;
    l.Fixed(n, c.banExisting ? existing : fresh);
}

// Writes nothing unless the box is ticked. The caller picks a line number above those its own text
// uses, since a second Set on the same line would replace the first.
void LobbyLine(Lines& l, int n, const PageChoice& c) {
    if (c.lobby) l.Fixed(n, "Contentment +1, in regions operating nuclear power plants contentment -1");
}

// The accidents' severity as the pages preview it: log10 of the units + 1, a fifth of them in
// world play.
double AccidentSeverity(TfFunc& f, int p, int y) {
    // The added 1 keeps the logarithm defined without any units: Log10(1) is 0, so outside world
    // play the severity is then 0 as well.
    double n = f.GetExtraction(p, y, 4) + 1;
    if (f.PlayingWorld) n /= 5;
    // With 99 units and 4 accidents the result is Sqrt(4) * Log10(100) = 4. In world play the 100
    // becomes 20 and the result about 2.6.
    return Sqrt(f.NuclearAccidentsTotal(0, y)) * Log10(n);
}

// Both responses show the same yield loss; paying softens the contentment loss and adds the cost.
// The formulas join two terms: one set by protection and one that grows with warming but levels
// off, because t is squared both above and below the fraction line.
void DroughtLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y, const ResponsePrices& prices) {
    // Cooling counts as no warming. Without the lower limit a negative t would still be squared
    // and add to the losses.
    const double t = std::max(f.GetTempChange(y - 1), 0.0);
    // Geoengineering is subtracted from the protection, so the difference can reach zero or less.
    // The floor of 0.5 keeps 10 / d finite, at most 20, and the denominators below positive.
    const double d = std::max(2 * (f.GetProtectionDrought(p, kSnapshotYear1, true) - f.GetGeoengineering(p, kSnapshotYear1)), 0.5);
    // For t = 1 and d = 2 this is 10 / 2 + 90 / 2.3², about 5 + 17 = 22, shown as a yield change
    // of -22.0%. Without warming just the first term is left.
    const double loss = 10 / d + 90 * t * t / ((t + 0.3 + d / 2) * (t + 0.3 + d / 2));
    // Runs from -1 without warming towards -6, which it does not reach. For t = 1 and d = 2 it is
    // -1 - 5 / 3.5², about -1.41.
    const double m = -1 - 5 * t * t / ((t + 2 + d / 4) * (t + 2 + d / 4));
    const std::string yields = f.Tr("Yields will go down this turn by -") + Num(loss, 1) + "%";
    // Position 0 is the response that costs nothing; every other position is shown as the paid
    // one. The order of the options in the event table has to agree with this.
    if (c.selected == 0) {
        l.Set(1, Contentment(f, m));
        l.Set(2, yields);
        return;
    }
    // The price comes from the table computed before any response of the turn, not from the state
    // read here, so it stays equal to the amount booked.
    l.Set(1, f.Tr("This will cost us ") + Num(prices.drought, 0));
    // Paying takes 30% off the contentment loss: -1.41 becomes about -0.99.
    l.Set(2, Contentment(f, 0.7 * m));
    l.Set(3, yields);
    l.Fixed(4, "We will be better prepared for future droughts");
}

// Built like the drought page with its own constants: geoengineering plays no part, and the page
// also states a fixed fall in GDP, the same for both responses.
void FloodLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y, const ResponsePrices& prices) {
    const double t = std::max(f.GetTempChange(y - 1), 0.0);
    // The floor of 0.5 keeps d positive, and with it the denominators of both formulas.
    const double d = std::max(2 * f.GetProtectionFlashFloods(p, kSnapshotYear1, true), 0.5);
    // Starts at 10 without warming and stays below 60. For t = 1 and d = 2 it is 50 / 2.5² + 10 =
    // 18.
    const double loss = 50 * t * t / ((t + 0.5 + d / 2) * (t + 0.5 + d / 2)) + 10;
    const double m = -1 - 4 * t * t / ((t + 2 + d / 4) * (t + 2 + d / 4));
    const std::string yields = f.Tr("Yields will go down this turn by -") + Num(loss, 1) + "%";
    if (c.selected == 0) {
        l.Set(1, Contentment(f, m));
        l.Set(2, yields);
        l.Set(3, f.Tr("GDP will be decreased by ") + "-2%");
        return;
    }
    l.Set(1, f.Tr("This will cost us ") + Num(prices.floods, 0));
    l.Set(2, Contentment(f, 0.7 * m));
    l.Set(3, f.Tr("GDP will be decreased by ") + "-2%, " + yields);
    l.Fixed(4, "We will be better prepared for future flash floods");
}

// The contentment of a reform, halved when negative under despotism.
double ReformContentment(TfFunc& f, int p, double x) {
    // A change of -0.4 becomes -0.2 under policy 0, while +0.3 stays as it is. The demand pages
    // for energy taxes and for flexible factories pass their result through here.
    if (x < 0 && f.GetGovtPolicy(p, kSnapshotYear1) == 0) x /= 2;
    return x;
}

void WarNuclearLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y) {
    const double con = f.EventImpact(p, y, "WarNuclear", "Contentment", 0);
    const int k = PhaseOut(c.Option());
    // Also takes -1, so an option that is no phase-out step gets the text for keeping the policy.
    if (k <= 0) {
        l.Fixed(1, "We will surely be wiser now. Of course we will never use nuclear missiles again.");
        l.Set(2, Losses(f, p, y, "WarNuclear"));
        l.Fixed(3, "Omnipresent radioactive radiation, pollution rises, yields fall.");
        l.Set(4, Scared(f, con - 3));
    } else {
        // Indexed directly by the phase-out step 1..3; the empty entry fills place 0, which the
        // branch above has already handled.
        static const char* const first[] = {"", "No new nuclear power plants will be build.",
                                            "No new will be build, all existing will be closed in 20 years.",
                                            "No new will be build, all existing will be closed immediately."};
        l.Fixed(1, first[k]);
        l.Fixed(2, "Decision may be revoked after 50 years.");
        l.Set(3, Losses(f, p, y, "WarNuclear"));
        l.Fixed(4, "Omnipresent radioactive radiation, pollution rises, yields fall.");
        // With k = 1, 2, 3 the extra loss on top of the war's own impact is 2, 1 and 0, against 3
        // when the policy is kept.
        l.Set(5, Scared(f, con - 3 + k));
    }
    BanLine(l, 6, c, "Nuclear research will be banned. This will greatly reduce chances of future attack.",
            "Nuclear research already banned. This already reduces chances of attacks.");
    LobbyLine(l, 7, c);
}

// The page for a nuclear war elsewhere: no losses are listed and the contentment change does not
// depend on the war's impact. It is -3 when the policy is kept, then -2, -1 and 0 for the
// phase-out steps. There is a ban line but no lobby line.
void WarNuclearOtherLines(TfFunc& f, Lines& l, const PageChoice& c) {
    const int k = PhaseOut(c.Option());
    if (k <= 0) {
        l.Fixed(1, "We are wiser then them. Of course we will never use nuclear missiles.");
        l.Set(2, Scared(f, -3));
    } else {
        static const char* const third[] = {"", "Nuclear plants in operation will work until scheduled decommission time.",
                                            "All existing nuclear power plants will be closed in 20 years.",
                                            "All existing nuclear power plants will be closed immediately."};
        l.Fixed(1, "No new nuclear power plants will be build.");
        l.Fixed(2, "Decision may be revoked after 50 years.");
        l.Fixed(3, third[k]);
        l.Set(4, Scared(f, -3 + k));
    }
    BanLine(l, 5, c, "Nuclear research will be banned. This will reduce chances of future nuclear wars.",
            "Nuclear research already banned. This already reduces chances of nuclear wars.");
}

// The accident pages; divisor 2 for one's own accident, 4 for one in another region.
void AccidentLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y, double divisor, bool own) {
    const std::string& o = c.Option();
    // Handled first and left at once: a region without nuclear units gains contentment, and
    // neither severity, phase-out nor lobbying has a place on its page.
    if (o == "Glad we have no nukes") {
        l.Fixed(1, "We have no nuclear power plants. Your society is really glad about it.");
        l.Set(2, Contentment(f, 2));
        return;
    }
    const double e = AccidentSeverity(f, p, y);
    const int k = PhaseOut(o);
    // One's own accident opens with its explanation; the other region's begins with the change.
    const int shift = own ? 1 : 0;
    // Tests for exactly 0, unlike the war pages, because PhaseOut returns -1 for "Improve building
    // standards", which has its own branch below.
    if (k == 0) {
        if (own) l.Fixed(1, "It was just a coincidence of almost impossible factors and bad luck.");
        // With a severity of 4 this is -(4 + 3) / 2 = -3.5 for one's own accident and -7 / 4 =
        // -1.75 for one elsewhere. Better standards replace the 3 by 1, and a gradual phase-out
        // drops it.
        l.Set(1 + shift, Contentment(f, -(e + 3) / divisor));
        l.Fixed(2 + shift, "Building new nuclear power plants will decrease contentment.");
    } else if (o == "Improve building standards") {
        // Shows the level after the improvement, one above the saved one: a stored 2 is announced
        // as 3.
        l.Set(1, f.Tr("Minimal security standards level will rise to ") +
                     std::to_string(f.GetValI(p, kSnapshotYear1, "NuclearPolicyStandard") + 1));
        l.Set(2, Contentment(f, -(e + 1) / divisor));
        l.Fixed(3, "Building new nuclear power plants will decrease contentment.");
    } else if (k > 0) {
        l.Fixed(1, "No new nuclear power plants will be build.");
        l.Fixed(2, "Decision may be revoked after 50 years.");
        if (k == 1) {
            l.Set(3, Contentment(f, -e / divisor));
            l.Fixed(4, "After phase-out is completed accidents in other regions will increase contentment.");
        } else if (k == 2) {
            l.Fixed(3, "All existing nuclear power plants will be closed in 20 years.");
            l.Fixed(4, "After phase-out is completed accidents in other regions will increase contentment.");
        } else {
            l.Fixed(3, "All existing nuclear power plants will be closed immediately.");
            l.Fixed(4, "Accidents in other regions will increase contentment.");
        }
    }
    if (own) LobbyLine(l, 5, c);
}

void TerrNuclearLines(TfFunc& f, Lines& l, const PageChoice& c, bool own) {
    const int k = PhaseOut(c.Option());
    if (k <= 0) {
        if (own) {
            l.Fixed(1, "Let's assume it is a one time low-probability event.");
            l.Set(2, Scared(f, -5));
        } else {
            l.Fixed(1, "Nuclear explosion destroys a large city. Fortunately not ours.");
            l.Fixed(2, "Let's assume it is a one time low-probability event.");
            l.Set(3, Scared(f, -3));
        }
    } else {
        static const char* const first[] = {"", "No new nuclear power plants will be build.",
                                            "No new will be build, all existing will be closed in 20 years.",
                                            "No new will be build, all existing will be closed immediately."};
        l.Fixed(1, first[k]);
        l.Fixed(2, "Decision may be revoked after 50 years.");
        if (own) {
            // Indexed by the phase-out step: -3 gradually, -2 in 20 years, 0 now, against -5 when
            // the policy is kept. Place 0 is not read.
            static const double scared[] = {0, -3, -2, 0};
            l.Set(3, Scared(f, scared[k]));
        } else if (k < 3) {
            // Elsewhere the steps give -2 and -1. An immediate phase-out leaves out the fear
            // sentence altogether and reports a change of 0.
            l.Set(3, Scared(f, k == 1 ? -2 : -1));
        } else {
            l.Set(3, Contentment(f, 0));
        }
    }
    BanLine(l, 4, c, "Nuclear research will be banned. This will greatly reduce chances of future attack.",
            "Nuclear research already banned. This already reduces chances of attacks.");
    if (own) LobbyLine(l, 5, c);
}

// Handles the outbreak at home and the one in another region, told apart by the event identifier.
// The two pages differ in the opening lines; the rates come from the impact stored under the given
// identifier.
void VirusLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y, const std::string& e) {
    // The position serves as the response index of EventImpact: 0 is living as usual, 1 is staying
    // at home. The clamp keeps any other position within these two.
    const int k = std::clamp(c.selected, 0, 1);
    // As on the war pages, the impact is the share that survives: a factor of 0.97 gives a death
    // rate of 3%.
    const double death = 100 * (1 - f.EventImpact(p, y, e, "Pop", k));
    const double loss = 100 * (1 - f.EventImpact(p, y, e, "GDP", k));
    const char* created = "We don't know who is responsible, but we are absolutely sure the virus was created artificially.";
    if (e == "DeadlyVirus") {
        l.Fixed(1, created);
        l.Fixed(2, "Long incubation period without distinct symptoms and airborne transmission allow it to spread.");
    } else {
        l.Fixed(1, "A deadly virus appeared in another region. We can prepare, but cannot avoid the plague.");
        l.Fixed(2, created);
    }
    const std::string rates = f.Tr("Death rate: ") + Num(death, 0) + f.Tr("%. GDP loss: ") + Num(loss, 0) + "%";
    l.Set(3, k == 0 ? f.Tr("Let's try to live as usually.") + " " + rates : f.Tr("Everybody stays home. ") + rates);
    BanLine(l, 5, c, "Genetic modifications will be banned. This will greatly reduce chances of future plagues.",
            "Genetic modifications already banned. This already reduces chances of plagues.");
}

// Shared by the three pollution events; the caller supplies the event's own contentment loss and
// price. The loss arrives as the size of the drop and is negated here. Paying avoids it, so the
// second branch reports a change of 0.
void PollutionLines(TfFunc& f, Lines& l, const PageChoice& c, double loss, int32_t cost) {
    if (c.selected == 0) {
        l.Fixed(1, "People feel ignored. Pollution discontentment will double.");
        l.Set(2, Contentment(f, -loss));
    } else {
        l.Set(1, f.Tr("This will cost us ") + Num(cost, 0));
        l.Set(2, Contentment(f, 0));
    }
}

// Compares the rise of the sea in year y with the saved height of the defences. Without an upgrade
// the page judges the present margin; with one it states the cost and the gain in contentment. The
// closing warning applies to both cases.
void SeaLevelLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y, const ResponsePrices& prices) {
    const double r = f.SeaLevelRise(y);
    const double h = f.GetValD(p, kSnapshotYear1, "SeaDefences");
    const double u = SeaUpgrade(c.Option());
    l.Set(1, f.Tr("Sea level rise: ") + Metres(f, r) + "; " + f.Tr("Sea defences: ") + Metres(f, h));
    if (u == 0) {
        if (h > r) {
            l.Fixed(2, "Our sea defences have proven to be sufficient - for now.");
            // A margin of up to 1.5 m counts as small. With a rise of 1.0 m, defences of 2.5 m
            // still get the caution and defences of 2.6 m do not.
            if (r + 1.5 >= h) {
                l.Fixed(3, "Safety margin is not very big. In case of a rapid sea level rise our defences may fail.");
                l.Fixed(4, h > 3 ? "If our high sea walls are ever breached, coastal cities will become sea-floor immediately."
                                 : "As long as our sea walls are not very high, flooding will be 'only' severe, not devastating.");
            } else {
                l.Fixed(3, "Safety margin may should be enough to protect us from further sea level rise for some more time.");
            }
        } else {
            l.Fixed(2, "Sea defences are unadequate. We must rise them immediately!");
            l.Fixed(3, "If you won't upgrade the sea walls, flooding costs will be enormous.");
            l.Fixed(4, "Situation may only get worse in the future.");
        }
    } else {
        l.Set(2, f.Tr("Upgrade of sea defences will cost ") + std::to_string(prices.seaDefences[SeaUpgradeIndex(u)]));
        // The gain equals the metres added: the +1.5 m upgrade brings +1.5 contentment.
        l.Set(3, Contentment(f, u));
        l.Fixed(4, "We will be better prepared for future sea level rise.");
    }
    // Tests the height after the selected upgrade. With a rise of 2.2 m and defences of 0.5 m,
    // +1.5 m gives 2.0 and the warning appears; +2.0 m gives 2.5 and it does not.
    if (h + u < r) l.Fixed(5, "WARNING: Planned upgrades not sufficient to prevent the disaster!");
}

// Splits on whether the saved defences hold. If they do, the page judges the remaining margin and
// returns early; if not, it lists the losses, which depend on the rise and on whether the coast is
// evacuated.
void AbruptSeaLevelLines(TfFunc& f, Lines& l, const PageChoice& c, int p, int y, const ResponsePrices& prices) {
    const double r = f.SeaLevelRise(y);
    const double h = f.GetValD(p, kSnapshotYear1, "SeaDefences");
    const std::string& o = c.Option();
    if (h >= r) {
        l.Set(1, f.Tr("Sea level rise: ") + Metres(f, r) + "; " + f.Tr("Sea defences height: ") + Metres(f, h));
        l.Fixed(2, "In spite of a rapid 1m sea level rise, our sea defences have proven to be adequate!");
        if (r + 1.5 >= h) {
            l.Fixed(3, "Safety margin is now rather small. In case of a rapid sea level rise our defences may fail.");
            l.Fixed(4, h > 3 ? "If our high sea walls are ever breached, coastal cities will become sea-floor immediately."
                             : "As long as our sea walls are not very high, flooding will be 'only' severe, not devastating.");
        } else {
            l.Fixed(3, "Safety margin should be sufficient to protect us from further sea level rise for some more time.");
        }
        const double u = SeaUpgrade(o);
        if (u > 0) l.Set(5, f.Tr("Upgrade of sea defences will cost ") + std::to_string(prices.seaDefences[SeaUpgradeIndex(u)]));
        return;
    }
    l.Set(1, f.Tr("Sea level rise: ") + Metres(f, r) + "; " + f.Tr("Sea defences") + ": " + Metres(f, h));
    l.Fixed(2, "Rapid 1m sea level rise has overwhelmed our sea defences. This is disastrous.");
    // The share killed, as a fraction. The test for r > 1 keeps a negative base away from the
    // power 1.2, which has no real value there. A rise of 4 m gives 1 / 100, shown as 1.0%.
    const double k = r > 1 ? Pow((r - 1) / 3, 1.2) / 100 : 0;
    // The share of GDP lost; the destroyed infrastructure is 70% of it. A rise of 2 m gives about
    // 0.0155, shown as 1.5% of GDP and 1.1% of infrastructure.
    double g = Pow(0.7 * r, 1.3) / 100;
    const bool evacuate = o == "Evacuate coastal cities";
    // Evacuation adds 20 points to the GDP loss and so 14 to the infrastructure loss; the share
    // killed stays the same. For a rise of 2 m the page then shows 21.5% and 15.1%.
    if (evacuate) g += 0.2;
    const std::string casualties = Num(100 * k, 1) + f.Tr("% killed; GDP falls by ") + Num(100 * g, 1) + f.Tr("%") + "; " +
                                   Num(70 * g, 1) + f.Tr("% infrastructure destroyed.");
    if (evacuate) {
        l.Fixed(3, "Once the dams were breached, coastal cities and fields became sea-floor immediately.");
        l.Fixed(4, "Trying to protect the coast is just impossible. Evacuate and abandon all low lying areas.");
        l.Set(5, casualties);
        l.Fixed(6, "Food production permanently drops by -10%.");
        l.Set(7, Contentment(f, -8));
    } else {
        l.Set(3, casualties);
        // The largest upgrade limits the drop to -2; the other responses short of evacuation give
        // -5, and evacuation above gives -8.
        l.Set(4, Contentment(f, o == "Upgrade sea defences [+2.0m]" ? -2 : -5));
        l.Fixed(5, "If the defences would ever fail when sea level is higher losses would be much greater.");
    }
}

void ExtinctionLines(TfFunc& f, Lines& l, const PageChoice& c, int p) {
    // Rounded before formatting, with ties going to the even number: 12.5 becomes 12 and 13.5
    // becomes 14. The value is already a percentage.
    const double x = RoundHalfEven(f.GetValD(p, kSnapshotYear1, "ExtinctSpecies"));
    const std::string species =
        f.Tr(f.PlayingWorld ? "Number of extinct species on Earth is estimated at "
                            : "Number of extinct species in your region is estimated at ") +
        Num(x, 0) + f.Tr("% of pre-industrial total.");
    const std::string& o = c.Option();
    // The last branch takes every option not named in the first two, so a new or reworded option
    // would be described as the vast network of protected areas.
    if (o == "Do nothing") {
        l.Fixed(1, "Rising temperatures led to a rapid global shift of climate zones. Arctic and mountain ecosystems");
        l.Fixed(2, "are largely gone. Shifts in temperatures and droughts, coupled with the impossibility of migration");
        l.Fixed(3, "due to omnipresent human infrastructure meant that many species died.");
        l.Set(4, species);
    } else if (o == "Let's do something" || o == "Proceed with current policy") {
        l.Fixed(1, "Our encroachment on natural habitats and climate change lead to their destruction.");
        l.Set(2, species);
        l.Fixed(3, "Let's create a network of protected areas and limit the damage.");
        l.Fixed(4, "Constraints on agriculture reduce food production by 2%; GDP reduced by -2%.");
        l.Fixed(5, "GDP growth will go down by -0.15%/y.");
    } else {
        l.Fixed(1, "Our encroachment on natural habitats and climate change lead to destruction of natural habitats.");
        l.Set(2, species);
        l.Fixed(3, "Let's create a vast network of strictly protected areas covering 20% of lands and 50% of oceans.");
        l.Fixed(4, "Constraints on agriculture reduce food production by 10%; GDP reduced by -10%.");
        l.Fixed(5, "GDP growth will go down by -0.6%/y.");
    }
}

}  // namespace

// No space is added between number and unit; a language that wants one has to carry it in its
// translation of "m".
std::string Metres(TfFunc& f, double x) { return FormatDisplayReal(x, 1) + f.Tr("m"); }

// Chooses the page by the event's identifier and lets one branch or helper fill the lines. An
// identifier without a branch yields the full number of empty lines, not an error.
std::vector<std::string> PageLines(TfFunc& f, const EventInfo& e, const PageChoice& c, int p, int y,
                                   const ResponsePrices& prices) {
    Lines l(f, e.lines);
    const std::string name = e.name;
    // What a position means differs between events: 0 accepts the change for Consumerism and
    // DemandGTR but refuses it for WelfareRiseDemand and RunFactoriesWhenEnergyAvailable.
    // Reordering an event's options in the table would swap the texts here.
    const int pos = c.selected;
    // Pages with constant text end here, before the choice, the prices or the model's state are
    // looked at.
    if (!e.fixedLines.empty()) {
        for (std::size_t i = 0; i < e.fixedLines.size(); ++i) l.Fixed(int(i) + 1, e.fixedLines[i]);
        return l.Take();
    }
    if (name == "Drought") {
        DroughtLines(f, l, c, p, y, prices);
    } else if (name == "FlashFloods") {
        FloodLines(f, l, c, p, y, prices);
    } else if (name == "GreatDepression") {
        l.Fixed(1, "Financial crisis leads to turmoil and economic hardships.");
        const int region = f.PRegion(p);
        // The contraction is 25% for regions 0 and 1 and 0% for the others, which still get the
        // sentence.
        l.Set(2, f.Tr("Your income contracts by ") + std::to_string(region == 0 || region == 1 ? 25 : 0) + "%");
    } else if (name == "FinancialCrisisStarts") {
        // The crisis follows a default of the last five years or a fall of GDP over ten; a region
        // that never defaulted is not told that its debts cannot be repaid.
        l.Fixed(1, f.LastDefaultYear(p) >= y - 5 ? "Debts cannot be repaid - your financial system collapses."
                                                 : "The economy shrank too far - your financial system collapses.");
        l.Fixed(2, "Commercial activity suffers. Industrial production and trade grind to a halt.");
        l.Fixed(3, "Your income temporarily contracts by 30%.");
        l.Set(4, Contentment(f, -5));
    } else if (name == "WelfareRiseDemand") {
        if (pos == 0) {
            l.Fixed(1, "Resist demands, we cannot afford it.");
            l.Fixed(2, "People will feel they deserve better lives and will be very disappointed.");
            // How far welfare falls short of expectation, plus 2, held between 1.5 and 4. An
            // expectation of 3 against a level of 2 gives 3, and the next line turns that into
            // -3^0.7, about -2.16. The limits keep the loss between about -1.33 and -2.64.
            const double d = std::min(std::max(f.WealthExpectation(p, y) + 2 - f.GetWelfare(p, kSnapshotYear1), 1.5), 4.0);
            l.Set(3, Contentment(f, -Pow(d, 0.7)));
        } else {
            l.Fixed(1, "Increase quality of life investing in health services, education, culture, recreation etc.");
            l.Set(2, f.Tr("Current level: ") + std::to_string(f.GetWelfare(p, kSnapshotYear1)));
            // Unlike the other prices, this one is a running cost that returns every turn, which
            // is why the sentence differs from "This will cost us".
            l.Set(3, f.Tr("Funds [") + Num(prices.welfare, 0) +
                         f.Tr("] will be deduced every turn (in proportion to population)"));
        }
    } else if (name == "Consumerism") {
        const int o = f.GetOutlook(p, kSnapshotYear1);
        std::string now, after;
        f.OutlookClassName(o, now);
        // Accepting shifts the outlook by 10: from 40 the page names the class of 50. When both
        // values fall in the same class, the two names are equal.
        f.OutlookClassName(o + 10, after);
        if (pos == 0) {
            l.Fixed(1, "Change outlook towards Consumerism");
            l.Set(2, f.Tr("Current outlook: ") + now + ". " + f.Tr("After action: ") + after + ".");
            l.Fixed(3, "Economy growth will accelerate.");
            l.Fixed(4, "Energy efficiency will stagnate.");
            l.Fixed(5, "Pollution will increase.");
        } else {
            l.Fixed(1, "Resist the outlook change.");
            l.Set(2, f.Tr("Current outlook: ") + now + ". ");
            l.Fixed(3, "People will be very disappointed.");
            l.Set(4, Contentment(f, -3));
        }
    } else if (name == "DemandGTR") {
        if (pos == 0) {
            l.Fixed(1, "Society expects you to price the costs externalised by the energy industry.");
            l.Fixed(2, "Replace old taxes (PIT, CIT, VAT, ...) with Energy/Carbon tax on 1:1 basis.");
            l.Fixed(3, "Protect the poor with a monthly Green Check.");
            l.Fixed(4, "Energy efficiency improvement will accelerate by 0.5%/y, but GDP growth will go down by -1%/y.");
            // An outlook of 35 is neutral; lower values gain and higher ones lose. 75 gives -0.4,
            // or -0.2 after the halving. Writing 35.0 keeps the division from being done in
            // integers.
            l.Set(5, Contentment(f, ReformContentment(f, p, (35.0 - f.GetOutlook(p, kSnapshotYear1)) / 100)));
        } else {
            l.Fixed(1, "Don't change the tax system - the current one served us well for decades.");
            l.Fixed(2, "Taxes on energy, resources and pollution would hamper the GDP growth.");
            l.Set(3, f.Tr("Besides, grateful fossil fuels industry will support you with a donation of ") +
                         Num(std::abs(double(prices.gtrDonation)), 0));
        }
    } else if (name == "RunFactoriesWhenEnergyAvailable") {
        if (pos == 0) {
            l.Fixed(1, "This is a bad idea - factories are build in order to run, not to stay idle for days.");
            l.Fixed(2, "This is the way everything worked forever. We will supply the needed energy.");
        } else {
            l.Fixed(1, "Renewables are intermittent. Sometimes they provide lot's of energy, sometimes none.");
            l.Fixed(2, "Because of this their market share cannot be big, unless... we shift the demand.");
            l.Fixed(3, "Factories can run only when energy surplus is available. Weather forecasts will help.");
            l.Fixed(4, "Renewables share in energy mix will go up, energy efficiency will be stimulated.");
            l.Fixed(5, "On the other hand, GDP will drop by 10% immediately and growth will slow down by -0.5%/y.");
            // Neutral at an outlook of 25 and twice as steep as the energy tax: 50 gives -0.5, or
            // -0.25 after the halving.
            l.Set(6, Contentment(f, ReformContentment(f, p, 2 * (25.0 - f.GetOutlook(p, kSnapshotYear1)) / 100)));
        }
    } else if (name == "Debt250") {
        l.Fixed(1, "Markets are becoming wary of your ability to pay back your debts.");
        // The game's bankruptcy setting, not the player's choice, decides which advice the page
        // gives.
        if (f.BankruptcyAllowed) {
            l.Fixed(2, "After your debt reaches 200% GDP you can go bankrupt.");
            l.Fixed(3, "This will clear your debts but this will harm the economy, crash contentment, limit trade and");
            l.Fixed(4, "nobody will ever lend us a penny.");
        } else {
            l.Fixed(2, "After your debt reaches 200% GDP you will not be able to lend any more.");
            l.Fixed(3, "Interest payments will be a great burden for you.");
            l.Fixed(4, "Reduction of debt in relation to GDP is highly recommended.");
        }
    } else if (name == "War") {
        l.Fixed(1, "Growing unrest in your region culminated in war.");
        l.Set(2, Losses(f, p, y, "War"));
        // The impact on contentment is an amount to add, so it is shown as it stands, unlike the
        // remaining shares that Losses converts.
        l.Set(3, Contentment(f, f.EventImpact(p, y, "War", "Contentment", 0)));
        l.Fixed(4, "Peace treaty will be signed next turn. But how long will it last?");
    } else if (name == "WarNuclear") {
        WarNuclearLines(f, l, c, p, y);
    } else if (name == "WarNuclear_Other") {
        WarNuclearOtherLines(f, l, c);
    } else if (name == "NuclearAccident") {
        AccidentLines(f, l, c, p, y, 2, true);
    } else if (name == "NuclearAccident_Other") {
        AccidentLines(f, l, c, p, y, 4, false);
    } else if (name == "TerrNuclear") {
        TerrNuclearLines(f, l, c, true);
    } else if (name == "TerrNuclear_Other") {
        TerrNuclearLines(f, l, c, false);
    } else if (name == "DeadlyVirus" || name == "DeadlyVirus_Other") {
        VirusLines(f, l, c, p, y, name);
    } else if (name == "AirPollution") {
        // The contentment loss is read for the year before the event, while the price was fixed in
        // advance from the state in year y. The two other pollution branches follow the same
        // pattern.
        PollutionLines(f, l, c, f.AirPollution(p, y - 1, 3), prices.air);
    } else if (name == "WaterPollution") {
        PollutionLines(f, l, c, f.WaterPollution(p, y - 1, 3), prices.water);
    } else if (name == "PersistentPollution") {
        PollutionLines(f, l, c, f.PersistentPollution(p, y - 1, 3, true), prices.persistent);
    } else if (name == "OzoneHole") {
        l.Fixed(1, "Chlorofluorocarbons (CFCs') were hailed as an ingenious achievement of modern chemistry.");
        l.Fixed(2, "Thanks to their low toxicity, reactivity and flammability they were considered harmless to humans and environment");
        l.Fixed(3, "and were widely used as refrigerants, propellants, solvents and in many other applications.");
        l.Fixed(4, "Unfortunately, as it turned out after years of their use, CFCs' destroy the stratospheric ozone layer.");
        if (pos == 0) {
            l.Fixed(5, "Industry experts tell this is not serious enough to sacrifice the chemical industry's well-being.");
            l.Fixed(6, "We will not harm the innovative business.");
        } else {
            l.Fixed(5, "It is obvious that we act in the name of our common long-term good. Sign the Montreal Protocol.");
            l.Set(6, f.Tr("GDP will be decreased by ") + "-0.2%");
        }
    } else if (name == "TemperatureRise") {
        const double t = f.GetTempChange(y - 1);
        l.Set(1, f.Tr("Earth surface has warmed by ") + "+" + Num(t, 1) + f.Tr("C"));
        l.Fixed(2, "Scientists recommend that in order to avoid serious irreversible consequences we should");
        l.Fixed(3, "take steps to reduce the warming. Where is the threshold for serious 'irreversible'?");
        if (t >= 5) {
            l.Fixed(4, "Now we know. Warming the Earth by 7°C will initiate a runaway greenhouse effect.");
            l.Fixed(5, "This will be the end of the life on Earth. Forever.");
        } else {
            l.Fixed(4, "Some say it is 1.5C, others hope we can adapt even to 6 degrees of warming.");
        }
    } else if (name == "SeaLevelRise") {
        SeaLevelLines(f, l, c, p, y, prices);
    } else if (name == "AbruptSeaLevelRise") {
        AbruptSeaLevelLines(f, l, c, p, y, prices);
    } else if (name == "OceanAcidity") {
        l.Fixed(1, "A lot of carbon dioxide from fossil fuels burning ends up in the oceans, forming carbonic acid.");
        l.Set(2, f.Tr("Water acidity is going up and reaches ") + Num(f.OceanAcidityPercent(y), 2) + "%");
        l.Fixed(3, "The rate of ocean acidification is faster than at any time in the past 300 million years.");
        l.Fixed(4, "This will adversely impact the ocean food chain.");
    } else if (name == "MassExtinction") {
        ExtinctionLines(f, l, c, p);
    }
    // Lines that no branch has set leave as empty strings, so the result has as many entries as
    // the event's line count.
    return l.Take();
}

}  // namespace vd::events
