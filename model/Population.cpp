// Population cohorts: ageing, births, hunger deaths, age bands and the age pyramid.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "model/TfFunc.h"

using namespace vd;

namespace {

constexpr int kFirstBirthYear = 1700;
constexpr int kLastBirthYear = 2200;
// Child mortality is only modelled for cohorts born once the table's history is long enough.
constexpr int kFirstChildMortalityYear = 1761;

// What is left of a cohort d years past the start of old-age mortality: 1 - d / 200, worked
// out once for every d a cohort can reach.
constexpr int kMaxOldAgeYears = 2 * (kLastBirthYear - kFirstBirthYear + 200);
struct OldAgeTable {
    double left[kMaxOldAgeYears + 1];
    constexpr OldAgeTable() : left() {
        for (int d = 0; d <= kMaxOldAgeYears; ++d) left[d] = 1 - double(d) / 200;
    }
};
constexpr OldAgeTable kOldAge;
inline double OldAgeLeft(int d) {
    return d >= 0 && d <= kMaxOldAgeYears ? kOldAge.left[d] : 1 - double(d) / 200;
}

// Hunger mortality at an age: a parabola with its lowest point e at age 30.
inline double HungerMortality(double c2, double c1, double c0, int age) {
    return c0 + c1 * age + c2 * (double(age) * double(age));
}

// The last age of the young band for a prosperity index.
int32_t YoungBandEnd(double x) { return Round32(25 - 10 * Pow(5, -x / 20)); }

}  // namespace

const TfFunc::ProsperityTerms& TfFunc::TermsOf(double x) const {
    // The building of a game steps every region's cohorts year after year at one prosperity, and
    // a turn steps each region at its own: the terms of the last prosperity are kept, so each
    // is worked out once however many years are stepped at it.
    ProsperityTerms& t = prosperityTerms_;
    if (!t.valid || std::memcmp(&t.x, &x, sizeof x) != 0) {
        t.valid = false;
        t.x = x;
        t.lifeExpectancy = 56 * Pow(x / 6, 0.2);
        t.birthRate = 4 * Pow(2, -x / 2.8) + 2;
        t.spread = Pow(6, -x / 50);
        t.childMortality = 0.5 * Exp(-x / 2);
        t.valid = true;
    }
    return t;
}

double TfFunc::BirthRate(int player, int year, double x) {
    double r = TermsOf(x).birthRate * FertilityMultiplier(player) / 100;
    if (year >= StartYear) {
        switch (PopulationPolicy(player, year)) {
            case 0: r = 1.25 * r; break;     // pro-natalist
            case 2: r = 0.8 * r; break;      // small families
            case 3: r = 0.2 * r + 1; break;  // one child
            default: break;
        }
    }
    const double pollution = PersistentPollution(player, year, 1, true);
    return r - (1 - Div(1, pollution / 2000 + 1));
}

int32_t TfFunc::ComputeLifeExpectancy(int player, int year, double x) {
    double e = TermsOf(x).lifeExpectancy;
    if (year >= kFirstYear) {
        // Pollution is booked per turn, so the turn's year stands for its five years.
        const int y5 = year / 5 * 5;
        const double pp = PersistentPollution(player, y5, 1, true);
        const double pa = AirPollution(player, y5, 1);
        const double pw = WaterPollution(player, y5, 1);
        e = e * Exp(-((3 * pp + pa + pw) / 5) / 10000);
    }
    const int32_t l0 = GetResearchLevel(player, year, kResearchBiotech);
    e = std::min(e, 80.0) + l0;
    if (l0 >= 20) {
        e = 2 * e;
    } else if (l0 >= 16) {
        e = 1.5 * e;
    }
    return Round32(e);
}

int32_t TfFunc::AgeLimit(int player, int year) const {
    const int32_t l0 = GetResearchLevel(player, year, kResearchBiotech);
    if (l0 >= 20) return 150;
    if (l0 < 16) return 65;
    return 100;
}

void TfFunc::PopulationStep(int player, int year, double x) {
    const int y5 = year / 5 * 5;
    const int32_t le = ComputeLifeExpectancy(player, y5, x);
    const double br = BirthRate(player, y5, x);
    StepCohorts(player, year, x, le, br);
}

