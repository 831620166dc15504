#pragma once
// Boat: the player's work boat. It moves left and right along the water line towards the
// place it was sent to, carries its cranes, flags, rail, exhaust and searchlight, plays its
// motor while it moves, and keeps count of the cranes that are out.
#include <memory>
#include <string>
#include <vector>

#include "src/game/objects/GameObject.h"

namespace Fen {

class AnimInstance;
class BoatWeapon;
class EffectHandle;
class GameLevel;
class LevelListener;

class Boat : public GameObjectDer<GameObject, Boat> {
public:
    static constexpr const char* kClassName = "Boat";
    static constexpr float kEndMargin = 30.0f;  // the boat keeps this far from the level's ends
    static constexpr float kScareTime = 5.0f;

    explicit Boat(MultiTypeHolder* holder);
    ~Boat() override;

    // Reads the kind "data\\boat\\" + kind + ".ini" ("kind" or "kind,min,max" with the
    // cranes' swing limits in degrees) and its cranes. A missing file is logged and leaves
    // a boat without picture or cranes.
    bool Load(const std::string& kindText, float boatSpeed, float hookSpeed);
    // "BoatPos": the boat stays at this place.
    void SetFixed(float x, float y);

    // Placement at the start of the level (also what OnLevelStart does).
    void Start();
    void OnLevelStart() override { Start(); }
    // Sends the boat so that its centre comes to the world x `centreX`.
    void MoveTo(float centreX);
    void Update(float dt) override;
    void Draw(Graphics& g) override;

    // Fires crane `index` (0: left button, 1: right button); false when there is none.
    bool Fire(int index);
    const std::vector<std::unique_ptr<BoatWeapon>>& Cranes() const { return mCranes; }
    int CraneCount() const { return int(mCranes.size()); }
    BoatWeapon* Crane(int index) const;

    // The crane bookkeeping (called by the cranes).
    void OnCraneFired(BoatWeapon& crane);
    void OnCraneTurned();
    void OnCraneReady();
    void StopMotor() { SetMotor(false); }
    // A creature was hit without the net: the cranes go down at half speed for a while.
    void Scare() { mScareTime = kScareTime; }
    bool IsScared() const { return mScareTime > 0; }

    // Whether the boat has not reached the place it was sent to.
    bool IsMoving() const { return !mFixed && mX != mTargetX; }
    float CentreX() const { return mX + mWidth / 2; }
    float ScreenX() const { return mScreenRect[0]; }
    float ScreenY() const { return mScreenRect[1]; }
    // The searchlight's point on the screen (boat's place + "LightPos").
    bool HasLight() const { return mHasLight; }
    float LightScreenX() const { return mScreenRect[0] + mLightPos[0]; }
    float LightScreenY() const { return mScreenRect[1] + mLightPos[1]; }
    GameLevel* PlayLevel() const;
    LevelListener* Listener() const;
    const std::string& Kind() const { return mKind; }
    // Marks the pictures of the boat and its cranes as wanted.
    void MarkResources();

    float mTargetX = 0;
    float mSpeed = 0;       // pixels per second; 0: the boat stays
    float mHookSpeed = 1;   // multiplies every crane's speed
    int mCranesOut = 0;     // cranes not ready
    int mCranesDown = 0;    // cranes going down
    std::string mMoveSound;
    bool mMoving = false;
    bool mFixed = false;
    float mFixedX = 0, mFixedY = 0;
    bool mHasBaseY = false;
    float mBaseY = 0;
    float mScareTime = 0;
    // The level-design aid: the cranes show their catching boxes.
    bool mShowHookBoxes = false;

private:
    struct Flag {
        std::unique_ptr<AnimInstance> mAnim;
        float mX = 0, mY = 0;
    };
    void LoadFlag(const std::string& file, const std::string& pos, int slot);
    void SetMotor(bool on);
    static bool ParseAngles(const std::string& text, std::string& kind, float& minAngle, float& maxAngle);

    std::string mKind;
    std::vector<std::unique_ptr<BoatWeapon>> mCranes;
    std::unique_ptr<AnimInstance> mPatch;
    Flag mFlags[2];
    bool mHasLight = false;
    float mLightPos[2] = {0, 0};
    std::string mPartsName;
    float mPartsPos[2] = {0, 0};
    EffectHandle* mParts = nullptr;
    bool mMotorOn = false;
};

} // namespace Fen
