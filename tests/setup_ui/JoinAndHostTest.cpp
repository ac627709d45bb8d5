// The join dialog and the host's side of the settings dialog, driven as the players drive them:
// the name check, the refusals, and a host with two joiners in one shared directory.
#include "SetupUiFixture.h"

#include "platform/ui/Controls.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfJoinGame.h"
#include "setup/TfSettingsDetails.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

namespace fs = std::filesystem;

// Host and joiners each work on their own model and meet only through the files in the share
// directory, as separate programs would. The host side is the base fixture's model with three
// objects built on it; joiners come from OpenJoiner.
class JoinTest : public SetupUiTest {
protected:
    void SetUp() override {
        // The base comes first, because the share path and the dialogs below are built from its
        // dir and model.
        SetupUiTest::SetUp();
        share = dir.File("share");
        fs::create_directory(share);
        hostJoin = std::make_unique<TfJoinGame>(*model);
        details = std::make_unique<TfSettingsDetails>();
        // The settings dialog is given the other two objects and works with them later: a start
        // also leaves the game file's path in hostJoin. They must therefore outlive it.
        host = std::make_unique<TfGameSettings>(*model, *hostJoin, *details);
    }

    void TearDown() override {
        // Teardown runs against the order of creation and ends before the base's own. Left to the
        // destructor, the dialogs would go only after the base had already torn down.
        host.reset();
        details.reset();
        hostJoin.reset();
        SetupUiTest::TearDown();
    }

    // The host prepares a session in the shared directory through the dialog's own controls.
    void HostPrepares(const QString& name = QStringLiteral("Host")) {
        // The mode and the player's name are set before the click, since preparing checks the name
        // and writes it into registration 1. Calling this again reuses the same dialog object,
        // which several tests rely on.
        host->Prepare(QStringLiteral("HostMultiplayer"));
        host->SetHostPlayer(name);
        host->show();
        host->deDirectory->setText(QString::fromStdString(share));
        QTest::mouseClick(host->bPrepare, Qt::LeftButton);
    }

    // The path follows the host's current session, so it means something only after a successful
    // preparation. Player 2 of session S is at share/S/2.ini.
    std::string Registration(int n) const {
        return share + "/" + host->SessionId().toStdString() + "/" + std::to_string(n) + ".ini";
    }

    // A joining player's program: its own model and join dialog, shown and given a name.
    struct Joiner {
        // The model stands before the dialog so that it is destroyed after it. Returning a Joiner
        // by value is fine, because the dialog refers to the model on the heap, which does not
        // move.
        std::unique_ptr<TfFunc> model;
        std::unique_ptr<TfJoinGame> dialog;
    };
    // An empty name skips SetPlayerName, and the dialog then shows its name field; a given name
    // hides it. The joiner is not registered until bJoin is clicked.
    Joiner OpenJoiner(const QString& name, const std::string& where) {
        Joiner j{NewModel(), nullptr};
        j.dialog = std::make_unique<TfJoinGame>(*j.model);
        if (!name.isEmpty()) j.dialog->SetPlayerName(name);
        // open() returns at once, where exec() would block, so several joiners and the host can be
        // up in one test.
        j.dialog->open();
        j.dialog->deDirectory->setText(QString::fromStdString(where));
        return j;
    }

    std::string share;
    std::unique_ptr<TfJoinGame> hostJoin;
    std::unique_ptr<TfSettingsDetails> details;
    std::unique_ptr<TfGameSettings> host;
};

