// The save-slot dialog in both directions and through the model's save, the objectives box, the
// world-or-region choice, and every picture the setup windows load.
#include "SetupUiFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "setup/GameFile.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfGamesList.h"
#include "setup/TfJoinGame.h"
#include "setup/TfObjectives.h"
#include "setup/TfSettingsDetails.h"
#include "setup/TfWorldOrRegion.h"

#include <QFrame>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

namespace fs = std::filesystem;

// Drives the save-slot dialog, the objectives box and the world-or-region choice with simulated
// clicks and keys, then checks their labels, their modal results and the settings they leave
// behind. The slot tests share one dialog, built over the fixture's model and a single game on
// disk; the later tests build their windows on the stack. A modal call blocks, so the checks meant
// to run inside it are queued first and must also close the window. Settings, language and game
// files have to be in place before a window is initialised or shown, since it takes its texts from
// them at that point.
class SlotsTest : public SetupUiTest {
protected:
    // The base part runs first because it makes the program folder, the services and the model
    // that the lines below fill in. The dialog comes last, once the model names a game that exists
    // on disk.
    void SetUp() override {
        SetupUiTest::SetUp();
        // A single-player game on disk, as the model names it.
        model->GameDir = dir.File("GamesDir") + "/";
        // The same name is used for the game's folder and for the .qxv file beside it. All three
        // must agree, or the path written into a slot would not equal GameFile().
        model->GameName = "2024-01-02-03-04-05";
        // The current player's name is what the dialog offers as a slot title, so the tests expect
        // an opened slot to read "Ada".
        model->PlayerNames(1) = "Ada";
        model->GameMode = 1;
        model->SetCurrentPlayer(1);
        // Loading needs the folder as well as the .qxv file: a test below deletes just the folder
        // and expects the load to be refused.
        fs::create_directories(dir.File("GamesDir/2024-01-02-03-04-05"));
        dir.Write("GamesDir/2024-01-02-03-04-05.qxv", "[General]\r\nReady=1\r\n");
        dialog = std::make_unique<TfGamesList>(*model);
    }
    void TearDown() override {
        // The dialog has to go before the base ends the window services and before the model is
        // destroyed. Where a test has already destroyed it, the reset does nothing.
        dialog.reset();
        SetupUiTest::TearDown();
    }

    // The path expected in a slot's "S" key. It is compared as text, so it has to be spelled the
    // way the model joins GameDir, GameName and the extension.
    std::string GameFile() const { return dir.File("GamesDir/2024-01-02-03-04-05.qxv"); }
    // Shows the dialog modally and lets `act` work in it once it is up; the modal result.
    int Run(const std::function<void()>& act) {
        // Queued before exec, which returns only when the dialog closes. `act` therefore has to
        // end with a step that closes it, or the test would wait forever.
        WhenShown(dialog.get(), act);
        return dialog->exec();
    }
    // Asks isHidden and not isVisible, because a child of a window that is not up is never
    // visible; so a row can be checked right after Init, without showing the dialog. One hidden
    // part is enough to make the row count as not shown.
    bool RowShown(int n) const { return !dialog->b[n]->isHidden() && !dialog->lA[n]->isHidden() && !dialog->sA[n]->isHidden(); }

    // Held by pointer so that a test can destroy it early and see how the model saves without it.
    std::unique_ptr<TfGamesList> dialog;
};

