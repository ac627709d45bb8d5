// The turn screen laid out in English and in German, for a region and for the world, with each
// of its detail sheets open (the Info sheet with its charts too): no text is cut at the edge of
// its control, none is too faint, every control lies on a screen of 1024 x 768, and in German
// none is left in English.
#include "ScreenFixture.h"

#include "EnglishLeft.h"
#include "TextFit.h"
#include "turn/EndOfTurn.h"
#include "platform/ui/WindowServices.h"
#include "turn/TfInputData.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>

namespace {

struct ReadableCase {
    const char* name;
    const char* language;
    bool world;
};

// The program's windows are made once, in the case's language: a second set over the first
// would leave the first one alive to the end of the run.
class ReadableTurnScreen : public TurnTest, public ::testing::WithParamInterface<ReadableCase> {
protected:
    void SetUp() override {
        StartTest::SetUp();
        StartUp(GetParam().language);
    }
    // From before the windows are made and translated.
    testsupport::MissedTranslations missed;
};

TEST_P(ReadableTurnScreen, EveryTextFitsItsControlAndStandsOutFromItsGround) {
    const bool german = GetParam().language[0] == '2';
    GameChoice game;
    game.world = GetParam().world;
    StartGameOnScreen(game);
    TfInputData& s = Screen();
    QStringList problems, sheets;
    for (QFrame* panel : {s.pG_Society, s.pG_Energy, s.pG_Food, s.pG_Pollution, s.pG_Info}) {
        s.pG_Click(panel);
        QCoreApplication::processEvents();
        const QString sheet = s.pcDetails->currentWidget()->objectName();
        sheets << sheet;
        for (const QString& p : testsupport::ClippedTexts(&s)) problems << sheet + ": " + p;
        for (const QString& p : testsupport::FaintTexts(&s)) problems << sheet + ": " + p;
        for (const QString& p : testsupport::OutsideTheScreen(&s)) problems << sheet + ": " + p;
        if (german)
            for (const QString& p : testsupport::EnglishTexts(&s)) problems << sheet + ": English " + p;
    }
    // The waiting display, with the status line naming the players awaited, then the reminder.
    s.ShowWaitingForPlayers(true);
    // Seven players awaited with long names: the line ends in "..." and its tool tip names them all.
    const QString names = QStringLiteral("Annabelle, Bartholomew, Cid, Dorothea, Emmerich, Friederike, Gwendolyn");
    turn::ShowWaitingStatus(s.lStatus, names);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.lStatus->text().endsWith(QChar(0x2026))) << s.lStatus->text().toStdString();
    EXPECT_EQ(s.lStatus->toolTip(), turn::WaitingStatus(names));
    QStringList waiting = testsupport::ClippedTexts(&s) + testsupport::FaintTexts(&s);
    if (german) waiting += testsupport::EnglishTexts(&s);
    s.ShowWaitingForPlayers(false);
    s.lStatus->setText(plat::Tr("Other players are waiting for you!"));
    QCoreApplication::processEvents();
    waiting += testsupport::ClippedTexts(&s) + testsupport::FaintTexts(&s);
    if (german) waiting += testsupport::EnglishTexts(&s);
    s.lStatus->clear();
    for (const QString& p : waiting) problems << "waiting: " + p;
    sheets.removeDuplicates();
    EXPECT_EQ(sheets.size(), 5) << sheets.join(", ").toStdString();
    problems.removeDuplicates();
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    if (german) { EXPECT_EQ(missed.Texts().join('\n').toStdString(), ""); }
}

INSTANTIATE_TEST_SUITE_P(, ReadableTurnScreen,
                         ::testing::Values(ReadableCase{"RegionEnglish", "1", false},
                                           ReadableCase{"RegionGerman", "2", false},
                                           ReadableCase{"WorldEnglish", "1", true},
                                           ReadableCase{"WorldGerman", "2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
