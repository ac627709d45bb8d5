// Plain accessors, the names of players, scenarios and regions, and the keyed store of the model.
#include <array>
#include <string_view>

#include "TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

using namespace vd;

// ---- Plain accessors ----

int32_t TfFunc::GetCurrentYear() const { return CurrentYear; }
void TfFunc::SetCurrentYear(int year) { CurrentYear = year; }
int32_t TfFunc::GetCurrentPlayer() const { return CurrentPlayer; }
void TfFunc::SetCurrentPlayer(int slot) { CurrentPlayer = slot; }
int32_t TfFunc::GetGameMode() const { return GameMode; }
void TfFunc::SetIsHost(bool flag) { IsHost = flag ? 1 : 0; }
int32_t TfFunc::GetStartYear() const { return StartYear; }
int32_t TfFunc::GetEndYear() const { return EndYear; }
int32_t TfFunc::GetScenario() const { return Scenario; }

// ---- Names and texts ----

namespace {

constexpr std::array<const char*, 8> kRegionShortNames = {
    "Europe", "N.America", "China", "India", "Middle East", "Russia", "Latin Am.", "Africa"};

constexpr std::array<const char*, 8> kPlayingTexts = {
    "playing Europe",      "playing Northern America", "playing China",
    "playing India",       "playing Middle East",      "playing Russia",
    "playing Latin America", "playing Africa"};

constexpr std::array<const char*, 7> kScenarioNames = {
    "Industrial boom", "Oil crisis", "Energy crisis", "Climate conundrum", "Rezi va var Erivu",
    "Dr Apocalypse", "Nemesis"};
constexpr std::array<const char*, 7> kScenarioNamesFunded = {
    "Industrial boom", "Oil crisis", "Energy crisis", "Climate conundrum", "Rezi va var Erivu",
    "Zederid Izidi", "Asteroid impact"};

// Region index 0..7 checked like any other index of the model.
int CheckedRegion(int region) {
    if (region < 0 || region > 7) ThrowIndexError(region, 0, 7, 1);
    return region;
}

}  // namespace

// Computer-run slots are shown by their region, so that every list reads like a map legend;
// callers that must recognise them pass raw and compare with "AI".
void TfFunc::GetPlayerName(int slot, bool raw, std::string& name) const {
    const std::string& stored = PlayerNames(slot);
    if (!raw && stored == "AI") {
        name = Tr(kRegionShortNames[std::size_t(CheckedRegion(PRegion(slot)))]);
        return;
    }
    name = stored;
}

// The funded edition ([General] "VT" = "1" in the settings file) shows two scenarios under other names.
void TfFunc::ScenarioName(int number, bool withDetails, std::string& text) const {
    if (number < 1 || number > 7) ThrowIndexError(number, 1, 7, 1);
    const bool funded = plat::ReadIni(plat::ProgramPath("Add/QXVSettings.ini"), "General", "VT") == "1";
    std::string name = funded ? kScenarioNamesFunded[std::size_t(number - 1)]
                              : kScenarioNames[std::size_t(number - 1)];
    if (!withDetails) {
        text = std::move(name);
        return;
    }
    std::string playing;
    PlayingText(playing);
    text = Tr(name) + " [" + std::to_string(StartYear) + "-" + std::to_string(EndYear) + "]; " + playing;
}

void TfFunc::PlayingText(std::string& text) const {
    if (PlayingWorld) {
        text = Tr("playing the World");
        return;
    }
    text = Tr(kPlayingTexts[std::size_t(CheckedRegion(PRegion(CurrentPlayer)))]);
}

// ---- The keyed store ----
//
// One table per value type: the key, the member reference at the indices the key uses, and
// whether a write through the store is allowed. Keys compare exactly, letter case included.

