/*
 * Draws a night level's view in a fixed order: the beam, then the darkness with lit holes, the
 * CleanLight glow and the searchlight housing on top. Update moves mSpotSize toward the plain or
 * wide size and advances the shimmer clock. DrawDarkness cuts the screen into cells on hole edges.
 * It fills cells outside every hole, and for cells inside one hole it blits a cached, edge-shaped
 * darkness that PrepareDarkness builds. Cells where holes overlap go through DrawOverlap, which
 * keeps the lighter darkness per pixel. Until LoadFrames and MakeBeamMask have run, the housing
 * and the beam are not drawn.
 */
#include "src/game/objects/NightVision.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"

namespace Fen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// How wide the beam is where it leaves the searchlight.
constexpr float kBeamStartWidth = 16.0f;
// The beam only brightens the water a little on its way to the spot.
constexpr uint32_t kBeamColour = 0x50FFFFFFu;
// The CleanLight's glow on the water: how strong, and how far below the pool's centre.
constexpr int kGlowAlpha = 34;
constexpr int kGlowDrop = 0;
} // namespace

NightVision::NightVision() = default;
NightVision::~NightVision() = default;

void NightVision::LoadFrames() {
    // Clearing first lets this be called again without doubling the list.
    mFrames.clear();
    for (int i = 0; i < kFrames; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "data\\images\\projector\\pr_%02d", i);
        MemoryImage* image = LoadImageFile(path, true);
        if (!image) FEN_LOG_ERROR("Can't load image: %s", path);
        // A failed load still takes its slot, so indices keep matching frame numbers. Draw checks
        // each frame for null.
        mFrames.emplace_back(image);
    }
}

void NightVision::MakeBeamMask() {
    mMask = std::make_unique<MemoryImage>(100, 100);
    mMask->Clear(0);
    Graphics g(mMask.get());
    g.UseColour(Colour(255, 255, 255, 16));
    // Square i is inset by i pixels, so a pixel d pixels in from the border lies under d + 1 of
    // these fills. The centre pixel, at d = 49, lies under 50 of them.
    for (int i = 0; i < mMask->GetHeight() / 2; ++i) g.Fill(i, i, 99 - 2 * i, 99 - 2 * i);
    mMask->BitsChanged();
}

int NightVision::FrameIndex(float px, float py, float mx, float my) const {
    // The height comes from the first frame that loaded. With none it stays 0 and the pivot sits
    // on p itself.
    float frameHeight = 0;
    for (const auto& f : mFrames)
        if (f) {
            frameHeight = float(f->GetHeight());
            break;
        }
    // The angle is measured from straight down about a pivot half a frame above p. A mouse
    // directly below gives 0, and one level with the pivot on the right gives pi/2.
    const double a = std::atan2(double(mx - px), frameHeight / 2 + double(my - py));
    // This maps -pi/2..pi/2 onto 0..20: straight down gives 10, and fully right gives 20, which
    // the clamp makes 19.
    const double index = 20 * (a + kPi / 2) / kPi;
    if (!std::isfinite(index)) return 0;
    return std::clamp(int(index), 0, kFrames - 1);
}

void NightVision::SetCleanLight(bool on) {
    mCleanLight = on;
    // Switching off snaps the spot back at once. Switching on leaves the widening to Update.
    if (!on) mSpotSize = kSpotSize;
}

void NightVision::Update(float dt) {
    const float target = mCleanLight ? float(kWideSpotSize) : float(kSpotSize);
    const float step = kWidenSpeed * dt;
    // Within one step the size snaps onto the target so it never overshoots. At dt 0.016 a step is
    // 4.8 px, so 300 grows to 450 in half a second.
    if (std::fabs(target - mSpotSize) <= step) mSpotSize = target;
    else mSpotSize += target > mSpotSize ? step : -step;
    mClock += dt;
}

