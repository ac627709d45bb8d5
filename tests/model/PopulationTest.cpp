// Tests of the population cohorts: ageing, births, hunger deaths, age bands and the pyramid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PeopleTestSupport.h"

namespace {

using peopletest::PeopleModel;

class Population : public PeopleModel {
protected:
    double& Cohort(int year, int born) { return f->PopulationBornAlive(1, year, born); }
};

// x = 100 gives the capped life expectancy of 80 without research: old age from 71 on.
TEST_F(Population, OldAgeMortalityStartsTenYearsBelowLifeExpectancy) {
    ASSERT_EQ(f->ComputeLifeExpectancy(1, 1950, 100), 80);
    const struct {
        int age;
        double factor;
    } cases[] = {{60, 1.0}, {70, 1.0}, {71, 0.995}, {90, 0.9}, {170, 0.5}};
    for (const auto& c : cases) Cohort(1950, 1951 - c.age) = 1000;
    f->PopulationStep(1, 1951, 100);
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Cohort(1951, 1951 - c.age), 1000 * c.factor) << "age " << c.age;
    }
}

// The people of the region played here are counted from the cohorts; a count remembered from an
// earlier call is never taken once a cohort has changed.
TEST_F(Population, TheCountFollowsEveryChangeOfTheCohorts) {
    f->CurrentPlayer = 1;
    f->CurrentYear = 1950;
    Cohort(1950, 1900) = 1000;
    Cohort(1950, 1940) = 500;
    EXPECT_EQ(f->GetPopulation(1, 1950), 1500);
    Cohort(1950, 1800) = 0.25;
    EXPECT_EQ(f->GetPopulation(1, 1950), 1500.25);
    Cohort(1950, 1800) = 0;
    Cohort(1950, 1950) = 2;
    EXPECT_EQ(f->GetPopulation(1, 1950), 1502);
    Cohort(1955, 1900) = 7;
    EXPECT_EQ(f->GetPopulation(1, 1955), 7);
    EXPECT_EQ(f->GetPopulation(1, 1950), 1502);
}

TEST_F(Population, CohortsPastTheirEndAreClampedAtZero) {
    // A tiny prosperity index gives a life expectancy of 16, so a cohort of 220 years would
    // shrink by more than all of it.
    ASSERT_EQ(f->ComputeLifeExpectancy(1, 1950, 0.01), 16);
    Cohort(1950, 1731) = 500;
    f->PopulationStep(1, 1951, 0.01);
    EXPECT_EQ(Cohort(1951, 1731), 0);
}

TEST_F(Population, ChildMortalityOnlyForCohortsFrom1761) {
    const double x = 2;
    Cohort(1764, 1760) = 1000;
    Cohort(1764, 1761) = 1000;
    f->PopulationStep(1, 1765, x);
    const double m = 0.5 * std::exp(-x / 2);
    EXPECT_DOUBLE_EQ(Cohort(1765, 1760), 1000);
    EXPECT_DOUBLE_EQ(Cohort(1765, 1761), 1000 * (1 - (m / 5) * 6 / 10));
}

TEST_F(Population, NewbornCohortIsTheBirthsOfTheYear) {
    // x = 50: fertile ages 32..46 (15 years), birth rate 4 x 2^(-50/2.8) + 2.
    for (int age = 30; age <= 48; ++age) Cohort(1950, 1950 - age) = 100;
    f->PopulationStep(1, 1951, 50);
    const double birthRate = 4 * std::pow(2, -50 / 2.8) + 2;
    const double mothers = 15 * 100;
    EXPECT_DOUBLE_EQ(f->PopulationBorn(1, 1951), birthRate / 2 * mothers / 15);
    EXPECT_DOUBLE_EQ(Cohort(1951, 1951), f->PopulationBorn(1, 1951));
    // The newborns meet child mortality only in the next year.
    f->PopulationStep(1, 1952, 50);
    EXPECT_LT(Cohort(1952, 1951), Cohort(1951, 1951));
}

