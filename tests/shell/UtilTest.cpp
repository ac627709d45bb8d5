// TfUtil's services: display numbers, settings through the service object, the translator's
// start, drop-down menus, pictures of windows, ZIP archives, documents folder and version text.
#include "ShellFixture.h"
#include "platform/DisplayNumbers.h"
#include "platform/ui/Controls.h"
#include "tests/platform/CaseName.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// One number and the text expected for it. The cases sit on the limits themselves, since a limit
// belongs to the smaller range: 100 keeps one decimal and gives 100,0, while 100.5 has none and
// gives 101.
struct AdaptiveCase {
    double x;
    const char* text;
};

class FormatAdaptiveTest : public ShellTest, public ::testing::WithParamInterface<AdaptiveCase> {};

// The sign counts when the decimals are chosen: -2.5 falls below 1 and gets three decimals, as 0
// does. Halves are rounded away from zero on the decimal value: 1.005 must give 1,01 although its
// nearest double lies slightly below 1.005.
TEST_P(FormatAdaptiveTest, ChoosesDecimalsByMagnitude) {
    plat::SetDecimalSeparator(",");
    EXPECT_EQ(fUtil->FormatAdaptive(GetParam().x), GetParam().text);
    // The separator outlives this test, so it is set back to a point for the tests that follow.
    // The check above is an EXPECT, which lets this line run after a mismatch too.
    plat::SetDecimalSeparator(".");
}

INSTANTIATE_TEST_SUITE_P(Examples, FormatAdaptiveTest,
                         ::testing::Values(AdaptiveCase{150.4, "150"}, AdaptiveCase{100, "100,0"},
                                           AdaptiveCase{10, "10,00"}, AdaptiveCase{1, "1,000"},
                                           AdaptiveCase{-2.5, "-2,500"}, AdaptiveCase{0, "0,000"},
                                           AdaptiveCase{100.5, "101"}, AdaptiveCase{10.04, "10,0"},
                                           AdaptiveCase{1.005, "1,01"}),
                         [](const ::testing::TestParamInfo<AdaptiveCase>& info) {
                             // Googletest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so a value such as -2.5 cannot
                             // be used as it stands.
                             return "Number" + CaseName(info.param.x);
                         });

