/*
 * Tests PlayerInfo, which holds money, time played, the new-item flag, per-tag delivery totals and
 * achievements, and stores them in the Levels, TagsMoney and Main sections through Profiles. Save
 * followed by Load in a second object must reproduce every field. Load starts from zero rather
 * than from what was in memory or in the defaults file. AddDeliveredItem always adds money, but it
 * counts per-tag totals only for garbage that has a tag, and it clamps money at the int maximum.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/progress/PlayerInfo.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

class PlayerInfoTest : public FenTest::ProfileFolderTest {};

TEST_F(PlayerInfoTest, SaveAndLoadEveryField) {
    WriteProfile("profile0.prf", L"A");
    auto profiles = Open();
    Fen::PlayerInfo player(profiles.get());
    player.GetAchievements().Award(Fen::Achievements::SharpShooter);
    player.mTimePlayed = 12.5f;
    player.mMoney = 1250;
    player.mNewItemDiscovered = true;
    // Delivering glass worth 20 raises money from 1250 to 1270 and records one item worth 20 under
    // "glass", which is stored as "1,20".
    player.AddDeliveredItem("glass", 20, true);
    player.Save();
    EXPECT_EQ(profiles->GetProfileValue("Levels", "TimePlayed"), "12.5");
    EXPECT_EQ(profiles->GetProfileValue("Levels", "CleanBucks"), "1270");
    EXPECT_EQ(profiles->GetProfileValue("TagsMoney", "glass"), "1,20");
    EXPECT_EQ(profiles->GetProfileValue("Main", "IsNewItemDiscovered"), "1");

    // A second PlayerInfo over the same Profiles object reads back what the first one wrote.
    Fen::PlayerInfo loaded(profiles.get());
    loaded.Load();
    EXPECT_FLOAT_EQ(loaded.mTimePlayed, 12.5f);
    EXPECT_EQ(loaded.mMoney, 1270);
    EXPECT_TRUE(loaded.mNewItemDiscovered);
    EXPECT_EQ(loaded.mTagMoney, player.mTagMoney);
    EXPECT_TRUE(loaded.GetAchievements().IsEarned(Fen::Achievements::SharpShooter));
}

TEST_F(PlayerInfoTest, TagMoneyComesBackUnchangedAndDefaultsDoNotCount) {
    // The defaults file has Levels/CleanBucks=500: the player's money never comes from there.
    WriteProfile("profile0.prf", L"A", "[TagsMoney]\r\ncan=3,150\r\nodd= 4 \r\n");
    auto profiles = Open();
    Fen::PlayerInfo player(profiles.get());
    player.mMoney = 99;
    // The stale entry must be gone after Load, which is why the size must be exactly 2.
    player.mTagMoney["stale"] = {1, 1};
    player.Load();
    EXPECT_EQ(player.mMoney, 0);
    EXPECT_EQ(player.mTimePlayed, 0.0f);
    EXPECT_FALSE(player.mNewItemDiscovered);
    EXPECT_EQ(player.mTagMoney.size(), 2u);
    EXPECT_EQ(player.mTagMoney["can"], (Fen::TagMoney{3, 150}));
    // " 4 " is trimmed to 4, and the missing second field reads as 0.
    EXPECT_EQ(player.mTagMoney["odd"], (Fen::TagMoney{4, 0}));
    player.Save();
    EXPECT_EQ(profiles->GetProfileValue("TagsMoney", "can"), "3,150");
}

TEST_F(PlayerInfoTest, DeliveredItems) {
    // With a null Profiles, delivering items and Reset touch memory only.
    Fen::PlayerInfo player(nullptr);
    player.AddDeliveredItem("can", 10, true);
    player.AddDeliveredItem("can", 15, true);
    player.AddDeliveredItem("fish", 5, false);  // not garbage: money only
    player.AddDeliveredItem("", 7, true);       // no tag: money only
    // Money is 10+15+5+7 = 37; only the two cans are counted, as 2 items worth 25.
    EXPECT_EQ(player.mMoney, 37);
    EXPECT_EQ(player.mTagMoney.size(), 1u);
    EXPECT_EQ(player.mTagMoney["can"], (Fen::TagMoney{2, 25}));
    player.mMoney = 2147483000;
    // 2147483000 + 1000 exceeds 2147483647, so the sum is clamped rather than overflowed.
    player.AddDeliveredItem("can", 1000, true);
    EXPECT_EQ(player.mMoney, 2147483647);  // held at the top, never wrapped
    player.Reset();
    EXPECT_EQ(player.mMoney, 0);
    EXPECT_TRUE(player.mTagMoney.empty());
}

} // namespace
