// The settings dialog of a new game: the scenario catalogue's texts, time options and colours,
// the settings details remembered, and the single player's game file.
#include "SetupUiFixture.h"

#include "platform/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfJoinGame.h"
#include "setup/TfSettingsDetails.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

namespace fs = std::filesystem;

// Drives the new-game dialog through its widgets and checks what it shows, what it remembers in
// the settings and what it writes into the game file. The fixture builds a join form, a details
// box and the dialog that refers to both. A test sets its preconditions first, such as ini values,
// the language or the model's world flag, then calls SinglePlayer to prepare and show the dialog,
// clicks a scenario and, where the file matters, clicks Start. After that it reads the game file
// back through Game, whose path follows the dialog's current session ID. A parameterised test runs
// the same scenario click over a table of expected texts, options and colours.
class GameSettingsTest : public SetupUiTest {
protected:
    // The base set-up comes first because the join form and the dialog are built on model. The
    // dialog comes last, since it takes references to the other two objects.
    void SetUp() override {
        SetupUiTest::SetUp();
        join = std::make_unique<TfJoinGame>(*model);
        details = std::make_unique<TfSettingsDetails>();
        dialog = std::make_unique<TfGameSettings>(*model, *join, *details);
    }

    // Takes things down in the reverse order of SetUp: the dialog goes before the two forms it was
    // given by reference, and the base fixture goes last. Resetting details or join first would
    // leave the dialog with a dangling reference while it is destroyed.
    void TearDown() override {
        dialog.reset();
        details.reset();
        join.reset();
        SetupUiTest::TearDown();
    }

    // Brings the dialog to the state most tests start from: prepared for one player, host name
    // set, shown. Showing it matters because isVisible is false for any child of a hidden window.
    // It may be called again within a test to begin another game on the same dialog object.
    void SinglePlayer(const QString& name = QStringLiteral("Ada")) {
        dialog->Prepare(QStringLiteral("Single"));
        dialog->SetHostPlayer(name);
        dialog->show();
    }

    // Builds the path afresh on each call from the current session ID, so it is meaningful only
    // once the dialog has been prepared. An ID of abc gives GamesDir/abc.qxv.
    std::string GameFile() const { return dir.File("GamesDir/" + dialog->SessionId().toStdString() + ".qxv"); }
    // Reads from disk each time, so a test sees what Start has really written and not what the
    // widgets hold.
    std::string Game(const char* section, const std::string& key) const { return plat::ReadIni(GameFile(), section, key); }

    // Declared in the order they are built. Members are destroyed in reverse order, so the dialog
    // would still go first if TearDown had not reset it.
    std::unique_ptr<TfJoinGame> join;
    std::unique_ptr<TfSettingsDetails> details;
    std::unique_ptr<TfGameSettings> dialog;
};

// ---- The scenario catalogue ----

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 9, 9);

// One expected objective line with the colour its label must have.
struct Objective {
    const char* text;
    QColor colour;
};

// What the dialog must show after one scenario button is clicked. The row for scenario 2, for
// instance, has defaultOption 2, which is "Late response (start in 2015)", and so its years text
// is "[2015-2080]".
struct CatalogueCase {
    // Also picks the button, whose object name is bScenario followed by this number.
    int scenario;
    const char* button;
    QStringList options;
    int defaultOption;
    const char* years;
    // The list index expected in both the fossil fuel and the oil reserves boxes. An index of 2
    // goes with "Standard settings"; the one row with 4 expects "Custom settings".
    int resources;
    // All four lines are compared, so a line the scenario leaves blank has to be given as an empty
    // string.
    std::array<const char*, 4> descr;
    // Holds two or three entries; the dialog has three labels, and those beyond the list must be
    // empty.
    std::vector<Objective> objectives;
};

