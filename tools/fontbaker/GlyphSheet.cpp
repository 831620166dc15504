/*
 * Rasterises the game's character set from one font file with FreeType, composes each glyph as
 * straight ARGB with an optional outline, and shelf-packs the glyphs onto one power-of-two page
 * that is no taller than it is wide. BakeFont fills a BakedFont step by step: face name and line
 * metrics, then per-glyph bitmaps, advances and offsets, then page placement, the page image, the
 * glyph list sorted by code point, and finally kerning measured by shaping pairs with HarfBuzz.
 * Bitmap holds a glyph's coverage for Compose, which builds its coloured pixels.
 */
#include "tools/fontbaker/GlyphSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace Fen {

namespace {

// Holds glyph coverage copied out of the FreeType slot. At returns 0 outside the bitmap, so the
// outline's neighbourhood sampling needs no bounds checks.
struct Bitmap {
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mAlpha;
    uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= mWidth || y >= mHeight ? 0 : mAlpha[size_t(y) * mWidth + x];
    }
};

// Straight ARGB of a glyph: white where the glyph is, black outline around it.
std::vector<uint32_t> Compose(const Bitmap& glyph, int outline, int& w, int& h) {
    // The canvas grows by the outline on every side. For example, a 10x12 glyph with outline 2
    // becomes 14x16.
    w = glyph.mWidth + 2 * outline;
    h = glyph.mHeight + 2 * outline;
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double g = glyph.At(x - outline, y - outline) / 255.0;
            double o = 0;
            if (outline > 0) {
                // Coverage of a disc of radius `outline` around the pixel, from the glyph.
                for (int dy = -outline; dy <= outline && o < 1; ++dy)
                    for (int dx = -outline; dx <= outline; ++dx) {
                        double d = std::sqrt(double(dx * dx + dy * dy));
                        if (d > outline + 0.5) continue;
                        // Pixels within half a pixel of the disc edge get partial weight, which
                        // antialiases the outline's rim. For example, with outline 2 a sample at
                        // distance 2.3 weighs 0.2.
                        double fall = std::min(1.0, outline + 0.5 - d);
                        o = std::max(o, fall * glyph.At(x - outline + dx, y - outline + dy) / 255.0);
                    }
                // Caps the outline's opacity at 0.8.
                o *= 0.8;
            }
            // The glyph is laid over its outline. For example, g 0.5 and o 0.8 give alpha 0.9 and
            // a white share of 0.5/0.9, so the colour channels are 142.
            double a = g + o * (1 - g);
            // Pixels with neither glyph nor outline stay 0, fully transparent.
            if (a <= 0) continue;
            double white = g / a;  // share of white in the straight colour
            uint32_t c = uint32_t(std::lround(255 * white));
            uint32_t alpha = uint32_t(std::lround(255 * a));
            px[size_t(y) * w + x] = (alpha << 24) | (c << 16) | (c << 8) | c;
        }
    }
    return px;
}

} // namespace

// The set is 95 printable ASCII code points, 96 Latin-1 code points from 160, then nine
// typographic marks: 200 in all.
std::vector<uint32_t> GameCharacterSet() {
    std::vector<uint32_t> set;
    for (uint32_t c = 32; c < 127; ++c) set.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) set.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu})
        set.push_back(c);
    return set;
}

