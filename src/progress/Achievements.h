#pragma once
// The player's achievements: 24 awards earned once per profile, each with a "new" mark
// until the achievement screen has shown it, the lifetime counters they are earned from,
// and the kinds of plastic and rubber garbage not collected yet. The record lives inside
// PlayerInfo and is saved with it in the profile section "Achievements".
//
// What the game board calls, and when:
//  - Once when the board is built: SetItemKinds (the item kinds of the data blocks, see
//    AchievementItemKind; cheap and harmless to repeat).
//  - For every garbage item brought aboard (other item types are not reported):
//      OnGarbageDelivered(delivery)   counters, Ambidextro, TwoHeadsAreBetter
//      Check(board, false)            everything the counters may have earned
//    in this order, after the Cleandex has recorded the catch.
//  - Once when the level ends, won or lost: Check(board, won). Call it before the progress
//    is saved, so that what the win earned reaches the profile with that save.
// Every call returns the names of the achievements it awarded, in award order; the board
// shows Announcement(name, std::ref(Lang::Instance())) of each on its banner for 5 seconds
// (a second one while the first shows goes on a new line and restarts the 5 seconds).
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Fen {

class Profiles;

// Where the texts come from: a lookup of (key, section) with Lang's signature.
using AchievementTexts = std::function<std::wstring(const std::string& key, const std::string& section)>;

// What the record needs to know of one item kind (a data block).
struct AchievementItemKind {
    std::string mName;
    bool mGarbage = false;  // of type garbage
    bool mUnique = false;   // marked is_type_unique
    float mPlastic = 0;     // weight of the material "plastic"
    float mRubber = 0;      // weight of the material "rubber"
};

// One garbage item brought aboard.
struct AchievementDelivery {
    // No garbage was delivered earlier in this level.
    static constexpr float kNoEarlierDelivery = 10000;

    std::string mKind;      // the data block's name
    std::string mTag;       // the data block's tag ("refrigerator" counts)
    int mTypeEx = 0;        // 1 historical, 2 bizarre, 3 radioactive
    float mWeight = 0;      // the sum of its material weights
    // Seconds of level clock since the previous garbage delivery of this level (0 in a
    // level whose clock stands still); under 0.5 earns Ambidextro.
    float mClockGap = kNoEarlierDelivery;
    // A "dragged_by_2" item that both cranes held.
    bool mTwoCranes = false;
};

// What the board knows of the level when it asks for a check.
struct AchievementBoard {
    bool mMissed = false;         // a crane came back empty or a creature was hit
    bool mCreatureHit = false;    // a creature was hit
    bool mAllIron = true;         // every garbage item delivered so far was all iron
    int mDelivered = 0;           // garbage items delivered in this level
    bool mLevelHasLiving = false; // the level holds an item of type living
    bool mBoughtNothing = false;  // nothing was bought in the shop for this level
    int mRunningMoney = 0;        // money at level start + all money paid in this level
    bool mAllLevelsCompleted = false;  // every campaign level completed, this win included
    bool mCleandexComplete = false;    // every kind the Cleandex lists has been discovered
};

class Achievements {
public:
    // Record order; the profile keys and the texts use the names of Info().
    enum Id {
        SharpShooter, IronMan, FridgeKing, LePoisson, MuseumCurator, BelieveItOrNot,
        CaptainPlanet, EcoSavior1, PlasticRecyclingHero, RubberRecyclingHero, Ambidextro,
        TwoHeadsAreBetter, EcoArnold, GoodStart, BetterGoing, GreatJob, EcoSavior2,
        EcoScientist, EcoEffecient, EcoFriend, EcoApprentice, EcoRanger, EcoMarshal,
        EcoSpecialist,
        kCount
    };
    struct Info {
        const char* mName;
        int mScreenPosition;  // 1 to 25 on the achievement screen; 10 is not used
        bool mBase;           // counts for the ranks (EcoMarshal ... EcoSavior2)
    };
    static const Info& InfoOf(Id id);
    // Every achievement in the order of the screen's positions.
    static std::vector<Id> ScreenOrder();

    static constexpr const char* kSection = "Achievements";
    // The banner text of an award: the texts "text" and `name` of the section, joined by
    // a space.
    static std::wstring Announcement(const std::string& name, const AchievementTexts& texts);
    // The kinds of delivered garbage the counters look for.
    static constexpr const char* kRefrigeratorTag = "refrigerator";

    // The item kinds the not-yet-collected sets are built from. Sets waiting for them are
    // built now; loaded sets lose names that are no longer kinds of theirs.
    void SetItemKinds(std::vector<AchievementItemKind> kinds);

    void Save(Profiles& profiles) const;
    void Load(Profiles& profiles);
    // The record of a new profile.
    void Reset();

    // Earns the achievement with its new mark and the record's news; its name, or "" when
    // it was earned before.
    std::string Award(Id id);
    // The counters of one garbage delivery, then Ambidextro and TwoHeadsAreBetter.
    std::vector<std::string> OnGarbageDelivered(const AchievementDelivery& item);
    // Runs the conditions in their order; `won` adds those of a won level and counts the
    // win towards EcoEffecient when nothing was bought.
    std::vector<std::string> Check(const AchievementBoard& board, bool won);

    bool IsEarned(Id id) const { return mPairs[id].mEarned; }
    bool IsNew(Id id) const { return mPairs[id].mNew; }
    // The achievement screen has shown it.
    void MarkSeen(Id id) { mPairs[id].mNew = false; }
    // Some achievement was earned since the achievement screen was last opened.
    bool HasNew() const { return mHasNew; }
    void ClearHasNew() { mHasNew = false; }
    // Earned achievements among the base ones.
    int EarnedBaseCount() const;

    int CompletedWithoutStore() const { return mCompletedWithoutStore; }
    int Refrigerators() const { return mRefrigerators; }
    int HistoricalItems() const { return mHistorical; }
    int BizarreItems() const { return mBizarre; }
    int RadioactiveItems() const { return mRadioactive; }
    float CollectedMass() const { return mCollectedMass; }
    int CollectedCount() const { return mCollectedCount; }
    // The kinds still to collect; null while the set is not known (its achievement is
    // earned, or no item kinds were given and the profile held none).
    const std::set<std::string>* NotCollectedPlastic() const;
    const std::set<std::string>* NotCollectedRubber() const;

private:
    struct Pair {
        bool mEarned = false;
        bool mNew = false;
    };
    // The kinds one recycling achievement still waits for.
    struct KindSet {
        std::set<std::string> mNames;
        bool mKnown = false;  // built or loaded; an unknown set earns nothing
    };

    void AwardIf(bool condition, Id id, std::vector<std::string>& names);
    // The kinds a set starts with: plastic sets only non-unique garbage.
    std::set<std::string> KindsOf(bool plastic) const;
    // Loads (or builds) a set from its stored text while its achievement is open.
    void LoadSet(KindSet& set, Id id, bool plastic, const std::string& stored);
    void FitToKinds(KindSet& set, Id id, bool plastic);

    bool mHasNew = false;
    std::array<Pair, kCount> mPairs{};
    int mCompletedWithoutStore = 0;
    int mRefrigerators = 0;
    int mHistorical = 0;
    int mBizarre = 0;
    int mRadioactive = 0;
    KindSet mPlastic, mRubber;
    float mCollectedMass = 0;
    int mCollectedCount = 0;

    std::vector<AchievementItemKind> mKinds;  // none: not given yet
};

} // namespace Fen
