// The sentences that letters and life stories share: how the economy and prosperity went over a
// span of years, the hardships and catastrophes of the region, and their wrapping into lines.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class TfFunc;

namespace outcome {

// What a region lived through in the turn years of a span.
struct LivedYears {
    bool famine = false, energy = false, pollution = false, climate = false;
    bool crisis = false, plague = false, war = false, nuclearWar = false, terror = false, flood = false;
    bool AnyHardship() const { return famine || energy || pollution || climate; }
    bool AnyEvent() const { return crisis || plague || war || nuclearWar || terror || flood; }
};

// Where the catastrophes of a span come from: what the model answers for each year, as a letter
// asks (without any of the marks that asking makes at a turn's events), or the events the
// player was shown, as a life story tells them. The two differ where the events screen left
// one out (a terrorist attack beside a nuclear war) and in the first year, whose events nobody
// was shown.
enum class Catastrophes { Happened, Shown };

// Looks at the multiples of 5 from `from` to `to`.
LivedYears ReadLivedYears(TfFunc& f, int player, int from, int to, Catastrophes told);

// The English economy sentence for GDP g0 at the start and g1 at the end: the letter's ("My
// parents lived in times of ...") or the story's tail that follows a name (" lived in ...").
std::string EconomyText(double g0, double g1, bool story);
// The English prosperity sentence from the welfare level at the start and the end (w0, w1); the
// wealth per head over the same years (p0, p1) bounds it, so that it never calls prosperity
// growing or stable while wealth per head fell by more than a tenth, nor declining while it rose
// by more.
std::string ProsperityText(int w0, int w1, double p0, double p1);

// Whose life is told: the letter writer's parents ("They ...") or the writer herself ("She ...").
enum class Voice { Parents, Herself };

// The hardship sentence as translated items, each with its separator; empty without hardships.
QStringList HardshipItems(const LivedYears& lived, Voice voice);
// The catastrophe sentence as translated items, leaving out the one the death code tells of
// (V plague, W or N war, T terror, S flood). `name` starts the story's sentence.
QStringList EventItems(const LivedYears& lived, const QString& deathCode, Voice voice, const QString& name);

// Joins items into lines no wider than `limit` as `width` measures them; an item that does not
// fit on the current line starts the next one.
QStringList WrapItems(const QStringList& items, int limit, const std::function<int(const QString&)>& width);

// The translated period of a greeting year ("early 20th century" ...); empty outside 1900..2199.
QString PeriodText(int year);

}  // namespace outcome
