// The final score of a finished game with every tab, its life histories, the contest package and
// its check, the evaluation archive, and the monitoring of a game that is still being played.
#include "FinalFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"

#include "model/ReloadCounters.h"
#include "outcome/ContestPackage.h"
#include "outcome/ResultsWindow.h"
#include "outcome/TfFinalScore.h"
#include "outcome/TfGameMonitoring.h"
#include "charts/TfGraph.h"
#include "platform/Translation.h"
#include "outcome/TfMessageHistory.h"
#include "outcome/TfSaveGameFiles.h"
#include "charts/TfrContentmentGraph.h"
#include "platform/DisplayNumbers.h"
#include "platform/IniFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Skin.h"
#include "setup/SessionWidgets.h"

#include "platform/QtTranslations.h"
#include "platform/SettingsKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLibraryInfo>
#include <QTimer>
#include <QTreeView>
#include <QTest>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>

#include <zip.h>

#include <cmath>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

using outcome::contest::Verdict;

class FinalScore : public finaltest::FinalTest {
protected:
    void TearDown() override {
        delete fSaveGameFiles;
        fSaveGameFiles = nullptr;
        delete fFinalScore;
        fFinalScore = nullptr;
        delete fGameMonitoring;
        fGameMonitoring = nullptr;
        finaltest::FinalTest::TearDown();
    }

    // A single player's game from 1900 to 1915 played to its end, with the first letter.
    std::unique_ptr<TfFunc> FinishedGame(bool world = false, const std::string& id = "Final-1") {
        auto f = SinglePlayerGame(1900, 1915, world, id);
        MakeLetters(*f).PrepareGreeting(1, 1900);
        PlayToTheEnd(*f);
        return f;
    }

    TfFinalScore& Score(TfFunc& f) {
        delete fFinalScore;
        fFinalScore = new TfFinalScore(f);
        fFinalScore->Prepare();
        return *fFinalScore;
    }

    // The final score shown, its four pictures saved and hidden again: the package of the game.
    void MakePackage(TfFunc& f) {
        TfFinalScore& w = Score(f);
        w.show();
        w.SaveScreenshots();
        w.hide();
    }

    outcome::contest::Verdict Check(TfFunc& f, int lastComplete = 1910) {
        return outcome::contest::CheckPackage(f, lastComplete).verdict;
    }

    std::string GameFile(TfFunc& f) { return f.GameDir + f.GameName + ".qxv"; }
    // The program that checks is the one that wrote the game.
    void SameVersion(TfFunc& f) { f.VersionText = plat::ReadIni(GameFile(f), "General", "Version"); }
};

TEST_F(FinalScore, ASinglePlayerGameEndsWithItsScoreEndingAndHistories) {
    auto f = FinishedGame();
    TfFinalScore& w = Score(*f);
    EXPECT_EQ(w.FYear, 1915);
    EXPECT_EQ(w.FLastYear, 1910);
    EXPECT_EQ(w.slYear->value(), 1910);
    EXPECT_EQ(w.pcFinalScore->currentWidget(), w.tsFinal);
    EXPECT_TRUE(w.pScores->isHidden());
    EXPECT_FALSE(w.FArchiveDone);
    std::string text;
    const int score = f->ComputeScore(1, text);
    EXPECT_EQ(w.lScore->text(), QString::number(score));
    EXPECT_EQ(w.lCong->text(), score > 0 ? "Congratulations!" : "You have had a tough ride");
    EXPECT_EQ(w.i1->property("picture").toString(), "MainSplashF.jpg");
    // The listed items are the player's categories above 0.001 in size.
    int listed = 0;
    for (int c = 1; c <= 30; ++c) {
        std::string name;
        if (std::abs(f->ScoreCategory(c, name)) > 0.001) ++listed;
    }
    int shown = 0;
    for (int k = 1; k <= 22; ++k) shown += !w.lItem[std::size_t(k)]->isHidden();
    EXPECT_EQ(shown, listed);
    EXPECT_EQ(w.pYourScore->height(), listed * 16 + 10);

    // Histories: the one writer, grey until selected, with a story of at least four lines.
    EXPECT_FALSE(w.pPortrait[1]->isHidden());
    EXPECT_TRUE(w.pPortrait[2]->isHidden());
    EXPECT_EQ(w.FSelectedPortrait, 1);
    EXPECT_TRUE(w.lPortrait[1]->text().endsWith(", early 20th century"));
    EXPECT_GE(w.FStory[1].size(), 4);
    EXPECT_EQ(w.lT[1]->text(), w.FStory[1][0]);
    EXPECT_TRUE(w.iPortraitD[1]->isHidden());

    // Score and Stats tabs: one contentment chart, the charts drawn for the slider's year.
    w.pGClick(w.pG_Score);
    EXPECT_FALSE(w.frContentmentGraph[1]->isHidden());
    EXPECT_TRUE(w.frContentmentGraph[2]->isHidden());
    EXPECT_FALSE(w.slYear->isHidden());
    EXPECT_TRUE(w.bSaveGameFiles->isHidden());
    w.pGClick(w.pG_Stats);
    for (TfGraph* g : w.charts) EXPECT_FALSE(g->GetVariable().isEmpty());
    EXPECT_EQ(w.charts[0]->GetVariable(), "GDP total");
    EXPECT_TRUE(w.findChild<QLabel*>("lTemperatureRise")->text().startsWith("Temperature rise exceeds "));
    EXPECT_TRUE(w.lP2_WF->text().endsWith("%"));
    // The slider snaps to the turns and stays within the game.
    for (const auto& [set, expected] : std::vector<std::pair<int, int>>{{1907, 1905}, {2000, 1910}, {1850, 1900}}) {
        w.slYear->setValue(set);
        EXPECT_EQ(w.slYear->value(), expected) << set;
        EXPECT_EQ(w.lCurrentYear->text(), QString::number(expected));
    }
    // A press on the ruler jumps there and the thumb follows the mouse until released, snapping to
    // the turns and held to the game; the margins do nothing.
    plat::Slider* s = w.slYear;
    const int row = s->height() / 2;
    auto at = [s](int year) { return 5 + (year - 1900) * (s->width() - 10) / 300; };
    s->setValue(1900);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(s->width() - 6, row));
    EXPECT_EQ(s->value(), 1910);
    for (const auto& [year, expected] : std::vector<std::pair<int, int>>{{1903, 1900}, {1908, 1905}, {1990, 1910}}) {
        QTest::mouseMove(s, QPoint(at(year), row));
        EXPECT_EQ(s->value(), expected) << year;
        EXPECT_EQ(w.lCurrentYear->text(), QString::number(expected));
    }
    QTest::mouseMove(s, QPoint(at(1906), row));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(at(1906), row));
    EXPECT_EQ(s->value(), 1905);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(2, row));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(2, row));
    EXPECT_EQ(s->value(), 1905);
    w.pGClick(w.pG_Histories);
    EXPECT_TRUE(w.slYear->isHidden());
    EXPECT_FALSE(w.bSaveGameFiles->isHidden());
}

