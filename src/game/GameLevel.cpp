/*
 * Adds to the base level the objects each playable level carries (water, light effects, murk and a
 * boat with cranes) and draws night vision and sonar over the scene. Load and XMLLoad clear the
 * level, create the fixed objects, run the base loader, then place them and build the boat. Boat,
 * murk and position settings are remembered, so setting them before a load takes effect once the
 * level is placed, and setting them afterwards takes effect at once.
 */
#include "src/game/GameLevel.h"

#include "framework/files/XmlAttr.h"
#include "framework/graphics/ImageLoader.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/game/objects/Dirty.h"
#include "src/game/objects/LightFXDirector.h"
#include "src/game/objects/Water.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"
#include "src/ui/GameResources.h"
#include "src/util/Bender.h"

namespace Fen {

namespace {
// The boat and its cranes are drawn over the water strip.
constexpr float kBoatDepth = 20.0f;
// The murk lies over the level's items, under the water strip.
constexpr float kMurkDepth = 5.0f;
} // namespace

GameLevel::GameLevel(int viewWidth, int viewHeight, uint32_t seed)
    : mViewWidth(viewWidth), mViewHeight(viewHeight), mSeed(seed),
      mMouseX(viewWidth / 2.0f), mMouseY(viewHeight / 2.0f + 100) {}

GameLevel::~GameLevel() { DeleteAllObjects(); }

void GameLevel::SetViewSize(int width, int height) {
    mViewWidth = width, mViewHeight = height;
    if (mWater) mWater->mViewWidth = width;
}

void GameLevel::DeleteAllObjects() {
    Level::DeleteAllObjects();
    // The pointers are nulled so they do not dangle and so that CreateFixedObjects makes new
    // objects.
    mWater = nullptr;
    mLights = nullptr;
    mDirty = nullptr;
    mBoat = nullptr;
}

void GameLevel::Reset() {
    DeleteAllObjects();
    mLoaded = false;
    mNightVision = false;
    mHasProjector = false;
    mNight.SetCleanLight(false);
    mSonar.Start(false);
    mSonar.SetHiddenKinds({});
    mScroll = 0;
}

void GameLevel::CreateFixedObjects(const std::string& name) {
    // Each fixed object is made only when missing; after Reset all are missing, so every load gets
    // fresh ones.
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
    if (!mDirty) {
        mDirty = new Dirty(&mHolder);
        mDirty->mScroll = &mScroll;
        mDirty->mZOrder = kMurkDepth;
        mDirty->ResortByZOrder();
        mDirty->SetEffectName(mDirtyKind);
    }
}

void GameLevel::PlaceFixedObjects() {
    mWater->mX = 0;
    // The water sits at the water line less its top offset and spans the current view width.
    mWater->mY = mWaterLine - mWater->mTopOffset;
    mWater->mViewWidth = mViewWidth;
    mWater->mHScale = 0.7f;
    if (mNightVision) {
        mNight.MakeBeamMask();
        Image* spot = IMAGE_LOOP;
        // Without the shared loop image a copy is loaded from disk and owned by this level in
        // mOwnSpot.
        if (!spot) {
            mOwnSpot.reset(LoadImageFile("data\\images\\loop", true));
            spot = mOwnSpot.get();
        }
        mNight.SetSpotImage(spot);
    }
    // mLoaded has to be set before CreateBoat, which does nothing on a level that has not been
    // placed.
    mLoaded = true;
    CreateBoat();
}

void GameLevel::CreateBoat() {
    // Until the level is placed and a boat kind is set, only the settings are kept;
    // PlaceFixedObjects calls back here.
    if (!mLoaded || mBoatKind.empty()) return;
    if (mBoat) {
        delete mBoat;
        mBoat = nullptr;
    }
    if (!mRopeStrip) {
        // The rope strip is made once and shared by the cranes of every boat built afterwards.
        mRopeStrip = std::make_unique<BendedSet>();
        mRopeStrip->SetParams("rope");
    }
    mBoat = new Boat(&mHolder);
    mBoat->mScroll = &mScroll;
    mBoat->mZOrder = kBoatDepth;
    mBoat->ResortByZOrder();
    mBoat->Load(mBoatKind, mBoatSpeed, mHookSpeed);
    // A position from SetBoatPos survives rebuilds: each new boat is fixed there again.
    if (mHasBoatPos) mBoat->SetFixed(mBoatX, mBoatY);
    for (const auto& crane : mBoat->Cranes()) crane->SetRopeStrip(mRopeStrip.get());
    mBoat->mShowHookBoxes = mDesignAid;
}

bool GameLevel::Load(const std::string& name, PFILE* file) {
    Reset();
    CreateFixedObjects(name);
    // Placement runs even when the base load fails; only the returned result reports the failure.
    bool ok = Level::Load(name, file);
    PlaceFixedObjects();
    return ok;
}

bool GameLevel::XMLLoad(const std::string& name, const tinyxml2::XMLElement* root) {
    Reset();
    CreateFixedObjects(name);
    bool ok = Level::XMLLoad(name, root);
    // Only the exact value "1" turns night vision on; Reset has already turned it off.
    if (GetXmlAttr(root, "is_night_vision", "0") == "1") {
        mNightVision = true;
        mNight.LoadFrames();
    }
    PlaceFixedObjects();
    return ok;
}

void GameLevel::SetBoatSettings(const std::string& boat, float boatSpeed, float hookSpeed) {
    mBoatKind = boat;
    mBoatSpeed = boatSpeed;
    // A hook speed of 0 is taken as 1.0.
    mHookSpeed = hookSpeed == 0 ? 1.0f : hookSpeed;
    CreateBoat();
}

void GameLevel::SetBoatPos(float x, float y) {
    mHasBoatPos = true;
    mBoatX = x, mBoatY = y;
    if (mBoat) mBoat->SetFixed(x, y);
}

void GameLevel::SetDirtyKind(const std::string& kind) {
    mDirtyKind = kind;
    if (mDirty) mDirty->SetEffectName(kind);
}

void GameLevel::Silence() {
    if (mBoat) mBoat->StopMotor();
}

void GameLevel::SetDesignAid(bool on) {
    mDesignAid = on;
    if (mBoat) mBoat->mShowHookBoxes = on;
}

void GameLevel::MarkResources() {
    // Marks the animation resource of each object in the level, then lets the boat mark its own.
    for (GameObject* o : Objects())
        if (AnimInstance* anim = o->Animation())
            if (AnimRes* res = anim->Resource()) res->Mark();
    if (mBoat) mBoat->MarkResources();
}

void GameLevel::Draw(Graphics& g) {
    Level::Draw(g);
    if (mNightVision) {
        // Without a boat to carry the searchlight it stands at the middle of the water line.
        const float px = mHasProjector ? mProjectorX : mViewWidth / 2.0f;
        // Without a projector the light sits 40 pixels above the water line; with a view 800 wide
        // it stands at x 400.
        const float py = mHasProjector ? mProjectorY : float(mWaterLine) - 40;
        mNight.Draw(g, px, py, mMouseX, mMouseY, mViewWidth, mViewHeight);
    }
    // The sonar sees through murk and darkness alike.
    mSonar.Draw(g);
}

} // namespace Fen
