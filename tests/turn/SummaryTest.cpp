// The turn summary: the rows and their growth, the three rankings with their places, points and
// the player's own lines, the contentment lines, world play, and the picture of a single player.
#include "TurnFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"

#include "platform/Colours.h"
#include "platform/DisplayNumbers.h"

#include <QLabel>
#include <QToolButton>

#include <QPalette>

#include <filesystem>

namespace fs = std::filesystem;
using turntest::TurnTest;

namespace {

// A label's text is drawn in its palette's WindowText role, so this is the colour the player sees
// as long as no style overrides it.
QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
// Goes through the platform's own number conversion, so the tests can state a colour as one number
// and never depend on the order of its parts.
QColor Number(std::uint32_t n) {
    const plat::Rgb c = plat::RgbFromNumber(n);
    return QColor(c.red, c.green, c.blue);
}

// Each test starts with a fresh game from 1900 to 1950 and a summary window built on it. The
// window is the global fEconomyStats, which TurnTest::TearDown deletes. The game f is a member and
// goes only when the fixture is destroyed, so it outlives the window that refers to it.
class Summary : public TurnTest {
protected:
    void SetUp() override {
        // Must come first: it makes the program folder, region data and service windows from which
        // the game and the summary window are built.
        TurnTest::SetUp();
        f = SinglePlayerGame(1900, 1950);
        fEconomyStats = new TfEconomyStats(*f);
    }
    // Every region's GDP before and after the five years.
    void Gdp(const std::array<double, 9>& before, const std::array<double, 9>& after) {
        // Regions are numbered 1 to 8 and index the arrays directly; element 0 is only a filler.
        for (int i = 1; i <= 8; ++i) {
            f->GDP(i, 1900) = before[std::size_t(i)];
            f->GDP(i, 1905) = after[std::size_t(i)];
        }
    }
    std::unique_ptr<TfFunc> f;
};

TEST_F(Summary, RanksTheRegionsWithTiesToTheLowerNumberAndAddsTheOwnPoints) {
    // All regions start from the same 100, so the order by growth must equal the order by GDP, and
    // one expected order serves both columns.
    Gdp({0, 100, 100, 100, 100, 100, 100, 100, 100}, {0, 100, 300, 300, 50, 400, 10, 20, 30});
    fEconomyStats->PrepareSummary(3, 1905);
    TfEconomyStats& w = *fEconomyStats;
    // Places by GDP: 5, then 2 before 3 (equal), 1, 4, 8, 7, 6; the growth column ranks alike.
    const int order[8] = {5, 2, 3, 1, 4, 8, 7, 6};
    const char* const points[8] = {"10", "7", "4", "1", "-1", "-4", "-7", "-10"};
    for (int place = 0; place < 8; ++place) {
        const int r = order[place];
        SCOPED_TRACE(r);
        // Only the first two columns follow from the GDP set above; the third has no place fixed
        // by this test.
        for (int k = 0; k < 2; ++k) {
            // Labels keep their region's index and are moved to their place: rows start at 74 and
            // lie 20 apart, so region 4 in fifth place (index 4) stands at 154.
            EXPECT_EQ(w.lG[k][r]->y(), 74 + 20 * place);
            EXPECT_EQ(w.lPl[k][r]->y(), 74 + 20 * place);
            EXPECT_EQ(w.lS[k][r]->y(), 74 + 20 * place);
            EXPECT_EQ(w.lS[k][r]->text(), points[place]);
        }
        std::string name;
        f->GetPlayerName(r, false, name);
        EXPECT_EQ(w.lPl[0][r]->toolTip().toStdString(), name);
    }
    // Object names count the columns from 1, the arrays from 0. The growth checked next is
    // compound: 400 / 100 to the power 1/5 is about 1.3195, hence 32.0 per cent.
    EXPECT_EQ(w.findChild<QLabel*>("lG1_5")->text(), "400");
    // Growth of 400 over 100 in five years, a year.
    EXPECT_EQ(w.findChild<QLabel*>("lG2_5")->text(), "32.0");
    // The player's own lines stand out; the others are plain black.
    EXPECT_TRUE(w.lG[1][3]->font().bold());
    EXPECT_EQ(TextColour(w.lS[2][3]), Number(6768131));
    EXPECT_FALSE(w.lG[1][2]->font().bold());
    EXPECT_EQ(TextColour(w.lG[1][2]), QColor(Qt::black));
    // 0.4 from each of the first two columns and whatever the third gives.
    const double third = w.lS[2][3]->text().toDouble() / 10;
    EXPECT_EQ(w.lTotal->text().toStdString(),
              "Total contentment level from Economy: " + plat::FormatFixed(0.8 + third, 1));
    EXPECT_TRUE(w.lPolicies->text().isEmpty());
    EXPECT_TRUE(w.lDefault->text().isEmpty());
    // The window is never shown here, so isVisible would be false whatever the panel's state;
    // isVisibleTo asks whether the panel would appear with its window.
    EXPECT_TRUE(w.pRanking->isVisibleTo(&w));
    EXPECT_EQ(w.height(), 604);
}

TEST_F(Summary, GrowthIsShownWithItsSignAndColour) {
    struct Case {
        double yearly;  // per cent a year
        const char* text;
        std::uint32_t colour;
    };
    // The first two cases lie on either side of the rounding to one decimal: 0.04 becomes 0.0 and
    // takes neither a sign nor the colour of growth, while 0.06 becomes +0.1 and takes both.
    for (const Case& c : {Case{0.04, "0.0%/y", 10485760}, Case{0.06, "+0.1%/y", 4227072},
                          Case{-0.06, "-0.1%/y", 592383}, Case{2.0, "+2.0%/y", 4227072}}) {
        SCOPED_TRACE(c.text);
        f->GDP(1, 1900) = 1000;
        // Compounds the yearly rate over the five years: 2.0 per cent turns 1000 into about
        // 1104.08, which the summary must turn back into +2.0.
        f->GDP(1, 1905) = 1000 * std::pow(1 + c.yearly / 100, 5);
        fEconomyStats->PrepareSummary(1, 1905);
        QLabel* growth = fEconomyStats->findChild<QLabel*>("lGDPG");
        EXPECT_EQ(growth->text(), c.text);
        EXPECT_EQ(TextColour(growth), Number(c.colour));
        EXPECT_EQ(fEconomyStats->findChild<QLabel*>("lGDP0")->text(), "1000");
        EXPECT_EQ(fEconomyStats->lBefore->text(), "1900");
        EXPECT_EQ(fEconomyStats->lAfter->text(), "1905");
    }
}

// A figure of 0 before the step has no growth; it shows "-", not last turn's text or inf.
TEST_F(Summary, AGrowthThatCannotBeComputedShowsADash) {
    f->GDP(1, 1900) = 1000;
    f->GDP(1, 1905) = 1100;
    fEconomyStats->PrepareSummary(1, 1905);
    // Proves that the label held a real figure first, so the dash found later cannot be a
    // leftover.
    ASSERT_NE(fEconomyStats->findChild<QLabel*>("lGDPG")->text(), "-");
    f->GDP(1, 1900) = 0;
    fEconomyStats->PrepareSummary(1, 1905);
    EXPECT_EQ(fEconomyStats->findChild<QLabel*>("lGDPG")->text(), "-");
    EXPECT_EQ(fEconomyStats->findChild<QLabel*>("lG2_1")->text(), "-");
    // The total adds up the ranking points, so a growth that is not a number must not reach it.
    EXPECT_FALSE(fEconomyStats->lTotal->text().contains("nan"));
}

TEST_F(Summary, OnlyTheLatestDefaultOfTheLastFifteenYearsCosts) {
    f->SetValI(1, 1900, "DefaultOnDebt", 1);
    struct Case {
        int year;
        const char* line;
        double deduction;
    };
    // One default in 1900 is seen from four later summaries: the cost falls from 5 to 3 to 1 and
    // is gone after 20 years.
    for (const Case& c : {Case{1905, "You have defaulted - contentment level changed by -5 pts.", 5},
                          Case{1910, "You have defaulted 10 years ago - contentment level changed by -3 pts.", 3},
                          Case{1915, "You have defaulted 15 years ago - contentment level changed by -1 pts.", 1},
                          Case{1920, "", 0}}) {
        SCOPED_TRACE(c.year);
        fEconomyStats->PrepareSummary(1, c.year);
        EXPECT_EQ(fEconomyStats->lDefault->text(), c.line);
        // The ranking points may differ from year to year, so they are read back from the region's
        // own three labels and only the deduction is fixed.
        double points = 0;
        for (int k = 0; k < 3; ++k) points += fEconomyStats->lS[k][1]->text().toDouble() / 10;
        EXPECT_EQ(fEconomyStats->lTotal->text().toStdString(),
                  "Total contentment level from Economy: " + plat::FormatFixed(points - c.deduction, 1));
    }
}

TEST_F(Summary, RestrictionStepsOfTheLast21YearsCostByOutlook) {
    f->PollutionPersistentIntensityChange_Turn(1, 1900) = 2;
    f->PollutionPersistentIntensityChange_Turn(1, 1920) = 1;
    for (const int y : {1920, 1925}) f->Outlook(1, y) = 40;
    // 1900 lies exactly 20 years back and still counts: 2 + 1 = 3 steps, each costing 0.4 at an
    // outlook of 40, give 1.2.
    fEconomyStats->PrepareSummary(1, 1920);
    EXPECT_EQ(fEconomyStats->lPolicies->text(),
              "Aggressive economy-limiting policies - contentment level changed by -1.2 pts.");
    // 1900 lies more than 20 years before 1925: one step is left.
    fEconomyStats->PrepareSummary(1, 1925);
    EXPECT_EQ(fEconomyStats->lPolicies->text(),
              "Aggressive economy-limiting policies - contentment level changed by -0.4 pts.");
}

TEST_F(Summary, WorldPlayShowsOnlyTheRows) {
    // Its own session id keeps this game's file apart from the one SetUp has already built in the
    // same games folder.
    auto world = SinglePlayerGame(1900, 1950, true, "World-1");
    TfEconomyStats w(*world);
    w.PrepareSummary(1, 1905);
    EXPECT_EQ(w.height(), 300);
    EXPECT_FALSE(w.pRanking->isVisibleTo(&w));
    // The button has to move up with the shortened window, or it would be cut off.
    EXPECT_LE(w.bOK->geometry().bottom(), 300);
}

TEST_F(Summary, OnlyASinglePlayerKeepsThePictureOfTheSummary) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        f->GameMode = mode;
        fEconomyStats->PrepareSummary(1, 1905);
        // exec blocks until the window closes, so the click is queued beforehand and runs once the
        // dialog's own event loop turns.
        QTimer::singleShot(0, fEconomyStats, [] { fEconomyStats->bOK->click(); });
        EXPECT_EQ(fEconomyStats->exec(), plat::mrOk);
        EXPECT_EQ(fs::exists(fs::path(f->GameFolder()) / "ES1900.png"), mode == 1);
        // Removes the picture so that the next check cannot find an old one.
        fs::remove(fs::path(f->GameFolder()) / "ES1900.png");
    }
    // The close button closes without a picture.
    f->GameMode = 1;
    QTimer::singleShot(0, fEconomyStats, [] { fEconomyStats->bClose->click(); });
    // Both buttons return the same result, so only the picture tells them apart.
    EXPECT_EQ(fEconomyStats->exec(), plat::mrOk);
    EXPECT_FALSE(fs::exists(fs::path(f->GameFolder()) / "ES1900.png"));
}

