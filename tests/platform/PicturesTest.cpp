// Pictures: the placeholder for a missing file, glyph transparency, and every picture name the
// code loads being listed in the manifest from which the build draws Images/.
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ui/Pictures.h"
#include "ProgramFolder.h"
#include "TempDir.h"

#include <QBitmap>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace plat;

namespace {

TEST(Pictures, MissingPictureGivesAPlaceholderOfTheRightSize) {
    TempDir dir;
    SetProgramDir(dir.Path());
    ClearMissingPictures();
    const QPixmap pm = LoadPicture(QStringLiteral("ToolBar.jpg"), QSize(608, 29));
    EXPECT_EQ(pm.size(), QSize(608, 29));
    const QPixmap glyph = LoadGlyph(QStringLiteral("Close.bmp"), QSize(20, 20));
    EXPECT_EQ(glyph.size(), QSize(20, 20));
    EXPECT_EQ(MissingPictures(), (QStringList{"ToolBar.jpg", "Close.bmp"}));
}

TEST(Pictures, BuiltPicturesLoadWithTheirSizesAndGlyphsAreTransparent) {
    TempDir dir;
    CopyProgramFolder(dir);
    SetProgramDir(dir.Path());
    ClearMissingPictures();
    EXPECT_EQ(LoadPicture(QStringLiteral("MsgError.jpg"), QSize(1, 1)).size(), QSize(32, 32));
    EXPECT_EQ(LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1)).size(), QSize(978, 670));
    const QImage glyph = LoadGlyph(QStringLiteral("ButtonGlyphOK.bmp"), QSize(1, 1)).toImage();
    EXPECT_EQ(glyph.pixelColor(0, glyph.height() - 1).alpha(), 0);
    EXPECT_EQ(glyph.pixelColor(glyph.width() / 2, glyph.height() / 2).alpha(), 255);
    // The turning globe stands on the window's own ground, not on a square of its own.
    const QImage globe = LoadPicture(QStringLiteral("Planet_Terrestrial_Earth_Animated.gif"), QSize(1, 1)).toImage();
    ASSERT_EQ(globe.size(), QSize(200, 200));
    EXPECT_EQ(globe.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(globe.pixelColor(197, 197).alpha(), 0);
    EXPECT_EQ(globe.pixelColor(100, 100).alpha(), 255);
    EXPECT_TRUE(MissingPictures().isEmpty());
}

// A picture is decoded once and shared by every window that loads it; a picture of another
// program folder is another picture, and one that is missing there gives the placeholder.
TEST(Pictures, EachPictureIsDecodedOnceAndSharedByItsProgramFolder) {
    TempDir dir;
    CopyProgramFolder(dir);
    SetProgramDir(dir.Path());
    const QPixmap splash = LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1));
    EXPECT_EQ(LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1)).cacheKey(), splash.cacheKey());
    const QPixmap glyph = LoadGlyph(QStringLiteral("Close.bmp"), QSize(1, 1));
    EXPECT_EQ(LoadGlyph(QStringLiteral("Close.bmp"), QSize(1, 1)).cacheKey(), glyph.cacheKey());
    EXPECT_FALSE(glyph.mask().isNull());
    // The same file as a plain picture keeps its key colour.
    EXPECT_TRUE(LoadPicture(QStringLiteral("Close.bmp"), QSize(1, 1)).mask().isNull());

    ForgetDecodedPictures();
    const QPixmap again = LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1));
    EXPECT_NE(again.cacheKey(), splash.cacheKey());
    EXPECT_EQ(again.toImage(), splash.toImage());

    TempDir empty;
    SetProgramDir(empty.Path());
    ClearMissingPictures();
    EXPECT_EQ(LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(5, 7)).size(), QSize(5, 7));
    EXPECT_EQ(LoadGlyph(QStringLiteral("Close.bmp"), QSize(3, 3)).size(), QSize(3, 3));
    EXPECT_EQ(MissingPictures(), (QStringList{"MainSplash.jpg", "Close.bmp"}));
}

