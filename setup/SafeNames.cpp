// Checks on names before they reach a file.
#include "setup/SafeNames.h"

#include <cstdint>
#include <optional>

namespace vd {

// Tests names against fixed character rules and touches no file. Names that build paths are tested
// byte by byte against an ASCII set, while a player's name is trimmed, then decoded one code point
// at a time until one is refused or the text ends. No state is kept between calls.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string SessionIdFromText(std::string_view dateTime) {
    std::string id(dateTime);
    for (char& c : id)
        if (c == ':' || c == ' ' || c == '/' || c == '\\') c = '-';
    return id;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next code point of well-formed UTF-8 (no overlong forms, no surrogates); nothing when the
// bytes are not UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
    // char may be signed; without the cast a byte such as 0xC3 could turn negative and pass for
    // ASCII below.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // The last byte needed is at i + extra: a three-byte form starting at 3 needs index 5, so a
    // size of 5 is refused before reading past the end.
    if (i + std::size_t(extra) >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const std::uint8_t b = byte(i + std::size_t(k));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // least catches overlong forms: C0 AF decodes to 0x2F, a "/", but two bytes must give at least
    // 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // i moves only on success, so a caller must stop on nullopt or it would loop on the same byte.
    i += std::size_t(extra) + 1;
    return cp;
}

// Control characters, and the invisible ones that break or reorder a line: a name shown in a
// list must read as what it is.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

bool IsRefusedMark(char32_t c) { return c == '=' || c == '[' || c == ']' || c == '/' || c == '\\'; }

}  // namespace

std::string TrimmedPlayerName(std::string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    return std::string(name);
}

NameProblem CheckPlayerName(std::string_view typed) {
    const std::string name = TrimmedPlayerName(typed);
    if (name.empty()) return NameProblem::Empty;
    // The match is exact and follows trimming: " AI " is reserved, "ai" is not.
    if (name == kComputerPlayer) return NameProblem::Reserved;
    int length = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> c = NextCodePoint(name, i);
        if (!c || IsControl(*c) || IsRefusedMark(*c)) return NameProblem::Invalid;
        // Counts code points, not bytes: 50 two-byte letters pass with 100 bytes.
        if (++length > kMaxPlayerNameLength) return NameProblem::Invalid;
    }
    return NameProblem::None;
}

}  // namespace vd
