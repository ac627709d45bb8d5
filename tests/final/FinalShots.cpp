// Pictures of the letters, the final score's tabs, the archive dialog and the monitoring window
// for a person to look at, in English and German, each on a 1024x768 screen, written as PNG files
// into the folder given. Not a test.
#include "FinalFixture.h"
#include "Shots.h"

#include "outcome/TfFinalScore.h"
#include "outcome/TfGameMonitoring.h"
#include "outcome/TfSaveGameFiles.h"

#include <QApplication>

namespace {

class Shots : public finaltest::FinalTest {
public:
    void TestBody() override {}
    void Take(const std::string& out) {
        SetUp();
        plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
        shots::InEachLanguage(out, [&](const char* language) { ChooseLanguage(language); },
                              [&](const shots::Saver& save, const std::string& suffix) {
            auto f = SinglePlayerGame(1900, 1940, false, "Shots-" + suffix);
            TfMessageHistory& letters = MakeLetters(*f);
            letters.PrepareGreeting(1, 1900);
            save(&letters, "letter-first");
            PlayToTheEnd(*f);
            letters.PrepareDeathNotice(1, 1935, QStringLiteral("WarNuclear"));
            save(&letters, "letter-notice");
            letters.PrepareGreeting(1, 1930);
            save(&letters, "letter-1930");

            auto* score = new TfFinalScore(*f);
            score->Prepare();
            for (auto [tab, name] : std::vector<std::pair<QFrame*, const char*>>{
                     {score->pG_Final, "final"}, {score->pG_Histories, "histories"}, {score->pG_Score, "score"},
                     {score->pG_Stats, "stats"}}) {
                score->pGClick(tab);
                save(score, std::string("finalscore-") + name);
            }
            // The events of the last year of the game that had any, with the chances they had.
            for (int y = score->FLastYear; y >= f->StartYear; y -= 5) {
                if (f->SLVisibleAction.At(1, y).empty()) continue;
                score->slYear->setValue(y);
                save(score, "finalscore-stats-events");
                break;
            }
            // A year of events whose lines are longer than their panels, and the responses chosen.
            f->SLVisibleAction.At(1, 1900) = {"TerrNuclear_Other", "Consumerism", "OceanAcidity",
                                              "RunFactoriesWhenEnergyAvailable", "Drought"};
            f->SLVisibleActionT.At(1, 1900) = {plat::Tr("Increase security level").toStdString(),
                                               plat::Tr("Proceed with current policy").toStdString(), "", "",
                                               plat::Tr("Do nothing").toStdString()};
            score->slYear->setValue(1900);
            save(score, "finalscore-stats-long");
            // Back on the first tab, which now carries the contest strip along its bottom edge.
            score->pGClick(score->pG_Final);
            save(score, "finalscore-final-strip");
            // The score graphs of five and of eight players.
            for (int players : {5, 8}) {
                f->GameMode = players;
                for (int n = 2; n <= players; ++n) f->PlayerNames(n) = "Player " + std::to_string(n);
                score->Prepare();
                score->pGClick(score->pG_Score);
                save(score, "finalscore-score-" + std::to_string(players));
            }
            f->GameMode = 1;
            auto* archive = new TfSaveGameFiles(*f);
            save(archive, "archive");

            auto watcher = std::make_unique<TfFunc>();
            TfInitGame init(*watcher);
            init.SetRegionDataDir(dir.File("DataDefs"));
            auto* monitor = new TfGameMonitoring(*watcher, init);
            monitor->SetFileChooser([](const QString&) { return QString(); });
            monitor->Prepare();
            save(monitor, "monitoring-empty");
            // The file chooser over the empty window, on a screen of 1024 x 768, as a player sees it.
            monitor->SetFileChooser(nullptr);
            save.Chooser(monitor, "monitoring-file-chooser", [&] { monitor->ChooseGameFile(); });
            monitor->SetFileChooser([](const QString&) { return QString(); });
            monitor->feGameFileAfterDialog(QString::fromStdString(f->GameDir + f->GameName + ".qxv"), true);
            for (auto [tab, name] : std::vector<std::pair<QFrame*, const char*>>{
                     {monitor->pG_Final, "final"}, {monitor->pG_Score, "score"}, {monitor->pG_Stats, "stats"}}) {
                monitor->pGClick(tab);
                save(monitor, std::string("monitoring-") + name);
            }
            delete monitor;
            delete archive;
            delete score;
        }, QColor(0x10, 0x18, 0x1D));
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return shots::Main(argc, argv, "final-shots", [](const std::string& folder) { Shots().Take(folder); });
}