// A picture is read and decoded once, however often the windows that show it are made and
// dropped: pictures no window holds any more are kept (these take far less than their room).
TEST(Pictures, APictureDroppedByEveryWindowIsNotDecodedAgain) {
    TempDir dir;
    CopyProgramFolder(dir);
    SetProgramDir(dir.Path());
    const std::uint64_t start = PictureDecodes();
    // About 1.6 MB each, with the splash screen more than the few megabytes a bounded keep holds.
    const QStringList names{"MainSplash.jpg", "I_IM.jpg", "I_PM.jpg", "I_EM0000.jpg", "I_EM0001.jpg", "I_EM0010.jpg",
                            "I_EM0011.jpg", "I_SM0.jpg", "I_SM1.jpg", "I_SM2.jpg", "Close.bmp"};
    QList<QImage> first;
    for (const QString& name : names) first << LoadPicture(name, QSize(1, 1)).toImage();
    LoadGlyph(QStringLiteral("Close.bmp"), QSize(1, 1));
    EXPECT_EQ(PictureDecodes() - start, std::uint64_t(names.size())) << "a glyph is made from the picture decoded";
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(LoadPicture(names[i], QSize(1, 1)).toImage(), first[i]) << names[i].toStdString();
    EXPECT_EQ(PictureDecodes() - start, std::uint64_t(names.size()));

    // Forgotten, each is read again.
    ForgetDecodedPictures();
    LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1));
    EXPECT_EQ(PictureDecodes() - start, std::uint64_t(names.size()) + 1);
}

// A picture stretched to a size is decoded once and kept in that size: it shows the file's
// picture stretched smoothly, and its file's picture is not kept beside it.
// Beyond their room, pictures no window holds are let go, the oldest first; a picture still held
// is never decoded again.
TEST(Pictures, PicturesNoOneHoldsAreLetGoWhenTheyFillTheirRoom) {
    TempDir dir;
    CopyProgramFolder(dir);
    SetProgramDir(dir.Path());
    const QPixmap held = LoadPicture(QStringLiteral("DialogBkg.jpg"), QSize(1, 1));
    const qint64 splash = LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1)).cacheKey();
    // About 1.6 MB each: together more than the room.
    const QStringList events = QDir(QString::fromStdString(dir.File("Images")))
                                   .entryList({QStringLiteral("I_EM*.jpg"), QStringLiteral("I_FM*.jpg")}, QDir::Files, QDir::Name);
    ASSERT_GE(events.size(), 24);
    qint64 last = 0;
    for (const QString& name : events.mid(0, 24)) last = LoadPicture(name, QSize(1, 1)).cacheKey();
    const std::uint64_t decodes = PictureDecodes();
    EXPECT_EQ(LoadPicture(events[23], QSize(1, 1)).cacheKey(), last) << "the latest stays";
    EXPECT_EQ(LoadPicture(QStringLiteral("DialogBkg.jpg"), QSize(1, 1)).cacheKey(), held.cacheKey());
    EXPECT_EQ(PictureDecodes(), decodes);
    EXPECT_NE(LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1)).cacheKey(), splash) << "the oldest went";
    EXPECT_EQ(PictureDecodes(), decodes + 1);
}

// The pictures that no window holds any more go when the program turns to other windows (the
// final score after a game); those a window still shows stay and are not decoded again.
TEST(Pictures, PicturesNoOneHoldsGoWhenAskedTheOthersStay) {
    TempDir dir;
    CopyProgramFolder(dir);
    SetProgramDir(dir.Path());
    const QPixmap held = LoadPicture(QStringLiteral("DialogBkg.jpg"), QSize(1, 1));
    const QPixmap glyph = LoadGlyph(QStringLiteral("Close.bmp"), QSize(1, 1));
    const QPixmap stretched = LoadStretchedPicture(QStringLiteral("I_IM.jpg"), QSize(40, 30));
    const qint64 splash = LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1)).cacheKey();
    const qint64 wide = LoadStretchedPicture(QStringLiteral("I_PM.jpg"), QSize(50, 20)).cacheKey();
    ForgetUnshownPictures();
    const std::uint64_t decodes = PictureDecodes();
    EXPECT_EQ(LoadPicture(QStringLiteral("DialogBkg.jpg"), QSize(1, 1)).cacheKey(), held.cacheKey());
    EXPECT_EQ(LoadGlyph(QStringLiteral("Close.bmp"), QSize(1, 1)).cacheKey(), glyph.cacheKey());
    EXPECT_EQ(LoadStretchedPicture(QStringLiteral("I_IM.jpg"), QSize(40, 30)).cacheKey(), stretched.cacheKey());
    EXPECT_EQ(PictureDecodes(), decodes);
    EXPECT_NE(LoadPicture(QStringLiteral("MainSplash.jpg"), QSize(1, 1)).cacheKey(), splash);
    EXPECT_NE(LoadStretchedPicture(QStringLiteral("I_PM.jpg"), QSize(50, 20)).cacheKey(), wide);
    EXPECT_EQ(PictureDecodes(), decodes + 2);
}

