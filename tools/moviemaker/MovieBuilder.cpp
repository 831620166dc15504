/*
 * Builds a movie file's text from a script and a slicer layers.ini, then parses it back so
 * problems are reported in the script's terms. The script splits into a header and a body, each
 * ini line becomes an image statement, and the three are joined. Reader errors that fall in the
 * body are renumbered to script lines through bodyLines.
 */
#include "tools/moviemaker/MovieBuilder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/movie/MovieDocument.h"

namespace Fen {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

bool MovieBuilder::Build(const std::string& script, const std::string& layersIni,
                         const std::string& prefix, const std::string& pictureFolder,
                         std::string& movie) {
    mErrors.clear();
    std::istringstream in(script);
    std::string line, header, body;
    std::vector<int> bodyLines;  // the script's line number of each body line
    for (int number = 1; std::getline(in, line); ++number) {
        std::string t = Trim(line);
        // Only the first trimmed line that starts with "fenmovie" becomes the header. Lines before
        // it, and any later ones, stay in the body.
        if (header.empty() && t.rfind("fenmovie", 0) == 0) {
            header = t;
        } else if (t.rfind("image ", 0) == 0) {
            mErrors.push_back("script line " + std::to_string(number) + ": names its own image");
        } else {
            body += line + "\n";
            bodyLines.push_back(number);
        }
    }
    if (header.empty()) mErrors.push_back("the script does not start with \"fenmovie\"");

    // "name = x y 0 0 0 0 depth", one picture each.
    std::string images;
    int pictures = 0;
    std::istringstream ini(layersIni);
    while (std::getline(ini, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = Trim(line.substr(0, eq));
        int x = 0, y = 0;
        // Only the first two integers after '=' are read, as x and y; the rest of the line is
        // ignored.
        if (name.empty() || std::sscanf(line.c_str() + eq + 1, "%d %d", &x, &y) != 2) {
            mErrors.push_back("bad layers.ini line: " + line);
            continue;
        }
        std::string file = Lower(name) + ".png";
        // A missing picture is an error, yet its image line is still written so the movie can be
        // parsed and checked.
        if (!std::filesystem::exists(std::filesystem::path(pictureFolder) / file))
            mErrors.push_back("picture \"" + name + "\" has no file " + file);
        images += "image " + name + " " + prefix + file + " " + std::to_string(x) + " " +
                  std::to_string(y) + "\n";
        ++pictures;
    }

    movie = header + "\n# Made by moviemaker: the pictures of the drawing, then the script.\n" +
            images + body;
    MovieDocument doc;
    std::vector<std::string> errors;
    if (!doc.Parse(movie, errors) && errors.empty()) errors.push_back("not a movie");
    // The reader counts lines of the movie made; the author wants the script's.
    const int firstBody = 3 + pictures;
    for (const std::string& e : errors) {
        int n = 0;
        size_t colon = e.find(':');
        // Errors outside the body, such as on the header or image lines, pass through unchanged.
        if (std::sscanf(e.c_str(), "line %d", &n) == 1 && n >= firstBody &&
            size_t(n - firstBody) < bodyLines.size() && colon != std::string::npos)
            mErrors.push_back("script line " + std::to_string(bodyLines[size_t(n - firstBody)]) +
                              e.substr(colon));
        else
            mErrors.push_back(e);
    }

    double seconds = 0;
    for (const MovieScene& s : doc.mScenes) seconds += s.mLength;
    // Scene lengths are summed and rounded to the nearest second: 12.6 s prints as 13.
    mSummary = std::to_string(doc.mScenes.size()) + " scenes, " + std::to_string(int(seconds + 0.5)) +
               " s without waits, " + std::to_string(pictures) + " pictures";
    // Bad ini lines, missing files and reader errors all fail the build; movie is filled either
    // way.
    return mErrors.empty();
}

} // namespace Fen