TEST_F(SlotsTest, SaveToASlotAndLoadFromIt) {
    // The same dialog object is later initialised again for loading, so Init must also undo what
    // the saving run left: the opened edit, the hidden buttons and the changed captions.
    dialog->Init(TfGamesList::kSave);
    const int saved = Run([&] {
        EXPECT_EQ(dialog->lWelcome->text(), "Save game");
        EXPECT_EQ(dialog->bOK->text(), "Finish");
        EXPECT_EQ(dialog->b[2]->text(), "Save");
        EXPECT_EQ(dialog->lX[1]->text(), "Note: Scenarios are played in \"Ironman\" mode,");
        for (int n = 1; n <= 5; ++n) EXPECT_TRUE(RowShown(n)) << n;
        // The first click only opens the slot for a title. Nothing is stored until bOK is pressed,
        // whose caption changes from "Finish" to "Save" to say so.
        QTest::mouseClick(dialog->b[2], Qt::LeftButton);
        EXPECT_TRUE(dialog->e[2]->isVisible());
        // The window's focus widget, not hasFocus(): that also needs the window to be active,
        // which the window system grants whenever it gets round to it.
        EXPECT_EQ(dialog->focusWidget(), dialog->e[2]);
        EXPECT_EQ(dialog->e[2]->text(), "Ada");
        EXPECT_FALSE(dialog->b[2]->isEnabled());
        EXPECT_TRUE(dialog->b[1]->isHidden());
        EXPECT_TRUE(dialog->lA[1]->isVisible());
        EXPECT_EQ(dialog->bOK->text(), "Save");
        // The typed text lands behind the offered name, giving "Ada 1900". Were the offered name
        // selected when the edit opens, typing would replace it and the title would come out as "
        // 1900".
        QTest::keyClicks(dialog->e[2], " 1900");
        QTest::mouseClick(dialog->bOK, Qt::LeftButton);
    });
    EXPECT_EQ(saved, plat::mrOk);
    // A slot is two keys under [Games]: its number with N for the title and with S for the path of
    // the game file.
    EXPECT_EQ(Setting("Games", "2N"), "Ada 1900");
    EXPECT_EQ(Setting("Games", "2S"), GameFile());

    dialog->Init(TfGamesList::kLoad);
    const int loaded = Run([&] {
        EXPECT_EQ(dialog->lWelcome->text(), "Load game");
        EXPECT_EQ(dialog->bOK->text(), "Cancel");
        // Only slot 2 has been filled, so the expected value is true for n = 2 and false for 1, 3,
        // 4 and 5: loading offers filled slots, where saving offered all five.
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(RowShown(n), n == 2) << n;
        EXPECT_EQ(dialog->lA[2]->text(), "Ada 1900");
        EXPECT_EQ(dialog->b[2]->text(), "Load");
        // Loading takes a single click: the row's own button closes the dialog with mrOk, and bOK
        // serves here as "Cancel".
        QTest::mouseClick(dialog->b[2], Qt::LeftButton);
    });
    EXPECT_EQ(loaded, plat::mrOk);
    EXPECT_EQ(dialog->GetSelectedFile().toStdString(), GameFile());
}

// The "Ironman" note stands clear of the bottom button in every language, each line whole.
TEST_F(SlotsTest, TheNoteStandsClearOfTheBottomButton) {
    for (const char* language : {"1", "2"}) {
        // The language is switched before Init, so that the captions measured below are the ones a
        // player of that language sees.
        ChooseLanguage(language);
        for (int mode : {TfGamesList::kSave, TfGamesList::kLoad}) {
            dialog->Init(mode);
            dialog->show();
            // Lets the pending show and layout events run, so that the positions and sizes read
            // below are the final ones.
            QCoreApplication::processEvents();
            for (int i = 1; i <= 4; ++i) {
                QLabel* note = dialog->lX[std::size_t(i)];
                const QFontMetrics metrics(note->font());
                // A label cuts off what does not fit without any sign of it, so the text is
                // measured with the label's own font and compared with the room it has. The height
                // may exceed the label by one pixel.
                EXPECT_LE(metrics.horizontalAdvance(note->text()), note->width()) << language << " " << i;
                EXPECT_LE(metrics.height(), note->height() + 1) << language << " " << i;
            }
            // The end of the note is taken from its font height, not from the label's lower edge,
            // which may lie below the text. With the last line at y = 300 and a font height of 15
            // the note ends at 315, and the button must start at 319 or lower.
            const int notesEnd = dialog->lX[4]->y() + QFontMetrics(dialog->lX[4]->font()).height();
            EXPECT_GE(dialog->bOK->y() - notesEnd, 4) << language;
            dialog->hide();
        }
    }
}