TEST(Pictures, AStretchedPictureIsDecodedOnceAndKeptInItsSize) {
    TempDir dir;
    CopyProgramFolder(dir);
    SetProgramDir(dir.Path());
    ForgetDecodedPictures();
    const QImage file(QString::fromStdString(dir.File("Images/Bkg0.jpg")));
    ASSERT_FALSE(file.isNull());
    const std::uint64_t start = PictureDecodes();
    const QSize screen(800, 600);
    const QPixmap stretched = LoadStretchedPicture(QStringLiteral("Bkg0.jpg"), screen);
    EXPECT_EQ(stretched.toImage(),
              QPixmap::fromImage(file).scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage());
    EXPECT_EQ(LoadStretchedPicture(QStringLiteral("Bkg0.jpg"), screen).cacheKey(), stretched.cacheKey());
    EXPECT_EQ(PictureDecodes() - start, 1u);
    // At the file's own size it is the file's picture, read again: it was not kept.
    EXPECT_EQ(LoadStretchedPicture(QStringLiteral("Bkg0.jpg"), file.size()).toImage(), QPixmap::fromImage(file).toImage());
    EXPECT_EQ(PictureDecodes() - start, 2u);
    // A missing file stretches nothing: the placeholder of the size.
    ClearMissingPictures();
    EXPECT_EQ(LoadStretchedPicture(QStringLiteral("NoSuchPicture.jpg"), QSize(5, 7)).size(), QSize(5, 7));
    EXPECT_EQ(MissingPictures(), QStringList{"NoSuchPicture.jpg"});
}

TEST(Pictures, TheBuildLaysOutAContactSheetOfEveryPicture) {
    // Beside Images/, so that the window tests' copies of Images/ stay small.
    const QImage sheet(QStringLiteral(VERDANTH_PROGRAM_DIR "/ContactSheet.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(QFile::exists(QStringLiteral(VERDANTH_PROGRAM_DIR "/Images/ContactSheet.png")));
    // Hundreds of pictures in rows of ten make a sheet far taller than wide.
    EXPECT_GT(sheet.height(), 4 * sheet.width());
}

QSet<QString> ManifestNames() {
    QSet<QString> names;
    QFile f(QStringLiteral(VERDANTH_SOURCE_DIR "/data/pictures.txt"));
    if (!f.open(QIODevice::ReadOnly)) return names;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        names.insert(line.section(QRegularExpression("\\s+"), 0, 0));
    }
    return names;
}

TEST(Pictures, NoPictureCarriesWordsButTheProgramsName) {
    // Words on a picture stay English in a German game; the program draws its texts itself.
    QFile f(QStringLiteral(VERDANTH_SOURCE_DIR "/data/pictures.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList worded;
    const QRegularExpression words(QStringLiteral("\\b(text|subtitle|caption|label)="));
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("\\btitle=(\\S+)")).match(line);
        if (line.contains(words) || (title.hasMatch() && title.captured(1) != QLatin1String("Verdanth"))) worded << line;
    }
    EXPECT_EQ(worded, QStringList{});
}

TEST(Pictures, EveryPictureTheCodeLoadsIsInTheManifest) {
    const QSet<QString> manifest = ManifestNames();
    ASSERT_FALSE(manifest.isEmpty());
    // A picture is loaded through LoadPicture/LoadStretchedPicture/LoadGlyph or the window helpers
    // SetPicture/SetGlyph
    // with its file name written out in the call.
    const QRegularExpression call(
        R"(\b(?:LoadPicture|LoadStretchedPicture|LoadGlyph|SetPicture|SetGlyph)\s*\([^;]*?"([^"]+\.(?:jpg|bmp|png|gif))\")",
        QRegularExpression::CaseInsensitiveOption);
    int found = 0;
    QStringList missing;
    for (const char* folder :
         {"platform", "model", "rules", "shell", "setup", "charts", "turn", "outcome", "app", "translation-manager"}) {
        QDirIterator it(QStringLiteral(VERDANTH_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile source(it.next());
            if (!source.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(source.readAll());
            for (auto m = call.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                ++found;
                if (!manifest.contains(name)) missing << name + " (" + it.fileName() + ")";
            }
        }
    }
    EXPECT_GT(found, 5);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(Pictures, EveryFlagOfTheInstalledLanguagesIsInTheManifest) {
    const QSet<QString> manifest = ManifestNames();
    const auto doc = IniDocument::Load(VERDANTH_SOURCE_DIR "/data/Add/QXVSettings.ini");
    ASSERT_TRUE(doc.has_value());
    int languages = 0;
    for (int n = 1; n <= settings::kMaxLanguages; ++n) {
        if (doc->Read(settings::kLanguageVersions, settings::LanguageNameKey(n)).value_or("").empty()) break;
        ++languages;
        const auto flag = doc->Read(settings::kLanguageVersions, settings::LanguageImageKey(n)).value_or("");
        EXPECT_TRUE(manifest.contains(QString::fromStdString(flag))) << flag;
    }
    EXPECT_EQ(languages, 2);
}

}  // namespace