namespace {

using RefI = int32_t& (*)(TfFunc&, int player, int year);
using RefD = double& (*)(TfFunc&, int player, int year);

struct KeyI {
    std::string_view key;
    RefI ref;
    bool writable;
};
struct KeyD {
    std::string_view key;
    RefD ref;
    bool readable;
    bool writable;
};

#define VD_PY(member) [](TfFunc& f, int p, int y) -> int32_t& { return f.member(p, y); }
#define VD_PYD(member) [](TfFunc& f, int p, int y) -> double& { return f.member(p, y); }

const KeyI kIntKeys[] = {
    {"DebtTakenThisYear", VD_PY(DebtTakenThisYear), true},
    {"DefaultOnDebt", VD_PY(DefaultOnDebt), true},
    {"EvacuateCoast", [](TfFunc& f, int p, int) -> int32_t& { return f.EvacuateCoast(p); }, true},
    {"ExtractionCCSBuilt", VD_PY(ExtractionCCSBuilt), false},
    {"FieldsArea", VD_PY(FieldsArea), true},
    {"ForestsBurnedThisYear", VD_PY(ForestsBurnedThisYear), true},
    {"GDPGrowthModifier", VD_PY(GDPGrowthModifier), true},
    {"Geoengineering", VD_PY(Geoengineering), true},
    {"GTR", VD_PY(GTR), true},
    {"HabitatProtection", VD_PY(HabitatProtection), true},
    {"LiquidsConvCapacity_Biofuels", VD_PY(LiquidsConvCapacity_Biofuels), false},
    {"LiquidsConvCapacity_CTL", VD_PY(LiquidsConvCapacity_CTL), false},
    {"LiquidsConvCapacity_GTL", VD_PY(LiquidsConvCapacity_GTL), false},
    {"LiquidsConvCapacity_Hydrogen", VD_PY(LiquidsConvCapacity_Hydrogen), false},
    {"MedicalPersistentPollutionProtection", VD_PY(MedicalPersistentPollutionProtection), true},
    {"NuclearPolicy", VD_PY(NuclearPolicy), true},
    {"NuclearPolicyLobbyOthers", VD_PY(NuclearPolicyLobbyOthers), true},
    {"NuclearPolicyStandard", VD_PY(NuclearPolicyStandard), true},
    {"NuclearWar", VD_PY(NuclearWar), true},
    {"OutlookChangeConsumerist_Turn", VD_PY(OutlookChangeConsumerist_Turn), true},
    {"OutlookChangeGreen_Turn", VD_PY(OutlookChangeGreen_Turn), true},
    {"OzoneTreatySigned", [](TfFunc& f, int p, int) -> int32_t& { return f.OzoneTreatySigned(p); }, true},
    {"ProtectionsVis", [](TfFunc& f, int, int) -> int32_t& { return f.ProtectionsVis; }, true},
    {"RestoreNo", [](TfFunc& f, int, int) -> int32_t& { return f.RestoreNo; }, true},
    {"RestoreNoMax", [](TfFunc& f, int, int) -> int32_t& { return f.RestoreNoMax; }, true},
    {"RunFactoriesWhenEnergyAvailable", VD_PY(RunFactoriesWhenEnergyAvailable), true},
    {"SeaLevelAbruptRise", [](TfFunc& f, int, int y) -> int32_t& { return f.SeaLevelAbruptRise(y); }, true},
    {"Stability", VD_PY(Stability), true},
    {"WarOnTerror", VD_PY(WarOnTerror), true},
    {"Welfare", VD_PY(Welfare), true},
    {"WelfareChangeThisTurn", VD_PY(WelfareChangeThisTurn), true},
    {"WelfareForcedRise", VD_PY(WelfareForcedRise), true},
};

const KeyD kRealKeys[] = {
    {"CH4_CO2", [](TfFunc& f, int, int y) -> double& { return f.CH4_CO2(y); }, true, true},
    {"Debt", VD_PYD(Debt), true, true},
    {"EnergyIntensity", VD_PYD(EnergyIntensity), true, true},
    {"EnergyLiqIntensity", VD_PYD(EnergyLiqIntensity), true, true},
    {"ExtinctSpecies", VD_PYD(ExtinctSpecies), true, true},
    {"ProtectionDrought", VD_PYD(ProtectionDrought), false, true},
    {"ProtectionFlashFloods", VD_PYD(ProtectionFlashFloods), false, true},
    {"SeaDefences", VD_PYD(SeaDefences), true, true},
};

#undef VD_PY
#undef VD_PYD

// The tables are short and the keys differ early, so a scan that compares the length first
// costs a few nanoseconds; dialogs call the store thousands of times.
template <typename Entry, std::size_t N>
const Entry* FindKey(const Entry (&table)[N], std::string_view key) {
    for (const Entry& e : table)
        if (e.key.size() == key.size() && e.key == key) return &e;
    return nullptr;
}

}  // namespace

// The [player][year] members of the store use the model's own year range: a [player] only member
// like EvacuateCoast ignores the year, so a dialog may pass any year for it.
int32_t TfFunc::GetValI(int player, int year, const std::string& key) {
    // A stored -9999 is an ordinary value; only a key that names no member is reported.
    if (const KeyI* e = FindKey(kIntKeys, key)) return e->ref(*this, player, year);
    Services().MessageBox("GetValI:" + key, 1, 4);
    return kNoValue;
}

void TfFunc::SetValI(int player, int year, const std::string& key, int32_t value) {
    const KeyI* e = FindKey(kIntKeys, key);
    if (!e || !e->writable) {
        Services().MessageBox("SetValI:" + key, 1, 4);
        return;
    }
    e->ref(*this, player, year) = value;
}

double TfFunc::GetValD(int player, int year, const std::string& key) {
    const KeyD* e = FindKey(kRealKeys, key);
    if (e && e->readable) return e->ref(*this, player, year);
    Services().MessageBox("GetValD:" + key, 1, 4);
    return double(kNoValue);
}

void TfFunc::SetValD(int player, int year, const std::string& key, double value) {
    const KeyD* e = FindKey(kRealKeys, key);
    if (!e || !e->writable) {
        Services().MessageBox("SetValD:" + key, 1, 4);
        return;
    }
    // A value that is not finite would spread through every formula that reads it.
    e->ref(*this, player, year) = Finite(value);
}

