#pragma once
// AnimInstance: how far one object's animation has played (animation, frame, timer, speed,
// direction). Advanced by elapsed time; tells its owner about frame events and about the
// end of a run through handlers the owner sets.
#include <functional>
#include <string>

#include "src/resources/AnimRes.h"

namespace Fen {

class AnimInstance {
public:
    // The animation's name and record, then the event text (events only), then this instance.
    using EndHandler = std::function<void(const std::string&, const Animation&, AnimInstance&)>;
    using EventHandler =
        std::function<void(const std::string&, const Animation&, const std::string&, AnimInstance&)>;

    // Starts at the resource's first animation; one not loaded yet gives it when it loads.
    explicit AnimInstance(AnimRes* res);
    ~AnimInstance();
    AnimInstance(const AnimInstance&) = delete;
    AnimInstance& operator=(const AnimInstance&) = delete;

    void Update(float dt);
    // Switches to the named animation at its first frame; false when there is none.
    bool SetAnimation(const std::string& name);

    AnimRes* Resource() const { return mRes; }
    const Animation* CurrentAnimation() const { return mAnim; }
    const std::string& AnimationName() const { return mAnimName; }
    // The current frame record and its image; none without frames.
    const AnimFrame* CurrentFrame() const;
    MemoryImage* CurrentImage() const;

    // Called by the resource.
    void ResourceLoaded();
    void AnimationsGone();
    void ResourceGone();

    int mFrame = 0;
    bool mPlaying = false;
    bool mReverse = false;
    bool mReportEnd = false;
    // Frame events are reported only when both are set.
    bool mEventsEnabled = false;
    bool mEventsWanted = false;
    float mSpeed = 1.0f;
    float mTimer = 0;
    EndHandler mOnEnd;
    EventHandler mOnEvent;

private:
    AnimRes* mRes;
    const Animation* mAnim = nullptr;
    std::string mAnimName;
};

} // namespace Fen
