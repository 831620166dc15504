// The line reader of the sound scripts: splits a script into words per line, drops
// comments, keeps only the lines of the variant being built and follows "include".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Fen {

struct ScriptLine {
    std::string mFile;
    int mLine = 0;
    std::vector<std::string> mWords;

    // "file:line: message", the form every script error is reported in.
    std::string Where() const;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(const ScriptLine& line, const std::string& message)
        : std::runtime_error(line.Where() + ": " + message) {}
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

// Reads the script and its includes. Lines written "@N words..." belong to variant N only;
// every other line belongs to all variants.
std::vector<ScriptLine> ReadScript(const std::string& path, int variant);

// Number parsing with the line's location in the error.
double ParseNumber(const ScriptLine& line, size_t index);
double ParseNumberOr(const ScriptLine& line, size_t index, double fallback);
// "1.5..3" gives {1.5, 3}; a single number gives {x, x}.
std::pair<double, double> ParseRange(const ScriptLine& line, size_t index);

} // namespace Fen
