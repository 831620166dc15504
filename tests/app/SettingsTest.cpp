// The user's settings: what is read into the application, what is written back, the
// in-progress mark of a run, and turning the store off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/SettingsStore.h"
#include "tests/app/TestApp.h"
#include "tests/support/TestFiles.h"

namespace Fen {
namespace {

using FenTest::ReadFile;

class SettingsTest : public ::testing::Test {
protected:
    // Runs before each test. Each test starts from a fresh TestApp with a refresh rate of 0 and no
    // vertical blank, pointed at this key. The settings file is deleted after its folder is made,
    // so no values from an earlier test leak in, and Store can still write the file.
    void SetUp() override {
        mApp = std::make_unique<TestApp>(0, false);
        mApp->mRegistryKey = "Brightfold\\SettingsTest";
        // The path comes from the application itself, so the test writes and reads the same file
        // that Initialise opens.
        mFile = mApp->SettingsFilePath(mApp->mRegistryKey);
        std::filesystem::create_directories(std::filesystem::path(mFile).parent_path());
        std::filesystem::remove(mFile);
    }
    // Replaces the whole file with a section header and then the given lines. The header has to
    // name the key the application opens; values under any other section would not be read.
    void Store(const std::string& lines) {
        std::ofstream(mFile) << "[SOFTWARE\\Brightfold\\SettingsTest]\n" << lines;
    }
    std::unique_ptr<TestApp> mApp;
    std::string mFile;
};

// Stored percentages become levels from 0 to 1, so MusicVolume=35 gives 0.35. ScreenMode=0 means
// windowed.
TEST_F(SettingsTest, StoredValuesReachTheApplication) {
    Store("MusicVolume=35\nSfxVolume=80\nScreenMode=0\nMuted=1\nPreferredX=40\nPreferredY=-1\n"
          "WaitForVSync=1\nInProgress=0\n");
    // Start in full screen, so that ScreenMode=0 makes a visible change.
    mApp->mWindowedMode = false;
    mApp->Initialise();
    EXPECT_DOUBLE_EQ(mApp->mMusicLevel, 0.35);
    EXPECT_DOUBLE_EQ(mApp->mSoundLevel, 0.80);
    EXPECT_TRUE(mApp->mWindowedMode);  // overrides the full-screen default
    EXPECT_TRUE(mApp->IsMuted());
    // The music level keeps 0.35, but while muted the music itself plays at volume 0.
    EXPECT_DOUBLE_EQ(mApp->mMusic->mVolume, 0.0);
    EXPECT_TRUE(mApp->mWaitForRefresh);
    // A stored InProgress=0 means the earlier run ended normally.
    EXPECT_TRUE(mApp->PreviousRunEndedNormally());
    // Start-up marks the run as in progress at once.
    EXPECT_NE(ReadFile(mFile).find("InProgress=1"), std::string::npos);
}

// Levels are written back as percentages. In doubles, 0.29 times 100 is slightly below 29, so the
// expected SfxVolume=29 needs rounding rather than truncation. ScreenMode=1 follows from the
// full-screen default of TestApp.
TEST_F(SettingsTest, ShutdownWritesTheLevelsAndClearsTheMark) {
    mApp->Initialise();
    mApp->ApplyMusicLevel(0.5);
    mApp->ApplySoundLevel(0.29);
    mApp->MuteOn(true);  // an automatic mute is not the player's
    mApp->ShutDownApp();
    std::string text = ReadFile(mFile);
    for (const char* line : {"MusicVolume=50", "SfxVolume=29", "ScreenMode=1", "Muted=0", "InProgress=0"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(SettingsTest, WindowOptionsAreKeptAtOnceAndReadByTheNextRun) {
    // Defaults without stored values: proportions kept, smooth scaling, quiet in the background.
    mApp->Initialise();
    EXPECT_TRUE(mApp->mKeepAspect);
    EXPECT_FALSE(mApp->mIntegerScale);
    EXPECT_TRUE(mApp->mMuteWhenInactive);
    mApp->SetScaling(false, true);
    mApp->SetMuteWhenInactive(false);
    // Written when chosen, not only at shutdown: a crash later keeps them.
    std::string text = ReadFile(mFile);
    for (const char* line : {"KeepAspect=0", "IntegerScaling=1", "MuteInBackground=0"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    // SetUp does not run again, so the file written above survives. The key has to be set once
    // more because the constructor does not set it.
    mApp = std::make_unique<TestApp>(0, false);
    mApp->mRegistryKey = "Brightfold\\SettingsTest";
    mApp->Initialise();
    EXPECT_FALSE(mApp->mKeepAspect);
    EXPECT_TRUE(mApp->mIntegerScale);
    EXPECT_FALSE(mApp->mMuteWhenInactive);
    // Shutdown writes the values that were read back, so they persist into a third run.
    mApp->ShutDownApp();
    EXPECT_NE(ReadFile(mFile).find("IntegerScaling=1"), std::string::npos);
}

// The application never counts a mute while the background option is off, and it counts one only
// while it is inactive.
TEST_F(SettingsTest, MuteInBackgroundFollowsTheFocus) {
    mApp->Initialise();
    InputEvent lost;
    lost.type = InputType::FocusLost;
    InputEvent gained;
    gained.type = InputType::FocusGained;
    mApp->SetMuteWhenInactive(false);
    // With the option off, losing focus leaves the sound on.
    mApp->HandleInput(lost);
    EXPECT_FALSE(mApp->IsMuted());
    mApp->SetMuteWhenInactive(true);  // turned on while in the background: quiet at once
    EXPECT_TRUE(mApp->IsMuted());
    mApp->HandleInput(gained);
    EXPECT_FALSE(mApp->IsMuted());
    mApp->HandleInput(lost);
    mApp->SetMuteWhenInactive(false);  // and off again: the sound comes back
    EXPECT_FALSE(mApp->IsMuted());
    mApp->HandleInput(gained);
    EXPECT_FALSE(mApp->IsMuted());
    // Every mute added on a focus loss was taken back, so the counter ends balanced at zero.
    EXPECT_EQ(AppTestAccess::MuteCount(*mApp), 0);
}

// The line break is removed rather than kept, so the injected text stays inside the Language
// value.
TEST_F(SettingsTest, TextValuesStayOnOneLine) {
    mApp->Initialise();
    mApp->StoreSetting("Language", "de\nInProgress=0");  // a line break cannot start a value
    SettingsStore again;
    again.Open(mFile, "SOFTWARE\\Brightfold\\SettingsTest");
    std::string value;
    ASSERT_TRUE(again.ReadString("Language", value));
    EXPECT_EQ(value, "deInProgress=0");
    int progress = 0;
    EXPECT_TRUE(again.ReadInt("InProgress", progress));
    // The value is still 1 from the start-up mark; the injected InProgress=0 never became a line
    // of its own.
    EXPECT_EQ(progress, 1);
    EXPECT_FALSE(again.ReadString("Missing", value));
}

// A mark left at 1 is what a run that never reached ShutDownApp leaves behind.
TEST_F(SettingsTest, ARunThatNeverEndedIsNoticedByTheNextOne) {
    Store("InProgress=1\n");
    mApp->Initialise();
    EXPECT_FALSE(mApp->PreviousRunEndedNormally());
}

// With the store off, the stored 10 is not read and the preset 0.6 survives. Shutdown leaves the
// file byte for byte as written, with no InProgress mark.
TEST_F(SettingsTest, AnEmptyRegistryKeyTextTurnsTheStoreOff) {
    Store("MusicVolume=10\n");
    mApp->SetText("RegistryKey", L"");
    mApp->mMusicLevel = 0.6;
    mApp->Initialise();
    EXPECT_DOUBLE_EQ(mApp->mMusicLevel, 0.6);
    EXPECT_EQ(mApp->Settings(), nullptr);
    mApp->ShutDownApp();
    EXPECT_EQ(ReadFile(mFile), "[SOFTWARE\\Brightfold\\SettingsTest]\nMusicVolume=10\n");
}

// Tests the store on its own. Sections for other keys survive a Flush. A value that is not a whole
// number, and a line with no '=', are both skipped.
TEST(SettingsStoreTest, KeepsOtherKeysAndIgnoresJunk) {
    std::string file = ::testing::TempDir() + "/store_test.reg";
    std::ofstream(file) << "[SOFTWARE\\Other]\nA=1\n[SOFTWARE\\Mine]\nGood=7\nBad=x7\nnoequals\n";
    SettingsStore s;
    ASSERT_TRUE(s.Open(file, "SOFTWARE\\Mine"));
    int v = -5;
    EXPECT_TRUE(s.ReadInt("Good", v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(s.ReadInt("Bad", v));
    EXPECT_FALSE(s.ReadInt("Missing", v));
    // Failed reads leave the output variable untouched, so it still holds 7 from the good read.
    EXPECT_EQ(v, 7);
    s.WriteInt("New", -3);
    ASSERT_TRUE(s.Flush());
    SettingsStore again;
    again.Open(file, "SOFTWARE\\Mine");
    EXPECT_TRUE(again.ReadInt("New", v));
    EXPECT_EQ(v, -3);
    EXPECT_NE(ReadFile(file).find("[SOFTWARE\\Other]\nA=1\n"), std::string::npos);
}

} // namespace
} // namespace Fen
