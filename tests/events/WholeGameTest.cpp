// A whole single-player game from 1900 to 2200 played through the real windows: the start
// screen, the settings, the turn screen's next-turn button, every warning answered yes, every
// summary closed, every events screen visited row by row and left with the first responses.
// The game must reach its end without a single error box.
#include "StartFixture.h"

#include "model/TfFunc.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfrEvent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SkinnedWindow.h"
#include "setup/TfGameSettings.h"
#include "app/TfMain.h"
#include "shell/TfMessageDlgQXV.h"
#include "turn/TfEconomyStats.h"
#include "turn/TfInputData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <set>

namespace {

// Plays whatever window is up, one step per tick of the event loop.
class Player : public QObject {
public:
    Player() {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }

    QStringList errors;
    std::set<int> eventYears;
    int eventScreens = 0;
    int turns = 0;
    QStringList unknown;

private:
    // The step for the window that is up runs from a timer of its own, so that this ticker goes
    // on ticking inside the modal windows the step opens.
    void Tick() {
        if (scheduled_) return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        const QString name = w->objectName();
        if (name == "TfInputData" && inTurn_) return;
        scheduled_ = true;
        QTimer::singleShot(0, w, [this, w, name] {
            scheduled_ = false;
            Act(w, name);
        });
    }

    void Act(QWidget* w, const QString& name) {
        if (name == "TfMessageDlgQXV") {
            if (fMessageDlgQXV->lInfo->text() == QStringLiteral("Error"))
                errors << fMessageDlgQXV->lText->text();
            QTest::mouseClick(fMessageDlgQXV->pOK->isVisible() ? fMessageDlgQXV->bOK : fMessageDlgQXV->bYes,
                              Qt::LeftButton);
        } else if (name == "TfWorldOrRegion") {
            QTest::mouseClick(w->findChild<QAbstractButton*>("bRegion"), Qt::LeftButton);
        } else if (name == "TfGameSettings") {
            auto& settings = static_cast<TfGameSettings&>(*w);
            QTest::mouseClick(settings.ScenarioButton(5), Qt::LeftButton);
            QTest::mouseClick(settings.bStart1, Qt::LeftButton);
        } else if (name == "TfEconomyStats") {
            QTest::mouseClick(fEconomyStats->bOK, Qt::LeftButton);
        } else if (name == "TfEvents") {
            PlayEvents();
        } else if (name == "TfInputData") {
            auto* next = w->findChild<QAbstractButton*>("bNextTurn");
            if (!next || !next->isEnabled()) return;
            ++turns;
            inTurn_ = true;
            QTest::mouseClick(next, Qt::LeftButton);
            inTurn_ = false;
        } else if (auto* ok = w->findChild<QAbstractButton*>("bOK"); ok && ok->isVisible() && ok->isEnabled()) {
            // Letters, decisions, research messages: read and closed.
            if (!unknown.contains(name)) unknown << name;
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (auto* close = w->findChild<QAbstractButton*>("bClose"); close && close->isVisible()) {
            if (!unknown.contains(name)) unknown << name;
            QTest::mouseClick(close, Qt::LeftButton);
        }
    }

    // Every row of the turn is opened; the responses stay the first ones.
    void PlayEvents() {
        const int year = fFunc->GetCurrentYear();
        if (eventYears.insert(year).second) ++eventScreens;
        for (const std::string& e : fFunc->SLVisibleAction.At(fFunc->GetCurrentPlayer(), year)) {
            QLabel* caption = fEvents->RowOf(e).caption;
            if (!fEvents->VisitedEvents().contains(QString::fromStdString(e))) {
                QTest::mouseClick(caption, Qt::LeftButton);
                return;
            }
        }
        if (!fEvents->bOK->isHidden()) QTest::mouseClick(fEvents->bOK, Qt::LeftButton);
    }

    QTimer timer_;
    bool inTurn_ = false;
    bool scheduled_ = false;
};

class WholeGameTest : public StartTest {};

TEST_F(WholeGameTest, ASinglePlayerGameFrom1900To2200EndsWithoutAnErrorBox) {
    StartUp();
    fMain->show();
    QTest::mouseClick(fMain->b1, Qt::LeftButton);  // Single Player
    QTest::mouseClick(fMain->b1, Qt::LeftButton);  // New game
    fMain->eName->setText(QStringLiteral("Ann"));
    Player player;
    QTest::mouseClick(fMain->bOK, Qt::LeftButton);
    EXPECT_EQ(player.errors, QStringList{});
    EXPECT_EQ(fFunc->GetStartYear(), 1900);
    EXPECT_EQ(fFunc->GetEndYear(), 2200);
    EXPECT_TRUE(fFunc->IsGameEnd(fFunc->GetCurrentYear()));
    EXPECT_GE(player.turns, 60);
    // The events screen came in the game's turns, and every turn's responses were recorded.
    EXPECT_GT(player.eventScreens, 10);
    for (int y : player.eventYears) {
        const auto& shown = fFunc->SLVisibleAction.At(1, y);
        const auto& answered = fFunc->SLVisibleActionT.At(1, y);
        ASSERT_EQ(answered.size(), shown.size()) << y;
        for (const std::string& a : answered) EXPECT_FALSE(a.empty()) << y;
    }
    EXPECT_EQ(fMain->MenuMode(), 0);
}

}  // namespace
