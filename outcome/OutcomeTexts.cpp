// The shared sentences of letters and life stories.
#include "outcome/OutcomeTexts.h"

#include "model/TfFunc.h"
#include "platform/ui/WindowServices.h"

#include <algorithm>

namespace outcome {

using plat::Tr;

namespace {

// Only an exact match counts, and a year with no recorded list counts as not shown. Exists is
// asked first, so At is only called for an entry that is there.
bool Shown(const TfFunc& f, int player, int year, const char* name) {
    if (!f.SLVisibleAction.Exists(player, year)) return false;
    const vd::StringList& lines = f.SLVisibleAction.At(player, year);
    return std::find(lines.begin(), lines.end(), std::string(name)) != lines.end();
}

// The separator after an item, by how many items follow it.
QString Separator(int following) {
    // Three items thus read "A, B and C.": the first has two items after it, the second one, the
    // last none.
    if (following == 0) return QStringLiteral(".");
    if (following == 1) return Tr(" and ");
    return QStringLiteral(", ");
}

}  // namespace

// Each flag is only ever raised, so a single bad year in the span is enough. A span that holds no
// multiple of 5 leaves them all false.
LivedYears ReadLivedYears(TfFunc& f, int p, int from, int to, Catastrophes told) {
    // A letter asks the model, as its events screen asked, but leaves no mark: a look back never
    // changes the world this program shares with the others, nor the events it remembers.
    auto happened = [&](int w, const char* name) {
        return told == Catastrophes::Happened ? f.EventHappensUnrecorded(p, w, name) : Shown(f, p, w, name);
    };
    LivedYears l;
    int first = from;
    // Rounds up to the next multiple of 5: 1903 gives 1905. The second remainder keeps this right
    // below zero, where % is negative: -3 gives 0.
    if (first % 5 != 0) first += 5 - ((first % 5) + 5) % 5;
    for (int w = first; w <= to; w += 5) {
        if (f.GetTraded(p, w, 0) + f.FoodProduction(p, w, "F", true, true, true) < f.FoodNeed(p, w)) l.famine = true;
        // A shortage needs a clear gap, and electricity and liquids are pooled, so a surplus of
        // one covers a lack of the other. With a joint demand of 100 the bound is 65: a supply of
        // 64 raises the flag, 65 does not.
        if (0.7 * (f.ElectricityDemand(p, w) + f.LiquidsDemand(p, w)) - 5 >
            f.ElectricitySupply(p, w) + f.LiquidsSupply(p, w))
            l.energy = true;
        if (f.AirPollution(p, w, 3) + f.WaterPollution(p, w, 3) + f.PersistentPollution(p, w, 3, true) > 10)
            l.pollution = true;
        if (f.GetTempChange(w) > 3) l.climate = true;
        if (happened(w, "FinancialCrisisStarts")) l.crisis = true;
        if (happened(w, "DeadlyVirus") || happened(w, "DeadlyVirus_Other")) l.plague = true;
        if (happened(w, "War")) l.war = true;
        // War and nuclear war are noted apart; EventItems merges them into one item.
        if (happened(w, "WarNuclear")) l.nuclearWar = true;
        if (happened(w, "TerrNuclear")) l.terror = true;
        if (happened(w, "AbruptSeaLevelRise")) l.flood = true;
    }
    return l;
}

// Compares g1 with multiples of g0 instead of dividing, so a g0 of zero needs no special case: any
// positive g1 then counts as rapid growth, and zero at both ends falls through to the last
// sentence.
std::string EconomyText(double g0, double g1, bool story) {
    static const char* const letter[] = {
        "My parents lived in times of rapidly growing economy.", "My parents lived in times of growing economy.",
        "My parents lived in times of slowly growing economy.", "My parents lived in times of economic stagnation.",
        "My parents lived in times of recession.", "My parents lived in times of contracting economy.",
        "My parents lived in times of rapidly contracting economy.",
        "During my parents' lives the economy has been falling apart."};
    static const char* const tail[] = {
        " lived in times of rapidly growing economy.", " lived in times of growing economy.",
        " lived in times of slowly growing economy.", " lived in times of economic stagnation.",
        " lived in times of recession.", " lived in times of contracting economy.",
        " lived in times of rapidly contracting economy.", " watched the economy falls apart."};
    const double factors[] = {3, 1.5, 1.2, 0.9, 0.7, 0.5, 0.3};
    int k = 7;
    // The factors fall from high to low and the first one exceeded wins, so their order must stay
    // in step with both sentence tables. From 100 to 130 fails 300 and 150 but passes 120, which
    // gives k = 2, slow growth.
    for (int i = 0; i < 7; ++i)
        if (g1 > factors[i] * g0) {
            k = i;
            break;
        }
    return story ? tail[k] : letter[k];
}

std::string ProsperityText(int w0, int w1, double p0, double p1) {
    // Ordered from best to worst, so that the max and min below can act as bounds on the index.
    static const char* const lines[] = {
        "Prosperity was growing rapidly, making lives of people much better.",
        "Prosperity was growing and people had a feeling of progress.",
        "Prosperity was stable, though people had hoped for more.", "Prosperity was slowly declining.",
        "Prosperity was declining rapidly, dashing peoples' hopes for a better future."};
    // By the welfare level: 0 growing rapidly .. 4 declining rapidly.
    int k = w1 > w0 + 3 ? 0 : w1 >= w0 + 1 ? 1 : w1 >= w0 - 1 ? 2 : w1 >= w0 - 3 ? 3 : 4;
    // Welfare paid while the people grow poorer is no growing prosperity, and cuts while they
    // grow richer no declining one.
    if (p0 > 0 && p1 < 0.9 * p0) k = std::max(k, 3);
    // At most one of the two bounds can apply. Welfare falling from 5 to 1 gives 4, but wealth
    // rising from 100 to 120 pulls it back to 2, stable. Without a positive p0 the welfare verdict
    // stands.
    if (p0 > 0 && p1 > 1.1 * p0) k = std::min(k, 2);
    return lines[k];
}

QStringList HardshipItems(const LivedYears& l, Voice voice) {
    const bool parents = voice == Voice::Parents;
    const bool present[4] = {l.famine, l.energy, l.pollution, l.climate};
    // Must count the same flags as present, since the separators are worked out from it.
    const int total = int(l.famine) + int(l.energy) + int(l.pollution) + int(l.climate);
    QStringList items;
    const QString endure = Tr(parents ? "They had to endure " : "She had to endure ");
    for (int k = 0; k < 4; ++k) {
        if (!present[k]) continue;
        // The first item carries the subject and verb; later ones are bare nouns that continue its
        // sentence.
        const bool firstItem = items.isEmpty();
        QString item;
        switch (k) {
        case 0: item = Tr(parents ? "They had to endure a terrible famine" : "She had to endure a terrible famine"); break;
        case 1: item = (firstItem ? endure : QString()) + Tr("serious energy shortages"); break;
        case 2: item = (firstItem ? endure : QString()) + Tr("a heavily polluted environment"); break;
        default:
            if (parents)
                item = (firstItem ? Tr("They had to live during times of ") : QString()) + Tr("a rampant climate change");
            else
                item = firstItem ? Tr("She lived during times of a rampant climate change") : Tr("a rampant climate change");
            break;
        }
        // The size is read before the item is added. With three hardships it is 0, 1 and 2,
        // leaving 2, 1 and 0 to follow.
        items << item + Separator(total - int(items.size()) - 1);
    }
    return items;
}

QStringList EventItems(const LivedYears& l, const QString& d, Voice voice, const QString& name) {
    const bool parents = voice == Voice::Parents;
    const bool plague = l.plague && d != QLatin1String("V");
    // Either war code hides the whole war item, whichever kind of war was noted.
    const bool war = (l.war || l.nuclearWar) && d != QLatin1String("W") && d != QLatin1String("N");
    const bool terror = l.terror && d != QLatin1String("T");
    const bool flood = l.flood && d != QLatin1String("S");
    const bool present[5] = {l.crisis, plague, war, terror, flood};
    // Counts what is left after the death code's filter, not the raw flags; otherwise the sentence
    // would end in a comma or "and".
    const int total = int(l.crisis) + int(plague) + int(war) + int(terror) + int(flood);
    const QString livedThrough = parents ? Tr("They lived through ") : name + Tr(" lived through ");
    QStringList items;
    for (int k = 0; k < 5; ++k) {
        if (!present[k]) continue;
        const bool firstItem = items.isEmpty();
        QString item;
        switch (k) {
        case 0:
            item = parents ? Tr("They lived through a collapse of currency") : name + Tr(" faced a collapse of currency");
            break;
        case 1: item = (firstItem ? livedThrough : QString()) + Tr("a deadly plague"); break;
        // When both kinds of war were noted, the nuclear one is told.
        case 2: item = (firstItem ? livedThrough : QString()) + Tr(l.nuclearWar ? "a nuclear war" : "a war"); break;
        case 3: item = (firstItem ? livedThrough : QString()) + Tr("a terrorist nuclear attack"); break;
        default:
            // Its own period ends the sentence.
            items << (firstItem ? livedThrough : QString()) + Tr("a giant flood caused be sea walls failure.");
            // Skips the separator below. The flood comes last in the order, and as the total
            // counts it, the item before it has already ended in " and ".
            continue;
        }
        items << item + Separator(total - int(items.size()) - 1);
    }
    return items;
}

// Breaks only between items, never inside one, so an item wider than the limit gets a line of its
// own. No items give no lines.
QStringList WrapItems(const QStringList& items, int limit, const std::function<int(const QString&)>& width) {
    QStringList lines;
    QString current;
    for (const QString& item : items) {
        if (!current.isEmpty() && width(current + item) > limit) {
            lines << current;
            current = item;
        } else {
            current += item;
        }
    }
    if (!current.isEmpty()) lines << current;
    return lines;
}

QString PeriodText(int y) {
    // Keeps the table index below within 0 to 8.
    if (y < 1900 || y > 2199) return QString();
    static const char* const periods[] = {"early 20th century", "mid. 20th century", "late 20th century",
                                          "early 21st century", "mid. 21st century", "late 21st century",
                                          "early 22nd century", "mid. 22nd century", "late 22nd century"};
    const int century = (y - 1900) / 100;
    const int r = y % 100;
    // Years 0 to 29 of a century are early, 30 to 64 middle, the rest late. 2047 has century 1 and
    // part 1, so index 4, "mid. 21st century".
    const int part = r < 30 ? 0 : r < 65 ? 1 : 2;
    return Tr(periods[century * 3 + part]);
}

}  // namespace outcome
