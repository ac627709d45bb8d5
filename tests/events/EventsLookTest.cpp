// How the events windows look: every row, every page with every response and the money-shortage
// dialog keep their texts whole and legible and their controls on a screen of 1024 x 768 in English
// and German and leave no English in German,
// and every picture the events screen loads is drawn by the build.
#include "EventsFixture.h"

#include "EnglishLeft.h"
#include "model/ModelServices.h"
#include "model/TfFunc.h"
#include "rules/events/EventCatalogue.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "outcome/events/TfrEvent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "TextFit.h"
#include "UserLocale.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace {

class EventsLook : public EventsTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp(GetParam());
        user_.emplace(testsupport::HomeSeparator(German()));
    }
    void TearDown() override {
        user_.reset();
        EventsTest::TearDown();
    }
    // Every event of the turn at once, so that every row is laid out.
    void EveryEvent() {
        std::vector<std::string> all;
        for (const auto& e : vd::events::Catalogue()) all.push_back(e.name);
        ASSERT_TRUE(MakeHappen(all));
        fEvents->show();
        QTest::qWait(1);
    }
    bool German() const { return GetParam()[0] == '2'; }

    testsupport::MissedTranslations missed;

private:
    // The player's machine writes numbers as the language's home does.
    std::optional<testsupport::UserDecimalSeparator> user_;
};

TEST_P(EventsLook, EveryRowPageResponseAndTheMoneyDialogFitTheirControls) {
    StartGame(1960);
    EveryEvent();
    // Each problem once, with the first page and response that shows it.
    QStringList problems;
    QSet<QString> seen;
    auto check = [&](const QString& where, QWidget* window) {
        QStringList found = testsupport::ClippedTexts(window) + testsupport::FaintTexts(window) +
                            testsupport::OutsideTheScreen(window);
        if (German())
            for (const QString& p : testsupport::EnglishTexts(window)) found << "English " + p;
        for (const QString& p : found)
            if (!seen.contains(p)) {
                seen.insert(p);
                problems << where + ": " + p;
            }
    };
    for (const auto& e : vd::events::Catalogue()) {
        ClickRow(e.name);
        TfrEvent::Page& page = fEvents->frEvent1->PageOf(e.name);
        // The warming as German writes a temperature, with its degree sign.
        if (German() && e.name == std::string("TemperatureRise")) {
            auto* line = fEvents->frEvent1->findChild<QLabel*>(QStringLiteral("lTemperatureRise1"));
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(line->text().endsWith(QStringLiteral(" °C"))) << line->text().toStdString();
        }
        // The sea level and the defences' height as German writes a length: "0,5 m".
        if (German() && (e.name == std::string("SeaLevelRise") || e.name == std::string("AbruptSeaLevelRise"))) {
            auto* line = fEvents->frEvent1->findChild<QLabel*>(QStringLiteral("l") + QString::fromLatin1(e.name) + QStringLiteral("1"));
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text().count(QRegularExpression(QStringLiteral("\\d,\\d m\\b"))), 2) << line->text().toStdString();
            EXPECT_FALSE(line->text().contains(QRegularExpression(QStringLiteral("\\dm\\b")))) << line->text().toStdString();
        }
        for (int option = 0; option < page.combo->count(); ++option) {
            Choose(e.name, option);
            // A ticked ban and lobby add their lines too.
            if (page.ban && page.ban->isVisible() && page.ban->isEnabled() && !page.ban->isChecked())
                page.ban->click();
            if (page.lobby && page.lobby->isVisible() && !page.lobby->isChecked()) page.lobby->click();
            check(QString::fromStdString(e.name) + " " + QString::number(option), fEvents);
        }
    }
    fEvents->hide();
    fEventsNoMoney->UpdateBudget(true);
    fEventsNoMoney->show();
    QTest::qWait(1);
    check(QStringLiteral("money"), fEventsNoMoney);
    fEventsNoMoney->hide();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    if (German()) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
}

