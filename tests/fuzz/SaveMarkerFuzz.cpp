// Fuzz target: the marker of a single-player save, read, checked against a game folder and used
// to finish a save that was left between two renames, never reaching outside the folder.
#include "FuzzSupport.h"

#include <set>

#include "model/SaveMarker.h"
#include "platform/HeldFolder.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    // A folder with a saved state, a newer version of it waiting under its temporary name, and a
    // file beside the folder that a marker may try to reach.
    static const std::string outside = fuzz::WriteFile("save/outside.ini", "outside");
    const std::string folder = fuzz::InRun("save/G");
    fuzz::WriteFile("save/G/Act1.ini", "a");
    fuzz::WriteFile("save/G/.Act1.ini.Waits1", "b");
    fuzz::WriteFile("save/G/Save1.ini", bytes);

    const auto marker = vd::ParseSaveMarker(bytes);
    const vd::SaveCheck check = vd::CheckSave(folder, 1);
    FUZZ_CHECK(check.state != vd::SaveCheck::State::Unmarked);
    if (!marker) FUZZ_CHECK(check.state == vd::SaveCheck::State::Broken && check.marker);
    if (marker) {
        FUZZ_CHECK(!check.marker);
        for (const auto& file : marker->files)
            FUZZ_CHECK(!file.name.empty() && file.name != ".." && file.name.find('/') == std::string::npos);
    }
    const bool whole = vd::FinishInterruptedSave(folder, 1).state == vd::SaveCheck::State::Whole;
    FUZZ_CHECK(!whole || vd::CheckSave(folder, 1).state == vd::SaveCheck::State::Whole);
    // Nothing outside the folder changed, and nothing was made in it.
    FUZZ_CHECK(plat::ReadFileBytes(outside).value_or("") == "outside");
    const std::set<std::string> known = {"Act1.ini", ".Act1.ini.Waits1", "Save1.ini"};
    const auto entries = plat::ListFolder(folder);
    FUZZ_CHECK(entries.has_value());
    for (const plat::FolderEntry& e : *entries) FUZZ_CHECK(known.count(e.name) == 1);
    const std::string act = plat::ReadFileBytes(plat::JoinPath(folder, "Act1.ini")).value_or("");
    FUZZ_CHECK(act == "a" || act == "b");
    return 0;
}
