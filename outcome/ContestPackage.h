// The contest package of a finished single-player game: the three reload counters copied into
// the game file and drawn with the score into a strip of pixels on the final score's first tab,
// and the check that a package handed in is the one the game left.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

class TfFunc;

namespace outcome::contest {

// The strip: one pixel row (kRow) of a kStripHeight high strip; blocks 1..3 hold the counters,
// one pixel per character (grey level = character code - kGreyOffset), each block kBlockWidth
// wide, and kNoCharacter past a counter's end; the score block follows: one sign pixel, then the
// 31 bits of the score's magnitude from the highest down. Every score an int32 can hold is drawn
// exactly. The greys of the counters' letters and of the score's marks lie close to the window's
// dark ground, so that the strip is read by the check and not seen as a line by the player.
inline constexpr int kBlockWidth = 64;
inline constexpr int kScoreBits = 32;
inline constexpr int kStripWidth = 3 * kBlockWidth + kScoreBits;
inline constexpr int kStripHeight = 3;
inline constexpr int kRow = 1;
inline constexpr int kGreyOffset = 28;
inline constexpr int kNoCharacter = 36;
inline constexpr int kSet = 40;
inline constexpr int kClear = 37;
// Where the strip stands in the final score window, and so in S1.png: along its bottom edge, in
// the window's logical pixels. The picture is taken at the screen's pixel ratio, so that on a
// scaled screen each logical pixel is a block of the picture's pixels: the window's height of
// kWindowHeight logical pixels gives the ratio the picture was taken at.
inline constexpr int kStripLeft = 16;
inline constexpr int kStripTop = 737;
inline constexpr int kWindowHeight = kStripTop + kStripHeight;

using Codes = std::array<std::string, 3>;

// Reads the three counters of the game: the settings copy, the first line of the per-user file
// (its place in the documents folder, then the documents folder itself, then the game folder)
// and the per-user key copy with its shift undone. A copy that cannot be found is empty.
Codes CollectCodes(const std::string& gameName, const std::string& gameFolder);
// SGH1..SGH3 of [Game] in the game file.
void WriteCodes(const std::string& gameFile, const Codes& codes);
Codes ReadCodes(const std::string& gameFile);

// The strip for the codes and the score, on the given ground colour.
QImage DrawStrip(const Codes& codes, int32_t score, const QColor& ground);
// Reads the codes and the score back from a picture of the window taken at any pixel ratio (the
// middle of each logical pixel's block); false when a pixel of the score block is neither of its
// two values.
bool DecodeStrip(const QImage& picture, Codes& codes, int64_t& score);

enum class Verdict { NoPackage, Faked, Valid };

// The check of a package in the game folder against the game that the model holds (its human
// player 1 and the last year whose turn files are all there).
struct CheckResult {
    Verdict verdict = Verdict::NoPackage;
    QString message;  // the translated message the player is told
    int kind = 0;     // the message box kind: 0 warning, 3 confirmation
};
CheckResult CheckPackage(TfFunc& model, int lastCompleteYear);

}  // namespace outcome::contest
