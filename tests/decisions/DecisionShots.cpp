// Pictures of the decision dialog for a person to look at: a choice of kinds and options, the
// longest texts among them, over the turn screen at 1024 x 768, in English and German, written as
// PNG files into the folder given. Not a test.
#include "DecisionFixture.h"
#include "Shots.h"

#include "platform/ui/Controls.h"
#include "platform/ui/WindowServices.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <utility>
#include <vector>

namespace {

class Shots : public DecisionGame {
public:
    explicit Shots(const char* lang) { language = lang; }
    void TestBody() override {}
    void Take(const std::string& out, const std::string& suffix) {
        SetUp();
        plat::SetPlayerNameSource([] { return QStringLiteral("Tester"); });
        TfFunc& f = *fFunc;
        f.SetAgriculturalPracticesReq(p, y, -1);
        f.Outlook(p, y) = 40;
        f.Geoengineering(p, y) = 1;
        f.AddContentmentModifier(p, y, "Other", f.UnrestThreshold(p, y) - f.ContentmentTotal(p, y) - 1);
        Screen().RefreshScreen(1);
        const std::vector<std::pair<int, int>> views = {{1, 0},  {7, 0},  {7, 1},  {10, 3}, {11, 1}, {12, 0},
                                                        {15, 4}, {32, 0}, {35, 4}, {40, 0}, {45, 2}, {50, 0},
                                                        {60, 0}, {62, 0}, {71, 0}, {73, 4}, {85, 1}, {85, 2},
                                                        {90, 0}, {91, 1}, {95, 3}, {80, 0}};
        for (const auto& [kind, option] : views) {
            OpenAs(kind, [&](TfDecision& d) {
                if (d.cbOptions->isVisible() && d.cbOptions->isEnabled()) d.cbOptions->SetItemIndex(option, true);
                QApplication::processEvents();
                QPixmap canvas(1024, 768);
                canvas.fill(Qt::black);
                QPainter painter(&canvas);
                painter.drawPixmap(0, 0, Screen().grab());
                painter.drawPixmap((1024 - d.width()) / 2, (768 - d.height()) / 2, d.grab());
                painter.end();
                canvas.save(QString::fromStdString(out + "/decision-" + std::to_string(kind) + "-" +
                                                   std::to_string(option) + "-" + suffix + ".png"));
                CloseWithoutOk(d);
            });
        }
        TearDown();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return shots::Main(argc, argv, "decision-shots", [](const std::string& folder) {
        for (const char* language : {"1", "2"}) Shots(language).Take(folder, std::string(language) == "1" ? "en" : "de");
    });
}
