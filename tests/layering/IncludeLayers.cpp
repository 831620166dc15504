/*
 * Builds a library dependency graph from the CMakeLists.txt files under the product folders, then
 * checks every quoted include of the product's sources against it. The constructor reads each
 * CMake file in sorted path order. ReadCMakeFile fills mFolder (library to folder, from
 * fen_module) and mDepends (library to the libraries it uses). Check gives each source file an
 * owner through OwnerOf, takes that owner's Reachable set and tests the owner of every include
 * against it. Both maps are filled once at construction; Check only reads them, but reads the
 * source files again on every call.
 */
#include "tests/layering/IncludeLayers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/TestFiles.h"

namespace FenTest {

namespace fs = std::filesystem;

namespace {

// The words of a CMake command's argument list, comments dropped.
std::vector<std::string> Words(const std::string& args) {
    // Splits on whitespace only: quotes stay part of the words, and a quoted argument with spaces
    // becomes several words.
    std::vector<std::string> out;
    std::istringstream in(args);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Cuts each line at its first '#', wherever it stands, and ends every kept line with a newline, so
// "set(A b) # note" becomes "set(A b) ".
std::string WithoutComments(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t hash = line.find('#');
        out += (hash == std::string::npos ? line : line.substr(0, hash)) + "\n";
    }
    return out;
}

// Only these three extensions are checked; other files in the product folders are ignored.
bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

} // namespace

// A product folder that does not exist is skipped. The CMakeLists.txt paths are sorted so the
// reading order does not depend on the file system; a library declared twice by fen_module keeps
// the folder read last.
IncludeLayers::IncludeLayers(const std::string& root, const std::vector<std::string>& productFolders)
    : mRoot(root), mProductFolders(productFolders) {
    for (const std::string& folder : productFolders) {
        fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.path().filename() == "CMakeLists.txt") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& f : files) ReadCMakeFile(f);
    }
}

void IncludeLayers::ReadCMakeFile(const std::string& path) {
    std::string text = WithoutComments(ReadFile(path));
    // Variables live for this one file only: a set() in one CMakeLists.txt is not seen by another.
    std::map<std::string, std::vector<std::string>> variables;
    auto expand = [&](const std::vector<std::string>& words) {
        std::vector<std::string> out;
        for (const std::string& w : words) {
            // Only a word that is exactly "${NAME}" is replaced, by the variable's whole list. An
            // unknown name is created empty and expands to nothing, and "a${X}" stays as written.
            if (w.size() > 3 && w.compare(0, 2, "${") == 0 && w.back() == '}') {
                const auto& v = variables[w.substr(2, w.size() - 3)];
                out.insert(out.end(), v.begin(), v.end());
            } else {
                out.push_back(w);
            }
        }
        return out;
    };
    // Matches a command name followed by an argument list without parentheses, so a command whose
    // arguments hold parentheses is not matched as a whole.
    static const std::regex command(R"(([A-Za-z_]+)\s*\(([^()]*)\))");
    for (std::sregex_iterator it(text.begin(), text.end(), command), end; it != end; ++it) {
        const std::string name = (*it)[1];
        std::vector<std::string> args = expand(Words((*it)[2]));
        if (args.empty()) continue;
        if (name == "set") {
            variables[args[0]] = std::vector<std::string>(args.begin() + 1, args.end());
        } else if (name == "list" && args.size() >= 2 && args[0] == "APPEND") {
            auto& v = variables[args[1]];
            v.insert(v.end(), args.begin() + 2, args.end());
        } else if (name == "fen_module" && args.size() >= 2) {
            mFolder[args[0]] = args[1];
            for (size_t i = 2; i < args.size(); ++i) mDepends[args[0]].insert(args[i]);
        } else if (name == "add_library") {
            mDepends[args[0]];  // an interface target: only its dependencies
        } else if (name == "target_link_libraries") {
            for (size_t i = 1; i < args.size(); ++i)
                if (args[i] != "PUBLIC" && args[i] != "PRIVATE" && args[i] != "INTERFACE")
                    mDepends[args[0]].insert(args[i]);
        }
    }
}

// Depth-first walk with an explicit stack; the seen set stops cycles and repeats. The result
// always holds the target itself, even an unknown name or the empty string.
std::set<std::string> IncludeLayers::Reachable(const std::string& target) const {
    std::set<std::string> seen;
    std::vector<std::string> todo{target};
    while (!todo.empty()) {
        std::string t = todo.back();
        todo.pop_back();
        if (!seen.insert(t).second) continue;
        auto it = mDepends.find(t);
        if (it != mDepends.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
    return seen;
}

std::string IncludeLayers::OwnerOf(const std::string& path) const {
    std::string best, bestFolder;
    for (const auto& [library, folder] : mFolder) {
        const std::string prefix = folder + "/";
        // The trailing slash keeps "src/app" from owning "src/application/X.h". The strict length
        // test lets a nested folder win over its parent, and of two equal folders the first in map
        // order.
        if (path.compare(0, prefix.size(), prefix) == 0 && folder.size() > bestFolder.size()) {
            best = library;
            bestFolder = folder;
        }
    }
    return best;
}

std::vector<LayerViolation> IncludeLayers::Check() const {
    // Only quoted includes are matched; angle-bracket includes are never checked.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<LayerViolation> out;
    for (const std::string& folder : mProductFolders) {
        fs::path dir = fs::path(mRoot) / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<std::string> files;
        // Paths are made relative to the root with '/' separators, the same form as the CMake
        // folders, and sorted so violations come out in a fixed order.
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(fs::relative(entry.path(), mRoot).generic_string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            const std::string owner = OwnerOf(file);
            const std::set<std::string> allowed = Reachable(owner);
            std::istringstream in(ReadFile((fs::path(mRoot) / file).string()));
            int lineNo = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNo;
                std::smatch m;
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string include = m[1];
                // A name without a folder, or one that is found beside the file, is the
                // library's own.
                if (include.find('/') == std::string::npos ||
                    (!fs::exists(fs::path(mRoot) / include) &&
                     fs::exists(fs::path(mRoot) / fs::path(file).parent_path() / include)))
                    continue;
                const std::string target = OwnerOf(include);
                // An include passes only when both ends have an owner and the include's owner is
                // reachable, so a file with no owner reports every include that names a folder.
                if (!owner.empty() && !target.empty() && allowed.count(target)) continue;
                LayerViolation v{file, lineNo, include, ""};
                // The owner test comes first, so an ownerless file gets that message whatever its
                // include points to.
                if (owner.empty())
                    v.message = file + ":" + std::to_string(lineNo) + ": includes \"" + include +
                                "\" but the file belongs to no library";
                else if (target.empty())
                    v.message = file + ":" + std::to_string(lineNo) + ": includes \"" + include +
                                "\", which belongs to no library " + owner + " may use";
                else
                    v.message = file + ":" + std::to_string(lineNo) + ": includes \"" + include +
                                "\" of " + target + ", which " + owner + " does not depend on";
                out.push_back(v);
            }
        }
    }
    return out;
}

} // namespace FenTest