int TfFunc::StepCohorts(int player, int year, double x, int32_t le, double br) {
    const ProsperityTerms& terms = TermsOf(x);
    const double spread = terms.spread;
    const int32_t fertileFrom = Round32(35 - 20 * spread);
    const int32_t fertileTo = Round32(50 - 25 * spread);
    const int32_t fertileYears = Add32(Sub32(fertileTo, fertileFrom), 1);
    const double childMortality = terms.childMortality;

    PopulationWritten(year);
    // Both rows are checked once here; the loop then walks them as plain memory.
    double* now = &PopulationBornAlive(player, year, kFirstBirthYear);
    const double* before = &PopulationBornAlive(player, year - 1, kFirstBirthYear);
    const int oldAgeFrom = le - 10;
    double mothers = 0;
    // The cohorts not born yet are empty in both years, and stay so: neither old age, nor
    // childhood, nor motherhood reaches them while those start at an age of zero or more. Only a
    // step at ages below zero walks the whole row.
    const int born = oldAgeFrom >= 0 && fertileFrom >= 0 ? std::min(year, kLastBirthYear) : kLastBirthYear;
    // The generic step of a cohort: old age, then childhood, then motherhood.
    auto step = [&](int i) {
        const int k = i - kFirstBirthYear;
        const int age = year - i;
        double c = before[k];
        if (age > oldAgeFrom) {
            // An empty cohort stays empty; only the sign of its zero follows the factor's, which
            // turns negative past 200 years beyond the limit.
            if (c != 0)
                c = c * OldAgeLeft(age - oldAgeFrom);
            else if (age - oldAgeFrom > 200)
                c = -c;
        }
        if (age >= 0 && age <= 9 && i >= kFirstChildMortalityYear) {
            c = c * (1 - (childMortality / 5) * (10 - age) / 10);
        }
        if (c < 0) c = 0;
        now[k] = c;
        if (age >= fertileFrom && age <= fertileTo) mothers += c;
    };
    if (!(oldAgeFrom >= 10 && fertileFrom >= 0)) {
        for (int i = kFirstBirthYear; i <= born; ++i) step(i);
    } else {
        // Old age begins past childhood, so the row falls into three spans of ascending birth
        // years, each stepped with only what reaches it: the old, the grown (and the children
        // born before child mortality is modelled), and the children.
        const int oldEnd = std::min(born + 1, year - oldAgeFrom);
        const int childFrom = std::max({oldEnd, year - 9, kFirstChildMortalityYear});
        auto mother = [&](int i, double c) {
            const int age = year - i;
            if (age >= fertileFrom && age <= fertileTo) mothers += c;
        };
        int i = kFirstBirthYear;
        // The oldest cohorts are long empty: such a cohort keeps its zero, whose sign turns over
        // past 200 years beyond the limit, and adds nothing to the mothers (a sum begun at zero).
        int living = kFirstBirthYear;
        while (living < oldEnd && before[living - kFirstBirthYear] == 0) ++living;
        const int turned = std::min(living, year - oldAgeFrom - 200);
        for (; i < turned; ++i) now[i - kFirstBirthYear] = -before[i - kFirstBirthYear];
        for (; i < living; ++i) now[i - kFirstBirthYear] = before[i - kFirstBirthYear];
        for (; i < oldEnd; ++i) {
            const int d = year - i - oldAgeFrom;
            double c = before[i - kFirstBirthYear];
            if (c != 0)
                c = c * OldAgeLeft(d);
            else if (d > 200)
                c = -c;
            if (c < 0) c = 0;
            now[i - kFirstBirthYear] = c;
            mother(i, c);
        }
        for (; i < childFrom && i <= born; ++i) {
            double c = before[i - kFirstBirthYear];
            if (c < 0) c = 0;
            now[i - kFirstBirthYear] = c;
            mother(i, c);
        }
        for (; i <= born; ++i) {
            const int age = year - i;
            double c = before[i - kFirstBirthYear] * (1 - (childMortality / 5) * (10 - age) / 10);
            if (c < 0) c = 0;
            now[i - kFirstBirthYear] = c;
            mother(i, c);
        }
    }

    // A birth rate driven below zero by pollution means no births, not negative people.
    double births = Div(br / 2 * mothers, fertileYears);
    if (births < 0) births = 0;
    PopulationBorn(player, year) = births;
    PopulationBornAlive(player, year, year) = births;
    return std::max(born, year);
}

