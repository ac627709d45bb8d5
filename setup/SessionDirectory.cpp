// The session directory's files: definition, registrations and game file, and the join procedure.
#include "setup/SessionDirectory.h"

#include "platform/Errors.h"
#include "platform/HeldFolder.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/TextFile.h"
#include "setup/GameFile.h"
#include "setup/SafeNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {

namespace {

constexpr const char* kDefinitionSection = "Preparation Settings";
constexpr const char* kRegistrationSection = "PlayerName";
constexpr const char* kRegistrationKey = "PlayerName";

// Anything under the name counts, a link that leads nowhere included: such a name can never be
// claimed, so it is skipped rather than tried again and again.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool Present(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool IsLink(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(path, ec);
}

// The session's files are written by other players' programs: a link under their names is
// refused like a missing file.
std::string ReadShared(const std::string& file, std::string_view section, std::string_view key) {
    return plat::ReadIni(file, section, key, plat::Links::Refuse);
}

}  // namespace

std::string NewSessionId() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return SessionIdFromText(text);
}

bool SessionDirectory::Exists() const { return !dir_.empty() && plat::DirectoryExists(dir_); }

bool SessionDirectory::IsLinked() const {
    // "D/" names the same folder as "D" but would look through the link.
    std::string dir = dir_;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return IsLink(dir);
}

bool SessionDirectory::GameFolderIsLinked(const std::string& sessionId) const {
    return IsLink(GameFolder(sessionId));
}

std::string SessionDirectory::DefinitionFile() const { return plat::JoinPath(dir_, kSessionDefinitionFile); }

std::string SessionDirectory::GameFolder(const std::string& sessionId) const {
    return plat::JoinPath(dir_, sessionId);
}

std::string SessionDirectory::GameFile(const std::string& sessionId) const { return GameFilePath(dir_, sessionId); }

std::string SessionDirectory::RegistrationFile(const std::string& sessionId, int number) const {
    return plat::JoinPath(dir_, sessionId, std::to_string(number) + ".ini");
}

std::string SessionDirectory::UnusedSessionId(const std::string& sessionId) const {
    std::string id = sessionId;
    for (int k = 2; Present(GameFile(id)) || Present(GameFolder(id)); ++k) id = sessionId + "-" + std::to_string(k);
    return id;
}

SessionDirectory::PrepareStatus SessionDirectory::WriteDefinition(const std::string& sessionId,
                                                                  const std::string& version,
                                                                  int playersNo) const {
    if (!Exists()) return PrepareStatus::DirectoryMissing;
    if (IsLinked()) return PrepareStatus::LinkedFolder;
    // Joiners read the definition as soon as it exists, so it is written in one piece.
    plat::IniDocument doc;
    doc.Write(kDefinitionSection, "Session ID", sessionId);
    doc.Write(kDefinitionSection, "VersionNo", version);
    doc.Write(kDefinitionSection, "Players No", std::to_string(playersNo));
    try {
        doc.Save(DefinitionFile());
    } catch (const plat::FileError&) {
        return PrepareStatus::CannotWrite;
    }
    if (DefinitionSessionId() != sessionId) return PrepareStatus::CannotWrite;
    return PrepareStatus::Prepared;
}

PollResult SessionDirectory::PollPlayers(const std::string& sessionId, JoinedPlayers& joined) const {
    PollResult result;
    if (!IsSafeName(sessionId)) return result;
    for (int n = 1; n <= kSessionPlayers; ++n) {
        const std::string name = RegisteredName(sessionId, n);
        if (name.empty()) continue;
        if (CheckPlayerName(name) != NameProblem::None) {
            result.refused.push_back(n);
            continue;
        }
        std::string& entry = joined.names[std::size_t(n)];
        if (name == entry) continue;
        if (entry.empty()) ++joined.count;
        entry = name;
        result.changed = true;
    }
    return result;
}

std::string SessionDirectory::DefinitionSessionId() const {
    return ReadShared(DefinitionFile(), kDefinitionSection, "Session ID");
}

