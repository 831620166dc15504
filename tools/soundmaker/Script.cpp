/*
 * Reads a sound script file into lines of words, keeping each line's file and number for error
 * messages. It also offers number and range parsers that report errors at those locations.
 * ReadInto strips comments, filters variant-tagged lines and reads included files recursively in
 * place, so their lines appear where the include stood.
 */
#include "tools/soundmaker/Script.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Fen {

std::string ScriptLine::Where() const { return mFile + ":" + std::to_string(mLine); }

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash. A bare file name gives an empty folder, so its includes
    // resolve against the working directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void ReadInto(const std::string& path, int variant, int depth, std::vector<ScriptLine>& out)
{
    // The top file is depth 0, so includes may nest eight levels deep; the limit also stops a file
    // that includes itself.
    if (depth > 8)
        throw ScriptError(path + ": includes nest too deeply");
    std::ifstream in(path);
    if (!in)
        throw ScriptError("can't read \"" + path + "\"");
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        size_t hash = text.find('#');
        // '#' starts a comment unless it is a sharp inside a word ("f#4", "C#m@3").
        while (hash != std::string::npos && hash > 0 && !std::isspace(static_cast<unsigned char>(text[hash - 1])))
            hash = text.find('#', hash + 1);
        if (hash != std::string::npos)
            text.resize(hash);
        ScriptLine line;
        line.mFile = path;
        line.mLine = number;
        std::istringstream words(text);
        std::string word;
        while (words >> word)
            line.mWords.push_back(word);
        if (line.mWords.empty())
            continue;
        // "@2 tempo 90" is kept only when building variant 2, and the prefix is removed. A lone
        // "@" is an ordinary word.
        if (line.mWords[0].size() > 1 && line.mWords[0][0] == '@') {
            // atoi gives 0 for a prefix such as "@x", which is rejected.
            int only = std::atoi(line.mWords[0].c_str() + 1);
            if (only <= 0)
                throw ScriptError(line, "bad variant prefix \"" + line.mWords[0] + "\"");
            if (only != variant)
                continue;
            line.mWords.erase(line.mWords.begin());
            if (line.mWords.empty())
                continue;
        }
        // Variant filtering runs before this check, so "@2 include extra.txt" reads the file only
        // for variant 2. The path is taken relative to the including file.
        if (line.mWords[0] == "include") {
            if (line.mWords.size() != 2)
                throw ScriptError(line, "include takes one file name");
            ReadInto(FolderOf(path) + line.mWords[1], variant, depth + 1, out);
            continue;
        }
        out.push_back(std::move(line));
    }
}

} // namespace

std::vector<ScriptLine> ReadScript(const std::string& path, int variant)
{
    std::vector<ScriptLine> lines;
    ReadInto(path, variant, 0, lines);
    return lines;
}

double ParseNumber(const ScriptLine& line, size_t index)
{
    if (index >= line.mWords.size())
        throw ScriptError(line, "\"" + line.mWords[0] + "\" needs more values");
    const std::string& word = line.mWords[index];
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // Both checks are needed: an empty word makes strtod stop at once, and a partly numeric word
    // such as "3dB" leaves end on 'd'.
    if (word.empty() || *end != '\0')
        throw ScriptError(line, "\"" + word + "\" is not a number");
    return value;
}

double ParseNumberOr(const ScriptLine& line, size_t index, double fallback)
{
    return index < line.mWords.size() ? ParseNumber(line, index) : fallback;
}

std::pair<double, double> ParseRange(const ScriptLine& line, size_t index)
{
    if (index >= line.mWords.size())
        throw ScriptError(line, "\"" + line.mWords[0] + "\" needs more values");
    const std::string& word = line.mWords[index];
    size_t dots = word.find("..");
    if (dots == std::string::npos) {
        double x = ParseNumber(line, index);
        return {x, x};
    }
    ScriptLine part = line;
    // "1.5..3" becomes a three-word copy of the line, keeping the keyword and location for any
    // error message; "1.." fails as an empty number.
    part.mWords = {line.mWords[0], word.substr(0, dots), word.substr(dots + 2)};
    return {ParseNumber(part, 1), ParseNumber(part, 2)};
}

} // namespace Fen
