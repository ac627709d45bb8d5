// Parsing the picture manifest.
#include "Manifest.h"

#include <charconv>
#include <set>
#include <sstream>
#include <stdexcept>

namespace pictures {

namespace {

// Quotes are dropped and may open in mid-token, so key="a b" comes out as the one token key=a b,
// and "" yields an empty token. Nothing escapes a quote inside quotes.
std::vector<std::string> Tokens(const std::string& line, int lineNo) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string token;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string::npos)
                    throw std::runtime_error("line " + std::to_string(lineNo) + ": unclosed quote");
                // Quoted text joins the token being built, so blanks inside it don't end the
                // token.
                token += line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                token += line[i++];
            }
        }
        out.push_back(token);
    }
    return out;
}

// The whole token has to be a decimal number from 1 to 8192. The check on r.ptr rejects trailing
// characters, such as "64px", where from_chars stops after 64 without an error.
int Number(const std::string& s, int lineNo) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v <= 0 || v > 8192)
        throw std::runtime_error("line " + std::to_string(lineNo) + ": bad size \"" + s + "\"");
    return v;
}

}  // namespace

std::vector<Entry> ParseManifest(const std::string& text) {
    std::vector<Entry> entries;
    std::set<std::string> names;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF ending, which would otherwise stick to the
        // last token.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto tokens = Tokens(line, lineNo);
        if (tokens.size() < 4)
            throw std::runtime_error("line " + std::to_string(lineNo) + ": name, width, height and style expected");
        Entry e;
        e.name = tokens[0];
        e.width = Number(tokens[1], lineNo);
        e.height = Number(tokens[2], lineNo);
        e.style = tokens[3];
        e.line = lineNo;
        for (size_t i = 4; i < tokens.size(); ++i) {
            const size_t eq = tokens[i].find('=');
            if (eq == std::string::npos || eq == 0)
                throw std::runtime_error("line " + std::to_string(lineNo) + ": option key=value expected");
            // The split is at the first "=", so the value may be empty or hold further "=" signs.
            // A repeated key keeps its last value.
            e.options[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
        }
        // This has to come before the move below, which takes the name out of e.
        if (!names.insert(e.name).second)
            throw std::runtime_error("line " + std::to_string(lineNo) + ": " + e.name + " is listed twice");
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace pictures
