/*
 * Geometry and choice helpers for a trash thief. ThiefGrabCircle places the grab circle on the
 * screen from the thief's data block, CircleTouches samples that circle against a picture's alpha,
 * and ThiefCandidates filters the level's items down to possible victims.
 */
#include "src/game/objects/TrashThief.h"

#include <algorithm>
#include <cmath>

#include "src/game/GameLevel.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

GrabCircle ThiefGrabCircle(const Dragable& thief) {
    GrabCircle c;
    const DragableDataBlock* block = thief.mBlock;
    // With no data block the circle stays at zero centre and zero radius.
    if (!block) return c;
    const float ofsX = block->mThiefCollOfsX * thief.mScale;
    // With an offset of 20, a scale of 0.5 and a width of 80, ofsX is 10: the centre is 10 px from
    // the left edge unflipped and 70 px from it when flipped.
    c.mX = thief.mScreenRect[0] + (thief.mFlipped ? thief.mWidth - ofsX : ofsX);
    c.mY = thief.mScreenRect[1] + block->mThiefCollOfsY * thief.mScale;
    c.mRadius = block->mThiefCollRadius * thief.mScale;
    return c;
}

bool CircleTouches(const GrabCircle& circle, GameObject& object) {
    const float* r = object.mScreenRect;
    const float rad = circle.mRadius;
    // A cheap rectangle test comes first: if the circle's bounding square misses the object's
    // screen rectangle, no pixel is sampled.
    if (circle.mX + rad < r[0] || circle.mX - rad > r[0] + r[2] || circle.mY + rad < r[1] ||
        circle.mY - rad > r[1] + r[3])
        return false;
    // A radius of 12.7 gives 12 points, 30 degrees apart. The point for k = 0 lies at the centre's
    // x and a larger y, because sin 0 is 0 and cos 0 is 1.
    const int n = std::max(int(rad), 5);
    for (int k = 0; k < n; ++k) {
        const float a = float(k) * kTwoPi / float(n);
        const float px = circle.mX + rad * std::sin(a), py = circle.mY + rad * std::cos(a);
        if (object.GetAlphaAt(int(std::floor(px)), int(std::floor(py))) > 128) return true;
    }
    return false;
}

std::vector<Dragable*> ThiefCandidates(const Dragable& thief, const GameLevel& level) {
    std::vector<Dragable*> out;
    const int direction = thief.Direction();
    if (direction == 0) return out;
    // Too near the end it swims to: it would leave before it got there and back.
    const float reach = kThiefEndReach * float(level.ViewWidth());
    // With a view 1024 wide the reach is 409.6, so a thief swimming right hunts only while its
    // right edge is at most the level width minus 409.6.
    if (direction > 0 && thief.mX + thief.mWidth > level.mWidth - reach) return out;
    if (direction < 0 && thief.mX < reach) return out;
    const float left = thief.mScreenRect[0], right = left + thief.mScreenRect[2];
    for (Dragable* item : level.Items()) {
        if (item == &thief || !item->IsGarbage() || item->mCollected || item->mIsGenerator || item->mHeld ||
            item->mTargetedBy || item->mZOrder != thief.mZOrder)
            continue;
        const float itemLeft = item->mScreenRect[0], itemRight = itemLeft + item->mScreenRect[2];
        // Swimming right, an item counts only if its left edge is at or past the thief's right
        // edge. Swimming left, its right edge must be at or before the thief's left edge.
        if (direction > 0 ? itemLeft < right : itemRight > left) continue;
        out.push_back(item);
    }
    return out;
}

} // namespace Fen