// The losses of an abrupt rise that overwhelmed the defences write every percent alike: German
// "0,3 %" as in "0,0 % getötet", English "0.3%" as in "0.0% killed".
TEST_P(EventsLook, TheLossesOfAnAbruptRiseWriteEveryPercentAlike) {
    StartGame(2030);
    F().SetValD(P(), Y(), "SeaDefences", std::max(0.0, F().SeaLevelRise(Y()) - 0.3));
    ASSERT_TRUE(MakeHappen({"AbruptSeaLevelRise"}));
    fEvents->show();
    ClickRow("AbruptSeaLevelRise");
    const QRegularExpression percent(German() ? QStringLiteral("\\d,\\d %") : QStringLiteral("\\d\\.\\d%"));
    const QRegularExpression other(German() ? QStringLiteral("\\d%") : QStringLiteral("\\d %"));
    const auto& page = fEvents->frEvent1->PageOf("AbruptSeaLevelRise");
    for (int option = 0; option < page.combo->count(); ++option) {
        Choose("AbruptSeaLevelRise", option);
        const bool evacuate = page.combo->currentData().toString() == QStringLiteral("Evacuate coastal cities");
        auto* line = fEvents->frEvent1->findChild<QLabel*>(evacuate ? QStringLiteral("lAbruptSeaLevelRise5")
                                                                    : QStringLiteral("lAbruptSeaLevelRise3"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().count(percent), 3) << option << ": " << line->text().toStdString();
        EXPECT_FALSE(line->text().contains(other)) << option << ": " << line->text().toStdString();
    }
}

// Sea walls a hair lower than the sea: the page that tells of their failure writes both heights
// with one decimal, as the player's language writes a length.
TEST_P(EventsLook, TheSeaAndTheWallsAreWrittenWithOneDecimal) {
    StartGame(2030);
    const double rise = F().SeaLevelRise(Y());
    ASSERT_GT(rise, 0.02);
    const double walls = rise - 0.001;
    ASSERT_EQ(vd::FormatDisplayReal(rise, 1), vd::FormatDisplayReal(walls, 1));
    F().SetValD(P(), Y(), "SeaDefences", walls);
    ASSERT_TRUE(MakeHappen({"AbruptSeaLevelRise"}));
    fEvents->show();
    ClickRow("AbruptSeaLevelRise");
    auto* line = fEvents->frEvent1->findChild<QLabel*>(QStringLiteral("lAbruptSeaLevelRise1"));
    ASSERT_NE(line, nullptr);
    const QString height = QString::fromStdString(vd::FormatDisplayReal(rise, 1)) + (German() ? " m" : "m");
    EXPECT_EQ(line->text(), plat::Tr("Sea level rise: ") + height + "; " + plat::Tr("Sea defences") + ": " + height);
}

// The money dialog's rows stand one under the other: each row's name keeps to one line, so that
// none runs into the row below, whether this turn's bank booking was money in or money out.
TEST_P(EventsLook, EveryNameOfTheMoneyDialogKeepsToOneLine) {
    StartGame(2030);
    F().Welfare(P(), Y()) = 3;
    F().SetValI(P(), Y(), "WarOnTerror", 2);
    F().SetValI(P(), Y(), "Stability", 1);
    for (const double booking : {500.0, -1000.0}) {
        F().AddDebtThisYear(booking);
        fEventsNoMoney->UpdateBudget(true);
        fEventsNoMoney->show();
        QTest::qWait(1);
        for (QLabel* name : {fEventsNoMoney->lWelfare, fEventsNoMoney->lGDPGrowthModifier, fEventsNoMoney->lGeoengineering,
                             fEventsNoMoney->lSecurity, fEventsNoMoney->lStability, fEventsNoMoney->lMedical,
                             fEventsNoMoney->lDebtInterest, fEventsNoMoney->lBorrow}) {
            if (!name->isVisible()) continue;
            EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width())
                << name->objectName().toStdString() << ": " << name->text().toStdString();
        }
        fEventsNoMoney->hide();
    }
}

// The money dialog's caption bar names the game and the player at this machine.
TEST_P(EventsLook, TheMoneyDialogsCaptionNamesTheGameAndThePlayer) {
    StartGame();
    ASSERT_TRUE(MakeHappen({"Drought"}));
    plat::SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    fEventsNoMoney->UpdateBudget(true);
    fEventsNoMoney->show();
    QTest::qWait(1);
    const std::string caption = fEventsNoMoney->lTitle->text().toStdString();
    EXPECT_EQ(caption, (plat::Tr("Verdanth; ") + QStringLiteral("Ada")).toStdString());
    EXPECT_EQ(caption, fEventsNoMoney->windowTitle().toStdString());
    fEventsNoMoney->hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, EventsLook, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "English" : "German"); });

