// Dragable as a trash thief: the wait between hunts, the choice of a victim, swimming up
// beside it, grabbing it with the grabbing circle, carrying it, leaving the level with it,
// and the ways victim and thief part.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/TrashThief.h"

namespace Fen {

bool Dragable::UpdateThief(float dt, GameLevel& level) {
    // In a crane's grip it is the crane's to move.
    if (mHeld) return false;
    if (mTarget && mTarget->mCollected) DropTarget();
    if (!mTarget) {
        if (mFleeing) return false;
        mThiefTimer -= dt;
        if (mThiefTimer > 0) return false;
        mThiefTimer = RandomFloat(mBlock->mThiefTimeMin, mBlock->mThiefTimeMax);
        ChooseTarget(level);
        if (!mTarget) return false;
    }
    if (mCarrying) return false;
    // Where the victim is under this frame's camera, whether it moved yet or not.
    mTarget->RecomputeScreenRect();
    if (mArrived) {
        TryGrab();
        return false;
    }
    if (Approach(dt)) TryGrab();
    return true;
}

void Dragable::ChooseTarget(GameLevel& level) {
    const std::vector<Dragable*> candidates = ThiefCandidates(*this, level);
    if (candidates.empty()) return;
    Dragable* target = candidates[size_t(Rand()) % candidates.size()];
    target->mTargetedBy = this;
    mTarget = target;
    mArrived = mCarrying = false;
}

bool Dragable::Approach(float dt) {
    const Dragable& target = *mTarget;
    // Beside the target on the side it comes from, the two centres level.
    const float goalX = Direction() >= 0 ? target.mScreenRect[0] - mWidth : target.mScreenRect[0] + target.mScreenRect[2];
    const float goalY = target.ScreenCentreY() - mHeight / 2;
    const float dx = goalX - mScreenRect[0], dy = goalY - mScreenRect[1];
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Whichever way it swims, it swims towards its victim at its own speed.
    const float step = dt * std::fabs(mVelX);
    if (distance <= step) {
        mX += dx, mY += dy;
        mArrived = true;
    } else {
        mX += dx / distance * step, mY += dy / distance * step;
    }
    // The bobbing goes on from wherever the approach leaves it.
    mBaseY = mY;
    mPhase = 0;
    RecomputeScreenRect();
    return mArrived;
}

void Dragable::TryGrab() {
    if (!CircleTouches(ThiefGrabCircle(*this), *mTarget)) return;
    mCarrying = true;
    mTarget->mSinking = false;
    mCarryX = mTarget->mScreenRect[0] - mScreenRect[0];
    mCarryY = mTarget->mScreenRect[1] - mScreenRect[1];
}

void Dragable::CarryTarget() {
    if (mTarget && mCarrying) mTarget->PlaceOnScreen(mScreenRect[0] + mCarryX, mScreenRect[1] + mCarryY);
}

bool Dragable::IsCarried() const { return mTargetedBy && mTargetedBy->mCarrying && mTargetedBy->mTarget == this; }

void Dragable::LeaveWithTarget(bool right, float width) {
    Dragable* target = mTarget;
    const float centre = target->mX + target->mWidth / 2;
    const bool beyond = right ? centre > width : centre < 0;
    if (mCarrying || beyond) {
        mTarget = nullptr;
        mArrived = mCarrying = false;
        if (target->mTargetedBy == this) target->mTargetedBy = nullptr;
        target->TakenAway();
        return;
    }
    DropTarget();
}

void Dragable::ReleaseFromThief() {
    Dragable* thief = mTargetedBy;
    mTargetedBy = nullptr;
    if (!thief || thief->mTarget != this) return;
    thief->mTarget = nullptr;
    thief->mArrived = false;
    thief->mCarrying = false;
}

void Dragable::DropTarget() {
    Dragable* target = mTarget;
    mTarget = nullptr;
    const bool carried = mCarrying;
    mArrived = mCarrying = false;
    if (!target) return;
    if (target->mTargetedBy == this) target->mTargetedBy = nullptr;
    if (carried && !target->mCollected && !target->mHeld) target->mSinking = true;
}

void Dragable::DrawThiefCircle(Graphics& g) {
    const GrabCircle c = ThiefGrabCircle(*this);
    const int n = std::max(int(c.mRadius), 5);
    g.SaveState();
    g.UseColour(Colour(255, 255, 255, 255));
    for (int k = 0; k < n; ++k) {
        const float a = float(k) * 6.2831853f / float(n);
        g.Fill(int(c.mX + c.mRadius * std::sin(a)) - 1, int(c.mY + c.mRadius * std::cos(a)) - 1, 2, 2);
    }
    g.RestoreState();
}

} // namespace Fen
