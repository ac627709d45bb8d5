// The installation guide and the manuals as the build lays them out: real PDFs with their pages
// and headings, one for every name the shipped settings file gives; the tool that makes them; and
// the manual names that the build adds to a settings file laid out before they existed.
#include "TempDir.h"

#include "platform/IniFile.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Waits for a program of the test to end; one still running after two minutes is stopped and
// counts as failed.
bool Finished(QProcess& program) {
    if (program.waitForFinished(120000)) return true;
    program.kill();
    program.waitForFinished();
    return false;
}

QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of the file (not the page tree, "/Type /Pages").
int PageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    int n = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// The text of the PDF with every run of blanks and line breaks made one blank, or nothing when
// no extractor is installed.
std::optional<QString> ExtractedText(const std::string& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QProcess run;
    run.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(path), QStringLiteral("-")});
    if (!Finished(run) || run.exitCode() != 0) return QString();
    return QString::fromUtf8(run.readAllStandardOutput()).simplified();
}

// What pdftotext gives with the arguments before the file, as it gives it; nothing when no
// extractor is installed.
std::optional<QString> Extracted(const std::string& path, const QStringList& args) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return std::nullopt;
    QProcess run;
    run.start(tool, args + QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8"), QString::fromStdString(path),
                                       QStringLiteral("-")});
    if (!Finished(run) || run.exitCode() != 0) return QString();
    return QString::fromUtf8(run.readAllStandardOutput());
}

std::string SourceText(const std::string& pdfName) {
    const std::string stem = pdfName.substr(0, pdfName.size() - 4);
    return ReadAll(VERDANTH_SOURCE_DIR "/docs/manuals/" + stem + ".md").toStdString();
}

struct Manual {
    const char* file;
    int minPages;
    std::vector<const char*> headings;
};

class BuiltManual : public ::testing::TestWithParam<Manual> {};

TEST_P(BuiltManual, IsAPdfWithItsPagesAndHeadings) {
    const Manual& m = GetParam();
    const std::string path = std::string(VERDANTH_PROGRAM_DIR "/") + m.file;
    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << path;
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")) << path;
    EXPECT_GE(PageCount(pdf), m.minPages) << path;

    const std::optional<QString> text = ExtractedText(path);
    const std::string source = SourceText(m.file);
    for (const char* heading : m.headings) {
        if (text)
            EXPECT_TRUE(text->contains(QString::fromUtf8(heading))) << m.file << " lacks \"" << heading << "\"";
        else  // no extractor here: at least the text it was made from holds the heading
            EXPECT_NE(source.find(std::string("# ") + heading), std::string::npos) << m.file << ": " << heading;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, BuiltManual,
    ::testing::Values(
        Manual{"Inst.pdf", 4,
               {"Verdanth: installing and running on Linux", "\"Cannot write to game directory.\"",
                "Verdanth: Installation und Start unter Linux", "„Das Programmverzeichnis ist nicht beschreibbar.“"}},
        Manual{"Manual-EN.pdf", 6,
               {"The turn screen", "Decisions", "Building", "Trade", "Research", "Events", "Letters", "Score",
                "Playing with others"}},
        Manual{"Model-EN.pdf", 3, {"Regions and turns", "Economy", "Energy", "Food", "Climate"}},
        Manual{"Handbuch-DE.pdf", 6,
               {"Der Rundenbildschirm", "Entscheidungen", "Bauen", "Handel", "Forschung", "Ereignisse", "Briefe",
                "Punkte", "Mit anderen spielen"}},
        Manual{"Modell-DE.pdf", 3, {"Regionen und Runden", "Wirtschaft", "Energie", "Ernährung", "Klima"}}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find_first_of("-."));
    });

