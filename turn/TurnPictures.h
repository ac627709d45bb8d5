// The pictures of the turn screen that change with the region's development: which file each
// shows for a state of the model, and the code by which the screen knows it has it already.
#pragma once

#include <QString>

#include <array>
#include <optional>

class TfFunc;

namespace turn {

// The ten changing pictures, in the order of the screen's cache.
enum PictureSlot : int { kSM, kGovt, kPopulation, kWelfare, kOutlook, kEM, kR, kFM, kClimate, kNemesis, kPictureSlots };

// The object name of the picture label of a slot ("iSM", "iGovt", ...).
QString PictureObjectName(PictureSlot slot);

struct PictureChoice {
    QString file;
    int code = -1;
};

// The era of the region's technology: 0, 1 above a total research level of 38, 2 above 70.
int Era(int totalResearchLevel);
// The welfare picture's index: the square root of 1.5 x welfare to the nearest integer, at most
// 10 (no welfare at all, or less, gives 0).
int WelfareIndex(int welfare);
// How many of the outlook thresholds 5, 15, .., 95 the outlook exceeds (0..10).
int OutlookIndex(int outlook);
// The space-defence picture's index: min(10, units x 10 div required); 0 when nothing is
// required.
int NemesisIndex(long long units, long long required);

// The file and code of a slot's picture for player p in year y at era e; nothing while the slot
// shows no picture (the climate diagram before pollution and climate are known, the space
// defences outside the asteroid scenario).
std::optional<PictureChoice> ChoosePicture(PictureSlot slot, TfFunc& model, int p, int y, int era);

// The wind picture that goes with the renewables picture of an era.
QString WindPicture(int era);

}  // namespace turn