void NightVision::Draw(Graphics& g, float px, float py, float mx, float my, int screenWidth,
                       int screenHeight) {
    // The colour, tint and draw mode are saved here and put back at the end, because the steps
    // below change them.
    const Colour before = g.GetColour();
    const bool tint = g.mColourizeImages;
    const int mode = g.GetDrawMode();
    const int spotSize = int(std::lround(mSpotSize));

    // The beam: a quad from the searchlight widening to the lit spot, textured with the mask.
    if (mMask) {
        const float dx = mx - px, dy = my - py, len = std::sqrt(dx * dx + dy * dy);
        // A beam shorter than a pixel is skipped; this also keeps the division by len safe.
        if (len > 1) {
            // This is the unit normal to the beam. The quad's half-width grows from h0 at the lamp
            // to half the spot size at the mouse.
            const float nx = -dy / len, ny = dx / len;
            const float h0 = kBeamStartWidth / 2, h1 = spotSize / 2.0f;
            // The mask's u runs across the beam from 0 to 1, and v runs from 0 at the lamp to 1 at
            // the spot.
            TriVertex a{px + nx * h0, py + ny * h0, 0, 0, kBeamColour}, b{px - nx * h0, py - ny * h0, 1, 0, kBeamColour};
            TriVertex c{mx + nx * h1, my + ny * h1, 0, 1, kBeamColour}, d{mx - nx * h1, my - ny * h1, 1, 1, kBeamColour};
            TriVertex tris[2][3] = {{a, b, c}, {b, d, c}};
            g.UseTint(false);
            g.UseBlend(DRAWMODE_ADDITIVE);
            g.DrawTrianglesTex(mMask.get(), tris, 2);
            g.UseBlend(mode);
        }
    }

    // Darkness everywhere but the spot (and the pool round the boat), whose picture
    // carries the soft edge.
    std::vector<Hole> holes;
    // The spot is centred on the mouse, and floor keeps negative positions rounding down. Without
    // a spot picture the hole is fully lit.
    holes.push_back({Rect(int(std::floor(mx)) - spotSize / 2, int(std::floor(my)) - spotSize / 2, spotSize, spotSize),
                     mSpot, &mSpotDark});
    // The pool uses the same edge picture but its own cache, so the two sizes do not rebuild each
    // other's darkness every frame.
    if (mCleanLight)
        holes.push_back({Rect(int(std::floor(mPoolX)) - kPoolSize / 2, int(std::floor(mPoolY)) - kPoolSize / 2,
                              kPoolSize, kPoolSize),
                         mSpot, &mPoolDark});
    // The darkness goes down before the glow and the housing so that both stay visible on top of
    // it.
    DrawDarkness(g, holes, screenWidth, screenHeight);
    if (mCleanLight) DrawGlow(g);

    // The searchlight housing, untinted, its bottom centre on the projector point.
    if (!mFrames.empty()) {
        MemoryImage* frame = mFrames[FrameIndex(px, py, mx, my)].get();
        if (frame) {
            g.UseTint(false);
            // The frame is placed with its bottom centre on the projector point.
            g.Blit(frame, int(std::floor(px)) - frame->GetWidth() / 2, int(std::floor(py)) - frame->GetHeight());
        }
    }
    g.UseTint(tint);
    g.UseColour(before);
}

