// Pictures of the turn screen's charts for a person to look at: the contentment chart, the Info
// sheets with their charts, demographics and sliders, and the comparison with history, in English
// and German on a desktop of 1024 x 768, written as PNG files into the folder given. Not a test.
#include "ScreenFixture.h"
#include "SimGame.h"

#include "model/TfFunc.h"
#include "charts/TfGraph.h"
#include "charts/TfrContentmentGraph.h"
#include "platform/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"
#include "turn/TfInfoTabs.h"
#include "turn/TfInputData.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>
#include <filesystem>
#include <memory>
#include <iostream>

namespace {

class Shots : public TurnTest {
public:
    void TestBody() override {}

    void Take(const std::string& out, const char* language, const std::string& suffix) {
        StartTest::SetUp();
        StartUp(language);
        // A game of sixty years played headless, then opened on the screen as a saved game is.
        {
            auto owned = std::make_unique<TfFunc>();
        TfFunc& played = *owned;
            vd::sim::SimOptions o;
            // VERDANTH_SHOT_GAME="<start> <end> <region>" picks another game than 1900..1960 in Europe.
            o.startYear = 1900;
            o.endYear = 1960;
            const QStringList game = qEnvironmentVariable("VERDANTH_SHOT_GAME").split(' ', Qt::SkipEmptyParts);
            if (game.size() == 3) {
                o.startYear = game[0].toInt();
                o.endYear = game[1].toInt();
                o.region = game[2].toInt();
            }
            o.seed = 11;
            std::filesystem::create_directories(dir.File("Played"));
            o.dir = dir.File("Played/game");
            o.regionDataDir = dir.File("DataDefs");
            vd::sim::RunSimulation(played, o);
            std::memcpy(static_cast<vd::TfFuncState*>(fFunc), static_cast<const vd::TfFuncState*>(&played),
                        sizeof(vd::TfFuncState));
            for (int p = 0; p <= 8; ++p) fFunc->PlayerNames(p) = played.PlayerNames(p);
            fFunc->GameDir = played.GameDir;
            fFunc->GameName = played.GameName;
            fFunc->EndYear = 2200;
        }
        plat::SetProgramDir(dir.Path());
        plat::SetPlayerNameSource([] { return QStringLiteral("Ann"); });
        TfInputData* const fInputData = &Screen();
        fInputData->StartGame();
        fInputData->show();
        QApplication::processEvents();
        auto save = [&](const std::string& name) {
            QApplication::processEvents();
            QImage desktop(1024, 768, QImage::Format_RGB32);
            desktop.fill(QColor(27, 40, 48));
            QPainter p(&desktop);
            p.drawImage(QPoint((1024 - fInputData->width()) / 2, (768 - fInputData->height()) / 2),
                        fInputData->grab().toImage());
            p.end();
            desktop.save(QString::fromStdString(out + "/" + name + "-" + suffix + ".png"));
        };
        save("turn-contentment");
        fInputData->pG_Click(fInputData->pG_Info);
        save("info-history");
        fInputData->findChild<QPushButton*>(QStringLiteral("bGotoInfo1"))->click();
        save("info-charts");
        fInputData->slYear->SetPosition(1932);
        save("info-charts-1930");
        // Two charts of quantities that span no range yet: their plots stay empty.
        if (auto* tabs = fInputData->findChild<turn::TfInfoTabs*>()) {
            tabs->Chart("1_1")->ShowVariable(QStringLiteral("Geoengineering spending"));
            tabs->Chart("1_2")->ShowVariable(QStringLiteral("Hydroponics"));
            save("info-charts-flat");
        }
        // The frames as the final score places them, at twice the pixels.
        fFunc->PlayerNames(2) = "Bob";
        fFunc->PlayerNames(3) = "Cleo";
        {
            TfGraph g(*fFunc);
            g.SetRange(1, 1945, 1960, 1900, 1955, true);
            g.ShowVariable(QStringLiteral("GDP per capita"));
            g.RenderImage(2).save(QString::fromStdString(out + "/graph-players-2x-" + suffix + ".png"));
            TfrContentmentGraph c(*fFunc);
            c.resize(484, 165);
            c.Draw(1, 1960, QStringLiteral("Europe: 312"));
            QImage image(c.size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            c.render(&image);
            image.save(QString::fromStdString(out + "/contentment-full-2x-" + suffix + ".png"));
        }
        fInputData->hide();
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: chart-shots <folder>\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    for (const auto& [language, suffix] : {std::pair{"1", "en"}, std::pair{"2", "de"}}) {
        Shots shots;
        shots.Take(argv[1], language, suffix);
    }
    return 0;
}
