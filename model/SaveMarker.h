// The marker of a single-player save: which turn was saved and which version of each file belongs
// to the save, so that a save is read whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

namespace vd {

// The save writes its files under temporary names and renames them into place one after another;
// the marker is put in place before the first rename. A program that ends between two renames
// leaves a folder in which some files are of the new save and some of the one before; the marker
// tells them apart, and the new versions still waiting under their temporary names finish the
// save at the next start of the game. A folder without a marker (a game saved before there were
// markers) is read as it is.
struct SaveMarker {
    struct File {
        std::string name;  // in the game folder
        std::size_t size = 0;
        uint64_t fingerprint = 0;
        // A marker's [Files] carry the fingerprint that saves used before (plat::FnvFingerprint),
        // its [Written] plat::Fingerprint.
        bool fnv = false;
    };
    int32_t year = 0;
    std::vector<File> files;
};

// "Save1.ini" for the single player's slot 1.
std::string SaveMarkerName(int player);

// "CrisesHint1_2035.ini": the crises that the events screen of the player's turn of the year
// told, one line each, as the contentment chart shows them. A save writes its turn's.
std::string CrisesHintFileName(int player, int year);

// The marker's text: an INI file, [Save] with the saved turn's Year, and [Written] with a line
// "<name>=<size>,<fingerprint in 16 hex digits>" for each file of the batch inside the folder (a
// file written twice is named once, with its last version). A marker of an earlier save may list
// its files under [Files] instead, with the fingerprint of plat::FnvFingerprint.
std::string SaveMarkerText(int32_t year, const std::string& folder, const std::vector<plat::WriteBatch::File>& files);

// The marker read back; nullopt when the text is not one (a name that leads out of the folder, a
// line that does not parse, no year).
std::optional<SaveMarker> ParseSaveMarker(std::string_view text);

// What the game folder holds against its marker.
struct SaveCheck {
    enum class State {
        Unmarked,  // no marker: the files are read as they are
        Whole,     // every file of the save holds the version the save wrote
        Broken,    // the marker cannot be read, or a file of the save holds another version
    };
    State state = State::Unmarked;
    int32_t year = 0;     // the saved turn, when the marker was read
    std::string path;     // Broken: the marker, or the first file that is not the save's
    bool marker = false;  // Broken: the marker itself cannot be read
};
SaveCheck CheckSave(const std::string& folder, int player);

// Finishes a save that the program left between two renames: where every file of the marker that
// is not the save's version has that version waiting under one of its temporary names, the waiting
// versions are put in place and reach the disk there. The check of the folder afterwards: Whole
// when it holds the whole save (also when it held it before), Broken when the save cannot be
// finished, Unmarked without a marker.
SaveCheck FinishInterruptedSave(const std::string& folder, int player);

}  // namespace vd