bool BakeFont(const std::string& fontFile, const BakeOptions& options, BakedFont& out,
              std::string& error) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        error = "FreeType does not start";
        return false;
    }
    FT_Face face;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        error = "can't open font file";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(options.mPixelSize));
    // The face name is the family plus the style, except that "Regular" and "Book" are left off.
    // For example, a bold style gives "Family Bold", while a regular style gives just "Family".
    out.mFace = std::string(face->family_name ? face->family_name : "") +
                (face->style_name && std::string(face->style_name) != "Regular" &&
                         std::string(face->style_name) != "Book"
                     ? std::string(" ") + face->style_name
                     : "");
    int pad = options.mOutline;
    // FreeType size metrics are 26.6 fixed point, hence the division by 64. The ascender rounds up
    // and the negative descender rounds down, so whole pixels cover both.
    int ascender = int(std::ceil(face->size->metrics.ascender / 64.0));
    int descender = int(std::floor(face->size->metrics.descender / 64.0));
    out.mBase = ascender + pad;
    // Line height is the larger of the font's own height and ascender minus descender, plus the
    // outline above and below. For example, ascender 12, descender -4, height 15 and outline 1
    // give 18.
    out.mLineHeight = std::max(int(std::ceil(face->size->metrics.height / 64.0)), ascender - descender) + 2 * pad;

    struct Pending {
        BakedGlyph mGlyph;
        std::vector<uint32_t> mPixels;
    };
    std::vector<Pending> glyphs;
    for (uint32_t cp : GameCharacterSet()) {
        FT_UInt index = FT_Get_Char_Index(face, cp);
        // Code points the font does not map are dropped, except the space, which goes on with
        // glyph index 0.
        if (!index && cp != 32) continue;
        // Glyphs that FreeType fails to load or render are left out of the font.
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) continue;
        FT_GlyphSlot slot = face->glyph;
        Bitmap bm;
        bm.mWidth = int(slot->bitmap.width);
        bm.mHeight = int(slot->bitmap.rows);
        bm.mAlpha.resize(size_t(bm.mWidth) * size_t(bm.mHeight));
        for (int y = 0; y < bm.mHeight; ++y)
            for (int x = 0; x < bm.mWidth; ++x)
                bm.mAlpha[size_t(y) * bm.mWidth + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        Pending p;
        p.mGlyph.mCodePoint = cp;
        // The advance is rounded from 26.6 units, then the tracking is added.
        p.mGlyph.mXAdvance = int(std::lround(slot->advance.x / 64.0)) + options.mTracking;
        // Blank glyphs such as the space keep zero size and offsets, so only their advance
        // matters, and the packer skips them.
        if (bm.mWidth > 0 && bm.mHeight > 0) {
            p.mPixels = Compose(bm, pad, p.mGlyph.mWidth, p.mGlyph.mHeight);
            p.mGlyph.mXOffset = slot->bitmap_left - pad;
            // The y offset is measured from the line top, with bitmap_top measured up from the
            // baseline. For example, base 13, top 10 and pad 1 give a y offset of 2.
            p.mGlyph.mYOffset = out.mBase - slot->bitmap_top - pad;
        }
        glyphs.push_back(std::move(p));
    }

    // Shelf packing, tallest first (ties by code point so the page is always the same).
    std::vector<size_t> order(glyphs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The index list starts in code point order, and stable_sort keeps equal heights in that
    // order, so the same font always packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return glyphs[a].mGlyph.mHeight > glyphs[b].mGlyph.mHeight;
    });
    // Each try lays glyphs left to right on shelves, with a one-pixel gap around them. When the
    // next glyph would pass the right edge, a new shelf starts below the tallest glyph of the
    // current one.
    for (int pageW = 128;; pageW *= 2) {
        int x = 1, y = 1, shelf = 0;
        bool fits = true;
        for (size_t i : order) {
            BakedGlyph& g = glyphs[i].mGlyph;
            if (g.mWidth == 0) continue;
            if (x + g.mWidth + 1 > pageW) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            // A glyph wider than the page minus its two gaps cannot fit on any shelf, so this
            // width fails.
            if (g.mWidth + 2 > pageW) fits = false;
            g.mX = x;
            g.mY = y;
            x += g.mWidth + 1;
            shelf = std::max(shelf, g.mHeight);
        }
        int pageH = 1;
        while (pageH < y + shelf + 1) pageH *= 2;
        if (fits && pageH <= pageW) {
            out.mPageWidth = pageW;
            out.mPageHeight = pageH;
            break;
        }
        // Widths double from 128, and 4096 is the last width tried before the bake fails.
        if (pageW >= 4096) {
            error = "glyphs do not fit on one page";
            FT_Done_Face(face);
            FT_Done_FreeType(lib);
            return false;
        }
    }
    // Blank glyphs copy no pixels but are still listed. BitsChanged is called once, after the
    // whole page has been written.
    out.mPage = std::make_unique<MemoryImage>(out.mPageWidth, out.mPageHeight);
    for (const Pending& p : glyphs) {
        const BakedGlyph& g = p.mGlyph;
        for (int y = 0; y < g.mHeight; ++y)
            for (int x = 0; x < g.mWidth; ++x)
                out.mPage->SetPixel(g.mX + x, g.mY + y, p.mPixels[size_t(y) * g.mWidth + x]);
        out.mGlyphs.push_back(g);
    }
    out.mPage->BitsChanged();
    // Puts the glyphs in ascending code point order, the order BakedFont::mGlyphs documents and
    // the order the .fnt file writes.
    std::sort(out.mGlyphs.begin(), out.mGlyphs.end(),
              [](const BakedGlyph& a, const BakedGlyph& b) { return a.mCodePoint < b.mCodePoint; });

    // Kerning as the shaper applies it: the first glyph's advance in the pair minus alone.
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buffer = hb_buffer_create();
    // Shapes the text left to right as English in Latin script and returns the first glyph's
    // advance in 26.6 units. `count` reports how many glyphs the shaper produced.
    auto advanceOf = [&](const std::vector<uint32_t>& text, unsigned& count) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, text.data(), int(text.size()), 0, int(text.size()));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
        hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
        hb_shape(font, buffer, nullptr, 0);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        return count ? pos[0].x_advance : 0;
    };
    std::map<uint32_t, int> alone;
    std::vector<uint32_t> kernSet;
    for (const BakedGlyph& g : out.mGlyphs)
        if (g.mCodePoint > 32 && g.mCodePoint < 127) kernSet.push_back(g.mCodePoint);
    for (uint32_t a : kernSet) {
        unsigned n;
        alone[a] = advanceOf({a}, n);
    }
    for (uint32_t a : kernSet) {
        for (uint32_t b : kernSet) {
            unsigned n;
            int pair = advanceOf({a, b}, n);
            if (n != 2) continue;  // a ligature: no pair to adjust
            // For example, "A" alone advancing 640 and "A" before "V" advancing 576 give (576 -
            // 640) / 64 = -1 pixel.
            int amount = int(std::lround((pair - alone[a]) / 64.0));
            if (amount != 0) out.mKerning[{a, b}] = amount;
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    // Releasing the FreeType library also releases the face opened from it.
    FT_Done_FreeType(lib);
    return true;
}

} // namespace Fen
