// Fuzz target: the contest package of a finished game as the monitoring view checks it: the
// picture of the final score's first tab, whose strip of pixels carries the counters and the
// score, and the codes in the game file.
#include "FuzzGames.h"

#include "outcome/ContestPackage.h"
#include "platform/IniFile.h"

#include <QBuffer>
#include <QImage>

namespace {

struct World {
    fuzz::QuietServices services;
    std::unique_ptr<TfFunc> f;
    std::string gameFile;
    std::string gameText;
    World() {
        gameFile = fuzz::WriteGame("contest", 1, 1900, 1950);
        f = fuzz::Build(gameFile, services);
        f->BeginTurn();
        for (const char* picture : {"S2.png", "S3.png", "S4.png"})
            fuzz::WriteFile("Games/contest/2026-01-02-10-00-00/" + std::string(picture), "");
        gameText = plat::ReadFileBytes(gameFile).value();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    TfFunc& f = *world.f;
    // The first byte says what the rest is: the picture (even) or the game file (odd), the other
    // one as a sound package has it.
    const bool picture = size == 0 || (data[0] & 1) == 0;
    const std::string_view rest = size == 0 ? std::string_view() : fuzz::Bytes(data + 1, size - 1);
    const std::string s1 = fuzz::InRun("Games/contest/2026-01-02-10-00-00/S1.png");
    if (picture) {
        plat::WriteFileAtomic(world.gameFile, world.gameText);
        outcome::contest::WriteCodes(world.gameFile, {"1", "1", "1"});
        plat::WriteFileAtomic(s1, rest);
        QImage image;
        if (image.loadFromData(reinterpret_cast<const uchar*>(rest.data()), int(rest.size()), "PNG")) {
            outcome::contest::Codes codes;
            int64_t score = 0;
            if (outcome::contest::DecodeStrip(image, codes, score))
                for (const std::string& code : codes) FUZZ_CHECK(code.size() <= std::size_t(outcome::contest::kBlockWidth));
        }
    } else {
        plat::WriteFileAtomic(world.gameFile, rest);
        QImage strip = outcome::contest::DrawStrip({"1", "1", "1"}, 7, Qt::white);
        QImage shot(outcome::contest::kStripLeft + strip.width(), outcome::contest::kStripTop + strip.height(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                shot.setPixel(outcome::contest::kStripLeft + x, outcome::contest::kStripTop + y, strip.pixel(x, y));
        static const std::string png = [&] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            shot.save(&buffer, "PNG");
            return bytes.toStdString();
        }();
        plat::WriteFileAtomic(s1, png);
    }
    const outcome::contest::Codes stored = outcome::contest::ReadCodes(world.gameFile);
    const outcome::contest::CheckResult r = outcome::contest::CheckPackage(f, 1905);
    bool complete = true;
    for (const std::string& code : stored) complete = complete && !code.empty();
    // A package without its three codes is no package; one with them is judged.
    FUZZ_CHECK((r.verdict == outcome::contest::Verdict::NoPackage) == !complete);
    FUZZ_CHECK(!r.message.isEmpty());
    return 0;
}