// Follows a whole session: prepare, two joins, the host's poll, a refused start, the placing of
// players, the start, and the joiners' last poll. Each stage builds on the files and dialog state
// left by the one before.
TEST_F(JoinTest, AHostAndTwoJoinersMeetAndEveryJoinerLeavesWithTheGameFile) {
    HostPrepares();
    ASSERT_TRUE(host->Prepared());
    // The definition in the shared directory carries the session ID; without it a joiner is told
    // that no game has been prepared.
    EXPECT_EQ(plat::ReadIni(share + "/Verdanth.def", "Preparation Settings", "Session ID"), host->SessionId().toStdString());
    EXPECT_EQ(plat::ReadIni(Registration(1), "PlayerName", "PlayerName"), "Host");
    EXPECT_EQ(model->GetCurrentPlayer(), 1);
    EXPECT_TRUE(host->pDirectory->isHidden());
    EXPECT_FALSE(host->deDirectory->isEnabled());
    EXPECT_TRUE(host->pScenario->isVisible());
    EXPECT_TRUE(host->pPlayers->isVisible());
    EXPECT_TRUE(host->Timer1->isActive());
    EXPECT_EQ(host->Timer1->interval(), 1000);
    EXPECT_EQ(host->height(), 29 + 4 + 372 + 221);
    EXPECT_EQ(Setting("General", "ScenarioDir"), share);

    Joiner bea = OpenJoiner(QStringLiteral("Bea"), share);
    Joiner cid = OpenJoiner(QStringLiteral("Cid"), share);
    // Numbers go by the order of joining: the host holds 1, so Bea gets 2 and Cid gets 3.
    QTest::mouseClick(bea.dialog->bJoin, Qt::LeftButton);
    QTest::mouseClick(cid.dialog->bJoin, Qt::LeftButton);
    EXPECT_EQ(bea.model->GetCurrentPlayer(), 2);
    EXPECT_EQ(cid.model->GetCurrentPlayer(), 3);
    EXPECT_FALSE(bea.dialog->bJoin->isEnabled());
    EXPECT_TRUE(bea.dialog->Timer1->isActive());
    // A joiner polls every five seconds, the host every second.
    EXPECT_EQ(bea.dialog->Timer1->interval(), 5000);
    EXPECT_EQ(bea.dialog->lStatus->text(), "Waiting for game start.");
    EXPECT_EQ(vd::ui::TextColour(bea.dialog->lStatus), QColor(0, 128, 0));
    EXPECT_EQ(plat::ReadIni(Registration(3), "PlayerName", "PlayerName"), "Cid");

    // The host's poll puts the newcomers into the lists and the unassigned names' boxes.
    host->Timer1Timer();
    // The tests call the timer's handler directly, so the outcome does not depend on real time
    // passing. The count includes the host.
    EXPECT_EQ(host->Joined().count, 3);
    EXPECT_EQ(host->cbPlayer[5]->count(), 4);  // AI, Host, Bea, Cid
    EXPECT_EQ(host->ePlayer[1]->text(), "Host");
    EXPECT_EQ(host->ePlayer[2]->text(), "Bea");
    EXPECT_EQ(host->ePlayer[3]->text(), "Cid");
    EXPECT_TRUE(host->ePlayer[4]->isHidden());

    // Start with an unassigned player is refused; the boxes turn light red.
    QTest::mouseClick(host->bScenario2, Qt::LeftButton);
    // The start button shows once a scenario is chosen; without it the clicks below would prove
    // nothing, hence the ASSERT.
    ASSERT_TRUE(host->bStart2->isVisible());
    // Messages runs the given action and returns the texts of the boxes it raised, so an empty
    // list means that nothing was reported.
    EXPECT_EQ(Messages([&] { QTest::mouseClick(host->bStart2, Qt::LeftButton); }),
              QStringList{"Some players have not been assigned."});
    EXPECT_EQ(host->ePlayer[1]->palette().color(QPalette::Base), QColor(255, 193, 193));
    // A refused start must leave no game file, because that file is what ends the joiners' wait.
    EXPECT_FALSE(fs::exists(share + "/" + host->SessionId().toStdString() + ".qxv"));

    // Host in row 1, Bea in row 4 (moved to Africa), Cid first in row 4, then in row 2.
    auto choose = [&](int row, const char* name) {
        // The row is found by its displayed text, which suits this English run. Tests that must
        // not depend on the language search by the item's data instead.
        host->cbPlayer[row]->SetItemIndex(host->cbPlayer[row]->findText(name), true);
    };
    choose(1, "Host");
    choose(4, "Cid");
    choose(2, "Cid");
    EXPECT_EQ(host->cbPlayer[4]->currentText(), "AI");  // a name stands in one row only
    // Row 4 had Cid, fell back to AI when Cid was chosen in row 2, and now takes Bea.
    choose(4, "Bea");
    host->cbPlayerRegion[4]->SetItemIndex(7, true);
    // An unassigned name's box disappears once its player has a row. With all three placed, none
    // is left and the start is allowed.
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(host->ePlayer[n]->isHidden()) << n;

    QTest::mouseClick(host->bStart2, Qt::LeftButton);
    EXPECT_EQ(host->result(), plat::mrOk);
    EXPECT_FALSE(host->Timer1->isActive());
    const std::string game = share + "/" + host->SessionId().toStdString() + ".qxv";
    ASSERT_TRUE(fs::exists(game));
    auto key = [&](const char* section, const std::string& k) { return plat::ReadIni(game, section, k); };
    EXPECT_EQ(key("General", "Version"), kTestVersion);
    EXPECT_EQ(key("General", "Ready"), "1");
    EXPECT_EQ(key("General", "SessionID"), host->SessionId().toStdString());
    // Only people are counted here, not the five rows left to the computer.
    EXPECT_EQ(key("Game", "Players No."), "3");
    EXPECT_EQ(key("Game", "WorldPlay"), "0");
    EXPECT_EQ(key("Game", "Scenario"), "2");
    EXPECT_EQ(key("Game", "Year Start"), "2015");
    EXPECT_EQ(key("Game", "Year End"), "2080");
    // People come first by player number, not by row, then the computer's rows in order. Row n
    // starts with region n-1: Host keeps 0, Cid in row 2 has 1, and Bea's row 4 was changed from 3
    // to 7. Rows 3, 5, 6, 7 and 8 follow with 2, 4, 5, 6 and 7, so region 7 occurs twice and 3 not
    // at all.
    const char* expected[][2] = {{"0", "Host"}, {"7", "Bea"}, {"1", "Cid"}, {"2", "AI"},
                                 {"4", "AI"},   {"5", "AI"},  {"6", "AI"},  {"7", "AI"}};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(key("Regions", "R" + std::to_string(n)), expected[n - 1][0]) << n;
        EXPECT_EQ(key("Regions", "R" + std::to_string(n) + "Player"), expected[n - 1][1]) << n;
    }
    EXPECT_EQ(Setting("GamesList", host->SessionId().toStdString()), "");
    // The session is listed with an empty value. has_value() proves that the key itself exists,
    // which comparing with an empty string cannot.
    EXPECT_TRUE(plat::IniDocument::Load(Settings())->Read("GamesList", host->SessionId().toStdString()).has_value());

    // The joiners' polls find the game file and close their dialogs with OK.
    bea.dialog->Timer1Timer();
    cid.dialog->Timer1Timer();
    for (Joiner* j : {&bea, &cid}) {
        EXPECT_EQ(j->dialog->result(), plat::mrOk);
        EXPECT_FALSE(j->dialog->isVisible());
        EXPECT_FALSE(j->dialog->Timer1->isActive());
        EXPECT_EQ(j->dialog->GetGameFile().toStdString(), game);
    }
    // The host's own join object was never shown, yet it ends with the same path as the joiners.
    EXPECT_EQ(hostJoin->GetGameFile().toStdString(), game);
    // A joiner removes its own registration when it leaves, on success as well as on cancel.
    EXPECT_FALSE(fs::exists(Registration(2)));
    EXPECT_FALSE(fs::exists(Registration(3)));
    EXPECT_TRUE(fs::exists(Registration(1)));  // the host's registration stays
    // Override cursors form one stack for the whole application, shared here by all the dialogs.
    // It is empty only if every joiner has taken back its wait cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// In German the computer's rows read "Computer"; the game file still marks them "AI", and a player