TEST_F(ShellTest, RoundSignificantKeepsTwoDigitsAboveOneHundred) {
    // Digits after the second are cut off, not rounded: 999 gives 990 rather than 1000. The
    // largest int shows that the result still fits, 2147483647 becoming 2100000000.
    const std::pair<int, int> cases[] = {{12345, 12000}, {999, 990}, {101, 100}, {100, 100}, {-5000, -5000},
                                         {0, 0}, {2147483647, 2100000000}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(fUtil->RoundSignificant(n), expected) << n;
}

TEST_F(ShellTest, SettingsGoThroughTheServiceObject) {
    const QString file = TfUtil::SettingsFile();
    EXPECT_EQ(file, QString::fromStdString(dir.File("Add/QXVSettings.ini")));
    EXPECT_EQ(fUtil->ReadIni(file, "Language versions", "L2"), "Deutsch");
    fUtil->WriteIni(file, "General", "ScenarioDir", "/home/ada/Spiele für alle");
    // Section and key are found whatever their case, and the umlaut and the space come back
    // unchanged.
    EXPECT_EQ(fUtil->ReadIni(file, "general", "scenariodir"), "/home/ada/Spiele für alle");
    fUtil->OpenIniCache(file);
    // While the cache is open, reads are answered from it and the file name passed here is not
    // used, which is why a file that does not exist still yields a value.
    EXPECT_EQ(fUtil->ReadIni("/nowhere.ini", "Language versions", "L1"), "English");
    fUtil->CloseIniCache();
    fUtil->DeleteIniKey(file, "General", "ScenarioDir");
    EXPECT_EQ(fUtil->ReadIni(file, "General", "ScenarioDir"), "");
    // Writing does not create a missing folder; it throws.
    EXPECT_THROW(fUtil->WriteIni(dir.File("missing/x.ini").c_str(), "A", "B", "C"), std::exception);
}

TEST_F(ShellTest, StartTranslatorLoadsTheChosenLanguage) {
    dir.Write("Translator/One.txt", "1\r\n    1 Yes=One\r\n");
    dir.Write("Translator/Two.txt", "1\r\n    1 Yes=Two\r\n");
    const std::string settings = dir.File("Add/QXVSettings.ini");
    plat::WriteIni(settings, "Language versions", "File1", "One.txt");
    plat::WriteIni(settings, "Language versions", "File2", "Two.txt");
    plat::WriteIni(settings, "Language versions", "Charset2", "GREEK_CHARSET");
    // Language 0 falls back to the first file, and with no language chosen the text comes back
    // untranslated.
    const std::pair<const char*, const char*> cases[] = {{"2", "Two"}, {"0", "One"}, {"1", "One"}, {"", "Yes"}};
    for (const auto& [language, yes] : cases) {
        ChooseLanguage(language);
        ASSERT_NE(Translator, nullptr);
        EXPECT_EQ(Translator->Translate("Yes"), yes) << "Language=" << language;
        // The free function has to follow the newly loaded translator and not keep one from the
        // previous round.
        EXPECT_EQ(plat::Translate("Yes"), yes);
    }
    // The loop ended on another choice, so language 2 is loaded again before its character set is
    // read. The setting holds the Windows name GREEK_CHARSET, whose number is 161.
    ChooseLanguage("2");
    EXPECT_EQ(Translator->Charset(), 161);
}

TEST_F(ShellTest, DropDownRunsTheOnlyVisibleItemInsteadOfOpening) {
    QWidget window;
    auto* button = new QPushButton("More", &window);
    button->setGeometry(20, 30, 80, 24);
    QMenu menu(&window);
    QStringList calls;
    // Notes that the menu announced itself, which can happen without it becoming visible.
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { calls << "popup"; });
    QAction* only = menu.addAction("Borrow");
    QObject::connect(only, &QAction::triggered, [&] { calls << "Borrow"; });
    // Hidden items do not count, which leaves one choice although the menu holds two.
    menu.addAction("Repay")->setVisible(false);
    plat::SetPopupMenu(button, &menu);
    window.show();
    fUtil->PopupDropDown(button);
    // The order matters: the menu announces itself before its item runs, so a handler of
    // aboutToShow can still prepare the items.
    EXPECT_EQ(calls, (QStringList{"popup", "Borrow"}));
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(ShellTest, DropDownOpensAMenuOfSeveralItemsUnderTheControl) {
    QWidget window;
    auto* panel = new QWidget(&window);
    // The button lies inside a panel that is itself offset, so a position taken relative to the
    // parent alone would be wrong. Its top is 10 + 30 = 40 below the window's, and the menu must
    // open 24 further down, at 64.
    panel->setGeometry(10, 10, 200, 100);
    auto* button = new QPushButton("More", panel);
    button->setGeometry(20, 30, 80, 24);
    QMenu menu(&window);
    menu.addAction("Borrow");
    menu.addAction("Repay");
    plat::SetPopupMenu(button, &menu);
    window.move(100, 100);
    window.show();
    fUtil->PopupDropDown(button);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos().y(), button->mapToGlobal(QPoint(0, 0)).y() + button->height());
    // Hidden first, or the checks below would still see the menu opened above.
    menu.hide();
    // A control without a menu, or none at all: nothing opens.
    fUtil->PopupDropDown(panel);
    fUtil->PopupDropDown(nullptr);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

class PictureKindTest : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PictureKindTest, WindowPictureIsWrittenAndReadBack) {
    QLabel window;
    window.setFixedSize(160, 90);
    window.setAutoFillBackground(true);
    window.setStyleSheet("background: rgb(200, 40, 40);");
    window.show();
    // The path carries no extension; saving adds a dot and the kind, so "shot" with "png" becomes
    // shot.png.
    const QString path = QString::fromStdString(dir.File("shot"));
    fUtil->SaveFormImage(&window, path, GetParam());
    QImage image(path + "." + GetParam());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(160, 90));
    const QColor centre = image.pixelColor(80, 45);
    // JPEG is lossy, so the colour may differ by up to 6 per channel.
    EXPECT_NEAR(centre.red(), 200, 6);
    EXPECT_NEAR(centre.green(), 40, 6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureKindTest, ::testing::Values("bmp", "jpg", "png"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(ShellTest, PictureKindIsComparedExactly) {
    QLabel window("x");
    window.show();
    const QString path = QString::fromStdString(dir.File("shot"));
    // An unknown kind is passed over silently: no file and no exception, even for BMP in capitals.
    for (const char* kind : {"BMP", "gif", ""}) fUtil->SaveFormImage(&window, path, kind);
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.BMP")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.bmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.gif")));
    // Looks at the names in the folder as well, to catch a file such as "shot" or "shot." left by
    // the empty kind. rfind with position 0 returns 0 just when the name begins with "shot".
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_NE(entry.path().filename().string().rfind("shot", 0), 0u) << entry.path();
}

