#pragma once
// A font installed on the system, found by face name (the closest installed face is
// used) and rendered at a point size with optional bold, italic, underline and shadow.
// Point sizes are taken at 96 dots per inch: 12 points are 16 pixels.
#include <memory>
#include <string>

#include "framework/graphics/Font.h"

namespace Fen {

class SysFont : public Font {
public:
    SysFont(const std::string& faceName, int pointSize, bool bold = false, bool italic = false,
            bool underline = false, bool shadow = false);
    SysFont(const SysFont& other);
    ~SysFont() override;

    // False when no installed face could be opened; such a font measures and draws nothing.
    bool IsValid() const;

    int StringWidth(const std::wstring& text) override;
    int CharWidth(wchar_t ch) override;
    void DrawString(Graphics& g, int x, int y, const std::wstring& text, const Colour& colour,
                    const Rect& clip) override;
    Font* Duplicate() const override;

    const std::string& FaceName() const { return mFaceName; }
    int PointSize() const { return mPointSize; }
    // The installed family that stands in for the face name ("" when invalid).
    std::string ResolvedFamily() const;
    bool HasKerning() const;
    // Kerning between two characters in pixels, already included in StringWidth.
    int Kerning(wchar_t left, wchar_t right);

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;  // shared by duplicates, glyph cache included
    std::string mFaceName;
    int mPointSize = 0;
    bool mBold = false, mItalic = false, mUnderline = false, mShadow = false;
};

} // namespace Fen
