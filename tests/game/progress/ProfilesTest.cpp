#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/ProfileTestFolder.h"

namespace {

using FenTest::Exists;
using FenTest::ReadBytes;
using FenTest::WriteBytes;
using Names = std::vector<std::wstring>;

class ProfilesTest : public FenTest::ProfileFolderTest {};

TEST_F(ProfilesTest, PreloadListsNamesOnlyAndSkipsBadFiles) {
    WriteProfile("profile0.prf", L"bob", "[Levels]\r\nCleanBucks=10\r\n");
    WriteProfile("profile1.prf", L"Alice");
    WriteProfile("profile2.prf", L"bob");  // the same name again: the first file wins
    WriteBytes(mProfilesDir + "profile3.prf", "[Main]\r\nname=0043\r\n[Other]\r\nName=0044\r\n");
    WriteBytes(mProfilesDir + "profile4.prf", std::string("\x00\xFF\x13garbage\r\n[", 13));
    WriteBytes(mProfilesDir + "profile5.prf", "[Main]\r\nName=\r\n");
    WriteProfile("notes.txt", L"Carol");  // not a profile file
    ASSERT_EQ(mkdir((mProfilesDir + "folder.prf").c_str(), 0755), 0);

    testing::internal::CaptureStderr();
    auto profiles = Open();
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(profiles->GetProfileNames(), (Names{L"Alice", L"bob"}));
    EXPECT_TRUE(profiles->HasProfile(L"bob"));
    EXPECT_FALSE(profiles->HasProfile(L"Bob"));
    EXPECT_NE(err.find("Error in profile ini: Can't find \"key\" in [Main]"), std::string::npos) << err;
    EXPECT_NE(err.find("Error while loading profile: \"folder.prf\""), std::string::npos) << err;
    // Only the names were read: no data are loaded until first use.
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"Alice");
    EXPECT_FALSE(profiles->IsCurrentProfileLoaded());
    profiles->SelectProfile(L"bob");
    EXPECT_FALSE(profiles->IsCurrentProfileLoaded());
    EXPECT_EQ(profiles->MakeProfileValue("Levels", "CleanBucks").GetInt(), 10);
    EXPECT_TRUE(profiles->IsCurrentProfileLoaded());
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(ProfilesTest, SelectionFromSettingsFile) {
    struct Case {
        const char* mWhat;
        bool mWrite;
        std::wstring mSettings;
        std::wstring mCurrent;
    };
    const Case cases[] = {
        {"missing file", false, L"", L"Alice"},
        {"quoted name", true, L"[Main]\r\nProfile=\"bob\"\r\n", L"bob"},
        {"empty quoted name", true, L"[Main]\r\nProfile=\"\"\r\n", L"Alice"},
        {"unquoted name", true, L"[Main]\r\nProfile=bob\r\n", L"Alice"},
        {"unknown name", true, L"[Main]\r\nProfile=\"carol\"\r\n", L"Alice"},
        {"no Main section", true, L"[Other]\r\nProfile=\"bob\"\r\n", L"Alice"},
    };
    WriteProfile("profile0.prf", L"bob");
    WriteProfile("profile1.prf", L"Alice");
    for (const Case& c : cases) {
        std::remove((mUser + "/settings.ini").c_str());
        if (c.mWrite) WriteSettings(c.mSettings);
        EXPECT_EQ(Open()->GetCurrentProfileName(), c.mCurrent) << c.mWhat;
    }
    // Broken UTF-16 (an odd byte count) is logged, not fatal.
    WriteBytes(mUser + "/settings.ini", std::string("\xFF\xFE[\0M\0", 7));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Open()->GetCurrentProfileName(), L"Alice");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid UTF-16"), std::string::npos);
}