class CatalogueTest : public GameSettingsTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueTest, ChoosingAScenarioShowsItsTextsOptionsAndColours) {
    const CatalogueCase& c = GetParam();
    SinglePlayer();
    // Looked up by object name so that the table can choose the button by number. The ASSERT below
    // stops the test before a null pointer is used.
    QPushButton* button = dialog->findChild<QPushButton*>(QStringLiteral("bScenario") + QString::number(c.scenario));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), c.button);
    // Start is hidden until a scenario is chosen; the same check after the click expects it to be
    // visible.
    EXPECT_FALSE(dialog->bStart1->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(vd::ui::TextColour(button), QColor(0, 0, 0));
    // Collects the scenario buttons by name prefix, so a button added to the panel later is
    // covered too: the chosen one is black and the others are grey.
    for (QPushButton* other : dialog->pScenario->findChildren<QPushButton*>(QRegularExpression("^bScenario")))
        if (other != button) {
            EXPECT_EQ(vd::ui::TextColour(other), QColor(128, 128, 128)) << other->objectName().toStdString();
        }
    EXPECT_TRUE(dialog->pSelectedScenario->isVisible());
    EXPECT_FALSE(dialog->lChooseScenario->isVisible());
    EXPECT_EQ(dialog->lSelectedScenario->text(), QString::fromLatin1(c.button) + " " + c.years);

    // Gathered into one list so that a single comparison covers the texts, their order and their
    // number.
    QStringList options;
    for (int i = 0; i < dialog->cbSubScenarioTime->count(); ++i) options << dialog->cbSubScenarioTime->itemText(i);
    EXPECT_EQ(options, c.options);
    EXPECT_EQ(dialog->cbSubScenarioTime->currentIndex(), c.defaultOption);
    // The expected texts are decoded as UTF-8 because some contain characters outside ASCII, such
    // as the degree sign in scenario 6.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog->lDescr[std::size_t(i)]->text(), QString::fromUtf8(c.descr[std::size_t(i)])) << i;
    for (std::size_t i = 0; i < 3; ++i) {
        // With two objectives, as in scenario 1, the third label is expected to be an empty
        // string.
        const QString expected = i < c.objectives.size() ? QString::fromUtf8(c.objectives[i].text) : QString();
        EXPECT_EQ(dialog->lObjective[i]->text(), expected) << i;
        // The colour is compared only for lines in use, because an emptied label keeps the colour
        // of the scenario shown before it.
        if (i < c.objectives.size()) {
            EXPECT_EQ(vd::ui::TextColour(dialog->lObjective[i]), c.objectives[i].colour) << i;
        }
    }
    EXPECT_EQ(details->cbSubScenarioFFReserves->currentIndex(), c.resources);
    EXPECT_EQ(details->cbSubScenarioOilReserves->currentIndex(), c.resources);
    // The fixture starts with default details, so here the caption depends on the reserves alone.
    EXPECT_EQ(dialog->bSettingsDet->text(), c.resources == 2 ? "Standard settings" : "Custom settings");
    EXPECT_TRUE(dialog->bStart1->isVisible());
    // Checked last, once the dialog has been shown and a scenario selected, so pictures requested
    // on the way are included.
    EXPECT_TRUE(plat::MissingPictures().isEmpty()) << plat::MissingPictures().join(", ").toStdString();
}

const char* kDisorder = "Every turn of social disorder reduces your score by 50";
const char* kShortage = "Every turn when energy or fuel demand is not satisfied reduces your score by 25";

