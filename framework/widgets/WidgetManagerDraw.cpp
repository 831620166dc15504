// The widget manager's drawing: the dirty areas of the screen, drawing only what they
// meet (overlays last), and the check of a partial draw against a whole one.
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"

namespace Fen {

// Dirty areas stay disjoint (an area is never drawn twice in one draw, which would add up
// translucent drawing where nothing opaque lies below) and few: beyond kMaxDirtyRects the
// pair whose union wastes least is joined.
namespace {
constexpr size_t kMaxDirtyRects = 8;
int64_t AreaOf(const Rect& r) { return int64_t(r.mWidth) * r.mHeight; }
} // namespace

void WidgetManager::InvalidateScreenRect(const Rect& area) {
    Rect r = area.Intersection(Rect(0, 0, mWidth, mHeight));
    if (r.IsEmpty()) return;
    // Join every area it meets (or that lies close enough to make one draw cheaper), until
    // it meets none.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < mDirtyRects.size(); ++i) {
            const Rect& d = mDirtyRects[i];
            const Rect u = d.Union(r);
            if (d.Intersects(r) || AreaOf(u) <= AreaOf(d) + AreaOf(r) + 1024) {
                r = u;
                mDirtyRects.erase(mDirtyRects.begin() + std::ptrdiff_t(i));
                joined = true;
                break;
            }
        }
    }
    mDirtyRects.push_back(r);
    while (mDirtyRects.size() > kMaxDirtyRects) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < mDirtyRects.size(); ++i)
            for (size_t j = i + 1; j < mDirtyRects.size(); ++j) {
                const Rect& p = mDirtyRects[i];
                const Rect& q = mDirtyRects[j];
                const int64_t waste = AreaOf(p.Union(q)) - AreaOf(p) - AreaOf(q);
                if (waste < best) best = waste, bi = i, bj = j;
            }
        const Rect u = mDirtyRects[bi].Union(mDirtyRects[bj]);
        mDirtyRects.erase(mDirtyRects.begin() + std::ptrdiff_t(bj));
        mDirtyRects.erase(mDirtyRects.begin() + std::ptrdiff_t(bi));
        InvalidateScreenRect(u);  // may meet others now
    }
}

// One area: the clip is the area, and everything that meets it is drawn as in a full draw
// (widgets back to front, then the overlays); widgets outside it are passed over.
bool WidgetManager::DrawArea(Graphics& g, const Rect& area) {
    bool drew = false;
    mDeferredOverlays.clear();
    mMinDeferredOverlayPriority = INT_MAX;
    g.SaveState();
    g.SetBaseClip(area);
    ModalFlags flags = StartFlags();
    flags.Apply(mFlagsMod);
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) {
        if (c == mBaseModalWidget) flags.mIsOver = true;
        if (!c->mVisible) {
            c->mDirty = false;
            continue;
        }
        if (OutsideClip(c, flags, g)) {
            SkipTree(c, flags);
            continue;
        }
        g.SaveState();
        g.Offset(float(c->mX), float(c->mY));
        c->DrawTree(flags, g);
        g.RestoreState();
        c->mDirty = false;
        drew = true;
    }
    if (!mDeferredOverlays.empty()) drew = true;
    FlushOverlays(g);
    g.RestoreState();
    return drew;
}

bool WidgetManager::DrawScreen() {
    mDeferredOverlays.clear();
    mMinDeferredOverlayPriority = INT_MAX;
    std::vector<Rect> areas;
    areas.swap(mDirtyRects);
    if (!mImage || areas.empty()) {
        for (Widget* c : mChildren)
            if (!c->mVisible) c->mDirty = false;
        mDirty = false;
        return false;
    }

    MemoryImage* check = mCheckImage ? mCheckImage->AsMemoryImage() : nullptr;
    MemoryImage* screen = mImage->AsMemoryImage();
    if (check && screen && check->GetBits() && screen->GetBits() &&
        check->GetWidth() == screen->GetWidth() && check->GetHeight() == screen->GetHeight())
        std::memcpy(check->GetBits(), screen->GetBits(),
                    size_t(screen->GetWidth()) * size_t(screen->GetHeight()) * 4);
    else
        check = nullptr;

    Graphics g(mImage);
    g.UseFastStretch(!g.mIs3D);
    g.UseSmoothing(g.mIs3D);
    mCurrentGraphics = &g;
    bool drew = false;
    for (const Rect& area : areas) drew = DrawArea(g, area) || drew;
    mDirty = false;
    mCurrentGraphics = nullptr;
    if (drew) {
        if (mDrawnRects.size() + areas.size() > 16) {
            Rect all = mDrawnRects.empty() ? areas[0] : mDrawnRects[0];
            for (const Rect& r : mDrawnRects) all = all.Union(r);
            for (const Rect& r : areas) all = all.Union(r);
            mDrawnRects.assign(1, all);
        } else {
            mDrawnRects.insert(mDrawnRects.end(), areas.begin(), areas.end());
        }
        if (check) CheckAgainstFullDraw();
    }
    // Drawing may have marked areas again (a widget that changes as it draws): they wait
    // for the next draw.
    return drew;
}