TEST_F(Population, BirthsAreHalfTheRateTimesTheMothersOverTheFertileYears) {
    // Every program must compute the same births to the last bit, so the formula keeps its
    // order: (rate / 2 x mothers) / fertile years. 19 mothers is a count where dividing
    // them by the 15 fertile years first would round differently.
    Cohort(1950, 1910) = 19;
    f->PopulationStep(1, 1951, 50);
    const double birthRate = 4 * std::pow(2, -50 / 2.8) + 2;
    EXPECT_EQ(f->PopulationBorn(1, 1951), birthRate / 2 * 19 / 15);
}

TEST_F(Population, NegativeBirthRateGivesNoBirths) {
    f->FertilityMultiplier(1) = -100;
    for (int age = 15; age <= 50; ++age) Cohort(1950, 1950 - age) = 100;
    f->PopulationStep(1, 1951, 50);
    EXPECT_EQ(f->PopulationBorn(1, 1951), 0);
    EXPECT_EQ(Cohort(1951, 1951), 0);
}

TEST_F(Population, StepNeedsThePreviousYear) {
    EXPECT_THROW(f->PopulationStep(1, 1700, 50), vd::ModelError);
    EXPECT_THROW(f->PopulationStep(9, 1950, 50), vd::ModelError);
}

TEST_F(Population, BirthRateFollowsPolicyFromTheStartYearOn) {
    const double base = 4 * std::pow(2, -10 / 2.8) + 2;
    const struct {
        int policy;
        double rate;
    } cases[] = {{0, 1.25 * base}, {1, base}, {2, 0.8 * base}, {3, 0.2 * base + 1}};
    for (const auto& c : cases) {
        f->PopulationPolicy(1, 1950) = c.policy;
        f->PopulationPolicy(1, 1905) = c.policy;
        f->StartYear = 1920;
        EXPECT_DOUBLE_EQ(f->BirthRate(1, 1950, 10), c.rate) << "policy " << c.policy;
        // Before the start year no policy applies.
        EXPECT_DOUBLE_EQ(f->BirthRate(1, 1905, 10), base) << "policy " << c.policy;
    }
    f->FertilityMultiplier(1) = 50;
    f->PopulationPolicy(1, 1950) = 1;
    EXPECT_DOUBLE_EQ(f->BirthRate(1, 1950, 10), base / 2);
}

TEST_F(Population, LifeExpectancyWithBiotechResearch) {
    const struct {
        int level;
        int expected;
    } cases[] = {{0, 80}, {15, 95}, {16, 144}, {19, 148}, {20, 200}};
    for (const auto& c : cases) {
        SetLevel(1, 1950, vd::kResearchBiotech, c.level);
        EXPECT_EQ(f->ComputeLifeExpectancy(1, 1950, 100), c.expected) << "level " << c.level;
    }
    // Below the cap the prosperity index counts: 56 x (6/6)^0.2.
    SetLevel(1, 1950, vd::kResearchBiotech, 0);
    EXPECT_EQ(f->ComputeLifeExpectancy(1, 1950, 6), 56);
}

TEST_F(Population, AgeLimitByBiotechLevel) {
    const struct {
        int level;
        int limit;
    } cases[] = {{0, 65}, {15, 65}, {16, 100}, {19, 100}, {20, 150}, {30, 150}};
    for (const auto& c : cases) {
        SetLevel(1, 2000, vd::kResearchBiotech, c.level);
        EXPECT_EQ(f->AgeLimit(1, 2000), c.limit) << "level " << c.level;
    }
}

TEST_F(Population, AgeBandsSplitTheCohorts) {
    // x = 0: the young band ends at 15.
    for (int age = 0; age <= 202; ++age) Cohort(2000, 2000 - age) = 1;
    EXPECT_DOUBLE_EQ(f->PopulationInAgeBand(1, 2000, 0, 0), 16);       // 0..15
    EXPECT_DOUBLE_EQ(f->PopulationInAgeBand(1, 2000, 0, 1), 65 - 15);  // 16..65
    EXPECT_DOUBLE_EQ(f->PopulationInAgeBand(1, 2000, 0, 2), 200 - 65);  // 66..200
    EXPECT_DOUBLE_EQ(f->PopulationInAgeBand(1, 2000, 0, 7), 16);
    SetLevel(1, 2000, vd::kResearchBiotech, 20);
    EXPECT_DOUBLE_EQ(f->PopulationInAgeBand(1, 2000, 0, 1), 150 - 15);
    EXPECT_DOUBLE_EQ(f->PopulationInAgeBand(1, 2000, 0, 2), 50);  // 151..200 only
}

