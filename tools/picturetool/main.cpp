// Draws every picture of the manifest into a folder, and with a third argument writes the contact
// sheet of them all: picturetool <manifest> <output folder> [contact sheet.png].
#include "Animation.h"
#include "ContactSheet.h"
#include "Manifest.h"
#include "Styles.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Reads the manifest whole, parses it into entries and draws them in order, each saved in the
// output folder under its own name. Animations and still pictures take separate ways to disk, and
// both leave one image in the contact sheet, which is composed only after the last entry. Each
// failure travels as an exception to the end of main, so the first one stops the run; pictures
// already written stay.
void LoadTextFace() {
    // Draw text in Carlito even where the font database of the offscreen platform is sparse.
    for (const char* file : {"/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf",
                             "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf"})
        if (QFileInfo::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

// The extension alone picks the encoder, in either case: "A.JPG" gives "jpeg". Another one throws
// before a writer is made.
void Save(const QImage& image, const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (suffix == "jpg" || suffix == "jpeg")
        format = "jpeg";
    else if (suffix == "bmp" || suffix == "png")
        format = suffix.toLatin1();
    else
        throw std::runtime_error("no writer for " + path.toStdString() + " (jpg, bmp and png are drawn)");
    QImageWriter writer(path, format);
    if (format == "jpeg") writer.setQuality(92);
    if (!writer.write(image)) throw std::runtime_error(path.toStdString() + ": " + writer.errorString().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    // Qt takes its own arguments, such as -platform, out of argc and argv here, so the count below
    // sees the tool's alone. Fonts and text also need this object first.
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: picturetool <manifest> <output folder> [contact sheet.png]\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        const auto entries = pictures::ParseManifest(text.str());
        LoadTextFace();
        const QString out = QString::fromLocal8Bit(argv[2]);
        if (!QDir().mkpath(out)) throw std::runtime_error("cannot create " + out.toStdString());
        pictures::ContactSheet sheet;
        for (const auto& e : entries) {
            // Adds the entry's line and name to an error; the outer handler puts the manifest's
            // path before them.
            try {
                const QString path = out + '/' + QString::fromStdString(e.name);
                if (pictures::IsAnimation(e)) {
                    const auto frames = pictures::DrawFrames(e);
                    pictures::SaveGif(frames, 8, path);
                    // The first frame stands for the animation, so DrawFrames must give at least
                    // one.
                    sheet.Add(QString::fromStdString(e.name), frames.front());
                } else {
                    const QImage image = pictures::Draw(e);
                    Save(image, path);
                    sheet.Add(QString::fromStdString(e.name), image);
                }
            } catch (const std::exception& err) {
                throw std::runtime_error("line " + std::to_string(e.line) + " (" + e.name + "): " + err.what());
            }
        }
        std::printf("%zu pictures drawn into %s\n", entries.size(), argv[2]);
        // Save applies here too, so the sheet may also be a jpg or bmp.
        if (argc == 4) Save(sheet.Compose(), QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picturetool: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
