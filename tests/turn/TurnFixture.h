// A program folder and a game for the end-of-turn tests: the built pictures and translations,
// fixture region data, the shell's service windows, and a turn screen stand-in that records what
// the end of turn asks of it. Message boxes and the turn summary are answered as they come up.
#pragma once

#include "RegionFileFixture.h"
#include "../platform/ProgramFolder.h"

#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/TfInitGame.h"
#include "shell/GameWindows.h"
#include "shell/ProgramServices.h"
#include "shell/TTranslatorClass.h"
#include "shell/TfMessageDlgQXV.h"
#include "shell/TfUtil.h"
#include "shell/TfWait.h"
#include "turn/EndOfTurn.h"
#include "turn/TfEconomyStats.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace turntest {

// What the end of turn did to the screen, in order.
struct ScreenLog {
    std::vector<vd::RefreshMode> refreshes;
    std::vector<std::string> calls;
};

// A plain window with the status line, and the access the turn screen gives: each call is
// logged; a refresh recalculates the model as the screen's refresh does.
class ScreenStandIn {
public:
    explicit ScreenStandIn(TfFunc& model) : model_(model) {
        window.setObjectName(QStringLiteral("TfInputData"));
        status = new QLabel(&window);
        status->setObjectName(QStringLiteral("lStatus"));
        status->setGeometry(0, 0, 600, 20);
        access.window = &window;
        access.refresh = [this](vd::RefreshMode mode) {
            log.refreshes.push_back(mode);
            if (model_.StateDiffersFromSnapshot(1)) {
                model_.Recalculate(model_.CurrentPlayer, model_.CurrentYear, true);
                if (mode != vd::RefreshMode::Recalculate) model_.SnapshotState("Save", 1);
            }
        };
        access.showWindowButtons = [this](bool on) { log.calls.push_back(on ? "buttons" : "no buttons"); };
        access.showWaitingForPlayers = [this](bool on) {
            log.calls.push_back(on ? "waiting" : "not waiting");
            if (!on) status->clear();
        };
        access.enableNextTurn = [this](bool on) { log.calls.push_back(on ? "next on" : "next off"); };
        access.reminderTimer = [this](bool on) { log.calls.push_back(on ? "timer on" : "timer off"); };
        access.showResearchMessage = [this](int area, int level, bool rising) {
            log.calls.push_back("research " + std::to_string(area) + " " + std::to_string(level) +
                                (rising ? " up" : " down"));
        };
        access.newTurnShown = [this] { log.calls.push_back("new turn"); };
        access.showCurrentTurn = [this] { log.calls.push_back("current turn " + std::to_string(model_.CurrentYear)); };
    }

    QWidget window;
    QLabel* status;
    turn::TurnScreenAccess access;
    ScreenLog log;

private:
    TfFunc& model_;
};

// Answers every message box and closes every turn summary as they come up. Each box's text and
// Yes caption are kept; the answers are given in order, and a box beyond them is a failure
// (answered No) unless every further box is to be answered Yes.
class Answerer : public QObject {
public:
    explicit Answerer(std::vector<bool> answers = {}, bool yesBeyond = false)
        : answers_(std::move(answers)), yesBeyond_(yesBeyond) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.start();
    }
    std::vector<QString> texts;
    std::vector<QString> yesCaptions;
    std::vector<QString> noCaptions;
    int summaries = 0;
    std::vector<int> summaryYears;
    // Called while a summary is up, before it is closed.
    std::function<void(TfEconomyStats&)> onSummary;
    // Called while a message box is up, before it is answered.
    std::function<void(TfMessageDlgQXV&)> onBox;

private:
    void Tick() {
        if (fMessageDlgQXV && fMessageDlgQXV->isVisible()) {
            texts.push_back(fMessageDlgQXV->lText->text());
            yesCaptions.push_back(fMessageDlgQXV->bYes->text());
            noCaptions.push_back(fMessageDlgQXV->bNo->text());
            if (onBox) onBox(*fMessageDlgQXV);
            bool yes = false;
            if (next_ < answers_.size())
                yes = answers_[next_++];
            else if (yesBeyond_)
                yes = true;
            else
                ADD_FAILURE() << "unexpected box: " << texts.back().toStdString();
            if (fMessageDlgQXV->pOK->isVisible())
                fMessageDlgQXV->bOK->click();
            else
                (yes ? fMessageDlgQXV->bYes : fMessageDlgQXV->bNo)->click();
            return;
        }
        if (fEconomyStats && fEconomyStats->isVisible()) {
            ++summaries;
            summaryYears.push_back(fEconomyStats->lAfter->text().toInt());
            if (onSummary) onSummary(*fEconomyStats);
            fEconomyStats->bOK->click();
        }
    }
    std::vector<bool> answers_;
    bool yesBeyond_;
    std::size_t next_ = 0;
    QTimer timer_;
};

class TurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        CopyProgramFolder(dir);
        vd::testing::WriteRegionFiles(dir.File("DataDefs"));
        plat::SetProgramDir(dir.Path());
        TfFunc::SetDocumentsDir(dir.File("docs"));
        plat::SetUserKeyStoreFile(dir.File("keys.ini"));
        fUtil = new TfUtil();
        fMessageDlgQXV = new TfMessageDlgQXV();
        fWait = new TfWait();
        turn::SetPollInterval(5);
        TfFunc::SetRandomDrawSeed(5);
    }

    void TearDown() override {
        shell::RegisteredGameWindows() = {};
        delete fEconomyStats;
        fEconomyStats = nullptr;
        shell::EndWindowServices();
        plat::SetProgramDir("");
        TfFunc::SetDocumentsDir("");
        plat::SetUserKeyStoreFile("");
    }

    void ChooseLanguage(const char* n) {
        plat::WriteIni(dir.File("Add/QXVSettings.ini"), "General", "Language", n);
        fUtil->StartTranslator();
    }

    // A single player's game of the free scenario on Europe (or the whole world), built by the
    // real builder in the test's own games folder and begun as the start screen begins it.
    std::unique_ptr<TfFunc> SinglePlayerGame(int start, int end, bool world = false,
                                             const std::string& id = "2026-01-02-10-00-00") {
        vd::testing::GameFileOptions o;
        o.sessionId = id;
        o.startYear = start;
        o.endYear = end;
        o.world = world;
        const std::string games = dir.File("Games");
        std::filesystem::create_directories(games);
        const std::string file = vd::GameFilePath(games, id);
        vd::testing::WriteSinglePlayerGameFile(file, o);
        return Begin(file, 1);
    }

    // Builds the game of the file as the player of the slot, begins its first turn and takes the
    // screen's snapshot.
    std::unique_ptr<TfFunc> Begin(const std::string& gameFile, int slot) {
        auto f = std::make_unique<TfFunc>();
        f->SetIsHost(slot == 1);
        f->SetCurrentPlayer(slot);
        TfInitGame init(*f);
        init.SetRegionDataDir(dir.File("DataDefs"));
        init.InitGameFromFile(gameFile);
        f->BeginTurn();
        f->UpdatePlantUnitCosts(true);
        f->Recalculate(f->CurrentPlayer, f->CurrentYear, true);
        f->SnapshotState("Save", 1);
        return f;
    }

    TempDir dir;
};

}  // namespace turntest
