// Every window of the shell and the game setup, laid out in English and in German in each state
// that shows other texts: no text is cut at the edge of its control, none is too faint to read,
// every control lies on a screen of 1024 x 768, and in German none is left in English.
#include "StartFixture.h"

#include "EnglishLeft.h"
#include "RegionFileFixture.h"
#include "TextFit.h"
#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Translation.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfGamesList.h"
#include "setup/TfInitGame.h"
#include "setup/TfJoinGame.h"
#include "setup/TfObjectives.h"
#include "setup/TfSettingsDetails.h"
#include "setup/TfWorldOrRegion.h"
#include "app/TfMain.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfSetLanguage.h"
#include "shell/TfWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using plat::Tr;

class ReadableWindows : public StartTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Shows the window as it is now and collects what cannot be read, under the state's name.
    void Check(QWidget* window, const QString& state) {
        if (!window->isVisible()) window->show();
        QCoreApplication::processEvents();
        for (const QString& p : testsupport::ClippedTexts(window)) problems << state + ": " + p;
        for (const QString& p : testsupport::FaintTexts(window)) problems << state + ": " + p;
        for (const QString& p : testsupport::OutsideTheScreen(window)) problems << state + ": " + p;
        if (German())
            for (const QString& p : testsupport::EnglishTexts(window, names)) problems << state + ": English " + p;
    }

    bool German() const { return GetParam()[0] == '2'; }

    QStringList problems;
    // The program's version and the language picker's names of languages in their own tongue.
    QStringList names{QStringLiteral("English")};
    testsupport::MissedTranslations missed;
};

