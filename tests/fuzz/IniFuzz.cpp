// Fuzz target: INI documents (any settings, session or game file) and the read cache.
#include "FuzzSupport.h"

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    plat::IniDocument doc = plat::IniDocument::Parse(bytes);
    // The reader keeps every byte, so that a write changes only its own line.
    FUZZ_CHECK(doc.Serialize() == bytes);
    (void)doc.Read("General", "Ready");
    (void)doc.Keys("Game");
    doc.Write("Game", "Scenario", "5");
    FUZZ_CHECK(plat::IniDocument::Parse(doc.Serialize()).Read("Game", "Scenario") == "5");
    doc.Delete("Regions", "R1Player");

    // The file service and its cache over the same bytes.
    const std::string file = fuzz::WriteFile("doc.ini", bytes);
    const std::string direct = plat::ReadIni(file, "General", "SessionID", plat::Links::Refuse);
    plat::OpenIniCache(file);
    FUZZ_CHECK(plat::ReadIni(file, "General", "SessionID") == direct);
    plat::DeleteIniKey(file, "General", "SessionID");
    plat::CloseIniCache();
    try {
        plat::WriteIni(file, "Preparation Settings", "Session ID", "2011-05-20-14-33-07");
        FUZZ_CHECK(plat::ReadIni(file, "Preparation Settings", "Session ID") == "2011-05-20-14-33-07");
    } catch (const std::exception&) {
        // A file the writer refuses (a key line it cannot place) is reported, not written.
    }
    return 0;
}