// The pages are set as a reader expects: a list's marker a space from its text, a number never
// parted from its unit at the end of a line, a picture followed at once by its text.
TEST(BuiltManuals, SetTheirListsUnitsAndPicturesAsAReaderExpects) {
    for (const char* file : {"Inst.pdf", "Manual-EN.pdf", "Model-EN.pdf", "Handbuch-DE.pdf", "Modell-DE.pdf"}) {
        SCOPED_TRACE(file);
        const std::string path = std::string(VERDANTH_PROGRAM_DIR "/") + file;
        const std::optional<QString> text = Extracted(path, {});
        if (!text) GTEST_SKIP() << "no pdftotext here (poppler-utils)";
        static const QRegularExpression glued(QStringLiteral("\u2022[^\\s\u2002\u00A0]"));
        EXPECT_FALSE(text->contains(glued)) << text->mid(text->indexOf(glued), 40).toStdString();
        static const QRegularExpression parted(QStringLiteral("[0-9][ \u00A0]*\n\\s*(°C|%)"));
        EXPECT_FALSE(text->contains(parted)) << text->mid(text->indexOf(parted), 40).toStdString();
    }
    // The start screen's first item, its marker a space before it.
    for (const auto& [file, item] : {std::pair{"Manual-EN.pdf", "Single Player:"}, std::pair{"Handbuch-DE.pdf", "Einzelspieler:"}}) {
        const std::optional<QString> text = Extracted(std::string(VERDANTH_PROGRAM_DIR "/") + file, {});
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("\u2022[ \u2002\u00A0]+") + QString::fromUtf8(item))))
            << file;
    }
    // The turn screen's picture under its heading and the text right under the picture: the room
    // between them is the picture's height (the text's width, in the picture's proportions) and
    // the margins of a paragraph, not an eighth of the picture besides.
    for (const auto& [file, heading, after] :
         {std::tuple{"Manual-EN.pdf", "The turn screen", "The top strip"},
          std::tuple{"Handbuch-DE.pdf", "Der Rundenbildschirm", "Der obere Streifen"}}) {
        SCOPED_TRACE(file);
        const std::optional<QString> boxes = Extracted(std::string(VERDANTH_PROGRAM_DIR "/") + file, {QStringLiteral("-bbox-layout")});
        ASSERT_TRUE(boxes);
        static const QRegularExpression line(QStringLiteral("<line xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">(.*?)</line>"),
                                             QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression word(QStringLiteral(">([^<]*)</word>"));
        double headingEnd = -1, textStart = -1;
        for (auto it = line.globalMatch(*boxes); it.hasNext();) {
            const auto m = it.next();
            QStringList words;
            for (auto w = word.globalMatch(m.captured(3)); w.hasNext();) words << w.next().captured(1);
            const QString text = words.join(QLatin1Char(' '));
            if (text == QString::fromUtf8(heading)) headingEnd = m.captured(2).toDouble();
            else if (headingEnd >= 0 && textStart < 0 && text.startsWith(QString::fromUtf8(after))) textStart = m.captured(1).toDouble();
        }
        ASSERT_GE(headingEnd, 0);
        ASSERT_GT(textStart, headingEnd);
        // A4 less 20 mm on either side, and the picture's 978 x 714 pixels.
        const double pictureHeight = (595.28 - 2 * 20 / 25.4 * 72) * 714 / 978;
        EXPECT_LT(textStart - headingEnd - pictureHeight, 30);
    }
}

TEST(ShippedSettings, NameTheManualsTheBuildMakesForEveryLanguage) {
    const std::string settings = VERDANTH_SOURCE_DIR "/data/Add/QXVSettings.ini";
    int languages = 0;
    for (int n = 1; !plat::ReadIni(settings, "Language versions", "L" + std::to_string(n)).empty(); ++n) {
        ++languages;
        for (const char* suffix : {"a", "b"}) {
            const std::string manual = plat::ReadIni(settings, "Language versions", "H" + std::to_string(n) + suffix);
            ASSERT_FALSE(manual.empty()) << "language " << n << suffix;
            EXPECT_TRUE(std::filesystem::exists(std::string(VERDANTH_PROGRAM_DIR "/") + manual)) << manual;
            EXPECT_NE(SourceText(manual), "") << manual << " has no text in docs/manuals";
        }
    }
    EXPECT_GE(languages, 2);
}

int RunTool(const QStringList& args) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral(MANUALTOOL), args);
    if (!Finished(run)) return -1;
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

