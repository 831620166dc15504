// The achievements in the real game, headless: a player with two earned achievements, one
// of them new, finds the map's achievements button pulsing, opens the screen (the new one
// highlighted) and goes back. After a restart both are still earned, nothing is new any
// more, the button is quiet and the row looks like the others.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

using FenTest::BuiltLayer;
using FenTest::Differing;
using FenTest::ReadAll;

namespace {

class AchievementsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("achievements_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    std::string Shot(const std::string& name) const { return (mDir / name).string(); }
    std::string Profile() const { return ReadAll(mDir / "user" / "profiles" / "profile0.prf"); }

    // From the title through the menu to the map, into the achievements and back.
    FenTest::GameRun Run(const std::string& tag) {
        const fs::path script = mDir / (tag + ".txt");
        std::ofstream(script) << "400 key SPACE\n"
                              << "1200 click-layer buttons/play/play_in\n"
                              << "4700 move 5 5\n"
                              << "4800 shot " << Shot(tag + "_map.png") << "\n"
                              << "4900 click-layer buttons/achiv/achiv_in\n"
                              << "5400 move 5 5\n"
                              << "5500 shot " << Shot(tag + "_list.png") << "\n"
                              << "5600 click-layer buttons/back/back_in\n"
                              << "9500 quit\n";
        return FenTest::RunGame("FEN_FAST=1 FEN_USER_DIR='" + (mDir / "user").string() + "' FEN_INPUT='" +
                                script.string() + "'");
    }

    fs::path mDir;
};

TEST_F(AchievementsRunTest, EarnedAchievementsSurviveARestartAndAreNewOnlyOnce) {
    const Fen::Rect firstRow = BuiltLayer("achievements", "line_ac");
    const Fen::Rect button = BuiltLayer("navigation_map", "buttons/achiv/achiv_in");
    ASSERT_GT(firstRow.mHeight, 0) << "no built achievements layout";
    ASSERT_GT(button.mHeight, 0) << "no built map layout";

    // Ana has seen the map's tip and the welcome mail; FridgeKing is new, SharpShooter seen.
    FenTest::WritePlayer(mDir / "user", L"Ana", "MailShowed=1\r\n[Tutorials]\r\nMap=1\r\n[Achievements]\r\n"
                                                "mIsHaveNewAchievements=1\r\nmSharpShooter_have=1\r\n"
                                                "mFridgeKing_have=1\r\nmFridgeKing_added=1\r\n");

    FenTest::GameRun run = Run("first");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* bad : {"Can't load", "not found", "cannot do", "???", "has no item"})
        EXPECT_EQ(run.output.find(bad), std::string::npos) << bad << " in the output:\n" << run.output;
    std::string profile = Profile();
    EXPECT_NE(profile.find("mSharpShooter_have=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("mFridgeKing_have=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("mFridgeKing_added=0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("mIsHaveNewAchievements=0"), std::string::npos) << profile;

    run = Run("second");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    profile = Profile();
    EXPECT_NE(profile.find("mSharpShooter_have=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("mFridgeKing_have=1"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("mFridgeKing_added=1"), std::string::npos) << profile;

    // The button pulsed in the first run only.
    EXPECT_GT(Differing(Shot("first_map.png"), Shot("second_map.png"), button.mX, button.mY,
                        button.mX + button.mWidth, button.mY + button.mHeight),
              0);
    // FridgeKing is the fifth row: highlighted the first time, like the rest the second;
    // the rows above it are drawn the same both times.
    const int rowStep = firstRow.mHeight + 5;
    const int fifth = firstRow.mY + 4 * rowStep;
    const int right = firstRow.mX + firstRow.mWidth;
    EXPECT_GT(Differing(Shot("first_list.png"), Shot("second_list.png"), firstRow.mX, fifth, right,
                        fifth + firstRow.mHeight),
              20);
    EXPECT_EQ(Differing(Shot("first_list.png"), Shot("second_list.png"), firstRow.mX, firstRow.mY, right,
                        firstRow.mY + 4 * rowStep - 5),
              0);
}

} // namespace
