// Complete, plausible region data files and game files for tests, written as the program reads them.
#include "RegionFileFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "setup/GameFile.h"
#include "setup/SessionSettings.h"

namespace vd::testing {

namespace {

constexpr int kRegions = 8;

// Per region: population in 1900 (millions) and how many times it grows; GDP per head in 1900
// (thousands); how much of its own use of coal, oil and gas it extracts; the size of its coal,
// oil and gas resources relative to Europe's; its delay in research (years).
struct Profile {
    double population;
    double growth;
    double gdpPerHead;
    double coalSelf, oilSelf, gasSelf;
    double coalRes, oilRes, gasRes;
    int researchLag;
};
constexpr Profile kProfiles[kRegions] = {
    {300, 1.6, 3.0, 0.9, 0.3, 0.5, 1.0, 0.3, 0.5, 0},    // Europe
    {120, 3.0, 4.0, 1.1, 0.9, 1.0, 2.5, 1.5, 2.0, 0},    // North America and other industrial
    {420, 3.2, 0.6, 1.0, 0.5, 0.6, 2.0, 0.3, 0.4, 25},   // China
    {330, 4.5, 0.7, 0.9, 0.3, 0.6, 1.2, 0.3, 0.6, 25},   // India and South-East Asia
    {40, 8.0, 1.0, 1.0, 6.0, 3.0, 0.5, 6.0, 5.0, 20},    // Middle East
    {110, 1.5, 1.5, 1.3, 2.0, 2.5, 2.5, 2.0, 4.0, 10},   // Russia
    {70, 7.0, 1.5, 1.0, 1.5, 1.2, 0.8, 1.5, 1.2, 20},    // Latin America
    {120, 10.0, 0.6, 1.0, 1.3, 1.2, 1.0, 1.2, 1.2, 35},  // Africa
};

// Piecewise-linear table over the years.
double Table(int year, std::initializer_list<std::pair<int, double>> points) {
    auto it = points.begin();
    if (year <= it->first) return it->second;
    for (auto prev = it++; it != points.end(); prev = it++) {
        if (year <= it->first)
            return prev->second + (it->second - prev->second) * (year - prev->first) / (it->first - prev->first);
    }
    return (points.end() - 1)->second;
}

long long Whole(double x) { return std::llround(x); }

const char* const kDecadeSections[] = {
    "Population", "GDP", "Outlook", "Debt", "Soil Quality", "FieldsBase", "FoodEff",
    "Pollution Air", "Pollution Water", "Pollution Persistent", "Pollution OtherGHG", "Medic",
    "EnUseC", "EnUseO", "EnUseG", "EnUseN", "EnUseH", "EnUseR", "EnUseB", "ExtrC", "ExtrO",
    "ExtrG", "Deforest"};

}  // namespace

RegionData::Keys& RegionData::Section(const std::string& name) {
    for (auto& s : sections_)
        if (s.first == name) return s.second;
    sections_.emplace_back(name, Keys{});
    return sections_.back().second;
}

void RegionData::Set(const std::string& section, const std::string& key, const std::string& value) {
    Keys& keys = Section(section);
    for (auto& k : keys)
        if (k.first == key) {
            k.second = value;
            return;
        }
    keys.emplace_back(key, value);
}

void RegionData::Set(const std::string& section, const std::string& key, long long value) {
    Set(section, key, std::to_string(value));
}

void RegionData::Remove(const std::string& section, const std::string& key) {
    Keys& keys = Section(section);
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; }),
               keys.end());
}

void RegionData::SetAllDecades(const std::string& section, long long value) {
    for (int y = 1900; y <= 2200; y += 10) Set(section, std::to_string(y), value);
}

const std::string* RegionData::Find(const std::string& section, const std::string& key) const {
    for (const auto& s : sections_)
        if (s.first == section)
            for (const auto& k : s.second)
                if (k.first == key) return &k.second;
    return nullptr;
}

std::string RegionData::Text() const {
    std::vector<std::string> lines;
    for (const auto& s : sections_) {
        lines.push_back("[" + s.first + "]");
        for (const auto& k : s.second) lines.push_back(k.first + "=" + k.second);
        lines.emplace_back();
    }
    return plat::JoinLines(lines, "\r\n");
}

void RegionData::Write(const std::string& path) const { plat::WriteFileAtomic(path, Text()); }

