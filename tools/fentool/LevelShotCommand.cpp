// fentool level-shot NAME OUT.png [--scroll X] [--time S] [--mouse X Y] [--boat KIND]
// [--move X] [--fire CRANE]... [--aid] [--crop X Y W H] [--zoom N]: loads a level of the current program folder as the game would
// (water, lights, murk, night view, and the boat of its Levels.ini section, or KIND), loads
// its pictures in one batch, sends the boat's centre to the level's x X, fires the cranes
// asked for, lets it run for S seconds and writes what it draws (or the part W x H at X, Y,
// N times enlarged). Without a boat, --scroll X sets the camera; with one the camera
// follows the boat. --aid shows the cranes' catching boxes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/files/IniDocument.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/game/GameLevel.h"
#include "src/particles/ParticleFiles.h"
#include "src/particles/cGlobalParticles.h"
#include "src/resources/AnimResRegistry.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

bool ParseFloat(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

constexpr const char* kUsage =
    "level-shot NAME OUT.png [--scroll X] [--time S] [--mouse X Y] [--boat KIND] [--move X] [--fire CRANE]... "
    "[--aid] [--crop X Y W H] [--zoom N]";

int Usage() {
    std::fprintf(stderr, "usage: fentool %s\n", kUsage);
    return 2;
}

// The level's boat, speeds, start place and murk, as the play screen hands them over.
void ApplyLevelSettings(Fen::GameLevel& level, const std::string& name, const std::string& boat) {
    Fen::IniDocument ini;
    ini.LoadFromPak("data\\properties\\Levels.ini");
    const std::string kind = boat.empty() ? ini.GetValue(name, "Boat") : boat;
    level.SetDirtyKind(ini.GetValue(name, "Dirty"));
    if (!ini.GetValue(name, "BoatPos").empty()) {
        const auto pos = ini.GetFloatPair(name, "BoatPos");
        level.SetBoatPos(pos.first, pos.second);
    }
    level.SetBoatSettings(kind, float(std::atof(ini.GetValue(name, "BoatSpeed").c_str())),
                          float(std::atof(ini.GetValue(name, "HookSpeed").c_str())));
}

int RunLevelShotCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage();
    float scroll = 0, seconds = 0, mouseX = -1, mouseY = -1, crane = 0, moveX = -1, zoom = 1;
    float crop[4] = {0, 0, 1024, 768};
    std::string boat;
    std::vector<int> fire;
    bool aid = false;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--scroll" && i + 1 < args.size() && ParseFloat(args[i + 1], scroll)) {
            ++i;
        } else if (args[i] == "--time" && i + 1 < args.size() && ParseFloat(args[i + 1], seconds) &&
                   seconds >= 0 && seconds <= 3600) {
            ++i;
        } else if (args[i] == "--mouse" && i + 2 < args.size() && ParseFloat(args[i + 1], mouseX) &&
                   ParseFloat(args[i + 2], mouseY)) {
            i += 2;
        } else if (args[i] == "--boat" && i + 1 < args.size()) {
            boat = args[++i];
        } else if (args[i] == "--fire" && i + 1 < args.size() && ParseFloat(args[i + 1], crane)) {
            fire.push_back(int(crane));
            ++i;
        } else if (args[i] == "--aid") {
            aid = true;
        } else if (args[i] == "--move" && i + 1 < args.size() && ParseFloat(args[i + 1], moveX)) {
            ++i;
        } else if (args[i] == "--zoom" && i + 1 < args.size() && ParseFloat(args[i + 1], zoom) && zoom >= 1 &&
                   zoom <= 16) {
            ++i;
        } else if (args[i] == "--crop" && i + 4 < args.size() && ParseFloat(args[i + 1], crop[0]) &&
                   ParseFloat(args[i + 2], crop[1]) && ParseFloat(args[i + 3], crop[2]) &&
                   ParseFloat(args[i + 4], crop[3]) && crop[2] >= 1 && crop[3] >= 1 && crop[2] * crop[3] <= 1e7) {
            i += 4;
        } else {
            return Usage();
        }
    }
    FenTool::MountProgramFolder();
    FenTool::LoadItemKinds();
    // The murk and the items' sparkles come from the effect files.
    Fen::LoadParticleFiles();
    struct FreeEffects {
        ~FreeEffects() {
            Fen::cGlobalParticles::Instance().ClearEffects();
            Fen::cGlobalParticles::Instance().ClearPrototypes();
            Fen::FreeParticleFiles();
        }
    } freeEffects;
    Fen::GameLevel level(1024, 768);
    ApplyLevelSettings(level, args[0], boat);
    if (!level.XMLLoadFromFile(args[0])) return 1;
    // The board's loading step: every picture the level asked for, in one batch.
    Fen::ResetCursor();
    while (Fen::LoadNextMarked()) {
    }
    level.UpdateSizes();
    level.StartObjects();
    level.mScroll = scroll;
    if (mouseX >= 0) level.OnMouseMove(mouseX, mouseY);
    level.SetDesignAid(aid);
    if (moveX >= 0) level.MoveBoatTo(moveX);
    level.Update(0);
    for (int c : fire) level.FireCrane(c);
    Fen::cGlobalParticles& overlay = Fen::cGlobalParticles::Instance();
    for (int steps = int(seconds * 100 + 0.5f); steps > 0; --steps) {
        level.Update(0.01f);
        overlay.UpdateSelf();
    }

    Fen::MemoryImage screen(1024, 768);
    screen.Clear(0xFF000000u);
    Fen::Graphics g(&screen);
    level.Draw(g);
    overlay.DrawSelf(g);
    const int w = int(crop[2]), h = int(crop[3]), n = int(zoom);
    Fen::MemoryImage out(w * n, h * n);
    for (int y = 0; y < h * n; ++y)
        for (int x = 0; x < w * n; ++x) {
            const int sx = int(crop[0]) + x / n, sy = int(crop[1]) + y / n;
            const bool inside = sx >= 0 && sy >= 0 && sx < screen.GetWidth() && sy < screen.GetHeight();
            out.SetPixel(x, y, inside ? screen.GetPixel(sx, sy) : 0xFF000000u);
        }
    out.BitsChanged();
    if (!Fen::WritePng(out, args[1])) {
        std::fprintf(stderr, "fentool level-shot: can't write \"%s\"\n", args[1].c_str());
        return 1;
    }
    return 0;
}

} // namespace

// The command's name has a dash, which the registration macro cannot make a name of.
static ::Fen::ToolCommandRegistrar fenToolCommand_level_shot(
    {"level-shot", kUsage, RunLevelShotCommand});