std::string SessionDirectory::DefinitionVersion() const {
    return ReadShared(DefinitionFile(), kDefinitionSection, "VersionNo");
}

bool SessionDirectory::GameStarted(const std::string& sessionId) const {
    return ReadShared(GameFile(sessionId), "General", "Ready") == "1";
}

bool SessionDirectory::GameFileExists(const std::string& sessionId) const {
    return plat::FileExists(GameFile(sessionId));
}

std::string SessionDirectory::RegisteredName(const std::string& sessionId, int number) const {
    return ReadShared(RegistrationFile(sessionId, number), kRegistrationSection, kRegistrationKey);
}

int SessionDirectory::ClaimRegistration(const std::string& sessionId, int number,
                                        const std::string& name) const {
    plat::IniDocument doc;
    doc.Write(kRegistrationSection, kRegistrationKey, name);
    const std::string bytes = doc.Serialize();
    const std::string path = RegistrationFile(sessionId, number);
    // The file is made whole under a name of its own first; link() then puts it under its real
    // name only when that name is free, so the creation is the claim: of two joiners that saw the
    // same highest number only one gets it. link() never follows a link placed under the name.
    std::string tmp = plat::JoinPath(GameFolder(sessionId), "." + std::to_string(number) + ".ini.XXXXXX");
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return -1;
    size_t done = 0;
    bool ok = ::fchmod(fd, 0666 & ~CurrentUmask()) == 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    int result = -1;
    if (ok) {
        if (::link(tmp.c_str(), path.c_str()) == 0) result = 1;
        else if (errno == EEXIST) result = 0;
    }
    ::unlink(tmp.c_str());
    return result;
}

JoinResult SessionDirectory::Join(const std::string& typedName, const std::string& version,
                                  bool checkName) const {
    const std::string name = TrimmedPlayerName(typedName);
    JoinResult r;
    if (!Exists()) return r;
    if (IsLinked()) {
        r.status = JoinStatus::LinkedFolder;
        return r;
    }
    r.sessionId = DefinitionSessionId();
    if (r.sessionId.empty()) {
        r.status = JoinStatus::NotPrepared;
        return r;
    }
    if (!IsSafeName(r.sessionId)) {
        r.status = JoinStatus::InvalidSession;
        return r;
    }
    r.hostVersion = DefinitionVersion();
    if (r.hostVersion != version) {
        r.status = JoinStatus::VersionMismatch;
        return r;
    }
    if (GameStarted(r.sessionId)) {
        r.status = JoinStatus::AlreadyStarted;
        return r;
    }
    if (checkName) {
        switch (CheckPlayerName(name)) {
            case NameProblem::Empty: r.status = JoinStatus::NameEmpty; return r;
            case NameProblem::Reserved: r.status = JoinStatus::NameTaken; return r;
            case NameProblem::Invalid: r.status = JoinStatus::NameInvalid; return r;
            case NameProblem::None: break;
        }
    }
    // A claim lost to another joiner means a new file appeared; looking again sees it, so after
    // at most eight losses every number is taken.
    for (int attempt = 0; attempt <= kSessionPlayers; ++attempt) {
        int highest = 0;
        for (int n = 1; n <= kSessionPlayers; ++n) {
            if (!Present(RegistrationFile(r.sessionId, n))) continue;
            if (checkName && RegisteredName(r.sessionId, n) == name) {
                r.status = JoinStatus::NameTaken;
                return r;
            }
            highest = n;
        }
        const int number = highest + 1;
        if (number > kSessionPlayers) {
            r.status = JoinStatus::Full;
            return r;
        }
        if (GameFolderIsLinked(r.sessionId)) {
            r.status = JoinStatus::LinkedFolder;
            return r;
        }
        std::error_code ec;
        std::filesystem::create_directory(GameFolder(r.sessionId), ec);
        if (ec || !plat::DirectoryExists(GameFolder(r.sessionId))) {
            r.status = JoinStatus::CannotWrite;
            return r;
        }
        const int claim = ClaimRegistration(r.sessionId, number, name);
        if (claim == 0) continue;
        if (claim < 0 || RegisteredName(r.sessionId, number) != name) {
            if (claim > 0) RemoveRegistration(r.sessionId, number);
            r.status = JoinStatus::CannotWrite;
            return r;
        }
        r.status = JoinStatus::Registered;
        r.number = number;
        return r;
    }
    r.status = JoinStatus::Full;
    return r;
}

