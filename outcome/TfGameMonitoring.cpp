// The monitoring window: loading a game from its file, catching up with its folder, the check.
#include "outcome/TfGameMonitoring.h"

#include "model/TfFunc.h"
#include "outcome/ContestPackage.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileChoosers.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilders.h"
#include "platform/ui/WindowServices.h"
#include "setup/SessionWidgets.h"
#include "setup/TfInitGame.h"
#include "shell/TfUtil.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

// Follows a game from its file: loads it, brings the model up to the last complete year and
// redraws scores, statistics and contentment charts. Prepare leaves the window empty, and the
// first show event queues the file choice. An accepted file goes through feGameFileAfterDialog,
// which loads the game into the shared model and ends in Refresh. The Refresh button runs that
// last step again without loading the file anew. FPlayers and FLastCompleteYear, set on that path,
// also feed the base window through the overrides in the header.
TfGameMonitoring* fGameMonitoring = nullptr;

using plat::Tr;

TfGameMonitoring::TfGameMonitoring(TfFunc& model, TfInitGame& init, QWidget* parent)
    : outcome::ResultsWindow(model, QStringLiteral("TfGameMonitoring"), false, parent), init_(init) {
    feGameFile = new QLineEdit(this);
    feGameFile->setObjectName(QStringLiteral("feGameFile"));
    feGameFile->setGeometry(10, 692, 330, 28);
    feGameFile->setReadOnly(true);
    bBrowse = new QToolButton(this);
    bBrowse->setObjectName(QStringLiteral("bBrowse"));
    bBrowse->setGeometry(344, 692, 32, 28);
    PlaceSlider(400, 420);
    bBrowse->setText(QStringLiteral("..."));
    connect(bBrowse, &QToolButton::clicked, this, plat::Guarded([this] { ChooseGameFile(); }));

    iRefresh = new QLabel(this);
    iRefresh->setObjectName(QStringLiteral("iRefresh"));
    iRefresh->setGeometry(626, 33, 130, 28);
    SetPicture(iRefresh, QStringLiteral("ButtonBackgroundStandard.jpg"));
    // The button takes the picture label's exact rectangle and is created after it, so it lies on
    // top. The two are hidden and shown as a pair.
    bRefresh = plat::ui::MakeStandardButton(this, "bRefresh", QStringLiteral("Refresh"), iRefresh->geometry());
    iVerifyGameFiles = new QLabel(this);
    iVerifyGameFiles->setObjectName(QStringLiteral("iVerifyGameFiles"));
    iVerifyGameFiles->setGeometry(762, 33, kWidth - 762 - 10, 28);
    SetPicture(iVerifyGameFiles, QStringLiteral("ButtonBackgroundStandard.jpg"));
    bVerifyGameFiles = plat::ui::MakeStandardButton(this, "bVerifyGameFiles", QStringLiteral("Verify game files"),
                                                    iVerifyGameFiles->geometry());
    connect(bRefresh, &QPushButton::clicked, this, plat::Guarded([this] { Refresh(); }));
    connect(bVerifyGameFiles, &QPushButton::clicked, this, plat::Guarded([this] { bVerifyGameFilesClick(); }));
    connect(bClose, &QToolButton::clicked, this, plat::Guarded([this] { done(plat::mrCancel); }));

    // The demographic panel's title names its player, chosen from the menu under the arrow.
    lPopTitle = lPopulationI;
    // No new label is made here: lPopTitle is a second name for lPopulationI, so renaming,
    // resizing or hiding one does the same to the other.
    lPopTitle->setObjectName(QStringLiteral("lPopTitle"));
    lPopTitle->setGeometry(lPopTitle->x(), lPopTitle->y(), lPopTitle->width() - 30, lPopTitle->height());
    bVariableTitle = new QToolButton(lPopTitle->parentWidget());
    bVariableTitle->setObjectName(QStringLiteral("bVariableTitle"));
    // The label gave up 30 pixels for this button. With x 100 and width 200 it shrinks to 170, its
    // right() is 269, and the 24-pixel button starts at 273 and ends inside the old width.
    bVariableTitle->setGeometry(lPopTitle->geometry().right() + 4, lPopTitle->y(), 24, 24);
    bVariableTitle->setArrowType(Qt::DownArrow);
    pmGraphList = new QMenu(this);
    pmGraphList->setObjectName(QStringLiteral("pmGraphList"));
    // Entries count from 1 like the players, so miP[0] stays null. Their texts are empty until
    // AfterScores fills them in.
    for (int n = 1; n <= 8; ++n) {
        QAction* a = pmGraphList->addAction(QString());
        a->setObjectName(QStringLiteral("miP%1").arg(n));
        connect(a, &QAction::triggered, this, plat::Guarded([this, n] { miPClick(n); }));
        miP[std::size_t(n)] = a;
    }
    plat::SetPopupMenu(bVariableTitle, pmGraphList);
    connect(bVariableTitle, &QToolButton::clicked, this, plat::Guarded([this] { fUtil->PopupDropDown(bVariableTitle); }));
    lYourScoreC->hide();
    lScore->hide();
}