TEST_F(Population, WorkingShare) {
    f->GDP(1, 2000) = 0;  // prosperity 0: young band 0..15
    for (int age = 0; age <= 15; ++age) Cohort(2000, 2000 - age) = 10;   // 160 young
    for (int age = 16; age <= 65; ++age) Cohort(2000, 2000 - age) = 8;   // 400 working
    for (int age = 66; age <= 105; ++age) Cohort(2000, 2000 - age) = 1;  // 40 old
    const double h = (80 - 75 * 160.0 / 400) / 100;
    EXPECT_DOUBLE_EQ(f->WorkingShare(1, 2000), 400 * (h / 2 + 0.5) / 600);
    // Without anyone of working age there is no labour force.
    for (int age = 16; age <= 65; ++age) Cohort(2000, 2000 - age) = 0;
    EXPECT_EQ(f->WorkingShare(1, 2000), 0);
}

TEST_F(Population, HungerMortalityOnlyOnShortage) {
    for (int age = 0; age <= 90; ++age) Cohort(2000, 2000 - age) = 100;
    f->FitMortality(1, 2000, 500, 500);
    f->FitMortality(1, 2000, 600, 500);
    for (int age = 0; age <= 90; ++age) EXPECT_EQ(Cohort(2000, 2000 - age), 100);
    f->FitMortality(1, 2000, 5, 0);  // no need: nobody starves
    EXPECT_EQ(Cohort(2000, 1970), 100);
}

TEST_F(Population, HungerMortalityMatchesItsTarget) {
    for (int age = 0; age <= 90; ++age) Cohort(2000, 2000 - age) = 100;
    double before = 0;
    for (int age = 0; age <= 90; ++age) before += Cohort(2000, 2000 - age);
    f->FitMortality(1, 2000, 250, 500);  // target mean mortality (1/2)^2 / 4
    double after = 0;
    for (int age = 0; age <= 90; ++age) after += Cohort(2000, 2000 - age);
    const double e = 0.0625;
    EXPECT_LE(1 - after / before, e);
    EXPECT_GT(1 - after / before, e * 0.99 * 0.99);
    // Age 30 is the least hit.
    EXPECT_GT(Cohort(2000, 1970), Cohort(2000, 2000));
    EXPECT_GT(Cohort(2000, 1970), Cohort(2000, 1940));
}

TEST_F(Population, HungerMortalityIsThatOfThePlainPassLoop) {
    // The coefficients shrink by 1% a pass while the mean mortality is above the target; the
    // cohorts must come out exactly as from that loop, pass by pass.
    // The last shape holds a negative cohort, as a damaged file could: its terms can cancel.
    for (int shape = 0; shape < 3; ++shape)
    for (double supply : {0.0, 0.3, 0.7, 0.95, 0.999}) {
        for (int age = 0; age <= 120; ++age) Cohort(2000, 2000 - age) = 1000.0 / (1 + age * age % 37) + age;
        if (shape == 1) Cohort(2000, 1800) = 5e4;  // one very old cohort far from the others
        if (shape == 2) Cohort(2000, 1995) = -400;
        const double e = (1 - supply) * (1 - supply) / 4;
        double c0 = 3 * e, c1 = -0.1333333 * e, c2 = e / 450;
        while (f->MeanCohortMortality(1, 2000, c2, c1, c0) > e) {
            c0 *= 0.99;
            c1 *= 0.99;
            c2 *= 0.99;
        }
        std::vector<double> expected;
        for (int i = 1700; i <= 2200; ++i) {
            const int age = 2000 - i;
            const double c = Cohort(2000, i);
            expected.push_back(std::max(0.0, c - c * (c0 + c1 * age + c2 * (double(age) * double(age)))));
        }
        f->FitMortality(1, 2000, supply, 1);
        for (int i = 1700; i <= 2200; ++i) {
            ASSERT_EQ(Cohort(2000, i), expected[std::size_t(i - 1700)])
                << "shape " << shape << " supply " << supply << " born " << i;
        }
    }
}

