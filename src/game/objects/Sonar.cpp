/*
 * Sends out sonar pings: every kInterval seconds, Update starts a ring on each item Finds accepts
 * and plays one ping panned toward the rings' mean x. Each frame, rings age, follow their item
 * while it is still in the list and still findable, and are dropped after kRingLife. Draw builds
 * the stroke texture on first use, then draws each ring as an additive halo under a crisp ring.
 * Start resets the timer and clears the rings, so a new run begins with the first-ping delay.
 */
#include "src/game/objects/Sonar.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "src/audio/Sounds.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

namespace {
constexpr float kPi = 3.14159265f;
// Pale green: the crisp ring, and its wider, fainter halo.
constexpr uint32_t kRingRgb = 0xB4FFC8u;
constexpr float kRingWidth = 3.0f;
constexpr float kHaloWidth = 12.0f;
constexpr float kHaloShare = 0.4f;
// The ping is kept soft; it leans towards where the rings are.
constexpr double kPingVolume = 0.7;
constexpr double kPingPan = 0.5;
// Straight pieces a ring is made of.
constexpr int kSegments = 48;
} // namespace

Sonar::Sonar() = default;
Sonar::~Sonar() = default;

void Sonar::Start(bool on) {
    mOn = on;
    mNextPing = kFirstPing;
    mRings.clear();
}

bool Sonar::Finds(const Dragable& item) const {
    // Generators, collected items and held items are never found. Special items always are. Any
    // other item needs its block's name listed in mHiddenKinds.
    if (item.mIsGenerator || item.mCollected || item.mHeld) return false;
    if (item.mIsSpecial) return true;
    return item.mBlock && mHiddenKinds.count(item.mBlock->mName) != 0;
}

float Sonar::Diameter(float age) {
    const float t = std::clamp(age / kRingLife, 0.0f, 1.0f);
    // Ease-out: halfway through its life a ring has covered three quarters of its growth.
    const float eased = 1 - (1 - t) * (1 - t);
    return kStartDiameter + (kEndDiameter - kStartDiameter) * eased;
}

int Sonar::Alpha(float age) {
    if (age < 0 || age >= kRingLife) return 0;
    const float t = age / kRingLife;
    // A quick rise over the first tenth, then a fade to nothing.
    const float rise = std::min(1.0f, t / 0.1f);
    // At t 0.05 the rise is 0.5 and the fade about 0.93, giving alpha of about 118. At t 0.5 it is
    // about 90.
    const float fade = (1 - t) * std::sqrt(1 - t);
    return int(std::lround(255 * rise * fade));
}

void Sonar::Follow(Ring& ring, const std::vector<Dragable*>& items, int screenWidth) const {
    // An item taken out of the river leaves its ring where it was.
    if (!ring.mItem || std::find(items.begin(), items.end(), ring.mItem) == items.end() || !Finds(*ring.mItem)) {
        ring.mItem = nullptr;
        return;
    }
    // Only x is clamped to the screen, which keeps the pan within range.
    ring.mX = std::clamp(ring.mItem->ScreenCentreX(), 0.0f, float(screenWidth));
    ring.mY = ring.mItem->ScreenCentreY();
}

int Sonar::Update(float dt, const std::vector<Dragable*>& items, int screenWidth) {
    if (!mOn) return 0;
    for (Ring& ring : mRings) {
        ring.mAge += dt;
        Follow(ring, items, screenWidth);
    }
    // Expired rings are removed after ageing, so Draw never sees one past its life.
    mRings.erase(std::remove_if(mRings.begin(), mRings.end(), [](const Ring& r) { return r.mAge >= kRingLife; }),
                 mRings.end());

    mNextPing -= dt;
    if (mNextPing > 0) return 0;
    // Adding rather than resetting carries the overshoot: a timer at -0.01 next waits kInterval -
    // 0.01.
    mNextPing += kInterval;
    int started = 0;
    float sumX = 0;
    for (Dragable* item : items) {
        if (!item || !Finds(*item)) continue;
        Ring ring;
        ring.mItem = item;
        // Follow places the new ring on its item straight away.
        Follow(ring, items, screenWidth);
        mRings.push_back(ring);
        sumX += ring.mX;
        ++started;
    }
    if (started > 0 && screenWidth > 0) {
        // The mean x is mapped onto -1..1: a mean of 600 on an 800-wide screen gives 0.5, which
        // becomes a pan of 0.25.
        const float middle = sumX / float(started) / float(screenWidth) * 2 - 1;
        Sounds::Instance().Play("sonar", kPingVolume, std::clamp(double(middle), -1.0, 1.0) * kPingPan);
    }
    // The return value is the number of rings started this call, or 0 between pings or when off.
    return started;
}

void Sonar::DrawRing(Graphics& g, float x, float y, float radius, float width, uint32_t colour) {
    // A band of quads round the centre, textured across with the soft cross-section.
    const float inner = std::max(0.0f, radius - width / 2), outer = radius + width / 2;
    // Two triangles per segment gives 96 in all.
    TriVertex tris[kSegments * 2][3];
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * float(i) / kSegments, a1 = 2 * kPi * float(i + 1) / kSegments;
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        // u runs from 0 at the inner edge to 1 at the outer, and v samples the stroke's middle
        // row.
        const TriVertex i0{x + c0 * inner, y + s0 * inner, 0, 0.5f, colour};
        const TriVertex o0{x + c0 * outer, y + s0 * outer, 1, 0.5f, colour};
        const TriVertex i1{x + c1 * inner, y + s1 * inner, 0, 0.5f, colour};
        const TriVertex o1{x + c1 * outer, y + s1 * outer, 1, 0.5f, colour};
        tris[2 * i][0] = i0, tris[2 * i][1] = o0, tris[2 * i][2] = o1;
        tris[2 * i + 1][0] = i0, tris[2 * i + 1][1] = o1, tris[2 * i + 1][2] = i1;
    }
    g.DrawTrianglesTex(mStroke.get(), tris, kSegments * 2);
}

void Sonar::Draw(Graphics& g) {
    if (!mOn || mRings.empty()) return;
    if (!mStroke) {
        // Clear at both sides, full in the middle.
        constexpr int kW = 32, kH = 4;
        mStroke = std::make_unique<MemoryImage>(kW, kH);
        for (int x = 0; x < kW; ++x) {
            // Alpha follows sin² across the band: near 0 at both sides and near 255 in the middle
            // columns.
            const float s = std::sin(kPi * (x + 0.5f) / kW);
            const uint32_t a = uint32_t(std::lround(255 * s * s));
            for (int y = 0; y < kH; ++y) mStroke->SetPixel(x, y, (a << 24) | 0xFFFFFFu);
        }
        mStroke->BitsChanged();
    }
    g.SaveState();
    g.UseTint(false);
    g.UseSmoothing(true);
    for (const Ring& ring : mRings) {
        const int alpha = Alpha(ring.mAge);
        if (alpha <= 0) continue;
        const float radius = Diameter(ring.mAge) / 2;
        g.UseBlend(DRAWMODE_ADDITIVE);
        // The halo gets 0.4 of the ring's alpha and is added under the crisp ring.
        DrawRing(g, ring.mX, ring.mY, radius, kHaloWidth, (uint32_t(alpha * kHaloShare) << 24) | kRingRgb);
        g.UseBlend(DRAWMODE_NORMAL);
        DrawRing(g, ring.mX, ring.mY, radius, kRingWidth, (uint32_t(alpha) << 24) | kRingRgb);
    }
    g.RestoreState();
}

} // namespace Fen