// The score graphs stand two a row at the chart's own size, within their tab and apart, and each
// plot spans 1900 to 2200 at one pixel a year: a bar of the year t starts t - 1900 pixels from the
// plot's left edge, whatever years the game had, with the four centuries named under it.
TEST_F(FinalScore, TheScoreGraphsShowTheYears1900To2200AtOnePixelAYear) {
    auto f = FinishedGame(false, "Final-Graphs");
    for (int players : {1, 2, 5, 8}) {
        SCOPED_TRACE(players);
        f->GameMode = players;
        for (int n = 2; n <= players; ++n) f->PlayerNames(n) = "Player " + std::to_string(n);
        TfFinalScore& w = Score(*f);
        w.show();
        w.pGClick(w.pG_Score);
        const QRect tab(QPoint(0, 0), w.pcFinalScore->size());
        std::vector<QRect> places;
        for (int n = 1; n <= players; ++n) {
            TfrContentmentGraph* g = w.frContentmentGraph[std::size_t(n)];
            ASSERT_TRUE(g->isVisibleTo(&w)) << n;
            const QRect place = g->geometry();
            EXPECT_TRUE(tab.contains(place)) << n;
            for (const QRect& other : places) EXPECT_FALSE(other.intersects(place)) << n;
            places.push_back(place);
            const charts::ContentmentPlot* plot = g->iContentmentGraph;
            EXPECT_EQ(plot->width(), 304) << n;
            ASSERT_FALSE(plot->Bars().empty());
            // The game's first bar, 1900, at the left edge; its last one, before 1915, near it.
            int first = 1000, last = 0;
            for (const auto& bar : plot->Bars()) {
                first = std::min(first, bar.x);
                last = std::max(last, bar.x);
            }
            EXPECT_EQ(first, 0);
            EXPECT_EQ(last, w.FYear - 5 - 1900);
            QStringList years;
            // Each year under its own x, the first starting at the plot's left edge, clear of the
            // lowest scale value beside it.
            for (const QLabel* l : g->lYears) {
                if (!l->isVisibleTo(g)) continue;
                years << l->text();
                if (l == g->lYears[0])
                    EXPECT_EQ(l->x(), plot->x());
                else
                    EXPECT_EQ(l->geometry().center().x() + 1 - plot->x(), (l->text().toInt() - 1900)) << l->text().toStdString();
            }
            EXPECT_EQ(years.join(' '), QStringLiteral("1900 2000 2100 2200"));
        }
        w.hide();
    }
}

