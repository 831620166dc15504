#pragma once
// AnimRes: the frames of one picture file, shared by every object that shows it. A ".anm"
// file names several animations, each a sequence of frame images with durations, events
// and hit rectangles; any other file is one image and one animation of one frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "src/resources/ResObj.h"

namespace Fen {

class AnimInstance;

struct AnimFrame {
    float mDuration = 0;       // seconds
    int mImageIndex = 0;       // into the animation's images
    Rect mHitRect;
    Rect mSrcRect;             // the whole frame image
};

struct Animation {
    int mFrameStart = 0;
    int mFrameStep = 0;
    int mFrameCount = 0;
    float mVelocity = 0;       // for the animation's users
    bool mLoop = false;
    bool mPingPong = false;
    std::vector<AnimFrame> mFrames;       // with ping-pong, the frames and then back again
    std::vector<std::unique_ptr<MemoryImage>> mImages;  // empty slot: the image did not load
    std::vector<std::string> mImagePaths;  // the path each image was loaded from
    std::map<int, std::string> mEvents;    // frame index -> event text

    MemoryImage* ImageOf(const AnimFrame& f) const {
        return f.mImageIndex >= 0 && size_t(f.mImageIndex) < mImages.size() ? mImages[f.mImageIndex].get()
                                                                             : nullptr;
    }
};

class AnimRes : public ResObjDer<ResObj, AnimRes> {
public:
    static constexpr const char* kClassName = "AnimRes";

    explicit AnimRes(const std::string& fileName, MultiTypeMapHolder& holder = DefaultResourceHolder());
    ~AnimRes() override;

    void Load() override;
    void Unload() override;

    // The application's image loading by path; a failure is logged.
    static MemoryImage* LoadImg(const std::string& path);

    const std::map<std::string, Animation>& Animations() const { return mAnims; }
    const Animation* Find(const std::string& name) const;
    // The first animation in name order (what a new instance plays), or none.
    const Animation* First(std::string* name = nullptr) const;

    // Instances follow the resource: they get the first animation when it loads and lose
    // their animation when it is unloaded or deleted.
    void Attach(AnimInstance* instance);
    void Detach(AnimInstance* instance);
    // Some object still shows it.
    bool IsInUse() const { return !mInstances.empty(); }

private:
    void LoadAnm();
    void LoadSingleImage();

    std::map<std::string, Animation> mAnims;
    std::vector<AnimInstance*> mInstances;
};

} // namespace Fen
