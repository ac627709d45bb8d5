// The pictures of the turn screen that the README and the player's guides show: a game of the
// free scenario from 1900 with the shipped region data, in English and German, written as
// turn-screen.png and turn-screen-de.png into the folder given. Not a test; run offscreen as
// turn-screen-shots <folder>.
#include "ScreenFixture.h"

#include "platform/ui/WindowServices.h"
#include "turn/TfInputData.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <filesystem>
#include <iostream>

namespace {

class Shots : public TurnTest {
public:
    void TestBody() override {}
    bool Take(const std::string& out, const char* language, const std::string& name) {
        StartTest::SetUp();
        // The region data the program ships, not the tests' small one: the figures are a real game's.
        std::filesystem::copy(VERDANTH_PROGRAM_DIR "/DataDefs", dir.File("DataDefs"),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        StartUp(language);
        GameChoice game;
        game.startYear = 1900;
        StartGameOnScreen(game);
        QTest::qWait(50);
        const bool saved = Screen().grab().save(QString::fromStdString(out + "/" + name));
        TearDown();
        return saved;
    }
};

}  // namespace

int main(int argc, char** argv) {
    plat::Application app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: turn-screen-shots <folder>\n";
        return 2;
    }
    bool ok = true;
    for (const auto& [language, name] : {std::pair{"1", "turn-screen.png"}, std::pair{"2", "turn-screen-de.png"}}) {
        Shots shots;
        ok = shots.Take(argv[1], language, name) && ok;
    }
    return ok ? 0 : 1;
}
