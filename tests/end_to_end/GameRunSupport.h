#pragma once
// Running the real game headless for end-to-end tests, and looking at what it left.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "tests/support/TestFiles.h"

namespace FenTest {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// Runs the game in `folder` (the program folder by default) headless, with extra
// environment assignments ("NAME='value' ...") and command-line arguments.
inline GameRun RunGame(const std::string& env, const std::string& args = "",
                       const fs::path& folder = FEN_BIN_DIR) {
    std::string cmd = "cd '" + folder.string() + "' && env FEN_HEADLESS=1 " + env +
                      " ./fenwater " + args + " 2>&1";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
    int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game with its user folder and an input script.
inline GameRun RunScript(const fs::path& userDir, const fs::path& script) {
    return RunGame("FEN_USER_DIR='" + userDir.string() + "' FEN_INPUT='" + script.string() + "'");
}

inline std::string ReadAll(const fs::path& p) { return ReadFile(p.string()); }

// Pixels (every fourth on both axes) that differ between two screenshots inside the
// area; -1 when either does not load.
inline int Differing(const fs::path& a, const fs::path& b, int x0 = 0, int y0 = 0, int x1 = 1024,
                     int y1 = 768) {
    std::unique_ptr<Fen::MemoryImage> ia(Fen::LoadImageFile(a.string(), false));
    std::unique_ptr<Fen::MemoryImage> ib(Fen::LoadImageFile(b.string(), false));
    if (!ia || !ib) return -1;
    int n = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4) n += ia->GetPixel(x, y) != ib->GetPixel(x, y);
    return n;
}

// Where a layer of a built layout (data/gui/LAYOUT) lies: its position from layers.ini, its
// size from its picture; empty when either is missing.
inline Fen::Rect BuiltLayer(const std::string& layout, const std::string& name) {
    const fs::path gui = fs::path(FEN_BIN_DIR) / "data" / "gui";
    std::istringstream lines(ReadAll(gui / layout / "layers.ini"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, eq;
        int x = 0, y = 0;
        if (!(words >> key >> eq >> x >> y) || key != name) continue;
        std::unique_ptr<Fen::MemoryImage> picture(Fen::LoadImageFile((gui / layout / name).string(), false));
        if (!picture) return {};
        return Fen::Rect(x, y, picture->GetWidth(), picture->GetHeight());
    }
    return {};
}

} // namespace FenTest