TEST_F(ProfilesTest, NoProfilesMeansNoCurrentProfile) {
    auto profiles = Open();
    EXPECT_TRUE(profiles->GetProfileNames().empty());
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"");
    EXPECT_FALSE(profiles->LoadCurrentProfile());
    // Reads fall back to the defaults, writes go nowhere.
    profiles->SetProfileValue("Options", "FullScreen", "0");
    EXPECT_EQ(profiles->GetProfileValue("Options", "FullScreen"), "1");
    EXPECT_FALSE(profiles->HasProfileValue("Options", "FullScreen"));
    EXPECT_TRUE(profiles->SaveAll());
    EXPECT_FALSE(Exists(mUser + "/settings.ini"));
}

TEST_F(ProfilesTest, SaveAllWritesProfilesAndSelectionThatLoadAgain) {
    WriteSettings(L"[Keep]\r\nNote=\"kept\"\r\n[Main]\r\nOther=1\r\n");
    {
        auto profiles = Open();
        ASSERT_TRUE(profiles->CreateProfile(L"Zo\u00eb \u6c34"));
        ASSERT_TRUE(profiles->CreateProfile(L"Bob"));
        EXPECT_EQ(profiles->GetCurrentProfileName(), L"");  // creating selects nothing
        EXPECT_FALSE(Exists(mProfilesDir + "profile0.prf"));  // nothing on disk before a save
        profiles->SelectProfile(L"Zo\u00eb \u6c34");
        profiles->SetProfileValue("Levels", "CleanBucks", "1250");
        profiles->SetProfileValue("Levels", "Level01", "1,0.000,1250,1");
        EXPECT_TRUE(profiles->SaveAll());
    }
    // The file is a narrow ini with the hexadecimal name and a checksum that matches.
    const std::string file = ReadBytes(mProfilesDir + "profile0.prf");
    EXPECT_NE(file.find("[Main]\r\nName=005a006f00eb00206c34"), std::string::npos) << file;
    Fen::IniDocument doc;
    doc.LoadFromText(Fen::WidenBytes(file));
    EXPECT_EQ(doc.GetValue("Main", "CRC"), std::to_string(Fen::ProfileChecksum(doc)));
    EXPECT_TRUE(Exists(mProfilesDir + "profile1.prf"));  // created, never played: written too
    EXPECT_FALSE(Exists(mProfilesDir + "profile0.prf.tmp"));

    // settings.ini: UTF-16 with its byte-order mark, the quoted name, other content kept.
    const std::string settings = ReadBytes(mUser + "/settings.ini");
    ASSERT_GE(settings.size(), 2u);
    EXPECT_EQ(settings.substr(0, 2), "\xFF\xFE");
    const std::wstring text = Fen::DecodeUtf16LE(
        reinterpret_cast<const uint8_t*>(settings.data()) + 2, settings.size() - 2);
    EXPECT_NE(text.find(L"Profile=\"Zo\u00eb \u6c34\""), std::wstring::npos);
    EXPECT_NE(text.find(L"Note=\"kept\""), std::wstring::npos);
    EXPECT_NE(text.find(L"Other=1"), std::wstring::npos);

    auto again = Open();
    EXPECT_EQ(again->GetProfileNames(), (Names{L"Bob", L"Zo\u00eb \u6c34"}));
    EXPECT_EQ(again->GetCurrentProfileName(), L"Zo\u00eb \u6c34");
    EXPECT_EQ(again->GetProfileValue("Levels", "CleanBucks"), "1250");
    EXPECT_EQ(again->GetProfileValue("Levels", "Level01"), "1,0.000,1250,1");
    EXPECT_TRUE(mBoxes.empty());
}

