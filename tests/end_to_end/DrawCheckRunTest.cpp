// The game draws only the parts of the screen that changed. With FEN_CHECK_DRAW=1 every
// such draw is compared with a draw of the whole screen: through the menus, the map, the
// shop and the Cleandex, with the pointer over buttons and tooltips sliding, the two
// must never differ.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

namespace {

class DrawCheckRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("draw_check_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
        FenTest::WritePlayer(mDir / "user", L"Skipper Jo");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    FenTest::GameRun Play(const std::string& env, const std::string& script) {
        std::ofstream(mDir / "script.txt") << script;
        return FenTest::RunGame("FEN_CHECK_DRAW=1 FEN_USER_DIR='" + (mDir / "user").string() +
                                "' FEN_INPUT='" + (mDir / "script.txt").string() + "' " + env);
    }
    // The count of checked draws; fails the test on any difference.
    static long long Checked(const FenTest::GameRun& run) {
        EXPECT_EQ(run.output.find("draw check:"), std::string::npos) << run.output;
        std::smatch m;
        const std::regex summary("Draw Checks += (\\d+), pixels differing (\\d+)");
        if (!std::regex_search(run.output, m, summary)) {
            ADD_FAILURE() << "no draw check summary in:\n" << run.output;
            return 0;
        }
        EXPECT_EQ(m[2].str(), "0");
        return std::stoll(m[1].str());
    }
    fs::path mDir;
};

TEST_F(DrawCheckRunTest, MenusMapAndCleandexDrawnInPartsLookAsDrawnWhole) {
    // The mail on the first visit, then the menu with the pointer going over its buttons
    // (fades, tooltips), the options and back, the map with its pulses, and the Cleandex.
    const auto run = Play("",
                          "200 key SPACE\n"
                          "1200 key SPACE\n"
                          "1500 move 600 300\n"
                          "1700 move 512 400\n"
                          "1900 move 100 600\n"
                          "2100 move 900 700\n"
                          "2300 move 120 728\n"
                          "2600 click-layer buttons/options/options_in\n"
                          "3200 key ESCAPE\n"
                          "3800 click-layer buttons/play/play_in\n"
                          "5000 move 300 300\n"
                          "5400 move 700 500\n"
                          "6000 click-layer buttons/back/back_in\n"
                          "6800 click-layer buttons/cleandex/cleandex_in\n"
                          "7600 move 500 500\n"
                          "8000 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(Checked(run), 100);
}

TEST_F(DrawCheckRunTest, TheShopDrawnInPartsLooksAsDrawnWhole) {
    const auto run = Play("FEN_START_LEVEL=Level01 FEN_START_MONEY=5000",
                          "1000 click 512 497\n"  // the tip's OK
                          "1300 move 130 590\n"   // over a Buy button: its glow, the tooltip
                          "1600 move 890 336\n"
                          "1700 click 890 336\n"  // bought: the money and the slot change
                          "2000 move 650 676\n"
                          "2300 move 300 660\n"
                          "2600 move 10 10\n"
                          "3200 quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(Checked(run), 10);
}

} // namespace
