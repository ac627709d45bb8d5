// The turn screen with the bank, trade, fields and research dialogs and the research message over it,
// as a player sees them on a 1024x768 display, in English and German: run under a display
// (DISPLAY set, QT_QPA_PLATFORM=xcb) as bank-screen-shots <folder>. Not a test.
#include "ScreenFixture.h"

#include "model/TfFunc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "turn/TfBuildBiomass.h"
#include "turn/TfInputData.h"
#include "turn/TfLoansDialog.h"
#include "turn/TfMessageResearch.h"
#include "turn/TfResearch.h"
#include "turn/TfTradeDialog.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include <iostream>

namespace {

class Shots : public TurnTest {
public:
    void TestBody() override {}
    void Take(const std::string& out, const char* language, const std::string& suffix) {
        StartTest::SetUp();
        StartUp(language);
        StartGameOnScreen();
        TfFunc& f = *fFunc;
        // The program makes these dialogs when the turn screen first opens them.
        if (!fLoansDialog) fLoansDialog = new TfLoansDialog(f);
        if (!fTradeDialog) fTradeDialog = new TfTradeDialog(f);
        if (!fBuildBiomass) fBuildBiomass = new TfBuildBiomass(f);
        if (!fResearch) fResearch = new TfResearch(f);
        if (!fMessageResearch) fMessageResearch = new TfMessageResearch(f);
        const int p = Screen().Player();
        const int y = Screen().Year();
        auto save = [&](QWidget* w, const std::string& name) {
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
            w->show();
            w->raise();
            for (int i = 0; i < 20; ++i) {
                QApplication::processEvents();
                QThread::msleep(20);
            }
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(out + "/screen-" + name + "-" + suffix + ".png"));
            w->hide();
        };
        fLoansDialog->Prepare(1, f.GetDebt(p, y), f.GetGDP(p, y, true));
        save(fLoansDialog, "bank");
        fTradeDialog->Prepare(2, 3);
        save(fTradeDialog, "trade");
        fTradeDialog->Prepare(1, 1);
        save(fTradeDialog, "trade-buy");
        fBuildBiomass->Prepare();
        fBuildBiomass->slFieldsArea->setValue(fBuildBiomass->slFieldsArea->value() + 10);
        save(fBuildBiomass, "fields");
        fBuildBiomass->done(plat::mrCancel);
        fResearch->PrepareResearch(4);
        if (fResearch->TreeShown()) fResearch->bTechLegendClick();
        save(fResearch, "research");
        // As a player opens it: the dialog comes up centred with the tree closed, then the tree
        // opens and an entry of it is clicked.
        {
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            fResearch->move(screen.center() - QPoint(fResearch->width() / 2, fResearch->height() / 2));
            fResearch->show();
            fResearch->raise();
            QApplication::processEvents();
            fResearch->bTechLegend->click();
            fResearch->treeButtons.at({4, 13})->click();
            for (int i = 0; i < 20; ++i) {
                QApplication::processEvents();
                QThread::msleep(20);
            }
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromStdString(out + "/screen-research-tree-" + suffix + ".png"));
            fResearch->hide();
        }
        fResearch->bTechLegendClick();
        fMessageResearch->PrepareMessage(4, 13, true);
        save(fMessageResearch, "message");
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    plat::Application app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: bank-screen-shots <folder>\n";
        return 2;
    }
    for (const auto& [language, suffix] : {std::pair{"1", "en"}, std::pair{"2", "de"}}) {
        Shots shots;
        shots.Take(argv[1], language, suffix);
    }
    return 0;
}