// The numbers run 1, 2, 3, 5, 6, 7, with no scenario 4. The generator at the end names each case
// after its number, for example Scenario6, so two rows with the same number would clash.
INSTANTIATE_TEST_SUITE_P(
    EveryScenario, CatalogueTest,
    ::testing::Values(
        CatalogueCase{1, "Industrial boom",
                      {"Early end (1925)", "Medium end (1950)", "Late end (1975)", "Very late end (2000)"}, 1,
                      "[1900-1950]", 2,
                      {"The rise of industrial civilization promises the end of poverty.",
                       "Overcome the obstacles, build a powerful economy and make people happy.", "Good luck!", ""},
                      {{"Objective: Reach final year maximising quality of life.", kGreen}, {kDisorder, kRed}}},
        CatalogueCase{2, "Oil crisis",
                      {"Early response (start in 1980)", "Delayed response (start in 2000)",
                       "Late response (start in 2015)", "Heads in the sand (start in 2030)"},
                      2, "[2015-2080]", 2,
                      {"Oil shocks of '70ties have shown the vulnerability of industrial economies", "to fuel shortages.",
                       "Reduce your dependence on imported oil as much as you can.", "Use whatever means necessary."},
                      {{"Objective: Reach year 2080 maximising quality of life", kGreen}, {kShortage, kRed}, {kDisorder, kRed}}},
        CatalogueCase{3, "Energy crisis",
                      {"Very early response (start in 1980)", "Early response (start in 2000)",
                       "Late response (start in 2015)", "Heads in the sand (start in 2030)"},
                      2, "[2015-2200]", 2,
                      {"Fossil fuels are finite. The world will never not run out of them, but gradually",
                       "they will become too hard and expensive to extract.",
                       "Use whatever means necessary to end the fossil fuels dependence.", ""},
                      {{"Objective: Reach year 2200 maximising quality of life", kGreen}, {kShortage, kRed}, {kDisorder, kRed}}},
        CatalogueCase{5, "Rezi va var Erivu", {"Early start (1900)", "Medium start (1950)", "Late start (2015)"}, 0,
                      "[1900-2200]", 2,
                      {"The rise of industrial civilization promises the end of poverty.",
                       "Advances in technology and vast energy resources let you grow a powerful economy.", "",
                       "What can go wrong?"},
                      {{"Objective: Reach year 2200 maximising quality of life", kGreen}, {kDisorder, kRed}}},
        CatalogueCase{6, "Dr Apocalypse", {"Early start (1900)", "Medium start (1950)", "Late start (2015)"}, 0,
                      "[1900-2200]", 4,
                      {"After committing all the ordinary atrocities you have found a worthy goal of your life.",
                       "You will destroy the humanity and the whole life on Earth.",
                       "Warm the Earth by 7°C and initiate a runaway greenhouse effect.",
                       "This will take some time, of course. But you can succeed. Good luck!"},
                      {{"Objective: Raise global temperature to 7°C above pre-industrial times.", kGreen},
                       {"Secondary objective: Aim for a negative score!", kGreen}}},
        CatalogueCase{7, "Nemesis",
                      {"Impact in 2100", "Impact in 2120", "Impact in 2140", "Impact in 2160", "Impact in 2180",
                       "Impact in 2200"},
                      5, "[1900-2200]", 2,
                      {"Nemesis - a giant, over 100-km asteroid is on a collision course with Earth.",
                       "No higher form of life will survive the impact - including us.",
                       "Will the humans stop the Armageddon or will we go the way of the dinosaurs?",
                       "Humanity unites: higher stability, revenues and technological progress."},
                      {{"Objective: Build powerful space fleet and destroy the asteroid.", kGreen},
                       {"All players together must spend 5000000 on space fleet.", kGreen},
                       {"Secondary objective: maximise quality of life.", kGreen}}}),
    [](const auto& info) { return "Scenario" + std::to_string(info.param.scenario); });

TEST_F(GameSettingsTest, ScenarioButtonsStandInTheirOrderAndTimeOptionsSetTheYears) {
    SinglePlayer();
    // Starts below zero so that a first button at y = 0 still passes the strict comparison.
    int lastY = -1;
    // This is the order on screen from top to bottom, in which 7 stands above 6.
    for (int number : {1, 2, 3, 5, 7, 6}) {
        QPushButton* b = dialog->ScenarioButton(number);
        EXPECT_GT(b->y(), lastY) << number;
        lastY = b->y();
    }
    QTest::mouseClick(dialog->bScenario1, Qt::LeftButton);
    EXPECT_EQ(dialog->StartYear(), 1900);
    EXPECT_EQ(dialog->EndYear(), 1950);
    // Moving from index 1 to index 0 changes the end from 1950 to 1925. The label and EndYear must
    // both follow without the scenario being clicked again.
    dialog->cbSubScenarioTime->SetItemIndex(0, true);
    EXPECT_EQ(dialog->lSelectedScenario->text(), "Industrial boom [1900-1925]");
    EXPECT_EQ(dialog->EndYear(), 1925);
}

