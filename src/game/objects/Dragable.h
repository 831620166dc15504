#pragma once
// Dragable: a floating thing of the river (garbage, creature, obstacle, thief) placed by
// the level file. It takes its kind (picture, score, motion, thief settings) from a
// DragableDataBlock and keeps what the level file says about this one item. In a level it
// drifts and bobs, wraps round the level's ends (or escapes, when a generator made it),
// sinks when dropped, flees from hooks and is hooked, collected or taken away.
#include <string>

#include "src/game/objects/StoredObject.h"

namespace Fen {

class DragableDataBlock;
class EffectHandle;
class GameLevel;

enum ETypeEx { TYPE_EX_NONE = 0, TYPE_EX_HISTORICAL = 1, TYPE_EX_BIZARRE = 2, TYPE_EX_RADIOACTIVE = 3 };

class Dragable : public GameObjectDer<StoredObject, Dragable> {
public:
    static constexpr const char* kClassName = "Dragable";
    static const Guid& TypeId();
    static bool sTypeRegistered;

    explicit Dragable(MultiTypeHolder* holder);
    ~Dragable() override;

    // Binds the named block and takes its picture and motion values.
    void ApplyDataBlock(const std::string& name) override;
    const Guid& GetTypeId() const override;
    bool Load(PFILE* file) override;
    bool Save(PFILE* file) override;
    bool XMLLoad(const tinyxml2::XMLElement* element) override;
    bool XMLSave(tinyxml2::XMLElement* element) override;

    void OnLevelStart() override;
    void Update(float dt) override;
    void Draw(Graphics& g) override;

    // The level that plays it; none in the level editor and in plain levels.
    GameLevel* PlayLevel() const;
    int ItemType() const;
    bool IsGarbage() const;
    // Garbage that counts: not a generator (generated copies count while they float).
    bool IsCountableGarbage() const;
    // Where its centre is on the screen.
    float ScreenCentreX() const { return mScreenRect[0] + mScreenRect[2] / 2; }
    float ScreenCentreY() const { return mScreenRect[1] + mScreenRect[3] / 2; }
    // The direction it swims in now: +1 right, -1 left, 0 not at all.
    int Direction() const;

    // A crane took it: held, one holder more, no longer sinking, free of any thief. A
    // two-crane load stops its animation when the second crane takes it.
    void Hooked();
    // Let go by the cranes: it floats (or sinks) from where it is now.
    void Released();
    // Brought aboard.
    void Collected();
    // Carried off the level by a thief: the level's listener hears of it first.
    void TakenAway();
    // A thief that had picked it as its target lets it be.
    void ReleaseFromThief();
    // In a thief's grip: the thief moves it.
    bool IsCarried() const;
    // As a thief: gives up its target (a target it carried starts sinking).
    void DropTarget();
    // As a thief: picks a victim among the level's candidates, uniformly at random; none
    // when there is no candidate.
    void ChooseTarget(GameLevel& level);
    // Starts fleeing from a hook at screen x `hookX`; turns round when swimming towards it.
    void Flee(float hookX);
    // A copy made by this generator, at the generator's place (used by Update).
    Dragable* Spawn();
    // Moves it so that its screen position is (x, y).
    void PlaceOnScreen(float x, float y);
    // The money the catch brings, as the EcoAnalyzer label shows it: "$" + score x 10.
    std::string PriceText() const;

    // Binds the block without touching the level-file values.
    void SetDataBlock(DragableDataBlock* block) { mBlock = block; }
    DragableDataBlock* DataBlock() const { return mBlock; }

    static const char* TypeExName(int typeEx);
    static int TypeExFromName(const std::string& name);

    // The kind.
    DragableDataBlock* mBlock = nullptr;
    // From the level file.
    float mVelX = 0;
    float mVelY = 0;          // read, not used: the rest height is y
    float mAmplitude = 0;
    std::string mTagEx;
    std::string mSpecialFact;
    std::string mPartsType;
    float mPartsX = 0, mPartsY = 0;
    bool mDraggedBy2 = false;
    bool mIsGenerator = false;
    float mGenTimeMin = 0, mGenTimeMax = 0, mYGenRange = 0;
    int mTypeEx = TYPE_EX_NONE;
    bool mIsSpecial = false;
    // Motion state: the centre line of the bobbing, the bobbing clock, the next spawn.
    float mBaseY = 0;
    float mPhase = 0;
    float mNextGen = 0;
    // Taken out of play (brought aboard or stolen away).
    bool mCollected = false;
    // Play state.
    bool mHeld = false;
    int mHolders = 0;
    bool mShowPrice = false;
    bool mFleeing = false;
    bool mReversed = false;
    bool mSinking = false;
    bool mEscapes = false;
    Dragable* mGenerator = nullptr;
    // Thief state: the hunt's clock, the victim, whether the thief is beside it and
    // carrying it, and the victim's offset from the thief while carried.
    float mThiefTimer = 0;
    Dragable* mTarget = nullptr;
    bool mArrived = false;
    bool mCarrying = false;
    float mCarryX = 0, mCarryY = 0;
    // On a victim: the thief that picked it.
    Dragable* mTargetedBy = nullptr;

    static constexpr float kSinkSpeed = 80.0f;     // pixels per second
    static constexpr float kRestAboveBottom = 40.0f;

private:
    void MoveAttachedEffects();
    void StartAttachedEffects();
    void StopAttachedEffects();
    void Drift(float dt, GameLevel& level);
    void WrapAtEnds(GameLevel& level);
    // Sinking, or drifting and going round the ends.
    void Move(float dt, GameLevel& level);
    // A thief leaving the level by its right (or left) end: what it carries, or a target
    // already past that end, is taken away; any other target is let be.
    void LeaveWithTarget(bool right, float width);
    void UpdateGenerator(float dt);
    // A thief's hunt: the wait, the choice, the approach, the grab. True when the approach
    // was its move this frame (it does not drift then).
    bool UpdateThief(float dt, GameLevel& level);
    // One step of dt x |vel_x| towards the place beside its target; true on arrival.
    bool Approach(float dt);
    void TryGrab();
    // The victim in its grip follows it.
    void CarryTarget();
    void DrawPrice(Graphics& g);
    void DrawThiefCircle(Graphics& g);

    EffectHandle* mEffect = nullptr;     // the item's own "parts_type"
    EffectHandle* mKindEffect = nullptr; // its kind's "parts_type"
};

} // namespace Fen