TEST_F(SlotsTest, FinishingWithoutASlotWritesNothingAndLoadingNothingCancels) {
    dialog->Init(TfGamesList::kSave);
    // Pressing the bottom button without choosing a slot is a normal end of saving and gives mrOk,
    // while the same press when loading gives mrCancel, as there is nothing to load.
    EXPECT_EQ(Run([&] { QTest::mouseClick(dialog->bOK, Qt::LeftButton); }), plat::mrOk);
    EXPECT_EQ(Setting("Games", "1S"), "");

    dialog->Init(TfGamesList::kLoad);
    EXPECT_EQ(Run([&] {
                  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(RowShown(n));
                  QTest::mouseClick(dialog->bOK, Qt::LeftButton);
              }),
              plat::mrCancel);
}

TEST_F(SlotsTest, ASlotSavedWithoutATitleIsHiddenWhenLoading) {
    // Slot 3 has a path but an empty title, slot 4 a title and a path outside the test's folder.
    // The title alone decides whether the row appears; the path is not held against slot 4 while
    // the list is being filled.
    plat::WriteIni(Settings(), "Games", "3N", "");
    plat::WriteIni(Settings(), "Games", "3S", GameFile());
    plat::WriteIni(Settings(), "Games", "4N", "Old");
    plat::WriteIni(Settings(), "Games", "4S", "/elsewhere/x.qxv");
    dialog->Init(TfGamesList::kLoad);
    EXPECT_FALSE(RowShown(3));
    EXPECT_TRUE(RowShown(4));

    // Saving again into an occupied slot replaces its title and path.
    dialog->Init(TfGamesList::kSave);
    // The edit offers the player's name and not the slot's former title "Old", so confirming at
    // once already renames the slot. Both keys are replaced together, which keeps title and path
    // belonging to the same game.
    Run([&] {
        QTest::mouseClick(dialog->b[4], Qt::LeftButton);
        EXPECT_EQ(dialog->e[4]->text(), "Ada");
        QTest::mouseClick(dialog->bOK, Qt::LeftButton);
    });
    EXPECT_EQ(Setting("Games", "4N"), "Ada");
    EXPECT_EQ(Setting("Games", "4S"), GameFile());
}

TEST_F(SlotsTest, ASlotWhoseGameFolderWasDeletedGivesAMessageAndCancels) {
    plat::WriteIni(Settings(), "Games", "1N", "Gone");
    plat::WriteIni(Settings(), "Games", "1S", GameFile());
    // Only the folder goes; the .qxv file named by the slot stays. The dialog must therefore look
    // for the folder too before it accepts the slot.
    fs::remove_all(dir.File("GamesDir/2024-01-02-03-04-05"));
    dialog->Init(TfGamesList::kLoad);
    QStringList shown;
    // Two modal loops are nested here: the click opens the message box inside the dialog's exec,
    // and the timer in Messages answers it so that the click can return. The dialog then closes by
    // itself with mrCancel, without a further press.
    const int result = Run([&] { shown = Messages([&] { QTest::mouseClick(dialog->b[1], Qt::LeftButton); }); });
    EXPECT_EQ(shown, QStringList{"The saved game cannot be found. Its files may have been deleted."});
    EXPECT_EQ(result, plat::mrCancel);
    // The refused slot must not stay selected, or a caller reading the file name would go on with
    // a game that cannot be opened.
    EXPECT_TRUE(dialog->GetSelectedFile().isEmpty());
}