// One human of several: the players' scores are listed and the archive is never offered; in
// world play the writers of every culture stand in the order of their letters.
TEST_F(FinalScore, MultiplayerAndWorldGamesShowTheirPlayersAndWriters) {
    auto f = FinishedGame(false, "Final-Multi");
    f->GameMode = 2;
    f->PlayerNames(2) = "Bob";
    TfFinalScore& w = Score(*f);
    EXPECT_FALSE(w.pScores->isHidden());
    EXPECT_TRUE(w.FArchiveDone);
    EXPECT_TRUE(w.bSaveGameFiles->isHidden());
    EXPECT_EQ(w.lPlayer[2]->text(), "Bob");
    EXPECT_TRUE(w.lPlayer[3]->isHidden());
    w.pGClick(w.pG_Score);
    EXPECT_FALSE(w.frContentmentGraph[2]->isHidden());
    EXPECT_TRUE(w.frContentmentGraph[3]->isHidden());
    // The session's shared game file and folder get neither codes nor pictures.
    w.show();
    w.SaveScreenshots();
    w.hide();
    EXPECT_FALSE(fs::exists(fs::path(f->GameFolder()) / "S1.png"));
    EXPECT_EQ(plat::ReadIni(GameFile(*f), "Game", "SGH1"), "");

    auto world = SinglePlayerGame(1900, 1970, true, "Final-World");
    TfMessageHistory& letters = MakeLetters(*world);
    // Letters of three years, the first two at once: they stand in year order, nine at most.
    for (int y : {1930, 1900, 1900, 1965}) ASSERT_TRUE(letters.PrepareGreeting(1, y));
    world->CurrentYear = 1970;
    TfFinalScore& ww = Score(*world);
    EXPECT_FALSE(ww.pPortrait[4]->isHidden());
    EXPECT_TRUE(ww.pPortrait[5]->isHidden());
    EXPECT_TRUE(ww.lPortrait[1]->text().endsWith("early 20th century"));
    EXPECT_TRUE(ww.lPortrait[3]->text().endsWith("mid. 20th century"));
    EXPECT_TRUE(ww.lPortrait[4]->text().endsWith("late 20th century"));
    // A 1930 writer's story looks 35 years ahead; selecting another portrait greys the first.
    ww.SelectPortrait(3);
    EXPECT_EQ(ww.FSelectedPortrait, 3);
    EXPECT_EQ(ww.pPortrait[1]->frameShadow(), QFrame::Raised);
    EXPECT_EQ(ww.pPortrait[3]->frameShadow(), QFrame::Sunken);
    // More letters than portraits: the first nine stand, and a click on the ninth selects it.
    for (int y = 1905; y <= 1960; y += 5) ASSERT_TRUE(letters.PrepareGreeting(1, y));
    TfFinalScore& many = Score(*world);
    EXPECT_FALSE(many.pPortrait[9]->isHidden());
    EXPECT_FALSE(many.FStory[9].isEmpty());
    QTest::mouseClick(many.iPortrait[9], Qt::LeftButton);
    EXPECT_EQ(many.FSelectedPortrait, 9);
}

// A life story told from the letter-writer table: a war death leaves the war out and ends the story.
TEST_F(FinalScore, ALifeStoryTellsHerDeathInsteadOfTheWar) {
    auto f = SinglePlayerGame(1900, 2000, false, "Final-Story");
    TfMessageHistory& letters = MakeLetters(*f);
    ASSERT_TRUE(letters.PrepareGreeting(1, 1900));
    ASSERT_TRUE(letters.PrepareDeathNotice(1, 1900, "War"));
    f->SLVisibleAction.Create(1, 1900);
    f->SLVisibleAction.At(1, 1900) = {"War", "FinancialCrisisStarts"};
    f->CurrentYear = 1905;
    TfFinalScore& w = Score(*f);
    const QStringList& story = w.FStory[1];
    const int c = f->PRegion(1);
    int i = 0;
    while (f->LetterWriters().Status(c, i).empty()) ++i;
    const QString name = QString::fromUtf8(TfMessageHistory::FirstName(c, i));
    EXPECT_TRUE(story.contains(name + " faced a collapse of currency.")) << story.join("|").toStdString();
    EXPECT_EQ(story.last(), name + " has been killed in a bombed city.");
    EXPECT_FALSE(w.iPortraitD[1]->isHidden());
}

// The events statistics give an event the chance it had when it struck, kept with the event; a
// game that kept none has it reckoned on the year as it stands.
// Events whose lines are longer than their panel read whole: a line wraps and its panel grows, and
// the panels stand one under the other in the order of the year's list, in English and German.
TEST_F(FinalScore, TheEventsStatisticsShowEveryLineWhole) {
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(language);
        ChooseLanguage(language);
        auto f = SinglePlayerGame(1900, 2000, false, std::string("Final-Lines-") + language);
        MakeLetters(*f);
        const std::vector<std::string> events = {"TerrNuclear_Other", "Consumerism", "OceanAcidity",
                                                 "RunFactoriesWhenEnergyAvailable", "Drought"};
        f->SLVisibleAction.At(1, 1900) = events;
        f->SLVisibleActionT.At(1, 1900) = {"Increase security level", "Proceed with current policy", "", "",
                                           "Do nothing, it is just a dry year and will pass, as always. Or so we hope."};
        f->CurrentYear = 1905;
        TfFinalScore& w = Score(*f);
        w.show();
        w.pGClick(w.pG_Stats);
        EXPECT_EQ(testsupport::ClippedTexts(&w).join("\n").toStdString(), "");
        int top = 0;
        for (const std::string& e : events) {
            const QFrame* panel = w.eventPanels.at(e);
            ASSERT_TRUE(panel->isVisibleTo(&w)) << e;
            EXPECT_GE(panel->y(), top) << e;
            top = panel->y() + panel->height();
            for (const QLabel* l : panel->findChildren<QLabel*>())
                EXPECT_TRUE(panel->rect().contains(l->geometry())) << l->objectName().toStdString();
        }
        w.hide();
    }
}

