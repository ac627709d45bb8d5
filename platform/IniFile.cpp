// INI reader and writer that keep a file's other lines, and the file service with its read cache.
#include "platform/IniFile.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace plat {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> KeyValueOf(std::string_view line) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(t.substr(0, eq));
    if (key.empty()) return std::nullopt;
    return KeyValue{key, Trim(t.substr(eq + 1))};
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

void CheckWritable(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        throw FileError("A settings name or value may not contain a line break");
    if (Trim(key).empty() || key.find('=') != std::string_view::npos)
        throw FileError("Invalid settings key \"" + std::string(key) + "\"");
    if (Trim(section).empty() || section.find(']') != std::string_view::npos)
        throw FileError("Invalid settings section \"" + std::string(section) + "\"");
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        doc.bom_ = "\xEF\xBB\xBF";
        bytes.remove_prefix(3);
    }
    // Each line's break is what lies between its text and the next line's; the last line's runs
    // to the end, and is empty where the file ends without one.
    const std::vector<std::string_view> lines = SplitLineViews(bytes);
    doc.lines_.reserve(lines.size());
    const char* const end = bytes.data() + bytes.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        const char* const eol = lines[i].data() + lines[i].size();
        const char* const next = i + 1 < lines.size() ? lines[i + 1].data() : end;
        doc.lines_.push_back({std::string(lines[i]), std::string(eol, next)});
    }
    return doc;
}

std::optional<IniDocument> IniDocument::Load(const std::string& path, Links links) {
    auto bytes = ReadFileBytes(path, links);
    if (!bytes) return std::nullopt;
    return Parse(*bytes);
}