// The check image holds the screen as it was before this draw: the whole screen is drawn
// over it, as a draw of everything would have done, and compared with the screen.
std::vector<Rect> WidgetManager::TakeDrawnRects() {
    std::vector<Rect> out;
    out.swap(mDrawnRects);
    return out;
}

// The check image holds the screen as it was before this draw: the whole screen is drawn
// over it, as a draw of everything would have done, and compared with the screen. A
// difference counts only when a second draw of everything over the same start gives the
// same picture as the first: drawing that follows the clock (a fade) cannot be compared.
void WidgetManager::CheckAgainstFullDraw() {
    Image* screenImage = mImage;
    Image* checkImage = mCheckImage;
    MemoryImage* mine = screenImage->AsMemoryImage();
    MemoryImage* full = checkImage->AsMemoryImage();
    const int w = mine->GetWidth(), h = mine->GetHeight();
    const size_t count = size_t(w) * size_t(h);
    const std::vector<uint32_t> before(full->GetBits(), full->GetBits() + count);
    std::vector<Rect> pending, drawn;
    pending.swap(mDirtyRects);
    drawn.swap(mDrawnRects);
    mImage = checkImage;
    mCheckImage = nullptr;
    auto drawAll = [&] {
        InvalidateScreenRect(Rect(0, 0, mWidth, mHeight));
        DrawScreen();
    };
    drawAll();
    const uint32_t* a = mine->GetBits();
    const uint32_t* b = full->GetBits();
    bool differs = std::memcmp(a, b, count * 4) != 0;
    if (differs) {
        const std::vector<uint32_t> first(b, b + count);
        std::memcpy(full->GetBits(), before.data(), count * 4);
        drawAll();
        differs = std::memcmp(first.data(), full->GetBits(), count * 4) == 0;
    }
    mImage = screenImage;
    mCheckImage = checkImage;
    mDirtyRects.swap(pending);
    mDrawnRects.swap(drawn);
    ++mCheckedDraws;
    if (!differs) return;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* ra = a + size_t(y) * w;
        const uint32_t* rb = b + size_t(y) * w;
        if (std::memcmp(ra, rb, size_t(w) * 4) == 0) continue;
        for (int x = 0; x < w; ++x)
            if (ra[x] != rb[x]) {
                ++mCheckMismatches;
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    }
    if (x1 >= 0) mLastMismatch = Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void WidgetManager::DeferOverlay(Widget* w, int priority) {
    if (!w) return;
    mDeferredOverlays.emplace_back(w, priority);
    mMinDeferredOverlayPriority = std::min(mMinDeferredOverlayPriority, priority);
}

// Overlays are drawn in priority order (registration order among equals), unclipped, each
// translated to its widget's screen position.
void WidgetManager::FlushOverlays(Graphics& g) {
    std::stable_sort(mDeferredOverlays.begin(), mDeferredOverlays.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (size_t i = 0; i < mDeferredOverlays.size(); ++i) {
        Widget* w = mDeferredOverlays[i].first;
        if (!w || w->mWidgetManager != this) continue;
        const Point p = w->ScreenPos();
        g.SaveState();
        g.Offset(float(p.mX), float(p.mY));
        w->DrawOnTop(g);
        g.RestoreState();
    }
    mDeferredOverlays.clear();
    mMinDeferredOverlayPriority = INT_MAX;
}

} // namespace Fen
