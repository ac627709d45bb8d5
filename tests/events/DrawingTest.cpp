// What the windows draw: the colours, letters, pictures, places and cursors they are given, read
// from the widgets and from the pixels they paint, one row of the table per thing drawn.
#include "EventsFixture.h"

#include "Shots.h"
#include "TempDir.h"
#include "TextFit.h"
#include "app/ProgramStart.h"
#include "app/TfBackground.h"
#include "charts/TfGraph.h"
#include "charts/TfrContentmentGraph.h"
#include "model/TfFunc.h"
#include "model/LetterHistory.h"
#include "outcome/TfFinalScore.h"
#include "outcome/TfMessageHistory.h"
#include "outcome/TfSaveGameFiles.h"
#include "outcome/events/TfEvents.h"
#include "outcome/events/TfrEvent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "rules/DecisionKind.h"
#include "rules/events/EventCatalogue.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfJoinGame.h"
#include "turn/FigureControls.h"
#include "turn/TfBuild1.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfBuildCCS.h"
#include "turn/TfBuildSpaceForces.h"
#include "turn/TfDecision.h"
#include "turn/TfDecomissionStats.h"
#include "turn/TfEconomyStats.h"
#include "outcome/events/TfEventsNoMoney.h"
#include "platform/ui/Skin.h"
#include "turn/TfInfoTabs.h"
#include "turn/TfInputData.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"
#include "turn/TurnFigures.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <map>
#include <memory>

