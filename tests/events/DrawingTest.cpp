// What the windows draw: the colours, letters and button pictures they are given, read from the
// widgets and from the pixels they paint, one row of the table per thing drawn.
#include "EventsFixture.h"

#include "charts/TfGraph.h"
#include "charts/TfrContentmentGraph.h"
#include "model/TfFunc.h"
#include "outcome/TfSaveGameFiles.h"
#include "outcome/events/TfEvents.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowServices.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfInputData.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <map>
#include <memory>

namespace {

using DrawingTest = EventsTest;

QImage Drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The colour when the widget paints some pixels in it (text strokes included), else "not drawn".
QString DrawnIn(QWidget* w, const QColor& colour) {
    const QImage image = Drawn(w);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count >= 8 ? colour.name() : QStringLiteral("not drawn");
}

// A label's text colour, face and place, as it stands.
QString Look(const QLabel* l) {
    const QFont f = l->font();
    return QStringLiteral("%1 %2px%3 at %4,%5 %6 wide")
        .arg(l->palette().color(l->foregroundRole()).name())
        .arg(f.pixelSize())
        .arg(f.bold() ? QStringLiteral(" bold") : QString())
        .arg(l->x())
        .arg(l->y())
        .arg(l->width());
}
QString Colour(const QLabel* l) { return l->palette().color(l->foregroundRole()).name(); }

// The button picture that a button is drawn on, read at its edges, where no caption lies.
QString Picture(QWidget* button) {
    const QImage image = Drawn(button);
    const int w = image.width(), h = image.height();
    const QPoint edge[] = {{1, 1}, {w / 2, 1}, {w - 2, 1}, {1, h - 2}, {w / 2, h - 2}, {w - 2, h - 2}};
    for (const char* name : {"ButtonBackgroundOK.jpg", "ButtonBackgroundCancel.jpg", "ButtonBackgroundStandard.jpg",
                             "ButtonBackgroundResearch.jpg", "ButtonBackgroundMaxReq.jpg"}) {
        // Stretched over the button as the button draws it.
        QImage picture(button->size(), QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(picture.rect(), plat::LoadPicture(QString::fromLatin1(name), button->size()));
        painter.end();
        bool same = true;
        for (const QPoint& p : edge) same = same && picture.pixelColor(p) == image.pixelColor(p);
        if (same) return QString::fromLatin1(name);
    }
    return QStringLiteral("another picture");
}

// The colour that most of the widget's pixels have.
QString Ground(QWidget* w) {
    const QImage image = Drawn(w);
    std::map<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    QRgb most = 0;
    for (const auto& [rgb, n] : count)
        if (n > count[most]) most = rgb;
    return QColor(most).name();
}

// The pixels of the chart's cursor line (the column with the most silver) that show another
// colour: none when the line lies over the chart's lines.
QString CursorCovered(QWidget* plot) {
    const QImage image = Drawn(plot);
    const QColor silver(192, 192, 192);
    int column = -1, best = 0;
    for (int x = 0; x < image.width(); ++x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixelColor(x, y) == silver;
        if (n > best) best = n, column = x;
    }
    if (column < 0) return QStringLiteral("no cursor");
    return QStringLiteral("%1 pixels covered").arg(image.height() - best);
}

// The hint the control shows when the mouse rests on it: its text and how long it stays up.
QString Hint(QWidget* control) {
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), control->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(control, &help);
    int milliseconds = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(w))
                milliseconds = std::max(milliseconds, timer.interval);
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    return QStringLiteral("%1 | %2 ms").arg(shown).arg(milliseconds);
}

struct Row {
    const char* what;
    std::function<QString()> read;
    QString expected;
};