RegionData RegionData::Plausible(int region) {
    const Profile& pr = kProfiles[region];
    RegionData d;
    static constexpr const char* kFuels[3] = {"C", "O", "G"};
    const double res[3] = {pr.coalRes, pr.oilRes, pr.gasRes};
    static constexpr const char* kGrades[4] = {"E", "M", "H", "U"};
    static constexpr double kGradeAmount[4] = {8000, 15000, 30000, 60000};
    for (int f = 0; f < 3; ++f)
        for (int g = 0; g < 4; ++g)
            d.Set("Resources", std::string("Res") + kFuels[f] + kGrades[g], Whole(kGradeAmount[g] * res[f]));
    d.Set("Population", "FertilityMultiplier", 100);

    for (const char* s : kDecadeSections) d.Section(s);
    for (int y = 1900; y <= 2200; y += 10) {
        const std::string key = std::to_string(y);
        const double population =
            pr.population * (1 + (pr.growth - 1) / (1 + std::exp(-(y - 2000) / 30.0)));
        const double perHead = pr.gdpPerHead * std::exp(0.018 * std::min(y - 1900, 150) +
                                                        0.008 * std::max(y - 2050, 0));
        const double gdp = std::max(1.0, population * perHead);
        const double use = gdp * (0.08 + 0.27 * std::exp(-(y - 1900) / 80.0));
        double share[7] = {
            Table(y, {{1900, 0.65}, {2000, 0.28}, {2100, 0.15}}),                // coal
            Table(y, {{1900, 0.05}, {1970, 0.38}, {2050, 0.30}, {2200, 0.15}}),  // oil
            Table(y, {{1900, 0.02}, {2000, 0.22}, {2100, 0.25}}),                // gas
            Table(y, {{1950, 0.0}, {2000, 0.06}, {2200, 0.08}}),                 // nuclear
            Table(y, {{1900, 0.03}, {2000, 0.06}}),                              // hydro
            Table(y, {{1990, 0.0}, {2020, 0.03}, {2200, 0.25}}),                 // wind
            Table(y, {{1900, 0.02}, {2200, 0.02}}),                              // biomass
        };
        double total = 0;
        for (double s : share) total += s;
        static constexpr const char* kUse[7] = {"EnUseC", "EnUseO", "EnUseG", "EnUseN",
                                                "EnUseH", "EnUseR", "EnUseB"};
        long long fuel[3] = {};
        for (int i = 0; i < 7; ++i) {
            const long long v = Whole(use * share[i] / total);
            d.Set(kUse[i], key, v);
            if (i < 3) fuel[i] = v;
        }
        d.Set("ExtrC", key, Whole(fuel[0] * pr.coalSelf));
        d.Set("ExtrO", key, Whole(fuel[1] * pr.oilSelf));
        d.Set("ExtrG", key, Whole(fuel[2] * pr.gasSelf));

        d.Set("Population", key, Whole(population));
        d.Set("GDP", key, Whole(gdp));
        d.Set("Outlook", key, 50);
        d.Set("Debt", key, 30);
        d.Set("Soil Quality", key, 100);
        d.Set("FieldsBase", key, Whole(population * 0.9));
        d.Set("FoodEff", key, 100);
        d.Set("Pollution Air", key, 100);
        d.Set("Pollution Water", key, 100);
        d.Set("Pollution Persistent", key, 100);
        d.Set("Pollution OtherGHG", key, 100);
        d.Set("Medic", key, y < 1950 ? 0 : y < 2000 ? 1 : 2);
        d.Set("Deforest", key, Whole(Table(y, {{1900, 60}, {1980, 120}, {2100, 20}}) * population / 300));
    }

    // Research levels come every few years, later in the regions that develop later.
    static constexpr const char* kAreas[5] = {"F", "C", "O", "N", "R"};
    static constexpr int kFirst[5] = {1900, 1900, 1905, 1955, 1975};
    static constexpr int kStep[5] = {7, 7, 7, 6, 6};
    for (int a = 0; a < 5; ++a)
        for (int n = 1; n <= 30; ++n) {
            const std::string key = std::string("Tech") + kAreas[a] + "_" + std::to_string(n) + "_Date";
            // Nuclear research starts at level 8 in every region.
            const int levelFrom = a == 3 ? 9 : 1;
            const int date = kFirst[a] + kStep[a] * (n - levelFrom) + pr.researchLag;
            if (n < levelFrom || date > 2200) d.Set("Technology", key, "");
            else d.Set("Technology", key, date);
        }
    for (int n = 1; n <= 20; ++n)
        d.Set("Prot", "Prot" + std::to_string(n) + "Date", n <= 3 ? std::to_string(1920 + 30 * n) : "");
    d.Set("Prot", "ProtHabitatsDate", 1990);
    return d;
}

void WriteRegionFiles(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int r = 0; r < kRegions; ++r)
        RegionData::Plausible(r).Write(dir + "/R" + std::to_string(r) + ".txt");
}

void WriteSinglePlayerGameFile(const std::string& path, const GameFileOptions& o) {
    const ScenarioEntry* s = FindScenario(o.scenario);
    ScenarioEntry fallback{};
    if (!s) {
        fallback.number = o.scenario;
        fallback.ffReservesChoice = 2;
        fallback.oilReservesChoice = 2;
        fallback.descr = {"", "", "", ""};
        fallback.objectives = {"", "", ""};
        fallback.objectiveColours = {1, 1, 1};
        s = &fallback;
    }
    WriteGameFile(path, SinglePlayerGame(*s, o.startYear, o.endYear, o.region, o.world, "Tester",
                                         o.sessionId, "v0.1.0 build 0"));
}

FixtureProgramFolder::FixtureProgramFolder() {
    WriteRegionFiles(dir.File("DataDefs"));
    std::filesystem::create_directories(dir.File("Add"));
    plat::SetProgramDir(dir.Path());
}

FixtureProgramFolder::~FixtureProgramFolder() { plat::SetProgramDir(""); }

}  // namespace vd::testing
