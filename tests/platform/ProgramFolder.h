// A program folder for window tests: the pictures, translation files and manuals of the build and
// the shipped settings file, copied into a test's own folder so that the test may change them.
#pragma once

#include "TempDir.h"

#include <filesystem>

// The pictures, translation files and shipped settings alone, into the folder (made when missing):
// a player's program folder of its own, as on another machine.
inline void CopyProgramFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    fs::copy(VERDANTH_PROGRAM_DIR "/Images", folder / "Images", fs::copy_options::recursive);
    fs::copy(VERDANTH_PROGRAM_DIR "/Translator", folder / "Translator", fs::copy_options::recursive);
    fs::copy(VERDANTH_SOURCE_DIR "/data/Add", folder / "Add", fs::copy_options::recursive);
}

inline void CopyProgramFolder(const TempDir& dir) {
    namespace fs = std::filesystem;
    CopyProgramFiles(dir.Path());
    for (const auto& entry : fs::directory_iterator(VERDANTH_PROGRAM_DIR))
        if (entry.path().extension() == ".pdf") fs::copy_file(entry.path(), dir.File(entry.path().filename().string()));
}