// German lines that read wrongly before, read as German is written: the plague that cannot be
// escaped named, no planes that drive, no oil that merely becomes visible, the age group of the
// young that is not "boys".
class GermanWording : public EventsTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp("2");
    }
};

TEST_F(GermanWording, TheLinesThatReadWronglyReadWhole) {
    const std::pair<const char*, const char*> lines[] = {
        {"Long incubation period without distinct symptoms and airborne transmission allow it to spread.",
         "Eine lange Inkubationszeit ohne deutliche Symptome und die Übertragung durch die Luft begünstigen seine "
         "Ausbreitung."},
        {"A deadly virus appeared in another region. We can prepare, but cannot avoid the plague.",
         "Ein tödliches Virus ist in einer anderen Region aufgetaucht. Wir können uns vorbereiten, der Seuche aber "
         "nicht entgehen."},
        {"Cars, aeroplanes, ships, agricultural machinery and heavy building equipment run on oil.",
         "Autos, Flugzeuge, Schiffe, Landmaschinen und schwere Baumaschinen werden mit Öl betrieben."},
        {"Oil - a new energy resource - is now visible.", "Öl - eine neue Energiequelle - steht jetzt zur Verfügung."},
        {"No new will be build, all existing will be closed in 20 years.",
         "Es werden keine neuen gebaut, alle bestehenden werden in 20 Jahren geschlossen."},
        {"Young", "Jüngere"},
    };
    for (const auto& [english, german] : lines)
        EXPECT_EQ(plat::Tr(english).toStdString(), german) << english;
}

