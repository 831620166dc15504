#pragma once
// What the level tells the screen that plays it: catches, shots, misses, knocked hooks,
// thefts and escapes. The game board implements it; the level and its objects call it.
namespace Fen {

class Dragable;

class LevelListener {
public:
    virtual ~LevelListener() = default;

    // A crane brought `item` aboard at the hook's screen point (x, y). `ropeLength` is the
    // rope's length when the crane turned back; `twoCranes` when a second crane held it too.
    virtual void OnItemCollected(float x, float y, Dragable* item, float ropeLength, bool twoCranes,
                                 int crane) = 0;
    // A crane was fired; `moving` when the boat had not reached its target yet.
    virtual void OnCraneFired(bool moving, int crane) = 0;
    // A crane came back with nothing.
    virtual void OnCraneEmpty(int crane) = 0;
    // A hook hit a living creature without the safety net.
    virtual void OnCreatureHit() = 0;
    // An enemy knocked the hook of `crane` back on its way down.
    virtual void OnHookKnocked(int crane) { (void)crane; }
    // A thief carried a piece of garbage off the level.
    virtual void OnItemStolen(Dragable* item) = 0;
    // An item made by a generator left the level.
    virtual void OnGeneratedEscaped(Dragable* item) = 0;
    // The goals start over (the level was set back to its start).
    virtual void OnGoalsReset() = 0;
    // Whether the player may move the boat now.
    virtual bool CanMoveBoat() = 0;
};

} // namespace Fen