TEST_F(ProfilesTest, HandEditedProfileIsRefusedAndNeverOverwritten) {
    WriteProfile("profile0.prf", L"Alice", "[Levels]\r\nCleanBucks=100\r\n");
    std::string edited = ReadBytes(mProfilesDir + "profile0.prf");
    edited.replace(edited.find("CleanBucks=100"), 14, "CleanBucks=999");
    WriteBytes(mProfilesDir + "profile0.prf", edited);

    auto profiles = Open();
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"Alice");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(profiles->LoadCurrentProfile());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Bad CRC: \"profile0.prf\""), std::string::npos);
    ASSERT_EQ(mBoxes, (std::vector<std::string>{"Error!|Bad CRC: \"profile0.prf\""}));

    // Reads fall back to the defaults, writes are dropped, every use retries the load;
    // the box is not repeated for each read.
    EXPECT_EQ(profiles->GetProfileValue("Levels", "CleanBucks"), "500");
    profiles->SetProfileValue("Levels", "CleanBucks", "1");
    EXPECT_FALSE(profiles->HasProfileValue("Levels", "CleanBucks"));
    EXPECT_TRUE(profiles->GetProfileKeys("Levels").empty());
    EXPECT_EQ(mBoxes.size(), 1u);
    EXPECT_TRUE(profiles->SaveAll());
    EXPECT_EQ(ReadBytes(mProfilesDir + "profile0.prf"), edited);

    // Repaired on disk, the profile loads on its next use.
    WriteProfile("profile0.prf", L"Alice", "[Levels]\r\nCleanBucks=999\r\n");
    EXPECT_EQ(profiles->GetProfileValue("Levels", "CleanBucks"), "999");
}

TEST_F(ProfilesTest, RefusedProfileKeepsBeingRefusedUntilItsFileChanges) {
    // A refused file is not parsed again while its bytes stay as they were refused (a load
    // reads a hundred values or more, each retrying the load); every change on disk is
    // still read afresh.
    std::string body = "[Levels]\r\n";
    for (int i = 0; i < 40; ++i) body += "Level" + std::to_string(i) + "b=1,0.000,1250,1\r\n";
    WriteProfile("profile0.prf", L"Alice", body);
    std::string edited = ReadBytes(mProfilesDir + "profile0.prf");
    edited.replace(edited.find("Level7b=1"), 9, "Level7b=9");
    WriteBytes(mProfilesDir + "profile0.prf", edited);

    auto profiles = Open();
    EXPECT_FALSE(profiles->LoadCurrentProfile());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(profiles->GetProfileValue("Levels", "CleanBucks"), "500");
    EXPECT_EQ(mBoxes, (std::vector<std::string>{"Error!|Bad CRC: \"profile0.prf\""}));

    // Edited again (still wrong), then repaired: each change is read afresh.
    edited.replace(edited.find("Level7b=9"), 9, "Level7b=8");
    WriteBytes(mProfilesDir + "profile0.prf", edited);
    EXPECT_FALSE(profiles->LoadCurrentProfile());
    WriteProfile("profile0.prf", L"Alice", body);
    EXPECT_TRUE(profiles->LoadCurrentProfile());
    EXPECT_EQ(profiles->GetProfileValue("Levels", "Level7b"), "1,0.000,1250,1");
    EXPECT_EQ(mBoxes.size(), 1u);
}

TEST_F(ProfilesTest, ChecksumEdgeCasesOnLoad) {
    // Another "CRC" entry elsewhere is left out of the checksum like Main's own; a missing
    // CRC counts as 0.
    WriteBytes(mProfilesDir + "profile0.prf",
               FenTest::ProfileText(L"A", "[Levels]\r\nCleanBucks=5\r\n[Elsewhere]\r\nCRC=junk\r\n"));
    WriteBytes(mProfilesDir + "profile1.prf", "[Main]\r\nName=0042\r\n");
    // Cut short in the middle of a value: refused, not crashed.
    std::string full = FenTest::ProfileText(L"C", "[Levels]\r\nLevel01=1,0.000,1250,1\r\n");
    WriteBytes(mProfilesDir + "profile2.prf", full.substr(0, full.find("1250") + 2));

    auto profiles = Open();
    profiles->SelectProfile(L"A");
    EXPECT_TRUE(profiles->LoadCurrentProfile());
    profiles->SelectProfile(L"B");
    EXPECT_FALSE(profiles->LoadCurrentProfile());
    profiles->SelectProfile(L"C");
    EXPECT_FALSE(profiles->LoadCurrentProfile());
    EXPECT_EQ(mBoxes, (std::vector<std::string>{"Error!|Bad CRC: \"profile1.prf\"",
                                                "Error!|Bad CRC: \"profile2.prf\""}));
}