void SessionDirectory::RemoveRegistration(const std::string& sessionId, int number) const {
    if (!IsSafeName(sessionId) || number < 1 || number > kSessionPlayers) return;
    std::error_code ec;
    std::filesystem::remove(RegistrationFile(sessionId, number), ec);
}

namespace {

// The name of the file whose new version a temporary name held ("." + the name + "." + six
// letters or digits, as the file services and the registration make it); empty for any other.
std::string TemporaryOf(const std::string& n) {
    if (n.size() < 9 || n[0] != '.' || n[n.size() - 7] != '.') return {};
    for (std::size_t i = n.size() - 6; i < n.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(n[i]))) return {};
    return n.substr(1, n.size() - 8);
}

// Unchanged for a minute, far longer than any write or registration takes.
bool Stale(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 &&
           std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec) <= std::chrono::system_clock::now() - std::chrono::minutes(1);
}

// A restore point's name: <slot>-<number>.rst.
bool RestorePointName(std::string_view n) {
    if (n.size() < 7 || n[0] < '1' || n[0] > '8' || n[1] != '-' || !n.ends_with(".rst")) return false;
    const std::string_view number = n.substr(2, n.size() - 6);
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The files of a single player's session folder that never started, or none when it holds anything
// else: registration 1 or its temporary versions alone, none of them with a name in it, every one
// and the folder stale. The folder is listed by its name, whatever a game of this program holds.
std::vector<std::string> UnstartedSession(const std::string& folder) {
    if (!Stale(folder)) return {};
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string path = it->path().string();
        if (!it->is_regular_file(ec) || it->is_symlink(ec) || (name != "1.ini" && TemporaryOf(name) != "1.ini") ||
            !Stale(path) || !ReadShared(path, kRegistrationSection, kRegistrationKey).empty())
            return {};
        files.push_back(path);
    }
    return ec ? std::vector<std::string>() : files;
}

}  // namespace

void RemoveUnstartedGames(const std::string& gamesDir, const std::string& settingsFile) {
    try {
        const auto entries = plat::ListFolder(gamesDir);
        if (!entries) return;
        plat::RemoveStaleTemporaries(plat::JoinPath(gamesDir, kSessionDefinitionFile));
        const auto settings = plat::IniDocument::Load(settingsFile);
        const std::vector<std::string> mine = settings ? settings->Keys(plat::settings::kGamesList) : std::vector<std::string>();
        for (const std::string& game : mine)
            if (IsSafeName(game)) plat::RemoveStaleTemporaries(GameFilePath(gamesDir, game));
        const std::string rst = plat::JoinPath(gamesDir, "RST");
        if (const auto points = plat::ListFolder(rst))
            for (const plat::FolderEntry& e : *points)
                if (const std::string of = TemporaryOf(e.name); RestorePointName(of))
                    plat::RemoveStaleTemporaries(plat::JoinPath(rst, of));
        for (const plat::FolderEntry& e : *entries) {
            if (e.kind != plat::FolderEntry::Kind::Folder || !IsSafeName(e.name) ||
                Present(GameFilePath(gamesDir, e.name)))
                continue;
            const std::string folder = plat::JoinPath(gamesDir, e.name);
            const std::vector<std::string> files = UnstartedSession(folder);
            if (files.empty()) continue;
            std::error_code ec;
            for (const std::string& f : files) std::filesystem::remove(f, ec);
            // Whatever came into the folder meanwhile keeps it.
            if (::rmdir(folder.c_str()) != 0) continue;
            if (settings && settings->Read(plat::settings::kGamesList, e.name) == std::optional<std::string>(""))
                plat::DeleteIniKey(settingsFile, plat::settings::kGamesList, e.name);
        }
    } catch (const std::exception&) {
    }
}

}  // namespace vd