TEST_F(FinalScore, TheEventsStatisticsShowTheChanceKeptWithTheEvent) {
    auto f = SinglePlayerGame(1900, 2000, false, "Final-Chance");
    MakeLetters(*f);
    f->SLVisibleAction.At(1, 1900) = {"Drought"};
    f->SLVisibleActionT.At(1, 1900) = {"Do nothing"};
    f->SLVisibleActionP.At(1, 1900) = {"0.25"};
    f->CurrentYear = 1905;
    auto chance = [&] {
        TfFinalScore& w = Score(*f);
        EXPECT_EQ(w.slYear->value(), 1900);
        return w.findChild<QLabel*>(QStringLiteral("lDroughtProb"))->text();
    };
    EXPECT_EQ(chance(), QStringLiteral("25.0%"));
    const double now = f->EventProbability(1, 1900, "Drought", 0);
    ASSERT_GT(std::abs(now - 0.25), 0.001);
    f->SLVisibleActionP.At(1, 1900).clear();
    EXPECT_EQ(chance(), QString::fromStdString(plat::FormatFixed(now * 100, 1)) + QStringLiteral("%"));
}

// The package of a finished game passes the check, here and in monitoring's check from the files.
// Each way of tampering with it is told: a reload counter in the game file changed, or another
// score drawn over the strip of a picture, is faked; one of the three copies of the counters
// cleared is no package; and under another program's version, counters that do not match are
// faked, with both versions named.
TEST_F(FinalScore, TheContestPackageIsValidUntilTamperedWith) {
    auto f = FinishedGame();
    MakePackage(*f);
    SameVersion(*f);
    const std::string folder = f->GameFolder();
    for (const char* s : {"S1.png", "S2.png", "S3.png", "S4.png"}) EXPECT_TRUE(fs::exists(fs::path(folder) / s)) << s;
    const auto codes = outcome::contest::ReadCodes(GameFile(*f));
    for (const std::string& code : codes) {
        ASSERT_EQ(code.size(), std::size_t(vd::reload::kLength));
        EXPECT_EQ(code[std::size_t(vd::reload::TurnPosition(1905) - 1)], vd::reload::kLoadedOnce);
    }
    EXPECT_EQ(Check(*f), Verdict::Valid);
    // The monitoring window of another program, which loads the game from its files, agrees.
    {
        auto watcher = std::make_unique<TfFunc>();
        watcher->VersionText = f->VersionText;
        TfInitGame init(*watcher);
        init.SetRegionDataDir(dir.File("DataDefs"));
        fGameMonitoring = new TfGameMonitoring(*watcher, init);
        fGameMonitoring->Prepare();
        fGameMonitoring->feGameFileAfterDialog(QString::fromStdString(GameFile(*f)), true);
        EXPECT_EQ(fGameMonitoring->FLastCompleteYear, 1910);
        std::string a, b;
        EXPECT_EQ(watcher->ComputeScore(1, a), f->ComputeScore(1, b));
        EXPECT_EQ(outcome::contest::CheckPackage(*watcher, fGameMonitoring->FLastCompleteYear).verdict, Verdict::Valid);
        turntest::Answerer answers({true});
        fGameMonitoring->bVerifyGameFilesClick();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "Valid contest package!");
    }

    // The stored counter changed.
    {
        auto changed = codes;
        changed[0][std::size_t(vd::reload::TurnPosition(1910) - 1)] = 'C';
        outcome::contest::WriteCodes(GameFile(*f), changed);
        EXPECT_EQ(Check(*f), Verdict::Faked);
        outcome::contest::WriteCodes(GameFile(*f), codes);
        EXPECT_EQ(Check(*f), Verdict::Valid);
    }
    // The score re-drawn into the picture, the codes left intact; then a strip that is no strip.
    {
        const QString s1 = QString::fromStdString((fs::path(folder) / "S1.png").string());
        QImage picture(s1);
        const QImage original = picture;
        std::string text;
        for (int32_t fake : {f->ComputeScore(1, text) + 1, -f->ComputeScore(1, text) - 3}) {
            const QImage strip = outcome::contest::DrawStrip(codes, fake, Qt::black);
            for (int x = 0; x < strip.width(); ++x)
                picture.setPixel(outcome::contest::kStripLeft + x, outcome::contest::kStripTop + outcome::contest::kRow,
                                 strip.pixel(x, outcome::contest::kRow));
            ASSERT_TRUE(picture.save(s1, "PNG"));
            EXPECT_EQ(Check(*f), Verdict::Faked) << fake;
        }
        ASSERT_TRUE(original.save(s1, "PNG"));
        EXPECT_EQ(Check(*f), Verdict::Valid);
    }
    // A missing registry copy or picture: no package at all.
    {
        auto partial = codes;
        partial[2].clear();
        outcome::contest::WriteCodes(GameFile(*f), partial);
        const auto r = outcome::contest::CheckPackage(*f, 1910);
        EXPECT_EQ(r.verdict, Verdict::NoPackage);
        EXPECT_EQ(r.message, "Path does not contain a valid contest package");
        outcome::contest::WriteCodes(GameFile(*f), codes);
    }
    // Another program version: still valid, without the version line; faked gets it.
    plat::WriteIni(GameFile(*f), "General", "Version", "v0.0.1 build 1");
    const auto other = outcome::contest::CheckPackage(*f, 1910);
    EXPECT_EQ(other.message, "Valid contest package!");
    EXPECT_EQ(other.kind, 3);
    outcome::contest::WriteCodes(GameFile(*f), {"x", "y", "z"});
    EXPECT_EQ(outcome::contest::CheckPackage(*f, 1910).message,
              "Faked contest package detected! User has tampered with the files!\n\rIncompatible game versions. Server: " +
                  QString::fromStdString(f->VersionText) + "; Player: v0.0.1 build 1");
}

