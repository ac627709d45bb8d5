// The contest package: collecting the reload counters, drawing and reading the strip, and the check.
#include "outcome/ContestPackage.h"

#include "model/ReloadCounters.h"
#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"
#include "platform/ui/WindowServices.h"
#include "setup/SafeNames.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace outcome::contest {

namespace {

// Carries three reload counters and a score out of a finished game in two forms, text in the game
// file and grey pixels in a picture, and later judges both against the game. CollectCodes gathers
// the counters, WriteCodes stores them and DrawStrip paints them; CheckPackage goes the other way
// through ReadCodes and DecodeStrip. They share the slot order of Codes, and the drawing and
// decoding sides must agree on every position and grey value.
constexpr const char* kGameSection = "Game";
// Index k is slot k of Codes for writing and reading alike, so reordering the keys would swap
// counters in game files already written.
const char* const kCodeKeys[3] = {"SGH1", "SGH2", "SGH3"};

// The grey of the logical pixel (x, y) of a picture taken at the pixel ratio: the picture's pixel
// in the middle of its block.
int Grey(const QImage& picture, double ratio, int logicalX, int logicalY) {
    // The added half aims at the middle of the block, away from its edges when the ratio is
    // fractional: at 1.5, logical 16 covers 24 to 25.5 and 24.75 floors to pixel 24; at 2 it reads
    // pixel 33.
    const int x = int(std::floor((logicalX + 0.5) * ratio));
    const int y = int(std::floor((logicalY + 0.5) * ratio));
    // The -1 lies below every real grey, so DecodeStrip needs no separate test: in a counter it
    // ends the string, in the score block it fails the decode.
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return -1;
    const QRgb c = picture.pixel(x, y);
    // A strip pixel is grey; anything else cannot be one of ours.
    if (qRed(c) != qBlue(c) || qGreen(c) != qBlue(c)) return -1;
    return qBlue(c);
}

}  // namespace

Codes CollectCodes(const std::string& g, const std::string& gameFolder) {
    Codes codes;
    // The name becomes part of file paths below, so an unsafe one gives three empty counters
    // before anything is read.
    if (!vd::IsSafeName(g)) return codes;
    codes[0] = plat::ReadIni(plat::settings::SettingsFile(), plat::settings::kGamesList, g);
    const std::string docs = TfFunc::DocumentsDir();
    const std::string file = g + vd::reload::kFileExtension;
    std::vector<std::string> places;
    if (!docs.empty()) {
        places.push_back(plat::JoinPath(plat::JoinPath(docs, vd::reload::kUserFolder), file));
        places.push_back(plat::JoinPath(docs, file));
    }
    places.push_back(plat::JoinPath(gameFolder, file));
    // The first file that exists settles the search. The break stands outside the test of the
    // lines, so an empty or unreadable file leaves slot 1 empty and later places are not tried.
    for (const std::string& place : places) {
        if (!plat::FileExists(place)) continue;
        const auto lines = plat::ReadTextLines(place);
        if (lines && !lines->empty()) codes[1] = (*lines)[0];
        break;
    }
    const std::string stored = plat::ReadUserKey(vd::reload::kStoreKey, g);
    if (!stored.empty()) codes[2] = vd::reload::UnshiftFromStore(stored);
    return codes;
}

void WriteCodes(const std::string& gameFile, const Codes& codes) {
    for (int k = 0; k < 3; ++k) plat::WriteIni(gameFile, kGameSection, kCodeKeys[k], codes[std::size_t(k)]);
}

Codes ReadCodes(const std::string& gameFile) {
    Codes codes;
    for (int k = 0; k < 3; ++k) codes[std::size_t(k)] = plat::ReadIni(gameFile, kGameSection, kCodeKeys[k]);
    return codes;
}

QImage DrawStrip(const Codes& codes, int32_t score, const QColor& ground) {
    QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB32);
    strip.fill(ground);
    auto grey = [](int v) { return qRgb(v, v, v); };
    for (int k = 0; k < 3; ++k) {
        const std::string& code = codes[std::size_t(k)];
        // A character is moved down by 28 and back up on reading: 'A' (65) becomes grey 37 and
        // returns as 65. The clamp's lower bound of 37 keeps a character from being taken for the
        // end mark 36. Characters past the 64th are not drawn.
        for (int i = 0; i < kBlockWidth; ++i) {
            // Past the counter's end the block holds the grey that decodes as no character.
            const int v = i < int(code.size())
                              ? std::clamp(int(static_cast<unsigned char>(code[std::size_t(i)])) - kGreyOffset,
                                           kNoCharacter + 1, 255)
                              : kNoCharacter;
            strip.setPixel(k * kBlockWidth + i, kRow, grey(v));
        }
    }
    const int64_t s = score;
    const uint32_t magnitude = uint32_t(s < 0 ? -s : s);
    const int x0 = 3 * kBlockWidth;
    strip.setPixel(x0, kRow, grey(s < 0 ? kSet : kClear));
    // A score of -5 gives a sign pixel of 40, then 28 pixels of 37 and finally 40, 37, 40 for
    // binary 101.
    for (int b = 0; b < kScoreBits - 1; ++b) {
        const uint32_t bit = uint32_t(1) << (kScoreBits - 2 - b);
        strip.setPixel(x0 + 1 + b, kRow, grey((magnitude & bit) ? kSet : kClear));
    }
    return strip;
}

