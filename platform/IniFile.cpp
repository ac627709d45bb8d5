// INI reader and writer that keep a file's other lines, and the file service with its read cache.
#include "platform/IniFile.h"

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

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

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
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        size_t eolLen = (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        doc.lines_.push_back({std::string(bytes.substr(start, i - start)),
                              std::string(bytes.substr(i, eolLen))});
        i += eolLen - 1;
        start = i + 1;
    }
    if (start < bytes.size()) doc.lines_.push_back({std::string(bytes.substr(start)), ""});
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

size_t IniDocument::NameHash::operator()(std::string_view name) const {
    // FNV-1a over the lower-case bytes, so that names equal without regard to case hash alike.
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(AsciiLower(c));
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool IniDocument::NameEqual::operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }

const IniDocument::Index& IniDocument::Indexed() const {
    if (index_) return *index_;
    auto index = std::make_shared<Index>();
    // Keys of a second section of a name already seen are never read: the first one counts.
    IndexedSection* current = nullptr;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view text = lines_[i].text;
        if (const auto name = SectionOf(text)) {
            const auto [it, added] = index->sections.try_emplace(std::string(*name));
            if (added) it->second.line = i;
            current = added ? &it->second : nullptr;
            continue;
        }
        if (!current) continue;
        if (const auto kv = KeyValueOf(text)) current->keys.try_emplace(std::string(kv->key), i);
    }
    index_ = std::move(index);
    return *index_;
}

const IniDocument::IndexedSection* IniDocument::FindIndexed(std::string_view section) const {
    const Index& index = Indexed();
    const auto it = index.sections.find(Trim(section));
    return it == index.sections.end() ? nullptr : &it->second;
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
    if (const IndexedSection* s = FindIndexed(section)) return s->line;
    return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t sectionLine) const {
    size_t i = sectionLine + 1;
    while (i < lines_.size() && !SectionOf(lines_[i].text)) ++i;
    return i;
}

std::optional<size_t> IniDocument::FindKey(std::string_view section, std::string_view key) const {
    const IndexedSection* s = FindIndexed(section);
    if (!s) return std::nullopt;
    const auto it = s->keys.find(Trim(key));
    if (it == s->keys.end()) return std::nullopt;
    return it->second;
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
    IniDocument doc;
};
IniCache& Cache() {
    static IniCache cache;
    return cache;
}
}  // namespace

std::string ReadIni(const std::string& file, std::string_view section, std::string_view key, Links links) {
    if (Cache().open) return Cache().doc.Read(section, key).value_or(std::string());
    const auto doc = IniDocument::Load(file, links);
    if (!doc) return {};
    return doc->Read(section, key).value_or(std::string());
}

namespace {
// The file's document with the key written: what WriteIni puts on disk.
IniDocument WithValue(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view value) {
    IniDocument doc;
    if (FileExists(file)) {
        auto loaded = IniDocument::Load(file);
        if (!loaded) throw FileError("Cannot read " + file);
        doc = std::move(*loaded);
    }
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
    return WriteFileIfChanged(file, WithValue(file, section, key, value).Serialize());
}

void DeleteIniKey(const std::string& file, std::string_view section, std::string_view key) {
    if (Cache().open) {
        Cache().doc.Delete(section, key);
        return;
    }
    auto doc = IniDocument::Load(file);
    if (!doc) return;
    if (doc->Delete(section, key)) doc->Save(file);
}

void OpenIniCache(const std::string& file) {
    Cache().doc = IniDocument::Load(file).value_or(IniDocument());
    Cache().open = true;
}

void CloseIniCache() {
    Cache().doc = IniDocument();
    Cache().open = false;
}

bool IniCacheOpen() { return Cache().open; }

}  // namespace plat
