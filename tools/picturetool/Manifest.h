// The picture manifest: one picture a line with its file name, size, style and options.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pictures {

struct Entry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string style;
    std::map<std::string, std::string> options;
    int line = 0;
};

// Parses the manifest text. Blank lines and lines starting with "#" are skipped. Options are
// key=value, a value with blanks in double quotes. Raises std::runtime_error naming the line
// of a malformed entry or a name given twice.
std::vector<Entry> ParseManifest(const std::string& text);

}  // namespace pictures