namespace {
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void TfFunc::PreviewPopulation(int player, int year, double x, double supply, double need) {
    const int y5 = year / 5 * 5;
    const int32_t le = ComputeLifeExpectancy(player, y5, x);
    const double br = BirthRate(player, y5, x);
    // The year after the last one is a snapshot row, which the caller lends for the preview.
    if (!recalculateMemos_ || year > kLastBirthYear) {
        StepCohorts(player, year, x, le, br);
        FitMortality(player, year, supply, need);
        return;
    }
    constexpr std::size_t kRow = std::size_t(kSnapshotYear2 - kFirstBirthYear + 1);
    const double* before = &PopulationBornAlive(player, year - 1, kFirstBirthYear);
    (void)PopulationBornAlive(player, year - 1, kSnapshotYear2);
    double* row = &PopulationBornAlive(player, year, kFirstBirthYear);
    (void)PopulationBornAlive(player, year, kSnapshotYear2);
    PreviewMemo& m = previewMemo_;
    if (m.valid && m.player == player && m.year == year && SameBits(m.x, x) && m.lifeExpectancy == le &&
        SameBits(m.birthRate, br) && SameBits(m.supply, supply) && SameBits(m.need, need) &&
        std::memcmp(m.before, before, sizeof m.before) == 0) {
        PopulationWritten(year);
        std::memcpy(row, m.after, std::size_t(m.written - kFirstBirthYear + 1) * sizeof *row);
        PopulationBorn(player, year) = m.births;
        return;
    }
    m.valid = false;
    int written = StepCohorts(player, year, x, le, br);
    if (FitMortality(player, year, supply, need)) written = std::max(written, kLastBirthYear);
    m.player = player;
    m.year = year;
    m.x = x;
    m.lifeExpectancy = le;
    m.birthRate = br;
    m.supply = supply;
    m.need = need;
    m.births = PopulationBorn(player, year);
    m.written = written;
    static_assert(sizeof m.before == kRow * sizeof(double));
    std::memcpy(m.before, before, sizeof m.before);
    std::memcpy(m.after, row, sizeof m.after);
    m.valid = true;
}

namespace {

// The weighted mean of the hunger mortality over the cohorts of a row between two birth years.
// Cohorts outside the span must be empty: an empty cohort adds exactly nothing to either sum.
double MeanMortality(const double* row, int year, int from, int to, double c2, double c1, double c0) {
    double weighted = 0;
    double people = 0;
    for (int i = from; i <= to; ++i) {
        const double c = row[i - kFirstBirthYear];
        weighted += HungerMortality(c2, c1, c0, year - i) * c;
        people += c;
    }
    // Nobody alive: nobody can die.
    if (people == 0) return 0;
    return Div(weighted, people);
}

}  // namespace

double TfFunc::MeanCohortMortality(int player, int year, double c2, double c1, double c0) const {
    const double* row = &PopulationBornAlive(player, year, kFirstBirthYear);
    return MeanMortality(row, year, kFirstBirthYear, kLastBirthYear, c2, c1, c0);
}

bool TfFunc::FitMortality(int player, int year, double supply, double need) {
    if (supply >= need) return false;
    // Without any need there is no shortage to die of.
    if (need <= 0) return false;
    const double shortage = 1 - supply / need;
    const double e = shortage * shortage / 4;
    double* row = &PopulationBornAlive(player, year, kFirstBirthYear);
    (void)PopulationBornAlive(player, year, kLastBirthYear);
    PopulationWritten(year);

    int from = kFirstBirthYear;
    int to = kLastBirthYear;
    while (from <= to && row[from - kFirstBirthYear] == 0) ++from;
    while (to >= from && row[to - kFirstBirthYear] == 0) --to;
    if (from > to) return false;  // an empty year: nobody to lose
    auto mean = [&](double c2, double c1, double c0) { return MeanMortality(row, year, from, to, c2, c1, c0); };

    // The coefficients shrink by 1% a pass until the mean mortality meets the target. The mean
    // is linear in the coefficients, and every pass scales all three alike, so after some passes
    // it is the first mean times the scale of the coefficients, to within far less than a
    // millionth (the mortality is positive at every age, so no term of its sums cancels another
    // unless a cohort is negative). The mean is worked out again only for a pass whose estimate
    // lies that close to the target; the passes end where the plain loop, which works out every
    // mean, ends them.
    double c0 = 3 * e;
    double c1 = -0.1333333 * e;
    double c2 = e / 450;
    const double first = mean(c2, c1, c0);
    if (first > e) {
        constexpr double kMargin = 1e-6;
        const double start0 = c0;
        bool estimated = true;
        for (int i = from; i <= to; ++i) estimated = estimated && row[i - kFirstBirthYear] >= 0;
        auto above = [&] {
            if (!estimated) return mean(c2, c1, c0) > e;
            const double estimate = first * (c0 / start0);
            if (estimate > e * (1 + kMargin)) return true;
            if (estimate < e * (1 - kMargin)) return false;
            return mean(c2, c1, c0) > e;
        };
        do {
            c0 *= 0.99;
            c1 *= 0.99;
            c2 *= 0.99;
        } while (above());
    }

    // The mortality is positive and finite at every age, so an empty cohort of either sign comes
    // out as a positive zero; only the span of people is worked out.
    for (int i = kFirstBirthYear; i < from; ++i) row[i - kFirstBirthYear] = 0.0;
    for (int i = from; i <= to; ++i) {
        double& c = row[i - kFirstBirthYear];
        c = c - c * HungerMortality(c2, c1, c0, year - i);
        // The oldest cohorts can face a mortality above 1; they die out, they do not go negative.
        if (c < 0) c = 0;
    }
    for (int i = to + 1; i <= kLastBirthYear; ++i) row[i - kFirstBirthYear] = 0.0;
    return true;
}

double TfFunc::PopulationInAgeBand(int player, int year, double x, int band) const {
    const int32_t c = YoungBandEnd(x);
    const int32_t limit = AgeLimit(player, year);
    int from = year - c;
    int to = year;
    if (band == 1) {
        from = year - limit;
        to = year - c - 1;
    } else if (band == 2) {
        from = std::max(year - 200, kFirstBirthYear);
        to = year - limit - 1;
    }
    double sum = 0;
    if (from > to) return sum;
    // The ends are checked as the first index out of range would be; the band is then walked as
    // plain memory, in the same order.
    const double* cohort = &PopulationBornAlive(player, year, from);
    (void)PopulationBornAlive(player, year, std::min(to, kLastBirthYear + 3));
    for (int b = from; b <= to; ++b, ++cohort) sum += *cohort;
    return sum;
}

double TfFunc::WorkingShare(int player, int year) {
    const double x = GDPPerCapita(player, year);
    const double young = PopulationInAgeBand(player, year, x, 0);
    const double working = PopulationInAgeBand(player, year, x, 1);
    const double old = PopulationInAgeBand(player, year, x, 2);
    // No one of working age (or no one at all): no labour force.
    if (working <= 0) return 0;
    double h = (80 - 75 * young / working) / 100;
    h = std::clamp(h, 0.02, 0.9);
    return Div(working * (h / 2 + 0.5), young + working + old);
}

double TfFunc::FoodNeed(int player, int year) {
    const double population = GetPopulation(player, year);
    return population * 0.85 * EffectiveFoodIntensity(player, year);
}

void TfFunc::DrawPopulationPyramid(int player, int year, double x, PopulationCanvas& canvas) {
    constexpr uint32_t kBackground = 0xE1F0F2;
    constexpr uint32_t kGrid = 0x808080;
    constexpr uint32_t kBlack = 0x000000;
    constexpr uint32_t kOld = 0x6D6DB6;
    constexpr uint32_t kWorking = 0xD0923C;
    constexpr uint32_t kYoung = 0x66C170;

    canvas.SetBrushColor(kBackground);
    canvas.FillRect(0, 0, std::max(canvas.Width(), 201), std::max(canvas.Height(), 102));
    canvas.SetPenColor(kGrid);
    canvas.SetPenWidth(1);
    canvas.SetFontName("Calibri");

    double s = 1;
    const int32_t le = ComputeLifeExpectancy(player, year, x);
    if (le >= 180) {
        s = 2.5;
    } else if (le >= 120) {
        s = 2;
    } else if (le >= 60) {
        s = 1.5;
    }

    for (int k = 20; k <= 100; k += 20) {
        canvas.MoveTo(0, k + 1);
        canvas.LineTo(200, k + 1);
    }
    canvas.SetFontColor(kBlack);
    for (int k = 20; k <= 100; k += 20) {
        const std::string label = std::to_string(Round32(k * s));
        canvas.TextOut(10, k == 100 ? -3 : 95 - k, label);
    }

    const int32_t c = YoungBandEnd(x);
    const int32_t limit = AgeLimit(player, year);
    const int first = std::max(year - 200, kFirstBirthYear);

    double largest = 0;
    for (int k = first; k <= year; ++k) largest = std::max(largest, PopulationBornAlive(player, year, k));
    // An empty table has no rows to draw.
    if (largest <= 0) return;

    double halfWidth = PlayingWorld ? 0.3 * largest : 3.2 * Pow(largest, 0.65);
    halfWidth = std::clamp(halfWidth, 15.0, 60.0);
    const double visible = GetPopulation(player, year) / 10000;

    for (int k = first; k <= year; ++k) {
        const int age = year - k;
        if (age > 100 * s) continue;
        const double cohort = PopulationBornAlive(player, year, k);
        const int32_t row = Round32(101 - age / s);
        const int32_t v = Round32(halfWidth * cohort / largest);
        const int extra = cohort > visible ? 1 : 0;
        // The newborn row keeps the colour of the row before it.
        if (k < year - limit - 1) {
            canvas.SetPenColor(kOld);
        } else if (k < year - c + 1) {
            canvas.SetPenColor(kWorking);
        } else if (k < year) {
            canvas.SetPenColor(kYoung);
        }
        canvas.MoveTo(100 - v, row);
        canvas.LineTo(100 + v + extra, row);
    }
}