void NightVision::DrawDarkness(Graphics& g, const std::vector<Hole>& holes, int screenWidth, int screenHeight) {
    // The screen is cut into cells along every edge of every hole: a cell lies wholly
    // inside or wholly outside each hole.
    std::vector<int> xs{0, screenWidth}, ys{0, screenHeight};
    // Edges are clamped to the screen, so holes partly off screen still give valid cells.
    for (const Hole& h : holes) {
        xs.push_back(std::clamp(h.mRect.mX, 0, screenWidth));
        xs.push_back(std::clamp(h.mRect.mX + h.mRect.mWidth, 0, screenWidth));
        ys.push_back(std::clamp(h.mRect.mY, 0, screenHeight));
        ys.push_back(std::clamp(h.mRect.mY + h.mRect.mHeight, 0, screenHeight));
    }
    // Sorting and dropping duplicates leaves strictly increasing edges. For one hole spanning x
    // 100..400 on an 800-wide screen, xs becomes 0, 100, 400, 800, which makes three columns.
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    std::vector<const Hole*> inside;
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const Rect cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            // This check skips any cell that has no area.
            if (cell.mWidth <= 0 || cell.mHeight <= 0) continue;
            inside.clear();
            bool plain = false;  // inside a hole without an edge picture: fully lit
            // Since cells are split on every edge, each one lies either wholly inside a hole or
            // wholly outside it.
            for (const Hole& h : holes)
                if (cell.mX >= h.mRect.mX && cell.mX + cell.mWidth <= h.mRect.mX + h.mRect.mWidth &&
                    cell.mY >= h.mRect.mY && cell.mY + cell.mHeight <= h.mRect.mY + h.mRect.mHeight) {
                    if (h.mEdge) inside.push_back(&h);
                    else plain = true;
                }
            // A plain hole is fully lit and wins over any soft edge sharing the cell.
            if (plain) continue;
            if (inside.empty()) {
                g.UseColour(kDarkness);
                g.Fill(cell);
            } else if (inside.size() == 1) {
                // The part of the hole's darkness this cell shows.
                const Hole& h = *inside[0];
                // When the edge picture cannot be read, this cell stays lit.
                if (!PrepareDarkness(h)) continue;
                g.SaveState();
                g.UseTint(false);
                g.UseBlend(DRAWMODE_NORMAL);
                // The source rect is the cell's offset inside the hole, so neighbouring cells
                // piece the hole's darkness back together.
                g.BlitRegion(&h.mDark->mImage, cell.mX, cell.mY,
                             Rect(cell.mX - h.mRect.mX, cell.mY - h.mRect.mY, cell.mWidth, cell.mHeight));
                g.RestoreState();
            } else {
                DrawOverlap(g, cell, inside);
            }
        }
}

namespace {
// The alpha of `edge` stretched to a square of `size` at its pixel (x, y), filtered.
uint8_t EdgeAlpha(const MemoryImage& edge, int size, int x, int y) {
    const int w = edge.GetWidth(), h = edge.GetHeight();
    // Pixel centres are mapped onto the edge picture for bilinear sampling. For a 100-wide edge
    // stretched to 300, x 0 gives sx of about -0.33, which the clamps below pin to column 0 with
    // no blend.
    const float sx = (float(x) + 0.5f) * float(w) / float(size) - 0.5f;
    const float sy = (float(y) + 0.5f) * float(h) / float(size) - 0.5f;
    const int x0 = std::clamp(int(std::floor(sx)), 0, w - 1), y0 = std::clamp(int(std::floor(sy)), 0, h - 1);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = std::clamp(sx - float(x0), 0.0f, 1.0f), fy = std::clamp(sy - float(y0), 0.0f, 1.0f);
    // Only the top byte, the alpha, is sampled.
    auto a = [&](int px, int py) { return float(edge.GetPixel(px, py) >> 24); };
    const float top = a(x0, y0) + (a(x1, y0) - a(x0, y0)) * fx;
    const float bottom = a(x0, y1) + (a(x1, y1) - a(x0, y1)) * fx;
    return uint8_t(std::clamp(std::lround(top + (bottom - top) * fy), 0L, 255L));
}
} // namespace

