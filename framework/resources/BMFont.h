#pragma once
// A bitmap font: glyph rectangles on one or more page images, placed by their offsets and
// advances with kerning pairs, drawn tinted by the text colour. Read from a text font
// description; duplicates share the pages and glyph tables.
//
// Characters the font lacks are drawn as its '?' (a no-break space as its space); control
// characters take no room. Pages that have no alpha (white glyphs on black) take their
// luminance as alpha, so both ways of baking a page draw alike.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/BMFontFile.h"
#include "framework/graphics/Font.h"

namespace Fen {

class BMFont : public Font {
public:
    BMFont() = default;  // an empty font that measures and draws nothing

    // Reads a description file through the data file layer and its pages relative to the
    // file's folder (`firstPage`, when given, is read as page 0 instead). Unusable records
    // are logged and left out; false (logged) when the file or one of its pages cannot be
    // read, or the description is not a font.
    bool Load(const std::string& path, const std::string& firstPage = "");
    // Builds the font from a parsed description and its page images (index = page id).
    // Glyphs on a missing page or reaching outside their page are logged and left out.
    // Opaque pages are turned into white with luminance as alpha, in place.
    void Build(const BMFontFile& file, std::vector<std::shared_ptr<MemoryImage>> pages,
               const std::string& nameForMessages);

    bool IsValid() const { return mData != nullptr; }

    int StringWidth(const std::wstring& text) override;
    int CharWidth(wchar_t ch) override;
    void DrawString(Graphics& g, int x, int y, const std::wstring& text, const Colour& colour,
                    const Rect& clip) override;
    Font* Duplicate() const override;

    // The pen movement between two characters, added before the second one.
    int Kerning(wchar_t first, wchar_t second) const;
    bool HasGlyph(wchar_t ch) const;

    const std::string& FaceName() const;
    int Size() const;
    int PageCount() const;
    int GlyphCount() const;
    int KerningCount() const;
    // The page images (shared with duplicates).
    const std::vector<std::shared_ptr<MemoryImage>>& Pages() const;

private:
    struct Glyph {
        Rect mSource;  // on its page
        int mXOffset = 0, mYOffset = 0, mXAdvance = 0;
        int mPage = 0;
    };
    struct Data {
        std::string mFace;
        int mSize = 0;
        std::vector<std::shared_ptr<MemoryImage>> mPages;
        std::unordered_map<uint32_t, Glyph> mGlyphs;
        std::unordered_map<uint64_t, int> mKerning;  // (first << 32) | second
    };
    struct Placed {
        const Glyph* mGlyph;
        int mX;  // pen position from the start of the text
    };

    const Glyph* Find(uint32_t ch, uint32_t& shown) const;
    int Layout(const std::wstring& text, std::vector<Placed>* placed) const;

    std::shared_ptr<const Data> mData;
};

} // namespace Fen
