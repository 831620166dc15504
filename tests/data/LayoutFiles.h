#pragma once
// What the data tests read of the game's layouts: layers.ini holds one "name = numbers"
// line per layer, and the table reader sees each name in lower case.
#include <string>
#include <vector>

namespace FenTest {

std::string Lower(std::string s);

struct LayoutLine {
    std::string mName;  // as written
    std::vector<int> mNumbers;
};

// The layer lines of a layers.ini in file order (up to a section header, should one
// follow them). Empty when the file cannot be read; `opened` says whether it could.
std::vector<LayoutLine> ReadLayersIni(const std::string& file, bool* opened = nullptr);

} // namespace FenTest