// The pictures are taken at the pixel ratio of the screen the window stands on; the check reads
// the strip at the ratio the picture was taken at. An honest package is valid and a score drawn
// over the strip's blocks is caught, in a picture of the screen's ratio and in one of twice that.
// ctest runs this test once more on a screen scaled by 2 (QT_SCALE_FACTOR=2).
TEST_F(FinalScore, TheContestPackageIsReadAtThePixelRatioItWasTakenAt) {
    auto f = FinishedGame();
    TfFinalScore& w = Score(*f);
    w.show();
    w.SaveScreenshots();
    const qreal taken = w.devicePixelRatioF();
    w.hide();
    SameVersion(*f);
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
        EXPECT_EQ(taken, 2.0);
    }
    const QString s1 = QString::fromStdString((fs::path(f->GameFolder()) / "S1.png").string());
    const QImage picture(s1);
    ASSERT_EQ(picture.height(), qRound(outcome::ResultsWindow::kHeight * taken));
    EXPECT_EQ(Check(*f), Verdict::Valid);

    const auto codes = outcome::contest::ReadCodes(GameFile(*f));
    std::string text;
    const QImage fake = outcome::contest::DrawStrip(codes, f->ComputeScore(1, text) + 1, Qt::black);
    for (const int scale : {1, 2}) {
        const double ratio = taken * scale;
        SCOPED_TRACE(ratio);
        const QImage honest = scale == 1 ? picture
                                         : picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation);
        ASSERT_TRUE(honest.save(s1, "PNG"));
        EXPECT_EQ(Check(*f), Verdict::Valid);
        QImage faked = honest;
        {
            QPainter p(&faked);
            for (int x = 0; x < fake.width(); ++x)
                p.fillRect(QRectF((outcome::contest::kStripLeft + x) * ratio,
                                  (outcome::contest::kStripTop + outcome::contest::kRow) * ratio, ratio, ratio),
                           QColor(fake.pixel(x, outcome::contest::kRow)));
        }
        ASSERT_TRUE(faked.save(s1, "PNG"));
        EXPECT_EQ(Check(*f), Verdict::Faked);
    }
}

// Every score an int32 holds is drawn and read back exactly.
TEST(ContestStrip, EveryScoreIsDrawnExactly) {
    const outcome::contest::Codes codes{std::string(62, 'B'), std::string(62, 'B'), std::string(62, 'B')};
    for (int32_t score : {0, 1, 2, 3, 7, 50, 99, 12345, -1, -2, -777, 2147483647, -2147483647}) {
        const QImage strip = outcome::contest::DrawStrip(codes, score, Qt::black);
        QImage window(700, 740, QImage::Format_RGB32);
        window.fill(Qt::black);
        for (int x = 0; x < strip.width(); ++x)
            for (int y = 0; y < strip.height(); ++y)
                window.setPixel(outcome::contest::kStripLeft + x, outcome::contest::kStripTop + y, strip.pixel(x, y));
        outcome::contest::Codes read;
        int64_t back = 0;
        ASSERT_TRUE(outcome::contest::DecodeStrip(window, read, back)) << score;
        EXPECT_EQ(back, score);
        EXPECT_EQ(read, codes);
    }
}

// The strip is for the check, not for the eye: on the window's ground, along the window's bottom
// edge, every pixel of it lies within a few levels of that ground, whatever counters and score it
// carries; and it still reads back exactly.
TEST(ContestStrip, IsReadByTheCheckAndNotSeenAsALine) {
    const QColor ground = plat::skin::kInk;
    const outcome::contest::Codes codes{std::string(62, 'B'), std::string(40, 'Z'), std::string(62, 'A')};
    const QImage strip = outcome::contest::DrawStrip(codes, -2147483647, ground);
    int farthest = 0;
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < strip.height(); ++y) {
            const QColor c = strip.pixelColor(x, y);
            farthest = std::max({farthest, std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                                 std::abs(c.blue() - ground.blue())});
        }
    // The letters of a counter that was loaded many times ('Z') may stand out a little.
    EXPECT_LE(farthest, 35);
    const QImage plain = outcome::contest::DrawStrip({std::string(62, 'B'), std::string(62, 'B'), std::string(62, 'B')},
                                                     123, ground);
    farthest = 0;
    for (int x = 0; x < plain.width(); ++x) {
        const QColor c = plain.pixelColor(x, outcome::contest::kRow);
        farthest = std::max({farthest, std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                             std::abs(c.blue() - ground.blue())});
    }
    EXPECT_LE(farthest, 13);
    EXPECT_EQ(outcome::contest::kStripTop + outcome::contest::kStripHeight, outcome::ResultsWindow::kHeight);
    QImage window(outcome::ResultsWindow::kWidth, outcome::ResultsWindow::kHeight, QImage::Format_RGB32);
    window.fill(ground);
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < strip.height(); ++y)
            window.setPixel(outcome::contest::kStripLeft + x, outcome::contest::kStripTop + y, strip.pixel(x, y));
    outcome::contest::Codes read;
    int64_t back = 0;
    ASSERT_TRUE(outcome::contest::DecodeStrip(window, read, back));
    EXPECT_EQ(back, -2147483647);
    EXPECT_EQ(read, codes);
}

