/*
 * Reads what the data tests need of a layout: the layer lines of a layers.ini, and names
 * lower-cased the way the table reader sees them.
 */
#include "tests/data/LayoutFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace FenTest {

std::string Lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 0x7F.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::vector<LayoutLine> ReadLayersIni(const std::string& file, bool* opened) {
    std::vector<LayoutLine> lines;
    std::ifstream in(file, std::ios::binary);
    if (opened) *opened = bool(in);
    std::string line;
    while (std::getline(in, line)) {
        // The first line starting with '[' ends the layer lines.
        if (!line.empty() && line[0] == '[') break;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        LayoutLine layer;
        layer.mName = line.substr(0, eq);
        // Only trailing spaces and tabs are trimmed from the name. "title = 1 2 x 3" gives "title"
        // with numbers {1, 2}, since reading stops at the first non-integer.
        layer.mName.erase(layer.mName.find_last_not_of(" \t") + 1);
        std::istringstream numbers(line.substr(eq + 1));
        int n;
        while (numbers >> n) layer.mNumbers.push_back(n);
        lines.push_back(std::move(layer));
    }
    return lines;
}

} // namespace FenTest
