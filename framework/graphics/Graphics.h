#pragma once
// The drawing context: translation, scale, clip, colour, font and draw mode over a
// destination image. Every screen draws through one of these; it lives for one draw.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"

namespace Fen {

class Font;

// The copyable part of a drawing context.
struct GraphicsState {
    Image* mDestImage = nullptr;
    float mTransX = 0, mTransY = 0;
    float mScaleX = 1, mScaleY = 1;
    float mScaleOrigX = 0, mScaleOrigY = 0;
    Rect mClipRect;
    Rect mBaseClip;  // what ResetClip returns to: the destination's bounds or a narrower area
    Colour mColour = Colour(0, 0, 0, 255);
    Font* mFont = nullptr;
    int mDrawMode = DRAWMODE_NORMAL;
    bool mColourizeImages = false;
    bool mFastStretch = false;
    bool mWriteColouredString = true;
    bool mLinearBlend = false;
    bool mIs3D = false;
};

// Text alignment for TextWrapped.
enum Justify { JUSTIFY_LEFT = -1, JUSTIFY_CENTRE = 0, JUSTIFY_RIGHT = 1 };

class Graphics : public GraphicsState {
public:
    Graphics();                        // draws into a placeholder image
    explicit Graphics(Image* dest);    // clip = the image's bounds
    Graphics(const Graphics& other);   // copies the state, not the saved states
    Graphics& operator=(const Graphics& other);
    ~Graphics();

    void SaveState();
    void RestoreState();

    void Offset(float dx, float dy) { mTransX += dx; mTransY += dy; }
    void UseColour(const Colour& c) { mColour = c; }
    void UseColour(uint32_t packed) { mColour = Colour(packed); }
    void UseFont(Font* f) { mFont = f; }
    void UseBlend(int mode) { mDrawMode = mode; }
    void UseTint(bool on) { mColourizeImages = on; }
    void UseScale(float sx, float sy, float ox = 0, float oy = 0);
    void UseFastStretch(bool on) { mFastStretch = on; }
    void UseSmoothing(bool on) { mLinearBlend = on; }

    const Colour& GetColour() const { return mColour; }
    Font* GetFont() const { return mFont; }
    int GetDrawMode() const { return mDrawMode; }
    const Rect& GetClipRect() const { return mClipRect; }
    Image* GetDestImage() const { return mDestImage; }

    void Clip(int x, int y, int w, int h);
    void Clip(const Rect& r) { Clip(r.mX, r.mY, r.mWidth, r.mHeight); }
    // Within the base clip.
    void ResetClip(int x, int y, int w, int h);
    void ResetClip();  // the whole base clip
    // Narrows the base clip (destination pixels) and the clip to `area`: nothing drawn
    // from now on, even after ResetClip, reaches outside it. Kept by SaveState.
    void SetBaseClip(const Rect& area);

    void Fill(int x, int y, int w, int h);
    void Fill(const Rect& r) { Fill(r.mX, r.mY, r.mWidth, r.mHeight); }
    void Outline(int x, int y, int w, int h);
    void Outline(const Rect& r) { Outline(r.mX, r.mY, r.mWidth, r.mHeight); }
    void Line(int x1, int y1, int x2, int y2);

    void Blit(Image* img, int x, int y);
    void BlitRegion(Image* img, int x, int y, const Rect& src);
    void BlitMirrored(Image* img, int x, int y);
    void BlitMirrored(Image* img, int x, int y, const Rect& src);
    // Sub-pixel position; filtered when smoothing is on.
    void BlitF(Image* img, float x, float y);
    void BlitF(Image* img, float x, float y, const Rect& src);
    // Rotated by `angle` radians about the image's centre, whose top-left corner would be at (x, y).
    void BlitRotated(Image* img, float x, float y, double angle);
    // Rotated about (cx, cy) relative to the source rectangle's corner, placed so that
    // this point lands on (x + cx, y + cy).
    void BlitRotated(Image* img, float x, float y, double angle, float cx, float cy);
    void BlitRotated(Image* img, float x, float y, double angle, float cx, float cy,
                     const Rect& src);
    void BlitStretched(Image* img, const Rect& dest, const Rect& src, bool mirror = false);
    void BlitStretched(Image* img, const Rect& dest) { BlitStretched(img, dest, img ? img->Bounds() : Rect()); }
    // The source rectangle's centre is put at the transform's origin.
    void BlitMatrix(Image* img, const Matrix3& m);
    void BlitMatrix(Image* img, const Matrix3& m, const Rect& src);
    void DrawTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int count);

    // Wide text at baseline position (x, y); nothing without a font.
    void Text(const std::wstring& text, int x, int y);
    // Breaks text into lines that fit rect's width (at spaces; '\n' always breaks; a word
    // wider than the rectangle is cut) and draws them from rect's top, the first baseline at
    // the font's ascent, each line aligned as `justify` asks; lineSpacing -1 uses the font's
    // own. Returns the height used: (lines - 1) x spacing + the font's height (0 without a
    // font or text). With draw false it only measures.
    int TextWrapped(const Rect& rect, const std::wstring& text, int lineSpacing = -1,
                    int justify = JUSTIFY_LEFT, bool draw = true);
    int StringWidth(const std::wstring& text) const;

private:
    // The colour images are multiplied by: the colour when colourising, else opaque white.
    Colour ImageTint() const;
    // Translation added in floating point, then truncated.
    int TransX(int x) const;
    int TransY(int y) const;
    // The destination of a scaled blit of src at (x, y): ceil(size x scale) about the origin.
    bool ScaledDest(int x, int y, const Rect& src, Rect& dest) const;
    void DrawScaled(Image* img, int x, int y, const Rect& src, bool mirror);
    std::vector<std::wstring> WrapLines(const std::wstring& text, int width) const;
    void WrapParagraph(const std::wstring& para, int width, std::vector<std::wstring>& lines) const;
    std::vector<GraphicsState> mStateStack;
    std::unique_ptr<Image> mPlaceholder;
};

} // namespace Fen
