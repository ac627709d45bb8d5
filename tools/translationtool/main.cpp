// Writes a translation file from a list of English=translation pairs:
//   translationtool <pair list> <translation file>
//   translationtool --exchange <exchange file> <translation file>
// The pair list is UTF-8, one pair a line, "\n" for a line break; blank lines and lines starting
// with "#" are skipped. Lexmill's exchange file starts with the number of entries and every
// further line is a pair, whatever it begins with; the count must match. The file gets the count
// line, the entries sorted and numbered, and CR LF line ends, written under a temporary name and
// renamed so that it appears whole.
#include "platform/TextFile.h"
#include "platform/Translation.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

plat::TranslationPair SplitPair(const std::string& line, int lineNo) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        throw std::runtime_error("line " + std::to_string(lineNo) + ": English=translation expected");
    return {line.substr(0, eq), line.substr(eq + 1)};
}

std::vector<plat::TranslationPair> PairList(const std::vector<std::string>& lines) {
    std::vector<plat::TranslationPair> pairs;
    int lineNo = 0;
    for (const auto& line : lines) {
        ++lineNo;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        pairs.push_back(SplitPair(line, lineNo));
    }
    return pairs;
}

std::vector<plat::TranslationPair> ExchangeFile(const std::vector<std::string>& lines) {
    if (lines.empty()) throw std::runtime_error("the count line is missing");
    std::size_t count = 0;
    const std::string& first = lines[0];
    const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), count);
    if (ec != std::errc() || end != first.data() + first.size())
        throw std::runtime_error("line 1: the number of entries expected");
    if (count != lines.size() - 1)
        throw std::runtime_error("the count line says " + first + ", the file holds " +
                                 std::to_string(lines.size() - 1) + " entries");
    std::vector<plat::TranslationPair> pairs;
    for (std::size_t i = 1; i < lines.size(); ++i) pairs.push_back(SplitPair(lines[i], int(i + 1)));
    return pairs;
}

}  // namespace

int main(int argc, char** argv) {
    const bool exchange = argc == 4 && std::strcmp(argv[1], "--exchange") == 0;
    if (argc != 3 && !exchange) {
        std::fprintf(stderr, "usage: translationtool [--exchange] <pair list> <translation file>\n");
        return 2;
    }
    const char* in = argv[argc - 2];
    const char* out = argv[argc - 1];
    try {
        auto lines = plat::ReadTextLines(in);
        if (!lines) throw std::runtime_error("cannot read the file");
        if (!lines->empty() && lines->front().rfind("\xEF\xBB\xBF", 0) == 0) lines->front().erase(0, 3);
        auto pairs = exchange ? ExchangeFile(*lines) : PairList(*lines);
        plat::WriteFileAtomic(out, plat::FormatTranslationFile(std::move(pairs)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "translationtool: %s: %s\n", in, e.what());
        return 1;
    }
    return 0;
}