// is placed as in English.
TEST_F(JoinTest, TheComputersRowsReadInThePlayersLanguageAndTheGameFileKeepsAI) {
    // The language is chosen before the host prepares, so that the rows are filled with the
    // translated text.
    ChooseLanguage("2");
    HostPrepares();
    EXPECT_EQ(host->cbPlayer[1]->currentText(), "Computer");
    EXPECT_EQ(host->cbPlayer[1]->itemText(1), "Host");
    // Item 0 is the computer and item 1 the host, the only person in this session.
    host->cbPlayer[2]->SetItemIndex(1, true);
    EXPECT_EQ(host->cbPlayer[2]->currentText(), "Host");
    host->cbPlayer[1]->SetItemIndex(1, true);  // the host moves to row 1; row 2 falls back
    EXPECT_EQ(host->cbPlayer[2]->currentText(), "Computer");
    QTest::mouseClick(host->bScenario1, Qt::LeftButton);
    QTest::mouseClick(host->bStart2, Qt::LeftButton);
    ASSERT_EQ(host->result(), plat::mrOk);
    const std::string game = share + "/" + host->SessionId().toStdString() + ".qxv";
    EXPECT_EQ(plat::ReadIni(game, "Regions", "R1Player"), "Host");
    // The rows showed "Computer", but the file must read the same in any language.
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(plat::ReadIni(game, "Regions", "R" + std::to_string(n) + "Player"), "AI") << n;
}

