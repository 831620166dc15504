/*
 * Builds the table key for a file name. An absolute name inside the working folder is first made
 * relative. One pass then rewrites separators, resolves "..", upper-cases letters and cuts the
 * result to kPakNameMax characters.
 */
#include "framework/files/PakName.h"

#include <strings.h>
#include <unistd.h>

#include <vector>

namespace Fen {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string WorkingFolder() {
    std::vector<char> buf(4096);
    return getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string();
}

// An absolute path into the working folder finds the entries of the game folder.
std::string StripWorkingFolder(const std::string& name) {
    if (name.empty() || !IsSeparator(name[0])) return name;
    std::string cwd = WorkingFolder();
    // Nothing is stripped when getcwd fails or the working folder is the root.
    if (cwd.empty() || cwd == "/") return name;
    // Case is ignored and a separator must follow the prefix: with folder /srv/game,
    // "/SRV/Game/Data/a.png" becomes "Data/a.png", but "/srv/gamex/a" stays as it is.
    if (name.size() > cwd.size() && strncasecmp(name.c_str(), cwd.c_str(), cwd.size()) == 0 &&
        IsSeparator(name[cwd.size()]))
        return name.substr(cwd.size() + 1);
    return name;
}

} // namespace

std::string NormalizePakName(const std::string& input) {
    std::string name = StripWorkingFolder(input);
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    while (i < name.size()) {
        char c = name[i];
        if (IsSeparator(c)) {
            if (out.empty() || out.back() != '\\') out += '\\';
            ++i;
            continue;
        }
        // ".." as a whole component right after a separator steps back one component.
        bool parent = c == '.' && i + 1 < name.size() && name[i + 1] == '.' &&
                      (i + 2 == name.size() || IsSeparator(name[i + 2])) && !out.empty() &&
                      out.back() == '\\';
        // Example: "data/../Images/a.png" builds "DATA" plus a backslash, ".." erases that back to
        // "", and the rest gives IMAGES\A.PNG. A leading ".." has no separator before it and is
        // kept as text.
        if (parent) {
            out.pop_back();
            size_t prev = out.rfind('\\');
            out.erase(prev == std::string::npos ? 0 : prev + 1);
            i += 2;
            while (i < name.size() && IsSeparator(name[i])) ++i;
            continue;
        }
        out += Upper(c);
        ++i;
    }
    if (out.size() > kPakNameMax) out.resize(kPakNameMax);
    return out;
}

} // namespace Fen
