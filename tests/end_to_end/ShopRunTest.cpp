// The shop in the real game, headless: a player with money takes the first mission from
// the map, reads the shop's tip once, buys a piece of equipment, goes back to the map and
// finds the whole purchase refunded when the shop opens again.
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

class ShopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("shop_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
    }
    void TearDown() override { fs::remove_all(mDir); }
    std::string Shot(const char* name) const { return (mDir / name).string(); }
    fs::path mDir;
};

TEST_F(ShopRunTest, APurchaseIsPaidBackWhenThePlayerLeavesTheShop) {
    // Ana has read the welcome mail and the map's tip, and has $5000.
    FenTest::WritePlayer(mDir / "user", L"Ana", "MailShowed=1\r\n[Tutorials]\r\nMap=1\r\n"
                                                "[Levels]\r\nCleanBucks=5000\r\n");
    std::ofstream(mDir / "script.txt")
        << "400 key SPACE\n"
        << "1200 click-layer buttons/play/play_in\n"
        << "4800 click-layer map/big_map/springs/level_01/dot\n"
        << "5200 click-layer mail/play/play_in\n"
        << "5700 shot " << Shot("tip.png") << "\n"
        << "5800 click-layer buttons/ok/ok_in\n"  // the shop's tip
        << "6200 shot " << Shot("shop.png") << "\n"
        << "6300 click-layer buttons/buy_2/buy_in\n"  // SafeNet, $1500 on Level01
        << "6700 shot " << Shot("bought.png") << "\n"
        << "6800 click-layer buttons/back/back_in\n"
        << "9800 click-layer map/big_map/springs/level_01/dot\n"
        << "10200 click-layer mail/play/play_in\n"
        << "10700 shot " << Shot("again.png") << "\n"
        << "10800 quit\n";
    FenTest::GameRun run = FenTest::RunScript(mDir / "user", mDir / "script.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* bad : {"Can't load", "not found", "cannot do", "???", "has no item", "bad psd"})
        EXPECT_EQ(run.output.find(bad), std::string::npos) << bad << " in the output:\n" << run.output;

    // The tip lies over the middle of the shop the first time only.
    EXPECT_GT(Differing(Shot("tip.png"), Shot("shop.png"), 200, 200, 820, 540), 2000);
    EXPECT_EQ(Differing(Shot("again.png"), Shot("shop.png"), 200, 200, 820, 540), 0);
    EXPECT_NE(ReadAll(mDir / "user" / "profiles" / "profile0.prf").find("Shop=1"), std::string::npos);

    // Buying changes the money and marks the second card; the next visit shows the money
    // of before the purchase.
    const int moneyX0 = 180, moneyY0 = 660, moneyX1 = 340, moneyY1 = 700;
    EXPECT_GT(Differing(Shot("bought.png"), Shot("shop.png"), moneyX0, moneyY0, moneyX1, moneyY1), 0);
    EXPECT_GT(Differing(Shot("bought.png"), Shot("shop.png"), 233, 118, 411, 358), 100);
    EXPECT_EQ(Differing(Shot("again.png"), Shot("shop.png"), moneyX0, moneyY0, moneyX1, moneyY1), 0);
    EXPECT_EQ(Differing(Shot("again.png"), Shot("shop.png"), 233, 118, 411, 358), 0);
}

} // namespace
