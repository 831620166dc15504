#pragma once
// NightVision: how a night level is seen. The screen is dark but for the spot under the
// mouse; the boat's searchlight housing turns towards the mouse and a soft beam reaches
// from it to the spot. With the CleanLight aboard the spot opens wider and a pool of lamp
// light lies round the boat, with a warm glow on the water under it.
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"

namespace Fen {

class Graphics;
class Image;

class NightVision {
public:
    static constexpr int kFrames = 20;
    static constexpr int kSpotSize = 300;
    // The spot with the CleanLight, and the pool of light round the boat.
    static constexpr int kWideSpotSize = 450;
    static constexpr int kPoolSize = 260;
    // How fast the spot opens to its size, pixels per second.
    static constexpr float kWidenSpeed = 300.0f;
    static constexpr uint32_t kDarkness = 0x88000000u;

    NightVision();
    ~NightVision();

    // The searchlight frames "data\\images\\projector\\pr_00" .. "pr_19".
    void LoadFrames();
    // The 100 x 100 beam mask, brightest in the middle.
    void MakeBeamMask();
    // The picture with the spot's soft edge; without one the spot is a plain hole.
    void SetSpotImage(Image* spot) { mSpot = spot; }

    // The CleanLight: the spot opens from its plain size to the wide one, and the pool of
    // light follows the boat. Off: the plain spot at once, no pool.
    void SetCleanLight(bool on);
    bool HasCleanLight() const { return mCleanLight; }
    // Where the pool of light lies (its centre, screen coordinates).
    void SetPoolCentre(float x, float y) { mPoolX = x, mPoolY = y; }
    // The spot opening, the glow's shimmer.
    void Update(float dt);
    // The lit spot's side now, pixels.
    float SpotSize() const { return mSpotSize; }

    // The frame that faces from the projector point p towards the mouse m.
    int FrameIndex(float px, float py, float mx, float my) const;
    void Draw(Graphics& g, float px, float py, float mx, float my, int screenWidth, int screenHeight);

    const std::vector<std::unique_ptr<MemoryImage>>& Frames() const { return mFrames; }
    MemoryImage* BeamMask() const { return mMask.get(); }

private:
    // A hole's darkness: its edge picture stretched to the hole's side in the darkness
    // colour, made when the side or the picture changes.
    struct HoleDarkness {
        const Image* mEdge = nullptr;
        int mSize = 0;
        MemoryImage mImage;
    };
    // A lit square: its place on the screen, the picture of its soft edge (none: a plain
    // hole) and where its darkness is kept.
    struct Hole {
        Rect mRect;
        Image* mEdge = nullptr;
        HoleDarkness* mDark = nullptr;
    };
    // The darkness over the screen with the holes cut out of it.
    void DrawDarkness(Graphics& g, const std::vector<Hole>& holes, int screenWidth, int screenHeight);
    // The hole's darkness at its size now; false when its edge picture cannot be read.
    static bool PrepareDarkness(const Hole& hole);
    // Where holes overlap, each pixel is as dark as the lightest of them.
    void DrawOverlap(Graphics& g, const Rect& cell, const std::vector<const Hole*>& holes);
    void DrawGlow(Graphics& g);

    std::vector<std::unique_ptr<MemoryImage>> mFrames;
    std::unique_ptr<MemoryImage> mMask;
    Image* mSpot = nullptr;
    bool mCleanLight = false;
    float mSpotSize = kSpotSize;
    float mPoolX = 0, mPoolY = 0;
    float mClock = 0;
    std::unique_ptr<MemoryImage> mGlow;     // the warm light on the water, made on first use
    std::unique_ptr<MemoryImage> mScratch;  // the overlap of two holes, made each frame
    HoleDarkness mSpotDark, mPoolDark;
};

} // namespace Fen