TEST_F(ProfilesTest, LoadRewritesTheStoredNameFromTheTable) {
    // Upper-case digits and a stray trailing group read as "J"; loading writes the name
    // afresh from the table.
    WriteBytes(mProfilesDir + "profile0.prf", FenTest::ProfileText(L"X"));
    std::string text = ReadBytes(mProfilesDir + "profile0.prf");
    Fen::IniDocument doc;
    doc.LoadFromText(Fen::WidenBytes(text));
    doc.SetValue("Main", "Name", "004A004");
    doc.SetValue("Main", "CRC", std::to_string(Fen::ProfileChecksum(doc)));
    WriteBytes(mProfilesDir + "profile0.prf", doc.SaveToBytes(false));

    auto profiles = Open();
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"J");
    EXPECT_EQ(profiles->GetProfileValue("Main", "Name"), "004a");
    EXPECT_TRUE(profiles->SaveCurrentProfile());
    EXPECT_NE(ReadBytes(mProfilesDir + "profile0.prf").find("Name=004a\r\n"), std::string::npos);
}

TEST_F(ProfilesTest, FindFreeFileNameFillsGaps) {
    WriteProfile("profile0.prf", L"A");
    WriteProfile("profile2.prf", L"C");
    WriteBytes(mProfilesDir + "profile4.prf", "garbage");  // not listed, still taken
    auto profiles = Open();
    EXPECT_EQ(profiles->FindFreeFileName(), "profile1.prf");
    ASSERT_TRUE(profiles->CreateProfile(L"B"));
    // The new profile holds profile1.prf before it reaches the disk.
    EXPECT_EQ(profiles->FindFreeFileName(), "profile3.prf");
    ASSERT_TRUE(profiles->CreateProfile(L"D"));
    EXPECT_EQ(profiles->FindFreeFileName(), "profile5.prf");
    EXPECT_TRUE(profiles->SaveAll());
    EXPECT_NE(ReadBytes(mProfilesDir + "profile1.prf").find("Name=0042"), std::string::npos);
    EXPECT_NE(ReadBytes(mProfilesDir + "profile3.prf").find("Name=0044"), std::string::npos);
    EXPECT_EQ(ReadBytes(mProfilesDir + "profile4.prf"), "garbage");
}