TEST_F(JoinTest, AHostAfterASinglePlayerGameSeesTheWholePlayersTable) {
    // The single-player mode hides parts of the table. Since the same dialog is then prepared for
    // hosting, that preparation has to bring them back and hide the single-player controls.
    host->Prepare(QStringLiteral("Single"));
    host->SetHostPlayer(QStringLiteral("Ada"));
    EXPECT_TRUE(host->lUnassigned->isHidden());
    HostPrepares();
    EXPECT_TRUE(host->lUnassigned->isVisible());
    EXPECT_TRUE(host->ePlayer[1]->isVisible());
    EXPECT_EQ(host->ePlayer[1]->text(), "Host");
    // Row 1 does not pass from Ada to Host: Ada is not in the new list, so the row falls back to
    // AI and Host waits unassigned.
    EXPECT_EQ(host->cbPlayer[1]->currentText(), "AI");
    EXPECT_TRUE(host->cbRegion->isHidden());
    EXPECT_TRUE(host->bStart1->isHidden());
}

// The dialog lives for the whole run: a row keeps the player it showed in the last game while that
// player is in the new game's list, so a host who played under the same name finds the old row
// again, and a host under another name waits among the unassigned players.
TEST_F(JoinTest, ARowKeepsItsPlayerFromOneNewGameToTheNextWhileThePlayerIsListed) {
    host->Prepare(QStringLiteral("Single"));
    host->SetHostPlayer(QStringLiteral("Helga"));
    HostPrepares(QStringLiteral("Helga"));
    // The item's data holds the plain player name, or "AI", whatever the language of the displayed
    // text.
    EXPECT_EQ(host->cbPlayer[1]->currentData().toString(), "Helga");
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(host->ePlayer[n]->isHidden()) << n;
    // Moved to Russia in this game, the host is found there in the next one.
    host->cbPlayer[6]->SetItemIndex(host->cbPlayer[6]->findData(QStringLiteral("Helga")), true);
    EXPECT_EQ(host->cbPlayer[1]->currentData().toString(), "AI");
    // Closing does not clear the rows; the next preparation starts from what they last showed.
    QTest::mouseClick(host->bClose, Qt::LeftButton);
    HostPrepares(QStringLiteral("Helga"));
    EXPECT_EQ(host->cbPlayer[6]->currentData().toString(), "Helga");
    EXPECT_EQ(host->cbPlayer[1]->currentData().toString(), "AI");
    QTest::mouseClick(host->bClose, Qt::LeftButton);
    HostPrepares(QStringLiteral("Hanna"));
    // Helga is no longer listed, so row 6 falls back to AI too, and the new name does not inherit
    // her place.
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(host->cbPlayer[n]->currentData().toString(), "AI") << n;
    EXPECT_EQ(host->ePlayer[1]->text(), "Hanna");
    EXPECT_TRUE(host->ePlayer[1]->isVisible());
}