TEST_F(GameSettingsTest, TheFundedEditionTellsScenarioSixOtherwise) {
    // Written before the dialog is prepared but after SetUp has constructed it, so the dialog must
    // not settle this value in its constructor.
    plat::WriteIni(Settings(), "General", "VT", "1");
    SinglePlayer();
    QTest::mouseClick(dialog->bScenario6, Qt::LeftButton);
    EXPECT_EQ(dialog->lDescr[0]->text(), "Experts may be wrong. Pursue a rapid economic growth scenario.");
    EXPECT_EQ(dialog->lDescr[3]->text(), "Decide for yourself, whether the stable climate is something worth caring for.");
}

// Scenario 2 has to be clicked first: it paints the third line red, and scenario 1 then clears
// only the text. In the file a green line is stored as 2 and a red one as 0, so the empty third
// objective is written as 0, the colour left over from scenario 2.
TEST_F(GameSettingsTest, AnEmptyObjectiveLineKeepsItsColourAndTheFileSaysSo) {
    SinglePlayer();
    QTest::mouseClick(dialog->bScenario2, Qt::LeftButton);  // three objectives, the third red
    QTest::mouseClick(dialog->bScenario1, Qt::LeftButton);  // two objectives
    EXPECT_EQ(dialog->lObjective[2]->text(), "");
    EXPECT_EQ(vd::ui::TextColour(dialog->lObjective[2]), kRed);
    QTest::mouseClick(dialog->bStart1, Qt::LeftButton);
    EXPECT_EQ(Game("Game", "Objective 1 Color"), "2");
    EXPECT_EQ(Game("Game", "Objective 2 Color"), "0");
    EXPECT_EQ(Game("Game", "Objective 3 Color"), "0");
}

TEST_F(GameSettingsTest, ScenarioAndTimeListAreInTheChosenLanguage) {
    // The language is chosen before SinglePlayer, so the captions, lists and tooltip checked below
    // are those of a dialog prepared in that language.
    ChooseLanguage("2");
    SinglePlayer();
    EXPECT_EQ(dialog->bScenario1->text(), "Industrieller Aufschwung");
    EXPECT_EQ(details->cbBudget->itemText(2), "Standardhaushalt");
    EXPECT_EQ(dialog->cbRegion->itemText(2), "China");
    EXPECT_EQ(dialog->cbRegion->itemText(0), "Europa");
    EXPECT_TRUE(dialog->cbRegion->toolTip().startsWith("Europa: reiche Region"));
    // Exactly eight line breaks are expected, so a line added to or dropped from the tooltip fails
    // here.
    EXPECT_EQ(dialog->cbRegion->toolTip().count('\n'), 8);
    QTest::mouseClick(dialog->bScenario1, Qt::LeftButton);
    EXPECT_EQ(dialog->lSelectedScenario->text(), "Industrieller Aufschwung [1900-1950]");
    EXPECT_EQ(dialog->lDescr[2]->text(), "Viel Glück!");
    EXPECT_EQ(dialog->cbSubScenarioTime->itemText(1), "Mittleres Ende (1950)");
    QTest::mouseClick(dialog->bScenario7, Qt::LeftButton);
    EXPECT_EQ(dialog->lObjective[1]->text(), "Alle Spieler zusammen müssen 5000000 für die Raumflotte ausgeben.");
    // The game file keeps the lines as the dialog shows them.
    QTest::mouseClick(dialog->bStart1, Qt::LeftButton);
    ASSERT_EQ(dialog->result(), plat::mrOk);
    // Labels count from 0 and file keys from 1: lDescr[0] is stored as "Descr 1".
    for (std::size_t i = 0; i < dialog->lDescr.size(); ++i)
        EXPECT_EQ(Game("Game", "Descr " + std::to_string(i + 1)), dialog->lDescr[i]->text().toStdString()) << i;
    const char* const nemesis = "Nemesis - a giant, over 100-km asteroid is on a collision course with Earth.";
    EXPECT_EQ(Game("Game", "Descr 1"), plat::Tr(nemesis).toStdString());
    // Guards the check above it. If the translation were absent and Tr gave back the English text,
    // both sides there would agree and the test would pass on an untranslated file.
    EXPECT_NE(Game("Game", "Descr 1"), nemesis);
    EXPECT_EQ(Game("Game", "Objective 1"), plat::Tr("Objective: Build powerful space fleet and destroy the asteroid.").toStdString());
    EXPECT_EQ(Game("Game", "Objective 2"), "Alle Spieler zusammen müssen 5000000 für die Raumflotte ausgeben.");
    EXPECT_EQ(Game("Game", "Objective 3"), dialog->lObjective[2]->text().toStdString());
    EXPECT_EQ(Game("Game", "Objective 2 Color"), "2");
}

