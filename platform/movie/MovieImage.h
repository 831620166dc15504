#pragma once
// Plain pixel buffers of the movie player: the pictures a movie is made of and the canvas
// it draws into. Pixels are 32-bit 0xAARRGGBB; the player keeps no other image type, so
// that any host can hand it pictures and a place to draw.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Fen {

// A rectangle of whole pixels; empty when either side is 0 or less.
struct MovieRect {
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;

    MovieRect() = default;
    MovieRect(int x, int y, int w, int h) : mX(x), mY(y), mWidth(w), mHeight(h) {}

    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    int Right() const { return mX + mWidth; }
    int Bottom() const { return mY + mHeight; }
    bool Contains(int x, int y) const { return x >= mX && y >= mY && x < Right() && y < Bottom(); }
    MovieRect Intersection(const MovieRect& o) const {
        int l = std::max(mX, o.mX), t = std::max(mY, o.mY);
        int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        return r > l && b > t ? MovieRect(l, t, r - l, b - t) : MovieRect();
    }
    // The bounding box of both; an empty rectangle adds nothing.
    MovieRect Union(const MovieRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        int l = std::min(mX, o.mX), t = std::min(mY, o.mY);
        int r = std::max(Right(), o.Right()), b = std::max(Bottom(), o.Bottom());
        return MovieRect(l, t, r - l, b - t);
    }
    bool operator==(const MovieRect& o) const {
        return mX == o.mX && mY == o.mY && mWidth == o.mWidth && mHeight == o.mHeight;
    }
};

// A picture, rows from the top. The player keeps its pictures premultiplied (colour
// channels already scaled by alpha) so that filtered sampling has no dark fringes.
struct MovieImage {
    int mWidth = 0, mHeight = 0;
    std::vector<uint32_t> mPixels;

    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0 || mPixels.empty(); }
    // Turns straight-alpha pixels into premultiplied ones.
    void Premultiply();
    // Alpha of the pixel, 0 outside the picture.
    int AlphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
        return int(mPixels[size_t(y) * size_t(mWidth) + size_t(x)] >> 24);
    }
};

// Where the player draws: a borrowed block of straight-alpha pixels, `mStride` pixels
// from one row to the next.
struct MovieCanvas {
    uint32_t* mBits = nullptr;
    int mWidth = 0, mHeight = 0;
    int mStride = 0;

    MovieRect Bounds() const { return MovieRect(0, 0, mWidth, mHeight); }
};

} // namespace Fen
