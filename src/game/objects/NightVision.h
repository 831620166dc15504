#pragma once
// NightVision: how a night level is seen. The screen is dark but for the spot under the
// mouse; the boat's searchlight housing turns towards the mouse and a soft beam reaches
// from it to the spot.
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"

namespace Fen {

class Graphics;
class Image;

class NightVision {
public:
    static constexpr int kFrames = 20;
    static constexpr int kSpotSize = 300;
    static constexpr uint32_t kDarkness = 0x88000000u;

    NightVision();
    ~NightVision();

    // The searchlight frames "data\\images\\projector\\pr_00" .. "pr_19".
    void LoadFrames();
    // The 100 x 100 beam mask, brightest in the middle.
    void MakeBeamMask();
    // The picture with the spot's soft edge; without one the spot is a plain hole.
    void SetSpotImage(Image* spot) { mSpot = spot; }

    // The frame that faces from the projector point p towards the mouse m.
    int FrameIndex(float px, float py, float mx, float my) const;
    void Draw(Graphics& g, float px, float py, float mx, float my, int screenWidth, int screenHeight);

    const std::vector<std::unique_ptr<MemoryImage>>& Frames() const { return mFrames; }
    MemoryImage* BeamMask() const { return mMask.get(); }

private:
    std::vector<std::unique_ptr<MemoryImage>> mFrames;
    std::unique_ptr<MemoryImage> mMask;
    Image* mSpot = nullptr;
};

} // namespace Fen
