// fentool sound FILE: decodes a whole sound or music file through the game's own loaders
// (the format told by the bytes, as the game tells it) and prints "FORMAT CHANNELS RATE
// FRAMES", so that scripts can check what the data build produced.
#include <cstdio>
#include <memory>

#include "framework/files/FileData.h"
#include "framework/sound/SoundDecoder.h"
#include "tools/fentool/ToolCommand.h"

namespace {

int RunSoundCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: fentool sound FILE\n");
        return 2;
    }
    const std::string& path = args[0];
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!Fen::ReadFileData(path, *bytes)) {
        std::fprintf(stderr, "fentool sound: can't read \"%s\"\n", path.c_str());
        return 1;
    }
    const Fen::SoundFormat format = Fen::SoundFormatOf(path, *bytes);
    std::string error;
    auto sound = Fen::DecodeSound(format, std::move(bytes), error);
    if (!sound) {
        std::fprintf(stderr, "fentool sound: can't decode \"%s\" as %s: %s\n", path.c_str(),
                     Fen::SoundFormatName(format), error.c_str());
        return 1;
    }
    std::printf("%s %d %d %zu\n", Fen::SoundFormatName(format), sound->channels, sound->rate,
                sound->Frames());
    return 0;
}

} // namespace

FEN_TOOL_COMMAND(sound, "sound FILE", RunSoundCommand);