TEST_F(SlotsTest, TheModelsSaveShowsTheDialogAndSavesWhateverItReturns) {
    // Must be queued before SaveGame, which shows this dialog itself and blocks until it is
    // closed. The dialog is not passed in: the model finds the living one.
    WhenShown(dialog.get(), [&] {
        EXPECT_EQ(dialog->Mode(), TfGamesList::kSave);
        QTest::mouseClick(dialog->b[5], Qt::LeftButton);
        QTest::keyClick(dialog->e[5], Qt::Key_Escape);  // leaves without writing the slot
    });
    model->StartYear = model->CurrentYear = 1900;
    model->EndYear = 2200;
    model->SaveGame(true);
    // Escape leaves slot 5 untouched, yet the game is still saved: its path goes to key 0S,
    // outside the five rows of the dialog, and the player's file is written.
    EXPECT_EQ(Setting("Games", "5N"), "");
    EXPECT_EQ(Setting("Games", "0S"), GameFile());
    EXPECT_TRUE(fs::exists(dir.File("GamesDir/2024-01-02-03-04-05/Act1.ini")));

    // Once the dialog is gone the model saves without it.
    dialog.reset();
    // The file from the first save is removed, so that its presence afterwards can only come from
    // the second one.
    fs::remove(dir.File("GamesDir/2024-01-02-03-04-05/Act1.ini"));
    model->SaveGame(true);
    EXPECT_TRUE(fs::exists(dir.File("GamesDir/2024-01-02-03-04-05/Act1.ini")));
}

// ---- Objectives box ----

TEST_F(SetupUiTest, TheObjectivesBoxShowsTheGameFilesTextsInTheirColours) {
    // Together with GameName this leads the box to g1.qxv in the test's folder. The slash has to
    // be there because the name is appended directly.
    model->GameDir = dir.Path() + "/";
    model->GameName = "g1";
    model->Scenario = 2;
    model->StartYear = 2015;
    model->EndYear = 2080;
    model->PlayerNames(1) = "Ada";
    model->PRegion(1) = 0;
    model->SetCurrentPlayer(1);
    // The name in the window title comes from this source, not from the model's PlayerNames; both
    // are set to "Ada" here.
    plat::SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    dir.Write("g1.qxv",
              "[Game]\r\nDescr 1=First\r\nDescr 2=Second\r\nObjective 1=Reach\r\nObjective 2=Avoid\r\n"
              "Objective 3=Other\r\nObjective 1 Color=2\r\nObjective 2 Color=0\r\nObjective 3 Color=1\r\n");
    TfObjectives box(*model);
    box.show();
    EXPECT_EQ(box.lDescr1->text(), "First");
    // The file has no "Descr 3", and a line without a key leaves its label empty.
    EXPECT_EQ(box.lDescr3->text(), "");
    EXPECT_EQ(box.lObjective1->text(), "Reach");
    // The colour keys choose from three values: 2 gives green, 0 gives red and 1 gives grey.
    EXPECT_EQ(vd::ui::TextColour(box.lObjective1), QColor(0, 128, 0));
    EXPECT_EQ(vd::ui::TextColour(box.lObjective2), QColor(255, 9, 9));
    EXPECT_EQ(vd::ui::TextColour(box.lObjective3), QColor(128, 128, 128));
    EXPECT_EQ(box.lCaption->text(), "Oil crisis [2015-2080]; playing Europe");
    EXPECT_EQ(box.windowTitle(), "Verdanth; Ada");
    EXPECT_EQ(box.DragLimit(), 0);
    // The box was opened with show and not exec, so the answer is read from result() after the
    // click.
    QTest::mouseClick(box.bOK, Qt::LeftButton);
    EXPECT_EQ(box.result(), plat::mrOk);

    // Without colour keys every objective is grey.
    dir.Write("g1.qxv", "[Game]\r\nObjective 1=Reach\r\nObjective 2=Avoid\r\n");
    box.show();
    // An absent colour key counts as 1, not as 0, which would turn the line red. The second show
    // also proves that the file is read afresh at each showing.
    EXPECT_EQ(vd::ui::TextColour(box.lObjective1), QColor(128, 128, 128));
    EXPECT_EQ(vd::ui::TextColour(box.lObjective2), QColor(128, 128, 128));
}