// The turn summary of a region and the world's ranking keep their texts whole and every control
// on a screen of 1024 x 768, in English and German.
TEST_F(Summary, FitsTheScreenInBothLanguages) {
    for (const char* language : {"1", "2"})
        for (int world : {0, 1}) {
            SCOPED_TRACE(std::string(language) + (world ? " world" : " region"));
            ChooseLanguage(language);
            // The same game is switched between region and world by its flag alone, so
            // PrepareSummary has to lay out the window anew each time, in both directions.
            f->PlayingWorld = world;
            fEconomyStats->PrepareSummary(1, 1905);
            fEconomyStats->show();
            QCoreApplication::processEvents();
            // The helpers return lists of offending texts; comparing them joined with an empty
            // string makes a failure print the culprits.
            EXPECT_EQ(testsupport::ClippedTexts(fEconomyStats).join('\n').toStdString(), "");
            EXPECT_EQ(testsupport::FaintTexts(fEconomyStats).join('\n').toStdString(), "");
            EXPECT_EQ(testsupport::OutsideTheScreen(fEconomyStats).join('\n').toStdString(), "");
            fEconomyStats->hide();
        }
    f->PlayingWorld = 0;
}

// Each ranking column's two headings stand over their own figures and well apart, so that they do
// not read as one ("GDP growth Score"), in English and German.
TEST_F(Summary, EachRankingHeadingStandsOverItsFiguresApartFromTheNext) {
    for (const char* language : {"1", "2"}) {
        ChooseLanguage(language);
        fEconomyStats->PrepareSummary(1, 1905);
        fEconomyStats->show();
        QCoreApplication::processEvents();
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(std::string(language) + " column " + std::to_string(k));
            auto label = [&](const QString& name) {
                return fEconomyStats->findChild<QLabel*>(name + QString::number(k));
            };
            const QLabel* value = label(QStringLiteral("lValueHead"));
            const QLabel* score = label(QStringLiteral("lScoreHead"));
            const QLabel* figure = fEconomyStats->findChild<QLabel*>(QStringLiteral("lG%1_1").arg(k));
            // Both are right-aligned: their letters end at their labels' right edges.
            const int valueEnd = value->geometry().right();
            // The score's letters begin at the right edge less the width of the text: with an edge
            // at 300 and a width of 40 they start at 260, and the value heading may then end at
            // 248 at the latest.
            const int scoreStart = score->geometry().right() - score->fontMetrics().horizontalAdvance(score->text());
            EXPECT_EQ(valueEnd, figure->geometry().right());
            EXPECT_GE(scoreStart - valueEnd, 12) << value->text().toStdString() << " | " << score->text().toStdString();
        }
        fEconomyStats->hide();
    }
}

