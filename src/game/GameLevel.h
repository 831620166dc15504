#pragma once
// GameLevel: the level as the play screen runs it. Around loading it adds the objects no
// level file stores: the water strip, the director of the blinking lights and, on night
// levels, the searchlight view.
#include <cstdint>
#include <memory>
#include <string>

#include "src/game/Level.h"
#include "src/game/objects/NightVision.h"

namespace Fen {

class Image;
class LightFXDirector;
class MemoryImage;
class Water;

class GameLevel : public Level {
public:
    // The view the level is shown in; `seed` starts the lights' random phases.
    explicit GameLevel(int viewWidth = 1024, int viewHeight = 768, uint32_t seed = 5489u);
    ~GameLevel() override;

    bool Load(const std::string& name, PFILE* file) override;
    bool XMLLoad(const std::string& name, const tinyxml2::XMLElement* root) override;
    void Draw(Graphics& g) override;

    void SetViewSize(int width, int height);
    // Where the mouse is and where the boat's searchlight sits (night levels).
    void SetMouse(float x, float y) { mMouseX = x, mMouseY = y; }
    void SetProjectorPoint(float x, float y) { mProjectorX = x, mProjectorY = y, mHasProjector = true; }

    Water* GetWater() const { return mWater; }
    LightFXDirector* GetLights() const { return mLights; }
    bool IsNightVision() const { return mNightVision; }
    NightVision& Night() { return mNight; }
    int ViewWidth() const { return mViewWidth; }
    int ViewHeight() const { return mViewHeight; }

private:
    void CreateFixedObjects(const std::string& name);
    void PlaceFixedObjects();

    int mViewWidth, mViewHeight;
    uint32_t mSeed;
    Water* mWater = nullptr;
    LightFXDirector* mLights = nullptr;
    bool mNightVision = false;
    NightVision mNight;
    std::unique_ptr<MemoryImage> mOwnSpot;  // when the shared spot picture is not bound
    float mMouseX, mMouseY;
    float mProjectorX = 0, mProjectorY = 0;
    bool mHasProjector = false;
};

} // namespace Fen