// The game file keeps the lines in the host's language. An English host's lines read in each
// player's language; a German host's have no entry and read as the host wrote them, in English
// as in German, the space-fleet objective with its sum among them.
TEST_F(SetupUiTest, TheObjectivesBoxShowsTheGameFilesLinesThroughTheProgramsTranslation) {
    model->GameDir = dir.Path() + "/";
    model->GameName = "g1";
    model->Scenario = 7;
    model->StartYear = 1900;
    model->EndYear = 2200;
    model->PlayerNames(1) = "Ada";
    model->SetCurrentPlayer(1);
    const std::string english =
        "[Game]\r\nDescr 1=No higher form of life will survive the impact - including us.\r\n"
        "Objective 1=Objective: Build powerful space fleet and destroy the asteroid.\r\n"
        "Objective 2=All players together must spend 5000000 on space fleet.\r\n";
    const std::string german =
        "[Game]\r\nDescr 1=Keine höhere Lebensform wird den Einschlag überleben, auch wir nicht.\r\n"
        "Objective 1=Ziel: Bauen Sie eine starke Raumflotte und zerstören Sie den Asteroiden.\r\n"
        "Objective 2=Alle Spieler zusammen müssen 5000000 für die Raumflotte ausgeben.\r\n";
    // One run: the language of the player, the file as the host wrote it, and the three lines
    // expected. With language "2" the English file reads in German; with language "1" the German
    // file stays German, as its lines have no entry to be looked up by.
    struct Case {
        const char* language;
        std::string file;
        const char* descr;
        const char* objective1;
        const char* objective2;
    } cases[] = {
        {"1", english, "No higher form of life will survive the impact - including us.",
         "Objective: Build powerful space fleet and destroy the asteroid.",
         "All players together must spend 5000000 on space fleet."},
        {"2", english, "Keine höhere Lebensform wird den Einschlag überleben, auch wir nicht.",
         "Ziel: Bauen Sie eine starke Raumflotte und zerstören Sie den Asteroiden.",
         "Alle Spieler zusammen müssen 5000000 für die Raumflotte ausgeben."},
        {"1", german, "Keine höhere Lebensform wird den Einschlag überleben, auch wir nicht.",
         "Ziel: Bauen Sie eine starke Raumflotte und zerstören Sie den Asteroiden.",
         "Alle Spieler zusammen müssen 5000000 für die Raumflotte ausgeben."},
        {"2", german, "Keine höhere Lebensform wird den Einschlag überleben, auch wir nicht.",
         "Ziel: Bauen Sie eine starke Raumflotte und zerstören Sie den Asteroiden.",
         "Alle Spieler zusammen müssen 5000000 für die Raumflotte ausgeben."},
    };
    for (const Case& c : cases) {
        ChooseLanguage(c.language);
        dir.Write("g1.qxv", c.file);
        // A new box for each case, made after the language and the file are set, so that no label
        // can carry over a text from the case before.
        TfObjectives box(*model);
        box.show();
        EXPECT_EQ(box.lDescr1->text(), QString::fromUtf8(c.descr)) << c.language;
        EXPECT_EQ(box.lObjective1->text(), QString::fromUtf8(c.objective1)) << c.language;
        EXPECT_EQ(box.lObjective2->text(), QString::fromUtf8(c.objective2)) << c.language;
    }
}

// The boxes show a scenario's description line under line, each on a label of its own: in German
// every line is a sentence of its own (it begins with a capital and ends with its punctuation),
// so that no sentence runs from one label into the next, even where the English one does.
TEST_F(SetupUiTest, EveryGermanLineOfAScenarioDescriptionIsASentenceOfItsOwn) {
    ChooseLanguage("2");
    QStringList broken;
    for (const vd::ScenarioEntry& entry : vd::ScenarioCatalogue())
        for (const auto* lines : {&entry.descr, &entry.descrFunded})
            for (const char* line : *lines) {
                // A scenario may use fewer lines than it has room for. Null and empty ones are
                // skipped first, since front() and back() below need at least one character.
                if (!line || !*line) continue;
                const QString german = plat::Tr(line);
                // A line that comes back unchanged has no German entry and counts as broken too. A
                // line ending in a comma or without a mark runs on into the next label and is
                // reported.
                if (german == QString::fromUtf8(line) || !german.front().isUpper() ||
                    !QStringLiteral(".!?:").contains(german.back()))
                    broken << german;
            }
    EXPECT_EQ(broken.join('\n').toStdString(), "");
}

