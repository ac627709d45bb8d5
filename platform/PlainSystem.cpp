// The system services of the C library alone (see PlainSystem.h).
#include "platform/PlainSystem.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

namespace plat::plain {

namespace {

// The path with "." and ".." resolved, separators single and none at the end but the root's.
std::string CleanPath(const std::string& path) {
    if (path.empty()) return path;
    // This works on the text alone and asks nothing of the disk, so links are not resolved.
    // "/home/a/../b/" becomes "/home/b/", and the loop below takes off the last separator.
    std::string clean = std::filesystem::path(path).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    return clean;
}

std::string Environment(const char* name) {
    // An unset variable and an empty one both come out as empty text, so the callers fall back to
    // their defaults in either case.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string HomeFolder() {
    const std::string home = Environment("HOME");
    return home.empty() ? std::string("/") : CleanPath(home);
}

std::string ConfigHome() {
    const std::string own = Environment("XDG_CONFIG_HOME");
    return own.empty() ? HomeFolder() + "/.config" : own;
}

std::string DocumentsFolder() {
    std::ifstream dirs(ConfigHome() + "/user-dirs.dirs", std::ios::binary);
    std::optional<std::string> found;
    std::string line;
    // A file that could not be opened leaves the stream false, so the loop is skipped and the
    // default at the end applies.
    while (dirs && std::getline(dirs, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // XDG_<name>_DIR=<value>, the name reaching to the last "_DIR=" of the line.
        const size_t end = line.rfind("_DIR=");
        // In "XDG_DIR=x" the "_DIR=" is found at 3, overlapping the prefix. Without the test
        // against 4, the length end - 4 in the comparison below would wrap round.
        if (!line.starts_with("XDG_") || end == std::string::npos || end < 4) continue;
        if (line.compare(4, end - 4, "DOCUMENTS") != 0) continue;
        std::string value = line.substr(end + 5);
        if (value.size() > 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Only the five characters of "$HOME" are replaced: with the home folder /home/a,
        // "$HOME/Texts" becomes "/home/a/Texts".
        if (value.starts_with("$HOME")) value = HomeFolder() + value.substr(5);
        if (value.size() > 1 && value.back() == '/') value.pop_back();
        // There is no break here, so a later line replaces an earlier one; if the last one is
        // empty, the default is used.
        found = value;
    }
    if (found && !found->empty()) return *found;
    return HomeFolder() + "/Documents";
}

std::string UserConfigFolder() { return ConfigHome() + "/Verdanth"; }

std::string DecimalPoint() {
    // The empty name takes the language from the environment. The locale object is separate, so
    // the process's own locale stays unchanged.
    const locale_t language = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (language == static_cast<locale_t>(nullptr)) return ".";
    // Copied into a string before the locale is freed, since the text belongs to that locale
    // object.
    std::string point = ::nl_langinfo_l(RADIXCHAR, language);
    ::freelocale(language);
    return point;
}

bool IsUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0) low = 0xA0;   // no overlong form
            if (b == 0xED) high = 0x9F;  // no surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0) low = 0x90;   // no overlong form
            if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        } else {
            // Left over are 0x80 to 0xBF, which cannot begin a sequence, 0xC0 and 0xC1, which
            // could only begin overlong forms, and everything from 0xF5 up, which would pass
            // U+10FFFF.
            return false;
        }
        // The count includes the lead byte, so it must be greater than the number of bytes to
        // follow. E2 82 at the end leaves 2 with more at 2 and fails here, before p[1] and p[2]
        // are read.
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int k = 2; k <= more; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

std::optional<std::string> CodePageToUtf8(std::string_view bytes, const std::string& codePage) {
    const iconv_t convert = ::iconv_open("UTF-8", codePage.c_str());
    if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* to = out.data();
    size_t toLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        // iconv moves both pointers and lowers both counts as it goes, so after the buffer has
        // grown the next call carries on where this one stopped.
        if (::iconv(convert, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1)) continue;
        if (errno != E2BIG) {
            ok = false;  // a byte that is not of the code page, or a sequence cut short
            break;
        }
        // Growing may move the buffer, so the write position is kept as an offset and the pointer
        // made anew from it.
        const size_t done = out.size() - toLeft;
        out.resize(out.size() * 2);
        to = out.data() + done;
        toLeft = out.size() - done;
    }
    // Where the code page shifts state, the end puts it back.
    if (ok && ::iconv(convert, nullptr, nullptr, &to, &toLeft) == static_cast<size_t>(-1)) ok = false;
    ::iconv_close(convert);
    if (!ok) return std::nullopt;
    // What is left of toLeft is unused space at the end; cutting it off leaves just the converted
    // bytes.
    out.resize(out.size() - toLeft);
    return out;
}

}  // namespace plat::plain
