// Profile and settings.ini saves under injected faults: at every step of every save a
// failing call or a process killed there keeps each file whole (the old one or, once
// renamed, the new one), and the next save works. A full disk or a folder that cannot be
// written is told once per cause while the profile stays in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FileWriteFaults.h"
#include "tests/support/ProfileTestFolder.h"

namespace {

namespace fs = std::filesystem;
using FenTest::FaultsAt;
using FenTest::FileWriteFaults;
using FenTest::ReadBytes;
using Fen::FileWriteFault;
using Fen::FileWriteStep;
using Fen::Profiles;
using Files = std::map<std::string, std::string>;

const char kAbsent[] = "<absent>";

class ProfileSaveFaultTest : public FenTest::ProfileFolderTest {
protected:
    // What is on disk before every save: bob (selected) and Alice, and a settings.ini
    // with a key of its own.
    void WriteOldFiles() {
        std::error_code ec;
        fs::remove_all(mUser, ec);
        fs::create_directories(mProfilesDir);
        WriteProfile("profile0.prf", L"bob", "[Levels]\r\nCleanBucks=10\r\n");
        WriteProfile("profile1.prf", L"Alice", "[Levels]\r\nCleanBucks=5\r\n");
        WriteSettings(L"[Main]\r\nProfile=\"bob\"\r\nKeep=1\r\n");
    }
    // The files a save may touch, and whatever else lies in the two folders.
    Files OnDisk() const {
        Files files;
        for (const char* name : {"profile0.prf", "profile1.prf", "profile2.prf"})
            files[mProfilesDir + name] = Read(mProfilesDir + name);
        files[mUser + "/settings.ini"] = Read(mUser + "/settings.ini");
        return files;
    }
    static std::string Read(const std::string& path) {
        return FenTest::Exists(path) ? ReadBytes(path) : kAbsent;
    }
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> tmp;
        for (const std::string& dir : {mUser, mProfilesDir})
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() == ".tmp") tmp.push_back(e.path().string());
        return tmp;
    }
};

// One save of the game: what a running game holds before it (made again after a restart
// from what is on disk), then the save itself.
struct Save {
    const char* name;
    std::function<void(Profiles&)> prepare;
    std::function<bool(Profiles&)> save;
};

const Save kSaves[] = {
    {"a level won (the current profile)",
     [](Profiles& p) {
         p.SelectProfile(L"bob");
         p.SetProfileValue("Levels", "CleanBucks", "20");
     },
     [](Profiles& p) { return p.SaveCurrentProfile(); }},
    {"the exit (two profiles and settings.ini)",
     [](Profiles& p) {
         p.SelectProfile(L"bob");
         p.SetProfileValue("Levels", "CleanBucks", "30");
         p.SelectProfile(L"Alice");
         p.SetProfileValue("Levels", "CleanBucks", "40");
     },
     [](Profiles& p) { return p.SaveAll(); }},
    {"the exit after a new profile",
     [](Profiles& p) {
         p.CreateProfile(L"Carol");  // after a restart it may be on disk already
         p.SelectProfile(L"Carol");
         p.SetProfileValue("Levels", "CleanBucks", "7");
     },
     [](Profiles& p) { return p.SaveAll(); }},
};

TEST_F(ProfileSaveFaultTest, AFaultAtAnyStepOfASaveKeepsEveryFileWholeAndTheNextSaveWorks) {
    FileWriteFaults faults;
    for (const Save& save : kSaves) {
        WriteOldFiles();
        const Files before = OnDisk();
        faults.Clear();
        {
            auto p = Open();
            save.prepare(*p);
            ASSERT_TRUE(save.save(*p)) << save.name;
        }
        const FenTest::SaveSteps record = faults.Seen();
        const Files after = OnDisk();
        ASSERT_NE(before, after) << save.name;
        ASSERT_FALSE(record.steps.empty()) << save.name;

        for (size_t i = 0; i < record.steps.size(); ++i) {
            for (const FenTest::FaultCase& fault : FaultsAt(record.steps[i])) {
                const std::string what = std::string(save.name) + ", " + fault.name + " at " +
                                         FenTest::StepName(record.steps[i]) + " of " +
                                         record.paths[i] + " (step " + std::to_string(i) + ")";
                WriteOldFiles();
                auto p = Open();
                save.prepare(*p);
                faults.Inject(i, fault.fault);
                testing::internal::CaptureStderr();
                bool saved = save.save(*p);
                testing::internal::GetCapturedStderr();
                faults.Clear();

                const bool failed = fault.fault.kind == FileWriteFault::Fail;
                if (failed) {
                    EXPECT_EQ(saved, record.steps[i] == FileWriteStep::SyncFolder) << what;
                    EXPECT_TRUE(Leftovers().empty()) << what;
                }
                Files now = OnDisk();
                for (const auto& [path, bytes] : now) {
                    bool replaced = record.Replaced(i, fault.fault.kind, path);
                    EXPECT_EQ(bytes, replaced ? after.at(path) : before.at(path))
                        << what << ": " << path << (replaced ? " should be new" : " should be old");
                }

                // The next save: the same game, or the game started again after the kill
                // (the old profile still passes its checksum).
                if (!failed) {
                    p = Open();
                    save.prepare(*p);
                    ASSERT_TRUE(p->IsCurrentProfileLoaded()) << what;
                }
                EXPECT_TRUE(save.save(*p)) << what;
                EXPECT_EQ(OnDisk(), after) << what;
                EXPECT_TRUE(Leftovers().empty()) << what;
            }
        }
    }
}

