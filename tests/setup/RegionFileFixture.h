// Complete, plausible region data files and game files for tests, written as the program reads them.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The tests' temporary folder (TempDir) comes with the fixtures.
#include "../platform/TempDir.h"

namespace vd::testing {

// The sections and keys of one region data file in file order. Every key the builder reads is
// present; technology and protection dates that a region has not reached are present and empty.
class RegionData {
public:
    // Plausible values for the region index 0..7: population, GDP and energy that grow over the
    // decades, fuel use and extraction by the region's resources, research dates, protections.
    static RegionData Plausible(int region);

    // Changes (or adds) one value; Remove drops the key altogether.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Set(const std::string& section, const std::string& key, long long value);
    void Remove(const std::string& section, const std::string& key);
    // The same value in every decade key 1900..2200 of a section.
    void SetAllDecades(const std::string& section, long long value);
    const std::string* Find(const std::string& section, const std::string& key) const;

    std::string Text() const;  // INI text with CR LF line ends
    void Write(const std::string& path) const;

private:
    using Keys = std::vector<std::pair<std::string, std::string>>;
    std::vector<std::pair<std::string, Keys>> sections_;
    Keys& Section(const std::string& name);
};

// Writes R0.txt .. R7.txt, each Plausible(region), into the folder (created when missing).
void WriteRegionFiles(const std::string& dir);

// A program folder of the test's own for headless games: the fixture region data in DataDefs/,
// an empty Add/, and the program's folder pointed there while the object lives.
class FixtureProgramFolder {
public:
    FixtureProgramFolder();
    ~FixtureProgramFolder();
    TempDir dir;
};

// The lines of a single-player game file as the settings dialog writes it: player "Tester" in
// slot 1 on the region, the other slots "AI" on their default regions (the slot that had the
// region gets Europe).
struct GameFileOptions {
    std::string sessionId = "2026-01-02-10-00-00";
    int scenario = 5;
    int startYear = 1900;
    int endYear = 2200;
    int region = 0;
    bool world = false;
};
void WriteSinglePlayerGameFile(const std::string& path, const GameFileOptions& options);

}  // namespace vd::testing