bool NightVision::PrepareDarkness(const Hole& hole) {
    MemoryImage* edge = hole.mEdge ? hole.mEdge->AsMemoryImage() : nullptr;
    if (!edge || !edge->HasPixels() || edge->GetWidth() <= 0 || edge->GetHeight() <= 0 || !hole.mDark) return false;
    HoleDarkness& dark = *hole.mDark;
    // Holes are square, so the width alone gives the side.
    const int size = hole.mRect.mWidth;
    // The darkness is rebuilt only when the picture or the side changes. While the spot widens,
    // that happens every frame.
    if (dark.mEdge == edge && dark.mSize == size) return true;
    dark.mEdge = edge;
    dark.mSize = size;
    dark.mImage.Create(size, size);
    // The darkness alpha is 0x88, which is 136.
    const uint32_t darkness = kDarkness >> 24;
    uint32_t* out = dark.mImage.GetBits();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) *out++ = (uint32_t(EdgeAlpha(*edge, size, x, y)) * darkness / 255) << 24;
    dark.mImage.BitsChanged();
    return true;
}

void NightVision::DrawOverlap(Graphics& g, const Rect& cell, const std::vector<const Hole*>& holes) {
    for (const Hole* h : holes)
        if (!PrepareDarkness(*h)) return;  // a hole we cannot read is left lit
    // The scratch image is made on first use and recreated only when the cell size changes.
    if (!mScratch) mScratch = std::make_unique<MemoryImage>();
    if (mScratch->GetWidth() != cell.mWidth || mScratch->GetHeight() != cell.mHeight)
        mScratch->Create(cell.mWidth, cell.mHeight);
    uint32_t* out = mScratch->GetBits();
    for (int y = 0; y < cell.mHeight; ++y)
        for (int x = 0; x < cell.mWidth; ++x) {
            // Each pixel starts as opaque black. Because every darkness pixel is black, comparing
            // whole words compares alpha, so the lighter hole wins: 136 against 40 gives 40.
            uint32_t pixel = 0xFF000000u;
            for (const Hole* h : holes)
                pixel = std::min(pixel, h->mDark->mImage.GetPixel(cell.mX + x - h->mRect.mX, cell.mY + y - h->mRect.mY));
            *out++ = pixel;
        }
    mScratch->BitsChanged();
    g.SaveState();
    g.UseTint(false);
    g.UseBlend(DRAWMODE_NORMAL);
    g.Blit(mScratch.get(), cell.mX, cell.mY);
    g.RestoreState();
}

void NightVision::DrawGlow(Graphics& g) {
    // A soft oval of warm light, brightest in its middle, lying flat on the water.
    if (!mGlow) {
        constexpr int kW = 128, kH = 64;
        mGlow = std::make_unique<MemoryImage>(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The pixel position is normalised to -1..1 across the oval, so its edge sits at
                // distance 1.
                const float dx = (x + 0.5f - kW / 2.0f) / (kW / 2.0f), dy = (y + 0.5f - kH / 2.0f) / (kH / 2.0f);
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                // The falloff goes to zero at the rim: d 0 gives 1, d 0.5 gives 0.5625, and d 1
                // gives 0.
                const float k = (1 - d * d) * (1 - d * d);
                // The pixel is white with that alpha, and the tint colour below makes it warm.
                mGlow->SetPixel(x, y, (uint32_t(std::lround(k * 255)) << 24) | 0xFFFFFFu);
            }
        mGlow->BitsChanged();
    }
    // The light shimmers a little, as on moving water.
    const float shimmer = 0.85f + 0.15f * std::sin(mClock * 2.3f) * std::sin(mClock * 0.7f + 1.0f);
    // With a pool of 260 this gives an oval 364 by 100, flattened to lie on the water.
    const int w = int(kPoolSize * 1.4f), h = int(kPoolSize / 2.6f);
    g.SaveState();
    g.UseTint(true);
    g.UseBlend(DRAWMODE_ADDITIVE);
    // The alpha is 34 times the shimmer, for example about 29 at a shimmer of 0.85.
    g.UseColour(Colour(255, 222, 150, int(std::lround(kGlowAlpha * shimmer))));
    g.BlitStretched(mGlow.get(), Rect(int(std::floor(mPoolX)) - w / 2, int(std::floor(mPoolY)) - h / 2 + kGlowDrop, w, h));
    g.RestoreState();
}

} // namespace Fen
