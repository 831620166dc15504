/*
 * Tests Progress, which binds a PlayerInfo and a scenario of level records to the profile selected
 * in Profiles. Progress::SelectProfile writes the outgoing player's records into that player's own
 * profile and onto disk, then loads the incoming player. CreateProfile and DeleteProfile also move
 * the selection and reload. Records are written back only into the profile they came from, so a
 * load that never happened or a deleted profile leaves other files alone. A profile refused for a
 * bad checksum reads the defaults and is never written.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/progress/Progress.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

using FenTest::ReadBytes;

class ProfileSwitchTest : public FenTest::ProfileFolderTest {
protected:
    // Ann holds 100 CleanBucks and Level01 won; Ben holds 200, Level01 with the secondary goal
    // met, and Level02. WriteProfile gives both files matching checksums, and Ann is the profile
    // selected at start.
    void SetUp() override {
        ProfileFolderTest::SetUp();
        WriteProfile("profile0.prf", L"Ann", "[Levels]\r\nCleanBucks=100\r\nLevel01=1,0.000,100,0\r\n");
        WriteProfile("profile1.prf", L"Ben", "[Levels]\r\nCleanBucks=200\r\nLevel01=1,0.000,200,1\r\nLevel02=1,0.000,50,0\r\n");
        mProfiles = Open();
        mProgress = std::make_unique<Fen::Progress>(mProfiles.get());
    }
    // Declared before mProgress so that it is destroyed after it, since Progress was built over
    // mProfiles.get().
    std::unique_ptr<Fen::Profiles> mProfiles;
    std::unique_ptr<Fen::Progress> mProgress;
};

TEST_F(ProfileSwitchTest, SwitchingSavesTheOutgoingAndLoadsTheIncoming) {
    // Without Reload, Player holds nothing of Ann's, and her 100 below would read as 0.
    mProgress->Reload();
    EXPECT_EQ(mProgress->Player().mMoney, 100);
    mProgress->Player().AddDeliveredItem("can", 25, true);
    // Winning with 60 and the secondary goal unmet shows up in Ann's file as
    // "Level02=1,0.000,60,0".
    mProgress->GetScenario().RecordLevelWin("Level02", 60, false);

    mProgress->SelectProfile(L"Ben");
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Ben");
    EXPECT_EQ(mProgress->Player().mMoney, 200);
    // Ben's Level01 and Level02 plus Level03 from the defaults file make 3.
    EXPECT_EQ(mProgress->GetScenario().CompletedCount(), 3);  // with the defaults' Level03
    EXPECT_TRUE(mProgress->GetScenario().Find("Level01")->mSecondaryMet);
    // Ann's progress reached her file.
    const std::string ann = ReadBytes(mProfilesDir + "profile0.prf");
    // 100 plus the 25 delivered gives 125, and it is on disk from the switch alone, without a
    // SaveAll.
    EXPECT_NE(ann.find("CleanBucks=125"), std::string::npos) << ann;
    EXPECT_NE(ann.find("Level02=1,0.000,60,0"), std::string::npos) << ann;
    EXPECT_NE(ann.find("can=1,25"), std::string::npos) << ann;

    mProgress->SelectProfile(L"Ann");
    EXPECT_EQ(mProgress->Player().mMoney, 125);
    EXPECT_EQ(mProgress->GetScenario().Find("Level02")->mBestMoney, 60);
}

TEST_F(ProfileSwitchTest, NewProfileStartsFromTheDefaults) {
    mProgress->Reload();
    // Unlike Profiles::CreateProfile, this one selects and loads the new profile; a second create
    // under the same name is refused.
    ASSERT_TRUE(mProgress->CreateProfile(L"Cy"));
    EXPECT_FALSE(mProgress->CreateProfile(L"Cy"));
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Cy");
    EXPECT_TRUE(mProfiles->IsCurrentProfileLoaded());
    EXPECT_EQ(mProgress->Player().mMoney, 0);
    // Only Level03 comes from the defaults file; only Level01 would be open on the map.
    EXPECT_EQ(mProgress->GetScenario().CompletedCount(), 1);
    EXPECT_EQ(mProgress->GetScenario().Find("Level03")->mBestMoney, 77);
    mProgress->Save();
    // "Cy" encodes as 0043 then 0079.
    EXPECT_NE(ReadBytes(mProfilesDir + "profile2.prf").find("Name=00430079"), std::string::npos);
}

TEST_F(ProfileSwitchTest, RecordsAreOnlyWrittenBackIntoTheirOwnProfile) {
    // Nothing loaded yet: saving must not write empty records over Ann's.
    const std::string ann = ReadBytes(mProfilesDir + "profile0.prf");
    // No Reload has run, so this Save must not write Progress's empty records into Ann's profile.
    mProgress->Save();
    mProfiles->SaveAll();
    EXPECT_EQ(ReadBytes(mProfilesDir + "profile0.prf"), ann);

    // Ann's records in memory, then Ann deleted: the next profile is not overwritten with them.
    mProgress->Reload();
    mProgress->SelectProfile(L"Ben");
    mProgress->SelectProfile(L"Ann");
    // Deleting the current profile selects and loads Ben, and Ann's records still in memory must
    // not be saved into Ben's profile.
    ASSERT_TRUE(mProgress->DeleteProfile(L"Ann"));
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Ben");
    EXPECT_TRUE(mProfiles->IsCurrentProfileLoaded());  // the next player, loaded at once
    EXPECT_EQ(mProgress->Player().mMoney, 200);
    mProgress->SelectProfile(L"");  // the profile screen's back button does this dance
    mProgress->SelectProfile(L"Ben");
    EXPECT_EQ(mProgress->Player().mMoney, 200);
    EXPECT_EQ(mProgress->GetScenario().Find("Level01")->mBestMoney, 200);
}

TEST_F(ProfileSwitchTest, RenamedProfileKeepsItsProgress) {
    mProgress->Reload();
    mProgress->Player().mMoney = 111;
    // The rename goes through Profiles directly, and Progress still writes Ann's money to the
    // renamed profile on the switch away.
    ASSERT_TRUE(mProfiles->RenameProfile(L"Ann", L"Anna"));
    mProgress->SelectProfile(L"Ben");
    mProgress->SelectProfile(L"Anna");
    EXPECT_EQ(mProgress->Player().mMoney, 111);
}

TEST_F(ProfileSwitchTest, RefusedProfileReadsDefaultsAndIsNotWritten) {
    std::string ben = ReadBytes(mProfilesDir + "profile1.prf");
    // Changing a value without updating its CRC makes the checksum fail; 14 is the length of
    // "CleanBucks=200".
    ben.replace(ben.find("CleanBucks=200"), 14, "CleanBucks=900");
    FenTest::WriteBytes(mProfilesDir + "profile1.prf", ben);
    mProgress->Reload();
    mProgress->SelectProfile(L"Ben");
    // One message box reports the bad checksum.
    EXPECT_EQ(mBoxes.size(), 1u);
    EXPECT_EQ(mProgress->Player().mMoney, 0);
    EXPECT_EQ(mProgress->GetScenario().CompletedCount(), 1);  // the defaults' Level03
    mProgress->Player().mMoney = 5;
    mProgress->Save();
    mProfiles->SaveAll();
    // Even after Save and SaveAll, Ben's file keeps the edited bytes, so the money of 5 was never
    // written.
    EXPECT_EQ(ReadBytes(mProfilesDir + "profile1.prf"), ben);
}

} // namespace
