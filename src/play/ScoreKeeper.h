#pragma once
// What a catch pays: the item's own money (its score x 10 plus the extras of the equipment
// brought) and the skill bonuses it earns (speed, sorting, accuracy, efficiency), with the
// state those bonuses keep from catch to catch. The board shows and pays what it answers.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "framework/graphics/Colour.h"
#include "src/play/BonusSettings.h"
#include "src/progress/Equipment.h"

namespace Fen {

class Dragable;
class DragableDataBlock;

struct SkillBonus {
    std::string mName;  // the combo picture: "speed", "sorting", "sniper", "moving"
    int mAmount = 0;
    Colour mColour;
};

struct CatchPay {
    float mItemMoney = 0;     // base plus the equipment extras
    int mEcoFilterMoney = 0;  // the EcoFilter part of it, whole
    std::vector<SkillBonus> mBonuses;  // in the order they were tested
    int mBonusMoney = 0;
    int mPaid = 0;  // whole part of bonus money + item money
};

class ScoreKeeper {
public:
    ScoreKeeper() = default;
    // `scientistKind`: the item kind (data-block name) that pays double, or "".
    ScoreKeeper(const BonusSettings& settings, const Equipment& equipment, std::string scientistKind);

    // The item's money for a catch with the rope at `ropeLength` when it turned back.
    static float ItemMoney(const DragableDataBlock& kind, const Equipment& equipment, float ropeLength,
                           const std::string& scientistKind, int* ecoFilterMoney = nullptr);

    // A catch by `crane` with the level clock at `clock`: what it pays and which bonuses it
    // earns. The bonus state moves on.
    CatchPay OnCatch(const Dragable& item, float ropeLength, int crane, float clock);
    // A crane was fired, with the boat still moving or not.
    void OnCraneFired(bool moving, int crane) { mFiredMoving[crane] = moving; }
    // An empty return or a creature hit: the run of catches is broken.
    void OnMiss() { mStreak = 0; }

    const BonusSettings& Settings() const { return mSettings; }
    const std::string& ScientistKind() const { return mScientistKind; }

    std::deque<float> mCatchTimes;
    std::string mSortTag;  // the tag of the last garbage catch
    int mStreak = 0;
    std::map<int, bool> mFiredMoving;

private:
    BonusSettings mSettings;
    Equipment mEquipment;
    std::string mScientistKind;
};

} // namespace Fen
