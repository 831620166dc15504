#pragma once
// The level's side of the game playing itself: from what the level shows (where the boat
// and its cranes are, where each piece of garbage drifts, where creatures and obstacles
// swim, what the two goals still ask) it chooses the next input a player would give, a
// mouse move or a click. It only reads the game; the input is given by whoever drives it.
//
// It plays as a careful player does: it weighs every catch by what it brings to the goals
// (money, kilograms, the tag or material asked for, a thief's victim, a generated piece
// about to get away) against the time it takes (the boat's trip, the wait for the swing,
// the rope down and the slower reel of a heavy load), sends the boat where the swing will
// meet the drifting item, fires both cranes at a two-crane load, speeds up every crane
// that reels in, keeps its hook clear of creatures, rocks and enemies, and finishes the
// level early only once the main goal is met. It reports its shots, what the board tells
// it (catches, bonuses, thefts, knocked hooks, discoveries, achievements), when the main
// goal was met and how both goals ended, as "bot: ..." lines.
#include <functional>
#include <string>

#include "src/play/BoardWatcher.h"

namespace Fen {

class BoatWeapon;
class Dragable;
class GameBoard;
class LevelGoal;

class PlayBot : public BoardWatcher {
public:
    struct Action {
        enum Kind { NONE, MOVE, CLICK } mKind = NONE;
        int mX = 0, mY = 0;
        int mButton = 0;  // 0 left, 1 right
        int mWait = 0;    // updates before the next choice
    };

    explicit PlayBot(GameBoard& board);
    ~PlayBot() override;

    Action Next();

    // The answer to the all-items question: finish now (the main goal is met) or play on.
    bool FinishNow() const;
    // Says how the level ended: the main goal's and the other goal's state, the clock and
    // the time left when the main goal was met.
    void SayEnd(bool won);

    // What the board tells: one line each.
    void OnCatch(const Dragable& item, int paid) override;
    void OnBonus(const SkillBonus& bonus) override;
    void OnStolen(const Dragable& item) override;
    void OnKnocked(int crane) override;
    void OnDiscovered(const std::string& kind) override;
    void OnAchievement(const std::string& name) override;
    void OnBoardGone() override;

    // Where the "bot: ..." lines go (standard output by default).
    std::function<void(const std::string&)> mOut;

private:
    // A shot of one crane at one item: the pivot on the screen, where the item will be
    // when the hook gets there, the angle and the rope's length to it.
    struct Aim {
        Dragable* mItem = nullptr;
        float mPivotX = 0, mPivotY = 0;
        float mX = 0, mY = 0;
        float mAngle = 0, mLength = 0;
    };
    // Where the boat goes and which item it means to catch there (with which crane, or
    // both for a two-crane load), until when the plan holds.
    struct Plan {
        Dragable* mItem = nullptr;
        int mCrane = -1;       // -1: both cranes (a two-crane load)
        float mBoatX = 0;      // the boat's centre in the level
        float mUntil = 0;      // the play time it gives up at
        float mScore = 0;
    };

    // False when the crane's swing cannot reach the item from where the boat is.
    bool AimAt(const BoatWeapon& crane, Dragable& item, Aim& aim) const;
    // A creature, an obstacle or an enemy would meet the hook on its way down.
    bool Blocked(const Aim& aim, const BoatWeapon& crane) const;
    // What catching the item brings to the goals still open (0: nothing at all).
    float Value(const Dragable& item) const;
    float GoalShare(const LevelGoal& goal, const Dragable& item) const;
    // The items worth a shot now.
    bool Wanted(const Dragable& item) const;
    // The best place for the boat to catch `item` with `crane` (both cranes when -1) and
    // the seconds the whole catch takes; false when it cannot be reached soon.
    bool Reach(const Dragable& item, int crane, float& boatX, float& seconds) const;
    // A new plan for the boat; false when there is nothing worth going for.
    bool MakePlan();
    bool PlanValid() const;
    // A click on a reeling crane's arm, which speeds it up; false when none needs it.
    bool Boost(Action& a);
    void NoteGoals();
    void Say(const std::string& line);

    GameBoard& mBoard;
    bool mBoardGone = false;  // the board was destroyed before the bot
    Plan mPlan;
    float mGoalDoneLeft = -1;   // the clock when the main goal was met
    bool mGoalDone = false;
    float mClock = 0;           // the level's whole clock (time left + time played)
    // Since when a crane has held a two-crane load alone, waiting for the other one.
    float mHoldSince = -1;
    const Dragable* mHoldItem = nullptr;
};

} // namespace Fen
