/*
 * Draws through a drawing state onto one destination image. Translation, clip, scale, colour, font
 * and draw mode are applied before each call goes to the image's own blit, fill and line routines.
 * SaveState and RestoreState keep copies of the state on a stack, and they must be called in
 * pairs. When there is no destination, drawing goes into a private 1x1 placeholder, so mDestImage
 * is never null. Text goes through the font, and the greedy word wrap here measures each piece
 * with the font.
 */
#include "framework/graphics/Graphics.h"

#include <cmath>
#include <cstdio>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/RenderSetup.h"
#include "framework/graphics/Font.h"

namespace Fen {
namespace {

// A source rectangle is usable only when it is non-empty and lies wholly inside the image; the
// blits below ignore any other.
bool InsideImage(const Rect& src, const Image* img) {
    return !src.IsEmpty() && src.Intersection(img->Bounds()) == src;
}

} // namespace

// Calls with no image draw into the 1x1 placeholder image.
Graphics::Graphics() : Graphics(nullptr) {}

Graphics::Graphics(Image* dest) {
    if (!dest) {
        mPlaceholder = std::make_unique<MemoryImage>(1, 1);
        dest = mPlaceholder.get();
    }
    mDestImage = dest;
    mClipRect = dest->Bounds();
    mBaseClip = mClipRect;
}

Graphics::Graphics(const Graphics& other) : GraphicsState(other) {
    if (other.mPlaceholder && other.mDestImage == other.mPlaceholder.get()) {
        // The other's placeholder dies with it: draw into one of our own.
        mPlaceholder = std::make_unique<MemoryImage>(1, 1);
        mDestImage = mPlaceholder.get();
    }
}

Graphics& Graphics::operator=(const Graphics& other) {
    if (this == &other) return *this;
    GraphicsState::operator=(other);
    // The saved states belong to the old drawing sequence and are not copied.
    mStateStack.clear();
    if (other.mPlaceholder && other.mDestImage == other.mPlaceholder.get()) {
        // An existing placeholder is reused.
        if (!mPlaceholder) mPlaceholder = std::make_unique<MemoryImage>(1, 1);
        mDestImage = mPlaceholder.get();
    }
    return *this;
}

Graphics::~Graphics() = default;

void Graphics::SaveState() { mStateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::RestoreState() {
    if (mStateStack.empty()) {
        std::fprintf(stderr, "Graphics: RestoreState without a saved state\n");
        return;
    }
    // A restore with nothing saved only writes a note to stderr and leaves the state unchanged.
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::UseScale(float sx, float sy, float ox, float oy) {
    mScaleX = sx;
    mScaleY = sy;
    mScaleOrigX = ox;
    mScaleOrigY = oy;
}

namespace {

// Truncates toward zero; positions beyond a billion pixels (or not a number) are pinned so
// that the conversion is always defined.
int Truncate(double v) {
    // NaN fails both tests and gives 0; -2e9 gives -1000000000.
    if (!(v > -1e9)) return v != v ? 0 : -1000000000;
    if (v > 1e9) return 1000000000;
    return int(v);
}

} // namespace

// Adding in double avoids int overflow for far offsets, which Truncate then pins.
int Graphics::TransX(int x) const { return Truncate(double(x) + double(mTransX)); }
int Graphics::TransY(int y) const { return Truncate(double(y) + double(mTransY)); }

Colour Graphics::ImageTint() const { return mColourizeImages ? mColour : Colour::White; }

void Graphics::Clip(int x, int y, int w, int h) {
    // Each Clip narrows the current clip, so nested clips only shrink it; ResetClip widens it
    // again, but never past the base clip.
    mClipRect = mClipRect.Intersection(Rect(TransX(x), TransY(y), w, h));
}

void Graphics::ResetClip(int x, int y, int w, int h) {
    mClipRect = Rect(TransX(x), TransY(y), w, h).Intersection(mBaseClip);
}

void Graphics::ResetClip() { mClipRect = mBaseClip; }

void Graphics::SetBaseClip(const Rect& area) {
    // Both rectangles shrink, so no later ResetClip can reach outside the area.
    mBaseClip = mBaseClip.Intersection(area);
    mClipRect = mClipRect.Intersection(area);
}

void Graphics::Fill(int x, int y, int w, int h) {
    // A fully transparent colour draws nothing.
    if (mColour.mAlpha <= 0) return;
    Rect r = Rect(TransX(x), TransY(y), w, h).Intersection(mClipRect);
    if (r.IsEmpty()) return;
    mDestImage->FillRect(r, mColour, mDrawMode);
}

void Graphics::Outline(int x, int y, int w, int h) {
    // Sizes of 2^30 or more are refused, so w + 1 and h + 1 cannot overflow.
    if (mColour.mAlpha <= 0 || w < 0 || h < 0 || w >= (1 << 30) || h >= (1 << 30)) return;
    // An outline of width w covers columns x to x + w, so for w = 4 it spans 5 pixels.
    Rect covered(TransX(x), TransY(y), w + 1, h + 1);
    // When the whole outline lies inside the clip, one DrawRect call draws it; otherwise four
    // clipped fills draw it.
    if (covered.Intersection(mClipRect) == covered) {
        mDestImage->DrawRect(Rect(covered.mX, covered.mY, w, h), mColour, mDrawMode);
        return;
    }
    // A flat outline has one row (or column): drawing it twice would blend it twice.
    Fill(x, y, w + 1, 1);
    if (h > 0) Fill(x, y + h, w + 1, 1);
    // The side columns run between the top and bottom rows, so corners are not drawn twice.
    Fill(x, y + 1, 1, h - 1);
    if (w > 0) Fill(x + w, y + 1, 1, h - 1);
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
    if (mColour.mAlpha <= 0) return;
    double ax = double(x1) + mTransX, ay = double(y1) + mTransY;
    double bx = double(x2) + mTransX, by = double(y2) + mTransY;
    // ClipLine moves the ends onto the clip rectangle and returns false when no part of the line
    // is inside it.
    if (!RenderSetup::ClipLine(ax, ay, bx, by, mClipRect)) return;
    mDestImage->DrawLine(ax, ay, bx, by, mColour, mDrawMode);
}

bool Graphics::ScaledDest(int x, int y, const Rect& src, Rect& dest) const {
    // Sizes round up: a 3-pixel source at scale 1.5 gives 5 pixels.
    double w = std::ceil(src.mWidth * double(mScaleX));
    double h = std::ceil(src.mHeight * double(mScaleY));
    // Scaling is about the origin (ox, oy): x = 10 with origin 0, scale 2 and translation 5 gives
    // 25.
    double dx = double(mTransX) + mScaleOrigX + (x - double(mScaleOrigX)) * mScaleX;
    double dy = double(mTransY) + mScaleOrigY + (y - double(mScaleOrigY)) * mScaleY;
    constexpr double kFar = 1e8;
    // Positions or sizes past 1e8, or NaN, which fails every comparison, draw nothing.
    if (!(std::fabs(dx) < kFar && std::fabs(dy) < kFar && w < kFar && h < kFar)) return false;
    dest = Rect(Truncate(dx), Truncate(dy), int(w), int(h));
    return true;
}

void Graphics::DrawScaled(Image* img, int x, int y, const Rect& src, bool mirror) {
    Colour tint = ImageTint();
    // A zero scale shrinks the image to nothing.
    if (tint.mAlpha <= 0 || mScaleX == 0 || mScaleY == 0) return;
    if (mScaleX > 0 && mScaleY > 0) {
        Rect dest;
        if (!ScaledDest(x, y, src, dest) || dest.IsEmpty()) return;
        mDestImage->StretchBlit(img, dest, src, mClipRect, tint, mDrawMode,
                                mFastStretch && !mLinearBlend, mirror);
        return;
    }
    // A negative scale turns the image over: a matrix blit about the scaled centre.
    double cx = mScaleOrigX + (x + src.mWidth / 2.0 - mScaleOrigX) * mScaleX;
    double cy = mScaleOrigY + (y + src.mHeight / 2.0 - mScaleOrigY) * mScaleY;
    // The matrix places the centre of the source at the scaled centre, and mirroring negates the x
    // scale.
    Matrix3 m = Matrix3::Translation(cx, cy) *
                Matrix3::Scale(mirror ? -mScaleX : mScaleX, mScaleY);
    mDestImage->BlitMatrix(img, mTransX, mTransY, m, mClipRect, tint, mDrawMode, src,
                           !(mFastStretch && !mLinearBlend));
}

void Graphics::Blit(Image* img, int x, int y) {
    if (img) BlitRegion(img, x, y, img->Bounds());
}

void Graphics::BlitRegion(Image* img, int x, int y, const Rect& src) {
    if (!img || !InsideImage(src, img)) return;
    // Any scale other than 1 goes through the scaled path; the clipping below is for unscaled
    // blits.
    if (mScaleX != 1 || mScaleY != 1) {
        DrawScaled(img, x, y, src, false);
        return;
    }
    Colour tint = ImageTint();
    if (tint.mAlpha <= 0) return;
    int dx = TransX(x), dy = TransY(y);
    Rect s = src;
    // ClipBlit trims the source rectangle to the clip and moves dx and dy to match, returning
    // false when nothing stays.
    if (!RenderSetup::ClipBlit(mClipRect, img->Bounds(), dx, dy, s)) return;
    mDestImage->Blit(img, dx, dy, s, tint, mDrawMode);
}

void Graphics::BlitMirrored(Image* img, int x, int y) {
    if (img) BlitMirrored(img, x, y, img->Bounds());
}

void Graphics::BlitMirrored(Image* img, int x, int y, const Rect& src) {
    if (!img || !InsideImage(src, img)) return;
    if (mScaleX != 1 || mScaleY != 1) {
        DrawScaled(img, x, y, src, true);
        return;
    }
    Colour tint = ImageTint();
    if (tint.mAlpha <= 0) return;
    int dx = TransX(x), dy = TransY(y);
    Rect s = src;
    // The mirrored clip trims the source from the opposite side, since the columns are drawn
    // reversed.
    if (!RenderSetup::ClipBlitMirror(mClipRect, img->Bounds(), dx, dy, s)) return;
    mDestImage->BlitMirror(img, dx, dy, s, tint, mDrawMode);
}

void Graphics::BlitF(Image* img, float x, float y) {
    if (img) BlitF(img, x, y, img->Bounds());
}

void Graphics::BlitF(Image* img, float x, float y, const Rect& src) {
    if (!img || !InsideImage(src, img)) return;
    // Float positions keep the translation but not the scale; the destination image handles
    // sub-pixel placement and clipping.
    mDestImage->BlitF(img, x + mTransX, y + mTransY, src, mClipRect, ImageTint(), mDrawMode,
                      mLinearBlend);
}

void Graphics::BlitRotated(Image* img, float x, float y, double angle) {
    // With no centre given, the image rotates about its middle.
    if (img) BlitRotated(img, x, y, angle, img->GetWidth() / 2.0f, img->GetHeight() / 2.0f);
}

void Graphics::BlitRotated(Image* img, float x, float y, double angle, float cx, float cy) {
    if (img) BlitRotated(img, x, y, angle, cx, cy, img->Bounds());
}

void Graphics::BlitRotated(Image* img, float x, float y, double angle, float cx, float cy,
                           const Rect& src) {
    if (!img || !InsideImage(src, img)) return;
    // The point passed is the rotation centre in destination pixels, that is, the position plus
    // translation plus centre.
    mDestImage->BlitRotated(img, x + mTransX + cx, y + mTransY + cy, mClipRect, src,
                            ImageTint(), mDrawMode, angle, cx, cy, mLinearBlend);
}

void Graphics::BlitStretched(Image* img, const Rect& dest, const Rect& src, bool mirror) {
    if (!img || !InsideImage(src, img) || dest.IsEmpty()) return;
    // Only the position is translated; the scale does not apply to a stretch.
    Rect d(TransX(dest.mX), TransY(dest.mY), dest.mWidth, dest.mHeight);
    mDestImage->StretchBlit(img, d, src, mClipRect, ImageTint(), mDrawMode,
                            mFastStretch && !mLinearBlend, mirror);
}

void Graphics::BlitMatrix(Image* img, const Matrix3& m) {
    if (img) BlitMatrix(img, m, img->Bounds());
}

void Graphics::BlitMatrix(Image* img, const Matrix3& m, const Rect& src) {
    if (!img || !InsideImage(src, img)) return;
    // The translation goes in separately and the matrix is used as given.
    mDestImage->BlitMatrix(img, mTransX, mTransY, m, mClipRect, ImageTint(), mDrawMode, src,
                           mLinearBlend);
}

void Graphics::DrawTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int count) {
    // No source rectangle is checked here; the texture and vertex array go to the image as given.
    if (!texture || !vertices || count <= 0) return;
    mDestImage->BlitTrianglesTex(texture, vertices, count, mClipRect, ImageTint(), mDrawMode,
                                 mTransX, mTransY, mLinearBlend);
}

// --- text -------------------------------------------------------------------------------

void Graphics::Text(const std::wstring& text, int x, int y) {
    if (!mFont || text.empty()) return;
    // The font receives positions that are already translated, as its DrawString expects.
    mFont->DrawString(*this, TransX(x), TransY(y), text, mColour, mClipRect);
}

int Graphics::StringWidth(const std::wstring& text) const {
    return mFont ? mFont->StringWidth(text) : 0;
}

std::vector<std::wstring> Graphics::WrapLines(const std::wstring& text, int width) const {
    std::vector<std::wstring> lines;
    if (!mFont) return lines;
    size_t start = 0;
    for (;;) {
        // Each newline starts a new paragraph, and a trailing newline gives one more empty line.
        size_t end = text.find(L'\n', start);
        std::wstring para = text.substr(start, end == std::wstring::npos ? std::wstring::npos
                                                                          : end - start);
        // A trailing '\r' is dropped, so CRLF text wraps like LF text.
        if (!para.empty() && para.back() == L'\r') para.pop_back();
        WrapParagraph(para, width, lines);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

// Greedy: words (with the spaces before them) are added while the line fits; the spaces at
// a break are dropped, and a word wider than the whole width is cut between characters.
void Graphics::WrapParagraph(const std::wstring& para, int width,
                             std::vector<std::wstring>& lines) const {
    std::wstring line;
    bool wrapped = false;  // the current line continues a broken one
    size_t i = 0;
    const size_t n = para.size();
    // An empty paragraph still takes up one blank line.
    if (n == 0) {
        lines.emplace_back();
        return;
    }
    while (i < n) {
        size_t wordStart = i;
        while (wordStart < n && para[wordStart] == L' ') ++wordStart;
        size_t wordEnd = wordStart;
        while (wordEnd < n && para[wordEnd] != L' ') ++wordEnd;
        std::wstring spaces = para.substr(i, wordStart - i);
        std::wstring word = para.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        // Spaces that fell at a break are not carried to the front of a continuation line.
        if (line.empty() && wrapped) spaces.clear();
        std::wstring candidate = line + spaces + word;
        // An empty line always takes the next word, even one wider than the width, and the loop
        // below then cuts it; for example "ab cd" at a width that fits only "ab" gives "ab" and
        // then "cd".
        if (line.empty() || mFont->StringWidth(candidate) <= width) {
            line = std::move(candidate);
        } else {
            lines.push_back(line);
            line = word;
            wrapped = true;
        }
        while (line.size() > 1 && mFont->StringWidth(line) > width) {
            // Every piece keeps at least one character, even when one character alone is wider
            // than the width; otherwise the loop would never end.
            size_t fit = 1;
            while (fit < line.size() && mFont->StringWidth(line.substr(0, fit + 1)) <= width)
                ++fit;
            lines.push_back(line.substr(0, fit));
            line.erase(0, fit);
            wrapped = true;
        }
    }
    // The last line is always added, even when empty.
    lines.push_back(line);
}

int Graphics::TextWrapped(const Rect& rect, const std::wstring& text, int lineSpacing,
                          int justify, bool draw) {
    if (!mFont || text.empty()) return 0;
    // A negative line spacing means the font's own spacing.
    int spacing = lineSpacing < 0 ? mFont->GetLineSpacing() : lineSpacing;
    std::vector<std::wstring> lines = WrapLines(text, rect.mWidth);
    // Text draws from the baseline, so the first baseline is one ascent below the top of the
    // rectangle.
    int y = rect.mY + mFont->GetAscent();
    for (const std::wstring& line : lines) {
        if (draw && !line.empty()) {
            int x = rect.mX;
            // Integer division: a 101-pixel line in a 200-pixel rectangle starts 49 pixels in.
            if (justify == JUSTIFY_CENTRE) x += (rect.mWidth - mFont->StringWidth(line)) / 2;
            else if (justify == JUSTIFY_RIGHT) x += rect.mWidth - mFont->StringWidth(line);
            Text(line, x, y);
        }
        // Empty lines are not drawn but still take up their line spacing.
        y += spacing;
    }
    // The height of the block: 3 lines at spacing 20 with a font height of 18 give 2 * 20 + 18 =
    // 58. When draw is false, only this measurement is made.
    return int(lines.size() - 1) * spacing + mFont->GetHeight();
}

} // namespace Fen