// A turn played a second time after loading the game again is caught in every copy.
TEST_F(FinalScore, AGameLoadedTwiceInATurnIsReportedFaked) {
    auto f = FinishedGame(false, "Final-Twice");
    const int end = f->CurrentYear;
    f->CurrentYear = 1905;
    f->RecordTurnLoad();
    f->CurrentYear = end;
    MakePackage(*f);
    SameVersion(*f);
    const auto codes = outcome::contest::ReadCodes(GameFile(*f));
    for (const std::string& code : codes)
        EXPECT_EQ(code[std::size_t(vd::reload::TurnPosition(1905) - 1)], char(vd::reload::kLoadedOnce + 1));
    EXPECT_EQ(Check(*f), Verdict::Faked);
    const auto r = outcome::contest::CheckPackage(*f, 1910);
    EXPECT_EQ(r.message, "Faked contest package detected! User has tampered with the files!");
}

// The archive holds the game folder and the game file with paths relative to the games folder;
// a missing folder is reported and no archive counts as made.
TEST_F(FinalScore, TheEvaluationArchiveHoldsTheGameWithRelativePaths) {
    auto f = FinishedGame(false, "Final-Zip");
    fSaveGameFiles = new TfSaveGameFiles(*f);
    const std::string out = dir.File("out");
    fs::create_directories(out);
    fSaveGameFiles->deDirectory->setText(QString::fromStdString(out));
    EXPECT_EQ(fSaveGameFiles->lFName->text(), "File name: " + QString::fromStdString(out) + "/Final-Zip.zip");
    ASSERT_TRUE(fSaveGameFiles->bSaveClick());
    int err = 0;
    zip_t* za = zip_open((out + "/Final-Zip.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names.push_back(zip_get_name(za, zip_uint64_t(i), 0));
    zip_close(za);
    EXPECT_NE(std::find(names.begin(), names.end(), "Final-Zip.qxv"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Final-Zip/1-1910Fin.ini"), names.end());
    for (const std::string& n : names) EXPECT_EQ(n.rfind("Final-Zip", 0), 0u) << n;

    fSaveGameFiles->deDirectory->setText(QString::fromStdString(dir.File("nowhere")));
    turntest::Answerer answers({true});
    EXPECT_FALSE(fSaveGameFiles->bSaveClick());
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0], "Game directory doesn't exist");
}

// Monitoring a running game reads its files and writes none of them.
TEST_F(FinalScore, MonitoringARunningGameReadsItsFilesWithoutWritingAny) {
    auto f = SinglePlayerGame(1900, 1950, false, "Watched-1");
    MakeLetters(*f);
    {
        turntest::ScreenStandIn screen(*f);
        finaltest::LetterReader reader;
        turntest::Answerer answers({}, true);
        for (int t = 0; t < 2; ++t) {
            finaltest::Calm(*f, 1, f->CurrentYear);
            ASSERT_EQ(turn::EndTurn(*f, 1, screen.access), turn::TurnEnd::NextTurn);
        }
    }
    const std::string file = GameFile(*f);
    auto snapshot = [&] {
        std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(file).parent_path()))
            if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
        return files;
    };
    const auto before = snapshot();

    auto watcher = std::make_unique<TfFunc>();
    TfInitGame init(*watcher);
    init.SetRegionDataDir(dir.File("DataDefs"));
    fGameMonitoring = new TfGameMonitoring(*watcher, init);
    fGameMonitoring->Prepare();
    EXPECT_TRUE(fGameMonitoring->pG_Final->isHidden());
    fGameMonitoring->feGameFileAfterDialog(QString::fromStdString(file), true);
    EXPECT_EQ(fGameMonitoring->FLastCompleteYear, 1905);
    EXPECT_EQ(fGameMonitoring->slYear->value(), 1905);
    EXPECT_FALSE(fGameMonitoring->pG_Final->isHidden());
    EXPECT_FALSE(fGameMonitoring->bVerifyGameFiles->isHidden());
    EXPECT_EQ(fGameMonitoring->lPlayer[1]->text().isEmpty(), false);
    EXPECT_TRUE(fGameMonitoring->lPlayer[2]->isHidden());
    // The items listed are the monitored player's own.
    int listed = 0;
    for (int c = 1; c <= 30; ++c) {
        std::string name;
        if (std::abs(watcher->ScoreCategory(c, name)) > 0.001) ++listed;
    }
    int shown = 0;
    for (int k = 1; k <= 22; ++k) shown += !fGameMonitoring->lItem[std::size_t(k)]->isHidden();
    EXPECT_EQ(shown, listed);
    fGameMonitoring->pGClick(fGameMonitoring->pG_Stats);
    {
        // The year slider does not jump to a press; its thumb is carried to the start year.
        plat::Slider* s = fGameMonitoring->slYear;
        const int row = s->height() / 2;
        const int from = s->ThumbCentre() + 2;
        QTest::mousePress(s, Qt::LeftButton, {}, QPoint(from, row));
        EXPECT_EQ(s->value(), 1905);
        QTest::mouseMove(s, QPoint(from - 12, row));
        QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(from - 12, row));
        EXPECT_EQ(s->value(), 1900);
        EXPECT_EQ(fGameMonitoring->lCurrentYear->text(), "1900");
    }
    fGameMonitoring->miPClick(1);
    EXPECT_TRUE(fGameMonitoring->lPopTitle->text().startsWith("Demographics details ["));
    fGameMonitoring->Refresh();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(plat::ReadIni(dir.File("Add/QXVSettings.ini"), "General", "GameMonitoringDir"),
              fs::path(file).parent_path().string());

    // A game with two humans hides the check; the player chosen for the demographics falls back.
    fGameMonitoring->FDemographicsPlayer = 5;
    plat::WriteIni(file, "Game", "Players No.", "2");
    watcher->ResetState();
    fGameMonitoring->feGameFileAfterDialog(QString::fromStdString(file), true);
    if (fGameMonitoring->FPlayers == 2) {
        EXPECT_TRUE(fGameMonitoring->bVerifyGameFiles->isHidden());
        EXPECT_EQ(fGameMonitoring->FDemographicsPlayer, 1);
    }
}

