#pragma once
// One opened font face at one pixel size with its rendered glyphs: white images whose
// alpha is the anti-aliased coverage, drawn tinted by the text colour. Shared by a font
// and its duplicates; safe to use from several threads.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/graphics/MemoryImage.h"

struct FT_FaceRec_;

namespace Fen {

class GlyphCache {
public:
    struct Glyph {
        std::unique_ptr<MemoryImage> mImage;  // nullptr for blank glyphs such as space
        int mLeft = 0;     // from the pen position to the image's left edge
        int mTop = 0;      // from the baseline up to the image's top edge
        int mAdvance = 0;  // pen movement in pixels
        unsigned mIndex = 0;
    };
    struct PlacedGlyph {
        const Glyph* mGlyph;  // stays valid as long as the cache
        int mX;               // pen position relative to the start of the text
    };

    // Opens face `faceIndex` of `file` at `pixelSize`; the synthesis flags embolden or
    // slant the outlines of a face that lacks the style itself.
    GlyphCache(const std::string& file, int faceIndex, int pixelSize, bool synthBold,
               bool synthItalic);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    bool IsValid() const { return mFace != nullptr; }
    int Ascent() const { return mAscent; }
    int Descent() const { return mDescent; }
    int LineSpacing() const { return mLineSpacing; }
    // Pixels below the baseline where an underline starts, and its thickness.
    int UnderlineOffset() const { return mUnderlineOffset; }
    int UnderlineThickness() const { return mUnderlineThickness; }
    bool HasKerning() const { return mHasKerning; }

    // Places each character of `text` (UTF-32, or UTF-16 with surrogate pairs) with
    // kerning; control characters take no room. Returns the total advance in pixels.
    int Layout(const std::wstring& text, std::vector<PlacedGlyph>* placed);
    // The kerning adjustment between two characters in pixels (0 without kerning).
    int Kerning(uint32_t left, uint32_t right);

private:
    const Glyph* GlyphLocked(uint32_t codePoint);
    int KerningLocked(unsigned leftIndex, unsigned rightIndex);

    FT_FaceRec_* mFace = nullptr;
    bool mSynthBold = false, mSynthItalic = false, mHasKerning = false;
    int mAscent = 0, mDescent = 0, mLineSpacing = 0;
    int mUnderlineOffset = 1, mUnderlineThickness = 1;
    std::unordered_map<uint32_t, std::unique_ptr<Glyph>> mGlyphs;
};

} // namespace Fen
