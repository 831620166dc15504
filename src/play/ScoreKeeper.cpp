#include "src/play/ScoreKeeper.h"

#include <cmath>

#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"

namespace Fen {

namespace {
// The rope length at which EcoFilter doubles an item's money.
constexpr float kFilterRope = 850.0f;
} // namespace

ScoreKeeper::ScoreKeeper(const BonusSettings& settings, const Equipment& equipment, std::string scientistKind)
    : mSettings(settings), mEquipment(equipment), mScientistKind(std::move(scientistKind)) {}

float ScoreKeeper::ItemMoney(const DragableDataBlock& kind, const Equipment& equipment, float ropeLength,
                             const std::string& scientistKind, int* ecoFilterMoney) {
    const float base = float(kind.mScore) * 10.0f;
    float money = base;
    if (equipment.Has(HQRecycler)) {
        const float total = kind.Weight();
        auto iron = kind.mMaterials.find("iron");
        if (total > 0 && iron != kind.mMaterials.end()) money += base * (iron->second / total);
    }
    float filter = 0;
    if (equipment.Has(EcoFilter)) {
        filter = base * (ropeLength / kFilterRope);
        money += filter;
    }
    // The kind chosen for the Scientist is an item kind: it is told by the kind's name.
    if (equipment.Has(Scientist) && !scientistKind.empty() && kind.mName == scientistKind) money += base;
    if (ecoFilterMoney) *ecoFilterMoney = int(filter);
    return money;
}

CatchPay ScoreKeeper::OnCatch(const Dragable& item, float ropeLength, int crane, float clock) {
    CatchPay pay;
    const DragableDataBlock* kind = item.mBlock;
    if (kind) pay.mItemMoney = ItemMoney(*kind, mEquipment, ropeLength, mScientistKind, &pay.mEcoFilterMoney);
    auto award = [&](const char* name, int amount, Colour colour) {
        pay.mBonuses.push_back({name, amount, colour});
        pay.mBonusMoney += amount;
    };

    // Speed: the last SpeedBonusItems catches within SpeedBonusTime seconds of the clock.
    if (mSettings.mSpeedBonusItems > 0) mCatchTimes.push_back(clock);
    if (mSettings.mSpeedBonusItems > 0 && int(mCatchTimes.size()) >= mSettings.mSpeedBonusItems) {
        if (mCatchTimes.front() - mCatchTimes.back() <= mSettings.mSpeedBonusTime)
            award("speed", mSettings.mSpeedBonusMoney, Colour(0, 207, 68, 255));
        mCatchTimes.pop_front();
    }

    // Sorting: a piece of garbage of the same tag as the garbage caught before it.
    if (kind && kind->mType == ITEM_GARBAGE) {
        if (!kind->mTag.empty() && kind->mTag == mSortTag)
            award("sorting", mSettings.mSortingBonusMoney, Colour(0, 68, 207, 255));
        mSortTag = kind->mTag;
    }

    // Accuracy: so many catches in a row earn the catch again, times the entry's multiplier.
    ++mStreak;
    for (const BonusSettings::Accuracy& a : mSettings.mAccuracy) {
        if (a.mMinItems != mStreak) continue;
        award("sniper", int(a.mMult * pay.mItemMoney), Colour(255, 144, 0, 255));
        break;
    }

    // Efficiency: fired while the boat was on its way.
    auto moving = mFiredMoving.find(crane);
    if (moving != mFiredMoving.end() && moving->second)
        award("moving", mSettings.mEfficiencyBonusMoney, Colour(0, 255, 240, 255));

    pay.mPaid = int(std::floor(float(pay.mBonusMoney) + pay.mItemMoney));
    return pay;
}

} // namespace Fen
