// settings.reg under injected faults: at every step of its save a failing call or a
// process killed there keeps the file whole and the next save works; a full disk or a
// folder that cannot be written is told once with the platform message box and the run
// goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/files/SaveFailure.h"
#include "platform/SettingsStore.h"
#include "tests/app/TestApp.h"
#include "tests/support/FileWriteFaults.h"
#include "tests/support/TestFiles.h"

namespace Fen {
namespace {

namespace fs = std::filesystem;
using FenTest::FaultsAt;
using FenTest::FileWriteFaults;
using FenTest::ReadFile;

const char kKey[] = "SOFTWARE\\Brightfold\\FaultTest";
const char kOld[] = "[SOFTWARE\\Other]\nA=1\n[SOFTWARE\\Brightfold\\FaultTest]\nInProgress=0\nMusicVolume=35\n";

class SettingsSaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSaveFailureReports();
        mDir = ::testing::TempDir() + "settings_fault_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        mFile = mDir + "/settings.reg";
    }
    void TearDown() override {
        ResetSaveFailureReports();
        fs::permissions(mDir, fs::perms::owner_all);
        fs::remove_all(mDir);
    }
    void WriteOld() const { std::ofstream(mFile, std::ios::binary | std::ios::trunc) << kOld; }
    // What the game changes before it saves.
    static void Change(SettingsStore& store) {
        store.WriteInt("MusicVolume", 50);
        store.WriteInt("InProgress", 1);
    }
    bool Leftover() const { return fs::exists(mFile + ".tmp"); }

    std::string mDir, mFile;
};

TEST_F(SettingsSaveFaultTest, AFaultAtAnyStepKeepsTheFileWholeAndTheNextSaveWorks) {
    FileWriteFaults faults;
    WriteOld();
    {
        SettingsStore store;
        store.Open(mFile, kKey);
        Change(store);
        faults.Clear();
        ASSERT_TRUE(store.Flush());
    }
    const FenTest::SaveSteps record = faults.Seen();
    const std::string after = ReadFile(mFile);
    ASSERT_NE(after, kOld);
    ASSERT_EQ(record.steps.back(), FileWriteStep::SyncFolder);

    for (size_t i = 0; i < record.steps.size(); ++i) {
        for (const FenTest::FaultCase& fault : FaultsAt(record.steps[i])) {
            const std::string what = fault.name + " at " + FenTest::StepName(record.steps[i]) +
                                     " (step " + std::to_string(i) + ")";
            WriteOld();
            SettingsStore store;
            store.Open(mFile, kKey);
            Change(store);
            faults.Inject(i, fault.fault);
            bool saved = store.Flush();
            faults.Clear();

            const bool failed = fault.fault.kind == FileWriteFault::Fail;
            if (failed) {
                EXPECT_EQ(saved, record.steps[i] == FileWriteStep::SyncFolder) << what;
                EXPECT_EQ(store.WriteError(), saved ? 0 : fault.fault.error) << what;
                EXPECT_FALSE(Leftover()) << what;
            }
            EXPECT_EQ(ReadFile(mFile), record.Replaced(i, fault.fault.kind, mFile) ? after : kOld) << what;

            // The next save: the same run, or the next run reading what is on disk.
            SettingsStore next;
            next.Open(mFile, kKey);
            Change(next);
            EXPECT_TRUE((failed ? store : next).Flush()) << what;
            EXPECT_EQ(ReadFile(mFile), after) << what;
            EXPECT_FALSE(Leftover()) << what;
        }
    }
}

// The application with its settings in the test's folder, headless so that the platform
// message box only writes its line to standard error.
class SettingsRun {
public:
    explicit SettingsRun(const std::string& dir) {
        mApp = std::make_unique<TestApp>(0, false);
        mApp->mRegistryKey = "Brightfold\\FaultTest";
        setenv("FEN_USER_DIR", dir.c_str(), 1);
        const char* headless = std::getenv("FEN_HEADLESS");
        mHeadless = headless ? headless : "";
        mHadHeadless = headless != nullptr;
        setenv("FEN_HEADLESS", "1", 1);
    }
    ~SettingsRun() {
        if (mHadHeadless) setenv("FEN_HEADLESS", mHeadless.c_str(), 1);
        else unsetenv("FEN_HEADLESS");
    }
    // Start-up, a change and the shutdown; the standard error of it all.
    std::string StartAndStop() {
        testing::internal::CaptureStderr();
        mApp->Initialise();
        mApp->ApplyMusicLevel(0.2);
        mApp->ShutDownApp();
        return testing::internal::GetCapturedStderr();
    }
    std::unique_ptr<TestApp> mApp;

private:
    std::string mHeadless;
    bool mHadHeadless = false;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(SettingsSaveFaultTest, AFullDiskOrAReadOnlyFolderIsToldOnceAndTheRunGoesOn) {
    struct Case {
        const char* what;
        bool readOnly;  // else every write finds the disk full
        const char* message;
        const char* error;
    };
    const Case cases[] = {
        {"full disk", false, "The disk is full", "No space left on device"},
        {"read-only folder", true, "cannot be written", "Permission denied"},
    };
    for (const Case& c : cases) {
        ResetSaveFailureReports();
        WriteOld();
        SettingsRun run(mDir);
        std::string err;
        if (c.readOnly) {
            fs::permissions(mDir, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
            FenTest::PermissionsHold asAnyone;
            err = run.StartAndStop();
        } else {
            SetFileWriteHook([](FileWriteStep step, const std::string&) {
                return step == FileWriteStep::Write ? FileWriteFaults::Fail(ENOSPC) : FileWriteFault{};
            });
            err = run.StartAndStop();
            SetFileWriteHook(nullptr);
        }
        // Start-up (the in-progress mark) and the two saves of the shutdown all failed:
        // one box, one log line.
        EXPECT_EQ(Count(err, "Can't save: "), 1u) << c.what << "\n" << err;
        EXPECT_EQ(Count(err, c.message), 1u) << c.what << "\n" << err;
        EXPECT_EQ(Count(err, "Can't write file: \"" + mFile + "\" (" + c.error + ")"), 1u)
            << c.what << "\n" << err;
        EXPECT_EQ(ReadFile(mFile), kOld) << c.what;
        EXPECT_DOUBLE_EQ(run.mApp->mMusicLevel, 0.2) << c.what;

        // Writable again: the next save holds what the run kept.
        fs::permissions(mDir, fs::perms::owner_all);
        run.mApp->SaveSettings();
        EXPECT_NE(ReadFile(mFile).find("MusicVolume=20"), std::string::npos) << c.what;
    }
}

} // namespace
} // namespace Fen
