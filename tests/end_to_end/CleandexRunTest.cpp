// The Cleandex in the real game, headless: a player with a discovery waiting opens the
// Cleandex from the main menu and from the map, each time back where it came from; the
// marker is cleared in the profile and the records stay, and after a restart the Cleandex
// shows the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

using FenTest::Differing;
using FenTest::ReadAll;

namespace {

// Where the screen's fact panel begins.
constexpr int kFactTop = 460;

class CleandexRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("cleandex_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
        // A player who has seen the welcome mail and the map's tip, with one can found.
        FenTest::WriteBytes((mDir / "user" / "profiles" / "profile0.prf").string(),
                            FenTest::ProfileText(L"Ana", "[Main]\r\nMailShowed=1\r\nIsNewItemDiscovered=1\r\n"
                                                         "[Levels]\r\nCleanBucks=700\r\n"
                                                         "[TagsMoney]\r\ncan=2,600\r\n"
                                                         "[Tutorials]\r\nMap=1\r\n"
                                                         "[CleanDexItems]\r\nsoda_can=Level03\r\nsoda_can_count=2\r\n"));
        FenTest::WriteBytes((mDir / "user" / "settings.ini").string(),
                            "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"Ana\"\r\n"));
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    std::string Shot(const char* name) const { return (mDir / name).string(); }
    FenTest::GameRun Run(const char* scriptName, const std::string& script) {
        std::ofstream(mDir / scriptName) << script;
        return FenTest::RunGame("FEN_FAST=1 FEN_USER_DIR='" + (mDir / "user").string() + "' FEN_INPUT='" +
                                (mDir / scriptName).string() + "'");
    }
    static void ExpectCleanRun(const FenTest::GameRun& run) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const char* bad : {"Can't load", "not found", "cannot do", "???", "doesn't exists"})
            EXPECT_EQ(run.output.find(bad), std::string::npos) << bad << " in the output:\n" << run.output;
    }
    fs::path mDir;
};

TEST_F(CleandexRunTest, ReachedFromTheMenuAndTheMapAndKeptOverARestart) {
    FenTest::GameRun run = Run("first.txt", "400 key SPACE\n"
                                            "1500 click-layer buttons/cleandex/cleandex_in\n"
                                            "4900 move 1010 5\n"  // the pointer on no row and no field
                                            "5000 shot " + Shot("from_menu.png") + "\n"
                                            "5100 click-layer buttons/back/back_in\n"
                                            "6000 shot " + Shot("menu.png") + "\n"
                                            "6100 click-layer buttons/play/play_in\n"
                                            "10000 click-layer buttons/clean-dex/clean-dex_in\n"
                                            "13900 move 1010 5\n"
                                            "14000 shot " + Shot("from_map.png") + "\n"
                                            "14100 click-layer buttons/back/back_in\n"
                                            "18000 shot " + Shot("map.png") + "\n"
                                            "18100 quit\n");
    ExpectCleanRun(run);

    // The same Cleandex both ways (above the fact panel: the fact shown is picked at
    // random); back leads to the main menu and to the map.
    EXPECT_LT(Differing(Shot("from_menu.png"), Shot("from_map.png"), 0, 0, 1024, kFactTop), 50);
    EXPECT_GT(Differing(Shot("from_menu.png"), Shot("menu.png")), 10000);
    EXPECT_GT(Differing(Shot("from_map.png"), Shot("map.png")), 10000);
    EXPECT_GT(Differing(Shot("menu.png"), Shot("map.png")), 10000);

    // Looked at: the marker is cleared in the file, the records are as they were.
    const std::string profile = ReadAll(mDir / "user" / "profiles" / "profile0.prf");
    EXPECT_NE(profile.find("IsNewItemDiscovered=0"), std::string::npos) << profile;
    EXPECT_NE(profile.find("soda_can=Level03"), std::string::npos) << profile;
    EXPECT_NE(profile.find("soda_can_count=2"), std::string::npos) << profile;

    run = Run("second.txt", "400 key SPACE\n"
                            "1500 click-layer buttons/cleandex/cleandex_in\n"
                            "4900 move 1010 5\n"
                            "5000 shot " + Shot("again.png") + "\n"
                            "5100 quit\n");
    ExpectCleanRun(run);
    EXPECT_LT(Differing(Shot("from_menu.png"), Shot("again.png"), 0, 0, 1024, kFactTop), 50);
}

} // namespace
