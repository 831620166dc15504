/*
 * Wraps one FreeType face at a fixed pixel size. The constructor opens and sizes the face, reads
 * its metrics and renders printable ASCII up front. Layout and Kerning take the process-wide
 * FreeType lock before reaching the private *Locked helpers. Each rendered glyph becomes a white
 * image whose alpha is FreeType's coverage, kept in a map by code point along with glyphs that
 * failed, so each code point is rendered once.
 */
#include "framework/resources/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "framework/files/ProcessLog.h"
#include "framework/resources/FreeTypeLibrary.h"

namespace Fen {

namespace {

// FreeType positions are 26.6 fixed point, 64 units per pixel: CeilPixels(640) is 10 and
// CeilPixels(641) is 11; RoundPixels(672), 10.5 pixels, is 11.
int CeilPixels(FT_Pos v) { return int((v + 63) >> 6); }
int RoundPixels(FT_Pos v) { return int((v + 32) >> 6); }

// Coverage of bitmap pixel (x, y) as 0..255, whatever the bitmap's pixel mode.
uint32_t Coverage(const FT_Bitmap& bitmap, int x, int y) {
    const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
    switch (bitmap.pixel_mode) {
    // Mono bitmaps hold eight pixels per byte, most significant bit first, and each set bit is
    // full coverage.
    case FT_PIXEL_MODE_MONO: return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    case FT_PIXEL_MODE_GRAY:
        // Gray bitmaps with fewer levels are stretched to 0..255: with num_grays 4, level 3 gives
        // 255 and level 1 gives 85.
        return bitmap.num_grays > 1 && bitmap.num_grays != 256
                   ? row[x] * 255u / (bitmap.num_grays - 1)
                   : row[x];
    // Colour glyphs give only their alpha byte, so they draw as tinted shapes like the rest.
    case FT_PIXEL_MODE_BGRA: return row[x * 4 + 3];
    default: return 0;
    }
}

} // namespace

GlyphCache::GlyphCache(const std::string& file, int faceIndex, int pixelSize, bool synthBold,
                       bool synthItalic)
    : mSynthBold(synthBold), mSynthItalic(synthItalic) {
    // The lock is held for the whole constructor, including the glyph pre-rendering, since every
    // step enters FreeType.
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Library library = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), faceIndex, &face) != 0) {
        FEN_LOG_ERROR("Can't open font file: \"%s\"", file.c_str());
        return;
    }
    FT_Error sized = 1;
    if (FT_IS_SCALABLE(face)) {
        // A requested size below 1 is raised to 1 pixel.
        sized = FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(pixelSize, 1)));
    } else if (face->num_fixed_sizes > 0) {
        // A bitmap-only face: the strike nearest the asked size.
        int best = 0;
        // Ties keep the earlier strike; e.g. for strikes 12 and 16 and an asked size of 14, the 12
        // is chosen.
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            if (std::abs(face->available_sizes[i].height - pixelSize) <
                std::abs(face->available_sizes[best].height - pixelSize))
                best = i;
        }
        sized = FT_Select_Size(face, best);
    }
    // A face that is neither scalable nor has strikes keeps `sized` at 1 and is refused here,
    // leaving mFace null so IsValid is false.
    if (sized != 0) {
        FEN_LOG_ERROR("Can't size font \"%s\" to %d pixels", file.c_str(), pixelSize);
        FT_Done_Face(face);
        return;
    }
    mFace = face;
    const FT_Size_Metrics& m = face->size->metrics;
    mAscent = CeilPixels(m.ascender);
    mDescent = CeilPixels(-m.descender);
    // The line spacing is never less than ascent plus descent, even when the face reports a
    // smaller height.
    mLineSpacing = std::max(CeilPixels(m.height), mAscent + mDescent);
    mHasKerning = FT_HAS_KERNING(face);
    if (FT_IS_SCALABLE(face)) {
        mUnderlineOffset = std::max(1, RoundPixels(-FT_MulFix(face->underline_position, m.y_scale)));
        mUnderlineThickness =
            std::max(1, RoundPixels(FT_MulFix(face->underline_thickness, m.y_scale)));
    } else {
        // Bitmap faces take half the descent as underline offset, and the thickness keeps its
        // default of 1.
        mUnderlineOffset = std::max(1, mDescent / 2);
    }
    // The printable ASCII range is rendered now, on the loading thread, so that
    // drawing rarely has to wait for FreeType.
    for (uint32_t c = 32; c < 127; ++c) GlyphLocked(c);
}

