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
                "Verdanth: Installation und Start unter Linux", "„Das Spielverzeichnis ist nicht beschreibbar.“"}},
        Manual{"Manual-EN.pdf", 6,
               {"The turn screen", "Decisions", "Building", "Trade", "Research", "Events", "Letters", "Score",
                "Playing with others"}},
        Manual{"Model-EN.pdf", 3, {"Regions and turns", "Economy", "Energy", "Food", "Climate"}},
        Manual{"Handbuch-DE.pdf", 6,
               {"Der Zugbildschirm", "Entscheidungen", "Bauen", "Handel", "Forschung", "Ereignisse", "Briefe",
                "Punkte", "Mit anderen spielen"}},
        Manual{"Modell-DE.pdf", 3, {"Regionen und Züge", "Wirtschaft", "Energie", "Ernährung", "Klima"}}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find_first_of("-."));
    });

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
