// fentool image FILE [--pixel X Y]: loads an image as the game would and prints its size
// (and one pixel), so that scripts can check what the data build produced.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/graphics/ImageLoader.h"
#include "tools/fentool/ToolCommand.h"

namespace {

// Accepts a whole decimal number from -1000000000 to 1000000000: "12" parses, while "", "12px" and
// "3000000000" fail and leave value unchanged.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The range check also keeps the later long-to-int conversion exact.
    if (*end != '\0' || v < -1000000000L || v > 1000000000L) return false;
    value = int(v);
    return true;
}

// Exits with 2 for bad usage or malformed coordinates (checked before any file is read), 1 for a
// load failure or a pixel outside the image, and 0 otherwise.
int RunImageCommand(const std::vector<std::string>& args) {
    bool wantPixel = args.size() == 4 && args[1] == "--pixel";
    if (args.size() != 1 && !wantPixel) {
        std::fprintf(stderr, "usage: fentool image FILE [--pixel X Y]\n");
        return 2;
    }
    int x = 0, y = 0;
    if (wantPixel && (!ParseInt(args[2], x) || !ParseInt(args[3], y))) {
        std::fprintf(stderr, "fentool image: pixel position \"%s %s\" is not two integers\n",
                     args[2].c_str(), args[3].c_str());
        return 2;
    }
    std::unique_ptr<Fen::MemoryImage> image(Fen::LoadImageFile(args[0], false));
    if (!image) {
        std::fprintf(stderr, "fentool image: can't load image \"%s\"\n", args[0].c_str());
        return 1;
    }
    // Bounds can only be checked once the size is known: in a 64x32 image x must be 0..63, so
    // "--pixel 64 0" exits with 1.
    if (wantPixel && (x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight())) {
        std::fprintf(stderr, "fentool image: pixel %d %d is outside the %dx%d image\n", x, y,
                     image->GetWidth(), image->GetHeight());
        return 1;
    }
    std::printf("%d %d\n", image->GetWidth(), image->GetHeight());
    // The pixel is printed as eight upper-case hex digits after the size line.
    if (wantPixel) std::printf("%08X\n", unsigned(image->GetPixel(x, y)));
    return 0;
}

} // namespace

// Registers the command as "image" with its usage text.
FEN_TOOL_COMMAND(image, "image FILE [--pixel X Y]", RunImageCommand);
