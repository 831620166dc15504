// fentool bend NAME [--direction]: makes the bent set of "data\\Images\\" + NAME in the
// current program folder and writes it where the game looks first
// (data/images/bended_sets/), so that the game never has to write into its own folder.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "src/util/Bender.h"
#include "tools/fentool/ToolCommand.h"
#include "tools/fentool/WorldSetup.h"

namespace {

int RunBendCommand(const std::vector<std::string>& args) {
    const bool direction = args.size() == 2 && args[1] == "--direction";
    if (args.size() != 1 && !direction) {
        std::fprintf(stderr, "usage: fentool bend NAME [--direction]\n");
        return 2;
    }
    FenTool::MountProgramFolder();
    const std::string path = "data\\Images\\" + args[0];
    std::unique_ptr<Fen::MemoryImage> base(Fen::LoadImageFile(path, true));
    if (!base) {
        std::fprintf(stderr, "fentool bend: can't load image \"%s\"\n", path.c_str());
        return 1;
    }
    const int stepType = 2;
    int columns = 0, rows = 0;
    auto set = Fen::BendedSet::MakeSet(*base, direction, Fen::BendedSet::StepDegrees(stepType), columns, rows);
    if (!set) return 1;
    const std::string folder = "data/images/bended_sets";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string out = folder + "/" + Fen::BendedSet::MakeKey(args[0], direction, 45, stepType) + ".png";
    if (!Fen::WritePng(*set, out)) {
        std::fprintf(stderr, "fentool bend: can't write \"%s\"\n", out.c_str());
        return 1;
    }
    std::printf("%s %dx%d cells=%dx%d\n", out.c_str(), set->GetWidth(), set->GetHeight(), columns, rows);
    return 0;
}

} // namespace

FEN_TOOL_COMMAND(bend, "bend NAME [--direction]", RunBendCommand);
