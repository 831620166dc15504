#pragma once
// Rasterises the glyphs of one font at one pixel size (white on transparent, optionally with
// a dark outline baked around each glyph) and packs them onto one page.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

struct BakedGlyph {
    uint32_t mCodePoint = 0;
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;  // on the page
    int mXOffset = 0, mYOffset = 0, mXAdvance = 0;
};

struct BakeOptions {
    int mPixelSize = 16;
    int mOutline = 0;        // pixels of dark outline around each glyph
    int mTracking = 0;       // extra advance per glyph, pixels
};

struct BakedFont {
    std::string mFace;
    int mLineHeight = 0, mBase = 0;
    int mPageWidth = 0, mPageHeight = 0;
    std::vector<BakedGlyph> mGlyphs;  // by code point, ascending
    std::map<std::pair<uint32_t, uint32_t>, int> mKerning;  // pairs with a non-zero amount
    std::unique_ptr<MemoryImage> mPage;
};

// The code points every game font carries: printable ASCII, Latin-1 and typographic marks.
std::vector<uint32_t> GameCharacterSet();

// False with `error` when the font file cannot be used.
bool BakeFont(const std::string& fontFile, const BakeOptions& options, BakedFont& out,
              std::string& error);

} // namespace Fen
