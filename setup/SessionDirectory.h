// The files through which the programs of a session meet in one shared directory: the session
// definition, one registration file per player and the game file. No windows here.
#pragma once

#include "setup/SafeNames.h"

#include <array>
#include <string>
#include <vector>

namespace vd {

inline constexpr const char* kSessionDefinitionFile = "Verdanth.def";
inline constexpr int kSessionPlayers = 8;

// A new session id from the local date and time: "2011-05-20-14-33-07". The year-month-day form
// is used whatever the user's date format, since the id names files that every player's
// program must accept.
std::string NewSessionId();

// The joined players by registration number: entry n (1..8) holds player n's name; entry 0 is
// unused. Names are never removed: a player who left before the start keeps the entry.
struct JoinedPlayers {
    std::array<std::string, kSessionPlayers + 1> names;
    int count = 0;
};

// Outcome of one pass of the host's poll over the registration files.
struct PollResult {
    bool changed = false;
    // Registration numbers whose file holds a name no player may have; such a name is left out.
    std::vector<int> refused;
};

// What a join attempt ended with.
enum class JoinStatus {
    Registered,
    DirectoryMissing,
    NotPrepared,       // no definition file or no session id in it
    InvalidSession,    // the session id is no name a file may carry
    VersionMismatch,
    AlreadyStarted,
    NameEmpty,
    NameTaken,         // another registration has the name, or the name is "AI"
    NameInvalid,       // breaks the player-name rule (CheckPlayerName)
    Full,              // registration 8 exists
    CannotWrite,
    LinkedFolder,      // the session directory or the game's folder in it is a link
};

struct JoinResult {
    JoinStatus status = JoinStatus::DirectoryMissing;
    int number = 0;            // the registration number (player slot) when Registered
    std::string sessionId;     // as read from the definition file
    std::string hostVersion;   // the definition's version text
};

// One session directory D. Every path is D joined with a fixed name or with the session id,
// which is checked before it builds a path.
class SessionDirectory {
public:
    explicit SessionDirectory(std::string dir) : dir_(std::move(dir)) {}

    const std::string& Dir() const { return dir_; }
    bool Exists() const;
    // The directory, or the game's folder in it, is a link. Such a folder is refused: whatever
    // the other players place there would decide where our files go.
    bool IsLinked() const;
    bool GameFolderIsLinked(const std::string& sessionId) const;

    std::string DefinitionFile() const;
    std::string GameFolder(const std::string& sessionId) const;
    std::string GameFile(const std::string& sessionId) const;
    std::string RegistrationFile(const std::string& sessionId, int number) const;

    // ---- Host ----
    // The id itself, or with "-2", "-3" ... added when a game of that id already lives here (two
    // games prepared within one second would otherwise share a game folder).
    std::string UnusedSessionId(const std::string& sessionId) const;
    enum class PrepareStatus { Prepared, DirectoryMissing, CannotWrite, LinkedFolder };
    // Writes the definition in one piece (it replaces the previous session's) and reads the
    // session id back.
    PrepareStatus WriteDefinition(const std::string& sessionId, const std::string& version,
                                  int playersNo) const;
    // One pass over registrations 1..8: a name that is not empty and differs from its entry
    // takes the entry, and the count rises when the entry was empty.
    PollResult PollPlayers(const std::string& sessionId, JoinedPlayers& joined) const;

    // ---- Joiner ----
    // The session id and version text of the definition file (empty when missing).
    std::string DefinitionSessionId() const;
    std::string DefinitionVersion() const;
    // The game file exists and says it is ready.
    bool GameStarted(const std::string& sessionId) const;
    bool GameFileExists(const std::string& sessionId) const;
    // The name in registration n; empty when the file is missing.
    std::string RegisteredName(const std::string& sessionId, int number) const;

    // The join procedure. With checkName false the name is not examined (the single player
    // registers before the name is known). The name is registered without the blanks around it,
    // as the registration file keeps it. Two joiners never get the same number: each number
    // is claimed by creating its file exclusively, and a joiner that loses the race looks again.
    JoinResult Join(const std::string& name, const std::string& version, bool checkName) const;

    // Removes registration n (nothing when it is missing).
    void RemoveRegistration(const std::string& sessionId, int number) const;

private:
    // Creates registration n exclusively with the name in it, whole: it is written under a
    // temporary name and linked into place, so the host's poll never reads half of it. 1 created,
    // 0 taken already, -1 the file could not be created or written.
    int ClaimRegistration(const std::string& sessionId, int number, const std::string& name) const;

    std::string dir_;
};

// Removes what new games of this machine that stopped before they started (a program killed, or a
// single player's settings dialog left) leave in the program's own games folder `gamesDir`, each
// once it has not changed for a minute, so that a write or a preparation of another program under
// way is left alone: the temporary versions of the session definition, of the game files of this
// machine's games (the keys of [GamesList] in `settingsFile`) and of the restore points; and the
// game folder of a single player's session that never started (no game file beside it, nothing in
// it but registration 1 without a name, as a single player registers, or its temporary versions),
// with the game's key where it holds no counts. Nothing is followed through a link, and the games
// folder of a link is left alone. What cannot be removed stays for the next start.
void RemoveUnstartedGames(const std::string& gamesDir, const std::string& settingsFile);

}  // namespace vd
