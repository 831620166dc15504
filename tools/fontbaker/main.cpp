// fontbaker FONTFILE PIXELSIZE OUT.fnt [--outline PX] [--tracking PX]
// Writes OUT.fnt (AngelCode BMFont text) and OUT_0.png beside it: white glyphs on
// transparent (the game tints them when drawing), kerning pairs from the font's own tables.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/graphics/codecs/PngCodec.h"
#include "tools/fontbaker/GlyphSheet.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Fen::BakeOptions options;
    std::vector<std::string> plain;
    // Options may appear anywhere, and each takes the next word as its value through atoi, so a
    // non-number reads as 0. An option in last place with no value is kept as a plain argument.
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--outline" || args[i] == "--tracking") && i + 1 < args.size()) {
            (args[i] == "--outline" ? options.mOutline : options.mTracking) = std::atoi(args[i + 1].c_str());
            ++i;
        } else {
            plain.push_back(args[i]);
        }
    }
    // Requires exactly three plain words, and the pixel size must read as a positive number.
    if (plain.size() != 3 || std::atoi(plain[1].c_str()) <= 0) {
        std::fprintf(stderr, "usage: fontbaker FONTFILE PIXELSIZE OUT.fnt [--outline PX] [--tracking PX]\n");
        return 2;
    }
    options.mPixelSize = std::atoi(plain[1].c_str());
    fs::path fnt = plain[2];
    Fen::BakedFont font;
    std::string error;
    if (!Fen::BakeFont(plain[0], options, font, error)) {
        std::fprintf(stderr, "fontbaker: %s: %s\n", plain[0].c_str(), error.c_str());
        return 1;
    }
    std::error_code ec;
    // Passing an error code keeps create_directories from throwing. A folder that cannot be made
    // shows up as a failed PNG write just below.
    fs::create_directories(fnt.parent_path(), ec);
    // The page is named after the .fnt stem, so out/ui.fnt gives out/ui_0.png. The .fnt file
    // refers to the page by this bare name, beside itself.
    std::string pageName = fnt.stem().string() + "_0.png";
    if (!Fen::WritePng(*font.mPage, (fnt.parent_path() / pageName).string())) {
        std::fprintf(stderr, "fontbaker: can't write the page of \"%s\"\n", fnt.string().c_str());
        return 1;
    }
    // Binary mode keeps every line ending as a bare "\n".
    std::ofstream out(fnt, std::ios::binary);
    char line[512];
    // Only face, size and outline come from the bake; the other info fields are fixed text.
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
                  "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=%d\n",
                  font.mFace.c_str(), options.mPixelSize, options.mOutline);
    out << line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  font.mLineHeight, font.mBase, font.mPageWidth, font.mPageHeight);
    out << line;
    out << "page id=0 file=\"" << pageName << "\"\n";
    out << "chars count=" << font.mGlyphs.size() << "\n";
    for (const Fen::BakedGlyph& g : font.mGlyphs) {
        // Every glyph is on page 0, and chnl=15 says all four channels carry it.
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                      "xadvance=%d page=0 chnl=15\n",
                      g.mCodePoint, g.mX, g.mY, g.mWidth, g.mHeight, g.mXOffset, g.mYOffset,
                      g.mXAdvance);
        out << line;
    }
    out << "kernings count=" << font.mKerning.size() << "\n";
    // Pairs are written in the map's order: by first code point, then by second.
    for (const auto& [pair, amount] : font.mKerning)
        out << "kerning first=" << pair.first << " second=" << pair.second << " amount=" << amount << "\n";
    // The stream's failed state persists, so this single check catches a failed open or any failed
    // line write.
    if (!out) {
        std::fprintf(stderr, "fontbaker: can't write \"%s\"\n", fnt.string().c_str());
        return 1;
    }
    return 0;
}
