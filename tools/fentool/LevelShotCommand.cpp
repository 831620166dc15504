// fentool level-shot NAME OUT.png [--scroll X] [--time S] [--mouse X Y]: loads a level of
// the current program folder as the game would (water, lights, night view), loads its
// pictures in one batch, lets it run for S seconds at scroll X and writes what it draws.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/game/GameLevel.h"
#include "src/resources/AnimResRegistry.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

bool ParseFloat(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

int Usage() {
    std::fprintf(stderr, "usage: fentool level-shot NAME OUT.png [--scroll X] [--time S] [--mouse X Y]\n");
    return 2;
}

int RunLevelShotCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    float scroll = 0, seconds = 0, mouseX = -1, mouseY = -1;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--scroll" && i + 1 < args.size() && ParseFloat(args[i + 1], scroll)) {
            ++i;
        } else if (args[i] == "--time" && i + 1 < args.size() && ParseFloat(args[i + 1], seconds) &&
                   seconds >= 0 && seconds <= 3600) {
            ++i;
        } else if (args[i] == "--mouse" && i + 2 < args.size() && ParseFloat(args[i + 1], mouseX) &&
                   ParseFloat(args[i + 2], mouseY)) {
            i += 2;
        } else {
            return Usage();
        }
    }
    FenTool::MountProgramFolder();
    FenTool::LoadItemKinds();
    Fen::GameLevel level(1024, 768);
    if (!level.XMLLoadFromFile(args[0])) return 1;
    // The board's loading step: every picture the level asked for, in one batch.
    Fen::ResetCursor();
    while (Fen::LoadNextMarked()) {
    }
    level.UpdateSizes();
    level.StartObjects();
    level.mScroll = scroll;
    if (mouseX >= 0) level.SetMouse(mouseX, mouseY);
    level.Update(0);
    for (int steps = int(seconds * 100 + 0.5f); steps > 0; --steps) level.Update(0.01f);

    Fen::MemoryImage screen(1024, 768);
    screen.Clear(0xFF000000u);
    Fen::Graphics g(&screen);
    level.Draw(g);
    if (!Fen::WritePng(screen, args[1])) {
        std::fprintf(stderr, "fentool level-shot: can't write \"%s\"\n", args[1].c_str());
        return 1;
    }
    return 0;
}

} // namespace

// The command's name has a dash, which the registration macro cannot make a name of.
static ::Fen::ToolCommandRegistrar fenToolCommand_level_shot(
    {"level-shot", "level-shot NAME OUT.png [--scroll X] [--time S] [--mouse X Y]", RunLevelShotCommand});
