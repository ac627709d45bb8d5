// Where the program's windows open through two short games played as a player plays them: every
// window, at its first showing and at every later one, where it belongs and wholly on the screen,
// though a window manager put each hidden window in the screen's corner between its showings.
#include "GamePlayer.h"
#include "StartFixture.h"

#include "app/TfBackground.h"
#include "platform/ui/SkinnedWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWindow>

#include <algorithm>
#include <ostream>

// Texts in failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString At(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

// Looks at every skinned window once each showing is done, and plays the window manager that
// puts a hidden window in the screen's corner, where Qt does not know it to be.
class PlaceWatch : public QObject {
public:
    PlaceWatch() { qApp->installEventFilter(this); }
    ~PlaceWatch() override { qApp->removeEventFilter(this); }

    QMap<QString, int> showings;  // by window, the showings looked at
    QStringList wrong;            // what was out of place, and where

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<plat::SkinnedWindow*>(watched);
        if (!w || !w->isWindow()) return false;
        const QPointer<plat::SkinnedWindow> window(w);
        if (event->type() == QEvent::Show) {
            // The showing puts the native window in place after its handlers have run.
            QMetaObject::invokeMethod(this, [this, window] { LookAt(window, true); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && w->isVisible()) {
            QMetaObject::invokeMethod(this, [this, window] { LookAt(window, false); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide) {
            QMetaObject::invokeMethod(this, [window] {
                if (window && !window->isVisible() && window->windowHandle())
                    window->windowHandle()->setPosition(0, 0);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void LookAt(plat::SkinnedWindow* w, bool shown) {
        if (!w || !w->isVisible() || !w->windowHandle()) return;
        const QString name = w->objectName();
        if (shown) showings[name] += 1;
        const QString which = name + QStringLiteral(" #%1").arg(showings.value(name));
        const QRect area = w->screen()->availableGeometry();
        const QRect window(w->pos(), w->size());
        if (w->windowHandle()->position() != w->pos())
            wrong << which + ": shown at " + At(w->windowHandle()->position()) + ", not at " + At(w->pos());
        if (!area.contains(window)) wrong << which + ": beyond the screen at " + At(w->pos());
        if (!shown || name == QLatin1String("TfBackground")) return;
        // The boxes and the events screen and slot dialog (whose owner is the program) are
        // centred over the main window, every other window on the screen; one that would then
        // reach beyond the screen stands wholly on it instead.
        static const QSet<QString> overMain{"TfMessageDlgQXV", "TfWait", "TfEvents", "TfGamesList"};
        const QRect over = overMain.contains(name) && fBackground->isVisible() ? fBackground->geometry() : area;
        // The research dialog keeps room below for its tree.
        const int height = name == QLatin1String("TfResearch") ? std::max(w->height(), 648) : w->height();
        const QRect centred(over.center() - QRect(QPoint(), w->size()).center(), QSize(w->width(), height));
        if (area.contains(centred) && w->pos() != centred.topLeft())
            wrong << which + ": at " + At(w->pos()) + ", not centred at " + At(centred.topLeft());
    }
};

class WindowPlacesTest : public StartTest {};

TEST_F(WindowPlacesTest, EveryWindowOpensWhereItBelongsAtEveryShowingOfTwoGames) {
    StartUp();
    PlaceWatch watch;
    // The industrial boom to 1925, five turns with every dialog of a turn; the first game is
    // closed at 1910 into a save slot and continued.
    GamePlan plan;
    plan.mode = GamePlan::Mode::Single;
    plan.name = QStringLiteral("Ann");
    plan.scenario = 1;
    plan.timeOption = 0;
    plan.everySheet = true;
    plan.continueAt = QStringLiteral("1910");
    // From the first turn on, the main window covers less than the screen, so that a window
    // centred over it stands elsewhere than one centred on the screen.
    auto smallerMainWindow = [](const QString&) {
        fBackground->setFixedSize(900, 700);
        fBackground->move(40, 30);
    };
    GamePlayer first(plan);
    first.onTurnStart = smallerMainWindow;
    first.Play();
    EXPECT_EQ(first.record.errors, QStringList{});
    EXPECT_TRUE(first.record.continued);
    plan.continueAt.clear();
    GamePlayer second(plan);
    second.onTurnStart = smallerMainWindow;
    second.Play();
    EXPECT_EQ(second.record.errors, QStringList{});
    EXPECT_TRUE(second.record.finalScoreClosed);

    EXPECT_EQ(watch.wrong, QStringList{});
    // Each of these came up more than once.
    for (const char* name :
         {"TfBackground", "TfMain", "TfWorldOrRegion", "TfGameSettings", "TfMessageHistory", "TfInputData", "TfWait",
          "TfMessageDlgQXV", "TfEconomyStats", "TfEvents", "TfDecision", "TfBuild1", "TfTradeDialog", "TfResearch",
          "TfBuildBiomass", "TfFinalScore", "TfSaveGameFiles"})
        EXPECT_GE(watch.showings.value(QString::fromLatin1(name)), 2) << name;
    EXPECT_GE(watch.showings.value(QStringLiteral("TfGamesList")), 1);
}

}  // namespace