TEST_F(ProfileSaveFaultTest, AFullDiskIsToldOnceAndTheProfileStaysInMemory) {
    WriteOldFiles();
    const Files before = OnDisk();
    auto p = Open();
    p->SetProfileValue("Levels", "CleanBucks", "20");

    FileWriteFaults faults;
    // Every write finds the disk full.
    Fen::SetFileWriteHook([](FileWriteStep step, const std::string&) {
        return step == FileWriteStep::Write ? FileWriteFaults::Fail(ENOSPC, 3) : FileWriteFault{};
    });
    testing::internal::CaptureStderr();
    for (int level = 0; level < 3; ++level) EXPECT_FALSE(p->SaveCurrentProfile());
    p->SelectProfile(L"Alice");
    EXPECT_FALSE(p->SaveAll());
    std::string err = testing::internal::GetCapturedStderr();

    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_NE(mBoxes[0].find("Can't save|The disk is full"), std::string::npos) << mBoxes[0];
    EXPECT_NE(mBoxes[0].find("profile0.prf"), std::string::npos) << mBoxes[0];
    EXPECT_NE(err.find("Can't write file: \"" + mProfilesDir + "profile0.prf\" (No space left on device)"),
              std::string::npos) << err;
    EXPECT_EQ(err.find("Can't write file", err.find("Can't write file") + 1), std::string::npos) << err;
    EXPECT_EQ(OnDisk(), before);
    EXPECT_TRUE(Leftovers().empty());

    // Another cause is told once too.
    Fen::SetFileWriteHook([](FileWriteStep step, const std::string&) {
        return step == FileWriteStep::Rename ? FileWriteFaults::Fail(EIO) : FileWriteFault{};
    });
    EXPECT_FALSE(p->SaveAll());
    EXPECT_FALSE(p->SaveAll());
    ASSERT_EQ(mBoxes.size(), 2u);
    EXPECT_NE(mBoxes[1].find("Input/output error"), std::string::npos) << mBoxes[1];

    // Room again: what stayed in memory is saved.
    Fen::SetFileWriteHook(nullptr);
    p->SelectProfile(L"bob");
    EXPECT_TRUE(p->SaveAll());
    EXPECT_NE(ReadBytes(mProfilesDir + "profile0.prf").find("CleanBucks=20"), std::string::npos);
    EXPECT_EQ(Open()->GetProfileValue("Levels", "CleanBucks"), "20");
    EXPECT_EQ(mBoxes.size(), 2u);
}

TEST_F(ProfileSaveFaultTest, AReadOnlyFolderIsToldOnceAndTheProfileStaysInMemory) {
    WriteOldFiles();
    auto p = Open();
    p->SetProfileValue("Levels", "CleanBucks", "20");
    {
        FenTest::PermissionsHold asAnyone;
        ASSERT_TRUE(p->SaveCurrentProfile());  // the folders can be written
    }
    p->SetProfileValue("Levels", "CleanBucks", "25");
    const Files before = OnDisk();
    ASSERT_EQ(chmod(mUser.c_str(), 0555), 0);
    ASSERT_EQ(chmod(mProfilesDir.c_str(), 0555), 0);
    {
        FenTest::PermissionsHold asAnyone;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(p->SaveCurrentProfile());
        EXPECT_FALSE(p->SaveAll());
        EXPECT_FALSE(p->SaveCurrentProfile());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("(Permission denied)"), std::string::npos) << err;
        EXPECT_EQ(OnDisk(), before);
        EXPECT_EQ(p->GetProfileValue("Levels", "CleanBucks"), "25");
    }
    ASSERT_EQ(mBoxes.size(), 1u);
    EXPECT_NE(mBoxes[0].find("cannot be written"), std::string::npos) << mBoxes[0];

    ASSERT_EQ(chmod(mUser.c_str(), 0755), 0);
    ASSERT_EQ(chmod(mProfilesDir.c_str(), 0755), 0);
    EXPECT_TRUE(p->SaveAll());
    EXPECT_EQ(Open()->GetProfileValue("Levels", "CleanBucks"), "25");
    EXPECT_EQ(mBoxes.size(), 1u);
}

} // namespace
