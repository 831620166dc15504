#pragma once
// Abstract font: metrics, measuring and drawing of wide text.
#include <string>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Rect.h"

namespace Fen {

class Graphics;

class Font {
public:
    virtual ~Font() = default;

    // Pixels from the top of a line to its baseline.
    int GetAscent() const { return mAscent; }
    // Pixels from the top of a line to the bottom of its lowest glyph.
    int GetHeight() const { return mHeight; }
    // Pixels from one baseline to the next.
    int GetLineSpacing() const { return mLineSpacing; }

    virtual int StringWidth(const std::wstring& text) = 0;
    virtual int CharWidth(wchar_t ch) { return StringWidth(std::wstring(1, ch)); }
    // Draws text with its baseline at (x, y) in the destination image's pixels (the
    // translation is already applied), in `colour`, clipped to `clip`, with g's draw mode.
    virtual void DrawString(Graphics& g, int x, int y, const std::wstring& text,
                            const Colour& colour, const Rect& clip) = 0;
    virtual Font* Duplicate() const = 0;

protected:
    int mAscent = 0;
    int mHeight = 0;
    int mLineSpacing = 0;
};

} // namespace Fen
