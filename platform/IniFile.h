// INI-style files: our own reader and writer, which change only the line concerned and keep the
// rest of a file byte for byte; and the file service with its one-file read cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/TextFile.h"

namespace plat {

// One INI file held in memory as its original lines.
//
// Reading rules: a line that holds a name in square brackets opens a section; a line of key, "="
// and value belongs to the section above it. Blanks at both ends of a line and around the first
// "=" are ignored, lines beginning with ";" are comments, section and key names compare without
// regard to (ASCII) case, and the value is everything after the first "=". When a section or a
// key appears twice, the first one counts.
class IniDocument {
public:
    IniDocument() = default;
    static IniDocument Parse(std::string_view bytes);
    // The file's document; nullopt when the file is missing or cannot be read (see ReadFileBytes).
    static std::optional<IniDocument> Load(const std::string& path, Links links = Links::Follow);

    std::string Serialize() const;
    // Writes the document through WriteFileAtomic; raises FileError.
    void Save(const std::string& path) const;

    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    // Changes the key's line, or adds the key at the end of its section, or adds the section at
    // the end of the file. Every other line stays as it was. Section, key and value may not hold
    // line breaks, nor the key an "=" (that would change other keys): FileError.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line; false when there was none.
    bool Delete(std::string_view section, std::string_view key);

    bool HasSection(std::string_view section) const;
    // Keys of a section in file order, as written in the file.
    std::vector<std::string> Keys(std::string_view section) const;

private:
    struct Line {
        std::string text;
        std::string eol;  // "\r\n", "\n", "\r" or empty for a last line without terminator
    };
    // Where the first section of each name and the first of each key within it stand, so that
    // a read goes straight to its line. Made on the first look-up after a change of the lines.
    struct Index;
    const Index& Indexed() const;
    // The index's entry of the first section of the name; nullopt when there is none.
    std::optional<uint32_t> FindIndexed(std::string_view section) const;
    std::optional<size_t> FindSection(std::string_view section) const;
    // Index of the key's line within the first section of that name.
    std::optional<size_t> FindKey(std::string_view section, std::string_view key) const;
    size_t SectionEnd(size_t sectionLine) const;
    std::string DefaultEol() const;

    std::string bom_;
    std::vector<Line> lines_;
    mutable std::shared_ptr<const Index> index_;  // null until needed and after every change
};

// ----- The file service that every part of the program uses -----------------------------------
//
// Without the cache each call opens the named file, does its one read, write or deletion and
// closes it again. While the read cache is open, ReadIni and DeleteIniKey use the cached file
// whatever file name they are given (deletions stay in the cache and are dropped when it closes);
// WriteIni always writes the named file on disk.

// The key's value; the empty text for a missing file, section or key (or a link under the file's
// name when links are refused). Never creates anything.
std::string ReadIni(const std::string& file, std::string_view section, std::string_view key,
                    Links links = Links::Follow);
// Writes at once, creating the file (not its folder), the section and the key as needed. A write
// that the file system refuses raises FileError.
void WriteIni(const std::string& file, std::string_view section, std::string_view key,
              std::string_view value);
// As WriteIni, but a file whose text the write would not change is left alone (see
// WriteFileIfChanged); for values written again and again, such as the last game's path at
// every save. True when the file was written.
bool WriteIniIfChanged(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value);
// Reads the key's value as ReadIni does and writes what `change` makes of it as WriteIniIfChanged
// does. Without the read cache the file is read once for both. True when the file was written.
bool ChangeIniValue(const std::string& file, std::string_view section, std::string_view key,
                    const std::function<std::string(const std::string&)>& change);
// Removes the key (from the cache while it is open). A missing file, section or key is no error.
void DeleteIniKey(const std::string& file, std::string_view section, std::string_view key);
// Loads the whole file into the read cache (a missing file gives an empty cache).
void OpenIniCache(const std::string& file);
void CloseIniCache();
bool IniCacheOpen();

}  // namespace plat