TEST_F(Population, FamineNeverLeavesNegativeCohorts) {
    // Nearly all people are 30, so the weighted mean allows the very old a mortality above 1.
    Cohort(2000, 1970) = 1e6;
    Cohort(2000, 1800) = 1;
    f->FitMortality(1, 2000, 0, 100);
    EXPECT_EQ(Cohort(2000, 1800), 0);
    EXPECT_GT(Cohort(2000, 1970), 0);
}

TEST_F(Population, MeanCohortMortality) {
    Cohort(2000, 1970) = 300;  // age 30
    Cohort(2000, 2000) = 100;  // age 0
    // m = c0 + c1 age + c2 age^2 with c0 = 1, c1 = 0.1, c2 = 0.01.
    EXPECT_DOUBLE_EQ(f->MeanCohortMortality(1, 2000, 0.01, 0.1, 1), (300 * 13 + 100 * 1) / 400.0);
    EXPECT_EQ(f->MeanCohortMortality(1, 1990, 0.01, 0.1, 1), 0);  // an empty year
    // To the last bit: the square of the age is taken before it meets c2. At age 10 with the
    // coefficients of a famine, c2 x age x age would round differently.
    Cohort(2010, 2000) = 1;
    const double e = 0.25, c0 = 3 * e, c1 = -0.1333333 * e, c2 = e / 450;
    EXPECT_EQ(f->MeanCohortMortality(1, 2010, c2, c1, c0), c0 + c1 * 10 + c2 * (10.0 * 10.0));
}

TEST_F(Population, FoodNeed) {
    f->CurrentPlayer = 2;  // region 1 is then read from its stored population
    f->PopulationInYear(1, 2000) = 1000;
    f->FoodIntensity(1, 2000) = 2;
    f->Outlook(1, 2000) = 50;
    EXPECT_DOUBLE_EQ(f->FoodNeed(1, 2000), 1000 * 0.85 * 2 * f->OutlookFactor(1, 2000));
}

// A pixel buffer implementing the drawing surface with the surface's pixel rules.
class PixelCanvas : public vd::PopulationCanvas {
public:
    struct Text {
        int x, y;
        std::string text;
        uint32_t colour;
    };
    PixelCanvas(int w, int h) : w_(w), h_(h), pixels_(std::size_t(w * h), 0xFFFFFFFF) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void SetPenColor(uint32_t c) override { pen_ = c; }
    void SetPenWidth(int width) override { penWidth = width; }
    void SetBrushColor(uint32_t c) override { brush_ = c; }
    void SetFontName(const std::string& name) override { font = name; }
    void SetFontColor(uint32_t c) override { fontColour_ = c; }
    void MoveTo(int x, int y) override { x_ = x, y_ = y; }
    void LineTo(int x, int y) override {
        const int n = std::max(std::abs(x - x_), std::abs(y - y_));
        for (int i = 0; i < n; ++i) Put(x_ + (x - x_) * i / n, y_ + (y - y_) * i / n, pen_);
        x_ = x, y_ = y;
    }
    void FillRect(int l, int t, int r, int b) override {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) Put(x, y, brush_);
    }
    void TextOut(int x, int y, const std::string& text) override { texts.push_back({x, y, text, fontColour_}); }

    uint32_t At(int x, int y) const { return pixels_[std::size_t(y * w_ + x)]; }
    // Extent of the pixels of a colour on a row; {-1, -1} when none.
    std::pair<int, int> Span(int y, uint32_t colour) const {
        int lo = -1, hi = -1;
        for (int x = 0; x < w_; ++x) {
            if (At(x, y) != colour) continue;
            if (lo < 0) lo = x;
            hi = x;
        }
        return {lo, hi};
    }

    std::vector<Text> texts;
    std::string font;
    int penWidth = 0;

private:
    void Put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[std::size_t(y * w_ + x)] = c;
    }
    int w_, h_;
    std::vector<uint32_t> pixels_;
    uint32_t pen_ = 0, brush_ = 0, fontColour_ = 0;
    int x_ = 0, y_ = 0;
};

