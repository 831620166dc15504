#pragma once
// The level's side of the game playing itself: from what the level shows (where the boat
// and its cranes are, where each piece of garbage drifts, where creatures and obstacles
// swim) it chooses the next input a player would give, a mouse move or a click. It only
// reads the game; the input is given by whoever drives it. It reports its shots and what
// the board tells it (catches, bonuses, thefts, knocked hooks, discoveries, achievements)
// as "bot: ..." lines.
#include <functional>
#include <string>

#include "src/play/BoardWatcher.h"

namespace Fen {

class BoatWeapon;
class Dragable;
class GameBoard;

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

    // What the board tells: one line each.
    void OnCatch(const Dragable& item, int paid) override;
    void OnBonus(const SkillBonus& bonus) override;
    void OnStolen(const Dragable& item) override;
    void OnKnocked(int crane) override;
    void OnDiscovered(const std::string& kind) override;
    void OnAchievement(const std::string& name) override;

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
    // False when the crane's swing cannot reach the item from where the boat is.
    bool AimAt(const BoatWeapon& crane, Dragable& item, Aim& aim) const;
    // A creature, an obstacle or an enemy would meet the hook on its way down.
    bool Blocked(const Aim& aim, const BoatWeapon& crane) const;
    void Say(const std::string& line);

    GameBoard& mBoard;
    Dragable* mMoveTarget = nullptr;  // the item the boat was last sent to
};

} // namespace Fen
