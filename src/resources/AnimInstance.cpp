/*
 * Tracks one object's place in an animation of a shared AnimRes and moves it forward by elapsed
 * time. The constructor attaches to the resource and the destructor detaches from it. In between,
 * the resource calls ResourceLoaded, AnimationsGone and ResourceGone, which keep mAnim pointing
 * into its current map or clear it. Update adds scaled time to mTimer and steps frames forward or
 * backward while the timer covers the current frame's duration. On the way it reports frame events
 * and the end of a run through the owner's handlers.
 */
#include "src/resources/AnimInstance.h"

#include <cmath>

namespace Fen {

namespace {
// Caps the frames stepped in one Update, so a huge dt against tiny durations cannot spin for long;
// past the cap the rest of the time is dropped.
constexpr int kMaxPasses = 100000;
}

AnimInstance::AnimInstance(AnimRes* res) : mRes(res) {
    if (!mRes) return;
    mRes->Attach(this);
    // An unloaded resource gives no animation yet; ResourceLoaded supplies the first one when it
    // loads.
    if (mRes->IsLoaded()) mAnim = mRes->First(&mAnimName);
}

AnimInstance::~AnimInstance() {
    if (mRes) mRes->Detach(this);
}

void AnimInstance::ResourceLoaded() {
    // An instance that already has an animation keeps it; only one without an animation takes the
    // first.
    if (mAnim) return;
    mAnim = mRes->First(&mAnimName);
    mFrame = 0;
    mTimer = 0;
}

void AnimInstance::AnimationsGone() {
    mAnim = nullptr;
    mAnimName.clear();
    mFrame = 0;
}

void AnimInstance::ResourceGone() {
    AnimationsGone();
    mRes = nullptr;
}

bool AnimInstance::SetAnimation(const std::string& name) {
    const Animation* anim = mRes ? mRes->Find(name) : nullptr;
    if (!anim) return false;
    mAnim = anim;
    mAnimName = name;
    mFrame = 0;
    mTimer = 0;
    return true;
}

const AnimFrame* AnimInstance::CurrentFrame() const {
    // mFrame is a public field and may hold any value, so it is range-checked here rather than
    // trusted.
    if (!mAnim || mFrame < 0 || size_t(mFrame) >= mAnim->mFrames.size()) return nullptr;
    return &mAnim->mFrames[mFrame];
}

MemoryImage* AnimInstance::CurrentImage() const {
    const AnimFrame* f = CurrentFrame();
    return f ? mAnim->ImageOf(*f) : nullptr;
}

void AnimInstance::Update(float dt) {
    if (!mPlaying || !mAnim || mAnim->mFrames.empty()) return;
    mTimer += dt * mSpeed;
    // A NaN or infinite timer (from dt or mSpeed) could never be used up by subtracting durations,
    // so it restarts at 0.
    if (!std::isfinite(mTimer)) mTimer = 0;
    // Frames without duration pass at once, but at most one round of them per step; frames
    // too short to matter cannot hold a step for long either.
    int instantFrames = 0, passes = 0;
    while (mFrame >= 0 && size_t(mFrame) < mAnim->mFrames.size() &&
           mTimer >= mAnim->mFrames[mFrame].mDuration) {
        const int count = int(mAnim->mFrames.size());
        const float duration = mAnim->mFrames[mFrame].mDuration;
        // Example: three frames, all of duration 0: the fourth pass makes instantFrames 4 > 3, so
        // the loop stops after one round and clears the timer.
        if ((duration <= 0 && ++instantFrames > count) || ++passes > kMaxPasses) {
            mTimer = 0;
            break;
        }
        mTimer -= duration;
        if (mEventsEnabled && mEventsWanted && mOnEvent) {
            auto ev = mAnim->mEvents.find(mFrame);
            if (ev != mAnim->mEvents.end()) mOnEvent(mAnimName, *mAnim, ev->second, *this);
        }
        bool ended = false;
        if (!mReverse) {
            if (++mFrame >= count) {
                ended = true;
                if (mAnim->mLoop) {
                    mFrame = 0;
                } else {
                    mPlaying = false;
                    mFrame = count - 1;
                }
            }
        } else if (mFrame > 0) {
            --mFrame;
        } else {
            ended = true;
            if (mAnim->mLoop)
                mFrame = count - 1;
            else
                mPlaying = false;
        }
        // ended is set both when a looping animation wraps and when a non-looping one stops at its
        // last (or, reversed, its first) frame.
        if (ended && mReportEnd && mOnEnd) mOnEnd(mAnimName, *mAnim, *this);
        // A handler may have switched animations or lost the resource.
        if (!mAnim || mAnim->mFrames.empty()) return;
    }
}

} // namespace Fen