// The codes are filled in before the score block is judged, so after false they may already hold
// text, while the score is left untouched.
bool DecodeStrip(const QImage& picture, Codes& codes, int64_t& score) {
    // Taken at the ratio of the screen the window stood on: 1, 2 or anything between.
    const double ratio = double(picture.height()) / kWindowHeight;
    // A height of 740 gives ratio 1 and 1110 gives 1.5. A null image has height 0 and stops here,
    // as does a picture scaled down.
    if (ratio < 0.999) return false;
    const int y = kStripTop + kRow;
    for (int k = 0; k < 3; ++k) {
        std::string code;
        for (int i = 0; i < kBlockWidth; ++i) {
            const int v = Grey(picture, ratio, kStripLeft + k * kBlockWidth + i, y);
            // The end mark and the -1 of an unreadable pixel both end the counter, so damage
            // shortens it instead of failing the decode. A full block has no end mark and ends
            // with the loop.
            if (v <= kNoCharacter) break;
            code.push_back(char(v + kGreyOffset));
        }
        codes[std::size_t(k)] = code;
    }
    const int x0 = kStripLeft + 3 * kBlockWidth;
    int64_t magnitude = 0;
    bool negative = false;
    for (int b = 0; b < kScoreBits; ++b) {
        const int v = Grey(picture, ratio, x0 + b, y);
        if (v != kSet && v != kClear) return false;
        if (b == 0)
            negative = v == kSet;
        else
            magnitude = magnitude * 2 + (v == kSet ? 1 : 0);
    }
    score = negative ? -magnitude : magnitude;
    return true;
}

CheckResult CheckPackage(TfFunc& f, int lastCompleteYear) {
    CheckResult result;
    const std::string gameFile = plat::JoinPath(f.GameDir, f.GameName + ".qxv");
    const std::string version = plat::ReadIni(gameFile, plat::settings::kGeneral, "Version");
    QString versionLine;
    // A version mismatch does not change the verdict; its line is only added to the messages for a
    // missing or a faked package.
    if (version != f.VersionText)
        versionLine = QStringLiteral("\n\r") + plat::Tr("Incompatible game versions. Server: ") +
                      QString::fromStdString(f.VersionText) + QStringLiteral("; ") + plat::Tr("Player") +
                      QStringLiteral(": ") + QString::fromStdString(version);

    const Codes stored = ReadCodes(gameFile);
    bool complete = vd::IsSafeName(f.GameName);
    for (const std::string& code : stored) complete = complete && !code.empty();
    const std::string folder = f.GameFolder();
    for (const char* picture : {"S1.png", "S2.png", "S3.png", "S4.png"})
        complete = complete && plat::FileExists(plat::JoinPath(folder, picture));
    // An incomplete package returns with the verdict NoPackage and kind 0 that CheckResult starts
    // with, so only the message is set.
    if (!complete) {
        result.message = plat::Tr("Path does not contain a valid contest package") + versionLine;
        return result;
    }

    bool faked = false;
    Codes drawn;
    int64_t score = 0;
    QImage picture;
    // Read as every file of a game folder is: never through a link under its name.
    const auto png = plat::ReadFileBytes(plat::JoinPath(folder, "S1.png"), plat::Links::Refuse);
    if (!png || !picture.loadFromData(reinterpret_cast<const uchar*>(png->data()), int(png->size()), "PNG") ||
        !DecodeStrip(picture, drawn, score)) {
        faked = true;
    } else {
        std::string text;
        const int64_t own = f.ComputeScore(1, text);
        faked = score != own;
    }
    // Every turn played must have been reached once: a reload leaves a higher count at its place.
    const int first = vd::reload::TurnPosition(f.GetStartYear() + 5);
    const int last = vd::reload::TurnPosition(lastCompleteYear);
    // Positions count from 1: position 3 needs at least three characters and kLoadedOnce at index
    // 2. The length test comes first to keep the index in range. Each of the six strings is tested
    // alone, and the loop can only set faked, so an earlier failure stands.
    for (const Codes* set : std::array<const Codes*, 2>{&drawn, &stored})
        for (const std::string& code : *set)
            for (int p = first; p >= 1 && p <= last; ++p)
                if (int(code.size()) < p || code[std::size_t(p - 1)] != vd::reload::kLoadedOnce) faked = true;

    if (faked) {
        result.verdict = Verdict::Faked;
        result.message = plat::Tr("Faked contest package detected! User has tampered with the files!") + versionLine;
        result.kind = 0;
    } else {
        result.verdict = Verdict::Valid;
        result.message = plat::Tr("Valid contest package!");
        result.kind = 3;
    }
    return result;
}

}  // namespace outcome::contest