// ---- Settings details ----

TEST_F(GameSettingsTest, SettingsDetailsAreRememberedFromOneGameToTheNext) {
    // The values are in place before SinglePlayer, which loads them into the details box.
    // IsTrackPollutionPersistent is left out and must keep its default, checked. The oil value 9
    // is not a usable index and must fall back to 2.
    plat::WriteIni(Settings(), "SettingsDetails", "Budget", "0");
    plat::WriteIni(Settings(), "SettingsDetails", "IsTerrorism", "0");
    plat::WriteIni(Settings(), "SettingsDetails", "OilReserves", "9");
    SinglePlayer();
    EXPECT_EQ(details->cbBudget->currentIndex(), 0);
    EXPECT_FALSE(details->chbIsTerrorism->isChecked());
    EXPECT_TRUE(details->chbIsTrackPollutionPersistent->isChecked());
    EXPECT_EQ(details->cbSubScenarioOilReserves->currentIndex(), 2);
    EXPECT_EQ(dialog->bSettingsDet->text(), "Custom settings");

    // Changed in the box and left with its close button: the changes stay.
    WhenShown(details.get(), [&] {
        // This code runs once the details box is shown, so it has to be handed to WhenShown before
        // the click on bSettingsDet that opens the box.
        details->cbBudget->SetItemIndex(3, true);
        // The click is aimed near the left edge. By default QTest clicks the centre of a widget,
        // and in a wide check box that can lie beyond the indicator and its text, where Qt ignores
        // it.
        QTest::mouseClick(details->chbIsTrackPollutionPersistent, Qt::LeftButton, {}, QPoint(8, 12));
        QTest::mouseClick(details->bClose, Qt::LeftButton);
    });
    QTest::mouseClick(dialog->bSettingsDet, Qt::LeftButton);
    EXPECT_EQ(details->cbBudget->currentIndex(), 3);

    // Moves both reserves lists to index 4, while the budget and the check boxes changed by hand
    // must survive the click.
    QTest::mouseClick(dialog->bScenario6, Qt::LeftButton);  // five times the resources
    QTest::mouseClick(dialog->bStart1, Qt::LeftButton);
    ASSERT_EQ(dialog->result(), plat::mrOk);
    // Start stores the details twice, in the settings and in the game file. The reserves keys
    // differ between them: FFReserves and OilReserves here, "FF Reserves" and "Oil Reserves" in
    // the game file.
    EXPECT_EQ(Setting("SettingsDetails", "Budget"), "3");
    EXPECT_EQ(Setting("SettingsDetails", "IsTerrorism"), "0");
    EXPECT_EQ(Setting("SettingsDetails", "IsTrackPollutionPersistent"), "0");
    EXPECT_EQ(Setting("SettingsDetails", "FFReserves"), "4");
    EXPECT_EQ(Setting("SettingsDetails", "OilReserves"), "4");
    EXPECT_EQ(Game("Game", "Budget"), "3");
    EXPECT_EQ(Game("Game", "IsTerrorism"), "0");
    EXPECT_EQ(Game("Game", "IsTrackPollutionPersistent"), "0");
    EXPECT_EQ(Game("Game", "FF Reserves"), "4");
    EXPECT_EQ(Game("Game", "Oil Reserves"), "4");

    // The next game starts from them.
    details->SetDetails(vd::SettingsDetails());
    SinglePlayer();
    EXPECT_EQ(details->cbBudget->currentIndex(), 3);
    EXPECT_FALSE(details->chbIsTrackPollutionPersistent->isChecked());
    EXPECT_EQ(details->cbSubScenarioFFReserves->currentIndex(), 4);
}

