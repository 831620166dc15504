// GameBoard: what a level leaves in the player's records. A special item goes into the
// level's record; a piece of garbage into the Cleandex (a discovery or a special fact shows
// on the banner), the level's own tallies and the achievement counters, after which the
// achievements are checked. The level's end is checked once more, before a win is saved.
#include <functional>

#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/play/BoardWatcher.h"
#include "src/play/GameBoard.h"
#include "src/progress/Progress.h"
#include "src/ui/Lang.h"

namespace Fen {

namespace {
Achievements& Record() { return Progress::Instance().Player().GetAchievements(); }
} // namespace

void GameBoard::RecordCatch(Dragable* item, bool twoCranes) {
    const DragableDataBlock* kind = item->mBlock;
    if (item->mIsSpecial && kind) Progress::Instance().GetScenario().AddSpecialItem(mLevelName, kind->mName);
    if (kind && kind->mType == ITEM_GARBAGE) ReportGarbageToRecords(item, twoCranes);
    // Last, so that a win ending the level here finds this catch in every record.
    if (mNotTimed && mPrimaryGoal.IsComplete()) EndLevel();
}

void GameBoard::ReportGarbageToRecords(Dragable* item, bool twoCranes) {
    const DragableDataBlock& kind = *item->mBlock;
    ++mDelivered;

    CleanDex dex;
    const CleanDexDelivery delivery{kind.mName, kind.mTag, mLevelName, item->mSpecialFact};
    const bool discovered = dex.Record(kind.mName, mLevelName);
    if (discovered && mWatcher) mWatcher->OnDiscovered(kind.mName);
    const std::wstring news = dex.Announcement(delivery, discovered, mDexKinds, std::ref(Lang::Instance()));
    if (!news.empty()) ShowBanner(news, kNewsSeconds);

    AchievementDelivery achieved{kind.mName, kind.mTag, item->mTypeEx, kind.Weight()};
    // Measured in time played, not on the level clock: an untimed level's clock stands
    // still, and every two catches there would count as quick.
    achieved.mClockGap = mPlayTime - mLastCatchClock;
    mLastCatchClock = mPlayTime;
    auto iron = kind.mMaterials.find("iron");
    if (iron == kind.mMaterials.end() || iron->second < achieved.mWeight) mAllIron = false;
    mLevelWeight += achieved.mWeight;
    achieved.mTwoCranes = twoCranes && item->mDraggedBy2;

    Achievements& record = Record();
    Announce(record.OnGarbageDelivered(achieved));
    Announce(record.Check(AchievementState(), false));
}

void GameBoard::ReportLevelEndToRecords(bool won) { Announce(Record().Check(AchievementState(), won)); }

void GameBoard::Announce(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        AddBannerLine(Achievements::Announcement(name, std::ref(Lang::Instance())), kNewsSeconds);
        if (mWatcher) mWatcher->OnAchievement(name);
    }
}

AchievementBoard GameBoard::AchievementState() const {
    AchievementBoard state;
    state.mMissed = mMissed;
    state.mCreatureHit = mCreatureHit;
    state.mAllIron = mAllIron;
    state.mDelivered = mDelivered;
    state.mLevelHasLiving = mLevelHasLiving;
    // A piece the level gives for free is no purchase.
    state.mBoughtNothing = !mEquipment.AnyBought();
    state.mRunningMoney = mMoney;
    state.mAllLevelsCompleted = Progress::Instance().GetScenario().AllCompleted();
    state.mCleandexComplete = CleandexComplete();
    return state;
}

bool GameBoard::CleandexComplete() const {
    CleanDex dex;
    bool any = false;
    for (const CleanDexKind& kind : mDexKinds) {
        if (!kind.mGarbage || kind.mUnique) continue;
        if (!dex.IsDiscovered(kind.mName)) return false;
        any = true;
    }
    return any;
}

} // namespace Fen