void TfGameMonitoring::Prepare() {
    const QString settings = TfUtil::SettingsFile();
    const QString remembered = fUtil->ReadIni(settings, QString::fromLatin1(plat::settings::kGeneral),
                                              QString::fromLatin1(plat::settings::kGameMonitoringDir));
    // The remembered folder is used only while it still exists as a directory; otherwise the
    // choice starts in GamesDir under the program's folder.
    startFolder_ = !remembered.isEmpty() && QFileInfo(remembered).isDir()
                       ? remembered
                       : QString::fromStdString(plat::JoinPath(plat::ProgramDir(), "GamesDir")) + QStringLiteral("/");
    feGameFile->setText(startFolder_);
    FDemographicsPlayer = 1;
    pYourScore->hide();
    SetPicture(i1, QStringLiteral("MainSplash.jpg"));
    lCaption->setText(Tr("Game monitoring"));
    for (QWidget* w : std::initializer_list<QWidget*>{pG_Final, pG_Score, pG_Stats, bRefresh, iRefresh}) w->hide();
    pGClick(pG_Final);
    // Until a game is loaded the Final page shows only its picture.
    for (QWidget* w : std::initializer_list<QWidget*>{pScores, pYourScore}) w->hide();
}

void TfGameMonitoring::showEvent(QShowEvent* event) {
    outcome::ResultsWindow::showEvent(event);
    // Each opening starts with the choice of a game, as soon as the window is up.
    if (!FActivated) {
        // Set before the timer fires, so another show event during the same opening queues no
        // second dialog. done() clears it for the next opening.
        FActivated = true;
        QTimer::singleShot(0, this, plat::Guarded([this] { ChooseGameFile(); }));
    }
}

void TfGameMonitoring::done(int result) {
    FActivated = false;
    yearChanging_ = false;
    // The chart choices are read again at the next opening.
    infoGraphLoaded_ = false;
    outcome::ResultsWindow::done(result);
}

void TfGameMonitoring::ChooseGameFile() {
    QString file;
    // The dialog gets only the part of the filter before the bar: "Verdanth files (*.qxv)|*.qxv"
    // becomes "Verdanth files (*.qxv)".
    if (chooser_)
        file = chooser_(startFolder_);
    else
        file = plat::ui::ChooseFileToOpen(this, Tr("Select game file"), startFolder_,
                                          Tr("Verdanth files (*.qxv)|*.qxv").section('|', 0, 0));
    feGameFileAfterDialog(file, !file.isEmpty());
}

// A cancelled choice changes nothing, so a game loaded earlier stays on display. Otherwise the
// order matters: the player count and end year can be read only after InitGameFromFile, and
// Refresh needs both the loaded game and FPlayers.
void TfGameMonitoring::feGameFileAfterDialog(const QString& fileName, bool accepted) {
    if (!accepted) return;
    TfFunc& f = model_;
    feGameFile->setText(fileName);
    const QString folder = QFileInfo(fileName).absolutePath();
    // Stored before the load, so the next opening starts in this folder however the load turns
    // out.
    fUtil->WriteIni(TfUtil::SettingsFile(), QString::fromLatin1(plat::settings::kGeneral),
                    QString::fromLatin1(plat::settings::kGameMonitoringDir), folder);
    startFolder_ = folder;
    FEventsPlayer = 1;
    f.SetCurrentPlayer(1);
    init_.InitGameFromFile(fileName.toStdString());
    FPlayers = f.GetGameMode();
    // The choice may come from a larger game: with player 5 selected and a three-player game
    // loaded, it falls back to player 1.
    if (FPlayers < FDemographicsPlayer) FDemographicsPlayer = 1;
    // The model stands at the game's end year while CatchUpYears runs; Refresh then moves it to
    // the open turn.
    f.SetCurrentYear(f.GetEndYear());
    Refresh();
    bVerifyGameFiles->setVisible(FPlayers == 1);
    iVerifyGameFiles->setVisible(FPlayers == 1);
}

void TfGameMonitoring::Refresh() {
    TfFunc& f = model_;
    {
        plat::BusyCursor busy;
        FLastCompleteYear = f.CatchUpYears();
        // The turn the players have open: the one after the last complete year, or the first
        // while none is complete, whose scores their screens show.
        f.SetCurrentYear(f.OpenTurnYear() > f.GetStartYear() ? FLastCompleteYear + 5 : f.GetStartYear());
        {
            // Marks the slider's move as made by the code, not the user. The inner block ends the
            // guard before the pages are drawn.
            plat::FlagGuard guard(yearChanging_);
            slYear->setValue(FLastCompleteYear);
        }
        lCurrentYear->setText(QString::number(FLastCompleteYear));
        for (QWidget* w : std::initializer_list<QWidget*>{pG_Final, pG_Score, pG_Stats, bRefresh, iRefresh}) w->show();
        ShowStats();
        ShowContentmentGraphs();
        ShowScores();
        pGClick(pG_Score);
        // Clicked last, so the Final page is the one left open.
        pGClick(pG_Final);
    }
    setWindowTitle(Tr("Verdanth; "));
}

// Shows again the panels Prepare hid. The menu copies the names from the lPlayer labels, so these
// must be filled first; in a three-player game entries 1 to 3 appear and 4 to 8 are hidden.
void TfGameMonitoring::AfterScores() {
    pScores->show();
    pYourScore->show();
    for (int n = 1; n <= 8; ++n) {
        const bool on = n <= FPlayers;
        miP[std::size_t(n)]->setVisible(on);
        if (on) miP[std::size_t(n)]->setText(lPlayer[std::size_t(n)]->text());
    }
}

QString TfGameMonitoring::ResponseText(const std::string& text) const { return Tr(text); }

// Changes only whose demographics are shown. The events stay with FEventsPlayer, and neither
// scores nor charts are redrawn.
void TfGameMonitoring::miPClick(int player) {
    FDemographicsPlayer = player;
    ShowStats();
}

void TfGameMonitoring::bVerifyGameFilesClick() {
    // The check uses the year found by the latest Refresh, so a year completed since then counts
    // only after another one.
    const outcome::contest::CheckResult r = outcome::contest::CheckPackage(model_, FLastCompleteYear);
    fUtil->MessageBox(r.message, r.kind, 4, 0);
}
