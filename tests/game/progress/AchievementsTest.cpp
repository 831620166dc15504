/*
 * Tests Fen::Achievements as a level and the profile use it. Most tests drive the record like a
 * level does, with a delivery and then a Check, through the Deliver helper. They then read the
 * names each call announces. The cases cover the table and its screen order, what a level-end
 * Check earns from an AchievementBoard, and the counters each OnGarbageDelivered raises and may
 * turn into awards at once. They also cover the ranks that follow the count of base achievements,
 * and the plastic and rubber sets built from item kinds. The profile tests save a record, read the
 * stored keys back one by one and load them into a fresh record, including profiles with stray or
 * missing entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/progress/Achievements.h"
#include "src/progress/PlayerInfo.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

using Fen::Achievements;
using Names = std::vector<std::string>;

// Builds a delivery with the fields most tests vary. The clock gap and two-crane flag keep their
// defaults, which earn neither Ambidextro nor TwoHeadsAreBetter: the nine default-gap cans below
// announce nothing.
Fen::AchievementDelivery Item(const std::string& kind, const std::string& tag = "", int typeEx = 0,
                              float weight = 1) {
    Fen::AchievementDelivery item;
    item.mKind = kind;
    item.mTag = tag;
    item.mTypeEx = typeEx;
    item.mWeight = weight;
    return item;
}

// A delivery followed by the check the board runs after it, as during a level.
Names Deliver(Achievements& record, const Fen::AchievementDelivery& item,
              const Fen::AchievementBoard& board = {}) {
    // Names earned by the delivery itself come first and the check's follow. So an expectation
    // like {"MuseumCurator", "EcoMarshal"} lists the counter award before the rank it brings.
    Names names = record.OnGarbageDelivered(item);
    // The check runs with won false, so only awards that need no win can join here. A default
    // board earns nothing of its own, as RecyclingSetsFromTheItemKinds shows before kinds are set.
    for (const std::string& n : record.Check(board, false)) names.push_back(n);
    return names;
}

// Kinds of a small game: plastic garbage P1 and P2, a plastic keepsake (unique), rubber
// garbage R1, a rubber creature, and an iron can.
std::vector<Fen::AchievementItemKind> Kinds() {
    // Going by the set expectations below, each entry is a name, a garbage flag, a unique flag,
    // then a plastic and a rubber amount. A nonzero amount puts a garbage kind in that set. So P2
    // sits in both sets, the unique Keepsake stays out of plastic and the creature Duck stays out
    // of rubber.
    return {{"P1", true, false, 0.5f, 0},  {"P2", true, false, 2, 0.1f}, {"Keepsake", true, true, 1, 0},
            {"R1", true, false, 0, 3},     {"Duck", false, false, 0, 1}, {"Can", true, false, 0, 0}};
}

TEST(AchievementsTest, ScreenOrderAndTable) {
    std::vector<Achievements::Id> order = Achievements::ScreenOrder();
    // Only 24 positions appear, 1 to 25 without 10, so kCount is 24 and ScreenOrder is the table
    // sorted by mScreenPosition.
    ASSERT_EQ(order.size(), size_t(Achievements::kCount));
    std::vector<int> positions;
    for (Achievements::Id id : order) positions.push_back(Achievements::InfoOf(id).mScreenPosition);
    std::vector<int> expected;
    for (int p = 1; p <= 25; ++p)
        if (p != 10) expected.push_back(p);
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(order.front(), Achievements::SharpShooter);
    EXPECT_EQ(order[1], Achievements::PlasticRecyclingHero);
    EXPECT_EQ(order.back(), Achievements::EcoMarshal);
    // Announced names are these table strings exactly as spelled.
    EXPECT_STREQ(Achievements::InfoOf(Achievements::EcoEffecient).mName, "EcoEffecient");
}

TEST(AchievementsTest, WhatAWonOrLostLevelEarns) {
    struct Case {
        const char* mWhat;
        Fen::AchievementBoard mBoard;
        bool mWon;
        Names mExpected;
    };
    Fen::AchievementBoard clean;           // no crane used at all
    Fen::AchievementBoard iron;            // one all-iron delivery
    iron.mDelivered = 1;
    Fen::AchievementBoard missed = iron;   // a crane came back empty
    missed.mMissed = true;
    Fen::AchievementBoard notIron = iron;
    notIron.mAllIron = false;
    Fen::AchievementBoard wildlife = notIron;  // creatures about, none touched
    wildlife.mLevelHasLiving = true;
    wildlife.mMissed = true;
    Fen::AchievementBoard hit = wildlife;
    hit.mCreatureHit = true;
    // Each board changes one thing from the one it copies, so each case isolates one rule. An
    // empty claw removes SharpShooter, and mAllIron false removes IronMan. Living creatures with
    // none hit give LePoisson, and a lost level earns none of these. IronMan also needs one
    // delivery, since the default board earns only SharpShooter.
    const Case cases[] = {
        {"no crane use", clean, true, {"SharpShooter"}},
        {"one iron item", iron, true, {"SharpShooter", "IronMan"}},
        {"an empty claw", missed, true, {"IronMan"}},
        {"not all iron", notIron, true, {"SharpShooter"}},
        {"wildlife untouched", wildlife, true, {"LePoisson"}},
        {"a creature hit", hit, true, {}},
        {"lost, flawless", iron, false, {}},
        {"lost, wildlife untouched", wildlife, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh record per case, because an award already held is never announced again and
        // would hide the next case's result.
        Achievements record;
        EXPECT_EQ(record.Check(c.mBoard, c.mWon), c.mExpected) << c.mWhat;
    }
}

TEST(AchievementsTest, CountersEarnDuringTheLevel) {
    Achievements record;
    // Nine pieces of junk, then the tenth: GoodStart at once.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Deliver(record, Item("Can", "", 0, 2.5f)), Names{});
    // Nine cans of 2.5 and one of 1 give the mass 22.5 + 1 = 23.5, and the tenth delivery of any
    // kind brings GoodStart.
    EXPECT_EQ(Deliver(record, Item("Can")), Names{"GoodStart"});
    EXPECT_EQ(record.CollectedCount(), 10);
    EXPECT_FLOAT_EQ(record.CollectedMass(), 23.5f);

    // The 25th refrigerator earns FridgeKing on delivery, not at the level end.
    for (int i = 1; i < 25; ++i) EXPECT_EQ(Deliver(record, Item("Fridge", "refrigerator")), Names{}) << i;
    // The refrigerator count goes by the tag, not the kind, and starts from zero although ten
    // deliveries came before.
    EXPECT_EQ(record.Refrigerators(), 24);
    EXPECT_EQ(Deliver(record, Item("Fridge", "refrigerator")), Names{"FridgeKing"});

    // type_ex 1, 2, 3 count apart; other values count nowhere.
    for (int i = 0; i < 4; ++i) Deliver(record, Item("Relic", "", 1));
    Deliver(record, Item("Odd", "", 2));
    Deliver(record, Item("Odd", "", 4));
    for (int i = 0; i < 9; ++i) Deliver(record, Item("Hazard", "", 3));
    EXPECT_EQ(record.HistoricalItems(), 4);
    EXPECT_EQ(record.BizarreItems(), 1);
    EXPECT_EQ(record.RadioactiveItems(), 9);
    // The fifth relic and the tenth hazard: the third base achievement brings EcoMarshal
    // in the same check.
    EXPECT_EQ(Deliver(record, Item("Relic", "", 1)), (Names{"MuseumCurator", "EcoMarshal"}));
    // The tenth radioactive item earns CaptainPlanet. The fourth base achievement crosses no rank
    // threshold, so no rank follows.
    EXPECT_EQ(Deliver(record, Item("Hazard", "", 3)), Names{"CaptainPlanet"});
    // EcoMarshal is a rank and stays out of this count: GoodStart, FridgeKing, MuseumCurator and
    // CaptainPlanet make four.
    EXPECT_EQ(record.EarnedBaseCount(), 4);
}

TEST(AchievementsTest, QuickCatchesAndTwoCraneLoads) {
    struct Case {
        float mGap;
        bool mTwoCranes;
        Names mExpected;
    };
    // Ambidextro needs a gap from 0 up to but not including 0.5. The first-catch sentinel and
    // negative gaps fall outside that range.
    const Case cases[] = {
        {Fen::AchievementDelivery::kNoEarlierDelivery, false, {}},  // the level's first catch
        {0.5f, false, {}},
        {0.49f, false, {"Ambidextro"}},
        {0.0f, false, {"Ambidextro"}},  // a level whose clock stands still
        {-1000.0f, false, {}},          // no meaningful earlier reading
        {3.0f, true, {"TwoHeadsAreBetter"}},
        {0.1f, true, {"Ambidextro", "TwoHeadsAreBetter"}},
    };
    for (const Case& c : cases) {
        Achievements record;
        Fen::AchievementDelivery item = Item("Can");
        item.mClockGap = c.mGap;
        item.mTwoCranes = c.mTwoCranes;
        // Every case counts the delivery whatever it earns. With both awards, the quick catch is
        // named first.
        EXPECT_EQ(record.OnGarbageDelivered(item), c.mExpected) << c.mGap;
        EXPECT_EQ(record.CollectedCount(), 1);
    }
}

TEST(AchievementsTest, NeverAnnouncedTwice) {
    Achievements record;
    EXPECT_EQ(record.Award(Achievements::EcoArnold), "EcoArnold");
    EXPECT_TRUE(record.IsEarned(Achievements::EcoArnold));
    EXPECT_TRUE(record.IsNew(Achievements::EcoArnold));
    EXPECT_TRUE(record.HasNew());
    // A repeated award returns the empty string, which tells the caller there is nothing to
    // announce.
    EXPECT_EQ(record.Award(Achievements::EcoArnold), "");

    Fen::AchievementBoard rich;
    rich.mRunningMoney = 600000;
    rich.mAllLevelsCompleted = true;
    rich.mCleandexComplete = true;
    // Even with won false, the board's money, completed levels and full Cleandex earn their
    // awards, and the rank comes last in the list.
    EXPECT_EQ(record.Check(rich, false), (Names{"EcoSavior1", "EcoScientist", "EcoMarshal"}));
    // The same board again announces nothing, since every award it can give is already held.
    EXPECT_EQ(record.Check(rich, false), Names{});
    Fen::AchievementDelivery quick = Item("Can");
    quick.mClockGap = 0;
    // A zero gap counts as quick, and the repeat returns nothing because Ambidextro is held.
    EXPECT_EQ(record.OnGarbageDelivered(quick), Names{"Ambidextro"});
    EXPECT_EQ(record.OnGarbageDelivered(quick), Names{});
}

TEST(AchievementsTest, WinsWithoutTheShop) {
    Achievements record;
    Fen::AchievementBoard bought;
    bought.mMissed = true;  // keeps SharpShooter out of the way
    Fen::AchievementBoard nothingBought = bought;
    nothingBought.mBoughtNothing = true;

    // A won level where something was bought leaves the count at zero; only a win with
    // mBoughtNothing counts.
    record.Check(bought, true);
    EXPECT_EQ(record.CompletedWithoutStore(), 0);
    record.Check(nothingBought, false);  // a loss, or a delivery, never counts
    EXPECT_EQ(record.CompletedWithoutStore(), 0);
    // Wins 1 to 14 count silently, and the fifteenth reaches the threshold for EcoEffecient.
    for (int i = 1; i < 15; ++i) EXPECT_EQ(record.Check(nothingBought, true), Names{}) << i;
    EXPECT_EQ(record.CompletedWithoutStore(), 14);
    EXPECT_EQ(record.Check(nothingBought, true), Names{"EcoEffecient"});
    EXPECT_EQ(record.CompletedWithoutStore(), 15);
}

TEST(AchievementsTest, RanksFollowTheBaseCount) {
    // Ranks never count for ranks: all six and EcoSavior2 leave the base count at 18.
    Achievements record;
    const Achievements::Id ranks[] = {Achievements::EcoMarshal, Achievements::EcoRanger,
                                      Achievements::EcoApprentice, Achievements::EcoFriend,
                                      Achievements::EcoSpecialist, Achievements::EcoSavior2};
    // Awarding ranks by hand must not raise EarnedBaseCount. With 24 achievements and the 18 case
    // below passing its assert, exactly 18 are base ones.
    for (Achievements::Id rank : ranks) record.Award(rank);
    EXPECT_EQ(record.EarnedBaseCount(), 0);

    struct Case {
        int mBase;
        Names mExpected;
    };
    const Case cases[] = {
        {2, {}},
        {3, {"EcoMarshal"}},
        {8, {"EcoMarshal", "EcoRanger"}},
        {12, {"EcoMarshal", "EcoRanger", "EcoApprentice", "EcoFriend"}},
        {17, {"EcoMarshal", "EcoRanger", "EcoApprentice", "EcoFriend", "EcoSpecialist"}},
        {18, {"EcoMarshal", "EcoRanger", "EcoApprentice", "EcoFriend", "EcoSpecialist", "EcoSavior2"}},
    };
    for (const Case& c : cases) {
        Achievements fresh;
        int earned = 0;
        for (Achievements::Id id : Achievements::ScreenOrder())
            if (Achievements::InfoOf(id).mBase && earned < c.mBase) fresh.Award(id), ++earned;
        ASSERT_EQ(fresh.EarnedBaseCount(), c.mBase);
        Fen::AchievementBoard lost;
        // A lost default board earns nothing of its own, so the names are ranks alone. The
        // thresholds are 3, 8, 17 and 18, with EcoApprentice and EcoFriend both reached by 12. One
        // check announces every rank reached so far, in rank order.
        EXPECT_EQ(fresh.Check(lost, false), c.mExpected) << c.mBase;
    }
}

TEST(AchievementsTest, RecyclingSetsFromTheItemKinds) {
    Achievements record;
    // Without item kinds the sets are not known and earn nothing.
    EXPECT_EQ(record.NotCollectedPlastic(), nullptr);
    EXPECT_EQ(record.Check({}, false), Names{});

    // The kinds turn the null sets into the names still to collect, and each delivery of a listed
    // kind shrinks them.
    record.SetItemKinds(Kinds());
    ASSERT_NE(record.NotCollectedPlastic(), nullptr);
    // Plastic: non-unique garbage only. Rubber: garbage only, for only garbage is counted.
    EXPECT_EQ(*record.NotCollectedPlastic(), (std::set<std::string>{"P1", "P2"}));
    EXPECT_EQ(*record.NotCollectedRubber(), (std::set<std::string>{"P2", "R1"}));

    // P2 is in both sets, so one delivery removes it from each without finishing either.
    EXPECT_EQ(Deliver(record, Item("P2")), Names{});
    EXPECT_EQ(Deliver(record, Item("R1")), Names{"RubberRecyclingHero"});
    // A finished set reads as null again, like an unknown one; the held award is what tells the
    // two apart.
    EXPECT_EQ(record.NotCollectedRubber(), nullptr);
    // Keepsake is in neither set, so delivering it earns nothing.
    EXPECT_EQ(Deliver(record, Item("Keepsake")), Names{});
    EXPECT_EQ(Deliver(record, Item("P1")), Names{"PlasticRecyclingHero"});
    EXPECT_EQ(record.NotCollectedPlastic(), nullptr);
    // Given again (each board does), the kinds change nothing that is earned.
    record.SetItemKinds(Kinds());
    // Setting the kinds does not rebuild a set whose award is held.
    EXPECT_EQ(record.NotCollectedPlastic(), nullptr);
}

TEST(AchievementsTest, AnnouncementText) {
    Fen::AchievementTexts texts = [](const std::string& key, const std::string& section) {
        EXPECT_EQ(section, "Achievements");
        // Every lookup must come from the Achievements section. The sentence is the "text" entry,
        // a space, then the entry keyed by the achievement's name.
        return key == "text" ? std::wstring(L"Achievement unlocked:") : L"<" + std::wstring(key.begin(), key.end()) + L">";
    };
    EXPECT_EQ(Achievements::Announcement("FridgeKing", texts), L"Achievement unlocked: <FridgeKing>");
}

// --- the profile -----------------------------------------------------------------------

class AchievementsProfileTest : public FenTest::ProfileFolderTest {};

TEST_F(AchievementsProfileTest, SaveAndLoadEveryField) {
    WriteProfile("profile0.prf", L"A");
    auto profiles = Open();
    Achievements record;
    record.SetItemKinds(Kinds());
    record.Award(Achievements::IronMan);
    // The weights 2.25, 1.5 and 1 sum to the stored mass 4.75. The type_ex values 1, 2 and 3 put
    // one item in each of the three counters, and the refrigerator tag on P1 counts too.
    Deliver(record, Item("P1", "refrigerator", 1, 2.25f));
    Deliver(record, Item("Can", "", 2, 1.5f));
    Deliver(record, Item("Can", "", 3));
    Fen::AchievementBoard won;
    won.mMissed = true;
    won.mBoughtNothing = true;
    // A won level with nothing bought counts one completion without the store, and mMissed keeps
    // SharpShooter from being earned.
    record.Check(won, true);
    record.Save(*profiles);

    auto value = [&](const std::string& key) { return profiles->GetProfileValue("Achievements", key); };
    EXPECT_EQ(value("mIsHaveNewAchievements"), "1");
    EXPECT_EQ(value("mIronMan_have"), "1");
    EXPECT_EQ(value("mIronMan_added"), "1");
    // Only earned achievements write _have and _added keys; an unearned one leaves both absent.
    EXPECT_FALSE(profiles->HasProfileValue("Achievements", "mSharpShooter_have"));
    EXPECT_FALSE(profiles->HasProfileValue("Achievements", "mSharpShooter_added"));
    // Keys are compared character for character, so their spelling here must match what Save
    // writes.
    EXPECT_EQ(value("mNumCompltedWOStore"), "1");
    EXPECT_EQ(value("mNumRefrigerators"), "1");
    EXPECT_EQ(value("mNumHistoricalItems"), "1");
    EXPECT_EQ(value("mNumBizzareItems"), "1");
    EXPECT_EQ(value("mNumRadioactiveItems"), "1");
    // P1 left the plastic set and was never in rubber. The sets are stored as sorted names joined
    // by asterisks.
    EXPECT_EQ(value("NotCollectedPlasticItems"), "P2");
    EXPECT_EQ(value("NotCollectedRubberItems"), "P2*R1");
    EXPECT_EQ(value("mCollectedItemsMass"), "4.75");
    EXPECT_EQ(value("mCollectedItemsCount"), "3");

    Achievements loaded;
    loaded.Load(*profiles);  // before the item kinds are known: the stored sets serve
    EXPECT_TRUE(loaded.HasNew());
    // Every id, earned or not, must come back with the same earned and new state it was saved
    // with.
    for (int i = 0; i < Achievements::kCount; ++i) {
        const auto id = Achievements::Id(i);
        EXPECT_EQ(loaded.IsEarned(id), record.IsEarned(id)) << i;
        EXPECT_EQ(loaded.IsNew(id), record.IsNew(id)) << i;
    }
    EXPECT_EQ(loaded.CompletedWithoutStore(), 1);
    EXPECT_EQ(loaded.Refrigerators(), 1);
    EXPECT_EQ(loaded.HistoricalItems(), 1);
    EXPECT_EQ(loaded.BizarreItems(), 1);
    EXPECT_EQ(loaded.RadioactiveItems(), 1);
    EXPECT_FLOAT_EQ(loaded.CollectedMass(), 4.75f);
    EXPECT_EQ(loaded.CollectedCount(), 3);
    ASSERT_NE(loaded.NotCollectedPlastic(), nullptr);
    EXPECT_EQ(*loaded.NotCollectedPlastic(), std::set<std::string>{"P2"});
    EXPECT_EQ(*loaded.NotCollectedRubber(), (std::set<std::string>{"P2", "R1"}));
}

TEST_F(AchievementsProfileTest, SeenAchievementsStaySeen) {
    WriteProfile("profile0.prf", L"A",
                 "[Achievements]\r\nmIsHaveNewAchievements=1\r\nmFridgeKing_have=1\r\nmFridgeKing_added=1\r\n"
                 "mGoodStart_have=1\r\nmLePoisson_added=1\r\n");
    auto profiles = Open();
    Achievements record;
    record.Load(*profiles);
    // A _have key marks an achievement earned, and an _added key marks it new.
    EXPECT_TRUE(record.IsNew(Achievements::FridgeKing));
    EXPECT_TRUE(record.IsEarned(Achievements::GoodStart));
    EXPECT_FALSE(record.IsNew(Achievements::GoodStart));
    EXPECT_FALSE(record.IsEarned(Achievements::LePoisson));  // a mark without the award
    EXPECT_FALSE(record.IsNew(Achievements::LePoisson));

    // The achievement screen shows them; the next save must not make them new again.
    record.ClearHasNew();
    // After MarkSeen, FridgeKing's _added is saved as 0. GoodStart, earned but never new, writes
    // no _added key at all.
    record.MarkSeen(Achievements::FridgeKing);
    record.Save(*profiles);
    EXPECT_EQ(profiles->GetProfileValue("Achievements", "mIsHaveNewAchievements"), "0");
    EXPECT_EQ(profiles->GetProfileValue("Achievements", "mFridgeKing_have"), "1");
    EXPECT_EQ(profiles->GetProfileValue("Achievements", "mFridgeKing_added"), "0");
    EXPECT_FALSE(profiles->HasProfileValue("Achievements", "mGoodStart_added"));

    Achievements again;
    again.Load(*profiles);
    EXPECT_FALSE(again.HasNew());
    EXPECT_TRUE(again.IsEarned(Achievements::FridgeKing));
    EXPECT_FALSE(again.IsNew(Achievements::FridgeKing));
}

TEST_F(AchievementsProfileTest, SetsOfOldAndNewProfiles) {
    // Stored names: empty ones are dropped, and once the item kinds are known, names that
    // are no kind of the set any more go too. An earned set is not loaded at all.
    WriteProfile("profile0.prf", L"A",
                 "[Achievements]\r\nNotCollectedPlasticItems=*P1**Gone*\r\n"
                 "mRubberRecyclingHero_have=1\r\nNotCollectedRubberItems=R1\r\n");
    WriteProfile("profile1.prf", L"B", "[Levels]\r\nCleanBucks=5\r\n");
    auto profiles = Open();
    Achievements record;
    record.Load(*profiles);
    ASSERT_NE(record.NotCollectedPlastic(), nullptr);
    // The stored string is split on asterisks with empty names dropped. Before kinds are known,
    // even a name matching no kind, like Gone, is kept.
    EXPECT_EQ(*record.NotCollectedPlastic(), (std::set<std::string>{"Gone", "P1"}));
    // With the rubber award held, the stored rubber set is not loaded and stays null.
    EXPECT_EQ(record.NotCollectedRubber(), nullptr);
    record.SetItemKinds(Kinds());
    // Once kinds are set, Gone is dropped because no plastic kind has that name.
    EXPECT_EQ(*record.NotCollectedPlastic(), std::set<std::string>{"P1"});
    EXPECT_EQ(record.NotCollectedRubber(), nullptr);

    // A profile without the section starts from zero with every kind still to collect.
    profiles->SelectProfile(L"B");
    record.Award(Achievements::GreatJob);
    // Loading a profile with no Achievements section resets the record, removing even the GreatJob
    // just awarded. The kinds given earlier still fill both sets.
    record.Load(*profiles);
    EXPECT_FALSE(record.HasNew());
    EXPECT_FALSE(record.IsEarned(Achievements::GreatJob));
    EXPECT_EQ(record.CollectedCount(), 0);
    EXPECT_EQ(record.CollectedMass(), 0.0f);
    EXPECT_EQ(*record.NotCollectedPlastic(), (std::set<std::string>{"P1", "P2"}));
    EXPECT_EQ(*record.NotCollectedRubber(), (std::set<std::string>{"P2", "R1"}));
}

TEST_F(AchievementsProfileTest, KeptWithThePlayerRecord) {
    WriteProfile("profile0.prf", L"A");
    auto profiles = Open();
    // PlayerInfo's Save, Load and Reset carry its achievement record with them, as the three
    // checks below show.
    Fen::PlayerInfo player(profiles.get());
    player.GetAchievements().OnGarbageDelivered(Item("Fridge", "refrigerator"));
    player.Save();
    EXPECT_EQ(profiles->GetProfileValue("Achievements", "mNumRefrigerators"), "1");

    Fen::PlayerInfo loaded(profiles.get());
    loaded.Load();
    EXPECT_EQ(loaded.GetAchievements().Refrigerators(), 1);
    // Reset brings the counters back to zero.
    loaded.Reset();
    EXPECT_EQ(loaded.GetAchievements().Refrigerators(), 0);
}

} // namespace