GlyphCache::~GlyphCache() {
    if (!mFace) return;
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    FT_Done_Face(mFace);
}

// The caller holds FreeTypeMutex and mFace is set; the constructor and Layout are the callers
// here.
const GlyphCache::Glyph* GlyphCache::GlyphLocked(uint32_t codePoint) {
    auto found = mGlyphs.find(codePoint);
    if (found != mGlyphs.end()) return found->second.get();

    auto glyph = std::make_unique<Glyph>();
    FT_Face face = mFace;
    // Characters the face lacks get index 0, the face's missing glyph, which is still loaded and
    // drawn.
    glyph->mIndex = FT_Get_Char_Index(face, codePoint);
    FT_Int32 flags = FT_LOAD_DEFAULT;
    if (FT_HAS_COLOR(face)) flags |= FT_LOAD_COLOR;
    if (FT_Load_Glyph(face, glyph->mIndex, flags) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Synthesis applies only to outlines, so bitmap glyphs keep their own style; it runs
            // before the advance is read and before rendering.
            if (mSynthItalic) FT_GlyphSlot_Oblique(slot);
            if (mSynthBold) FT_GlyphSlot_Embolden(slot);
        }
        glyph->mAdvance = RoundPixels(slot->advance.x);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            int w = int(bitmap.width), h = int(bitmap.rows);
            // Blank glyphs such as space render to an empty bitmap and keep a null image but their
            // advance.
            if (w > 0 && h > 0 && bitmap.buffer) {
                auto image = std::make_unique<MemoryImage>(w, h);
                uint32_t* bits = image->GetBits();
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        bits[size_t(y) * w + x] = (Coverage(bitmap, x, y) << 24) | 0xFFFFFF;
                image->BitsChanged();
                // The alpha flags are worked out now, while locked, so that drawing on
                // another thread only ever reads this image.
                image->IsOpaque();
                glyph->mImage = std::move(image);
                glyph->mLeft = slot->bitmap_left;
                glyph->mTop = slot->bitmap_top;
            }
        }
    }
    // The glyph is cached even when loading or rendering failed, so a failure is not retried; the
    // returned pointer survives rehashes because the map owns the glyph through a unique_ptr.
    const Glyph* result = glyph.get();
    mGlyphs.emplace(codePoint, std::move(glyph));
    return result;
}

int GlyphCache::KerningLocked(unsigned leftIndex, unsigned rightIndex) {
    // Index 0 marks the start of text or a missing glyph, and no kerning is applied there.
    if (!mHasKerning || !leftIndex || !rightIndex) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(mFace, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return RoundPixels(delta.x);
}

int GlyphCache::Layout(const std::wstring& text, std::vector<PlacedGlyph>* placed) {
    // The output is cleared even for an invalid face, which then lays out to width 0.
    if (placed) placed->clear();
    if (!mFace) return 0;
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    int pen = 0;
    unsigned previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = uint32_t(text[i]);
        // Text that came from UTF-16 files may still hold surrogate pairs.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            uint32_t low = uint32_t(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                // Example: U+D83D followed by U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. A high surrogate without a low one is kept as it is.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Skipped characters leave `previous` alone, so kerning applies across them.
        if (c < 32 || c > 0x10FFFF) continue;
        const Glyph* glyph = GlyphLocked(c);
        // Kerning moves the pen before the glyph is placed, so mX already includes it.
        pen += KerningLocked(previous, glyph->mIndex);
        if (placed) placed->push_back({glyph, pen});
        pen += glyph->mAdvance;
        previous = glyph->mIndex;
    }
    return pen;
}

int GlyphCache::Kerning(uint32_t left, uint32_t right) {
    if (!mFace) return 0;
    std::lock_guard<std::mutex> lock(FreeTypeMutex());
    return KerningLocked(FT_Get_Char_Index(mFace, left), FT_Get_Char_Index(mFace, right));
}

} // namespace Fen
