// Game housekeeping: deleting orphaned games and keeping the reload counters.
#include <cctype>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "ReloadCounters.h"
#include "TfFunc.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/SystemServices.h"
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

// The folders of per-user files that took the probe file in this run.
std::mutex probedMutex;
std::set<std::string>& ProbedFolders() {
    static std::set<std::string> folders;
    return folders;
}

bool Probed(const std::string& folder) {
    std::lock_guard<std::mutex> lock(probedMutex);
    return ProbedFolders().count(folder) != 0;
}

// Whether the folder of per-user files can be written: made where missing, and the probe file
// written into it. The answer is remembered when it is yes; a folder that refused is tried again.
bool Probe(const std::string& folder) {
    bool writable = false;
    try {
        plat::MakeFolders(folder);
        const std::string probe = plat::JoinPath(folder, reload::kProbeFile);
        // What a probe that the program was stopped in left beside the file.
        plat::RemoveStaleTemporaries(probe);
        plat::WriteFileAtomic(probe, ProbeLine() + "\r\n");
        writable = true;
    } catch (const std::exception&) {
    }
    std::lock_guard<std::mutex> lock(probedMutex);
    if (writable)
        ProbedFolders().insert(folder);
    else
        ProbedFolders().erase(folder);
    return writable;
}

// Advances the turn's character in the first line of the file copy; true when the file was
// written, FileError when it could not be.
bool AdvanceFileCopy(const std::string& file, int p) {
    return plat::ChangeFile(file, [p](const std::string* bytes) {
        std::vector<std::string> lines = bytes ? plat::SplitLines(*bytes) : std::vector<std::string>();
        if (lines.empty()) lines.push_back(std::string());
        if (lines[0].empty()) lines[0] = reload::Fresh(reload::kInitial);
        reload::Advance(lines[0], p, reload::kInitial, reload::kCap);
        return plat::JoinLines(lines, "\r\n");
    });
}

// The folder of the documents folder that holds the games' reload counters; empty where there
// is no documents folder.
std::string CountersFolder(const std::string& docs) {
    return docs.empty() ? std::string() : plat::JoinPath(docs, reload::kUserFolder);
}

// A game's reload counter file in a folder.
std::string CounterFile(const std::string& folder, const std::string& game) {
    return plat::JoinPath(folder, game + reload::kFileExtension);
}

}  // namespace

void TfFunc::SetDocumentsDir(std::string dir) { DocumentsOverride() = std::move(dir); }

std::string TfFunc::DocumentsDir() {
    if (!DocumentsOverride().empty()) return DocumentsOverride();
    return plat::sys::DocumentsFolder();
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
            const fs::path perUser = CounterFile(CountersFolder(docs), n);
            const fs::path direct = CounterFile(docs, n);
            std::error_code e;
            if (fs::exists(fs::symlink_status(perUser, e)))
                RemovePlainFile(perUser);
            else
                RemovePlainFile(direct);
            // A write of the counters that the program was stopped in left its new version
            // beside the file.
            plat::RemoveStaleTemporaries(perUser.string());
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

std::vector<std::string> TfFunc::TurnLoadCopies() const {
    const std::string& g = GameName;
    if (!IsPlainName(g)) return {};
    std::vector<std::string> copies = {plat::UserKeyStoreFile()};
    if (const std::string folder = CountersFolder(DocumentsDir()); !folder.empty()) copies.push_back(CounterFile(folder, g));
    copies.push_back(CounterFile(GameFolder(), g));
    std::erase_if(copies, [](const std::string& path) { return !plat::FileExists(path); });
    return copies;
}

void TfFunc::RecordTurnLoad() {
    const int p = reload::TurnPosition(CurrentYear);
    const std::string& g = GameName;
    if (p == 0 || !IsPlainName(g)) return;
    // Each copy is kept on its own: a copy that cannot be read or written must not stop the
    // end of the turn nor the other copies.
    try {
        plat::ChangeIniValue(plat::settings::SettingsFile(), plat::settings::kGamesList, g, [p](const std::string& v) {
            std::string counter = v.empty() ? reload::Fresh(reload::kInitial) : v;
            reload::Advance(counter, p, reload::kInitial, reload::kCap);
            return counter;
        });
    } catch (const std::exception&) {
    }

    try {
        const std::string inGame = CounterFile(GameFolder(), g);
        const std::string folder = CountersFolder(DocumentsDir());
        // The copy lives in the documents folder where that can be written, else in the game
        // folder. The folder is probed once per run, not at every turn.
        const bool probed = !folder.empty() && Probed(folder);
        if (folder.empty() || (!probed && !Probe(folder))) {
            AdvanceFileCopy(inGame, p);
        } else {
            const std::string inDocs = CounterFile(folder, g);
            bool wrote = false, refused = false;
            try {
                wrote = AdvanceFileCopy(inDocs, p);
            } catch (const std::exception&) {
                refused = true;
            }
            // A folder found writable earlier in the run may have stopped taking writes, which a
            // copy that was refused or left as it was (at its cap) does not tell. The probe decides
            // as it would have before this copy: the game folder's copy where it fails, else the
            // documents folder's, made again if it was refused.
            if (probed && !wrote) {
                if (!Probe(folder))
                    AdvanceFileCopy(inGame, p);
                else if (refused)
                    AdvanceFileCopy(inDocs, p);
            }
        }
    } catch (const std::exception&) {
    }

    try {
        plat::ChangeUserKey(reload::kStoreKey, g, [p](const std::string& stored) {
            std::string counter = stored.empty() ? reload::Fresh(reload::kInitial) : reload::UnshiftFromStore(stored);
            reload::Advance(counter, p, reload::kInitial, reload::kCap);
            return reload::ShiftForStore(counter);
        });
    } catch (const std::exception&) {
    }
}