TEST(ManualTool, RefusesWhatItCannotMakeAndLeavesNoFile) {
    TempDir dir;
    dir.Write("NoPicture.md", "# Title\n\n![A scene](missing.png)\n");
    dir.Write("Empty.md", "");
    for (const char* source : {"Missing.md", "NoPicture.md", "Empty.md"}) {
        const std::string out = dir.File(std::string(source) + ".pdf");
        EXPECT_NE(RunTool({QStringLiteral("pdf"), QString::fromStdString(dir.File(source)), QString::fromStdString(out)}), 0)
            << source;
        EXPECT_FALSE(std::filesystem::exists(out)) << source;
    }
}

// A paragraph or a list item that runs from one page onto the next leaves each of its lines in
// the text of one page: a reader searching or copying the PDF finds every word once.
TEST(ManualTool, PutsEachLineOnOnePageOnly) {
    TempDir dir;
    std::string source = "# Pages\n\n";
    int words = 0;
    auto paragraph = [&](const std::string& lead) {
        source += lead;
        for (int k = 0; k < 70; ++k) source += "w" + std::to_string(words++) + "x ";
        source += "\n\n";
    };
    for (int k = 0; k < 30; ++k) paragraph("");
    for (int k = 0; k < 20; ++k) paragraph("- ");
    dir.Write("Pages.md", source);
    const std::string out = dir.File("Pages.pdf");
    ASSERT_EQ(RunTool({QStringLiteral("pdf"), QString::fromStdString(dir.File("Pages.md")), QString::fromStdString(out)}), 0);
    ASSERT_GE(PageCount(ReadAll(out)), 4);
    const std::optional<QString> text = ExtractedText(out);
    if (!text) GTEST_SKIP() << "no pdftotext here (poppler-utils)";
    QStringList twice;
    for (int k = 0; k < words; ++k) {
        const QString word = QStringLiteral("w%1x").arg(k);
        if (text->count(QRegularExpression(QStringLiteral("\\b") + word + QStringLiteral("\\b"))) != 1) twice << word;
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.join(QLatin1Char(' ')).toStdString();
}

TEST(ManualTool, AddsOnlyMissingManualNamesOfTheSameLanguages) {
    TempDir dir;
    const std::string shipped = dir.Write("shipped.ini",
                                          "[Language versions]\r\nL1=English\r\nH1a=Manual-EN.pdf\r\nH1b=Model-EN.pdf\r\n"
                                          "L2=Deutsch\r\nH2a=Handbuch-DE.pdf\r\nH2b=Modell-DE.pdf\r\n");
    // A player's file from before the manuals: a language chosen, a game saved, a manual of
    // their own for English and another second language.
    const std::string before =
        "[General]\r\nLanguage=2\r\n\r\n[Language versions]\r\nL1=English\r\nFile1=English.txt\r\nH1a=Mine.pdf\r\n"
        "L2=Polski\r\nFile2=Polski.txt\r\n\r\n[Games]\r\n0S=/home/p/GamesDir/g.qxv\r\n";
    const std::string settings = dir.Write("Add/QXVSettings.ini", before);
    ASSERT_EQ(RunTool({QStringLiteral("settings"), QString::fromStdString(shipped), QString::fromStdString(settings)}), 0);

    const auto read = [&](const char* section, const char* key) { return plat::ReadIni(settings, section, key); };
    EXPECT_EQ(read("Language versions", "H1a"), "Mine.pdf");
    EXPECT_EQ(read("Language versions", "H1b"), "Model-EN.pdf");
    EXPECT_EQ(read("Language versions", "H2a"), "");
    EXPECT_EQ(read("Language versions", "H2b"), "");
    EXPECT_EQ(read("General", "Language"), "2");
    EXPECT_EQ(read("Games", "0S"), "/home/p/GamesDir/g.qxv");

    // Run again (every build may): nothing changes any more.
    const std::string once = dir.Read("Add/QXVSettings.ini");
    ASSERT_EQ(RunTool({QStringLiteral("settings"), QString::fromStdString(shipped), QString::fromStdString(settings)}), 0);
    EXPECT_EQ(dir.Read("Add/QXVSettings.ini"), once);

    // No settings file yet: the tool makes none (the build copies the shipped one).
    const std::string none = dir.File("Other/QXVSettings.ini");
    ASSERT_EQ(RunTool({QStringLiteral("settings"), QString::fromStdString(shipped), QString::fromStdString(none)}), 0);
    EXPECT_FALSE(std::filesystem::exists(none));
}

}  // namespace
