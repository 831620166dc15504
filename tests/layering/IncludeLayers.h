#pragma once
// The include check: every "#include" of a product file (platform/, framework/, src/) must
// name a file of its own library or of a library it depends on, as the CMake files declare
// them with fen_module and target_link_libraries. So the layers (platform -> framework ->
// game) and the game's rooms (app -> screens -> services) hold in the code, not only in
// the link lines. Tools, tests and benchmarks may include anything.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace FenTest {

struct LayerViolation {
    std::string file;     // relative to the root, e.g. "framework/graphics/Graphics.cpp"
    int line = 0;
    std::string include;  // as written, e.g. "framework/resources/Font.h"
    std::string message;  // one line naming the file, the include and the rule broken
};

class IncludeLayers {
public:
    // Reads the CMakeLists.txt of these folders below `root` (and of their subfolders).
    IncludeLayers(const std::string& root, const std::vector<std::string>& productFolders);

    // Every include of a product file that breaks the declared dependencies.
    std::vector<LayerViolation> Check() const;
    // Library names with their folders, as read (for the test's own checks).
    const std::map<std::string, std::string>& Folders() const { return mFolder; }
    // Every library `target` may use: itself and what it depends on, directly or not.
    std::set<std::string> Reachable(const std::string& target) const;
    // The library whose folder holds `path` (the longest folder wins); empty when none.
    std::string OwnerOf(const std::string& path) const;

private:
    void ReadCMakeFile(const std::string& path);

    std::string mRoot;
    std::vector<std::string> mProductFolders;
    std::map<std::string, std::string> mFolder;               // library -> folder
    std::map<std::string, std::set<std::string>> mDepends;    // library -> libraries
};

} // namespace FenTest
