#pragma once
// Someone who follows a level as it is played without taking part in it (the bot's report,
// a test): the board tells it of catches and what they paid, skill bonuses, thefts,
// knocked hooks, Cleandex discoveries and achievements, each as it happens.
#include <string>

namespace Fen {

class Dragable;
struct SkillBonus;

class BoardWatcher {
public:
    virtual ~BoardWatcher() = default;

    // `item` was brought aboard and paid `paid` in all (its bonuses included).
    virtual void OnCatch(const Dragable& item, int paid) { (void)item, (void)paid; }
    // A skill bonus of the catch just told.
    virtual void OnBonus(const SkillBonus& bonus) { (void)bonus; }
    // A thief carried `item` off the level.
    virtual void OnStolen(const Dragable& item) { (void)item; }
    // An enemy knocked the hook of `crane` back.
    virtual void OnKnocked(int crane) { (void)crane; }
    // The first item of the kind `kind` reached the Cleandex.
    virtual void OnDiscovered(const std::string& kind) { (void)kind; }
    // The achievement `name` was earned.
    virtual void OnAchievement(const std::string& name) { (void)name; }
    // The board is going away: it must not be touched from now on.
    virtual void OnBoardGone() {}
};

} // namespace Fen
