/*
 * Keeps a packed copy of the last frame. For each band of kBand rows it compares each row with
 * memcmp, narrows the differing span from both ends, copies the new pixels into the copy and grows
 * the band's bounding rectangle. A band's rectangle merges with the previous one while the union
 * wastes little area. mChanged is rebuilt by every Update and is valid until the next call.
 */
#include "platform/FrameDiff.h"

#include <algorithm>
#include <cstring>

namespace Fen {
namespace {

// The product is taken in 64 bits so that the area of a large rectangle cannot overflow int.
int64_t Area(const WindowRect& r) { return int64_t(r.width) * r.height; }

WindowRect Union(const WindowRect& a, const WindowRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return WindowRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

const std::vector<WindowRect>& FrameDiff::Update(const uint32_t* pixels, int width, int height,
                                                 int stride, const std::vector<WindowRect>* only) {
    mChanged.clear();
    // Bad input also clears mValid, so the next good frame counts as changed as a whole.
    if (!pixels || width <= 0 || height <= 0) {
        mValid = false;
        return mChanged;
    }
    // The stride may exceed the width, so rows are copied one at a time into the packed mLast.
    if (!mValid || width != mWidth || height != mHeight) {
        mWidth = width;
        mHeight = height;
        mLast.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&mLast[size_t(y) * width], pixels + size_t(y) * stride, size_t(width) * 4);
        mChanged.push_back(WindowRect{0, 0, width, height});
        mValid = true;
        return mChanged;
    }
    const bool someRows = only != nullptr;
    if (someRows) {
        // Rows are flagged from `only`, clipped to the frame; a rectangle with no width flags
        // nothing.
        mRowWanted.assign(size_t(height), 0);
        for (const WindowRect& r : *only) {
            const int top = std::max(0, r.y), bottom = std::min(height, r.y + r.height);
            if (r.width <= 0) continue;
            for (int y = top; y < bottom; ++y) mRowWanted[size_t(y)] = 1;
        }
    }
    for (int band = 0; band < height; band += kBand) {
        const int bandEnd = std::min(height, band + kBand);
        int x0 = width, x1 = 0, y0 = bandEnd, y1 = band;
        for (int y = band; y < bandEnd; ++y) {
            if (someRows && !mRowWanted[size_t(y)]) continue;
            const uint32_t* now = pixels + size_t(y) * stride;
            uint32_t* last = &mLast[size_t(y) * width];
            if (std::memcmp(now, last, size_t(width) * 4) == 0) continue;
            int l = 0, r = width;
            while (now[l] == last[l]) ++l;  // the row differs somewhere: both loops stop
            while (now[r - 1] == last[r - 1]) --r;
            // Only the differing span is copied, which leaves the row of mLast equal to the new
            // frame.
            std::memcpy(last + l, now + l, size_t(r - l) * 4);
            x0 = std::min(x0, l);
            x1 = std::max(x1, r);
            y0 = std::min(y0, y);
            // Rows only increase within a band, so y1 is the latest changed row plus one.
            y1 = y + 1;
        }
        // A band with no changed row leaves x0 at width and x1 at 0, and is skipped.
        if (x0 >= x1) continue;
        const WindowRect rect{x0, y0, x1 - x0, y1 - y0};
        // A rectangle close under the last one joins it when little unchanged area comes
        // along: fewer, larger uploads.
        if (!mChanged.empty()) {
            WindowRect& prev = mChanged.back();
            const WindowRect joined = Union(prev, rect);
            // A join is allowed when the union is at most 1.25 times the two areas plus 4096
            // pixels. Example: two 100x16 rectangles at y 0 and y 16 give a union of 3200 <= 4000
            // + 4096, so they merge. The bands do not overlap, so merged rectangles stay disjoint.
            if (Area(joined) <= (Area(prev) + Area(rect)) * 5 / 4 + 4096) {
                prev = joined;
                continue;
            }
        }
        mChanged.push_back(rect);
    }
    return mChanged;
}

} // namespace Fen