TEST_F(JoinTest, AForeignRegistrationWithABadNameIsReportedOnceAndLeftOut) {
    HostPrepares();
    // The file is written by hand because the join dialog would refuse this name for its slash. It
    // shows that the host checks names again when reading registrations.
    plat::WriteIni(Registration(2), "PlayerName", "PlayerName", "../Bea");
    EXPECT_EQ(Messages([&] { host->Timer1Timer(); }), QStringList{"A player cannot join with this name: ../Bea"});
    // The file is still there at the second poll, but a box every second would make the dialog
    // unusable.
    EXPECT_TRUE(Messages([&] { host->Timer1Timer(); }).isEmpty());
    EXPECT_EQ(host->Joined().names[2], "");
    EXPECT_EQ(host->cbPlayer[1]->count(), 2);  // AI and the host
}

TEST_F(JoinTest, AJoinerWhoLeavesRemovesItsRegistrationAndTheHostKeepsTheName) {
    HostPrepares();
    Joiner bea = OpenJoiner(QStringLiteral("Bea"), share);
    QTest::mouseClick(bea.dialog->bJoin, Qt::LeftButton);
    // A waiting joiner sets an override cursor, which leaving must undo.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // The host has to see Bea before she leaves, otherwise there would be no name to keep.
    host->Timer1Timer();
    QTest::mouseClick(bea.dialog->bClose, Qt::LeftButton);
    EXPECT_EQ(bea.dialog->result(), plat::mrCancel);
    EXPECT_FALSE(fs::exists(Registration(2)));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    host->Timer1Timer();
    // A vanished registration does not clear the slot in the host's list.
    EXPECT_EQ(host->Joined().names[2], "Bea");
    EXPECT_EQ(host->Joined().count, 2);

    Joiner dan = OpenJoiner(QStringLiteral("Dan"), share);
    QTest::mouseClick(dan.dialog->bJoin, Qt::LeftButton);
    host->Timer1Timer();
    // Dan gets the freed number 2 and replaces Bea in that slot, so the count stays at 2 instead
    // of growing to 3.
    EXPECT_EQ(host->Joined().names[2], "Dan");
    EXPECT_EQ(host->Joined().count, 2);
}

// A host who closes the settings dialog before the start leaves the session as it stands: the
// definition and every registration stay, and a joiner waits on until it closes its own dialog.
TEST_F(JoinTest, AHostWhoClosesTheSettingsLeavesTheSessionAndTheJoinersWaitOn) {
    HostPrepares();
    Joiner bea = OpenJoiner(QStringLiteral("Bea"), share);
    QTest::mouseClick(bea.dialog->bJoin, Qt::LeftButton);
    ASSERT_TRUE(bea.dialog->Timer1->isActive());
    // The ID is copied so that the later paths keep pointing at this session whatever the dialog
    // does next.
    const std::string session = host->SessionId().toStdString();

    QTest::mouseClick(host->bClose, Qt::LeftButton);
    EXPECT_EQ(host->result(), plat::mrCancel);
    EXPECT_FALSE(host->Timer1->isActive());
    EXPECT_EQ(plat::ReadIni(share + "/Verdanth.def", "Preparation Settings", "Session ID"), session);
    EXPECT_TRUE(fs::exists(Registration(1)));
    EXPECT_TRUE(fs::exists(Registration(2)));
    EXPECT_FALSE(fs::exists(share + "/" + session + ".qxv"));

    EXPECT_TRUE(Messages([&] { bea.dialog->Timer1Timer(); }).isEmpty());
    EXPECT_TRUE(bea.dialog->isVisible());
    EXPECT_TRUE(bea.dialog->Timer1->isActive());
    EXPECT_EQ(bea.dialog->lStatus->text(), "Waiting for game start.");
    // Another host preparing a new session here does not end the wait either.
    ASSERT_EQ(vd::SessionDirectory(share).WriteDefinition("2000-01-01-00-00-00", model->VersionText, 1),
              vd::SessionDirectory::PrepareStatus::Prepared);
    // The definition now names another session, yet Bea's poll neither reports anything nor closes
    // her dialog.
    EXPECT_TRUE(Messages([&] { bea.dialog->Timer1Timer(); }).isEmpty());
    EXPECT_TRUE(bea.dialog->isVisible());

    QTest::mouseClick(bea.dialog->bClose, Qt::LeftButton);
    EXPECT_EQ(bea.dialog->result(), plat::mrCancel);
    // Her registration is removed from the session she joined, not looked up through the
    // definition, which has since changed. The host's file beside it stays.
    EXPECT_FALSE(fs::exists(share + "/" + session + "/2.ini"));
    EXPECT_TRUE(fs::exists(share + "/" + session + "/1.ini"));
}

