// A program folder for window tests: the pictures, translation files and manuals of the build and
// the shipped settings file, copied into a test's own folder so that the test may change them.
#pragma once

#include "TempDir.h"

#include <filesystem>

inline void CopyProgramFolder(const TempDir& dir) {
    namespace fs = std::filesystem;
    fs::copy(VERDANTH_PROGRAM_DIR "/Images", dir.File("Images"), fs::copy_options::recursive);
    fs::copy(VERDANTH_PROGRAM_DIR "/Translator", dir.File("Translator"), fs::copy_options::recursive);
    fs::copy(VERDANTH_SOURCE_DIR "/data/Add", dir.File("Add"), fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(VERDANTH_PROGRAM_DIR))
        if (entry.path().extension() == ".pdf") fs::copy_file(entry.path(), dir.File(entry.path().filename().string()));
}
