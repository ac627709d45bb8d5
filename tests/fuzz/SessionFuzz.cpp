// Fuzz target: the session's shared files as a joining program and the host read them: the
// session definition, a registration and the game file, each given the input's bytes.
#include "FuzzSupport.h"

#include "setup/SessionDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::string dir = fuzz::InRun("session");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const std::string id = "2011-05-20-14-33-07";
    fuzz::WriteFile("session/Verdanth.def", bytes);
    fuzz::WriteFile("session/" + id + "/1.ini", bytes);
    fuzz::WriteFile("session/" + id + ".qxv", bytes);
    const vd::SessionDirectory session(dir);

    vd::JoinedPlayers joined;
    const vd::PollResult poll = session.PollPlayers(id, joined);
    FUZZ_CHECK(joined.count <= 1);
    if (joined.count == 1) FUZZ_CHECK(vd::CheckPlayerName(joined.names[1]) == vd::NameProblem::None);
    FUZZ_CHECK(poll.refused.size() <= 1);
    (void)session.GameStarted(id);

    // The joiner takes the session id and version from the definition; whatever they are, its
    // files land inside the session directory or nowhere.
    const std::string version = session.DefinitionVersion();
    const vd::JoinResult r = session.Join("Bea", version, true);
    if (r.status == vd::JoinStatus::Registered) {
        FUZZ_CHECK(r.number >= 1 && r.number <= vd::kSessionPlayers);
        FUZZ_CHECK(session.RegisteredName(r.sessionId, r.number) == "Bea");
        const auto folder = std::filesystem::canonical(session.GameFolder(r.sessionId));
        FUZZ_CHECK(folder.parent_path() == std::filesystem::canonical(dir));
    }
    return 0;
}