// The description's lines stand in one font, set smaller together when one of them is long.
TEST_F(SetupUiTest, TheObjectivesBoxWritesItsLinesInOneFont) {
    model->GameDir = dir.Path() + "/";
    model->GameName = "g1";
    model->Scenario = 7;
    model->PlayerNames(1) = "Ada";
    model->SetCurrentPlayer(1);
    ChooseLanguage("2");
    dir.Write("g1.qxv",
              "[Game]\r\nDescr 1=Nemesis - a giant, over 100-km asteroid is on a collision course with Earth.\r\n"
              "Descr 2=No higher form of life will survive the impact - including us.\r\n"
              "Descr 3=Will the humans stop the Armageddon or will we go the way of the dinosaurs?\r\n"
              "Descr 4=Humanity unites: higher stability, revenues and technological progress.\r\n");
    TfObjectives box(*model);
    box.show();
    QCoreApplication::processEvents();
    // Each line is compared with the first, so if one line has to shrink, the others must have
    // shrunk with it.
    for (QLabel* line : {box.lDescr2, box.lDescr3, box.lDescr4}) {
        EXPECT_EQ(line->font(), box.lDescr1->font()) << line->objectName().toStdString();
        EXPECT_GE(line->y(), box.lDescr1->y());
    }
    for (QLabel* line : {box.lDescr1, box.lDescr2, box.lDescr3, box.lDescr4})
        EXPECT_LE(line->geometry().bottom(), box.pDescr->height()) << line->objectName().toStdString();
}

// ---- World or region ----

TEST_F(SetupUiTest, TheWorldOrRegionChoiceAnswersYesOrNoAndCannotBeEscaped) {
    TfWorldOrRegion choice;
    EXPECT_EQ(choice.findChild<QToolButton*>("bClose"), nullptr);
    // The first showing tries Escape before it answers: the window must still be up afterwards, as
    // the caller expects a yes or a no and has no third case.
    WhenShown(&choice, [&] {
        EXPECT_TRUE(choice.anWorld->isValid());
        // A still picture would also be valid; more than one frame shows that it is an animation.
        EXPECT_GT(choice.anWorld->frameCount(), 1);
        EXPECT_EQ(choice.anWorld->state(), QMovie::Running);
        QTest::keyClick(&choice, Qt::Key_Escape);
        EXPECT_TRUE(choice.isVisible());
        QTest::mouseClick(choice.bWorld, Qt::LeftButton);
    });
    EXPECT_EQ(choice.exec(), plat::mrYes);
    // The animation must stop with the window, or it would go on drawing frames nobody sees.
    EXPECT_EQ(choice.anWorld->state(), QMovie::NotRunning);
    WhenShown(&choice, [&] { QTest::mouseClick(choice.bRegion, Qt::LeftButton); });
    EXPECT_EQ(choice.exec(), plat::mrNo);
}

// ---- Pictures ----

TEST_F(SetupUiTest, EveryPictureOfTheSetupWindowsIsInTheProgramFolder) {
    // The list of pictures not found is shared by the whole process, so names noted by an earlier
    // test have to be cleared first.
    plat::ClearMissingPictures();
    TfJoinGame join(*model);
    TfSettingsDetails details;
    // The settings window is given the join and details windows, so they are made before it and,
    // as locals, destroyed after it.
    TfGameSettings settings(*model, join, details);
    TfGamesList gamesList(*model);
    TfWorldOrRegion choice;
    TfObjectives box(*model);
    // Making the windows loads only their first pictures. The ones that depend on the scenario are
    // asked for one by one here and by the clicks below.
    for (int scenario = 1; scenario <= 7; ++scenario) box.SetPicture(box.iScenario, TfObjectives::ScenarioPicture(scenario));
    settings.Prepare(QStringLiteral("Single"));
    for (int scenario : {1, 2, 3, 5, 6, 7}) settings.bScenarioClick(scenario);
    EXPECT_TRUE(plat::MissingPictures().isEmpty()) << plat::MissingPictures().join(", ").toStdString();
}

}  // namespace
