// Pictures of the game setup's windows for a person to look at, in English and German, written as
// PNG files into the folder given, each on a screen of 1024 x 768: the host's directory row, the
// host's lobby with two players joined, the folder chooser, the objectives box of every scenario,
// the save slots, the settings details and the message box of a game that cannot be built from its
// files. Not a test.
#include "SetupUiFixture.h"
#include "Shots.h"

#include "model/ModelServices.h"
#include "platform/Translation.h"
#include "platform/ui/Controls.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"
#include "setup/SessionWidgets.h"
#include "setup/TfGameSettings.h"
#include "setup/TfGamesList.h"
#include "setup/TfInitGame.h"
#include "setup/TfJoinGame.h"
#include "setup/TfObjectives.h"
#include "setup/TfSettingsDetails.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

class Shots : public SetupUiTest {
public:
    void TestBody() override {}
    void Take(const std::string& out) {
        SetUp();
        plat::SetPlayerNameSource([] { return QStringLiteral("Helga"); });
        // The model names the scenario and region through the program's table, as in the program.
        struct TranslatingServices : vd::ModelServices {
            std::string Translate(const std::string& text) override { return plat::Translate(text); }
        };
        static TranslatingServices translating;
        model->SetServices(&translating);
        shots::InEachLanguage(
            out, [&](const char* language) { ChooseLanguage(language); },
            [&](const shots::Saver& save, const std::string& suffix) {
                // The lobby: the host prepared, two players joined, one placed on Russia.
                const std::string share = dir.File("share-" + suffix);
                std::filesystem::create_directories(share);
                TfJoinGame hostJoin(*model);
                TfSettingsDetails details;
                TfGameSettings host(*model, hostJoin, details);
                host.Prepare(QStringLiteral("HostMultiplayer"));
                host.SetHostPlayer(QStringLiteral("Helga"));
                host.show();
                host.deDirectory->setText(QString::fromStdString(share));
                // The host's directory row before the session is prepared.
                save(&host, "host-directory");
                host.show();
                QTest::mouseClick(host.bPrepare, Qt::LeftButton);
                std::vector<std::unique_ptr<TfFunc>> models;
                std::vector<std::unique_ptr<TfJoinGame>> joiners;
                for (const char* name : {"Dora", "Jamal"}) {
                    models.push_back(NewModel());
                    joiners.push_back(std::make_unique<TfJoinGame>(*models.back()));
                    joiners.back()->SetPlayerName(QString::fromLatin1(name));
                    joiners.back()->open();
                    joiners.back()->deDirectory->setText(QString::fromStdString(share));
                    QTest::mouseClick(joiners.back()->bJoin, Qt::LeftButton);
                    joiners.back()->hide();
                }
                host.Timer1Timer();
                QTest::mouseClick(host.bScenario7, Qt::LeftButton);
                host.cbPlayer[1]->SetItemIndex(host.cbPlayer[1]->findData(QStringLiteral("Helga")), true);
                host.cbPlayer[6]->SetItemIndex(host.cbPlayer[6]->findData(QStringLiteral("Dora")), true);
                host.hide();
                save(&host, "lobby");
                // The oil crisis's and the energy crisis's lines, each two sentences on two lines.
                QTest::mouseClick(host.bScenario2, Qt::LeftButton);
                host.hide();
                save(&host, "lobby-2");
                QTest::mouseClick(host.bScenario3, Qt::LeftButton);
                host.hide();
                save(&host, "lobby-3");
                QTest::mouseClick(host.bScenario7, Qt::LeftButton);
                host.hide();
                // The folder chooser over a joiner's window, on a screen of 1024 x 768, as a player
                // sees it.
                {
                    TfJoinGame& joiner = *joiners.front();
                    save.Chooser(&joiner, "folder-chooser",
                                 [&] { joiner.deDirectory->findChild<QAction*>(QStringLiteral("aBrowse"))->trigger(); },
                                 QColor(0x10, 0x18, 0x1D));
                }
                for (auto& j : joiners) j->done(plat::mrCancel);

                // The objectives of the asteroid game, as the game file keeps them.
                model->GameDir = dir.Path() + "/";
                model->GameName = "objectives-" + suffix;
                model->Scenario = 7;
                model->StartYear = 1900;
                model->EndYear = 2200;
                model->PlayerNames(1) = "Helga";
                model->SetCurrentPlayer(1);
                dir.Write("objectives-" + suffix + ".qxv",
                          "[Game]\r\nDescr 1=Nemesis - a giant, over 100-km asteroid is on a collision course with Earth.\r\n"
                          "Descr 2=No higher form of life will survive the impact - including us.\r\n"
                          "Descr 3=Will the humans stop the Armageddon or will we go the way of the dinosaurs?\r\n"
                          "Descr 4=Humanity unites: higher stability, revenues and technological progress.\r\n"
                          "Objective 1=Objective: Build powerful space fleet and destroy the asteroid.\r\n"
                          "Objective 2=All players together must spend 5000000 on space fleet.\r\n"
                          "Objective 3=Secondary objective: maximise quality of life.\r\n"
                          "Objective 1 Color=2\r\nObjective 2 Color=2\r\nObjective 3 Color=2\r\n");
                TfObjectives objectives(*model);
                save(&objectives, "objectives");
                // Every other scenario's lines as the catalogue gives them.
                for (const vd::ScenarioEntry& entry : vd::ScenarioCatalogue()) {
                    if (entry.number == 7) continue;
                    std::string file = "[Game]\r\n";
                    for (std::size_t i = 0; i < entry.descr.size(); ++i)
                        file += "Descr " + std::to_string(i + 1) + "=" + entry.descr[i] + "\r\n";
                    for (std::size_t i = 0; i < entry.objectives.size(); ++i)
                        file += "Objective " + std::to_string(i + 1) + "=" + entry.objectives[i] + "\r\nObjective " +
                                std::to_string(i + 1) + " Color=" + std::to_string(entry.objectiveColours[i]) + "\r\n";
                    model->Scenario = entry.number;
                    dir.Write("objectives-" + suffix + ".qxv", file);
                    TfObjectives other(*model);
                    save(&other, "objectives-" + std::to_string(entry.number));
                }
                model->Scenario = 7;

                // The save slots, one of them taken; and the settings details.
                plat::WriteIni(Settings(), "Games", "2N", "Helga");
                plat::WriteIni(Settings(), "Games", "2S", dir.File("g.qxv"));
                TfGamesList slotDialog(*model);
                slotDialog.Init(TfGamesList::kSave);
                save(&slotDialog, "slots-save");
                slotDialog.Init(TfGamesList::kLoad);
                save(&slotDialog, "slots-load");
                save(&details, "settings-details");

                // A game that cannot be built, as the program reports it: a game name that is
                // not safe, then a region whose data file is missing (this folder has none).
                for (const auto& [name, sessionId] : {std::pair<const char*, const char*>{"setup-error-name", "../away"},
                                                      {"setup-error-region", "fine"}}) {
                    const std::string file = dir.File(std::string(name) + "-" + suffix + ".qxv");
                    vd::WriteGameFile(file, vd::SinglePlayerGame(*vd::FindScenario(5), 1950, 2200, 0, false, "Helga",
                                                                 sessionId, kTestVersion));
                    model->SetCurrentPlayer(1);
                    TfInitGame build(*model);
                    try {
                        build.InitGameFromFile(file);
                    } catch (const std::exception& e) {
                        fMessageDlgQXV->Prepare(plat::Tr(e.what()), 1, 4);
                        save(fMessageDlgQXV, name);
                    }
                }
                // A game that ended before anything of it was saved, as Continue refuses it.
                fMessageDlgQXV->Prepare(plat::Tr("This game has ended, and no turn of it was saved before its end.") +
                                            QStringLiteral("\r\r") + QString::fromStdString(model->GameFolder()),
                                        1, 4);
                save(fMessageDlgQXV, "continue-ended");
            },
            QColor(20, 24, 30));
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return shots::Main(argc, argv, "setup-shots", [](const std::string& folder) { Shots().Take(folder); });
}
