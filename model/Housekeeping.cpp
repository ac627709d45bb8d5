// Game housekeeping: deleting orphaned games and keeping the reload counters.
#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <QStandardPaths>

#include "ReloadCounters.h"
#include "TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "platform/UserKeyStore.h"

namespace fs = std::filesystem;
using namespace vd;

namespace {

std::string& DocumentsOverride() {
    static std::string dir;
    return dir;
}

// A game's name builds paths, so only plain names are taken: letters, digits, "-", "_" and
// ".", not starting with ".", at most 64 characters.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// The path in canonical form as far as it exists, so two spellings of one file compare equal.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

bool IsLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// Removes a plain file; a link, a folder or a missing file is left alone.
void RemovePlainFile(const fs::path& p) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(p, ec))) fs::remove(p, ec);
}

// The games that this machine's settings remember: the keys of [GamesList].
std::vector<std::string> KnownGames(const std::string& settings) {
    const auto doc = plat::IniDocument::Load(settings);
    return doc ? doc->Keys(plat::settings::kGamesList) : std::vector<std::string>();
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

std::string ProbeLine() {
    std::random_device rd;
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::string line(32, ' ');
    for (char& c : line) c = char(letter(rd));
    return line;
}

}  // namespace

void TfFunc::SetDocumentsDir(std::string dir) { DocumentsOverride() = std::move(dir); }

std::string TfFunc::DocumentsDir() {
    if (!DocumentsOverride().empty()) return DocumentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

void TfFunc::DeleteOrphanGames() {
    const std::string settings = plat::settings::SettingsFile();
    const fs::path dir = Canonical(fs::path(GameDir));
    // Only the program's own games folder: a session folder is shared with other players.
    if (GameDir.empty() || dir != Canonical(fs::path(plat::ProgramPath("GamesDir")))) return;
    fs::path given(GameDir);
    if (!given.has_filename()) given = given.parent_path();
    if (IsLink(given)) return;

    // The game files that the save slots and the last game name, in canonical form.
    std::vector<fs::path> slotted;
    for (int k = 0; k <= 9; ++k) {
        const std::string v = plat::ReadIni(settings, plat::settings::kGames, plat::settings::SlotFileKey(k));
        if (!v.empty()) slotted.push_back(Canonical(fs::path(v)));
    }
    const std::vector<std::string> known = KnownGames(settings);

    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".qxv") != 0) continue;
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        names.push_back(file.substr(0, file.size() - 4));
    }

    const std::string docs = DocumentsDir();
    for (const std::string& n : names) {
        // A game this machine did not create belongs to someone else, whatever its name.
        if (n == GameName || !IsPlainName(n) || !Contains(known, n)) continue;
        const fs::path gameFile = dir / (n + ".qxv");
        bool named = false;
        for (const fs::path& s : slotted) named = named || s == Canonical(gameFile);
        if (named) continue;

        plat::DeleteIniKey(settings, plat::settings::kGamesList, n);
        if (!docs.empty()) {
            const fs::path perUser = fs::path(docs) / reload::kUserFolder / (n + reload::kFileExtension);
            const fs::path direct = fs::path(docs) / (n + reload::kFileExtension);
            std::error_code e;
            if (fs::exists(fs::symlink_status(perUser, e)))
                RemovePlainFile(perUser);
            else
                RemovePlainFile(direct);
        }
        try {
            plat::DeleteUserKey(reload::kStoreKey, n);
        } catch (const std::exception&) {
            // The counters of a removed game are no more use; an unreadable store stays as is.
        }
        RemovePlainFile(gameFile);
        // The folder goes with everything in it; links inside are removed, never followed.
        const fs::path folder = dir / n;
        std::error_code e;
        if (fs::is_directory(fs::symlink_status(folder, e))) fs::remove_all(folder, e);
    }
}

void TfFunc::RecordTurnLoad() {
    const int p = reload::TurnPosition(CurrentYear);
    const std::string& g = GameName;
    if (p == 0 || !IsPlainName(g)) return;
    // Each copy is kept on its own: a copy that cannot be read or written must not stop the
    // end of the turn nor the other copies.
    try {
        const std::string settings = plat::settings::SettingsFile();
        std::string v = plat::ReadIni(settings, plat::settings::kGamesList, g);
        if (v.empty()) v = reload::Fresh(reload::kInitial);
        reload::Advance(v, p, reload::kInitial, reload::kCap);
        plat::WriteIniIfChanged(settings, plat::settings::kGamesList, g, v);
    } catch (const std::exception&) {
    }

    try {
        std::string file = plat::JoinPath(GameFolder(), g + reload::kFileExtension);
        const std::string docs = DocumentsDir();
        if (!docs.empty()) {
            const std::string folder = plat::JoinPath(docs, reload::kUserFolder);
            std::error_code ec;
            fs::create_directories(folder, ec);
            try {
                if (!ec) {
                    plat::WriteFileAtomic(plat::JoinPath(folder, reload::kProbeFile), ProbeLine() + "\r\n");
                    file = plat::JoinPath(folder, g + reload::kFileExtension);
                }
            } catch (const std::exception&) {
                // The documents folder cannot be written: the copy lives in the game folder.
            }
        }
        std::vector<std::string> lines = plat::ReadTextLines(file).value_or(std::vector<std::string>());
        if (lines.empty()) lines.push_back(std::string());
        if (lines[0].empty()) lines[0] = reload::Fresh(reload::kInitial);
        reload::Advance(lines[0], p, reload::kInitial, reload::kCap);
        plat::WriteFileIfChanged(file, plat::JoinLines(lines, "\r\n"));
    } catch (const std::exception&) {
    }

    try {
        std::string v = plat::ReadUserKey(reload::kStoreKey, g);
        v = v.empty() ? reload::Fresh(reload::kInitial) : reload::UnshiftFromStore(v);
        reload::Advance(v, p, reload::kInitial, reload::kCap);
        plat::WriteUserKey(reload::kStoreKey, g, reload::ShiftForStore(v));
    } catch (const std::exception&) {
    }
}
