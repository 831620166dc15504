#pragma once
// One goal of a level, the primary or the secondary: parsed from its text in Levels.ini
// ("count,10*tag,bottle"), kept up to date by the catches and mishaps of the level, and
// asked at the end whether it was met. How it is shown lives in GoalDisplay.
#include <functional>
#include <string>
#include <vector>

namespace Fen {

class Dragable;

class LevelGoal {
public:
    // A kind the goal asks to find (tag_ex "hidden") and how many are still out there.
    struct HiddenKind {
        std::string mKind;
        int mLeft = 0;
    };

    // Fills the record from the text. Every error is logged under the heading
    // "Error parsing level goal" and also returned; parsing goes on after an error.
    std::vector<std::string> Parse(const std::string& text);
    // The level's items at start: the target of "count,all", and the items a tag_ex goal
    // refers to (the hidden kinds among them). Generators are not items one can catch.
    void TakeLevelItems(const std::vector<Dragable*>& items);

    bool IsComplete() const;
    // Each returns the text of a small pop-up flying to the goal ("" for none). `item` may
    // be null for a payment without an item (a skill bonus); `extra` is the EcoFilter part.
    std::string OnCollected(const Dragable* item, int money, int extra);
    std::string OnClawFired();
    std::string OnCreatureHit();
    std::string OnItemStolen();
    std::string OnGeneratedEscaped(const Dragable* item);
    // Forces the goal complete (the developer's shortcut).
    void Complete();

    // The shown progress and glow follow the true progress by dt x 0.5.
    void Animate(float dt);
    // A short state of the goal for its display: "7/10", "$1200/$4500", "55/100 kg",
    // "OK" or the failure text for the "not_" parts.
    std::wstring StatusText() const;
    // "1 more" kinds still to find, in the order the level holds them.
    const std::vector<HiddenKind>& Hidden() const { return mHidden; }

    int mMoney = 0, mMoneyTarget = 0;
    int mCount = 0, mCountTarget = 0;
    bool mCountAll = false;
    float mWeight = 0, mWeightTarget = 0;
    int mClaws = 0, mClawTarget = 0;
    std::string mTag;
    std::string mMaterial;
    std::string mTagEx;
    bool mEcoFilter = false;
    int mLivingLimit = 0, mLivingHits = 0;
    bool mNoEscape = false, mEscaped = false;
    bool mNoThief = false, mStolen = false;
    float mProgress = 0;
    float mShown = 0;
    float mGlow = 0;
    float mStartProgress = 0;
    bool mCompleteAtStart = false;
    std::wstring mFailedText = L"Failed";
    std::vector<HiddenKind> mHidden;

    // Called when a "not_" part fails (the board shows mFailedText in its banner).
    std::function<void()> mOnFailed;

private:
    void SetProgress(float value);
    void Fail();
    void ParsePart(const std::vector<std::string>& values, std::vector<std::string>& errors);
};

} // namespace Fen
