// Points a test process's home, documents and configuration folders at a fresh temporary folder,
// so that no test reads or writes the player's own, and removes it with the process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"

class TestHome {
public:
    TestHome() {
        const std::string home = dir_.File("home");
        std::filesystem::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
        // The documents folder is the home's unless the configuration folder names another.
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    }

    // A file in the home's temporary folder, removed with it.
    std::string Write(const std::string& relative, const std::string& bytes) const { return dir_.Write(relative, bytes); }

private:
    TempDir dir_;
};
