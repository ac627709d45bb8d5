// The game folder while a game runs: held open, and cleared of what a killed run of this program
// left behind in it.
#include <charconv>
#include <string_view>

#include "SaveMarker.h"
#include "TfFunc.h"
#include "platform/Paths.h"

namespace {

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The name of the file whose new version a temporary name held: the file services make it "."
// + the name + "." + six letters or digits. Empty for any other name.
std::string_view TemporaryOf(std::string_view n) {
    if (n.size() < 9 || n[0] != '.' || n[1] == '.' || n[n.size() - 7] != '.') return {};
    for (std::size_t i = n.size() - 6; i < n.size(); ++i)
        if (!Letter(n[i])) return {};
    return n.substr(1, n.size() - 8);
}

// The slot number at the front of the name (1 to 8, one digit), and the rest after it.
bool SlotThen(std::string_view name, int& slot, std::string_view& rest) {
    if (name.empty() || name[0] < '1' || name[0] > '8') return false;
    slot = name[0] - '0';
    rest = name.substr(1);
    return true;
}

}  // namespace

void TfFunc::HoldGameFolder() {
    heldGameFolder_.reset();
    heldGameFolder_ = std::make_unique<plat::HeldFolder>(GameFolder());
}

void TfFunc::CheckGameFolder() const {
    if (heldGameFolder_) heldGameFolder_->Check();
}

bool TfFunc::WritesGameFile(std::string_view name) const {
    // Nobody else writes into a single player's game folder.
    if (GameMode == 1) return true;
    auto mine = [&](int slot) { return slot == CurrentPlayer || (IsHost == 1 && IsComputerRun(slot)); };
    // The host's climate and random draws of a year.
    for (const std::string_view end : {std::string_view("-Clim.dat"), std::string_view("-RndEv.ini")})
        if (name.ends_with(end) && AllDigits(name.substr(0, name.size() - end.size()))) return IsHost == 1;
    int slot = 0;
    std::string_view rest;
    // A slot's turn files: <slot>-<year>.ini, <slot>-<year>Fin.ini and <slot>-<year>Cuts.ini; its
    // registration <slot>.ini.
    if (SlotThen(name, slot, rest)) {
        if (rest == ".ini") return slot == CurrentPlayer;
        if (!rest.starts_with('-')) return false;
        rest.remove_prefix(1);
        for (const std::string_view end : {std::string_view("Fin.ini"), std::string_view("Cuts.ini"), std::string_view(".ini")})
            if (rest.ends_with(end) && AllDigits(rest.substr(0, rest.size() - end.size()))) return mine(slot);
        return false;
    }
    // The lists of what this machine's player was shown.
    return name == "SLDisplayedInfo" + std::to_string(CurrentPlayer) + ".ini";
}

void TfFunc::RemoveOwnLeftovers() {
    const std::string folder = GameFolder();
    // A save that the program left between two renames is finished first, from the versions
    // waiting under their temporary names, which are then left over like the rest.
    if (GameMode == 1) vd::FinishInterruptedSave(folder, CurrentPlayer);
    const auto entries = plat::ListFolder(folder);
    if (!entries) return;
    for (const plat::FolderEntry& e : *entries) {
        // Only files of the folder itself: a folder or a link under such a name is left alone.
        if (e.kind != plat::FolderEntry::Kind::File) continue;
        const std::string_view of = TemporaryOf(e.name);
        if (!of.empty() && WritesGameFile(of)) plat::RemoveFile(plat::JoinPath(folder, e.name));
    }
}