// Scenario 6 raises both reserves to index 4. Scenario 1 must bring them back to 2, or the richer
// reserves would carry over into a game that did not ask for them.
TEST_F(GameSettingsTest, ChoosingAnotherScenarioSetsTheResourcesBackToStandard) {
    SinglePlayer();
    QTest::mouseClick(dialog->bScenario6, Qt::LeftButton);
    EXPECT_EQ(dialog->bSettingsDet->text(), "Custom settings");
    QTest::mouseClick(dialog->bScenario1, Qt::LeftButton);
    EXPECT_EQ(details->cbSubScenarioFFReserves->currentIndex(), 2);
    EXPECT_EQ(dialog->bSettingsDet->text(), "Standard settings");
}

// ---- The single player's session and game file ----

TEST_F(GameSettingsTest, ASinglePlayerSessionIsPreparedInTheGamesFolderAtOnce) {
    // A different folder is stored beforehand to show that a single-player game does not use it:
    // after preparation the setting must name the games folder instead.
    plat::WriteIni(Settings(), "General", "ScenarioDir", "/somewhere/else");
    SinglePlayer();
    const std::string games = dir.File("GamesDir");
    const std::string id = dialog->SessionId().toStdString();
    // No scenario has been chosen and Start has not been clicked, so the files checked here come
    // from preparation alone.
    EXPECT_TRUE(dialog->Prepared());
    EXPECT_EQ(plat::ReadIni(games + "/Verdanth.def", "Preparation Settings", "Session ID"), id);
    EXPECT_TRUE(fs::exists(games + "/" + id + "/1.ini"));
    EXPECT_EQ(plat::ReadIni(games + "/" + id + "/1.ini", "PlayerName", "PlayerName"), "");
    EXPECT_TRUE(fs::is_directory(games + "/RST"));
    EXPECT_EQ(Setting("General", "ScenarioDir"), games);
    EXPECT_EQ(model->GetCurrentPlayer(), 1);
    // isHidden is used because it reports the widget's own state. A negated isVisible would also
    // pass if merely a parent were hidden.
    EXPECT_TRUE(dialog->pDirectory->isHidden());
    EXPECT_TRUE(dialog->pPlayers->isHidden());
    // The parts add up to 405 and the height must match exactly, so a panel that still took up
    // room after being hidden would show here.
    EXPECT_EQ(dialog->height(), 29 + 4 + 372);
    EXPECT_EQ(dialog->cbPlayer[1]->currentText(), "Ada");
    EXPECT_TRUE(dialog->lUnassigned->isHidden());
    EXPECT_TRUE(dialog->ePlayer[1]->isHidden());
}