std::string IniDocument::Serialize() const {
    std::string out = bom_;
    for (const auto& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

void IniDocument::Save(const std::string& path) const { WriteFileAtomic(path, Serialize()); }

// The index: every name in lower case in one block of text, and an open-addressing table of
// entries, sections and keys alike, with room to spare. A key's entry names its section's
// entry, so a key is looked for under its own section only.
struct IniDocument::Index {
    static constexpr uint32_t kSection = UINT32_MAX;  // `section` of a section's own entry
    struct Entry {
        uint64_t hash;
        uint32_t name;    // offset into names
        uint32_t length;  // of the name
        uint32_t section; // the section's entry for a key, kSection for a section
        uint32_t line;
    };
    std::string names;
    std::vector<Entry> entries;
    std::vector<uint32_t> slots;  // entry + 1, 0 where free; a power of two long
    uint64_t mask = 0;

    // Names compare as the reading rules compare them, without regard to ASCII case: both sides
    // are taken in lower case. The hash takes eight bytes at a step.
    static uint64_t Hash(const char* p, size_t n) {
        uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        if (n > 0) {
            uint64_t w = 0;
            for (size_t i = 0; i < n; ++i) w |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
            h = (h ^ w) * 0x94D049BB133111EBull;
            h ^= h >> 29;
        }
        return h;
    }
    static uint64_t Slot(uint64_t hash, uint32_t section) {
        uint64_t x = hash ^ (uint64_t(section) * 0x9E3779B97F4A7C15ull);
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        return x;
    }
    // The slot of the lower-case name in `section`: its entry's, or the free one where it would go.
    uint64_t Probe(const char* lower, size_t n, uint64_t hash, uint32_t section) const {
        uint64_t s = Slot(hash, section) & mask;
        for (; slots[s] != 0; s = (s + 1) & mask) {
            const Entry& e = entries[slots[s] - 1];
            if (e.hash == hash && e.section == section && e.length == n &&
                std::memcmp(names.data() + e.name, lower, n) == 0)
                break;
        }
        return s;
    }
    // The entry of the name (the section's, or a key's within `section`); nullopt when none.
    std::optional<uint32_t> Find(std::string_view name, uint32_t section) const {
        char small[64];
        std::string large;
        char* lower = small;
        if (name.size() > sizeof small) {
            large.resize(name.size());
            lower = large.data();
        }
        for (size_t i = 0; i < name.size(); ++i) lower[i] = AsciiLower(name[i]);
        const uint32_t i = slots[Probe(lower, name.size(), Hash(lower, name.size()), section)];
        if (i == 0) return std::nullopt;
        return i - 1;
    }
    // Adds the name unless it is there already: the first one counts. Its entry when added.
    std::optional<uint32_t> Add(std::string_view name, uint32_t section, size_t line) {
        const size_t offset = names.size();
        names.resize(offset + name.size());
        char* lower = names.data() + offset;
        for (size_t i = 0; i < name.size(); ++i) lower[i] = AsciiLower(name[i]);
        const uint64_t hash = Hash(lower, name.size());
        const uint64_t s = Probe(lower, name.size(), hash, section);
        if (slots[s] != 0) {
            names.resize(offset);
            return std::nullopt;
        }
        entries.push_back({hash, static_cast<uint32_t>(offset), static_cast<uint32_t>(name.size()), section,
                           static_cast<uint32_t>(line)});
        slots[s] = static_cast<uint32_t>(entries.size());
        return static_cast<uint32_t>(entries.size() - 1);
    }
};

const IniDocument::Index& IniDocument::Indexed() const {
    if (index_) return *index_;
    auto index = std::make_shared<Index>();
    // Every entry comes from a line of its own; the table stays at most half full.
    size_t slots = 16;
    while (slots < 2 * (lines_.size() + 1)) slots *= 2;
    index->slots.assign(slots, 0);
    index->mask = slots - 1;
    index->entries.reserve(lines_.size());
    size_t text = 0;
    for (const Line& line : lines_) text += line.text.size();
    index->names.reserve(text);
    // Keys of a second section of a name already seen are never read: the first one counts.
    std::optional<uint32_t> current;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view text = lines_[i].text;
        if (const auto name = SectionOf(text)) {
            current = index->Add(*name, Index::kSection, i);
            continue;
        }
        if (!current) continue;
        if (const auto kv = KeyValueOf(text)) index->Add(kv->key, *current, i);
    }
    index_ = std::move(index);
    return *index_;
}

std::optional<uint32_t> IniDocument::FindIndexed(std::string_view section) const {
    return Indexed().Find(Trim(section), Index::kSection);
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
    if (const auto s = FindIndexed(section)) return index_->entries[*s].line;
    return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t sectionLine) const {
    size_t i = sectionLine + 1;
    while (i < lines_.size() && !SectionOf(lines_[i].text)) ++i;
    return i;
}

std::optional<size_t> IniDocument::FindKey(std::string_view section, std::string_view key) const {
    const auto s = FindIndexed(section);
    if (!s) return std::nullopt;
    const auto k = index_->Find(Trim(key), *s);
    if (!k) return std::nullopt;
    return index_->entries[*k].line;
}

std::string IniDocument::DefaultEol() const {
    for (const auto& line : lines_)
        if (!line.eol.empty()) return line.eol;
    return "\r\n";
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
    const auto k = FindKey(section, key);
    if (!k) return std::nullopt;
    return std::string(KeyValueOf(lines_[*k].text)->value);
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
    CheckWritable(section, key, value);
    const std::string eol = DefaultEol();
    const auto s = FindSection(section);
    if (s) {
        if (const auto k = FindKey(section, key)) {
            // Keep the key as the file spells it; only the value changes.
            const std::string spelled(KeyValueOf(lines_[*k].text)->key);
            lines_[*k].text = spelled + "=" + std::string(value);
            return;
        }
        // After the section's last non-blank line, so blank separators stay where they are.
        index_.reset();
        size_t insertAt = SectionEnd(*s);
        while (insertAt > *s + 1 && Trim(lines_[insertAt - 1].text).empty()) --insertAt;
        if (insertAt == lines_.size() && !lines_.empty() && lines_.back().eol.empty())
            lines_.back().eol = eol;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                      Line{std::string(Trim(key)) + "=" + std::string(value), eol});
        return;
    }
    index_.reset();
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
    lines_.push_back({"[" + std::string(Trim(section)) + "]", eol});
    lines_.push_back({std::string(Trim(key)) + "=" + std::string(value), eol});
}

bool IniDocument::Delete(std::string_view section, std::string_view key) {
    const auto k = FindKey(section, key);
    if (!k) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*k));
    index_.reset();
    return true;
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section).has_value(); }

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto s = FindSection(section);
    if (!s) return keys;
    const size_t end = SectionEnd(*s);
    for (size_t i = *s + 1; i < end; ++i)
        if (const auto kv = KeyValueOf(lines_[i].text)) keys.emplace_back(kv->key);
    return keys;
}

// ----- File service -----------------------------------------------------------------------------