// Before the first turn is over the monitor shows the scores the players' own screens show: those
// of the start year, which is the turn they play.
TEST_F(FinalScore, MonitoringBeforeTheFirstTurnShowsTheScoresThePlayersSee) {
    for (const int players : {1, 2}) {
        const std::string id = "Unplayed-" + std::to_string(players);
        auto host = SinglePlayerGame(1900, 1950, false, id);
        const std::string file = GameFile(*host);
        if (players == 2) {
            plat::WriteIni(file, "Game", "Players No.", "2");
            plat::WriteIni(file, "Regions", "R2Player", "Bo");
            host = Begin(file, 1);
        }
        std::vector<std::unique_ptr<TfFunc>> programs;
        programs.push_back(std::move(host));
        if (players == 2) programs.push_back(Begin(file, 2));

        auto watcher = std::make_unique<TfFunc>();
        TfInitGame init(*watcher);
        init.SetRegionDataDir(dir.File("DataDefs"));
        fGameMonitoring = new TfGameMonitoring(*watcher, init);
        fGameMonitoring->Prepare();
        fGameMonitoring->feGameFileAfterDialog(QString::fromStdString(file), true);
        ASSERT_EQ(fGameMonitoring->FPlayers, players);
        EXPECT_EQ(fGameMonitoring->FLastCompleteYear, 1900);
        EXPECT_EQ(watcher->GetCurrentYear(), 1900);
        for (int p = 1; p <= players; ++p) {
            TfFunc& own = *programs[std::size_t(p - 1)];
            std::string explanation;
            EXPECT_EQ(fGameMonitoring->lPlayerScore[std::size_t(p)]->text(),
                      QString::number(own.ComputeScore(p, explanation)))
                << players << " players, slot " << p;
        }
        delete fGameMonitoring;
        fGameMonitoring = nullptr;
    }
}

// The monitor's file chooser is Qt's own dialog: its buttons and labels speak the player's
// language where the system has Qt's translations, it writes the games' dates as that language
// writes them (not as the machine's locale does), and its columns have room for their captions
// and entries.
TEST_F(FinalScore, TheMonitorsFileChooserSpeaksThePlayersLanguage) {
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translations are not installed (qt6-translations-l10n)";
    const std::string folder = dir.File("Watched");
    fs::create_directories(folder);
    const QString game = QString::fromStdString(folder + "/Watched.qxv");
    {
        QFile file(game);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Game]\r\n");
    }
    const QDateTime modified(QDate(2023, 12, 16), QTime(14, 5));
    {
        QFile file(game);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    struct Case {
        const char* language;
        const char* code;
        QStringList says, never;
    } cases[] = {
        {"1", "en", {"Select game file", "Open", "Cancel", "File name:"}, {"Öffnen", "Abbrechen"}},
        {"2", "de", {"Spieldatei wählen", "Öffnen", "Abbrechen", "Dateiname:"}, {"Open", "Cancel", "File name:", "Look in:", "Files of type:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ChooseLanguage(c.language);
        plat::WriteIni(dir.File("Add/QXVSettings.ini"), plat::settings::kGeneral, plat::settings::kGameMonitoringDir, folder);
        auto watcher = std::make_unique<TfFunc>();
        TfInitGame init(*watcher);
        TfGameMonitoring monitor(*watcher, init);
        monitor.Prepare();
        QStringList texts, cut;
        QString date;
        int looks = 0;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // The folder is read in the background: the game shows up after a while.
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!view) {
                cut << QStringLiteral("no list of files");
                dialog->reject();
                return;
            }
            QModelIndex row;
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                if (view->model()->index(r, 0, view->rootIndex()).data().toString() == QStringLiteral("Watched.qxv"))
                    row = view->model()->index(r, 0, view->rootIndex());
            if (!row.isValid() && ++looks < 500) return;
            QApplication::processEvents();
            if (row.isValid()) date = row.siblingAtColumn(3).data().toString();
            const QHeaderView* header = view->header();
            for (int i = 0; i < header->count(); ++i)
                if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
                    cut << header->model()->headerData(i, Qt::Horizontal).toString();
            cut << testsupport::ClippedTexts(view);
            texts << dialog->windowTitle();
            for (auto* label : dialog->findChildren<QLabel*>())
                if (label->isVisible()) texts << label->text().remove(QLatin1Char('&'));
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                if (button->isVisible()) texts << button->text().remove(QLatin1Char('&'));
            dialog->reject();
        });
        look.start(10);
        monitor.ChooseGameFile();
        look.stop();
        for (const QString& text : c.says) EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join('|').toStdString();
        for (const QString& text : c.never) EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        EXPECT_EQ(date, plat::LanguageConventions(c.code).toString(modified, QLocale::ShortFormat));
        if (c.code == std::string("de")) {
            EXPECT_FALSE(date.contains(QStringLiteral("Dec"))) << date.toStdString();
        }
        EXPECT_EQ(cut.join('\n').toStdString(), "");
    }
    plat::InstallQtTranslations("");
}