class Pyramid : public Population {
protected:
    static constexpr uint32_t kBackground = 0xE1F0F2;
    static constexpr uint32_t kGrid = 0x808080;
    static constexpr uint32_t kOld = 0x6D6DB6;
    static constexpr uint32_t kWorking = 0xD0923C;
    static constexpr uint32_t kYoung = 0x66C170;
};

TEST_F(Pyramid, BackgroundGridAndLabels) {
    PixelCanvas canvas(210, 110);
    f->DrawPopulationPyramid(1, 2000, 6, canvas);  // life expectancy 56: one row per year
    EXPECT_EQ(canvas.At(0, 0), kBackground);
    EXPECT_EQ(canvas.At(209, 109), kBackground);
    EXPECT_EQ(canvas.font, "Calibri");
    for (int k = 20; k <= 100; k += 20) {
        // The end point of a line is not drawn.
        EXPECT_EQ(canvas.Span(k + 1, kGrid), std::make_pair(0, 199)) << "grid " << k;
    }
    ASSERT_EQ(canvas.texts.size(), 5u);
    const int ys[] = {75, 55, 35, 15, -3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(canvas.texts[std::size_t(i)].text, std::to_string(20 * (i + 1)));
        EXPECT_EQ(canvas.texts[std::size_t(i)].x, 10);
        EXPECT_EQ(canvas.texts[std::size_t(i)].y, ys[i]);
        EXPECT_EQ(canvas.texts[std::size_t(i)].colour, 0u);
    }
}

TEST_F(Pyramid, LifeExpectancySixtyScalesTheAges) {
    PixelCanvas canvas(201, 102);
    const double x = 6 * std::pow(60.0 / 56, 5);  // life expectancy exactly 60
    ASSERT_EQ(f->ComputeLifeExpectancy(1, 2000, x), 60);
    f->DrawPopulationPyramid(1, 2000, x, canvas);
    const char* labels[] = {"30", "60", "90", "120", "150"};
    ASSERT_EQ(canvas.texts.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(canvas.texts[std::size_t(i)].text, labels[i]);
}

TEST_F(Pyramid, CohortRowsWidthsAndColours) {
    // x = 0: young band to 15, working to 65; life expectancy 0 keeps one row per year.
    f->CurrentPlayer = 2;
    f->PopulationInYear(1, 2000) = 1e9;  // no cohort is above a ten-thousandth of it
    Cohort(2000, 2000) = 50;
    Cohort(2000, 1990) = 100;  // the largest: full half-width
    Cohort(2000, 1970) = 50;
    Cohort(2000, 1920) = 25;
    PixelCanvas canvas(201, 102);
    f->DrawPopulationPyramid(1, 2000, 0, canvas);
    const double w = std::min(60.0, 3.2 * std::pow(100.0, 0.65));  // 63.7 held at 60
    const int half = int(std::nearbyint(w));
    const int quarter = int(std::nearbyint(w / 4));
    EXPECT_EQ(canvas.Span(91, kYoung), std::make_pair(100 - half, 100 + half - 1));  // age 10
    EXPECT_EQ(canvas.Span(71, kWorking), std::make_pair(70, 129));                  // age 30
    EXPECT_EQ(canvas.Span(21, kOld), std::make_pair(100 - quarter, 100 + quarter - 1));  // age 80
    // The newborns keep the colour of the row before them (age 1, young).
    EXPECT_EQ(canvas.Span(101, kYoung), std::make_pair(70, 129));
    // A cohort above a ten-thousandth of the population is one pixel wider to the right.
    f->PopulationInYear(1, 2000) = 1000;
    PixelCanvas wide(201, 102);
    f->DrawPopulationPyramid(1, 2000, 0, wide);
    EXPECT_EQ(wide.Span(91, kYoung), std::make_pair(100 - half, 100 + half));
}

TEST_F(Pyramid, EmptyTableDrawsOnlyTheGrid) {
    PixelCanvas canvas(201, 102);
    f->DrawPopulationPyramid(1, 2000, 6, canvas);
    for (int y = 0; y < 102; ++y) {
        EXPECT_EQ(canvas.Span(y, kYoung).first, -1);
        EXPECT_EQ(canvas.Span(y, kOld).first, -1);
    }
}

}  // namespace