TEST_F(ProfilesTest, CreateRenameDelete) {
    WriteProfile("profile0.prf", L"Alice", "[Levels]\r\nCleanBucks=3\r\n");
    WriteProfile("profile1.prf", L"bob");
    auto profiles = Open();
    EXPECT_FALSE(profiles->CreateProfile(L"bob"));
    EXPECT_FALSE(profiles->CreateProfile(L""));

    // Renaming the current, loaded profile: the selection follows, the file keeps its
    // name, the new name reaches the disk with the next save.
    ASSERT_TRUE(profiles->LoadCurrentProfile());
    EXPECT_FALSE(profiles->RenameProfile(L"nobody", L"x"));
    EXPECT_FALSE(profiles->RenameProfile(L"Alice", L"bob"));
    ASSERT_TRUE(profiles->RenameProfile(L"Alice", L"zed"));
    EXPECT_EQ(profiles->GetProfileNames(), (Names{L"bob", L"zed"}));
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"zed");
    EXPECT_EQ(profiles->GetProfileValue("Levels", "CleanBucks"), "3");
    EXPECT_TRUE(profiles->SaveAll());
    EXPECT_NE(ReadBytes(mProfilesDir + "profile0.prf").find("Name=007a00650064"), std::string::npos);

    // A profile renamed while not loaded gets its new name when next loaded and saved.
    ASSERT_TRUE(profiles->RenameProfile(L"bob", L"Bobby"));
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"zed");
    profiles->SelectProfile(L"Bobby");
    EXPECT_TRUE(profiles->LoadCurrentProfile());
    EXPECT_TRUE(profiles->SaveCurrentProfile());
    EXPECT_NE(ReadBytes(mProfilesDir + "profile1.prf").find("Name=0042006f006200620079"), std::string::npos);

    // Deleting the current profile selects the one after it; the last leaves none.
    EXPECT_FALSE(profiles->DeleteProfile(L"nobody"));
    profiles->SelectProfile(L"Bobby");
    ASSERT_TRUE(profiles->DeleteProfile(L"Bobby"));
    EXPECT_FALSE(Exists(mProfilesDir + "profile1.prf"));
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"zed");
    ASSERT_TRUE(profiles->DeleteProfile(L"zed"));
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"");
    EXPECT_TRUE(profiles->GetProfileNames().empty());
    EXPECT_FALSE(Exists(mProfilesDir + "profile0.prf"));
}

TEST_F(ProfilesTest, DeletingAnotherProfileKeepsTheSelection) {
    WriteProfile("profile0.prf", L"A");
    WriteProfile("profile1.prf", L"B");
    WriteProfile("profile2.prf", L"C");
    auto profiles = Open();
    profiles->SelectProfile(L"C");
    ASSERT_TRUE(profiles->DeleteProfile(L"A"));
    EXPECT_EQ(profiles->GetCurrentProfileName(), L"C");
    // A profile created but never saved has no file to delete.
    ASSERT_TRUE(profiles->CreateProfile(L"D"));
    EXPECT_TRUE(profiles->DeleteProfile(L"D"));
}

TEST_F(ProfilesTest, FailedSaveLeavesTheOldFileWhole) {
    WriteProfile("profile0.prf", L"A", "[Levels]\r\nCleanBucks=10\r\n");
    const std::string before = ReadBytes(mProfilesDir + "profile0.prf");
    auto profiles = Open();
    profiles->SetProfileValue("Levels", "CleanBucks", "20");
    // The temporary file cannot be created: a folder stands in its place.
    ASSERT_EQ(mkdir((mProfilesDir + "profile0.prf.tmp").c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(profiles->SaveCurrentProfile());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't write file"), std::string::npos);
    EXPECT_EQ(ReadBytes(mProfilesDir + "profile0.prf"), before);

    ASSERT_EQ(rmdir((mProfilesDir + "profile0.prf.tmp").c_str()), 0);
    EXPECT_TRUE(profiles->SaveCurrentProfile());
    EXPECT_NE(ReadBytes(mProfilesDir + "profile0.prf").find("CleanBucks=20"), std::string::npos);
}

TEST_F(ProfilesTest, SaveAtExitWritesTheProcessWideProfiles) {
    Fen::Profiles::SetFolders(mUser, "");
    Fen::Profiles& profiles = Fen::Profiles::Instance();
    EXPECT_EQ(profiles.ProfilesFolder(), mUser + "/profiles/");
    ASSERT_TRUE(profiles.CreateProfile(L"Exit"));
    profiles.SelectProfile(L"Exit");
    ASSERT_EQ(rmdir(mProfilesDir.c_str()), 0);  // a folder removed meanwhile is made again
    Fen::Profiles::SaveAtExit();
    Fen::Profiles::SaveAtExit();  // a second call finds nothing to do
    EXPECT_NE(ReadBytes(mProfilesDir + "profile0.prf").find("Name=0045007800690074"), std::string::npos);
    EXPECT_TRUE(Exists(mUser + "/settings.ini"));
    Fen::Profiles::SetFolders(".", "");
}

} // namespace
