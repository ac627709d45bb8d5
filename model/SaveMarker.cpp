// The marker of a single-player save, its check and the finish of a save left between two renames.
#include "SaveMarker.h"

#include <algorithm>
#include <charconv>

#include "Numeric.h"
#include "platform/HeldFolder.h"
#include "platform/Paths.h"

namespace vd {

namespace {

// A name of a file of the folder itself: nothing that leads elsewhere.
bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool Holds(const std::optional<std::string>& bytes, const SaveMarker::File& file) {
    return bytes && bytes->size() == file.size &&
           (file.fnv ? plat::FnvFingerprint(*bytes) : plat::Fingerprint(*bytes)) == file.fingerprint;
}

// Whether the entry is one of the file's temporary names: "." + the name + "." + six letters or
// digits, as the file services make them.
bool TemporaryNameOf(std::string_view entry, std::string_view name) {
    if (entry.size() != name.size() + 8 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry[name.size() + 1] != '.')
        return false;
    for (const char c : entry.substr(name.size() + 2))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

std::string SaveMarkerName(int player) { return "Save" + std::to_string(player) + ".ini"; }

std::string CrisesHintFileName(int player, int year) {
    return "CrisesHint" + std::to_string(player) + "_" + std::to_string(year) + ".ini";
}

std::string SaveMarkerText(int32_t year, const std::string& folder, const std::vector<plat::WriteBatch::File>& files) {
    std::string prefix = plat::JoinPath(folder, "x");
    prefix.pop_back();
    // Each name once, where it was first written, with its last version.
    std::vector<std::pair<std::string_view, const plat::WriteBatch::File*>> written;
    written.reserve(files.size());
    for (const plat::WriteBatch::File& f : files) {
        if (f.path.size() <= prefix.size() || f.path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view name = std::string_view(f.path).substr(prefix.size());
        if (!PlainName(name)) continue;
        const auto it = std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == name; });
        if (it == written.end())
            written.emplace_back(name, &f);
        else
            it->second = &f;
    }
    std::string text = "[Save]\r\nYear=" + std::to_string(year) + "\r\n[Written]\r\n";
    text.reserve(text.size() + written.size() * 64);
    for (const auto& [name, file] : written) {
        char line[64];
        char* end = std::to_chars(line, line + 20, file->size).ptr;
        *end++ = ',';
        // The fingerprint in sixteen hexadecimal digits, leading zeros included.
        for (int shift = 60; shift >= 0; shift -= 4) *end++ = "0123456789abcdef"[(file->fingerprint >> shift) & 0xf];
        text.append(name).append("=").append(line, end).append("\r\n");
    }
    return text;
}

std::optional<SaveMarker> ParseSaveMarker(std::string_view text) {
    SaveMarker marker;
    bool year = false;
    std::string section;
    for (const std::string_view raw : plat::SplitLineViews(text)) {
        const std::string_view line = Trimmed(raw);
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.back() != ']') return std::nullopt;
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view key = Trimmed(line.substr(0, eq));
        const std::string_view value = Trimmed(line.substr(eq + 1));
        if (section == "Save") {
            if (key != "Year") continue;
            if (!ParseFileInt32(value, marker.year)) return std::nullopt;
            year = true;
        } else if (section == "Files" || section == "Written") {
            SaveMarker::File file;
            file.name = std::string(key);
            file.fnv = section == "Files";
            const auto comma = value.find(',');
            if (!PlainName(file.name) || comma == std::string_view::npos) return std::nullopt;
            const std::string_view size = value.substr(0, comma);
            const std::string_view print = value.substr(comma + 1);
            if (size.empty() || print.size() != 16 ||
                std::from_chars(size.data(), size.data() + size.size(), file.size).ptr != size.data() + size.size() ||
                std::from_chars(print.data(), print.data() + 16, file.fingerprint, 16).ptr != print.data() + 16)
                return std::nullopt;
            marker.files.push_back(std::move(file));
        }
    }
    if (!year) return std::nullopt;
    return marker;
}

namespace {

// The folder read against its marker. With `finish`, a file that holds another version is
// looked for among its temporary names, and when every such file has the save's version waiting,
// the waiting versions are put in place.
SaveCheck ReadSave(const std::string& folder, int player, bool finish) {
    SaveCheck check;
    const std::string markerPath = plat::JoinPath(folder, SaveMarkerName(player));
    const std::optional<std::string> text = plat::ReadFileBytes(markerPath, plat::Links::Refuse);
    if (!text && plat::WhyUnreadable(markerPath, plat::Links::Refuse) == plat::Unreadable::Missing) return check;
    const std::optional<SaveMarker> marker = text ? ParseSaveMarker(*text) : std::nullopt;
    check.state = SaveCheck::State::Broken;
    if (!marker) {
        check.path = markerPath;
        check.marker = true;
        return check;
    }
    check.year = marker->year;
    // The save's version of each file that the folder holds in another version (a stray file),
    // waiting under a temporary name.
    std::vector<std::pair<const SaveMarker::File*, std::string>> stray;
    for (const SaveMarker::File& file : marker->files) {
        const std::string path = plat::JoinPath(folder, file.name);
        if (Holds(plat::ReadFileBytes(path, plat::Links::Refuse), file)) continue;
        if (stray.empty()) check.path = path;
        if (!finish) return check;
        stray.emplace_back(&file, std::string());
    }
    if (!stray.empty()) {
        const auto entries = plat::ListFolder(folder);
        if (!entries) return check;
        // The save is finished only when every stray file's version is found.
        for (auto& [file, bytes] : stray) {
            bool found = false;
            for (const plat::FolderEntry& e : *entries) {
                if (e.kind != plat::FolderEntry::Kind::File || !TemporaryNameOf(e.name, file->name)) continue;
                std::optional<std::string> read = plat::ReadFileBytes(plat::JoinPath(folder, e.name), plat::Links::Refuse);
                if (!Holds(read, *file)) continue;
                bytes = std::move(*read);
                found = true;
                break;
            }
            if (!found) return check;
        }
        std::vector<std::string> finished;
        for (const auto& [file, bytes] : stray) {
            finished.push_back(plat::JoinPath(folder, file->name));
            plat::WriteFileAtomic(finished.back(), bytes);
        }
        // The save's versions reach the disk under their names before the copies waiting
        // beside them, which did reach it, are removed as leftovers.
        plat::SyncFiles(finished);
    }
    check.state = SaveCheck::State::Whole;
    check.path.clear();
    return check;
}

}  // namespace

SaveCheck CheckSave(const std::string& folder, int player) { return ReadSave(folder, player, false); }

SaveCheck FinishInterruptedSave(const std::string& folder, int player) { return ReadSave(folder, player, true); }

}  // namespace vd