TEST_P(ReadableWindows, EveryTextFitsItsControlAndStandsOutFromItsGround) {
    StartUp(GetParam());
    // The funded edition shows its funding line, and its own lines of one scenario.
    WriteSetting("General", "VT", "1");
    const QString share = QString::fromStdString(dir.File("share"));
    std::filesystem::create_directories(share.toStdString());
    WriteSetting("Games", "1N", QStringLiteral("Hanna 1900"));
    WriteSetting("Games", "3N", QStringLiteral("Zweiter Versuch, Nordamerika 2015"));

    // Start screen: main menu, single-player menu, name entry.
    for (int mode : {0, 1, 2}) {
        fMain->show();
        fMain->SetMenuMode(mode);
        names << fMain->lVersion->text();
        Check(fMain, QStringLiteral("start screen, menu %1").arg(mode));
    }
    fMain->hide();

    // Message box with the longest messages of the start, and the wait box.
    for (const QString& text :
         {vd::ui::NameProblemMessage(vd::NameProblem::Invalid),
          Tr("The language cannot be stored, because the program folder cannot be written:") + "\n" + share,
          Tr("Cannot write to game directory.") + "\n" + Tr("View configuration guide?")}) {
        fMessageDlgQXV->Prepare(text, 0, 3);
        Check(fMessageDlgQXV, QStringLiteral("message box"));
        fMessageDlgQXV->hide();
    }
    Check(fWait, QStringLiteral("wait box"));
    fWait->hide();

    {
        TfSetLanguage picker(nullptr);
        Check(&picker, QStringLiteral("language picker"));
    }

    // Join dialog with its name field and every status it can show.
    fJoinGame->SetPlayerName(QString());
    fJoinGame->show();
    fJoinGame->eName->show();
    fJoinGame->lName->show();
    for (const char* status :
         {"Join the game", "Waiting for game start.", "Game File not found/not prepared.",
          "Invalid session in the game directory.", "Game has already begun. It's to late to join.",
          "The game is full. No more players can join.", "Cannot write file!"}) {
        fJoinGame->SetStatus(Tr(status), vd::ui::kStatusRed);
        Check(fJoinGame, QStringLiteral("join dialog, status %1").arg(QLatin1String(status)));
    }
    fJoinGame->SetStatus(Tr("Incompatible game versions. Server: ") + "v0.1.0 build 0 " + Tr("Your: ") +
                             "v0.1.0 build 1",
                         vd::ui::kStatusRed);
    Check(fJoinGame, QStringLiteral("join dialog, versions"));
    fJoinGame->hide();

    // Settings dialog: a host's directory row, then the players table and every scenario; then a
    // single player's region list with every scenario.
    fGameSettings->Prepare(QStringLiteral("HostMultiplayer"));
    fGameSettings->SetHostPlayer(QStringLiteral("Hanna"));
    Check(fGameSettings, QStringLiteral("settings, directory"));
    fGameSettings->deDirectory->setText(share);
    fGameSettings->aPrepareExecute();
    ASSERT_TRUE(fGameSettings->Prepared());
    Check(fGameSettings, QStringLiteral("settings, players"));
    for (int scenario : vd::kScenarioButtonOrder) {
        fGameSettings->bScenarioClick(scenario);
        Check(fGameSettings, QStringLiteral("host settings, scenario %1").arg(scenario));
    }
    fGameSettings->done(plat::mrCancel);
    fGameSettings->Prepare(QStringLiteral("Single"));
    fGameSettings->SetHostPlayer(QStringLiteral("Hanna"));
    for (int scenario : vd::kScenarioButtonOrder) {
        fGameSettings->bScenarioClick(scenario);
        Check(fGameSettings, QStringLiteral("single settings, scenario %1").arg(scenario));
    }
    fGameSettings->done(plat::mrCancel);
    Check(fSettingsDetails, QStringLiteral("settings details"));
    fSettingsDetails->hide();
    Check(fWorldOrRegion, QStringLiteral("world or region"));
    fWorldOrRegion->hide();

    // Objectives box of every scenario, from a game file as the settings dialog writes it.
    fFunc->GameDir = dir.File("GamesDir") + "/";
    fFunc->GameName = "objectives";
    fFunc->PlayerNames(1) = "Hanna";
    fFunc->PRegion(1) = 1;
    fFunc->SetCurrentPlayer(1);
    for (const vd::ScenarioEntry& entry : vd::ScenarioCatalogue()) {
        const vd::ScenarioLines lines = vd::LinesOfScenario(entry, true, plat::Translate);
        vd::GameFileSettings game;
        game.sessionId = "objectives";
        game.scenario = entry.number;
        game.descr = lines.descr;
        game.objectives = lines.objectives;
        vd::WriteGameFile(vd::GameFilePath(dir.File("GamesDir"), "objectives"), game);
        fFunc->Scenario = entry.number;
        fFunc->StartYear = entry.options[std::size_t(entry.defaultOption)].startYear;
        fFunc->EndYear = entry.options[std::size_t(entry.defaultOption)].endYear;
        Check(fObjectives, QStringLiteral("objectives, scenario %1").arg(entry.number));
        fObjectives->hide();
    }

    // Slot dialog to load and to save.
    for (int mode : {TfGamesList::kLoad, TfGamesList::kSave}) {
        fGamesList->Init(mode);
        Check(fGamesList, QStringLiteral("slots, mode %1").arg(mode));
        fGamesList->hide();
    }

    // The message box of a game that cannot be built from its files, reported as the program
    // reports it: what is wrong with the game file or a region data file, after its name and key.
    const std::string games = dir.File("broken");
    const std::string game = games + "/broken.qxv";
    const std::string regions = dir.File("DataDefs");
    struct Fault {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Fault> faults = {
        {"no game file", [&] { std::filesystem::remove(game); }},
        {"game file a link",
         [&] {
             std::filesystem::rename(game, games + "/elsewhere.qxv");
             std::filesystem::create_symlink(games + "/elsewhere.qxv", game);
         }},
        {"game file a folder",
         [&] {
             std::filesystem::remove(game);
             std::filesystem::create_directory(game);
         }},
        {"no game name", [&] { plat::DeleteIniKey(game, "General", "SessionID"); }},
        {"unsafe game name", [&] { plat::WriteIni(game, "General", "SessionID", "../escape"); }},
        {"game folder a link",
         [&] { std::filesystem::create_directory_symlink(games, games + "/" + vd::testing::GameFileOptions{}.sessionId); }},
        {"not a number", [&] { plat::WriteIni(game, "Game", "Scenario", "five"); }},
        {"year out of range", [&] { plat::WriteIni(game, "Game", "Year Start", "1850"); }},
        {"start after end", [&] { plat::WriteIni(game, "Game", "Year End", "1940"); }},
        {"slot without a player", [&] { plat::DeleteIniKey(game, "Regions", "R6Player"); }},
        {"no region data file", [&] { std::filesystem::remove(regions + "/R6.txt"); }},
        {"zero GDP", [&] { plat::WriteIni(regions + "/R3.txt", "GDP", "2000", "0"); }},
        {"technology too early", [&] { plat::WriteIni(regions + "/R3.txt", "Technology", "TechO_3_Date", "1850"); }},
    };
    for (const Fault& fault : faults) {
        std::filesystem::remove_all(games);
        std::filesystem::create_directories(games);
        vd::testing::WriteRegionFiles(regions);
        vd::testing::GameFileOptions options;
        options.startYear = 1950;
        vd::testing::WriteSinglePlayerGameFile(game, options);
        fault.make();
        fFunc->SetCurrentPlayer(1);
        fFunc->SetIsHost(true);
        try {
            fInitGame->InitGameFromFile(game);
            ADD_FAILURE() << fault.name << ": built";
        } catch (...) {
            ModalScript script;
            script.Then(QStringLiteral("TfMessageDlgQXV"), [&](QWidget* box) {
                Check(box, QStringLiteral("setup error, %1").arg(QLatin1String(fault.name)));
                QTest::mouseClick(box->findChild<QAbstractButton*>(QStringLiteral("bOK")), Qt::LeftButton);
            });
            plat::ReportCurrentException();
            EXPECT_TRUE(script.Done()) << fault.name;
        }
    }
    std::filesystem::remove_all(games);
    vd::testing::WriteRegionFiles(regions);

    EXPECT_EQ(problems, QStringList{}) << problems.join('\n').toStdString();
    if (German()) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadableWindows, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "English" : "German"); });

}  // namespace
