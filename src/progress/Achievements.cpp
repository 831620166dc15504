/*
 * Keeps the achievement record: which of the 24 achievements are earned and new, the lifetime
 * counters, and the plastic and rubber kinds still to collect, and moves it to and from the
 * profile section as key-value texts. Awards go through Award, which earns each achievement at
 * most once and raises the record's news, and AwardIf gathers the names of fresh awards for
 * OnGarbageDelivered and Check. The recycling sets start unknown and are built from the kinds
 * SetItemKinds gives or read back from '*'-joined profile text, then trimmed to kinds that still
 * exist.
 */
#include "src/progress/Achievements.h"

#include <algorithm>
#include <utility>

#include "src/progress/Profiles.h"

namespace Fen {

namespace {

// Record order, as in Achievements::Id.
const Achievements::Info kInfo[Achievements::kCount] = {
    {"SharpShooter", 1, true},          {"IronMan", 3, true},
    {"FridgeKing", 5, true},            {"LePoisson", 7, true},
    {"MuseumCurator", 9, true},         {"BelieveItOrNot", 11, true},
    {"CaptainPlanet", 12, true},        {"EcoSavior1", 17, true},
    {"PlasticRecyclingHero", 2, true},  {"RubberRecyclingHero", 4, true},
    {"Ambidextro", 6, true},            {"TwoHeadsAreBetter", 8, true},
    {"EcoArnold", 16, true},            {"GoodStart", 13, true},
    {"BetterGoing", 14, true},          {"GreatJob", 15, true},
    {"EcoSavior2", 20, false},          {"EcoScientist", 18, true},
    {"EcoEffecient", 19, true},         {"EcoFriend", 22, false},
    {"EcoApprentice", 23, false},       {"EcoRanger", 24, false},
    {"EcoMarshal", 25, false},          {"EcoSpecialist", 21, false},
};

// Profile keys of the record.
const char* const kHasNewKey = "mIsHaveNewAchievements";
const char* const kWithoutStoreKey = "mNumCompltedWOStore";
const char* const kRefrigeratorsKey = "mNumRefrigerators";
const char* const kHistoricalKey = "mNumHistoricalItems";
const char* const kBizarreKey = "mNumBizzareItems";
const char* const kRadioactiveKey = "mNumRadioactiveItems";
const char* const kPlasticKey = "NotCollectedPlasticItems";
const char* const kRubberKey = "NotCollectedRubberItems";
const char* const kMassKey = "mCollectedItemsMass";
const char* const kCountKey = "mCollectedItemsCount";

// Key names come from the info name, so SharpShooter uses "mSharpShooter_have" and
// "mSharpShooter_added"; changing a name in kInfo changes which saved keys are read.
std::string HaveKey(Achievements::Id id) { return std::string("m") + Achievements::InfoOf(id).mName + "_have"; }
std::string AddedKey(Achievements::Id id) { return std::string("m") + Achievements::InfoOf(id).mName + "_added"; }

// Thresholds of the lifetime counters and of the ranks.
constexpr int kRefrigeratorsNeeded = 25;
constexpr int kHistoricalNeeded = 5;
constexpr int kBizarreNeeded = 50;
constexpr int kRadioactiveNeeded = 10;
constexpr int kWinsWithoutStoreNeeded = 15;
constexpr int kTycoonMoney = 600000;
constexpr float kQuickCatchSeconds = 0.5f;

// A key missing from the profile reads as 0, so a fresh profile starts every counter at zero.
int ReadInt(Profiles& profiles, const char* key) {
    return profiles.HasProfileValue(Achievements::kSection, key)
               ? profiles.MakeProfileValue(Achievements::kSection, key).GetInt()
               : 0;
}

// Splits on '*' and drops empty pieces: "a**b*" gives {a, b} and "" gives an empty set. The loop
// runs while start <= size so the last piece is taken, and stops once start passes the end.
std::set<std::string> SplitNames(const std::string& text) {
    std::set<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('*', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) names.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// A set iterates in sorted order, so the saved text is sorted; names without '*' come back
// unchanged through SplitNames.
std::string JoinNames(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += '*';
        text += name;
    }
    return text;
}

} // namespace

const Achievements::Info& Achievements::InfoOf(Id id) { return kInfo[id]; }

std::wstring Achievements::Announcement(const std::string& name, const AchievementTexts& texts) {
    return texts("text", kSection) + L" " + texts(name, kSection);
}

// Sorting by mScreenPosition gives the screen order independently of the record order that kInfo
// and Id share.
std::vector<Achievements::Id> Achievements::ScreenOrder() {
    std::vector<Id> order;
    for (int i = 0; i < kCount; ++i) order.push_back(Id(i));
    std::sort(order.begin(), order.end(),
              [](Id a, Id b) { return kInfo[a].mScreenPosition < kInfo[b].mScreenPosition; });
    return order;
}

// --- item kinds ------------------------------------------------------------------------

std::set<std::string> Achievements::KindsOf(bool plastic) const {
    // Only garbage is ever counted as collected, so only garbage can leave a set: a rubber
    // kind of another type would keep RubberRecyclingHero out of reach for good.
    std::set<std::string> names;
    for (const AchievementItemKind& kind : mKinds) {
        if (!kind.mGarbage) continue;
        if (plastic ? kind.mPlastic != 0 && !kind.mUnique : kind.mRubber != 0) names.insert(kind.mName);
    }
    return names;
}

// Does nothing once the achievement is earned or before any kinds are given. An unknown set takes
// every current kind; a known one keeps only names still among them, e.g. stored {a, b, c} with
// kinds {a, c, d} becomes {a, c}, and d is not added.
void Achievements::FitToKinds(KindSet& set, Id id, bool plastic) {
    if (IsEarned(id) || mKinds.empty()) return;
    std::set<std::string> kinds = KindsOf(plastic);
    if (!set.mKnown) {
        set.mNames = std::move(kinds);
        set.mKnown = true;
        return;
    }
    // A name that is no kind of this set any more could never be collected.
    for (auto it = set.mNames.begin(); it != set.mNames.end();)
        it = kinds.count(*it) ? std::next(it) : set.mNames.erase(it);
}

// An earned achievement leaves the set empty and unknown, so NotCollectedPlastic and
// NotCollectedRubber answer null and Save writes an empty text for it.
void Achievements::LoadSet(KindSet& set, Id id, bool plastic, const std::string& stored) {
    set.mNames.clear();
    set.mKnown = false;
    if (IsEarned(id)) return;
    set.mNames = SplitNames(stored);
    set.mKnown = !set.mNames.empty();  // an empty text means: start from all kinds
    FitToKinds(set, id, plastic);
}

// Both sets are fitted at once, so a set loaded before the kinds were known is built or trimmed
// here; a second call with the same kinds changes nothing.
void Achievements::SetItemKinds(std::vector<AchievementItemKind> kinds) {
    mKinds = std::move(kinds);
    FitToKinds(mPlastic, PlasticRecyclingHero, true);
    FitToKinds(mRubber, RubberRecyclingHero, false);
}

const std::set<std::string>* Achievements::NotCollectedPlastic() const {
    return mPlastic.mKnown && !IsEarned(PlasticRecyclingHero) ? &mPlastic.mNames : nullptr;
}

const std::set<std::string>* Achievements::NotCollectedRubber() const {
    return mRubber.mKnown && !IsEarned(RubberRecyclingHero) ? &mRubber.mNames : nullptr;
}

// --- profile ---------------------------------------------------------------------------

void Achievements::Save(Profiles& profiles) const {
    profiles.MakeProfileValue(kSection, kHasNewKey).SetBool(mHasNew);
    for (int i = 0; i < kCount; ++i) {
        const Pair& pair = mPairs[i];
        if (!pair.mEarned) continue;  // an earned achievement is never taken back
        profiles.SetProfileValue(kSection, HaveKey(Id(i)), "1");
        // Once seen, the mark is cleared rather than left to make it new at every load.
        if (pair.mNew) profiles.SetProfileValue(kSection, AddedKey(Id(i)), "1");
        else if (profiles.HasProfileValue(kSection, AddedKey(Id(i))))
            profiles.SetProfileValue(kSection, AddedKey(Id(i)), "0");
    }
    // Counters and sets are written on every save, even when zero or empty.
    profiles.MakeProfileValue(kSection, kWithoutStoreKey).SetInt(mCompletedWithoutStore);
    profiles.MakeProfileValue(kSection, kRefrigeratorsKey).SetInt(mRefrigerators);
    profiles.MakeProfileValue(kSection, kHistoricalKey).SetInt(mHistorical);
    profiles.MakeProfileValue(kSection, kBizarreKey).SetInt(mBizarre);
    profiles.MakeProfileValue(kSection, kRadioactiveKey).SetInt(mRadioactive);
    profiles.SetProfileValue(kSection, kPlasticKey, JoinNames(mPlastic.mNames));
    profiles.SetProfileValue(kSection, kRubberKey, JoinNames(mRubber.mNames));
    profiles.MakeProfileValue(kSection, kMassKey).SetFloat(mCollectedMass);
    profiles.MakeProfileValue(kSection, kCountKey).SetInt(mCollectedCount);
}

// An earned achievement is read from the presence of its _have key alone, whatever its value; the
// new mark needs its _added key to read exactly "1", which Save turns to "0" once seen.
void Achievements::Load(Profiles& profiles) {
    auto text = [&profiles](const std::string& key) {
        return profiles.HasProfileValue(kSection, key) ? profiles.GetProfileValue(kSection, key) : std::string();
    };
    mHasNew = text(kHasNewKey) == "1";
    for (int i = 0; i < kCount; ++i) {
        Pair& pair = mPairs[i];
        pair.mEarned = profiles.HasProfileValue(kSection, HaveKey(Id(i)));
        pair.mNew = pair.mEarned && text(AddedKey(Id(i))) == "1";
    }
    mCompletedWithoutStore = ReadInt(profiles, kWithoutStoreKey);
    mRefrigerators = ReadInt(profiles, kRefrigeratorsKey);
    mHistorical = ReadInt(profiles, kHistoricalKey);
    mBizarre = ReadInt(profiles, kBizarreKey);
    mRadioactive = ReadInt(profiles, kRadioactiveKey);
    // The sets are loaded after the earned marks because LoadSet skips a set whose achievement is
    // already earned.
    LoadSet(mPlastic, PlasticRecyclingHero, true, text(kPlasticKey));
    LoadSet(mRubber, RubberRecyclingHero, false, text(kRubberKey));
    mCollectedMass = profiles.HasProfileValue(kSection, kMassKey)
                         ? profiles.MakeProfileValue(kSection, kMassKey).GetFloat()
                         : 0.0f;
    mCollectedCount = ReadInt(profiles, kCountKey);
}

// mKinds is kept, so when kinds were already given the empty texts build both sets from every
// kind; otherwise the sets stay unknown until SetItemKinds.
void Achievements::Reset() {
    mHasNew = false;
    mPairs = {};
    mCompletedWithoutStore = mRefrigerators = mHistorical = mBizarre = mRadioactive = 0;
    mCollectedMass = 0;
    mCollectedCount = 0;
    LoadSet(mPlastic, PlasticRecyclingHero, true, "");
    LoadSet(mRubber, RubberRecyclingHero, false, "");
}

// --- earning ---------------------------------------------------------------------------

std::string Achievements::Award(Id id) {
    // A repeat award returns "" and changes nothing, so AwardIf can test the same condition on
    // every call without announcing it twice.
    Pair& pair = mPairs[id];
    if (pair.mEarned) return "";
    pair.mEarned = pair.mNew = true;
    mHasNew = true;
    // A recycling set has no use any more once its achievement is earned.
    if (id == PlasticRecyclingHero) mPlastic = KindSet();
    if (id == RubberRecyclingHero) mRubber = KindSet();
    return kInfo[id].mName;
}

void Achievements::AwardIf(bool condition, Id id, std::vector<std::string>& names) {
    if (!condition) return;
    std::string name = Award(id);
    if (!name.empty()) names.push_back(std::move(name));
}

// Counts earned entries whose mBase is true; 18 entries of kInfo are base, so only all of them
// together reach the EcoSavior2 threshold of 18.
int Achievements::EarnedBaseCount() const {
    int count = 0;
    for (int i = 0; i < kCount; ++i)
        if (kInfo[i].mBase && mPairs[i].mEarned) ++count;
    return count;
}

std::vector<std::string> Achievements::OnGarbageDelivered(const AchievementDelivery& item) {
    std::vector<std::string> names;
    // A negative gap means the clock reading of an earlier delivery is not meaningful.
    AwardIf(item.mClockGap >= 0 && item.mClockGap < kQuickCatchSeconds, Ambidextro, names);
    // The quick-catch test runs before the counters change, and every delivery adds to mass and
    // count whatever its tag or extra type.
    mCollectedCount += 1;
    mCollectedMass += item.mWeight;
    if (item.mTag == kRefrigeratorTag) mRefrigerators += 1;
    if (item.mTypeEx == 1) mHistorical += 1;
    if (item.mTypeEx == 2) mBizarre += 1;
    if (item.mTypeEx == 3) mRadioactive += 1;
    // Erasing a name that is not in a set does nothing, so other kinds and sets emptied by Award
    // are unaffected; a known set emptied here is awarded at the next Check.
    mPlastic.mNames.erase(item.mKind);
    mRubber.mNames.erase(item.mKind);
    AwardIf(item.mTwoCranes, TwoHeadsAreBetter, names);
    return names;
}

std::vector<std::string> Achievements::Check(const AchievementBoard& board, bool won) {
    std::vector<std::string> names;
    if (won) {
        // SharpShooter and IronMan are tested only on a won level; IronMan also needs at least one
        // delivery, since mAllIron starts true.
        AwardIf(!board.mMissed && !board.mCreatureHit, SharpShooter, names);
        AwardIf(board.mAllIron && board.mDelivered != 0, IronMan, names);
    }
    AwardIf(mRefrigerators >= kRefrigeratorsNeeded, FridgeKing, names);
    AwardIf(won && board.mLevelHasLiving && !board.mCreatureHit, LePoisson, names);
    AwardIf(mHistorical >= kHistoricalNeeded, MuseumCurator, names);
    AwardIf(mBizarre >= kBizarreNeeded, BelieveItOrNot, names);
    AwardIf(mRadioactive >= kRadioactiveNeeded, CaptainPlanet, names);
    AwardIf(board.mAllLevelsCompleted, EcoSavior1, names);
    AwardIf(board.mCleandexComplete, EcoScientist, names);
    // Each won level with nothing bought adds one before the test, so the fifteenth such win earns
    // EcoEffecient; the counter keeps rising after that.
    if (won && board.mBoughtNothing) {
        mCompletedWithoutStore += 1;
        AwardIf(mCompletedWithoutStore >= kWinsWithoutStoreNeeded, EcoEffecient, names);
    }
    // mKnown is required because an unknown set is also empty; without it a profile with no item
    // kinds would earn both recycling awards at once.
    AwardIf(mPlastic.mKnown && mPlastic.mNames.empty(), PlasticRecyclingHero, names);
    AwardIf(mRubber.mKnown && mRubber.mNames.empty(), RubberRecyclingHero, names);
    AwardIf(board.mRunningMoney >= kTycoonMoney, EcoArnold, names);
    AwardIf(mCollectedCount >= 10, GoodStart, names);
    AwardIf(mCollectedCount >= 100, BetterGoing, names);
    AwardIf(mCollectedCount >= 500, GreatJob, names);

    // The ranks come last so base achievements awarded above in the same call count; a count of 9
    // awards EcoMarshal, EcoRanger and EcoApprentice in that order when none were earned before.
    const int base = EarnedBaseCount();
    AwardIf(base >= 3, EcoMarshal, names);
    AwardIf(base >= 6, EcoRanger, names);
    AwardIf(base >= 9, EcoApprentice, names);
    AwardIf(base >= 12, EcoFriend, names);
    AwardIf(base >= 15, EcoSpecialist, names);
    AwardIf(base >= 18, EcoSavior2, names);
    return names;
}

} // namespace Fen
