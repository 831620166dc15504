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
} // namespace

NightVision::NightVision() = default;
NightVision::~NightVision() = default;

void NightVision::LoadFrames() {
    mFrames.clear();
    for (int i = 0; i < kFrames; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "data\\images\\projector\\pr_%02d", i);
        MemoryImage* image = LoadImageFile(path, true);
        if (!image) FEN_LOG_ERROR("Can't load image: %s", path);
        mFrames.emplace_back(image);
    }
}

void NightVision::MakeBeamMask() {
    mMask = std::make_unique<MemoryImage>(100, 100);
    mMask->Clear(0);
    Graphics g(mMask.get());
    g.UseColour(Colour(255, 255, 255, 16));
    for (int i = 0; i < mMask->GetHeight() / 2; ++i) g.Fill(i, i, 99 - 2 * i, 99 - 2 * i);
    mMask->BitsChanged();
}

int NightVision::FrameIndex(float px, float py, float mx, float my) const {
    float frameHeight = 0;
    for (const auto& f : mFrames)
        if (f) {
            frameHeight = float(f->GetHeight());
            break;
        }
    const double a = std::atan2(double(mx - px), frameHeight / 2 + double(my - py));
    const double index = 20 * (a + kPi / 2) / kPi;
    if (!std::isfinite(index)) return 0;
    return std::clamp(int(index), 0, kFrames - 1);
}

void NightVision::Draw(Graphics& g, float px, float py, float mx, float my, int screenWidth,
                       int screenHeight) {
    const Colour before = g.GetColour();
    const bool tint = g.mColourizeImages;
    const int mode = g.GetDrawMode();

    // The beam: a quad from the searchlight widening to the lit spot, textured with the mask.
    if (mMask) {
        const float dx = mx - px, dy = my - py, len = std::sqrt(dx * dx + dy * dy);
        if (len > 1) {
            const float nx = -dy / len, ny = dx / len;
            const float h0 = kBeamStartWidth / 2, h1 = kSpotSize / 2.0f;
            TriVertex a{px + nx * h0, py + ny * h0, 0, 0, kBeamColour}, b{px - nx * h0, py - ny * h0, 1, 0, kBeamColour};
            TriVertex c{mx + nx * h1, my + ny * h1, 0, 1, kBeamColour}, d{mx - nx * h1, my - ny * h1, 1, 1, kBeamColour};
            TriVertex tris[2][3] = {{a, b, c}, {b, d, c}};
            g.UseTint(false);
            g.UseBlend(DRAWMODE_ADDITIVE);
            g.DrawTrianglesTex(mMask.get(), tris, 2);
            g.UseBlend(mode);
        }
    }

    // Darkness everywhere but the spot, whose picture carries the soft edge.
    const int sx = int(std::floor(mx)) - kSpotSize / 2, sy = int(std::floor(my)) - kSpotSize / 2;
    g.UseColour(kDarkness);
    g.Fill(0, 0, screenWidth, sy);
    g.Fill(0, sy + kSpotSize, screenWidth, screenHeight - (sy + kSpotSize));
    g.Fill(0, sy, sx, kSpotSize);
    g.Fill(sx + kSpotSize, sy, screenWidth - (sx + kSpotSize), kSpotSize);
    if (mSpot) {
        g.UseTint(true);
        g.BlitStretched(mSpot, Rect(sx, sy, kSpotSize, kSpotSize));
    }

    // The searchlight housing, untinted, its bottom centre on the projector point.
    if (!mFrames.empty()) {
        MemoryImage* frame = mFrames[FrameIndex(px, py, mx, my)].get();
        if (frame) {
            g.UseTint(false);
            g.Blit(frame, int(std::floor(px)) - frame->GetWidth() / 2, int(std::floor(py)) - frame->GetHeight());
        }
    }
    g.UseTint(tint);
    g.UseColour(before);
}

} // namespace Fen
