// The message box through TfUtil::MessageBox: kinds, buttons, results, captions for one showing,
// translation; and the wait box.
#include "ShellFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "shell/TfWait.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Opens the message box through fUtil->MessageBox, looks at it while it is up, and checks the
// number returned for each way of closing it. RunBox queues the checks on a zero timer, which
// fires inside the box's own modal loop, so each check must end by closing the box. One box object
// serves all showings of a test, so captions, title and icon left by one showing matter to the
// next. Icons are compared pixel by pixel, after both pictures are brought to the same format. The
// last tests cover the wait box, reported errors and a message raised while another is open.
bool SamePicture(const QLabel* label, const char* name) {
    const QImage shown = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage file = plat::LoadPicture(QString::fromLatin1(name), QSize(1, 1)).toImage().convertToFormat(QImage::Format_ARGB32);
    return shown == file;
}

enum class Press { Yes, No, OK, Close, Escape };

// One row of the table: what is passed in, how the box is closed, and what must be shown and
// returned. Kind 0 is titled "Warning", 1 "Error", and 2 and 3 "Confirm".
struct BoxCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    int kind;
    // 4 shows the single OK button; other values, such as 3 or 0, show Yes and No.
    int buttons;
    Press press;
    // Yes gives 6 and No gives 7. OK, the close button and Escape all give 1, so on a Yes/No box a
    // caller can tell a dismissal from an answer.
    int result;
    const char* title;
    const char* icon;
};

class MessageBoxTest : public ShellTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, ShowsTheKindAndReturnsThePressedButton) {
    const auto& c = GetParam();
    const int result = RunBox(QStringLiteral("Something happened."), c.kind, c.buttons, [&](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.lInfo->text(), c.title);
        EXPECT_TRUE(SamePicture(box.iIcon, c.icon));
        EXPECT_EQ(box.lText->text(), "Something happened.");
        EXPECT_EQ(box.pOK->isVisible(), c.buttons == 4);
        EXPECT_EQ(box.pYesNo->isVisible(), c.buttons != 4);
        EXPECT_EQ(box.findChild<QWidget*>("bOK"), box.bOK);
        switch (c.press) {
            case Press::Yes: QTest::mouseClick(box.bYes, Qt::LeftButton); break;
            case Press::No: QTest::mouseClick(box.bNo, Qt::LeftButton); break;
            case Press::OK: QTest::mouseClick(box.bOK, Qt::LeftButton); break;
            case Press::Close: QTest::mouseClick(box.bClose, Qt::LeftButton); break;
            case Press::Escape: QTest::keyClick(&box, Qt::Key_Escape); break;
        }
    });
    EXPECT_EQ(result, c.result);
    // Closing hides the shared box and does not destroy it, so the pointer stays good for the next
    // message.
    EXPECT_FALSE(fMessageDlgQXV->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndButtons, MessageBoxTest,
    ::testing::Values(BoxCase{"YesGives6", 2, 3, Press::Yes, 6, "Confirm", "MsgConfirm.jpg"},
                      BoxCase{"NoGives7", 0, 3, Press::No, 7, "Warning", "MsgWarning.jpg"},
                      BoxCase{"CloseOnYesNoGives1", 3, 3, Press::Close, 1, "Confirm", "MsgConfirm.jpg"},
                      BoxCase{"OkGives1", 1, 4, Press::OK, 1, "Error", "MsgError.jpg"},
                      BoxCase{"CloseOnOkGives1", 0, 4, Press::Close, 1, "Warning", "MsgWarning.jpg"},
                      BoxCase{"EscapeGives1", 1, 3, Press::Escape, 1, "Error", "MsgError.jpg"},
                      BoxCase{"AnyOtherButtonsShowYesNo", 2, 0, Press::Yes, 6, "Confirm", "MsgConfirm.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, KindOutsideTheTableKeepsThePreviousTitleAndIcon) {
    // This showing sets the title and icon that the next one must keep. Kind 1 leaves "Error"
    // behind, and kind 7, which has no title or icon of its own, changes neither.
    RunBox("First", 1, 4, [](TfMessageDlgQXV& box) { box.bOK->click(); });
    RunBox("Second", 7, 4, [](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.lInfo->text(), "Error");
        EXPECT_TRUE(SamePicture(box.iIcon, "MsgError.jpg"));
        box.bOK->click();
    });
}

TEST_F(ShellTest, CaptionsLastForExactlyOneShowing) {
    // The captions are set ahead of the call and used up by the next showing. The third box below
    // sets none and must be back to "Yes" and "No".
    fMessageDlgQXV->SetYesNoCaptions("Build", "Skip");
    RunBox("Build it?", 2, 3, [](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.bYes->text(), "Build");
        EXPECT_EQ(box.bNo->text(), "Skip");
        box.bNo->click();
    });
    fMessageDlgQXV->SetOKCaption("Let's continue");
    RunBox("Done", 0, 4, [](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.bOK->text(), "Let's continue");
        box.bOK->click();
    });
    RunBox("Again?", 2, 3, [](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.bYes->text(), "Yes");
        EXPECT_EQ(box.bNo->text(), "No");
        box.bYes->click();
    });
}