TEST(EventPictures, EveryPictureOfTheEventsIsInTheManifestAndDrawn) {
    QFile manifest(QStringLiteral(VERDANTH_SOURCE_DIR "/data/pictures.txt"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    QSet<QString> names;
    for (const QByteArray& raw : manifest.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith('#')) names.insert(line.section(QRegularExpression("\\s+"), 0, 0));
    }
    QStringList missing;
    auto need = [&](const QString& name) {
        if (!names.contains(name)) missing << name + " (manifest)";
        if (!std::filesystem::exists(std::string(VERDANTH_PROGRAM_DIR "/Images/") + name.toStdString()))
            missing << name + " (Images)";
    };
    for (const auto& e : vd::events::Catalogue()) {
        need(QStringLiteral("Ev_") + QString::fromLatin1(e.name) + QStringLiteral(".jpg"));
        if (*e.icon) need(QString::fromLatin1(e.icon));
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

// Each row's icon is a picture of its own: no two events share a symbol by a slip of the manifest
// (the same event in another region shows its symbol on a tile of another colour).
TEST(EventPictures, NoTwoRowIconsAreAlike) {
    std::map<QString, QString> byPixels;
    QStringList alike;
    for (const auto& e : vd::events::Catalogue()) {
        if (!*e.icon) continue;
        const QString name = QString::fromLatin1(e.icon);
        QImage icon(QStringLiteral(VERDANTH_PROGRAM_DIR "/Images/") + name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        EXPECT_EQ(icon.size(), QSize(16, 16)) << name.toStdString();
        const QByteArray pixels(reinterpret_cast<const char*>(icon.convertToFormat(QImage::Format_RGB32).constBits()),
                                16 * 16 * 4);
        const QString key = QString::fromLatin1(pixels.toBase64());
        const auto [it, fresh] = byPixels.emplace(key, name);
        if (!fresh && it->second != name) alike << it->second + " = " + name;
    }
    EXPECT_TRUE(alike.isEmpty()) << alike.join(", ").toStdString();
}

// Not a test: pictures of the events screen for a person to look at. Run with
// --gtest_also_run_disabled_tests and VERDANTH_SHOT_DIR set to a folder of your own.
class EventsShot : public EventsTest {
protected:
    void SetUp() override { StartTest::SetUp(); }
};

TEST_F(EventsShot, DISABLED_EnglishAndGerman) {
    const QByteArray out = qgetenv("VERDANTH_SHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "VERDANTH_SHOT_DIR is not set";
    const char* language = qEnvironmentVariableIsSet("VERDANTH_SHOT_GERMAN") ? "2" : "1";
    StartUp(language);
    StartGame(2030);
    const std::vector<std::string> events = {"FlashFloods", "Consumerism", "RunFactoriesWhenEnergyAvailable",
                                             "WarNuclear", "NuclearAccident", "TerrNuclear", "DeadlyVirus",
                                             "AirPollution", "ArcticSummerIceGone", "SeaLevelRise",
                                             "AbruptSeaLevelRise", "MethaneReleaseFromArcticOcean", "MassExtinction"};
    ASSERT_TRUE(MakeHappen(events));
    fEvents->show();
    const QString prefix = QString::fromUtf8(out) + "/events-" + language + "-";
    for (const std::string& e : events) {
        ClickRow(e);
        QTest::qWait(5);
        EXPECT_TRUE(fEvents->grab().save(prefix + QString::fromStdString(e) + ".png"));
    }
    ClickRow("WarNuclear");
    Choose("WarNuclear", 2);
    EXPECT_TRUE(fEvents->grab().save(prefix + "WarNuclear-2.png"));
    ClickRow("RunFactoriesWhenEnergyAvailable");
    Choose("RunFactoriesWhenEnergyAvailable", 1);
    EXPECT_TRUE(fEvents->grab().save(prefix + "RunFactories-1.png"));
    fEvents->hide();
    F().Welfare(P(), Y()) = 3;
    F().SetValI(P(), Y(), "WarOnTerror", 2);
    plat::SetPlayerNameSource([] { return QStringLiteral("Ann"); });
    fEventsNoMoney->UpdateBudget(true);
    fEventsNoMoney->show();
    QTest::qWait(5);
    EXPECT_TRUE(fEventsNoMoney->grab().save(prefix + "money.png"));
    // Savings that round to nothing.
    const double debt = F().Debt(P(), Y());
    F().Debt(P(), Y()) = -0.3 - F().GetDebtThisYear(P(), Y());
    fEventsNoMoney->UpdateBudget(true);
    QTest::qWait(5);
    EXPECT_TRUE(fEventsNoMoney->grab().save(prefix + "money-savings.png"));
    F().Debt(P(), Y()) = debt;
    fEventsNoMoney->hide();

    // A war and a plague that struck with their chances, and a nuclear accident that did not.
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    f.StartYear = y - 10;
    f.GDP(p, y - 5) = f.GDP(p, y);
    f.NuclearSecurity(p, y, 10, 3) = 4;
    f.IsTerrorism = 1;
    for (int t = y; t <= 2200; ++t) f.TechnologyLevel(p, t, 0) = 15;
    f.Ev_Random_War_Severity(p, y) = 20000;
    f.Ev_Random_DeadlyVirus_Severity(p, y) = 20000;
    f.SnapshotState("Load", 1);  // the turn before the responses above
    f.SLVisibleAction.At(p, y).clear();
    f.SLVisibleActionT.At(p, y).clear();
    f.AddContentmentModifier(p, y - 5, "Crises", -60);
    f.Ev_Random_War(p, y) = 0;
    f.Ev_Random_DeadlyVirus(p, y) = 0;
    f.Ev_Random_NuclearAccident(p, y) = 9999;
    f.Ev_Random_TerrNuclear(p, y) = 5000;  // the game's first draws say nothing happens
    f.Ev_Random_WarNuclear(p, y) = 5000;
    ASSERT_TRUE(fEvents->PrepareEventsList(true));
    fEvents->show();
    QTest::qWait(5);
    EXPECT_TRUE(fEvents->grab().save(prefix + "chances.png"));
    fEvents->hide();

    // Every row visited with the money short: the button says so in its red.
    f.AddPointsSpent(2, f.FreeBudget(p, y) + 1);
    ASSERT_TRUE(MakeHappen(events));
    fEvents->show();
    for (const std::string& e : events) ClickRow(e);
    QTest::qWait(5);
    EXPECT_TRUE(fEvents->grab().save(prefix + "short.png"));
    fEvents->hide();
}

}  // namespace
