// GameBoard: what the level reports. A catch is paid (item money, skill bonuses with
// their combo pop-ups), counted by both goals and recorded for the player; shots, misses,
// creature hits, knocked hooks, thefts and escapes move the goals and the bonus state.
#include <algorithm>
#include <cmath>

#include "framework/util/Random.h"
#include "src/audio/Sounds.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/game/objects/Dragable.h"
#include "src/game/objects/DragableDataBlock.h"
#include "src/particles/EffectHandle.h"
#include "src/particles/cGlobalParticles.h"
#include "src/play/BoardWatcher.h"
#include "src/play/ComboPopup.h"
#include "src/play/GameBoard.h"
#include "src/play/TextPopup.h"
#include "src/progress/Progress.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/TutorialDialog.h"

namespace Fen {

namespace {
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
} // namespace

// Catches reported after the level is won or lost, or without an item, are ignored, so nothing is
// paid, counted or recorded once the end report is up.
void GameBoard::OnItemCollected(float x, float y, Dragable* item, float ropeLength, bool twoCranes, int crane) {
    if (!item || mWon || mLost) return;
    ++mCounts.mCatches;
    PayCatch(x, y, item, ropeLength, crane);
    RecordCatch(item, twoCranes);
    // The crane reports the catch before the item is marked aboard.
    CheckAllItems(item);
}

void GameBoard::PayCatch(float x, float y, Dragable* item, float ropeLength, int crane) {
    // The ScoreKeeper prices the catch from the item, rope length, crane and time left. mPaid goes
    // into both money counts and the player's records, mItemMoney is the figure on the "$" pop-up,
    // and mEcoFilterMoney is passed to the goals as their extra.
    CatchPay pay = mScore.OnCatch(*item, ropeLength, crane, mTimeLeft);
    // Each earned bonus gets its own combo pop-up, and its index k stacks them downwards from the
    // catch.
    for (size_t k = 0; k < pay.mBonuses.size(); ++k) ShowCombo(pay.mBonuses[k], x, y, int(k));
    // The fireworks and the bonus tutorial come only when at least one bonus was earned; a null
    // effect is simply skipped.
    if (!pay.mBonuses.empty()) {
        if (EffectHandle* fireworks = cGlobalParticles::Instance().SpawnEffect("fireworks", true, false))
            fireworks->StartAt(x, y);
        ShowBonusTutorial();
    }

    // mMoney is the figure on the money plate, and mLevelMoney is this level's earnings, which the
    // end report shows and a win records.
    mMoney += pay.mPaid;
    mLevelMoney += pay.mPaid;
    const DragableDataBlock* kind = item->mBlock;
    // An item without a data block is recorded with an empty tag and as not garbage.
    const bool garbage = kind && kind->mType == ITEM_GARBAGE;
    Progress::Instance().Player().AddDeliveredItem(kind ? kind->mTag : "", pay.mPaid, garbage);
    mPopups.emplace_back(TextPopup::Money(L"$" + std::to_wstring(int(pay.mItemMoney)), x, y - 20));
    // A "hidden" item fades in the primary display's badge for its kind, 40 pixels above the
    // catch, but only when that display has one.
    if (item->mTagEx == "hidden" && kind)
        if (Image* badge = mPrimaryDisplay.Badge(kind->mName)) mFades.emplace_back(badge, x, y - 40, 1.2f);
    // The goals see the item money as an int, so any fraction is dropped.
    OfferToGoals(item, int(pay.mItemMoney), pay.mEcoFilterMoney, x, y);
    if (mWatcher) {
        mWatcher->OnCatch(*item, pay.mPaid);
        for (const SkillBonus& bonus : pay.mBonuses) mWatcher->OnBonus(bonus);
    }
}

void GameBoard::ShowCombo(const SkillBonus& bonus, float x, float y, int number) {
    // The combo image is the combo layout's layer named after the bonus. Without it the pop-up has
    // no image and 30 is used as its height.
    LayoutLayer* layer = mCombo ? mCombo->FindLayer(bonus.mName) : nullptr;
    Image* image = layer ? layer->GetImage() : nullptr;
    const int height = image ? image->GetHeight() : 30;
    const float px = x + RandomFloat(-50.0f, 50.0f);
    // Pop-ups stack one image height plus 5 apart. For example, a 40-pixel image with number 2
    // gives y + 15 + 2 × 45 = y + 105, and x jitters by up to 50 either way.
    const float py = y + 15 + float(number * (height + 5));
    mPopups.emplace_back(std::make_unique<ComboPopup>(image, px, py, bonus.mAmount, bonus.mColour));
    // The bonus amount is also offered to both goals, with no item.
    OfferToGoals(nullptr, bonus.mAmount, 0, px, py);
    Sounds::Instance().Play("Combo");
}

void GameBoard::OfferToGoals(Dragable* item, int money, int extra, float x, float y) {
    // Each goal returns the text to fly to its display, which is empty when it has nothing to
    // show.
    FlyToGoal(mPrimaryGoal.OnCollected(item, money, extra), x, y, mPrimaryDisplay);
    FlyToGoal(mSecondaryGoal.OnCollected(item, money, extra), x, y, mSecondaryDisplay);
}

void GameBoard::FlyToGoal(const std::string& text, float x, float y, const GoalDisplay& display) {
    if (text.empty()) return;
    auto popup = std::unique_ptr<TextPopup>(TextPopup::ToGoal(Wide(text), x, y, display.TargetX(), display.TargetY()));
    // The lambda's captured this outlives nothing, because the pop-up is owned by mPopups. On
    // arrival it bursts 8 sparks at the goal.
    popup->mOnArrived = [this](float ax, float ay) { Burst(ax, ay, 8); };
    mPopups.push_back(std::move(popup));
}

void GameBoard::Burst(float x, float y, int count) {
    for (int i = 0; i < count; ++i) {
        // Each spark flies at 60 in a random direction, with a speed factor of 0.6 to 1.4 and a
        // life of 0.3 to 0.6. DrawSparks fades it by life / 0.6.
        const float angle = RandomFloat(0.0f, 6.2831853f);
        Spark s;
        s.mX = x, s.mY = y;
        s.mVelX = std::cos(angle) * 60.0f;
        s.mVelY = std::sin(angle) * 60.0f;
        s.mSpeed = RandomFloat(0.6f, 1.4f);
        s.mLife = RandomFloat(0.3f, 0.6f);
        mSparks.push_back(s);
    }
}

void GameBoard::ShowBonusTutorial() {
    // Only one bonus tutorial is open at a time.
    if (mTutorialOpen) return;
    auto* tip = new TutorialDialog(
        [this](int) {
            mTutorialOpen = false;
            // On close, the pause stays only while the menu or the finish question is still open.
            mPaused = mMenu || mAllComplete;
        },
        "Bonus", true, "text_bonus");
    // A tutorial that decides not to show is deleted at once, and the level is not paused.
    if (!tip->IsShown()) {
        delete tip;
        return;
    }
    mTutorialOpen = true;
    mPaused = true;
    AddChild(tip);
}

void GameBoard::OnCraneFired(bool moving, int crane) {
    ++mCounts.mShots;
    mScore.OnCraneFired(moving, crane);
    // The count of shots flies from the hook that went down.
    float x = 512, y = float(WaterLine());
    if (BoatWeapon* fired = mLevel && mLevel->GetBoat() ? mLevel->GetBoat()->Crane(crane) : nullptr)
        x = fired->HookX(), y = fired->HookY();
    FlyToGoal(mPrimaryGoal.OnClawFired(), x, y, mPrimaryDisplay);
    FlyToGoal(mSecondaryGoal.OnClawFired(), x, y, mSecondaryDisplay);
}

// A miss lowers the score state and sets mMissed; nothing here clears it.
void GameBoard::OnCraneEmpty(int) {
    ++mCounts.mMisses;
    mScore.OnMiss();
    mMissed = true;
}

void GameBoard::OnCreatureHit() {
    ++mCounts.mCreatureHits;
    // A creature hit counts as a miss for the score as well, and both goals are told.
    mScore.OnMiss();
    mMissed = mCreatureHit = true;
    mPrimaryGoal.OnCreatureHit();
    mSecondaryGoal.OnCreatureHit();
}

void GameBoard::OnHookKnocked(int crane) {
    ++mCounts.mKnocks;
    if (mWatcher) mWatcher->OnKnocked(crane);
}

void GameBoard::OnItemStolen(Dragable* item) {
    ++mCounts.mThefts;
    if (mWatcher && item) mWatcher->OnStolen(*item);
    mPrimaryGoal.OnItemStolen();
    mSecondaryGoal.OnItemStolen();
    // A theft can leave fewer than two garbage items, so the finish question is checked. The
    // stolen item is passed as leaving because it is not marked collected.
    CheckAllItems(item);
}

// Escapes only move the goals; they are neither counted nor checked against the garbage left.
void GameBoard::OnGeneratedEscaped(Dragable* item) {
    mPrimaryGoal.OnGeneratedEscaped(item);
    mSecondaryGoal.OnGeneratedEscaped(item);
}

void GameBoard::OnGoalsReset() {
    // The goals are emptied and then rebuilt from the settings kept when the level was prepared.
    mPrimaryGoal = LevelGoal();
    mSecondaryGoal = LevelGoal();
    SetUpGoals(mSettings);
}

void GameBoard::ShowBanner(const std::wstring& text, float seconds) {
    mBannerText = text;
    mBannerTime = seconds;
    // The banner starts fully opaque; mBannerTime is counted down elsewhere.
    mBannerAlpha = 1;
}

void GameBoard::AddBannerLine(const std::wstring& text, float seconds) {
    // The line is appended only while the banner still has time and text. For example, "A" with 2
    // s left plus "B" for 5 s shows "A\nB" for 5 s; otherwise the banner is replaced.
    if (mBannerTime > 0 && !mBannerText.empty()) ShowBanner(mBannerText + L"\n" + text, seconds);
    else ShowBanner(text, seconds);
}

} // namespace Fen