namespace {

using DrawingTest = EventsTest;

// Checks the windows through tables of Row: a row has a lambda that brings a window into a state
// and reads it as a text, and the text expected. The helpers up here turn labels, places, cursors
// and grabbed pixels, in a format without transparency, into such texts. A test prepares one game
// and its windows, then runs its rows from top to bottom, so rows may build on a window prepared
// or a change made by an earlier one. DrawingContrast uses the same tables to measure how well
// texts read, once per language, and DrawingShot saves pictures.
QImage Drawn(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The colour when the widget paints some pixels in it (text strokes included), else "not drawn".
QString DrawnIn(QWidget* w, const QColor& colour) {
    // Colours must match exactly, so the blended pixels at the edges of smoothed letters do not
    // count; the strokes need a solid core.
    const QImage image = Drawn(w);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    // Eight pixels are the least that count as drawn: seven stray ones in the same colour still
    // give "not drawn".
    return count >= 8 ? colour.name() : QStringLiteral("not drawn");
}

// A label's text colour, face and place, as it stands.
QString Look(const QLabel* l) {
    // The size is read in pixels, which Qt reports as -1 for a font set in points; a label whose
    // font was set that way would show it in the text. A result looks like "#ff8000 16px bold at
    // 224,1 771 wide".
    const QFont f = l->font();
    return QStringLiteral("%1 %2px%3 at %4,%5 %6 wide")
        .arg(l->palette().color(l->foregroundRole()).name())
        .arg(f.pixelSize())
        .arg(f.bold() ? QStringLiteral(" bold") : QString())
        .arg(l->x())
        .arg(l->y())
        .arg(l->width());
}
// Reads the palette and not the pixels, so it works for a window that was not shown. It tells
// which colour a rule chose; DrawnIn tells whether it reaches the screen.
QString Colour(const QLabel* l) { return l->palette().color(l->foregroundRole()).name(); }

// The button picture that a button is drawn on, read at its edges, where no caption lies.
QString Picture(QWidget* button) {
    // Works by trial: each known picture is stretched to the button's size and compared with the
    // grabbed button until one fits.
    const QImage image = Drawn(button);
    const int w = image.width(), h = image.height();
    // Six points, one pixel in from the border: the left, middle and right of the top edge and of
    // the bottom edge.
    const QPoint edge[] = {{1, 1}, {w / 2, 1}, {w - 2, 1}, {1, h - 2}, {w / 2, h - 2}, {w - 2, h - 2}};
    for (const char* name : {"ButtonBackgroundOK.jpg", "ButtonBackgroundCancel.jpg", "ButtonBackgroundStandard.jpg",
                             "ButtonBackgroundResearch.jpg", "ButtonBackgroundMaxReq.jpg"}) {
        // Stretched over the button as the button draws it.
        QImage picture(button->size(), QImage::Format_RGB32);
        // The size and the smoothing have to be those of the button's own drawing, because the
        // colours are compared for equality and another way of scaling would give slightly
        // different ones.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(picture.rect(), plat::LoadPicture(QString::fromLatin1(name), button->size()));
        // The painter is ended before the pixels are read, so that its drawing is complete in the
        // image.
        painter.end();
        bool same = true;
        // One differing point rules the picture out, so pictures that share a colour in a corner
        // are still told apart.
        for (const QPoint& p : edge) same = same && picture.pixelColor(p) == image.pixelColor(p);
        if (same) return QString::fromLatin1(name);
    }
    // Reached when none of the five fits, so a failing row says so in words.
    return QStringLiteral("another picture");
}

// The colour that most of the widget's pixels have.
QString Ground(QWidget* w) {
    // Counts the pixels by colour and returns the commonest, which for a window with little text
    // is its ground.
    const QImage image = Drawn(w);
    std::map<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    // Zero stands for no colour yet: pixels of an RGB32 image read as opaque, so none has this
    // value and its count is 0. The lookup adds that entry to the map during the loop, which
    // leaves the map's iterators valid. Among equal counts the lowest colour value stays, as a
    // later one must exceed it.
    QRgb most = 0;
    for (const auto& [rgb, n] : count)
        if (n > count[most]) most = rgb;
    return QColor(most).name();
}

// The pixels of the chart's cursor line (the column with the most silver) that show another
// colour: none when the line lies over the chart's lines.
QString CursorCovered(QWidget* plot) {
    // Finds the cursor without knowing its place: the column holding the most silver pixels is
    // taken for the line.
    const QImage image = Drawn(plot);
    const QColor silver(192, 192, 192);
    int column = -1, best = 0;
    for (int x = 0; x < image.width(); ++x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += image.pixelColor(x, y) == silver;
        // A column has to beat the best so far, so the leftmost wins among equals, and a plot
        // without silver keeps the column at -1.
        if (n > best) best = n, column = x;
    }
    if (column < 0) return QStringLiteral("no cursor");
    // The line runs over the full height, so the rows that are not silver are those something was
    // drawn over: 99 silver pixels in a plot 101 high give "2 pixels covered".
    return QStringLiteral("%1 pixels covered").arg(image.height() - best);
}

// The hint the control shows when the mouse rests on it: its text and how long it stays up.
QString Hint(QWidget* control) {
    // The tooltip event is sent straight to the control, which spares the test the delay before a
    // hint appears.
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), control->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(control, &help);
    int milliseconds = 0;
    // Qt has no public call for the time a shown hint has left, so the timers of its tooltip
    // window are asked for. That window is found by its internal class name, QTipLabel, and the
    // longest interval is taken as the time it stays up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(w))
                milliseconds = std::max(milliseconds, timer.interval);
    // The text has to be read before the hint is hidden, because QToolTip::text is empty when no
    // hint is shown.
    const QString shown = QToolTip::text();
    // Hidden so that the next hint is read from a fresh window and not from this one's timers.
    QToolTip::hideText();
    return QStringLiteral("%1 | %2 ms").arg(shown).arg(milliseconds);
}

// The form is "x,y width x height", with blanks between the parts. Rows that leave out a size cut
// it at the blanks: for "25,4 844 x 20" section 0 to 0 is "25,4" and section 0 to 1 is "25,4 844".
QString Place(const QRect& r) {
    return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The colours of the image's pixels at the points, as names.
QString Pixels(const QImage& image, std::initializer_list<QPoint> points) {
    // The points must lie inside the image. The names come in the order of the points, which is
    // the order the rows' expected texts follow.
    QStringList names;
    for (const QPoint& p : points) names << image.pixelColor(p).name();
    return names.join(QLatin1Char(' '));
}

// The colours of the image's pixels that are none of the colours given, counted: "none" when every
// pixel is one of them (no pen blends into what lies under it).
QString OtherColours(const QImage& image, const QList<QColor>& given) {
    // Smoothed pens or scaled drawing show up here, because they leave mixed colours at the edges
    // that are in no list.
    std::map<QRgb, int> other;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!given.contains(image.pixelColor(x, y))) ++other[image.pixel(x, y)];
    if (other.empty()) return QStringLiteral("none");
    QStringList names;
    for (const auto& [rgb, n] : other) names << QStringLiteral("%1 x%2").arg(QColor(rgb).name()).arg(n);
    // At most six colours are written out, in the order of their values, followed by dots, so that
    // a smoothed picture with hundreds of mixed colours still gives a short message.
    return names.mid(0, 6).join(QStringLiteral(", ")) + (names.size() > 6 ? QStringLiteral(", ...") : QString());
}

// The cursor shown over the widget after the pointer moved to `at` without a button.
QString CursorAfterMoving(QWidget* w, QPoint at) {
    // The event goes straight to the widget and the real pointer stays where it is. No button is
    // held, so the widget sees a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    const Qt::CursorShape shape = w->cursor().shape();
    // A shape other than these two is given as its number in Qt::CursorShape, which makes a
    // failure easy to look up.
    return shape == Qt::SizeAllCursor ? QStringLiteral("move") : shape == Qt::ArrowCursor ? QStringLiteral("arrow")
                                                                                           : QString::number(shape);
}

// The window shown, with what its showing set off done.
template <typename W>
W* Shown(W* w) {
    // The window is handed back so that showing and reading fit in one expression, as in
    // button(Shown(&archive), "bOK"). Running the events lets layout and first painting finish
    // before anything is read.
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// The text expected is worked out while the table is built, before the first read runs. An
// expected value computed from the game therefore describes the game as it was before the rows
// changed it.
struct Row {
    const char* what;
    std::function<QString()> read;
    QString expected;
};

// The order of the rows matters. Several read a window that the row above them prepared, and
// changes such as the raised research levels stay for what follows.
TEST_F(DrawingTest, EveryWindowDrawsTheColoursLettersPicturesPlacesAndCursorsItIsGiven) {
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
    TfrEvent& pages = *fEvents->frEvent1;
    TfMessageHistory& letters = shell::LettersWindow();
    TfDecision& decision = shell::DecisionDialog();
    // Prepare has to follow the change of policy, as it puts the new state into the label. The
    // policy is left as set.
    auto fieldsUnder = [&](int policy) {
        f.SetAgriculturalPracticesReq(p, y, policy);
        fields.Prepare();
        Shown(&fields);
        return Colour(fields.lAuto);
    };
    // The contentment chart with the region's total at the threshold's level.
    auto contentmentAt = [&](double total) {
        // The difference is added as a modifier and taken away again: from a total of 12 to a
        // target of -5 it is -17, and +17 follows. The rows for unrest and revolt use it to reach
        // the middle between the two thresholds, and 3 below the lower one.
        const double change = total - f.ContentmentTotal(p, y);
        f.AddContentmentModifier(p, y, "Other", change);
        contentment.Draw(p, y, QString());
        // Belongs between drawing and the next Draw; the label keeps the colour of the last
        // drawing, although the model returns to its old total just below.
        const QString colour = Colour(contentment.lContentmentUnrestX);
        f.AddContentmentModifier(p, y, "Other", -change);
        return colour;
    };
    auto confirm = [&](bool shortOfMoney) {
        if (shortOfMoney) {
            // Spends one point more than is free, so the funds end at -1. The snapshot comes after
            // it so that the saved state holds the shortage too. This spending is not taken back
            // here; the coal plants row later books a large negative amount.
            f.AddPointsSpent(2, f.FreeBudget(p, y) + 1);
            f.SnapshotState("Save", 1);
        }
        // The event has to happen before its row exists to be clicked, and the click opens its
        // page. The button is read with the window shown, as its caption is judged by pixels.
        EXPECT_TRUE(MakeHappen({"WelfareRiseDemand"}));
        ClickRow("WelfareRiseDemand");
        Shown(fEvents);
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
             // The first row makes the event happen and shows the screen; the rows on labels and
             // funds after it read the window in that state.
             EXPECT_TRUE(MakeHappen({"WelfareRiseDemand"}));
             Shown(fEvents);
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
        {"events screen, the caption", [&] { return Place(fEvents->lCaption->geometry()); }, "25,4 844 x 20"},
        {"events screen, the title bar: its place, the rows of its accent line along the bottom, and the buttons on "
         "it",
         [&] {
             // Samples one column, x = 500, between the caption and the buttons' end of the bar. A
             // pixel with much green and little red counts as accent, which is looser than an
             // exact colour because the bar is a picture. The scan goes down to row 39, so an
             // accent below the 28 rows of the bar would also be listed.
             const QImage window = Drawn(fEvents);
             QStringList accent;
             for (int row = 0; row < 40; ++row) {
                 const QColor c = window.pixelColor(500, row);
                 if (c.green() > 120 && c.red() < 140) accent << QString::number(row);
             }
             QStringList buttons;
             // Keeps the buttons that start within the height of the title bar, so tool buttons
             // further down in the window are left out.
             for (const QToolButton* b : fEvents->findChildren<QToolButton*>())
                 if (b->isVisibleTo(fEvents) && b->y() < 28) buttons << QStringLiteral("%1 at %2").arg(b->objectName()).arg(b->x());
             return Place(fEvents->iToolBar->geometry()) + ", accent in rows " + accent.join(QLatin1Char(' ')) + ", " +
                    buttons.join(QStringLiteral(", "));
         },
         "0,0 995 x 28, accent in rows 26 27, bMinimize at 967"},
        {"events screen, the window icon",
         [&] {
             const QRect icon = fEvents->Image1->geometry();
             // QRect's right and bottom are the last pixels inside, so strict comparisons mean the
             // icon neither touches nor overlaps its neighbours and ends within the bar's 28 rows.
             const bool between = icon.left() > fEvents->lCaption->geometry().right() &&
                                  icon.right() < fEvents->bMinimize->x() && icon.top() >= 0 && icon.bottom() < 28;
             if (fEvents->Image1->pixmap().isNull() || !between) return Place(icon);
             return QStringLiteral("in the title bar between the caption and the minimise button");
         },
         "in the title bar between the caption and the minimise button"},
        {"events screen, the second header: a bevel line along its top (shadow, light), its ground at the sides "
         "and the bottom",
         [&] {
             // Two points one above the other show the shadow and light of the bevel; the other
             // three, at the left, the right and the bottom, must be plain ground.
             return Pixels(Drawn(fEvents->pHeader2), {{300, 0}, {300, 1}, {0, 12}, {975, 12}, {300, 22}});
         },
         "#a0a0a0 #ffffff #e4e9e6 #e4e9e6 #e4e9e6"},
        {"events screen, a row not yet seen as the list is laid out",
         [&] {
             // Having events happen anew lays the list out again with its rows unseen. FlashFloods
             // is read because it is not the first: the next row shows that Drought, at the head
             // of the list, counts as seen without being clicked.
             EXPECT_TRUE(MakeHappen({"Drought", "FlashFloods", "Consumerism", "RunFactoriesWhenEnergyAvailable",
                                     "WarNuclear", "TerrNuclear", "DeadlyVirus", "AirPollution"}));
             Shown(fEvents);
             const QLabel* answer = fEvents->RowOf("FlashFloods").answer;
             return answer->text() + " " + Colour(answer);
         },
         plat::Tr("Click to view") + " #e91d1d"},
        {"events screen, after the first click every row its response, the rows seen in green, the others in red",
         [&] {
             // One click on AirPollution turns the waiting texts of the whole list into responses.
             // The colours still tell the rows apart: green for Drought and AirPollution, red for
             // FlashFloods, which was not looked at.
             ClickRow("AirPollution");
             QStringList answers;
             for (const std::string e : {"Drought", "FlashFloods", "AirPollution"}) {
                 const QLabel* answer = fEvents->RowOf(e).answer;
                 // The answer in the list is compared with the choice on the event's own page, so
                 // the row does not depend on the wording of the responses.
                 answers << QString::fromStdString(e) + ": " +
                             (answer->text() == pages.PageOf(e).combo->currentText() ? QStringLiteral("response")
                                                                                     : answer->text()) +
                             " " + Colour(answer);
             }
             return answers.join(QStringLiteral(", "));
         },
         "Drought: response #008000, FlashFloods: response #e91d1d, AirPollution: response #008000"},
        // The event pages.
        {"event pages, the picture behind the lines",
         [&] {
             // The cache key stands for a pixmap's contents without comparing pixels. Equal keys
             // mean that the page holds the very picture the loader hands out, and not another
             // copy of it.
             const qint64 picture = plat::LoadPicture(QStringLiteral("EventTextBackground.jpg"), {}).cacheKey();
             // Asked after the load above, which is what would put the name on the list of missing
             // pictures. The text returned differs from the one expected, so a missing picture
             // fails the row with its reason.
             if (plat::MissingPictures().contains(QStringLiteral("EventTextBackground.jpg")))
                 return QStringLiteral("not drawn by the build");
             for (const auto& e : vd::events::Catalogue()) {
                 auto* ground = pages.PageOf(e.name).page->findChild<QLabel*>(QStringLiteral("iText") + e.name);
                 if (!ground) return QStringLiteral("none on %1").arg(e.name);
                 if (ground->geometry() != QRect(229, 6, 757, 168) || ground->pixmap().cacheKey() != picture)
                     return QStringLiteral("%1 at %2").arg(e.name, Place(ground->geometry()));
             }
             return QStringLiteral("EventTextBackground.jpg at 229,6 757 x 168 on every page");
         },
         "EventTextBackground.jpg at 229,6 757 x 168 on every page"},
        {"event pages, the lines' contrast to every part of the picture",
         [&] {
             const QImage image = plat::LoadPicture(QStringLiteral("EventTextBackground.jpg"), {}).toImage();
             // The search for the lowest ratio starts from 21, the ratio of black on white and the
             // highest there is.
             double least = 21;
             for (int y = 0; y < image.height(); ++y)
                 for (int x = 0; x < image.width(); ++x)
                     least = std::min(least, testsupport::ContrastRatio({0, 28, 55}, image.pixelColor(x, y)));
             return least >= 7 ? QStringLiteral("7:1 or more") : QString::number(least);
         },
         "7:1 or more"},
        {"event pages, the consequence lines",
         [&] {
             for (const auto& e : vd::events::Catalogue()) {
                 const auto& lines = pages.PageOf(e.name).lines;
                 const int n = int(lines.size());
                 // The lines are stacked upwards from a last one at 157: with four lines the tops
                 // are 109, 125, 141 and 157, and with seven the first is at 61. Heights of 15 at
                 // steps of 16 leave one pixel between them.
                 for (int k = 1; k <= n; ++k)
                     if (n < 4 || n > 7 || lines[k - 1]->geometry() != QRect(235, 157 - 16 * (n - k), 750, 15))
                         return QStringLiteral("%1, line %2 of %3 at %4")
                             .arg(e.name)
                             .arg(k)
                             .arg(n)
                             .arg(Place(lines[k - 1]->geometry()));
             }
             return QStringLiteral("4 to 7 a page, 16 apart at 235, 750 x 15, the last at 157");
         },
         "4 to 7 a page, 16 apart at 235, 750 x 15, the last at 157"},
        {"event pages, the response list and the extra controls below it",
         [&] {
             for (const auto& e : vd::events::Catalogue()) {
                 const TfrEvent::Page& pg = pages.PageOf(e.name);
                 if (pg.combo->geometry().topLeft() != QPoint(516, 12) || pg.combo->width() != 464)
                     return QStringLiteral("%1's list at %2").arg(e.name, Place(pg.combo->geometry()));
                 std::vector<QWidget*> extras;
                 // A page has those of the three controls that its event needs; the pointers of
                 // the others are null and are passed over.
                 for (QWidget* w : {static_cast<QWidget*>(pg.warOnTerror), static_cast<QWidget*>(pg.ban),
                                    static_cast<QWidget*>(pg.lobby)})
                     if (w) extras.push_back(w);
                 for (std::size_t i = 0; i < extras.size(); ++i) {
                     const QRect r = extras[i]->geometry();
                     // An extra must stay within the width of the list, below it and above the
                     // first line. The first one found must stand exactly at 516,37; the later
                     // ones are free as long as they fit.
                     bool clear = r.left() >= 516 && r.right() <= 980 && r.top() > pg.combo->geometry().bottom() &&
                                  r.bottom() < pg.lines.front()->y() && (i > 0 || r.topLeft() == QPoint(516, 37));
                     // Comparing with the earlier ones is enough to cover each pair once.
                     for (std::size_t j = 0; j < i; ++j) clear = clear && !r.intersects(extras[j]->geometry());
                     if (!clear) return QStringLiteral("%1 at %2").arg(extras[i]->objectName(), Place(r));
                 }
             }
             return QStringLiteral("the list at 516,12 464 wide; the extras from 516,37, clear of the lines");
         },
         "the list at 516,12 464 wide; the extras from 516,37, clear of the lines"},
        // The letters.
        {"letter window, the cursor in the top band and below it, and over the caption",
         [&] {
             // The first point lies in the top band of the background and the second far below it.
             // The third is given in the caption's own coordinates, because the caption lies over
             // the band and receives the mouse itself there.
             Shown(&letters);
             const QString cursors = CursorAfterMoving(letters.iBackground, {400, 10}) + " " +
                                     CursorAfterMoving(letters.iBackground, {400, 120}) + " " +
                                     CursorAfterMoving(letters.lCaption, {20, 10});
             letters.hide();
             return cursors;
         },
         "move arrow move"},
        {"letter window, the lines of death notices of three and two lines",
         [&] {
             QStringList notices;
             for (const char* cause : {"Hunger", "War"}) {
                 // A greeting is prepared before each notice, so the notice starts from the layout
                 // of an ordinary letter and not from that of the notice before it.
                 EXPECT_TRUE(letters.PrepareGreeting(p, y));
                 EXPECT_TRUE(letters.PrepareDeathNotice(p, y, QString::fromLatin1(cause)));
                 QString tops;
                 for (int k = 0; k < int(letters.LetterLines.size()); ++k) {
                     // The block is centred on the same height whatever its number of lines: three
                     // lines of 22 reach from 106 to 172 and two from 117 to 161, and both have
                     // their middle at 139.
                     const QLabel* l = letters.lT[std::size_t(k)];
                     tops += QStringLiteral(" %1,%2 %3 high size %4")
                                 .arg(l->x())
                                 .arg(l->y())
                                 .arg(l->height())
                                 .arg(l->font().pointSize());
                 }
                 notices << QString::fromLatin1(cause) + ":" + tops;
             }
             return notices.join(QStringLiteral("; "));
         },
         "Hunger: 249,106 22 high size 12 249,128 22 high size 12 249,150 22 high size 12; "
         "War: 249,117 22 high size 12 249,139 22 high size 12"},
        // The decision dialog.
        {"decision dialog, the title and the options",
         [&] {
             decision.PrepareDecision(rules::DecisionKind::PopulationPolicy, true, 0);
             // The heights are cut off, as they are not among the given values: for the title the
             // place and width remain, for the options the place.
             return Place(decision.lCaption->geometry()).section(QLatin1Char(' '), 0, 1) + ", options at " +
                    Place(decision.cbOptions->geometry()).section(QLatin1Char(' '), 0, 0);
         },
         "9,5 760, options at 246,39"},
        // The turn screen.
        {"turn screen, the lines of the next-turn button while it waits",
         [&] {
             // The waiting state is switched on for the reading alone and off again, so that the
             // screen is usual for the rows that follow.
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
             // Prepared after the money is raised, so the dialog sees the new budget. Booking a
             // negative spending frees that much, which also ends the shortage left by the confirm
             // button's row.
             build.Prepare(1);
             Shown(&build);
             return Picture(build.bTechPts);
         },
         "ButtonBackgroundResearch.jpg"},
        {"coal plants, the research button's caption", [&] { return DrawnIn(build.bTechPts, Qt::black); }, "#000000"},
        {"fields, under manual control", [&] { return fieldsUnder(-1); }, "#0000ff"},
        {"fields, under automatic control", [&] { return fieldsUnder(2); }, "#008000"},
        {"fields, the Cancel button", [&] { return Picture(button(&fields, "bCancel")); }, "ButtonBackgroundCancel.jpg"},
        {"carbon capture, the texts in its title bar",
         [&] {
             ccs.Prepare();
             Shown(&ccs);
             QStringList texts;
             // The labels are searched at any depth, so their place is mapped to the window before
             // it is compared with the caption's height. Expecting lCaption alone shows that no
             // second text lies in the title bar.
             for (const QLabel* l : ccs.findChildren<QLabel*>())
                 if (l->isVisibleTo(&ccs) && !l->text().isEmpty() && l->mapTo(&ccs, QPoint(0, 0)).y() < plat::ui::kCaptionHeight)
                     texts << l->objectName() + ": " + l->text();
             return texts.join(QStringLiteral("; "));
         },
         "lCaption: " + plat::Tr("CCS installations capture and sequester 80% of CO2 emissions, use additional energy")},
        {"carbon capture, its note", [&] { return Colour(ccs.lCCSNotUsed); }, "#ff0000"},
        {"trade, a deficit",
         [&] {
             trade.Prepare(1, 0);
             Shown(&trade);
             // The largest amount the trade allows is entered so that it has an effect on growth
             // worth a line. The check that the line is not empty matters, since an empty label
             // has a colour too.
             trade.eTrade->setText(QString::number(trade.Maximum()));
             EXPECT_FALSE(trade.lTradeGrowth->text().isEmpty());
             return Colour(trade.lTradeGrowth);
         },
         "#ff0909"},
        {"research, the penalty of despotism",
         [&] {
             // The surcharge line appears because the policy was set to 0 at the start of the
             // test. Its text is checked first, so the colour belongs to a line that really says
             // something.
             research.PrepareResearch(1);
             Shown(&research);
             EXPECT_FALSE(research.lTechCostUp1->text().isEmpty());
             return Colour(research.lTechCostUp1);
         },
         "#ff0000"},
        {"research, the bands behind the rows of areas 2 and 3 and the frames round the ban buttons",
         [&] {
             // Far enough for nuclear power and for both bans.
             f.IsTerrorism = 1;
             // The levels are raised for the years up to 2200 and not just for the current one.
             // Area 3 gets 10 and the others 12. They are not lowered again afterwards.
             for (int t = y; t <= 2200; ++t)
                 for (int a = 0; a <= 4; ++a) f.TechnologyLevel(p, t, a) = a == 3 ? 10 : 12;
             research.PrepareResearch(1);
             const QImage table = Drawn(research.pTable);
             QStringList drawn;
             for (int a = 0; a <= 4; ++a) {
                 const QWidget* label = research.lArea[std::size_t(a)];
                 // The sample lies three pixels left of the label and half way down it: inside the
                 // band, but clear of the label's letters. Areas without a band show another
                 // colour there and add nothing to the text.
                 if (label->isVisibleTo(&research) &&
                     table.pixelColor(label->x() - 3, label->y() + label->height() / 2) == QColor(0xE0, 0xE8, 0xDF))
                     drawn << QStringLiteral("band %1").arg(a);
             }
             // A frame counts if it and its button are there and it encloses the button. Its
             // colour is read on its left edge, five pixels below the corner.
             for (const auto& [button, box] : {std::pair{research.bBan0, research.sBan0},
                                              std::pair{research.bBan3, research.sBan3}})
                 if (button->isVisibleTo(&research) && box->isVisibleTo(&research) &&
                     box->geometry().contains(button->geometry()))
                     drawn << box->objectName() + " " + table.pixelColor(box->geometry().topLeft() + QPoint(0, 5)).name();
             // Without terrorism there is no ban, and no frame.
             f.IsTerrorism = 0;
             // The dialog is prepared again because the frames follow the state of the game at
             // that time. A frame that stayed would add a text of its own and fail the row.
             research.PrepareResearch(1);
             if (research.sBan0->isVisibleTo(&research) || research.sBan3->isVisibleTo(&research))
                 drawn << QStringLiteral("a frame without a ban");
             return drawn.join(QStringLiteral(", "));
         },
         "band 2, band 3, sBan0 #3a525e, sBan3 #3a525e"},
        {"research message, a decline",
         [&] {
             // The last argument tells a rise, true, from a decline, false; the colour of the
             // title depends on it.
             message.PrepareMessage(2, 11, false);
             return Colour(message.lCaption);
         },
         "#ff0000"},
        // The archive for evaluation.
        {"evaluation archive, the first button", [&] { return Picture(button(Shown(&archive), "bOK")); },
         "ButtonBackgroundStandard.jpg"},
        {"evaluation archive, the second button", [&] { return Picture(button(&archive, "bCancel")); },
         "ButtonBackgroundStandard.jpg"},
        // The charts.
        {"chart frame, the plot's ground",
         [&] {
             // The last year is at least 2015 and at least five years after the current one, but
             // not past the end of the game: 1960 gives 2015, and 2030 gives 2035.
             chart.SetRange(p, y, y, f.GetStartYear(), std::min(f.GetEndYear(), std::max(y + 5, 2015)), false);
             chart.ShowVariable(QStringLiteral("Population compared to historic changes [millions]"));
             Shown(&chart);
             // The chart hands out its plot as const, while grabbing a widget needs it non-const;
             // the plot is drawn and not otherwise changed. The cursor's row below reads the same
             // plot.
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
        {"contentment chart, the arrow: its size, its head in the top left corner and its shaft towards the "
         "bottom right filled, the other two corners not",
         [&] {
             // Brings the chart back from the unrest and revolt states of the two rows above to
             // the region's own total before the arrow is read.
             contentment.Draw(p, y, QString());
             Shown(&contentment);
             const QWidget* arrow = contentment.arContentmentSum;
             // The parent is grabbed at the arrow's place, not the arrow itself, so that the
             // corners the shape leaves free show what really lies behind it.
             const QImage image =
                 contentment.pCRData->grab(arrow->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
             const QColor fill = contentment.arContentmentSum->Colour();
             QString corners;
             // In a shape of 14 by 13, the point 3,3 lies in the head and 11,10 in the shaft,
             // while 12,1 and 1,11 lie in the two corners that must stay open.
             for (const QPoint& at : {QPoint(3, 3), QPoint(11, 10), QPoint(12, 1), QPoint(1, 11)})
                 corners += image.pixelColor(at) == fill ? QStringLiteral(" filled") : QStringLiteral(" open");
             return QStringLiteral("%1 x %2").arg(arrow->width()).arg(arrow->height()) + corners;
         },
         "14 x 13 filled filled open open"},
    };
    // EXPECT and not ASSERT, so one failing row does not keep the later ones from running. The
    // texts are turned into std::string because GoogleTest prints those readably.
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
}

// The turn screen and the dialogs it opens: their captions, title bars, places, sizes and colours.
TEST_F(DrawingTest, TheTurnScreenAndItsDialogsDrawWhatTheyAreGiven) {
    StartGame();
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    TfInputData& screen = Screen();
    TfDecision& decision = shell::DecisionDialog();
    TfResearch research(f);
    TfMessageResearch message(f);
    TfDecomissionStats statistics(f);
    auto* tabs = screen.findChild<turn::TfInfoTabs*>();
    // The rows below use this pointer without asking again, so the test has to stop here if the
    // screen has no such sheet.
    ASSERT_NE(tabs, nullptr);
    // The place of a widget in its window.
    auto inWindow = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); };

    const Row rows[] = {
        {"turn screen, the caption: the title and the name of the player whose turn it shows",
         [&] { return screen.windowTitle(); }, plat::Tr("Verdanth") + QStringLiteral(" Ann")},
        {"turn screen, the title bar and the side panels and details under it",
         [&] {
             return Place(screen.iToolBar->geometry()) + QStringLiteral(", panels at %1, details at %2")
                                                              .arg(inWindow(screen.pG_Society).y())
                                                              .arg(inWindow(screen.pPC).y());
         },
         "0,0 978 x 28, panels at 201, details at 304"},
        {"Info sheet, the charts' columns and the demographics block",
         [&] {
             // The Info panel is opened and its first sheet chosen before places are read, so the
             // charts are laid out as that sheet shows them.
             screen.pG_Click(screen.pG_Info);
             tabs->bGotoInfo1Click();
             QStringList lefts;
             for (const char* key : {"1_1", "2_1", "3_1", "4_1"}) lefts << QString::number(tabs->Chart(key)->x());
             const QWidget* block = tabs->iPopDemPyr->parentWidget();
             return lefts.join(QLatin1Char(' ')) + QStringLiteral(", demographics at %1,%2").arg(block->x()).arg(block->y());
         },
         "0 244 487 730, demographics at 730,257"},
        {"Info sheet, the age pyramid: the whole picture, its bars clear of the figures beside it",
         [&] {
             const QWidget* view = tabs->iPopDemPyr;
             const QImage image = Drawn(const_cast<QWidget*>(view));
             // The bars' colours: old, working age, young.
             const QColor bars[] = {{182, 109, 109}, {60, 146, 208}, {112, 193, 102}};
             // Finds the rightmost pixel in one of the bars' colours. It stays -1 if no bar is
             // painted, and the comparison below treats that as a failure.
             int right = -1;
             for (int yy = 0; yy < image.height(); ++yy)
                 for (int x = 0; x < image.width(); ++x)
                     for (const QColor& c : bars)
                         if (image.pixelColor(x, yy) == c) right = std::max(right, x);
             // Starts beyond the right of the block, so the first label replaces it; then the
             // smallest left edge is kept. The label lPopulationI is left out of the search.
             int figures = 1000;
             for (QLabel* l : view->parentWidget()->findChildren<QLabel*>())
                 if (l != tabs->lPopulationI)
                     figures = std::min(figures, l->x());
             // The pixel column is counted from the view's own left edge and the labels from their
             // parent's, so the view's x is added before the two are compared.
             const bool clear = right >= 0 && view->x() + right < figures;
             // The picture stands in the view below the rows left for its top scale label.
             return QStringLiteral("%1 x %2, %3")
                 .arg(view->width() - turn::PyramidView::kOrigin.x())
                 .arg(view->height() - turn::PyramidView::kOrigin.y())
                 .arg(clear ? QStringLiteral("bars clear") : QStringLiteral("bars to %1, figures from %2").arg(view->x() + right).arg(figures));
         },
         "200 x 102, bars clear"},
        {"turn screen, the energy mix: every pixel of the pie silver or a slice's own colour",
         [&] {
             // The pie is kept as recorded drawing commands. They are played back on a canvas of a
             // loud colour that is no slice's, so pixels the pie does not touch can be told from
             // those it paints; that colour is then allowed like the others.
             tabs->DrawEnergyMix();
             const QPicture pie = screen.pG_Info->findChild<QLabel*>(QStringLiteral("iStat"))->picture();
             QImage image(82, 82, QImage::Format_RGB32);
             const QColor outside(255, 0, 255);
             image.fill(outside);
             QPainter painter(&image);
             painter.drawPicture(0, 0, pie);
             painter.end();
             QList<QColor> colours = {outside, {192, 192, 192}};
             // With the slices' colours listed, what is left over could come from smoothing
             // between two slices or at the rim.
             for (int i = 0; i < turn::kEnergySources; ++i) colours << turn::EnergyMixColour(i);
             return OtherColours(image, colours);
         },
         "none"},
        {"decision dialog, the title bar and the title",
         [&] {
             decision.PrepareDecision(rules::DecisionKind::PopulationPolicy, true, 0);
             return Place(decision.iToolBar->geometry()) + QStringLiteral(", ") + Colour(decision.lCaption) +
                    (decision.lCaption->font().bold() ? QStringLiteral(" bold") : QString());
         },
         "1,0 976 x 28, #ffffff bold"},
        {"research message, the first description line's top with one line and with two",
         [&] {
             // The two messages differ in the length of their description. With a second line the
             // first one moves up from 364 to 355 to make room below it.
             message.PrepareMessage(0, 8, true);
             const int one = message.lDescr1->y();
             message.PrepareMessage(3, 20, true);
             return QStringLiteral("%1 %2").arg(one).arg(message.lDescr1->y());
         },
         "364 355"},
        {"research, the renewables row in its own place: its label, picture, button and amount field",
         [&] {
             // The parts of the row are compared in window coordinates, since they may have
             // different parents. The check below it makes sure that the game offers liquids, a
             // state this row relies on.
             research.PrepareResearch(4);
             EXPECT_TRUE(f.IsAvailable(p, y, "Liquids"));
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(inWindow(research.lArea[4]).y())
                 .arg(inWindow(research.iResearch[4]).y())
                 .arg(inWindow(research.bTechResearch[4]).y())
                 .arg(inWindow(research.eResearchPts[4]).y());
         },
         "127 125 125 125"},
        {"build statistics after units were destroyed, the note",
         [&] {
             // The mark for lost capacity is set before the grid is built and filled, so that the
             // note can follow it. Visibility is asked relative to the dialog, which itself is not
             // shown.
             f.CapacityLossNoted = 1;
             statistics.BuildGrid();
             statistics.FillGrid();
             return (statistics.lInfo->isVisibleTo(&statistics) ? QStringLiteral("shown ") : QStringLiteral("hidden ")) +
                    Colour(statistics.lInfo);
         },
         "shown #ff0000"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
}

// The events screen and its pages: the places and colours of their rows, labels and lists.
TEST_F(DrawingTest, TheEventsScreenAndItsPagesStandWhereTheyAreGiven) {
    StartGame();
    TfrEvent& pages = *fEvents->frEvent1;
    // Looks up the page again at each call, so the same helper reads the label before and after a
    // click has moved it.
    auto actions = [&](const char* e) { return Place(pages.PageOf(e).actions->geometry()); };
    const Row rows[] = {
        {"event pages, the label of the actions as the page is made",
         [&] { return actions("OzoneHole").section(QLatin1Char(' '), 0, 0); }, "396,13"},
        {"events screen, a row's probability, right-aligned",
         [&] {
             // These two events stay for the rest of the table: Drought has a list of responses
             // and GreatDepression a single one. The row above is read before this, while no event
             // has been made to happen in the test.
             EXPECT_TRUE(MakeHappen({"Drought", "GreatDepression"}));
             fEvents->show();
             QCoreApplication::processEvents();
             const QLabel* chance = fEvents->RowOf("Drought").probability;
             return Place(chance->geometry()) + ((chance->alignment() & Qt::AlignRight) ? " right" : " not right");
         },
         "680,0 42 x 21 right"},
        {"event pages, the label of the actions over a list of responses", [&] { return actions("Drought"); },
         "224,13 287 x 22"},
        {"event pages, the label of the actions in place of a single response",
         [&] {
             // With a single response the label takes the place of the list as well: it moves to
             // 232 and widens from 287 to 557. The click comes first because the page is laid out
             // for its event then.
             ClickRow("GreatDepression");
             return actions("GreatDepression");
         },
         "232,13 557 x 22"},
        {"events screen, the hidden heading of the first list",
         [&] {
             const auto* heading = fEvents->pHeader1->findChild<QLabel*>(QStringLiteral("lProb"));
             // A missing heading is reported as "none". isHidden is true when the label itself was
             // hidden, and not merely because its window is not on the screen.
             return !heading ? QStringLiteral("none")
                             : heading->text() + (heading->isHidden() ? QStringLiteral(", hidden") : QString());
         },
         "Event probability, hidden"},
        {"event pages, a raised line along the top and the bottom of the frame (light, shadow), its ground at "
         "the sides",
         [&] { return Pixels(Drawn(&pages), {{500, 0}, {500, 1}, {0, 90}, {990, 90}, {500, 179}, {500, 180}}); },
         "#ffffff #a0a0a0 #ccdde3 #ccdde3 #ffffff #a0a0a0"},
        {"event pages, the closed response list",
         [&] {
             ClickRow("Drought");
             return Ground(pages.PageOf("Drought").combo);
         },
         "#edf9fa"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
    // The events screen is a shared window and not a local one, so it does not disappear with the
    // end of the test.
    fEvents->hide();
}

// The charts, the final score and the letters: where their parts stand, their sizes, pens and
// colours, read from the widgets and from the pixels they paint, one row of the table per value.
TEST_F(DrawingTest, ChartsAndResultsDrawTheValuesTheyAreGiven) {
    StartGame();
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    TfInputData& screen = Screen();
    TfrContentmentGraph contentment(f);
    TfGraph chart(f);
    TfGraph comparison(f);
    // The size is set before the comparison layout is switched on, so the layout has its full 485
    // by 189 to divide. The rows expect a plot of 418 by 162 in it, with the values to its right.
    comparison.resize(485, 189);
    comparison.SetComparisonLayout(true);
    TfFinalScore score(f);
    // The score window is used without the command that opens it, so its player, its year and its
    // last year are filled in by hand before a row asks it to show anything.
    score.FPlayer = p;
    score.FYear = y;
    score.FLastYear = y;
    TfMessageHistory& letters = shell::LettersWindow();
    // The contentment chart with the year's "Other" part moved by `by`, drawn at its own size.
    auto drawContentment = [&](double by) {
        // The modifier is taken back as soon as the chart is drawn, so the model is unchanged for
        // the next row. The picture is grabbed after that, which works because the plot paints
        // what the last Draw gave it.
        f.AddContentmentModifier(p, y, "Other", by);
        contentment.Draw(p, y, QString());
        f.AddContentmentModifier(p, y, "Other", -by);
        return Drawn(contentment.iContentmentGraph);
    };
    auto unrestY = [&] {
        // The plot row of the unrest threshold: two pixels times the scale for each point, upwards
        // from the zero line, so at a scale of 1 a threshold of 10 lies 20 rows above it. The
        // scale is the chart's current one, so a row draws first and asks afterwards.
        return charts::ContentmentPlot::kZero - int(std::nearbyint(2 * contentment.Scale() * f.UnrestThreshold(p, y)));
    };
    // The chart of a quantity of the year for this machine's player and a second human region.
    auto graphOfTwo = [&](TfGraph& g, const char* quantity = "Population") {
        std::string second = "Bea";
        // Region 2 counts as a human player while it has a name. The swap lends it one for this
        // drawing, and the swap below puts the old text back.
        std::swap(f.PlayerNames(2), second);
        // First and last year are both the current one, which gives a chart of a single year.
        g.SetRange(p, y, y, y, y, true);
        g.ShowVariable(QString::fromLatin1(quantity));
        std::swap(f.PlayerNames(2), second);
    };

    const Row rows[] = {
        // The contentment chart.
        {"contentment chart, the ground of the plot and its grey outline along the top",
         [&] {
             const QImage plot = drawContentment(0);
             return Pixels(plot, {{200, 1}, {200, 0}});
         },
         "#fffeea #808080"},
        {"contentment chart, the grey outline along the top of the unrest band, the band under it",
         [&] {
             const QImage plot = drawContentment(0);
             const int top = unrestY();
             // The row needs the band's top inside the plot to read it; if the threshold lies
             // elsewhere, the text says where and the row fails with it.
             if (top < 2 || top > 118) return QStringLiteral("the band's top at %1").arg(top);
             // The band inside, below its outline and clear of the zero line.
             int inside = top + 1;
             while (inside == charts::ContentmentPlot::kZero - 1 || inside == charts::ContentmentPlot::kZero) ++inside;
             return Pixels(plot, {{200, top}, {200, inside}});
         },
         "#808080 #f7dbb0"},
        {"contentment chart, a bar: its grey outline on the left and at the top, its colour inside",
         [&] {
             const QImage plot = drawContentment(0);
             // The height of the total's line is needed to avoid it: it is drawn over the bars and
             // would be read as a part of one.
             const double total = contentment.iContentmentGraph->TotalLine().front().y();
             for (const auto& b : contentment.iContentmentGraph->Bars()) {
                 // Rows clear of the zero line and of the total's line, which lie over the bars.
                 const bool clear = b.top + 1 < charts::ContentmentPlot::kZero - 2 || b.top > charts::ContentmentPlot::kZero;
                 // A bar is passed over when it is too low to have an inside between its outlines,
                 // or when the points to be read come within four rows of the total's line. The
                 // first bar that passes is enough.
                 if (b.height < 3 || !clear || std::abs(b.top - total) < 4 || std::abs(b.top + 1 - total) < 4) continue;
                 // The left outline is read one row below the top and the top outline two pixels
                 // from the left. The point where both offsets meet, 2 to the right and 1 down, is
                 // the first clear of both.
                 return Pixels(plot, {{b.x, b.top + 1}, {b.x + 2, b.top}}) + " " +
                        (plot.pixelColor(b.x + 2, b.top + 1) == charts::ContentmentPartColour(b.part)
                             ? QStringLiteral("its colour")
                             : plot.pixelColor(b.x + 2, b.top + 1).name());
             }
             return QStringLiteral("no bar to look at");
         },
         "#808080 #808080 its colour"},
        {"contentment chart, the total's line: red, two pixels high where it runs level",
         [&] {
             const QImage plot = drawContentment(0);
             // The first point of the line is where it runs level, so its column shows the full
             // thickness of the pen. A pixel stands for a year: for 1960 the column is 62.
             const QPointF at = contentment.iContentmentGraph->TotalLine().front();
             int rows = 0;
             // Counts pure red, so a smoothed line, which would spread over more rows in paler
             // reds, gives another number.
             for (int row = 0; row < plot.height(); ++row) rows += plot.pixelColor(int(at.x()), row) == QColor(255, 0, 0);
             return QStringLiteral("%1 rows at %2").arg(rows).arg(at.x());
         },
         QStringLiteral("2 rows at %1").arg(y - 1900 + 2)},
        // The turn screen's chart keeps its compact layout, its plot smaller than the chart's
        // own: the 484 pixels of the frame do not fit its top strip of 978 beside the budget
        // column, the players list and the year column.
        {"contentment chart, every pixel of its plot a ground's, a band's, a bar's or a pen's own colour, at the "
         "chart's own size and drawn smaller on the turn screen",
         [&] {
             QList<QColor> colours = {{255, 254, 234}, {247, 219, 176}, {248, 184, 182}, {128, 128, 128},
                                      {150, 150, 140}, {70, 70, 64},    {255, 0, 0}};
             // The seven parts of the contentment total have a colour each, numbered from 1.
             // Together with the grounds, bands and pens above they are the full list of what may
             // appear.
             for (int k = 1; k <= 7; ++k) colours << charts::ContentmentPartColour(k);
             // A total that falls from content to revolt draws slanting lines over the bars and bands.
             auto* onScreen = screen.findChild<TfrContentmentGraph*>();
             QStringList found;
             for (TfrContentmentGraph* chart : {&contentment, onScreen}) {
                 // Taken away again two lines below, once the chart is drawn. The same is done for
                 // both charts, since the smaller one could bring in mixed colours through
                 // scaling.
                 f.AddContentmentModifier(p, y, "Other", -60);
                 chart->Draw(p, y, QString());
                 f.AddContentmentModifier(p, y, "Other", 60);
                 found << QStringLiteral("%1 wide: %2")
                              .arg(chart->iContentmentGraph->width())
                              .arg(OtherColours(Drawn(chart->iContentmentGraph), colours));
             }
             return found.join(QStringLiteral("; "));
         },
         "304 wide: none; 200 wide: none"},
        {"contentment chart, the lowest scale value and the first year beside and under the plot's corner stand "
         "apart, at the chart's own size and on the turn screen",
         [&] {
             // Gives the rectangle of the letters and not that of the label. Two labels may
             // overlap without harm as long as their texts do not, and alignment decides where in
             // the label the text stands. The rectangle is moved by the label's place so that two
             // labels of the same parent can be compared.
             auto ink = [](const QLabel* l) {
                 const QRect r = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()), l->text());
                 return r.translated(l->pos());
             };
             QStringList found;
             for (TfrContentmentGraph* chart : {&contentment, screen.findChild<TfrContentmentGraph*>()}) {
                 chart->Draw(p, y, QString());
                 // Index 6 is the lowest value of the scale and index 0 the first year, the two
                 // texts that meet at the plot's lower left corner.
                 const QRect scale = ink(chart->lScale[6]), year = ink(chart->lYears[0]);
                 found << (scale.intersects(year) ? QStringLiteral("%1 over %2").arg(Place(scale), Place(year))
                                                  : QStringLiteral("apart"));
             }
             return found.join(QStringLiteral(", "));
         },
         "apart, apart"},
        {"contentment chart, the arrow of a content region",
         [&] {
             // The target is 4 above the unrest threshold, or 4 if the threshold is negative, so
             // the total is both free of unrest and above zero. With a threshold of -10 and a
             // total of 7 the modifier is -3.
             drawContentment(std::max(f.UnrestThreshold(p, y), 0.0) + 4 - f.ContentmentTotal(p, y));
             return DrawnIn(contentment.arContentmentSum, QColor(0, 255, 0));
         },
         "#00ff00"},
        {"contentment chart, the arrow's top under a total far below the plot",
         [&] {
             // A modifier of -400 would carry the arrow far out of the chart if it followed the
             // total; it has to stop at 160.
             drawContentment(-400);
             return QString::number(contentment.arContentmentSum->y());
         },
         "160"},
        {"contentment chart, the legend's squares and the colour of food",
         [&] {
             drawContentment(0);
             const QWidget* food = contentment.sL[2];
             // Pixel 6,6 is the middle of a square of 13, well inside any outline.
             return QStringLiteral("%1 x %2 ").arg(food->width()).arg(food->height()) +
                    Drawn(contentment.sL[2]).pixelColor(6, 6).name();
         },
         "13 x 13 #36d13a"},
        {"contentment chart, the grid lines of 2150 and 2200 and the left axis",
         [&] {
             const QImage plot = drawContentment(0);
             QStringList columns;
             // Looks for grid lines from column 240 on, which covers 2150 and 2200. Five matching
             // pixels above the lower part of the plot are enough, so a line may be broken or
             // partly covered. The two columns, 249 and 299, lie 50 apart for 50 years.
             for (int x = 240; x < plot.width(); ++x) {
                 int n = 0;
                 for (int row = 2; row < 79; ++row) n += plot.pixelColor(x, row) == QColor(150, 150, 140);
                 if (n >= 5) columns << QString::number(x);
             }
             return columns.join(QLatin1Char(' ')) + ", the axis at " + Place(contentment.sTV1->geometry());
         },
         "249 299, the axis at 39,24 1 x 121"},
        // The chart frame.
        {"chart frame, the plot", [&] { return Place(chart.iP->geometry()); }, "7,19 183 x 101"},
        {"chart frame, the values of regions 1, 4, 6 and 8 and the bold total under them",
         [&] {
             QStringList places;
             // Index 0 holds the total and is read last, as it stands below the regions.
             for (int i : {1, 4, 6, 8, 0})
                 places << Place(chart.lVal[std::size_t(i)]->geometry()).section(QLatin1Char(' '), 0, 1);
             return places.join(QStringLiteral("; "));
         },
         "189,16 51; 188,49 52; 188,71 52; 189,93 51; 189,108 51"},
        {"chart frame, the pens of the player's line and another's",
         [&] {
             // The lines are listed in drawing order: region 2 first with a pen of 1, then the
             // player's own with 2, so the player's line lies on top.
             graphOfTwo(chart);
             QStringList pens;
             for (const auto& line : chart.Plot()->Lines())
                 pens << QStringLiteral("region %1: %2").arg(line.row).arg(line.width);
             return pens.join(QStringLiteral(", "));
         },
         QStringLiteral("region 2: 1, region %1: 2").arg(p)},
        {"chart frame, every pixel of the plot the ground's, a pen's or the cursor's own colour, a level line "
         "of one pixel in one row",
         [&] {
             // The years from 1900: the regions' lines run level and slant.
             std::string second = "Bea";
             // The same loan of a name as in graphOfTwo, done here because the range has to start
             // in 1900: a chart of one year has no slanting lines to test.
             std::swap(f.PlayerNames(2), second);
             chart.SetRange(p, y, y, 1900, y, true);
             chart.ShowVariable(QStringLiteral("Population"));
             std::swap(f.PlayerNames(2), second);
             QList<QColor> colours = {{242, 240, 225}, {192, 192, 192}};
             // The pens' colours are taken from the plot itself, which leaves the ground and the
             // cursor's silver as the fixed ones.
             for (const auto& line : chart.Plot()->Lines()) colours << line.colour;
             const QImage plot = Drawn(const_cast<charts::GraphPlot*>(chart.Plot()));
             // The other region's line of one pixel where it runs level: the rows of its colour in
             // a column between two years.
             const charts::PlotLine& thin = chart.Plot()->Lines().front();
             QString level = QStringLiteral("no level stretch");
             // Looks for two neighbouring points at the same height and at least three pixels
             // apart. With points at 10 and 13 column 11 is read, which lies between them and
             // clear of the joints with the next pieces.
             for (int i = 1; i < thin.points.size(); ++i)
                 if (thin.points[i].y() == thin.points[i - 1].y() && thin.points[i].x() - thin.points[i - 1].x() >= 3) {
                     const int x = int(thin.points[i - 1].x()) + 1;
                     // Counts the rows of the line's exact colour in that column; a pen that falls
                     // between two rows or is smoothed would not give 1.
                     int rows = 0;
                     for (int row = 0; row < plot.height(); ++row) rows += plot.pixelColor(x, row) == thin.colour;
                     level = QStringLiteral("%1 row").arg(rows);
                     break;
                 }
             return QStringLiteral("others: %1, width %2: %3").arg(OtherColours(plot, colours)).arg(thin.width).arg(level);
         },
         "others: none, width 1: 1 row"},
        {"chart frame, a single year: the line from its x to one pixel right, the cursor on its x",
         [&] {
             graphOfTwo(chart);
             // The player's line is the last in the list. A single year is one value, and a line
             // needs two points to be seen, so it runs from x = 1 to x = 2 while the cursor stays
             // on 1.
             const QPolygonF& own = chart.Plot()->Lines().back().points;
             QStringList xs;
             for (const QPointF& pt : own) xs << QString::number(pt.x());
             return xs.join(QLatin1Char(' ')) + ", the cursor at " + QString::number(chart.Plot()->CursorX());
         },
         "1 2, the cursor at 1"},
        {"chart frame, the \"0\" seven pixels above a zero line half way down",
         [&] {
             // One region content, the other not: zero lies inside the plot.
             f.AddContentmentModifier(p, y, "Other", 50);
             // Opposite signs for the two regions make the scale reach to both sides of zero. Both
             // modifiers are taken back after the drawing.
             f.AddContentmentModifier(2, y, "Other", -50);
             graphOfTwo(chart, "Other contentment");
             f.AddContentmentModifier(p, y, "Other", -50);
             f.AddContentmentModifier(2, y, "Other", 50);
             const int zero = chart.sYZeroLine->y() - chart.iP->y();
             // The figure below means something only with the zero line well inside the plot,
             // which is 101 high; near an edge the label could be held back by the border.
             if (zero < 20 || zero > 80) return QStringLiteral("zero at %1 of the plot").arg(zero);
             return QString::number(chart.sYZeroLine->y() - chart.l0->y());
         },
         "7"},
        {"comparison chart, the plot, the values and the \"0\"",
         [&] {
             return Place(comparison.iP->geometry()) + ", values at " + QString::number(comparison.lVal[1]->x()) +
                    ", \"0\" at " + QString::number(comparison.l0->y()) +
                    (comparison.l0->isVisibleTo(&comparison) ? QString() : QStringLiteral(" hidden"));
         },
         "7,19 418 x 162, values at 427, \"0\" at 175"},
        {"comparison chart, the history from its first year's x and one pixel right of every year's",
         [&] {
             comparison.SetRange(p, y, y, f.GetStartYear(), 2015, false);
             comparison.ShowVariable(QStringLiteral("Population compared to historic changes [millions]"));
             // The first year gives two points, at 1 and 2, and the later years lie one pixel
             // right of their own x. The last one, 416, still falls inside the plot's width of
             // 418.
             const QPolygonF& history = comparison.Plot()->Lines().front().points;
             return QStringLiteral("%1 %2 %3 .. %4")
                 .arg(history[0].x())
                 .arg(history[1].x())
                 .arg(history[2].x())
                 .arg(history.back().x());
         },
         "1 2 20 .. 416"},
        {"turn screen, the lefts of the Info sheet's columns of charts",
         [&] {
             QStringList lefts;
             for (const char* name : {"fGraph1_1", "fGraph2_2", "fGraph3_3", "fGraph4_2", "pDemographics"})
                 lefts << QString::number(screen.findChild<QWidget*>(QString::fromLatin1(name))->x());
             return lefts.join(QLatin1Char(' '));
         },
         "0 244 487 730 730"},
        // The final score.
        {"final score, the panel of the score items ends at 660",
         [&] {
             score.ShowScores();
             // Height and end are read together: the panel grows upwards from a fixed lower edge,
             // so its top depends on the number of items.
             const QRect r = score.pYourScore->geometry();
             return QStringLiteral("%1 high, ends at %2").arg(r.height()).arg(r.y() + r.height());
         },
         [&] {
             // Works out the height expected while the table is built: the score is computed and
             // its categories that are not practically zero are counted. An item takes 16 pixels
             // and the frame 10, so nine items give 154, with the panel's top at 506.
             std::string name;
             f.ComputeScore(p, name);
             int items = 0;
             for (int c = 1; c <= 30; ++c) items += std::abs(f.ScoreCategory(c, name)) > 0.001;
             return QStringLiteral("%1 high, ends at 660").arg(items * 16 + 10);
         }()},
        {"final score, the events of a year without any",
         [&] {
             score.slYear->setValue(y);
             // The year's list of events is emptied after the slider is set to that year, and
             // ShowStats then has nothing to list. The list is not filled again.
             f.SLVisibleAction.At(p, y).clear();
             score.ShowStats();
             QStringList shown;
             // Hidden or empty labels are passed over, as they show nothing to the player.
             for (const QLabel* l : score.sbEvents->widget()->findChildren<QLabel*>())
                 if (l->isVisibleTo(score.sbEvents->widget()) && !l->text().isEmpty()) shown << l->text();
             return shown.isEmpty() ? QStringLiteral("nothing") : shown.join(QStringLiteral(", "));
         },
         "nothing"},
        {"final score, the portraits of two letters side by side",
         [&] {
             vd::LetterHistory& h = f.LetterWriters();
             // Starts from an empty history, so the two writers entered below are the only ones
             // the window finds.
             h.ResetHistory();
             const int c = f.PRegion(p);
             for (int i : {0, 1}) {
                 h.SetStatus(c, i, ".");
                 // Greeting years five apart give the two letters an order. The portraits must
                 // touch: the first starts at 1 and is 106 wide, so the second starts at 107.
                 h.SetGreetingYear(c, i, y + 5 * i);
             }
             score.ShowPortraits(p);
             const QWidget* first = score.pPortrait[1];
             const QWidget* second = score.pPortrait[2];
             // Leaves no writers behind, since a later row prepares a greeting of its own.
             h.ResetHistory();
             return QStringLiteral("%1, %2, %3 wide").arg(first->x()).arg(second->x()).arg(first->width());
         },
         "1, 107, 106 wide"},
        // The letters.
        {"letter window, the signature under seven lines",
         [&] {
             EXPECT_TRUE(letters.PrepareGreeting(p, f.GetStartYear()));
             // The signature's place is looked at for a letter of seven lines, so the row first
             // makes sure that the greeting of the start year has that many.
             EXPECT_EQ(letters.LetterLines.size(), 7);
             return QString::number(letters.lSignature->y());
         },
         "188"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
}

// What a text in a colour it is given stands on, read from the pixels the window draws under it
// with the text taken away: the pictures the picture tool draws and the grounds of ours. Each row
// sets the colours that the rules give its texts, in turn, and every one must read at 3:1 or
// more, in English and in German (whose texts cover more of the picture). Texts whose ground
// is given too (the events screen's rows and orange hints, the chart frames' grounds, the trade
// dialog's ground) are kept as given and are not rows here.
class DrawingContrast : public EventsTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Goes past the SetUp of EventsTest to the one of StartTest and does the start itself, because
    // the language is the test's parameter. The game is left to the test, which chooses the year.
    void SetUp() override {
        StartTest::SetUp();
        StartUp(GetParam());
    }
};

// The colour a control's text is drawn in: a button's caption or a label's text.
QColor InkOf(const QWidget* w) {
    // Buttons and labels keep the colour of their text under different roles of the palette.
    return w->palette().color(qobject_cast<const QAbstractButton*>(w) ? QPalette::ButtonText : QPalette::WindowText);
}

// Where a text in `ink` reads below 3:1 on what lies under it: a line naming the control, the
// colour, the least ratio and the pixel; empty where it reads.
QString Faint(QWidget* control, const QColor& ink) {
    // The ratio is the lowest found under the text, so one bad spot in a picture is enough to
    // report it. Exactly 3 passes.
    const testsupport::GroundContrast c = testsupport::ContrastUnderText(control, ink);
    if (c.least >= 3) return {};
    return QStringLiteral("%1 in %2: %3:1 on %4").arg(control->objectName(), ink.name()).arg(c.least, 0, 'f', 2).arg(c.pixel.name());
}

// The controls in each of the colours, set as a colour of the text alone: the ground stays the
// window's. "reads" when every one does.
QString ReadIn(const std::vector<QWidget*>& controls, const QList<QColor>& colours) {
    QStringList faint;
    for (QWidget* w : controls) {
        // A hidden control is reported as a failure and not skipped, because otherwise a row could
        // read well without having looked at anything.
        if (!w->isVisibleTo(w->window())) {
            faint << w->objectName() + " not shown";
            continue;
        }
        // The palette is kept and put back once the colours are through, so the control returns to
        // the colour its rule gave it.
        const QPalette kept = w->palette();
        for (const QColor& c : colours) {
            // Both roles are set, so the same call colours a label and a button.
            plat::skin::SetTextColour(w, c, {QPalette::WindowText, QPalette::ButtonText});
            if (const QString f = Faint(w, c); !f.isEmpty()) faint << f;
        }
        w->setPalette(kept);
    }
    return faint.isEmpty() ? QStringLiteral("reads") : faint.join(QStringLiteral("; "));
}

// The controls in the colours their rules gave them, as they stand.
QString ReadAsTheyStand(const std::vector<QWidget*>& controls) {
    // Recolours nothing, so a row has to bring its window into the wanted state first. It also
    // tests the rule's choice of colour, where ReadIn tests a list written in the row.
    QStringList faint;
    for (QWidget* w : controls)
        if (const QString f = Faint(w, InkOf(w)); !f.isEmpty()) faint << f;
    return faint.isEmpty() ? QStringLiteral("reads") : faint.join(QStringLiteral("; "));
}

TEST_P(DrawingContrast, EveryTextInAColourItIsGivenReadsOnOurPicturesAndGrounds) {
    StartGame(1960);
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    TfInputData& screen = Screen();
    TfBuildBiomass fields(f);
    TfBuildSpaceForces fleet(f);
    TfMessageResearch message(f);
    TfResearch research(f);
    TfEconomyStats summary(f);
    TfDecomissionStats statistics(f);
    TfMessageHistory& letters = shell::LettersWindow();
    TfrEvent& pages = *fEvents->frEvent1;
    auto label = [&](QWidget* window, const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name)); };
    // Fills in the figures of the turn screen again after a change in the model; the events that
    // follow let the new texts settle before they are measured.
    auto figures = [&] {
        turn::ShowFigures(screen, f, p, y);
        QCoreApplication::processEvents();
    };
    // Colours that several rows share. This red has a trace of green and blue, 255, 9, 9; rows for
    // texts in pure red name 255, 0, 0 themselves.
    const QColor warningRed(225, 0, 0), darkGreen(0, 91, 0), darkBlue(0, 0, 160), green(0, 128, 0), red(255, 9, 9);

    const Row rows[] = {
        // Pictures of the picture tool.
        {"events screen, the confirm button's captions with the money enough and short, on ButtonBackgroundOK.jpg, "
         "and with the pointer over it",
         [&] {
             EXPECT_TRUE(MakeHappen({"WelfareRiseDemand"}));
             ClickRow("WelfareRiseDemand");
             Shown(fEvents);
             const QList<QColor> captions = {{170, 255, 157}, {233, 29, 29}};
             QString read = ReadIn({fEvents->bOK}, captions);
             // Makes the button believe that the pointer is over it, without moving a real one, as
             // the button may draw a different ground then. The mark is removed before the row
             // ends.
             fEvents->bOK->setAttribute(Qt::WA_UnderMouse, true);
             read += " " + ReadIn({fEvents->bOK}, captions);
             fEvents->bOK->setAttribute(Qt::WA_UnderMouse, false);
             return read;
         },
         "reads reads"},
        {"events screen, its white title on ToolBar.jpg", [&] { return ReadIn({fEvents->lCaption}, {Qt::white}); },
         "reads"},
        {"event pages, the label of the actions in its green on EventTextBackground.jpg",
         [&] {
             ClickRow("WelfareRiseDemand");
             return ReadIn({pages.PageOf("WelfareRiseDemand").actions}, {{0, 80, 0}});
         },
         "reads"},
        {"letters, the answer in cream under a letter and in red under a death notice, on ButtonBackgroundOK.jpg",
         [&] {
             // The greeting comes first and is measured, then the same window turns into a death
             // notice with the answer in its other colour.
             EXPECT_TRUE(letters.PrepareGreeting(p, y));
             Shown(&letters);
             QString read = ReadAsTheyStand({letters.bOK});
             EXPECT_TRUE(letters.PrepareDeathNotice(p, y, QStringLiteral("War")));
             read += " " + ReadAsTheyStand({letters.bOK});
             letters.hide();
             return read;
         },
         "reads reads"},
        {"space fleet, its title not ready and ready on ToolBar.jpg, the total and the requirement on their paper",
         [&] {
             QStringList states;
             const int32_t kept = f.SpaceDefencesRequired;
             // A requirement of 1000 is more than the fleet has and gives the colours for not
             // ready; 0 is met by any fleet. The value kept above is put back after both.
             for (const int32_t required : {1000, 0}) {
                 f.SpaceDefencesRequired = required;
                 fleet.Refresh();
                 Shown(&fleet);
                 states << ReadAsTheyStand({fleet.lCaption, fleet.lTot, fleet.lReq});
             }
             f.SpaceDefencesRequired = kept;
             return states.join(QLatin1Char(' '));
         },
         "reads reads"},
        {"turn screen, the next-turn button's lines as it offers the turn and while it waits, on "
         "ButtonBackgroundOK.jpg",
         [&] {
             Shown(&screen);
             QString read = ReadAsTheyStand({screen.lNextTurnC, screen.lNextTurn});
             screen.ShowWaitingForPlayers(true);
             // The lines are measured where they stand, so the change to the waiting look has to
             // be finished first.
             QCoreApplication::processEvents();
             read += " " + ReadAsTheyStand({screen.lNextTurnC, screen.lNextTurn});
             screen.ShowWaitingForPlayers(false);
             return read;
         },
         "reads reads"},
        {"turn screen, the budget column's lines in budget green and red and what is left in budget green and "
         "warning red, on I_MainTopBackground.jpg",
         [&] {
             std::vector<QWidget*> lines;
             // The text made by qPrintable lives until the end of this statement, which is long
             // enough for the search by name.
             for (int k = 1; k <= 9; ++k) lines.push_back(label(&screen, qPrintable(QStringLiteral("lFundsSpendCat%1").arg(k))));
             return ReadIn(lines, {{70, 153, 34}, {231, 150, 150}}) + " " +
                    ReadIn({screen.lAvailableFunds}, {{70, 153, 34}, warningRed});
         },
         "reads reads"},
        {"turn screen, the buttons' captions in the farming intensity's colours, and the savings' bright green of "
         "the bank button, on ButtonBackgroundStandard1.jpg",
         [&] {
             // The button for farming is on the Food panel, so that panel is opened before it is
             // measured; the bank button further down needs the Society panel.
             screen.pG_Click(screen.pG_Food);
             QCoreApplication::processEvents();
             const QString intensity = ReadIn({screen.findChild<QWidget*>(QStringLiteral("bManageAgriculture"))},
                                              {darkBlue, darkGreen, warningRed});
             screen.pG_Click(screen.pG_Society);
             const double kept = f.Debt(p, y);
             QStringList bank;
             // A debt and then savings, which are negative debt: the button's caption has a
             // different colour in the second case. The old debt and its figures are restored
             // below.
             for (const double debt : {500.0, -300.0}) {
                 f.Debt(p, y) = debt;
                 figures();
                 bank << ReadAsTheyStand({screen.findChild<QWidget*>(QStringLiteral("bBorrow"))});
             }
             f.Debt(p, y) = kept;
             figures();
             return intensity + " " + bank.join(QLatin1Char(' '));
         },
         "reads reads reads"},
        {"turn screen, the side panels' titles, the open panel's and the others', on their header pictures",
         [&] {
             QStringList read;
             // Opening two panels in turn shows the titles of Society and Energy both open and
             // closed, and the other three closed.
             for (QFrame* open : {screen.pG_Society, screen.pG_Energy}) {
                 screen.pG_Click(open);
                 QCoreApplication::processEvents();
                 std::vector<QWidget*> titles;
                 for (QFrame* panel : {screen.pG_Society, screen.pG_Energy, screen.pG_Food, screen.pG_Pollution, screen.pG_Info})
                     for (QLabel* l : panel->findChildren<QLabel*>())
                         if (l->objectName().endsWith(QLatin1String("TC")) && !l->text().isEmpty()) titles.push_back(l);
                 // The number of titles is part of the text, so a search that finds too few of
                 // them fails although the ones found read well.
                 read << QStringLiteral("%1 titles %2").arg(titles.size()).arg(ReadAsTheyStand(titles));
             }
             screen.pG_Click(screen.pG_Society);
             return read.join(QStringLiteral(", "));
         },
         "5 titles reads, 5 titles reads"},
        {"turn screen, every label of the sheets and side panels that a rule colours, in each of the rules' "
         "colours, on its strip, picture or paper",
         [&] {
             const QList<QColor> colours = {warningRed, darkGreen, darkBlue, green, Qt::black};
             QStringList read;
             for (QFrame* panel : {screen.pG_Society, screen.pG_Energy, screen.pG_Food, screen.pG_Pollution}) {
                 screen.pG_Click(panel);
                 // The rules must have given the labels their colours for the current year before
                 // the labels are picked out by colour.
                 figures();
                 std::vector<QWidget*> coloured;
                 // Looks through the sheet in the middle and the side panel itself. A label is
                 // taken if it is visible, has text and no picture, and now stands in one of the
                 // rules' colours; black is among these as the usual state. Panel titles are left
                 // out, as they have the row above.
                 for (QWidget* area : {static_cast<QWidget*>(screen.pcDetails->currentWidget()), static_cast<QWidget*>(panel)})
                     for (QLabel* l : area->findChildren<QLabel*>())
                         if (l->isVisibleTo(&screen) && !l->text().isEmpty() && l->pixmap().isNull() &&
                             colours.contains(InkOf(l)) && !l->objectName().endsWith(QLatin1String("TC")))
                             coloured.push_back(l);
                 // A label seen in one colour is tried in all five, because another year's figures
                 // may give it any of them.
                 read << panel->objectName() + ": " + ReadIn(coloured, colours);
             }
             screen.pG_Click(screen.pG_Society);
             return read.join(QStringLiteral(", "));
         },
         "pG_Society: reads, pG_Energy: reads, pG_Food: reads, pG_Pollution: reads"},
        {"turn screen, the reminder in red on the players' paper",
         [&] {
             // The reminder is put in for the measurement and cleared again; without text there
             // would be no ground under it to read.
             screen.lStatus->setText(plat::Tr("Other players are waiting for you!"));
             const QString read = ReadIn({screen.lStatus}, {{255, 0, 0}});
             screen.lStatus->clear();
             return read;
         },
         "reads"},
        {"research message, the title of a rise and of a decline on its band over the picture",
         [&] {
             message.PrepareMessage(2, 12, true);
             Shown(&message);
             QString read = ReadAsTheyStand({message.lCaption});
             message.PrepareMessage(2, 11, false);
             read += " " + ReadAsTheyStand({message.lCaption});
             message.hide();
             return read;
         },
         "reads reads"},
        // Grounds of ours.
        {"fields, the control of the farming intensity, manual and automatic",
         [&] {
             QStringList read;
             // By hand and automatic, as in the first table, here for the ground the two colours
             // stand on.
             for (const int policy : {-1, 2}) {
                 f.SetAgriculturalPracticesReq(p, y, policy);
                 fields.Prepare();
                 Shown(&fields);
                 read << ReadAsTheyStand({fields.lAuto});
             }
             return read.join(QLatin1Char(' '));
         },
         "reads reads"},
        {"fields, the soil factor at a soil quality of 100, 70, 30 and 10, and the soil trend in its three colours",
         [&] {
             const double kept = f.SoilQuality(p, y);
             QStringList read;
             // The four qualities lead to four different colours, as the table of the turn dialogs
             // further down shows.
             for (const double q : {100.0, 70.0, 30.0, 10.0}) {
                 f.SoilQuality(p, y) = q;
                 fields.Prepare();
                 read << ReadAsTheyStand({fields.lSoilQualityP});
             }
             f.SoilQuality(p, y) = kept;
             // Prepared once more with the old quality, so the trend is measured in a usual state.
             fields.Prepare();
             read << ReadIn({fields.lSoilQualityChange}, {darkBlue, red, {0, 94, 0}});
             return read.join(QLatin1Char(' '));
         },
         "reads reads reads reads reads"},
        {"money shortage, the funds line enough and short, and the cost of the tax policy earned and spent",
         [&] {
             // Brings the budget lines up to date before the window is shown; both lines are then
             // tried in their good and bad colours, whatever the game's funds are.
             fEventsNoMoney->UpdateBudget(true);
             Shown(fEventsNoMoney);
             const QString read = ReadIn({fEventsNoMoney->lCaption}, {{205, 255, 174}, red}) + " " +
                                  ReadIn({fEventsNoMoney->lGDPGrowthModifierCost}, {{0, 128, 64}, red});
             fEventsNoMoney->hide();
             return read;
         },
         "reads reads"},
        {"research, the cost of despotism in red",
         [&] {
             // The red is set by ReadIn, but the line has to be visible for it, and that depends
             // on the state of the game in which the dialog is prepared.
             research.PrepareResearch(1);
             Shown(&research);
             return ReadIn({research.lTechCostUp1}, {{255, 0, 0}});
         },
         "reads"},
        {"turn summary, a growth steady, rising and falling, and the player's ranking in its blue",
         [&] {
             summary.PrepareSummary(p, y);
             Shown(&summary);
             // One cell stands for the colours of growth, and three labels from different blocks
             // of the window for the blue of the player's ranking.
             return ReadIn({summary.row[0][2]}, {darkBlue, {0, 128, 64}, red}) + " " +
                    ReadIn({summary.lG[0][1], summary.lPl[0][1], summary.lS[0][1]}, {{3, 70, 103}});
         },
         "reads reads"},
        {"build statistics, the note on destroyed units in red",
         [&] {
             // Set before the grid is built and filled, as in the table of the turn screen, so
             // that the note is shown.
             f.CapacityLossNoted = 1;
             statistics.BuildGrid();
             statistics.FillGrid();
             Shown(&statistics);
             return ReadAsTheyStand({statistics.lInfo});
         },
         "reads"},
        {"game settings, the line asking for a scenario; the objectives grey, to avoid and to reach",
         [&] {
             fGameSettings->Prepare(QStringLiteral("Single"));
             fGameSettings->SetHostPlayer(QStringLiteral("Ann"));
             Shown(fGameSettings);
             // Read before a scenario is chosen, while the window still asks for one. The click on
             // number 7 then brings objectives, the first of which is tried in the three colours.
             const QString asking = ReadAsTheyStand({fGameSettings->lChooseScenario});
             fGameSettings->bScenarioClick(7);
             QCoreApplication::processEvents();
             const QString read = asking + " " +
                                  ReadIn({fGameSettings->lObjective[0]}, {{128, 128, 128}, red, green});
             fGameSettings->hide();
             return read;
         },
         "reads reads"},
        {"join dialog, the status as it opens, refused and accepted",
         [&] {
             Shown(fJoinGame);
             // The label gets a text of its own, so that there is something to measure whatever
             // the dialog showed before.
             fJoinGame->lStatus->setText(QStringLiteral("Status"));
             const QString read = ReadIn({fJoinGame->lStatus}, {{49, 34, 21}, {255, 0, 0}, green});
             fJoinGame->hide();
             return read;
         },
         "reads"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
}

// The test runs twice, and the names of the runs end in English or German in place of a number.
INSTANTIATE_TEST_SUITE_P(Languages, DrawingContrast, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "English" : "German"); });

// The players list of a game of eight: each player's colour reads where it stands, on the paper or,
// for the player at this machine, on the highlight bar.
TEST_F(DrawingTest, EveryPlayersColourReadsInThePlayersList) {
    // Eight human players with number 7 at this machine, so the list is full and one of the rows
    // carries the highlight bar.
    GameChoice game;
    game.humans = 8;
    game.player = 7;
    StartGameOnScreen(game);
    TfInputData& screen = Screen();
    screen.show();
    QCoreApplication::processEvents();
    std::vector<QWidget*> rows;
    // Players count from 1. Name and score are measured for each, which makes 16 labels, in the
    // colours the list gave them.
    for (int n = 1; n <= 8; ++n)
        for (QLabel* l : {screen.lPlayer[std::size_t(n)], screen.lPlayerScore[std::size_t(n)]}) rows.push_back(l);
    EXPECT_EQ(ReadAsTheyStand(rows).toStdString(), "reads");
}

// Not a test: the windows of the table above at 1024 x 768 for a person to look at. Run with
// --gtest_also_run_disabled_tests, VERDANTH_SHOT_DIR set to a folder of your own, and
// VERDANTH_SHOT_GERMAN set for the German pictures.
class DrawingShot : public EventsTest {
protected:
    // As in DrawingContrast, the start is left to the test, which chooses the language from the
    // environment.
    void SetUp() override { StartTest::SetUp(); }
};

TEST_F(DrawingShot, DISABLED_EnglishAndGerman) {
    const QByteArray out = qgetenv("VERDANTH_SHOT_DIR");
    // Without a folder there is nowhere to write, so the run ends here as skipped and not as
    // failed.
    if (out.isEmpty()) GTEST_SKIP() << "VERDANTH_SHOT_DIR is not set";
    // The variable counts as set whatever it holds, so a value of 0 also gives German pictures.
    const bool german = qEnvironmentVariableIsSet("VERDANTH_SHOT_GERMAN");
    StartUp(german ? "2" : "1");
    StartGame(1960);
    TfFunc& f = F();
    f.IsTerrorism = 1;
    // The same levels as in the research row of the first table, so the research window is
    // pictured with its ban buttons and their frames.
    for (int t = Y(); t <= 2200; ++t)
        for (int a = 0; a <= 4; ++a) f.TechnologyLevel(P(), t, a) = a == 3 ? 10 : 12;
    const shots::Saver save(out.toStdString(), german ? "de" : "en", QColor(0x10, 0x18, 0x1D));

    const std::vector<std::string> events = {"Drought", "GreatDepression", "WelfareRiseDemand", "WarNuclear",
                                             "TerrNuclear", "DeadlyVirus"};
    // Stops the run if the events did not happen, because the clicks below need their rows in the
    // list.
    ASSERT_TRUE(MakeHappen(events));
    fEvents->lCaption->setText(plat::Tr("Year") + QStringLiteral(" 1960. ") +
                               plat::Tr("Another 5 years passed. See what has happened and make the decisions."));
    save(fEvents, "drawing-events-laid-out");
    // One picture per event with its page open, after the picture of the list as first laid out.
    for (const std::string& e : events) {
        ClickRow(e);
        save(fEvents, "drawing-events-" + e);
    }
    ClickRow("Drought");
    // A choice other than the first can bring up further parts of a page, so three events are
    // pictured again with another response.
    Choose("Drought", 1);
    save(fEvents, "drawing-events-Drought-1");
    ClickRow("WarNuclear");
    Choose("WarNuclear", 2);
    save(fEvents, "drawing-events-WarNuclear-2");
    ClickRow("TerrNuclear");
    Choose("TerrNuclear", 2);
    save(fEvents, "drawing-events-TerrNuclear-2");

    TfMessageHistory& letters = shell::LettersWindow();
    ASSERT_TRUE(letters.PrepareGreeting(P(), Y()));
    save(&letters, "drawing-letter");
    ASSERT_TRUE(letters.PrepareDeathNotice(P(), Y(), QStringLiteral("Hunger")));
    save(&letters, "drawing-notice-3");
    // A fresh greeting between the two notices, for the same reason as in the table: the second
    // should not inherit the first one's layout. The numbers in the file names are the notices'
    // lines, three and two.
    ASSERT_TRUE(letters.PrepareGreeting(P(), Y()));
    ASSERT_TRUE(letters.PrepareDeathNotice(P(), Y(), QStringLiteral("War")));
    save(&letters, "drawing-notice-2");

    TfDecision& decision = shell::DecisionDialog();
    decision.PrepareDecision(rules::DecisionKind::PopulationPolicy, true, 0);
    save(&decision, "drawing-decision");

    TfResearch research(f);
    research.PrepareResearch(0);
    save(&research, "drawing-research");

    TfrContentmentGraph chart(f);
    chart.Draw(P(), Y(), QString());
    save(&chart, "drawing-contentment");
}

// The colours of the turn dialogs, the turn screen's figures and the start and setup windows, read
// from the widgets and their pixels in the states that choose them.
TEST_F(DrawingTest, TurnDialogsFiguresAndStartAndSetupWindowsDrawTheColoursTheyAreGiven) {
    StartGame(1960);
    TfFunc& f = F();
    const int p = P();
    const int y = Y();
    TfInputData& screen = Screen();
    TfBuildBiomass fields(f);
    TfTradeDialog trade(f);
    TfBuildSpaceForces fleet(f);
    auto label = [&](const char* name) { return screen.findChild<QLabel*>(QString::fromLatin1(name)); };
    // Without running the events, so rows that judge by pixels do that themselves.
    auto figures = [&] { turn::ShowFigures(screen, f, p, y); };

    const Row rows[] = {
        {"fields, the soil factor at a soil quality of 100, 70, 30 and 10",
         [&] {
             const double kept = f.SoilQuality(p, y);
             QStringList looks;
             // One quality for each of the four colours: green and bold at 100, then blue, orange
             // and red as the soil gets worse.
             for (const double q : {100.0, 70.0, 30.0, 10.0}) {
                 f.SoilQuality(p, y) = q;
                 fields.Prepare();
                 looks << Colour(fields.lSoilQualityP) +
                              (fields.lSoilQualityP->font().bold() ? QStringLiteral(" bold") : QString());
             }
             f.SoilQuality(p, y) = kept;
             return looks.join(QStringLiteral(", "));
         },
         "#005e00 bold, #0000ff, #ffbb77, #ff0000"},
        {"fields, the soil trend at a farming intensity of 100, 150 and 50",
         [&] {
             const double kept = f.GetAgriculturalPractices(p, y);
             const int32_t policy = f.GetAgriculturalPracticesReq(p, y);
             // The policy is set to manual first, so that the intensities written below are the
             // ones the dialog works with. Both the intensity and the policy are restored at the
             // end.
             f.SetAgriculturalPracticesReq(p, y, -1);
             QStringList colours;
             // At 100 the soil keeps its quality and the trend is blue; at 150 it suffers, in red,
             // and at 50 it recovers, in green.
             for (const double intensity : {100.0, 150.0, 50.0}) {
                 f.SetAgriculturalPractices(intensity);
                 fields.Prepare();
                 colours << Colour(fields.lSoilQualityChange);
             }
             f.SetAgriculturalPractices(kept);
             f.SetAgriculturalPracticesReq(p, y, policy);
             return colours.join(QStringLiteral(", "));
         },
         "#0000a0, #ff0909, #005e00"},
        {"trade, the window's ground and the amount's when buying and when selling",
         [&] {
             QStringList grounds;
             // Direction 1 is buying and 2 is selling. The window's ground and the input field's
             // change together, so both are read for each.
             for (const int direction : {1, 2}) {
                 trade.Prepare(direction, 1);
                 Shown(&trade);
                 grounds << Ground(&trade) + " " + Ground(trade.eTrade);
             }
             return grounds.join(QStringLiteral(", "));
         },
         "#bbe4f2 #d5effd, #ffffbf #f3ebbc"},
        {"trade, a surplus",
         [&] {
             trade.Prepare(2, 1);
             Shown(&trade);
             trade.eTrade->setText(QString::number(trade.Maximum()));
             // The start of the line is checked, so the colour is known to belong to a surplus and
             // not to a deficit, whose text stands in the same label.
             EXPECT_TRUE(trade.lTradeGrowth->text().startsWith(plat::Tr("Trade surplus enhances GDP growth by +")));
             return Colour(trade.lTradeGrowth);
         },
         "#008040"},
        {"space fleet, not ready and ready: the caption, the total and the requirement",
         [&] {
             QStringList states;
             const int32_t kept = f.SpaceDefencesRequired;
             for (const int32_t required : {1000, 0}) {
                 f.SpaceDefencesRequired = required;
                 fleet.Refresh();
                 Shown(&fleet);
                 // The caption is looked for in the pixels in the colour its palette names, as it
                 // stands on the title bar's picture. The other two are read from the palette.
                 states << DrawnIn(fleet.lCaption, fleet.lCaption->palette().color(QPalette::WindowText)) + " " +
                               Colour(fleet.lTot) + " " + Colour(fleet.lReq);
             }
             f.SpaceDefencesRequired = kept;
             return states.join(QStringLiteral(", "));
         },
         "#ff0909 #ff0909 #ff0909, #aaff9d #008040 #008040"},
        {"turn screen, a debt, savings and the button that withdraws them",
         [&] {
             Shown(&screen);
             const double kept = f.Debt(p, y);
             // Positive is a debt, shown in warning red; the -300 below is savings, shown in
             // green.
             f.Debt(p, y) = 500;
             figures();
             const QString debt = Colour(label("lDebt"));
             f.Debt(p, y) = -300;
             figures();
             // The bank button is judged by its pixels, so its new caption has to be painted
             // first.
             QCoreApplication::processEvents();
             const QString savings =
                 Colour(label("lDebt")) + " " +
                 DrawnIn(screen.findChild<QWidget*>(QStringLiteral("bBorrow")), {38, 226, 29});
             f.Debt(p, y) = kept;
             figures();
             return debt + ", " + savings;
         },
         "#e10000, #008000 #26e21d"},
        {"turn screen, the budget column: a cost and the funds",
         [&] {
             figures();
             // Both labels come from the same refresh: a cost is drawn in the budget column's red
             // and the funds in its green, paler tones than the ones for debt and savings because
             // the column lies on a dark picture.
             return Colour(label("lFundsSpendCat1")) + " " + Colour(label("lAvailableFunds"));
         },
         "#e79696 #469922"},
        {"turn screen, the farming intensity below 99 and no food trade",
         [&] {
             const double kept = f.GetAgriculturalPractices(p, y);
             // An intensity of 60 is below the limit and so drawn in dark green. The food trade in
             // the same text is blue because there is none.
             f.SetAgriculturalPractices(60);
             figures();
             const QString colours = Colour(label("lFarmingIntensity_G")) + " " + Colour(label("lFoodImpExp_G"));
             f.SetAgriculturalPractices(kept);
             figures();
             return colours;
         },
         "#005b00 #0000a0"},
        {"background window, its ground", [&] { return fBackground->palette().color(QPalette::Window).name(); },
         "#273334"},
        {"game settings, the line asking for a scenario",
         [&] {
             fGameSettings->Prepare(QStringLiteral("Single"));
             fGameSettings->SetHostPlayer(QStringLiteral("Ann"));
             // No scenario has been chosen yet, so the line is on the screen and its red can be
             // looked for in the pixels.
             Shown(fGameSettings);
             const QString drawn = DrawnIn(fGameSettings->lChooseScenario, {255, 9, 9});
             fGameSettings->hide();
             return drawn;
         },
         "#ff0909"},
        {"join dialog, the status as it opens and after a refusal",
         [&] {
             Shown(fJoinGame);
             const QString opened = DrawnIn(fJoinGame->lStatus, {49, 34, 21});
             // A new, empty folder holds no game to join, so the start must be refused. The object
             // has to live until the click below, as the folder belongs to it.
             const TempDir unprepared;
             fJoinGame->deDirectory->setText(QString::fromStdString(unprepared.Path()));
             // The click reports the refusal by returning false and turns the status red, which
             // the next line looks for.
             EXPECT_FALSE(fJoinGame->bStartClick());
             const QString refused = DrawnIn(fJoinGame->lStatus, {255, 0, 0});
             fJoinGame->hide();
             return opened + ", " + refused;
         },
         "#312215, #ff0000"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.read().toStdString(), row.expected.toStdString()) << row.what;
}

}  // namespace
