/*
 * Renders text with an installed font. The constructor turns the point size into pixels, asks
 * FindSystemFont for the closest installed face and builds a GlyphCache from it; every measuring
 * and drawing call then goes through that cache. A constructor that stops early leaves no cache,
 * so IsValid is false and the calls measure zero and draw nothing. Copies made by the copy
 * constructor or by Duplicate copy the shared_ptr, so they share one Impl and its glyph cache.
 */
#include "framework/resources/SysFont.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/GlyphCache.h"
#include "framework/resources/SystemFontFinder.h"

namespace Fen {

struct SysFont::Impl {
    std::string mFamily;
    std::unique_ptr<GlyphCache> mGlyphs;
};

SysFont::SysFont(const std::string& faceName, int pointSize, bool bold, bool italic,
                 bool underline, bool shadow)
    : mImpl(std::make_shared<Impl>()), mFaceName(faceName), mPointSize(pointSize), mBold(bold),
      mItalic(italic), mUnderline(underline), mShadow(shadow) {
    if (pointSize <= 0) {
        FEN_LOG_ERROR("SysFont \"%s\": point size %d is not usable", faceName.c_str(), pointSize);
        return;
    }
    // At 96 dots per inch, 12 points give lround(16.0) = 16 pixels and 9 points give 12.
    int pixelSize = int(std::lround(pointSize * 96.0 / 72.0));
    SystemFontMatch match;
    if (!FindSystemFont(faceName, bold, italic, pixelSize, match)) {
        FEN_LOG_ERROR("SysFont \"%s\": no installed font found", faceName.c_str());
        return;
    }
    // Bold or italic is synthesised only when the matched face lacks it, so a face that is already
    // bold is not emboldened a second time.
    auto glyphs = std::make_unique<GlyphCache>(match.mFile, match.mFaceIndex, pixelSize,
                                               bold && !match.mIsBold, italic && !match.mIsItalic);
    if (!glyphs->IsValid()) return;
    mImpl->mFamily = match.mFamily;
    mImpl->mGlyphs = std::move(glyphs);
    const GlyphCache& g = *mImpl->mGlyphs;
    mAscent = g.Ascent();
    // The shadow reaches one pixel further down.
    mHeight = g.Ascent() + g.Descent() + (shadow ? 1 : 0);
    mLineSpacing = g.LineSpacing();
}

SysFont::SysFont(const SysFont& other) = default;
SysFont::~SysFont() = default;

bool SysFont::IsValid() const { return mImpl && mImpl->mGlyphs; }

std::string SysFont::ResolvedFamily() const { return IsValid() ? mImpl->mFamily : std::string(); }

bool SysFont::HasKerning() const { return IsValid() && mImpl->mGlyphs->HasKerning(); }

int SysFont::Kerning(wchar_t left, wchar_t right) {
    return IsValid() ? mImpl->mGlyphs->Kerning(uint32_t(left), uint32_t(right)) : 0;
}

int SysFont::StringWidth(const std::wstring& text) {
    return IsValid() ? mImpl->mGlyphs->Layout(text, nullptr) : 0;
}

// A single character is measured as a one-character string, so it goes through the same Layout as
// StringWidth.
int SysFont::CharWidth(wchar_t ch) { return StringWidth(std::wstring(1, ch)); }

void SysFont::DrawString(Graphics& g, int x, int y, const std::wstring& text,
                         const Colour& colour, const Rect& clip) {
    Image* dest = g.GetDestImage();
    if (!IsValid() || !dest || text.empty()) return;
    Rect area = clip.Intersection(dest->Bounds());
    if (area.IsEmpty()) return;

    GlyphCache& cache = *mImpl->mGlyphs;
    std::vector<GlyphCache::PlacedGlyph> placed;
    // Layout fills the placed glyphs with their x positions and returns the total width, which the
    // underline spans.
    int width = cache.Layout(text, &placed);
    int mode = g.GetDrawMode();

    auto drawPass = [&](int ox, int oy, const Colour& c) {
        for (const GlyphCache::PlacedGlyph& p : placed) {
            MemoryImage* image = p.mGlyph->mImage.get();
            if (!image) continue;
            // A glyph image starts mLeft pixels right of its pen position and mTop pixels above y.
            // Only the part inside both the clip and the destination is copied, and the source
            // rectangle is offset by the same amount that was cut off.
            Rect target(x + ox + p.mX + p.mGlyph->mLeft, y + oy - p.mGlyph->mTop,
                        image->GetWidth(), image->GetHeight());
            Rect visible = target.Intersection(area);
            if (visible.IsEmpty()) continue;
            Rect source(visible.mX - target.mX, visible.mY - target.mY, visible.mWidth,
                        visible.mHeight);
            dest->Blit(image, visible.mX, visible.mY, source, c, mode);
        }
        if (mUnderline && width > 0) {
            Rect line(x + ox, y + oy + cache.UnderlineOffset(), width, cache.UnderlineThickness());
            Rect visible = line.Intersection(area);
            if (!visible.IsEmpty()) dest->FillRect(visible, c, mode);
        }
    };
    // The shadow is drawn first, one pixel right and down, in black with the caller's alpha, so
    // the main pass covers it.
    if (mShadow) drawPass(1, 1, Colour(0, 0, 0, colour.mAlpha));
    drawPass(0, 0, colour);
}

Font* SysFont::Duplicate() const { return new SysFont(*this); }

} // namespace Fen
