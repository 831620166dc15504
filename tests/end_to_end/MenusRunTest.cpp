// The menus of the real game, headless: the welcome mail on a player's first visit only,
// then the main menu, its link, the options with a tip page, the credits and about pages,
// and the exit screen, whose Escape ends the game.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/end_to_end/GameRunSupport.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

using FenTest::Differing;
using FenTest::GameRun;
using FenTest::ReadAll;

namespace {

class MenusRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("menus_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
        FenTest::WritePlayer(mDir / "user", L"Skipper Jo");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    fs::path Shot(const std::string& name) const { return mDir / (name + ".png"); }
    FenTest::GameRun Play(const std::string& script) {
        std::ofstream(mDir / "script.txt") << script;
        return FenTest::RunScript(mDir / "user", mDir / "script.txt");
    }
    std::string Log() const { return ReadAll(mDir / "user" / "log.html"); }
    fs::path mDir;
};

TEST_F(MenusRunTest, FromTheMailToTheExit) {
    auto shot = [&](const std::string& name) { return Shot(name).string(); };
    // First visit: the mail.
    GameRun first = Play("200 key SPACE\n"
                     "900 shot " + shot("mail") + "\n"
                     "1000 quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(ReadAll(mDir / "user" / "profiles" / "profile0.prf").find("MailShowed=1"), std::string::npos);

    // Second visit: the menu itself, and every screen it leads to.
    GameRun second = Play("200 key SPACE\n"
                      "900 shot " + shot("menu") + "\n"
                      "1000 click 120 728\n"  // the link
                      "1100 click-layer buttons/options/options_in\n"
                      "1400 shot " + shot("options") + "\n"
                      "1500 click-layer buttons/howtoplay/howtoplay_in\n"
                      "1800 shot " + shot("tip") + "\n"
                      "1900 click-layer buttons/ok/ok_in\n"
                      "2200 shot " + shot("tip2") + "\n"
                      "2300 key ESCAPE\n"
                      "2400 key ESCAPE\n"
                      "2500 key ESCAPE\n" +
                      [] {
                          std::string more;  // the other 23 tips, one Escape each
                          for (int i = 0; i < 23; ++i) more += std::to_string(2700 + 20 * i) + " key ESCAPE\n";
                          return more;
                      }() +
                      "3300 click-layer buttons/credits/credits_in\n"
                      "3600 shot " + shot("credits") + "\n"
                      "3700 click-layer buttons/next/next_in\n"
                      "3800 shot " + shot("credits2") + "\n"
                      "3900 click-layer buttons/back/back_in\n"
                      "4000 click-layer buttons/about/about_in\n"
                      "4300 shot " + shot("about") + "\n"
                      "4400 key ESCAPE\n"  // about
                      "4500 key ESCAPE\n"  // options
                      "4700 shot " + shot("menu_again") + "\n"
                      "4800 click-layer buttons/exit/exit_in\n"
                      "5100 shot " + shot("exit") + "\n"
                      "5200 key ESCAPE\n"
                      "9000 shot " + shot("never") + "\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_FALSE(fs::exists(Shot("never"))) << "Escape on the exit screen ends the game";

    // The mail covers the middle of the screen on the first visit only.
    EXPECT_GT(Differing(Shot("mail"), Shot("menu"), 200, 120, 820, 660), 5000);
    // Each screen shows something new; the options close again onto the menu.
    EXPECT_GT(Differing(Shot("menu"), Shot("options"), 240, 90, 780, 680), 3000);
    EXPECT_GT(Differing(Shot("options"), Shot("tip"), 190, 220, 830, 540), 3000);
    EXPECT_GT(Differing(Shot("tip"), Shot("tip2"), 220, 310, 800, 400), 50);  // the next page
    EXPECT_GT(Differing(Shot("options"), Shot("credits")), 3000);
    EXPECT_GT(Differing(Shot("credits"), Shot("credits2"), 220, 110, 800, 590), 500);
    EXPECT_GT(Differing(Shot("credits"), Shot("about"), 220, 110, 800, 590), 500);
    EXPECT_EQ(Differing(Shot("menu"), Shot("menu_again"), 0, 220, 380, 620), 0);
    EXPECT_GT(Differing(Shot("menu_again"), Shot("exit")), 5000);

    std::string log = Log();
    EXPECT_NE(log.find("Headless run: not opening \"https://"), std::string::npos);
    for (const char* bad : {"Can't load", "not found", "???", "has no text item"})
        EXPECT_EQ(log.find(bad), std::string::npos) << bad;

    // A second later the menu is the same but for the waterfall's spray under the logo.
    GameRun third = Play("200 key SPACE\n"
                     "900 shot " + shot("spray_a") + "\n"
                     "1900 shot " + shot("spray_b") + "\n"
                     "2000 quit\n");
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_GT(Differing(Shot("spray_a"), Shot("spray_b"), 550, 250, 710, 410), 10);
    EXPECT_EQ(Differing(Shot("spray_a"), Shot("spray_b"), 0, 220, 380, 620), 0);
}

} // namespace
