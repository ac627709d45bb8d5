// Writes a translation file from a list of English=translation pairs:
// translationtool <pair list> <translation file>. The list is UTF-8, one pair a line, "\n" for a
// line break; blank lines and lines starting with "#" are skipped. The file gets the count line,
// the entries sorted and numbered, and CR LF line ends.
#include "platform/TextFile.h"
#include "platform/Translation.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: translationtool <pair list> <translation file>\n");
        return 2;
    }
    try {
        const auto lines = plat::ReadTextLines(argv[1]);
        if (!lines) throw std::runtime_error("cannot read the pair list");
        std::vector<plat::TranslationPair> pairs;
        int lineNo = 0;
        for (const auto& line : *lines) {
            ++lineNo;
            const size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            const size_t eq = line.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error("line " + std::to_string(lineNo) + ": English=translation expected");
            pairs.push_back({line.substr(0, eq), line.substr(eq + 1)});
        }
        plat::WriteFileAtomic(argv[2], plat::FormatTranslationFile(std::move(pairs)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "translationtool: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