namespace {
struct IniCache {
    bool open = false;
    // The file as read, shared with the files read before; a deletion works on a copy of its own.
    std::shared_ptr<const IniDocument> read;
    std::optional<IniDocument> changed;
    const IniDocument& Doc() const { return changed ? *changed : *read; }
};
IniCache& Cache() {
    static IniCache cache;
    return cache;
}

// The files the cache held before, by name, with their bytes: a file opened again that still
// holds the same bytes takes its document as it was made, index and all, rather than being
// parsed again. A game's build opens the same region files every time. Small files only, and
// a handful of them.
struct ReadBefore {
    std::string bytes;
    std::shared_ptr<const IniDocument> doc;
};
constexpr std::size_t kReadBeforeFiles = 16;
constexpr std::size_t kReadBeforeBytes = 256 * 1024;
std::unordered_map<std::string, ReadBefore>& FilesReadBefore() {
    static std::unordered_map<std::string, ReadBefore> files;
    return files;
}

std::shared_ptr<const IniDocument> ReadForCache(const std::string& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return std::make_shared<const IniDocument>();
    auto& before = FilesReadBefore();
    const auto it = before.find(file);
    if (it != before.end() && it->second.bytes == *bytes) return it->second.doc;
    auto doc = std::make_shared<const IniDocument>(IniDocument::Parse(*bytes));
    if (bytes->size() <= kReadBeforeBytes) {
        if (it == before.end() && before.size() >= kReadBeforeFiles) before.clear();
        before[file] = ReadBefore{std::move(*bytes), doc};
    } else if (it != before.end()) {
        before.erase(it);
    }
    return doc;
}
}  // namespace

std::string ReadIni(const std::string& file, std::string_view section, std::string_view key, Links links) {
    if (Cache().open) return Cache().Doc().Read(section, key).value_or(std::string());
    const auto doc = IniDocument::Load(file, links);
    if (!doc) return {};
    return doc->Read(section, key).value_or(std::string());
}

namespace {
// The document of the file's bytes as read; where the file could not be read, an empty document
// when there is no file under the name, and FileError when there is one.
IniDocument DocumentOf(const std::string& file, const std::string* bytes) {
    if (bytes) return IniDocument::Parse(*bytes);
    if (FileExists(file)) throw FileError("Cannot read " + file);
    return IniDocument();
}

// The file's document with the key written: what WriteIni puts on disk. The read says whether
// there is a file; only a file that cannot be read is looked at again.
IniDocument WithValue(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    IniDocument doc = DocumentOf(file, bytes ? &*bytes : nullptr);
    doc.Write(section, key, value);
    return doc;
}
}  // namespace

void WriteIni(const std::string& file, std::string_view section, std::string_view key,
              std::string_view value) {
    WithValue(file, section, key, value).Save(file);
}

bool WriteIniIfChanged(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value) {
    return ChangeFile(file, [&](const std::string* bytes) {
        IniDocument doc = DocumentOf(file, bytes);
        doc.Write(section, key, value);
        return doc.Serialize();
    });
}

bool ChangeIniValue(const std::string& file, std::string_view section, std::string_view key,
                    const std::function<std::string(const std::string&)>& change) {
    if (Cache().open) return WriteIniIfChanged(file, section, key, change(ReadIni(file, section, key)));
    return ChangeFile(file, [&](const std::string* bytes) {
        IniDocument doc = DocumentOf(file, bytes);
        doc.Write(section, key, change(doc.Read(section, key).value_or(std::string())));
        return doc.Serialize();
    });
}

void DeleteIniKey(const std::string& file, std::string_view section, std::string_view key) {
    if (Cache().open) {
        IniCache& cache = Cache();
        if (!cache.changed) cache.changed = *cache.read;
        cache.changed->Delete(section, key);
        return;
    }
    auto doc = IniDocument::Load(file);
    if (!doc) return;
    if (doc->Delete(section, key)) doc->Save(file);
}

void OpenIniCache(const std::string& file) {
    IniCache& cache = Cache();
    cache.read = ReadForCache(file);
    cache.changed.reset();
    cache.open = true;
}

void CloseIniCache() {
    IniCache& cache = Cache();
    cache.read.reset();
    cache.changed.reset();
    cache.open = false;
}

bool IniCacheOpen() { return Cache().open; }

}  // namespace plat