TEST_F(ShellTest, PictureOfTheActiveWindow) {
    QLabel window("active");
    window.setFixedSize(120, 40);
    window.show();
    // Sets Qt's active window directly, without waiting for the window system to give it the
    // focus.
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    fUtil->SaveActiveFormImage(QString::fromStdString(dir.File("active")), "png");
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("active.png"))).size(), QSize(120, 40));
}

TEST_F(ShellTest, PictureIntoAMissingFolderRaises) {
    QLabel window("x");
    window.show();
    EXPECT_THROW(fUtil->SaveFormImage(&window, QString::fromStdString(dir.File("none/shot")), "png"), std::exception);
    // Override cursors form a stack, so one set during saving must be taken off on the way out
    // through the exception too; null means the stack is empty.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A picture is saved into a game folder that other players share: a link planted under its name
// is replaced, and the file it points to stays as it was.
TEST_F(ShellTest, PictureReplacesALinkUnderItsNameAndLeavesItsTargetAlone) {
    QLabel window("x");
    window.show();
    dir.Write("outside.txt", "mine");
    // The link bears the full name that saving will build from "S1" and "png". Writing through it
    // would change outside.txt.
    std::filesystem::create_symlink(dir.File("outside.txt"), dir.File("S1.png"));
    fUtil->SaveFormImage(&window, QString::fromStdString(dir.File("S1")), "png");
    EXPECT_EQ(dir.Read("outside.txt"), "mine");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("S1.png")));
    EXPECT_FALSE(QImage(QString::fromStdString(dir.File("S1.png"))).isNull());
}

TEST_F(ShellTest, ZipFilesWritesTheArchive) {
    dir.Write("GamesDir/g1/Act1.ini", "[A]\r\n");
    dir.Write("GamesDir/g1.qxv", "[Game]\r\n");
    const QString games = QString::fromStdString(dir.File("GamesDir"));
    EXPECT_TRUE(fUtil->ZipFiles(QString::fromStdString(dir.File("g1.zip")), games,
                                {games + "/g1/*.*", games + "/g1.qxv"}));
    // An archive without entries is just its 22-byte end record, so more than 100 bytes means
    // something was packed. The entries themselves are not read back.
    EXPECT_GT(std::filesystem::file_size(dir.File("g1.zip")), 100u);
}

TEST_F(ShellTest, ZipFailureIsShownAndLeavesNoArchive) {
    dir.Write("GamesDir/g1.qxv", "[Game]\r\n");
    const QString games = QString::fromStdString(dir.File("GamesDir"));
    QString text, title;
    // Queued before the call because ZipFiles does not return until its message is closed. The
    // timer fires in the dialog's own event loop, copies the texts and presses OK; without it the
    // test would hang.
    QTimer::singleShot(0, [&] {
        text = fMessageDlgQXV->lText->text();
        title = fMessageDlgQXV->lInfo->text();
        fMessageDlgQXV->bOK->click();
    });
    EXPECT_FALSE(fUtil->ZipFiles(QString::fromStdString(dir.File("no-folder/g1.zip")), games, {games + "/g1.qxv"}));
    EXPECT_TRUE(text.startsWith("Exception: ")) << text.toStdString();
    EXPECT_EQ(title, "Error");
    EXPECT_FALSE(std::filesystem::exists(dir.File("no-folder")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ShellTest, DocumentsFolderIsCreatedWhenMissing) {
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(dir.Path()));
    // The desktop's user-dirs.dirs in the real configuration folder could name another documents
    // folder, so this variable is redirected along with HOME.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.File(".config")));
    const QString documents = fUtil->GetMyDocumentsDir();
    qputenv("HOME", home);
    // qgetenv gives an empty array for an unset variable as well, so an empty value is put back as
    // unset.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    EXPECT_EQ(documents, QString::fromStdString(dir.File("Documents")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Documents")));
}

TEST_F(ShellTest, VersionTextBelongsToThisProgramOnly) {
    // The running test program's own path counts as this program; a text such as "v1.2.3 build 45"
    // fits the pattern.
    const QString own = fUtil->GetVersionText(QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QRegularExpression(R"(^v\d+\.\d+\.\d+ build \d+$)").match(own).hasMatch()) << own.toStdString();
    // Another program's file and a missing one both give an empty text, without an exception.
    EXPECT_EQ(fUtil->GetVersionText(QString::fromStdString(dir.Write("other.exe", "MZ"))), "");
    EXPECT_EQ(fUtil->GetVersionText(QString::fromStdString(dir.File("missing.exe"))), "");
}

}  // namespace
