#pragma once
// BoatWeapon: one crane of the boat, an arm on the deck with a rope and a hook. While ready
// the hook swings between two angles; fired, the rope pays out along the angle until the
// hook touches something or nears the screen's edge, then it reels in, bringing aboard
// what it caught. Owned by its Boat; positions on the boat are from the boat's top left.
#include <memory>
#include <string>

#include "src/progress/Equipment.h"

namespace Fen {

class AnimInstance;
class BendedSet;
class Boat;
class Dragable;
class EffectHandle;
class GameObject;
class Graphics;
class MemoryImage;

class BoatWeapon {
public:
    enum EWeaponState { STATE_READY = 0, STATE_GOING_DOWN = 1, STATE_COMING_BACK = 2 };

    static constexpr float kMinLength = 80.0f;
    static constexpr float kMaxFollowLength = 800.0f;
    static constexpr float kDefaultSpeed = 500.0f;
    static constexpr float kDefaultLimit = 0.5235988f;  // 30 degrees
    static constexpr float kTurnSpeed = 1.5f;           // radians per second
    static constexpr float kEdge = 20.0f;               // pixels off the screen's sides and bottom
    static constexpr float kEnterDepth = 70.0f;         // below the water line

    BoatWeapon(Boat* boat, int index);
    ~BoatWeapon();
    BoatWeapon(const BoatWeapon&) = delete;
    BoatWeapon& operator=(const BoatWeapon&) = delete;

    // Reads the crane kind "data\\boat\\" + kind + ".ini"; the mount point moves the arm and
    // the rope's pivot. A missing file is logged and leaves a crane of default values.
    bool Load(const std::string& kind, float mountX, float mountY);
    void SetLimits(float minAngle, float maxAngle) { mMinAngle = minAngle, mMaxAngle = maxAngle; }
    void MultiplySpeed(float factor) { mSpeed *= factor; }
    void SetWaterLine(int waterLine) { mWaterLine = waterLine; }
    // The bent rope pictures it draws its rope with (owned by the level).
    void SetRopeStrip(BendedSet* strip) { mRopeStrip = strip; }

    // Pays the rope out; only a ready crane fires (anything else is logged).
    void Fire();
    void SetState(EWeaponState state);
    EWeaponState GetState() const { return mState; }
    bool IsReady() const { return mState == STATE_READY; }
    bool IsGoingDown() const { return mState == STATE_GOING_DOWN; }

    // Offered by the level while the hook goes down; true when the crane took the item.
    bool TryCatch(Dragable* item, const Equipment& equipment);
    // Whether the catching circle touches an opaque pixel of the object's picture; the
    // first touching point goes to (x, y) when given.
    bool HitTest(GameObject& object, float* x = nullptr, float* y = nullptr) const;
    // Turns back, empty, when the hook nears the screen's sides or bottom.
    void CheckEdges(int screenWidth, int screenHeight);

    void Update(float dt);
    // The arm (behind the boat's rail and flags).
    void DrawBody(Graphics& g);
    // The rope and the hook.
    void DrawRope(Graphics& g);
    // The catching box and circle (shown while the level-design aid is on).
    void DrawDesignAid(Graphics& g);

    // Mouse over the arm (its opaque pixels); the result is the new hover state.
    bool UpdateHover(int x, int y);
    void ClearHover() { mHover = false; }
    bool IsHover() const { return mHover; }
    // A click over the arm of a crane coming back reels it in twice as fast; true when the
    // click was taken.
    bool Click(int x, int y);