TEST_F(Summary, IsTranslatedWhenShown) {
    testsupport::MissedTranslations missed;
    // The window was built in SetUp, before this choice, so its fixed captions too must be
    // translated when it is prepared or shown.
    ChooseLanguage("2");
    fEconomyStats->PrepareSummary(1, 1905);
    fEconomyStats->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::ClippedTexts(fEconomyStats).join('\n').toStdString(), "");
    EXPECT_EQ(testsupport::OutsideTheScreen(fEconomyStats).join('\n').toStdString(), "");
    EXPECT_EQ(testsupport::EnglishTexts(fEconomyStats).join('\n').toStdString(), "");
    EXPECT_EQ(missed.Texts().join('\n').toStdString(), "");
    // The checks above only find texts left in English or cut off; these fix the German wording
    // itself.
    EXPECT_EQ(fEconomyStats->lWelcome->text(), "Rundenbilanz");
    EXPECT_EQ(fEconomyStats->Label3->text(), "Wachstum [%/Jahr]");
    EXPECT_TRUE(fEconomyStats->lTotal->text().startsWith("Zufriedenheit aus der Wirtschaft insgesamt: "));
    EXPECT_EQ(fEconomyStats->findChild<QLabel*>("lHead2")->text(), "Schnellstes Wachstum");
    fEconomyStats->hide();
}

}  // namespace