// The chosen region and the first one change places. Picking index 2 gives R1 = 2 and R3 = 0,
// while the other slots keep their own number less one. The human player thus stays in slot 1 and
// the remaining seven are AI.
TEST_F(GameSettingsTest, ASinglePlayerOnChinaPlaysSlotOneAndEuropeMovesToChinasSlot) {
    SinglePlayer();
    QTest::mouseClick(dialog->bScenario3, Qt::LeftButton);
    ASSERT_TRUE(dialog->cbRegion->isVisible());
    dialog->cbRegion->SetItemIndex(2, true);
    QTest::mouseClick(dialog->bStart1, Qt::LeftButton);
    ASSERT_EQ(dialog->result(), plat::mrOk);
    // The join form must be left holding the path of the file just written.
    EXPECT_EQ(join->GetGameFile().toStdString(), GameFile());
    const char* regions[] = {"2", "1", "0", "3", "4", "5", "6", "7"};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Game("Regions", "R" + std::to_string(n)), regions[n - 1]) << n;
        EXPECT_EQ(Game("Regions", "R" + std::to_string(n) + "Player"), n == 1 ? "Ada" : "AI") << n;
    }
    EXPECT_EQ(Game("Game", "Players No."), "1");
    EXPECT_EQ(Game("Game", "WorldPlay"), "0");
    EXPECT_EQ(Game("Game", "Scenario"), "3");
    EXPECT_EQ(Game("Game", "Year Start"), "2015");
    EXPECT_EQ(Game("Game", "Descr 3"), "Use whatever means necessary to end the fossil fuels dependence.");
    EXPECT_EQ(Game("Game", "Descr 4"), "");
    EXPECT_EQ(Game("General", "SessionID"), dialog->SessionId().toStdString());
    // The game file's keys stand in their order.
    const auto doc = plat::IniDocument::Load(GameFile());
    ASSERT_TRUE(doc);
    const auto game = doc->Keys("Game");
    // Has to be an ASSERT: game.begin() + 5 below would run past the end of a shorter list.
    ASSERT_GE(game.size(), 5u);
    // Both arguments stand in parentheses because EXPECT_EQ is a macro, and the commas inside the
    // braces would otherwise be taken as separating its arguments.
    EXPECT_EQ((std::vector<std::string>(game.begin(), game.begin() + 5)),
              (std::vector<std::string>{"Players No.", "WorldPlay", "Scenario", "Year Start", "Year End"}));
}

TEST_F(GameSettingsTest, ASinglePlayerRulingTheWorldNeverSeesTheRegionList) {
    // Set before SinglePlayer so that the dialog is prepared with the flag already on. With no
    // region to choose, no slots are swapped: R1 stays 0 and R3 stays 2, unlike the game on China.
    model->PlayingWorld = 1;
    SinglePlayer();
    QTest::mouseClick(dialog->bScenario5, Qt::LeftButton);
    EXPECT_TRUE(dialog->cbRegion->isHidden());
    EXPECT_TRUE(dialog->lRegion->isHidden());
    QTest::mouseClick(dialog->bStart1, Qt::LeftButton);
    EXPECT_EQ(Game("Game", "WorldPlay"), "1");
    EXPECT_EQ(Game("Regions", "R1"), "0");
    EXPECT_EQ(Game("Regions", "R3"), "2");
}

TEST_F(GameSettingsTest, StartIsRefusedWithoutAScenarioOrForAPlayerNamedAI) {
    SinglePlayer();
    // The action is called directly because the Start button is hidden while no scenario is
    // chosen. The refusal must produce exactly this one message.
    EXPECT_EQ(Messages([&] { dialog->aStartExecute(); }), QStringList{"Scenario not selected"});
    EXPECT_NE(dialog->result(), plat::mrOk);

    // The game file writes "AI" as the player of computer-run slots, so a human of that name could
    // not be told apart from them. A scenario is chosen first so that the name is the only ground
    // left for refusal.
    SinglePlayer(QStringLiteral("AI"));
    QTest::mouseClick(dialog->bScenario1, Qt::LeftButton);
    EXPECT_EQ(Messages([&] { QTest::mouseClick(dialog->bStart1, Qt::LeftButton); }).size(), 1);
    EXPECT_FALSE(fs::exists(GameFile()));
}

// A scenario is selected before closing, so the game could have been started and the absence of
// the file is due to the close button. The timer must be stopped as well, or it would go on firing
// after the dialog is closed.
TEST_F(GameSettingsTest, ClosingWritesNoGameFile) {
    SinglePlayer();
    QTest::mouseClick(dialog->bScenario1, Qt::LeftButton);
    QTest::mouseClick(dialog->bClose, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), plat::mrCancel);
    EXPECT_FALSE(dialog->Timer1->isActive());
    EXPECT_FALSE(fs::exists(GameFile()));
}

}  // namespace