// Every tab of the final score and of monitoring fits its texts in English and German, and none is
// left in English in German.
TEST_F(FinalScore, EveryTabFitsInBothLanguages) {
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(language);
        const bool german = language[0] == '2';
        testsupport::MissedTranslations missed;
        // The writers' names are looked up for their forms of address; most have none.
        for (int c = 0; c < TfMessageHistory::kCultures; ++c)
            for (int i = 0; i < TfMessageHistory::kWriters; ++i)
                missed.Ignore({QString::fromUtf8(TfMessageHistory::FirstName(c, i)).trimmed()});
        ChooseLanguage(language);
        auto f = FinishedGame(false, std::string("Final-Fit-") + language);
        // The model names its score items through the program's table, as the running program does.
        struct TranslatingServices : vd::ModelServices {
            std::string Translate(const std::string& text) override { return plat::Translate(text); }
        } translating;
        f->SetServices(&translating);
        TfFinalScore& w = Score(*f);
        w.show();
        for (QFrame* tab : {w.pG_Final, w.pG_Histories, w.pG_Score, w.pG_Stats}) {
            w.pGClick(tab);
            EXPECT_EQ(testsupport::ClippedTexts(&w).join("\n").toStdString(), "") << tab->objectName().toStdString();
            EXPECT_EQ(testsupport::OutsideTheScreen(&w).join("\n").toStdString(), "") << tab->objectName().toStdString();
            if (german) {
                EXPECT_EQ(testsupport::EnglishTexts(&w).join("\n").toStdString(), "") << tab->objectName().toStdString();
            }
        }
        // The temperature with its degree sign as German writes it.
        if (german) {
            EXPECT_TRUE(w.findChild<QLabel*>("lTemperatureRise")->text().endsWith(QStringLiteral(" °C")));
        }
        w.hide();

        // The archive dialog the final score offers.
        {
            TfSaveGameFiles archive(*f);
            archive.show();
            EXPECT_EQ(testsupport::ClippedTexts(&archive).join("\n").toStdString(), "");
            EXPECT_EQ(testsupport::OutsideTheScreen(&archive).join("\n").toStdString(), "");
            if (german) {
                EXPECT_EQ(testsupport::EnglishTexts(&archive).join("\n").toStdString(), "");
            }
        }

        // Monitoring shows the same tabs of a game read from its files.
        auto watcher = std::make_unique<TfFunc>();
        watcher->SetServices(&translating);
        TfInitGame init(*watcher);
        init.SetRegionDataDir(dir.File("DataDefs"));
        delete fGameMonitoring;
        fGameMonitoring = new TfGameMonitoring(*watcher, init);
        fGameMonitoring->Prepare();
        fGameMonitoring->feGameFileAfterDialog(QString::fromStdString(GameFile(*f)), true);
        fGameMonitoring->show();
        for (QFrame* tab : {fGameMonitoring->pG_Final, fGameMonitoring->pG_Histories, fGameMonitoring->pG_Score,
                            fGameMonitoring->pG_Stats}) {
            if (!tab || tab->isHidden()) continue;
            fGameMonitoring->pGClick(tab);
            const std::string where = "monitoring " + tab->objectName().toStdString();
            EXPECT_EQ(testsupport::ClippedTexts(fGameMonitoring).join("\n").toStdString(), "") << where;
            EXPECT_EQ(testsupport::OutsideTheScreen(fGameMonitoring).join("\n").toStdString(), "") << where;
            if (german) {
                EXPECT_EQ(testsupport::EnglishTexts(fGameMonitoring).join("\n").toStdString(), "") << where;
            }
        }
        fGameMonitoring->hide();
        delete fGameMonitoring;
        fGameMonitoring = nullptr;
        if (german) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
    }
}

}  // namespace
