#include "src/game/GameLevel.h"

#include "framework/files/XmlAttr.h"
#include "framework/graphics/ImageLoader.h"
#include "src/game/objects/LightFXDirector.h"
#include "src/game/objects/Water.h"
#include "src/ui/GameResources.h"

namespace Fen {

GameLevel::GameLevel(int viewWidth, int viewHeight, uint32_t seed)
    : mViewWidth(viewWidth), mViewHeight(viewHeight), mSeed(seed),
      mMouseX(viewWidth / 2.0f), mMouseY(viewHeight / 2.0f + 100) {}

GameLevel::~GameLevel() { DeleteAllObjects(); }

void GameLevel::SetViewSize(int width, int height) {
    mViewWidth = width, mViewHeight = height;
    if (mWater) mWater->mViewWidth = width;
}

void GameLevel::CreateFixedObjects(const std::string& name) {
    if (!mWater) {
        mWater = new Water(&mHolder);
        mWater->mParallax = 1.0f;
        mWater->mZOrder = 1.0f;
        mWater->mScroll = &mScroll;
        mWater->SetImage("data\\images\\water.anm");
        mWater->mZOrder = 10.0f;
        mWater->ResortByZOrder();
    }
    if (!mLights) {
        mLights = new LightFXDirector(&mHolder, mSeed);
        mLights->mScroll = &mScroll;
        LoadLightFX(*mLights, name);
    }
}

void GameLevel::PlaceFixedObjects() {
    mWater->mX = 0;
    mWater->mY = mWaterLine - mWater->mTopOffset;
    mWater->mViewWidth = mViewWidth;
    mWater->mHScale = 0.7f;
    if (mNightVision) {
        mNight.MakeBeamMask();
        Image* spot = IMAGE_LOOP;
        if (!spot) {
            mOwnSpot.reset(LoadImageFile("data\\images\\loop", true));
            spot = mOwnSpot.get();
        }
        mNight.SetSpotImage(spot);
    }
}

bool GameLevel::Load(const std::string& name, PFILE* file) {
    CreateFixedObjects(name);
    bool ok = Level::Load(name, file);
    PlaceFixedObjects();
    return ok;
}

bool GameLevel::XMLLoad(const std::string& name, const tinyxml2::XMLElement* root) {
    CreateFixedObjects(name);
    bool ok = Level::XMLLoad(name, root);
    if (GetXmlAttr(root, "is_night_vision", "0") == "1") {
        mNightVision = true;
        mNight.LoadFrames();
    }
    PlaceFixedObjects();
    return ok;
}

void GameLevel::Draw(Graphics& g) {
    Level::Draw(g);
    if (!mNightVision) return;
    // Until a boat carries the searchlight it stands at the middle of the water line.
    const float px = mHasProjector ? mProjectorX : mViewWidth / 2.0f;
    const float py = mHasProjector ? mProjectorY : float(mWaterLine) - 40;
    mNight.Draw(g, px, py, mMouseX, mMouseY, mViewWidth, mViewHeight);
}

} // namespace Fen