TEST_F(JoinTest, TheNameCheckRefusesBeforeAnythingIsWritten) {
    HostPrepares();
    // Without a preset name the field is visible, so the cases can type into it.
    Joiner j = OpenJoiner(QString(), share);
    ASSERT_TRUE(j.dialog->eName->isVisible());
    struct Case {
        const char* typed;
        const char* message;
    };
    // The cases cover an empty name, the word kept for the computer, a name already registered by
    // the host, and a forbidden character.
    const Case cases[] = {
        {"", "Insert your name"},
        {"AI", "Name not unique. Change the name and join again."},
        {"Host", "Name not unique. Change the name and join again."},
        {"Bea/Lee", "A name may hold letters, digits, blanks and punctuation, at most 50 characters, but none of "
                    "these characters: =  [  ]  /  \\"},
    };
    for (const Case& c : cases) {
        // keyClicks adds to what is already in the field, so the text of the previous case must go
        // first.
        j.dialog->eName->clear();
        QTest::keyClicks(j.dialog->eName, c.typed);
        EXPECT_EQ(Messages([&] { QTest::mouseClick(j.dialog->bJoin, Qt::LeftButton); }), QStringList{c.message}) << c.typed;
        EXPECT_TRUE(j.dialog->eName->isVisible());
        EXPECT_TRUE(j.dialog->bJoin->isEnabled());
        EXPECT_FALSE(fs::exists(Registration(2))) << c.typed;
        // Player number 0 means not joined; a refusal must leave it so.
        EXPECT_EQ(j.model->GetCurrentPlayer(), 0);
    }
    // A name preset by the start screen is checked as well, and the field comes back for it.
    Joiner ai = OpenJoiner(QStringLiteral("AI"), share);
    EXPECT_FALSE(ai.dialog->eName->isVisible());
    EXPECT_EQ(Messages([&] { QTest::mouseClick(ai.dialog->bJoin, Qt::LeftButton); }).size(), 1);
    EXPECT_TRUE(ai.dialog->eName->isVisible());

    // Letters of any language and blanks are a name; the blanks around it are not kept.
    j.dialog->eName->setText(QStringLiteral(" Zoë Lee "));
    QTest::mouseClick(j.dialog->bJoin, Qt::LeftButton);
    // The blank inside the name stays and the outer ones go. Number 2 is still free because none
    // of the refusals above used it up.
    EXPECT_EQ(plat::ReadIni(Registration(2), "PlayerName", "PlayerName"), "Zoë Lee");
    EXPECT_EQ(j.model->GetCurrentPlayer(), 2);
}

// One refusal: arrange alters the prepared session before the joiner opens, and status is the
// exact text expected. The version is the joiner's and matches the host's unless a case sets
// another.
struct StatusCase {
    const char* name;
    std::function<void(const std::string& share, const std::string& id)> arrange;
    const char* status;
    const char* version = kTestVersion;
};