TEST_F(DrawingTest, EveryWindowDrawsTheColoursLettersAndPicturesItIsGiven) {
    StartGame();
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    TfInputData& screen = Screen();

    // The dialogs of the rows, prepared as their commands prepare them.
    f.SetGovtPolicy(p, y, 0);
    TfTradeDialog trade(f);
    TfResearch research(f);
    TfMessageResearch message(f);
    TfBuild1 build(f);
    TfBuildCCS ccs(f);
    TfBuildBiomass fields(f);
    TfSaveGameFiles archive(f);
    TfGraph chart(f);
    TfrContentmentGraph contentment(f);
    auto shown = [](QWidget* w) {
        w->show();
        QCoreApplication::processEvents();
        return w;
    };
    auto fieldsUnder = [&](int policy) {
        f.SetAgriculturalPracticesReq(p, y, policy);
        fields.Prepare();
        shown(&fields);
        return Colour(fields.lAuto);
    };
    // The contentment chart with the region's total at the threshold's level.
    auto contentmentAt = [&](double total) {
        const double change = total - f.ContentmentTotal(p, y);
        f.AddContentmentModifier(p, y, "Other", change);
        contentment.Draw(p, y, QString());
        const QString colour = Colour(contentment.lContentmentUnrestX);
        f.AddContentmentModifier(p, y, "Other", -change);
        return colour;
    };
    auto confirm = [&](bool shortOfMoney) {
        if (shortOfMoney) {
            f.AddPointsSpent(2, f.FreeBudget(p, y) + 1);
            f.SnapshotState("Save", 1);
        }
        EXPECT_TRUE(MakeHappen({"WelfareRiseDemand"}));
        ClickRow("WelfareRiseDemand");
        shown(fEvents);
        EXPECT_TRUE(fEvents->bOK->isVisible());
        return fEvents->bOK;
    };
    auto button = [](QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    };

    const Row rows[] = {
        // The events screen.
        {"events screen, the first line under the list",
         [&] {
             EXPECT_TRUE(MakeHappen({"WelfareRiseDemand"}));
             shown(fEvents);
             return Look(fEvents->Label2);
         },
         "#ff8000 16px bold at 224,1 771 wide"},
        {"events screen, the second line", [&] { return Look(fEvents->Label3); }, "#ff8000 16px bold at 224,18 771 wide"},
        {"events screen, the funds",
         [&] { return Look(fEvents->lAvailableFunds).section(QLatin1Char(' '), 0, 2); },
         "#452e1f 16px bold"},
        {"events screen, the button with the money enough", [&] { return DrawnIn(confirm(false), {170, 255, 157}); },
         "#aaff9d"},
        {"events screen, the button with the money short", [&] { return DrawnIn(confirm(true), {233, 29, 29}); },
         "#e91d1d"},
        // The turn screen.
        {"turn screen, the lines of the next-turn button while it waits",
         [&] {
             screen.ShowWaitingForPlayers(true);
             const QString drawn = DrawnIn(screen.bNextTurn, {255, 100, 26});
             screen.ShowWaitingForPlayers(false);
             return drawn;
         },
         "#ff641a"},
        {"turn screen, a hint of two lines",
         [&] { return Hint(screen.findChild<QWidget*>(QStringLiteral("bPopulationPolicy"))); },
         plat::Tr("Choose the population policy.") + "\n" + plat::Tr("You can promote larger or smaller families.") +
             " | 60000 ms"},
        {"turn screen, a hint of one line", [&] { return Hint(screen.findChild<QWidget*>(QStringLiteral("bNext"))); },
         plat::Tr("Redo the last action") + " | 60000 ms"},
        // The build, bank and research dialogs.
        {"coal plants, the research button's picture",
         [&] {
             // Money for the research button and for a large purchase.
             f.AddPointsSpent(1, -1e6);
             build.Prepare(1);
             shown(&build);
             return Picture(build.bTechPts);
         },
         "ButtonBackgroundResearch.jpg"},
        {"coal plants, the research button's caption", [&] { return DrawnIn(build.bTechPts, Qt::black); }, "#000000"},
        {"fields, under manual control", [&] { return fieldsUnder(-1); }, "#0000ff"},
        {"fields, under automatic control", [&] { return fieldsUnder(2); }, "#008000"},
        {"fields, the Cancel button", [&] { return Picture(button(&fields, "bCancel")); }, "ButtonBackgroundCancel.jpg"},
        {"carbon capture, its note", [&] { return Colour(ccs.lCCSNotUsed); }, "#ff0000"},
        {"trade, a deficit",
         [&] {
             trade.Prepare(1, 0);
             shown(&trade);
             trade.eTrade->setText(QString::number(trade.Maximum()));
             EXPECT_FALSE(trade.lTradeGrowth->text().isEmpty());
             return Colour(trade.lTradeGrowth);
         },
         "#ff0909"},
        {"research, the penalty of despotism",
         [&] {
             research.PrepareResearch(1);
             shown(&research);
             EXPECT_FALSE(research.lTechCostUp1->text().isEmpty());
             return Colour(research.lTechCostUp1);
         },
         "#ff0000"},
        {"research message, a decline",
         [&] {
             message.PrepareMessage(2, 11, false);
             return Colour(message.lCaption);
         },
         "#ff0000"},
        // The archive for evaluation.
        {"evaluation archive, the first button", [&] { return Picture(button(shown(&archive), "bOK")); },
         "ButtonBackgroundStandard.jpg"},
        {"evaluation archive, the second button", [&] { return Picture(button(&archive, "bCancel")); },
         "ButtonBackgroundStandard.jpg"},
        // The charts.
        {"chart frame, the plot's ground",
         [&] {
             chart.SetRange(p, y, y, f.GetStartYear(), std::min(f.GetEndYear(), std::max(y + 5, 2015)), false);
             chart.ShowVariable(QStringLiteral("Population compared to historic changes [millions]"));
             shown(&chart);
             return Ground(const_cast<charts::GraphPlot*>(chart.Plot()));
         },
         "#f2f0e1"},
        {"chart frame, the cursor line over the lines",
         [&] { return CursorCovered(const_cast<charts::GraphPlot*>(chart.Plot())); }, "0 pixels covered"},
        {"contentment chart, the total",
         [&] {
             contentment.Draw(p, y, QString());
             return Colour(contentment.lContentmentSum) + " " + Colour(contentment.Label9);
         },
         "#27abb1 #27abb1"},
        {"contentment chart, unrest",
         [&] { return contentmentAt((f.UnrestThreshold(p, y) + f.RevoltThreshold(p, y)) / 2); }, "#ff8040"},
        {"contentment chart, revolt", [&] { return contentmentAt(f.RevoltThreshold(p, y) - 3); }, "#ff0909"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
}

}  // namespace
