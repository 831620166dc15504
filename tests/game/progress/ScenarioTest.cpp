/*
 * Checks the level rules of Fen::Scenario and how it keeps level records in a profile. The static
 * rules are tested directly: level names, level numbers, which levels are open, and the
 * AllLevelsEnabled flag. The fixture tests write a profile first, open the profile set and build a
 * Scenario over it. Load must run before any query, because it fills the 24 campaign records from
 * the profile and a defaults file. Wins, special items and completions then change those records
 * and write them back to the profile.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/files/IniTable.h"
#include "src/progress/Scenario.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

// LevelName pads the number to two digits, so 1 gives "Level01". LevelNumber reads exactly "Level"
// plus two digits, with a trailing "b" allowed, so "Level05b" gives 5. A single digit, lowercase,
// letters or another prefix give 0. IsLastLevel holds only for plain "Level24", not its bonus.
TEST(ScenarioRulesTest, LevelNames) {
    EXPECT_EQ(Fen::Scenario::LevelName(1), "Level01");
    EXPECT_EQ(Fen::Scenario::LevelName(24), "Level24");
    EXPECT_EQ(Fen::Scenario::LevelNumber("Level05"), 5);
    EXPECT_EQ(Fen::Scenario::LevelNumber("Level05b"), 5);
    EXPECT_EQ(Fen::Scenario::LevelNumber("Level24"), 24);
    for (const char* bad : {"", "Level", "Level1", "level05", "LevelAB", "Tutorial"})
        EXPECT_EQ(Fen::Scenario::LevelNumber(bad), 0) << bad;
    EXPECT_TRUE(Fen::Scenario::IsLastLevel("Level24"));
    EXPECT_FALSE(Fen::Scenario::IsLastLevel("Level23"));
    EXPECT_FALSE(Fen::Scenario::IsLastLevel("Level24b"));
}

// Each row holds the level number, the bonus flag, the count of won levels, the all-enabled flag
// and the expected answer. The rows agree with this rule: plain level n needs n - 1 wins, and
// bonus n needs n wins. For example, 5b stays shut after 4 wins and opens after 5.
TEST(ScenarioRulesTest, WhichLevelsAreOpen) {
    struct Case {
        int mNumber;
        bool mBonus;
        int mCompleted;
        bool mAllEnabled;
        bool mOpen;
    };
    const Case cases[] = {
        {1, false, 0, false, true},    // a new profile plays Level01 only
        {2, false, 0, false, false},
        {1, true, 0, false, false},    // bonus 1 needs one level won
        {1, true, 1, false, true},
        {2, false, 1, false, true},    // winning level n opens n + 1
        {3, false, 1, false, false},
        {5, true, 4, false, false},
        {5, true, 5, false, true},
        {24, false, 23, false, true},
        {24, false, 0, true, true},    // AllLevelsEnabled opens everything
        {24, true, 0, true, true},
    };
    // The streamed text names the failing row, for example "5b after 4".
    for (const Case& c : cases)
        EXPECT_EQ(Fen::Scenario::IsLevelOpen(c.mNumber, c.mBonus, c.mCompleted, c.mAllEnabled), c.mOpen)
            << c.mNumber << (c.mBonus ? "b" : "") << " after " << c.mCompleted;
}

// The lambda loads raw bytes into a fresh IniTable, so each case tests AllLevelsEnabled alone. The
// cases show that section and key match in any case and that spaces around "=" are allowed. Only
// the value 1 counts: "yes" and an empty table read as off.
TEST(ScenarioRulesTest, AllLevelsEnabledFromGameIni) {
    auto enabled = [](const std::string& text) {
        Fen::IniTable table;
        table.LoadFromBytes(text.data(), text.size());
        return Fen::Scenario::AllLevelsEnabled(table);
    };
    EXPECT_TRUE(enabled("[Game]\r\nAllLevelsEnabled=1\r\n"));
    EXPECT_TRUE(enabled("[game]\r\nalllevelsenabled = 1\r\n"));
    EXPECT_FALSE(enabled("[Game]\r\nAllLevelsEnabled=0\r\n"));
    EXPECT_FALSE(enabled("[Game]\r\nAllLevelsEnabled=yes\r\n"));
    EXPECT_FALSE(enabled(""));
}

class ScenarioTest : public FenTest::ProfileFolderTest {};

// The profile holds only Level01 and Level02. Every other campaign level comes from the defaults
// file, so there are still 24 records.
TEST_F(ScenarioTest, LoadsTwentyFourLevelsFromProfileAndDefaults) {
    WriteProfile("profile0.prf", L"A",
                 "[Levels]\r\nLevel01=1,0.000,1250,1,2,A,B\r\nLevel02=1,0.500,90,0\r\n");
    auto profiles = Open();
    Fen::Scenario scenario(profiles.get());
    // Stderr is captured to show that levels missing from the profile raise no "not found"
    // message.
    testing::internal::CaptureStderr();
    scenario.Load();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(scenario.Levels().size(), 24u);
    EXPECT_EQ(scenario.Levels().front()->Name(), "Level01");
    EXPECT_EQ(scenario.Levels().back()->Name(), "Level24");
    // Serialise gives back the profile line unchanged, including the trailing items A and B.
    EXPECT_EQ(scenario.Find("Level01")->Serialise(), "1,0.000,1250,1,2,A,B");
    EXPECT_FLOAT_EQ(scenario.Find("Level02")->mRealValue, 0.5f);
    EXPECT_EQ(scenario.Find("Level03")->mBestMoney, 77);  // from the defaults file
    EXPECT_FALSE(scenario.Find("Level04")->mCompleted);
    EXPECT_EQ(err.find("not found"), std::string::npos) << "levels never played are no error: " << err;
    EXPECT_EQ(scenario.Find("Level25"), nullptr);
    // The three wins are Level01 and Level02 from the profile (first field 1) and Level03 from the
    // defaults.
    EXPECT_EQ(scenario.CompletedCount(), 3);
    EXPECT_FALSE(scenario.AllCompleted());

    // Loading again replaces everything.
    scenario.Find("Level10")->mCompleted = true;
    // Reloading throws away the in-memory win of Level10, so the count returns to 3.
    scenario.Load();
    EXPECT_EQ(scenario.CompletedCount(), 3);
    EXPECT_EQ(scenario.Levels().size(), 24u);
}

// The second win has less money and its secondary goal unmet. It lowers neither the best money nor
// the secondary flag. With no special items the entry has four fields.
TEST_F(ScenarioTest, WinsKeepTheBestAndWriteTheEntry) {
    WriteProfile("profile0.prf", L"A");
    auto profiles = Open();
    Fen::Scenario scenario(profiles.get());
    scenario.Load();
    ASSERT_NE(scenario.RecordLevelWin("Level05", 900, true), nullptr);
    ASSERT_NE(scenario.RecordLevelWin("Level05", 400, false), nullptr);
    const Fen::LevelInfo& info = *scenario.Find("Level05");
    EXPECT_TRUE(info.mCompleted);
    EXPECT_EQ(info.mBestMoney, 900);
    EXPECT_TRUE(info.mSecondaryMet);
    EXPECT_EQ(profiles->GetProfileValue("Levels", "Level05"), "1,0.000,900,1");

    // Adding the same item twice returns true both times, but the set keeps one copy. An empty
    // name, a name holding a comma (the entry's field separator) and an unknown level are refused.
    EXPECT_TRUE(scenario.AddSpecialItem("Level05", "vase"));
    EXPECT_TRUE(scenario.AddSpecialItem("Level05", "vase"));
    EXPECT_FALSE(scenario.AddSpecialItem("Level05", ""));
    EXPECT_FALSE(scenario.AddSpecialItem("Level05", "a,b"));
    EXPECT_FALSE(scenario.AddSpecialItem("Level99", "vase"));
    EXPECT_EQ(info.mSpecialItems, (std::set<std::string>{"vase"}));
}

TEST_F(ScenarioTest, BonusLevelsKeepTheirOwnRecordOutsideTheCampaignCount) {
    WriteProfile("profile0.prf", L"A", "[Levels]\r\nLevel12b=1,0.000,300,0,1,relic\r\n");
    auto profiles = Open();
    Fen::Scenario scenario(profiles.get());
    scenario.Load();
    ASSERT_NE(scenario.Find("Level12b"), nullptr);
    EXPECT_TRUE(scenario.Find("Level12b")->mCompleted);
    EXPECT_EQ(scenario.Find("Level06b"), nullptr);  // not played: no record
    // The count of 1 is Level03 of the defaults; Level12b's win stays out.
    EXPECT_EQ(scenario.CompletedCount(), 1) << "Level03 of the defaults; the bonus win is not counted";

    // A special item of an unplayed bonus level is kept, and its win writes the entry.
    EXPECT_TRUE(scenario.AddSpecialItem("Level06b", "medal"));
    // The entry gains an item count and the items: "1,...,1,medal" here, as "2,A,B" for Level01
    // earlier.
    ASSERT_NE(scenario.RecordLevelWin("Level06b", 450, true), nullptr);
    EXPECT_EQ(profiles->GetProfileValue("Levels", "Level06b"), "1,0.000,450,1,1,medal");
    EXPECT_EQ(scenario.CompletedCount(), 1);

    // Only "LevelNNb" of the campaign's numbers is a bonus level.
    for (const char* name : {"Level25b", "Level05c", "Level5b", "Level05bb", "Bonus06b"})
        EXPECT_EQ(scenario.RecordLevelWin(name, 1, true), nullptr) << name;

    // All 24 won completes the campaign whatever the bonus levels hold.
    for (int n = 1; n <= 24; ++n) scenario.Find(Fen::Scenario::LevelName(n))->mCompleted = true;
    // Only the 24 plain levels decide AllCompleted.
    EXPECT_TRUE(scenario.AllCompleted());
    EXPECT_EQ(scenario.CompletedCount(), 24);

    // The saved records come back with the next load.
    scenario.SaveAll();
    // A second Scenario over the same profile set reads back what SaveAll wrote, including the
    // bonus record.
    Fen::Scenario again(profiles.get());
    again.Load();
    ASSERT_NE(again.Find("Level06b"), nullptr);
    EXPECT_EQ(again.Find("Level06b")->mBestMoney, 450);
}

// CompleteLevel returns whether the level was the last one. It sets mJustCompleted and writes the
// profile file at once, keeping Level03's best money of 77 from the defaults.
TEST_F(ScenarioTest, CompleteLevelMarksSavesAndTellsTheLastLevel) {
    WriteProfile("profile0.prf", L"A");
    auto profiles = Open();
    Fen::Scenario scenario(profiles.get());
    scenario.Load();
    EXPECT_FALSE(scenario.CompleteLevel("Level03"));
    EXPECT_TRUE(scenario.Find("Level03")->mJustCompleted);
    EXPECT_NE(FenTest::ReadBytes(mProfilesDir + "profile0.prf").find("Level03=1,0.000,77,0"), std::string::npos);
    // Starting a level: the kept level's marker is cleared once.
    EXPECT_TRUE(scenario.ClearJustCompleted("Level03"));
    EXPECT_FALSE(scenario.ClearJustCompleted("Level03"));
    EXPECT_FALSE(scenario.ClearJustCompleted("Level04"));

    for (int n = 1; n <= 23; ++n) scenario.Find(Fen::Scenario::LevelName(n))->mCompleted = true;
    EXPECT_FALSE(scenario.AllCompleted());
    // With Levels 01 to 23 won, completing Level24 returns true and completes the campaign.
    EXPECT_TRUE(scenario.CompleteLevel("Level24"));
    EXPECT_TRUE(scenario.AllCompleted());
    EXPECT_EQ(scenario.CompletedCount(), 24);
}

} // namespace