class JoinStatusTest : public JoinTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(JoinStatusTest, ASessionThatCannotBeJoinedSaysWhyInRed) {
    const StatusCase& c = GetParam();
    HostPrepares();
    c.arrange(share, host->SessionId().toStdString());
    Joiner j = OpenJoiner(QStringLiteral("Bea"), share);
    // The version is changed after the dialog has opened and still counts, so it is compared at
    // the click.
    j.model->VersionText = c.version;
    QTest::mouseClick(j.dialog->bJoin, Qt::LeftButton);
    EXPECT_EQ(j.dialog->lStatus->text(), c.status);
    EXPECT_EQ(vd::ui::TextColour(j.dialog->lStatus), QColor(255, 0, 0));
    EXPECT_TRUE(j.dialog->bJoin->isEnabled());
    EXPECT_FALSE(j.dialog->Timer1->isActive());
    EXPECT_EQ(j.model->GetCurrentPlayer(), 0);
    // The name is checked, not the file's absence, because the Full case has itself filled numbers
    // 2 to 8.
    for (int n = 2; n <= 8; ++n) EXPECT_NE(plat::ReadIni(Registration(n), "PlayerName", "PlayerName"), "Bea");
}

// The last argument names each run after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    EachRefusal, JoinStatusTest,
    ::testing::Values(
        StatusCase{"NoDefinition", [](const std::string& s, const std::string&) { fs::remove(s + "/Verdanth.def"); },
                   "Game File not found/not prepared."},
        StatusCase{"OtherVersion", [](const std::string&, const std::string&) {},
                   "Incompatible game versions. Server: v0.1.0 build 0 Your: v0.1.0 build 1", "v0.1.0 build 1"},
        StatusCase{"AlreadyBegun",
                   [](const std::string& s, const std::string& id) {
                       // This is the key a real start writes, so the joiner takes the session as
                       // begun.
                       plat::WriteIni(s + "/" + id + ".qxv", "General", "Ready", "1");
                   },
                   "Game has already begun. It's to late to join."},
        StatusCase{"Full",
                   [](const std::string& s, const std::string& id) {
                       // Together with the host's registration 1 these fill all eight places;
                       // 2.ini holds P2, 8.ini holds P8.
                       for (int n = 2; n <= 8; ++n)
                           plat::WriteIni(s + "/" + id + "/" + std::to_string(n) + ".ini", "PlayerName", "PlayerName",
                                          "P" + std::to_string(n));
                   },
                   "The game is full. No more players can join."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoinTest, MissingDirectoriesAndAHostNamedAIAreRefusedWithABox) {
    Joiner j = OpenJoiner(QStringLiteral("Bea"), dir.File("nowhere"));
    EXPECT_EQ(Messages([&] { QTest::mouseClick(j.dialog->bJoin, Qt::LeftButton); }),
              QStringList{"Game directory doesn't exist"});

    // The steps of HostPrepares are repeated by hand, since it always uses the existing directory.
    // The action is called directly because the dialog is not shown here.
    host->Prepare(QStringLiteral("HostMultiplayer"));
    host->SetHostPlayer(QStringLiteral("Host"));
    host->deDirectory->setText(QString::fromStdString(dir.File("nowhere")));
    EXPECT_EQ(Messages([&] { host->aPrepareExecute(); }), QStringList{"Game directory doesn't exist"});
    EXPECT_FALSE(host->Prepared());

    host->SetHostPlayer(QStringLiteral("AI"));
    // The directory is valid now, so the name alone can cause the refusal.
    host->deDirectory->setText(QString::fromStdString(share));
    EXPECT_EQ(Messages([&] { host->aPrepareExecute(); }).size(), 1);
    EXPECT_FALSE(host->Prepared());
    // The name is refused before the definition is written, so no joiner can find a half-prepared
    // session.
    EXPECT_FALSE(fs::exists(share + "/Verdanth.def"));
}

TEST_F(JoinTest, StatusTextsAreTranslated) {
    ChooseLanguage("2");
    HostPrepares();
    Joiner j = OpenJoiner(QStringLiteral("Bea"), share);
    EXPECT_EQ(j.dialog->lStatus->text(), "Dem Spiel beitreten");
    EXPECT_EQ(j.dialog->bJoin->text(), "Beitreten");
    // Any text other than the host's version is incompatible; the message quotes both, the host's
    // first.
    j.model->VersionText = "v9";
    QTest::mouseClick(j.dialog->bJoin, Qt::LeftButton);
    EXPECT_EQ(j.dialog->lStatus->text(), "Unverträgliche Spielversionen. Server: v0.1.0 build 0 Ihre: v9");
}

}  // namespace