// An answer too long for its button at the usual type is set smaller until it fits whole, its
// icon and caption clear of the button's edges.
TEST_F(ShellTest, ALongAnswerFitsItsButton) {
    for (const QString& answer : {QStringLiteral("Mittel für die Reaktionen freimachen"),
                                 QStringLiteral("Mittel für die Reaktionen freimachen, bitte")}) {
        // Set again on every pass, because captions last for one showing only.
        fMessageDlgQXV->SetYesNoCaptions(QStringLiteral("Ja"), answer);
        RunBox("Short of money", 0, 3, [&](TfMessageDlgQXV& box) {
            EXPECT_EQ(box.bNo->text(), answer);
            // The width taken up is the icon, a gap of 8 and the text in the button's current
            // font; another 8 is kept free on either side. With a 16-pixel icon and 150 pixels of
            // text that is 174, so the button must be at least 190 wide.
            const int drawn = box.bNo->iconSize().width() + 8 + box.bNo->fontMetrics().horizontalAdvance(answer);
            EXPECT_LE(drawn + 2 * 8, box.bNo->width()) << answer.toStdString();
            box.bNo->click();
        });
    }
}

TEST_F(ShellTest, TextAndWindowAreTranslatedAndTheCaptionNamesThePlayer) {
    ChooseLanguage("2");
    plat::SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    RunBox("Cannot write to game directory.", 0, 3, [](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.lText->text(), "Das Programmverzeichnis ist nicht beschreibbar.");
        EXPECT_EQ(box.lInfo->text(), "Warnung");
        EXPECT_EQ(box.bYes->text(), "Ja");
        EXPECT_EQ(box.bNo->text(), "Nein");
        EXPECT_EQ(box.windowTitle(), "Verdanth; Ada");
        box.bYes->click();
    });
    // The text holds a backslash and an n, not a line break. The box turns the pair into a real
    // break even when the text has no translation.
    RunBox("A text without translation.\\nSecond line", 1, 4, [](TfMessageDlgQXV& box) {
        EXPECT_EQ(box.lText->text(), "A text without translation.\nSecond line");
        EXPECT_EQ(box.lInfo->text(), "Fehler");
        EXPECT_EQ(box.bOK->text(), "OK");
        box.bOK->click();
    });
}

TEST_F(ShellTest, MissingPicturesGivePlaceholdersAndTheBoxStillWorks) {
    std::filesystem::remove_all(dir.File("Images"));
    // Pictures already decoded are kept in memory and would hide that their files are gone.
    plat::ForgetDecodedPictures();
    // The existing box still holds its loaded pictures, so a new one is made. It takes over the
    // global pointer, which the other code and the teardown use.
    delete fMessageDlgQXV;
    fMessageDlgQXV = new TfMessageDlgQXV();
    // The placeholder has the size the picture should have had, so the window keeps its layout.
    EXPECT_EQ(fMessageDlgQXV->iToolBar->pixmap().size(), QSize(608, 29));
    EXPECT_EQ(RunBox("Still here", 2, 3, [](TfMessageDlgQXV& box) { box.bNo->click(); }), 7);
}

TEST_F(ShellTest, WaitBoxShowsWithoutBlockingAndIsTranslated) {
    ChooseLanguage("2");
    plat::SetPlayerNameSource([] { return QStringLiteral("Ada"); });
    TfWait wait;
    EXPECT_EQ(wait.size(), QSize(421, 83));
    // The label still has its English text here; translation happens when the window is shown, as
    // the check after show proves.
    EXPECT_EQ(wait.lWait->text(), "Synchronizing players");
    wait.show();
    EXPECT_TRUE(wait.isVisible());
    EXPECT_FALSE(wait.isModal());
    EXPECT_EQ(wait.lWait->text(), "Spieler werden abgeglichen");
    EXPECT_EQ(wait.windowTitle(), "Verdanth; Ada");
    EXPECT_EQ(wait.pWait->frameShadow(), QFrame::Sunken);
    wait.hide();
    EXPECT_FALSE(wait.isVisible());
}

TEST_F(ShellTest, ErrorsOfWindowHandlersArriveInTheMessageBox) {
    QString shown;
    // RunBox cannot be used, since ReportError opens the box itself. The timer is queued first and
    // fires once the box is waiting, and `shown` can be captured by reference because ReportError
    // returns only after the click.
    QTimer::singleShot(0, [&] {
        shown = fMessageDlgQXV->lText->text();
        fMessageDlgQXV->bOK->click();
    });
    plat::ReportError("Handler failed");
    EXPECT_EQ(shown, "Handler failed");
}

TEST_F(ShellTest, MessageRaisedWhileTheBoxIsUpGetsABoxOfItsOwn) {
    int inner = 0;
    const int outer = RunBox("Outer question?", 2, 3, [&](TfMessageDlgQXV& box) {
        // Queued before the inner call, which blocks until the second box is closed.
        QTimer::singleShot(0, [] {
            // The second box is not held in fMessageDlgQXV, so it is found as the active modal
            // window. It must be a different object, or its text would overwrite the question
            // still waiting for an answer.
            auto* second = qobject_cast<TfMessageDlgQXV*>(QApplication::activeModalWidget());
            ASSERT_NE(second, nullptr);
            ASSERT_NE(second, fMessageDlgQXV);
            second->bOK->click();
        });
        inner = fUtil->MessageBox("Inner error", 1, 4, 0);
        // Back in the outer box after the inner one has closed: its question must be unchanged,
        // and its answer is still to come. Hence the inner call gives 1 for OK and the outer 7 for
        // No.
        EXPECT_EQ(box.lText->text(), "Outer question?");
        box.bNo->click();
    });
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 7);
}

}  // namespace