    int Index() const { return mIndex; }
    Boat* GetBoat() const { return mBoat; }
    Dragable* Item() const { return mItem; }
    float Length() const { return mLength; }
    float Angle() const { return mAngle; }
    float TargetAngle() const { return mTargetAngle; }
    float MinAngle() const { return mMinAngle; }
    float MaxAngle() const { return mMaxAngle; }
    float Speed() const { return mSpeed; }
    float Radius() const { return mRadius; }
    float WeightFactor() const { return mWeightFactor; }
    float Boost() const { return mBoost; }
    float Glow() const { return mGlow; }
    float TurnLength() const { return mTurnLength; }
    // Where the swing is in its cycle (radians) and how fast it goes (radians a second).
    float SwingPhase() const { return mSwingPhase; }
    float SwingSpeed() const { return mSwingSpeed; }
    // The arm picture's top left, from the boat's top left.
    float ArmX() const { return mArmPos[0]; }
    float ArmY() const { return mArmPos[1]; }
    bool IsSecondHolder() const { return mSecondHolder; }
    bool HasPartner() const { return mPartner; }
    // The catching circle's centre on the screen.
    float HookX() const { return mHookPos[0]; }
    float HookY() const { return mHookPos[1]; }
    // Its box: left, top, right, bottom.
    const float* HookBox() const { return mHookBox; }
    // The rope's pivot and end, from the boat's top left.
    float PivotX() const { return mPivot[0]; }
    float PivotY() const { return mPivot[1]; }
    float RopeEndX() const { return mRopeEnd[0]; }
    float RopeEndY() const { return mRopeEnd[1]; }
    float RopeAlpha() const { return mRopeAlpha; }
    // The sounds it plays, from its kind file.
    const std::string& SoundFire() const { return mSoundFire; }
    AnimInstance* ArmAnimation() const { return mArm.get(); }
    AnimInstance* HookAnimation() const { return mHook.get(); }

    // The weight factor of an item weighing `weight`: 0.3 + 0.7 x (1 - w / 100), w in 0..100.
    static float WeightFactorOf(float weight);

    // Set by another crane that took this crane's item too.
    void SetPartner(bool partner) { mPartner = partner; }
    // Ready at the start of a level: the shortest rope at the swing's angle, nothing held.
    void ResetToReady();
    // For tests and tools: the rope's angle and length.
    void Pose(float angle, float length);

private:
    void EnterReady();
    void EnterGoingDown();
    void EnterComingBack();
    void Hook(Dragable* item);
    void LetGo();
    void UpdateComingBack(float dt);
    void FollowItem();
    void ComputeHook();
    float ScreenX(float boatX) const;
    float ScreenY(float boatY) const;
    void StopEffect();
    MemoryImage* ArmImage() const;
    float SwingAngle() const;

    Boat* mBoat;
    int mIndex;
    EWeaponState mState = STATE_READY;
    std::unique_ptr<AnimInstance> mArm, mHook;
    BendedSet* mRopeStrip = nullptr;
    float mRopeAlpha = 1.0f;
    std::string mSoundFire, mSoundGoBackEmpty, mSoundGoBackTrash;
    float mArmPos[2] = {0, 0};
    float mPivot[2] = {0, 0};
    float mHookBase[2] = {0, 0};
    float mHookCollision[2] = {0, 0};
    float mRopeEnd[2] = {0, 0};
    float mRadius = 10.0f;
    float mMinLength = kMinLength;
    float mLength = kMinLength;
    float mHookPos[2] = {0, 0};
    float mHookBox[4] = {0, 0, 0, 0};
    float mSwingPhase = 0;
    float mMinAngle = -kDefaultLimit, mMaxAngle = kDefaultLimit;
    float mAngle = 0, mTargetAngle = 0;
    float mSwingSpeed = 1.0f;
    float mSpeed = kDefaultSpeed;
    float mWeightFactor = 1.0f;
    float mBoatFactor = 1.0f;
    float mBoost = 1.0f;
    Dragable* mItem = nullptr;
    float mItemOffset[2] = {0, 0};
    float mTurnLength = 0;
    bool mSecondHolder = false;
    bool mPartner = false;
    // It helped another crane bring its item aboard: nothing to report when it is back.
    bool mHelped = false;
    int mWaterLine = 126;
    bool mEntering = false;
    bool mHover = false;
    float mGlow = 0;
    float mBend = 0;     // how far the rope bows, radians
    float mLastAngle = 0;
    EffectHandle* mEffect = nullptr;
};

} // namespace Fen
