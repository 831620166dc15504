/*
 * A crane hanging from the boat, driven by a three-state machine. In READY it swings between its
 * angle limits. Fire sends it GOING_DOWN, lengthening the rope. It switches to COMING_BACK when it
 * hooks an item, meets an obstacle or creature, or nears a screen edge. It turns READY when the
 * rope is back at minimum length, reporting the catch to the level's listener. ComputeHook turns
 * angle and length into the hook position and box that HitTest, CheckEdges and the effects use.
 * The boat's counters change only through SetState. When two cranes share one item, the second
 * follows it instead of reeling.
 */
#include "src/game/objects/BoatWeapon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "framework/files/IniDocument.h"
#include "framework/files/ProcessLog.h"
#include "framework/util/Random.h"
#include "src/audio/Sounds.h"
#include "src/game/GameLevel.h"
#include "src/game/LevelListener.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/cGlobalParticles.h"
#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"

namespace Fen {

namespace {

// One full turn in radians, the range of the swing phase.
constexpr float kTwoPi = 6.28318530718f;
// The glow changes by 5 per second, so it goes from 0 to 1 in 0.2 seconds.
constexpr float kGlowSpeed = 5.0f;
// Reeling is 1.5 times faster when two holders carry an item that is not dragged by two.
constexpr float kTwoHolders = 1.5f;

// Empty tags from the kind file mean silence.
void PlaySound(const std::string& tag) {
    if (!tag.empty()) Sounds::Instance().Play(tag);
}

// Empty names give null, and the crane then draws and hovers without that picture.
std::unique_ptr<AnimInstance> CranePicture(const std::string& file) {
    if (file.empty()) return nullptr;
    return std::make_unique<AnimInstance>(GetAnimRes("data\\boat\\" + file, true));
}

// Sound tags the game knows (game.ini [sounds]), read once.
bool SoundTagKnown(const std::string& tag) {
    // The set is built from the [sounds] key names on the first call only; later calls reuse it.
    static std::set<std::string> tags = [] {
        IniDocument ini;
        ini.LoadFromPak("data\\game.ini");
        const std::vector<std::string> keys = ini.GetKeyNames("sounds");
        return std::set<std::string>(keys.begin(), keys.end());
    }();
    return tags.count(tag) != 0;
}

// An item sounds like what it is mostly made of: the tag named after its heaviest
// material, when the game has such a sound.
void PlayMaterialSound(const Dragable& item) {
    // Picks the material with the largest amount; on a tie the first one wins. It plays only when
    // its name is a known tag.
    if (!item.mBlock || item.mBlock->mMaterials.empty()) return;
    auto heaviest = std::max_element(item.mBlock->mMaterials.begin(), item.mBlock->mMaterials.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
    if (SoundTagKnown(heaviest->first)) Sounds::Instance().Play(heaviest->first);
}

// From 0 towards 1 with step 0.3 the value goes 0.3, 0.6, 0.9, then 1.
void MoveTowards(float& value, float target, float step) {
    if (std::fabs(target - value) >= step) value += target > value ? step : -step;
    else value = target;
}

} // namespace

// Each crane starts at its own random point of the swing, so cranes do not move in step.
BoatWeapon::BoatWeapon(Boat* boat, int index) : mBoat(boat), mIndex(index) {
    mSwingPhase = RandomFloat(0.0f, kTwoPi);
    while (mSwingPhase >= kTwoPi) mSwingPhase -= kTwoPi;
}

// Frees any net effect still attached.
BoatWeapon::~BoatWeapon() { StopEffect(); }

// Weights are clamped to 0..100: 0 gives 1, 50 gives 0.65, and 100 or more gives 0.3, the slowest
// reeling.
float BoatWeapon::WeightFactorOf(float weight) {
    const float w = std::clamp(weight, 0.0f, 100.0f);
    return 0.3f + 0.7f * (1.0f - w / 100.0f);
}

// The arm is drawn at mount + BasePos, and the rope hangs from mount + RopePos.
bool BoatWeapon::Load(const std::string& kind, float mountX, float mountY) {
    mArmPos[0] = mPivot[0] = mountX;
    mArmPos[1] = mPivot[1] = mountY;
    const std::string path = "data\\boat\\" + kind + ".ini";
    IniDocument ini;
    if (kind.empty() || !ini.LoadFromPak(path)) {
        FEN_LOG_ERROR("Can't load file: \"%s\"", path.c_str());
        Pose(mAngle, mLength);
        return false;
    }
    mSoundFire = ini.GetValue("crane", "SoundFire");
    mSoundGoBackEmpty = ini.GetValue("crane", "SoundGoBackEmpty");
    mSoundGoBackTrash = ini.GetValue("crane", "SoundGoBackTrash");
    const std::string speed = ini.GetValue("crane", "speed");
    mSpeed = speed.empty() ? kDefaultSpeed : float(std::atof(speed.c_str()));
    mArm = CranePicture(ini.GetValue("crane", "Image"));
    const auto base = ini.GetFloatPair("crane", "BasePos");
    const auto rope = ini.GetFloatPair("crane", "RopePos");
    mArmPos[0] += base.first, mArmPos[1] += base.second;
    mPivot[0] += rope.first, mPivot[1] += rope.second;
    mHook = CranePicture(ini.GetValue("hook", "Image"));
    const auto hookBase = ini.GetFloatPair("hook", "BasePos");
    const auto collision = ini.GetFloatPair("hook", "CollisionPos");
    mHookBase[0] = hookBase.first, mHookBase[1] = hookBase.second;
    mHookCollision[0] = collision.first, mHookCollision[1] = collision.second;
    const float radius = float(std::atof(ini.GetValue("hook", "CollisionCircSize").c_str()));
    if (radius > 0) {
        mRadius = radius;
    } else {
        FEN_LOG_ERROR("Crane kind \"%s\": no \"CollisionCircSize\", the hook catches within %g pixels",
                      kind.c_str(), double(mRadius));
    }
    Pose(mAngle, mLength);
    return true;
}

// Maps sin onto the limits: limits 0.2 and 1.0 at phase 0 give 0.6.
float BoatWeapon::SwingAngle() const {
    return mMinAngle + (std::sin(mSwingPhase) + 1) / 2 * (mMaxAngle - mMinAngle);
}

// Resets without SetState, so the boat's counters and the listener are not called. Boat::Start
// resets the counters itself.
void BoatWeapon::ResetToReady() {
    StopEffect();
    mState = STATE_READY;
    mItem = nullptr;
    mSecondHolder = mPartner = mHelped = mEntering = false;
    mBoost = mWeightFactor = mRopeAlpha = 1.0f;
    mTurnLength = 0;
    mGlow = mBend = 0;
    Pose(SwingAngle(), mMinLength);
}

// Setting the last angle too means no bend is computed from the jump.
void BoatWeapon::Pose(float angle, float length) {
    mAngle = mTargetAngle = mLastAngle = angle;
    mLength = length;
    ComputeHook();
}

// --- states --------------------------------------------------------------------------------

void BoatWeapon::Fire() {
    // Firing is allowed only from READY; other states log and ignore the call.
    if (mState != STATE_READY) {
        ProcessLog::ErrorAt(__FILE__, __DATE__ " " __TIME__, "void __thiscall Fen::BoatWeapon::Fire(void)",
                            __LINE__, "Try fire when weapon is not ready");
        return;
    }
    SetState(STATE_GOING_DOWN);
}

// Setting the current state again is logged and ignored, so the enter actions never run twice.
void BoatWeapon::SetState(EWeaponState state) {
    if (state == mState) {
        ProcessLog::ErrorAt(__FILE__, __DATE__ " " __TIME__,
                            "void __thiscall Fen::BoatWeapon::SetState(enum Fen::BoatWeapon::EWeaponState)",
                            __LINE__, "Try to set the same state");
        return;
    }
    const EWeaponState before = mState;
    mState = state;
    switch (state) {
    case STATE_READY: EnterReady(); break;
    case STATE_GOING_DOWN: EnterGoingDown(); break;
    case STATE_COMING_BACK:
        if (before == STATE_GOING_DOWN) mBoat->OnCraneTurned();
        EnterComingBack();
        break;
    }
}

// Tells the boat this crane is in and clears the partner flag on the others. The listener gets the
// catch with the hook position and turn length, and the item is released before being collected.
// An empty return is reported only when no partner took the item.
void BoatWeapon::EnterReady() {
    mBoost = 1.0f;
    mBoat->OnCraneReady();
    for (const auto& crane : mBoat->Cranes())
        if (crane.get() != this) crane->SetPartner(false);
    mRopeAlpha = 1.0f;
    if (mArm) mArm->mPlaying = false;
    if (mHook) mHook->mPlaying = true, mHook->mReverse = true;
    StopEffect();
    LevelListener* listener = mBoat->Listener();
    if (mItem) {
        Dragable* item = mItem;
        if (listener) listener->OnItemCollected(mHookPos[0], mHookPos[1], item, mTurnLength, mPartner, mIndex);
        PlaySound("CollectTrash");
        item->Released();
        item->Collected();
    } else if (!mHelped && listener) {
        listener->OnCraneEmpty(mIndex);
    }
    mItem = nullptr;
    mHelped = false;
    mTurnLength = 0;
}

// The boat counts the crane as out and down before the arm animation and sound start.
void BoatWeapon::EnterGoingDown() {
    StopEffect();
    mSecondHolder = mPartner = mHelped = false;
    mEntering = true;
    mRopeAlpha = 1.0f;
    mBoat->OnCraneFired(*this);
    if (mArm) mArm->mPlaying = true, mArm->mReverse = true;
    PlaySound(mSoundFire);
}

// The length at turning is kept for the catch report.
void BoatWeapon::EnterComingBack() {
    mTurnLength = mLength;
    mEntering = false;
    mRopeAlpha = 0.8f;
    if (mArm) mArm->mPlaying = true, mArm->mReverse = false;
    if (mItem) {
        if (mHook) mHook->mPlaying = true, mHook->mReverse = false;
        PlaySound(mSoundGoBackTrash);
        mWeightFactor = WeightFactorOf(mItem->mBlock ? mItem->mBlock->Weight() : 0.0f);
    } else {
        mWeightFactor = 1.0f;
        PlaySound(mSoundGoBackEmpty);
    }
}

// --- catching ------------------------------------------------------------------------------

bool BoatWeapon::HitTest(GameObject& object, float* x, float* y) const {
    // A quick box test first, then points on the hook's circle are tested against the object's
    // opaque pixels.
    const float* r = object.mScreenRect;
    if (mHookBox[0] > r[0] + r[2] || mHookBox[2] < r[0] || mHookBox[1] > r[1] + r[3] || mHookBox[3] < r[1])
        return false;
    // Radius 12 samples 12 points 30° apart. Small radii still get 5, at 72°.
    const int n = std::max(int(mRadius), 5);
    for (int k = 0; k < n; ++k) {
        const float a = float(k) * kTwoPi / float(n);
        const float px = mHookPos[0] + mRadius * std::sin(a), py = mHookPos[1] + mRadius * std::cos(a);
        // Only an alpha above 128 counts as a touch. The touching point is returned when asked.
        if (object.GetAlphaAt(int(std::floor(px)), int(std::floor(py))) > 128) {
            if (x) *x = px;
            if (y) *y = py;
            return true;
        }
    }
    return false;
}

bool BoatWeapon::TryCatch(Dragable* item, const Equipment& equipment) {
    // Only a descending crane catches, and never a collected item or a generator. The result is
    // true only when the item is hooked.
    if (mState != STATE_GOING_DOWN || !item || item->mCollected || item->mIsGenerator) return false;
    if (!HitTest(*item)) return false;
    switch (item->ItemType()) {
    case ITEM_GARBAGE:
        PlayMaterialSound(*item);
        Hook(item);
        return true;
    case ITEM_OBSTACLE:
        // With the titan claw the obstacle does not stop the hook, which goes on down.
        if (equipment.Has(TitanClaw)) return false;
        PlaySound("obstacle");
        SetState(STATE_COMING_BACK);
        return false;
    case ITEM_LIVING:
        if (equipment.Has(SafeNet)) {
            StopEffect();
            mEffect = cGlobalParticles::Instance().SpawnEffect("net", false, true);
            if (mEffect) {
                mEffect->SetLoop(true);
                mEffect->StartAt(item->ScreenCentreX(), item->ScreenCentreY());
            }
            PlaySound("get_living");
            Hook(item);
            return true;
        }
        // Without the net a creature is not taken: the boat is scared and the crane returns empty.
        item->DropTarget();
        PlaySound("living");
        if (LevelListener* listener = mBoat->Listener()) listener->OnCreatureHit();
        mBoat->Scare();
        if (EffectHandle* bubbles = cGlobalParticles::Instance().SpawnEffect("bubble2", true, false))
            bubbles->StartAt(mHookPos[0], mHookPos[1]);
        SetState(STATE_COMING_BACK);
        return false;
    default:
        return false;
    }
}

// An item already held by one holder makes this crane the second holder, and the other cranes
// become partners.
void BoatWeapon::Hook(Dragable* item) {
    mItem = item;
    if (item->mHolders >= 1) {
        mSecondHolder = true;
        for (const auto& crane : mBoat->Cranes())
            if (crane.get() != this) crane->SetPartner(true);
    }
    item->Hooked();
    // The item keeps this offset from the hook while it is carried.
    mItemOffset[0] = item->mScreenRect[0] - mHookPos[0];
    mItemOffset[1] = item->mScreenRect[1] - mHookPos[1];
    SetState(STATE_COMING_BACK);
}

// Releases the item and clears the hold. The state stays COMING_BACK, so the empty rope reels in.
void BoatWeapon::LetGo() {
    if (mItem) mItem->Released();
    mItem = nullptr;
    StopEffect();
}

// Only the left, right and bottom edges turn the crane back, when its hook box comes within kEdge
// of them.
void BoatWeapon::CheckEdges(int screenWidth, int screenHeight) {
    if (mState != STATE_GOING_DOWN) return;
    if (mHookBox[0] <= kEdge || mHookBox[2] >= float(screenWidth) - kEdge || mHookBox[3] >= float(screenHeight) - kEdge)
        SetState(STATE_COMING_BACK);
}

// Frees the effect handle and clears it, so later calls do nothing.
void BoatWeapon::StopEffect() {
    if (!mEffect) return;
    mEffect->Stop();
    cGlobalParticles::Instance().DestroyHandle(mEffect);
    mEffect = nullptr;
}

// --- update --------------------------------------------------------------------------------

void BoatWeapon::Update(float dt) {
    // Animations advance first, so the states below see this frame's pictures.
    if (mArm) mArm->Update(dt);
    if (mHook) mHook->Update(dt);
    // A scared boat halves only the descent speed.
    const float f = mBoat->IsScared() ? 0.5f : 1.0f;
    bool carry = false;
    switch (mState) {
    case STATE_READY:
        // The phase wraps at 2π, and the angle then turns towards the swing at kTurnSpeed.
        mSwingPhase += mSwingSpeed * dt;
        if (mSwingPhase >= kTwoPi) mSwingPhase -= kTwoPi;
        mTargetAngle = SwingAngle();
        break;
    // The rope grows at mBoatFactor × mSpeed per second, halved while scared.
    case STATE_GOING_DOWN: mLength += mBoatFactor * f * mSpeed * dt; break;
    case STATE_COMING_BACK: {
        // A partner brought the shared item aboard, or it was let go: nothing to hold.
        if (mItem && (mItem->mCollected || !mItem->mHeld)) {
            // If a partner collected the item, this crane was helped and will not report an empty
            // return.
            mHelped = mItem->mCollected;
            mItem = nullptr;
            StopEffect();
        }
        // m scales reeling, and reel turns off while this crane only follows a shared item.
        float m = 1.0f;
        bool reel = true;
        // This crane carries the item when it is the first holder and the item is not held by two,
        // or has two holders.
        if (mItem && !mSecondHolder && (!mItem->mDraggedBy2 || mItem->mHolders >= 2)) {
            if (mItem->mHolders >= 2 && !mItem->mDraggedBy2) m = kTwoHolders;
            carry = true;
        } else if (mItem) {
            FollowItem();
            reel = false;
        }
        if (reel) {
            // Speed 200, weight factor 0.65, mBoatFactor 1 and dt 0.1 shorten the rope by 13
            // pixels; a click's boost doubles that.
            mLength -= mBoatFactor * m * mBoost * mWeightFactor * mSpeed * dt;
            // The rope stops at its minimum length, and the crane turns READY there.
            if (mLength <= mMinLength) {
                mLength = mMinLength;
                carry = false;
                // The catch is reported where the hook is now, back at the boat.
                ComputeHook();
                SetState(STATE_READY);
            }
        }
        break;
    }
    }
    // The angle turns towards its target at kTurnSpeed, with no overshoot.
    MoveTowards(mAngle, mTargetAngle, kTurnSpeed * dt);
    ComputeHook();
    // A carried item is placed from the new hook position, so it moves with the rope.
    if (carry && mItem) mItem->PlaceOnScreen(mHookPos[0] + mItemOffset[0], mHookPos[1] + mItemOffset[1]);
    if (mEffect && mItem) mEffect->MoveTo(mItem->ScreenCentreX(), mItem->ScreenCentreY(), true);

    // The splash plays once per descent, when the hook first reaches kEnterDepth below the water
    // line.
    if (mState == STATE_GOING_DOWN && mEntering && mHookPos[1] >= float(mWaterLine) + kEnterDepth) {
        mEntering = false;
        // The splash sits 20 pixels past the rope's end along the rope.
        const float along = mLength + 20;
        if (EffectHandle* splash = cGlobalParticles::Instance().SpawnEffect("Garpun", true, false))
            splash->StartAt(ScreenX(mPivot[0]) + along * std::sin(mAngle), ScreenY(mPivot[1]) + along * std::cos(mAngle));
        PlaySound("Splash");
    }
    // The glow shows only while hovering over a returning, unboosted crane, the case where a click
    // can still boost it.
    MoveTowards(mGlow, mHover && mState == STATE_COMING_BACK && mBoost == 1.0f ? 1.0f : 0.0f, kGlowSpeed * dt);

    // The rope bows against its swing, as a rope with a weight on it does.
    if (dt > 0) {
        // The swing rate in radians per second. At 0.5 the target bend is -0.2; it is clamped to
        // ±0.35 and reached at 1 per second.
        const float swing = (mAngle - mLastAngle) / dt;
        MoveTowards(mBend, std::clamp(-0.4f * swing, -0.35f, 0.35f), 1.0f * dt);
    }
    // Kept after every update for the next frame's swing rate.
    mLastAngle = mAngle;
}

void BoatWeapon::FollowItem() {
    // Where the hook holds the item, and the rope that reaches it from the pivot.
    const float hx = mItem->mScreenRect[0] - mItemOffset[0], hy = mItem->mScreenRect[1] - mItemOffset[1];
    // The rope's reach from the pivot on screen, for the hook point that would hold the item where
    // it is now.
    const float dx = hx - ScreenX(mPivot[0]), dy = hy - ScreenY(mPivot[1]);
    // Arguments are (dx, dy) because ComputeHook puts x on sin and y on cos, with angle 0 hanging
    // straight down.
    const float toward = std::atan2(dx, dy);
    // The rope is shorter than the reach by the hook's drop from its base to its catching point.
    const float below = mHookCollision[1] - mHookBase[1];
    mAngle = mTargetAngle = std::clamp(toward, mMinAngle, mMaxAngle);
    // The length never drops below the minimum.
    mLength = std::max(mMinLength, std::sqrt(dx * dx + dy * dy) - below);
    // A single holder lets go when the item lies at or past a swing limit, or beyond
    // kMaxFollowLength.
    if (!mSecondHolder && (toward <= mMinAngle || toward >= mMaxAngle || mLength >= kMaxFollowLength)) LetGo();
}

// Turns boat-relative x into screen x using the boat's current place.
float BoatWeapon::ScreenX(float boatX) const { return mBoat->ScreenX() + boatX; }
float BoatWeapon::ScreenY(float boatY) const { return mBoat->ScreenY() + boatY; }

// The rope end is kept relative to the boat, while the hook position and box are on screen.
void BoatWeapon::ComputeHook() {
    const float s = std::sin(mAngle), c = std::cos(mAngle);
    mRopeEnd[0] = mPivot[0] + mLength * s;
    mRopeEnd[1] = mPivot[1] + mLength * c;
    // The offset from hook base to catching point, pushed down the rope by its length.
    const float ox = mHookCollision[0] - mHookBase[0];
    const float oy = mHookCollision[1] - mHookBase[1] + mLength;
    // Rotates that offset by the rope angle about the pivot's screen point.
    mHookPos[0] = ScreenX(mPivot[0]) + oy * s + ox * c;
    mHookPos[1] = ScreenY(mPivot[1]) + oy * c - ox * s;
    mHookBox[0] = mHookPos[0] - mRadius;
    mHookBox[1] = mHookPos[1] - mRadius;
    mHookBox[2] = mHookPos[0] + mRadius;
    mHookBox[3] = mHookPos[1] + mRadius;
}

// --- mouse ---------------------------------------------------------------------------------

MemoryImage* BoatWeapon::ArmImage() const { return mArm ? mArm->CurrentImage() : nullptr; }

// The test is in the arm picture's own coordinates, measured from the arm's top-left on screen.
bool BoatWeapon::UpdateHover(int x, int y) {
    mHover = false;
    MemoryImage* arm = ArmImage();
    if (!arm) return false;
    // The arm is thin: a point within a few pixels of it counts.
    constexpr int kReach = 3;
    // Floors the arm's screen position to whole pixels, so the test matches where Blit draws the
    // arm.
    const int ax = x - int(std::floor(ScreenX(mArmPos[0]))), ay = y - int(std::floor(ScreenY(mArmPos[1])));
    // Scans the 7 × 7 square around the point. Break leaves the inner loop, and !mHover ends the
    // outer one.
    for (int j = ay - kReach; j <= ay + kReach && !mHover; ++j)
        for (int i = ax - kReach; i <= ax + kReach; ++i)
            if (i >= 0 && j >= 0 && i < arm->GetWidth() && j < arm->GetHeight() && (arm->GetPixel(i, j) >> 24) > 128) {
                mHover = true;
                break;
            }
    return mHover;
}

// Doubles the reeling speed of a returning crane once per trip; EnterReady sets the boost back to
// 1.
bool BoatWeapon::Click(int x, int y) {
    UpdateHover(x, y);
    // A second click, or a click on a crane that is not returning, is not taken.
    if (!mHover || mState != STATE_COMING_BACK || mBoost != 1.0f) return false;
    mBoost = 2.0f;
    return true;
}

} // namespace Fen
