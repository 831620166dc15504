#pragma once
// Integer rectangles and points in screen or image pixels.
#include <algorithm>

namespace Fen {

struct Point {
    int mX = 0, mY = 0;
    Point() = default;
    Point(int x, int y) : mX(x), mY(y) {}
    bool operator==(const Point&) const = default;
};

struct Rect {
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;

    Rect() = default;
    Rect(int x, int y, int w, int h) : mX(x), mY(y), mWidth(w), mHeight(h) {}

    bool operator==(const Rect&) const = default;
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }
    int Right() const { return mX + mWidth; }
    int Bottom() const { return mY + mHeight; }

    bool Contains(int x, int y) const {
        return x >= mX && y >= mY && x < mX + mWidth && y < mY + mHeight;
    }
    bool Intersects(const Rect& o) const {
        using L = long long;
        return !(L(o.mX) + o.mWidth <= mX || L(o.mY) + o.mHeight <= mY ||
                 o.mX >= L(mX) + mWidth || o.mY >= L(mY) + mHeight);
    }
    // The overlap of both rectangles; empty (zero size) when they do not meet. Computed in
    // 64 bits so that far-away or huge rectangles cannot overflow.
    Rect Intersection(const Rect& o) const {
        long long x1 = std::max(mX, o.mX), y1 = std::max(mY, o.mY);
        long long x2 = std::min((long long)mX + mWidth, (long long)o.mX + o.mWidth);
        long long y2 = std::min((long long)mY + mHeight, (long long)o.mY + o.mHeight);
        if (x2 <= x1 || y2 <= y1) return Rect(int(x1), int(y1), 0, 0);
        return Rect(int(x1), int(y1), int(x2 - x1), int(y2 - y1));
    }
    // The smallest rectangle holding both (empty rectangles included, as points).
    Rect Union(const Rect& o) const {
        int x1 = std::min(mX, o.mX), y1 = std::min(mY, o.mY);
        int x2 = std::max(mX + mWidth, o.mX + o.mWidth);
        int y2 = std::max(mY + mHeight, o.mY + o.mHeight);
        return Rect(x1, y1, x2 - x1, y2 - y1);
    }
    Rect Offset(int dx, int dy) const { return Rect(mX + dx, mY + dy, mWidth, mHeight); }
    Rect Inset(int l, int t, int r, int b) const {
        return Rect(mX + l, mY + t, mWidth - l - r, mHeight - t - b);
    }
};

} // namespace Fen
