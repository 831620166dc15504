// The campaign map in the real game, headless: a new player reaches the map, reads its
// tip once, opens the mission mail of the first level, puts it away, takes the job into
// the shop and comes back; on the next start the map comes without the tips.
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

namespace fs = std::filesystem;

using FenTest::Differing;
using FenTest::ReadAll;

namespace {

class MapBoardRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("map_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user");
    }
    void TearDown() override { if (!HasFailure()) fs::remove_all(mDir); }
    std::string Shot(const char* name) const { return (mDir / name).string(); }
    fs::path mDir;
};

TEST_F(MapBoardRunTest, ANewPlayerReadsTheTipOpensTheFirstMailAndTakesTheJob) {
    std::ofstream(mDir / "first.txt")
        << "400 key SPACE\n"
        << "700 key ESCAPE\n"  // the introduction
        << "1300 char Ana\n"
        << "1500 click-layer buttons/ok/ok_in\n"
        << "2300 click-layer mail/play/play_in\n"  // the welcome mail of the main menu
        << "5800 shot " << Shot("tip.png") << "\n"
        << "5900 click-layer buttons/ok/ok_in\n"   // the map's tip
        << "6300 shot " << Shot("map.png") << "\n"
        << "6400 click-layer map/big_map/springs/level_01/dot\n"
        << "6800 shot " << Shot("mail.png") << "\n"
        << "6900 click-layer mail/back/back_in\n"  // not now
        << "7300 shot " << Shot("back.png") << "\n"
        << "7400 click-layer map/big_map/springs/level_01/dot\n"
        << "7800 click-layer mail/play/play_in\n"  // the job: into the shop of the level
        << "9500 click-layer buttons/ok/ok_in\n"   // the shop's tip
        << "9900 shot " << Shot("shop.png") << "\n"
        << "10000 click-layer buttons/back/back_in\n"  // out of the shop: the map again
        << "14500 click-layer map/big_map/springs/level_01/dot\n"
        << "14900 quit\n";
    FenTest::GameRun run = FenTest::RunScript(mDir / "user", mDir / "first.txt");
    std::string out = run.output;
    ASSERT_EQ(run.exitCode, 0) << out;
    for (const char* bad : {"Can't load", "not found", "cannot do", "???", "bad psd"})
        EXPECT_EQ(out.find(bad), std::string::npos) << bad << " in the output:\n" << out;

    // The tip, the mail and the shop each cover the middle of the map; back shows the map
    // again.
    const int tipArea = Differing(Shot("tip.png"), Shot("map.png"), 200, 150, 820, 620);
    const int mailArea = Differing(Shot("mail.png"), Shot("map.png"), 200, 150, 820, 620);
    const int backArea = Differing(Shot("back.png"), Shot("map.png"), 200, 150, 820, 620);
    const int shopArea = Differing(Shot("shop.png"), Shot("map.png"), 200, 150, 820, 620);
    EXPECT_GT(tipArea, 2000);
    EXPECT_GT(mailArea, 2000);
    EXPECT_LT(backArea, mailArea / 10);
    EXPECT_GT(shopArea, 2000);

    // The tip is a player's once: recorded in the profile, and the next start goes from
    // the menu to the map and straight into the mail and the shop, without the tips.
    EXPECT_NE(ReadAll(mDir / "user" / "profiles" / "profile0.prf").find("Map=1"), std::string::npos);
    std::ofstream(mDir / "second.txt") << "400 key SPACE\n"
                                          "1200 click-layer buttons/play/play_in\n"
                                          "4800 click-layer map/big_map/springs/level_01/dot\n"
                                          "5200 click-layer mail/play/play_in\n"
                                          "6900 click-layer buttons/back/back_in\n"
                                          "12400 click-layer map/big_map/springs/level_01/dot\n"
                                          "12800 quit\n";
    run = FenTest::RunScript(mDir / "user", mDir / "second.txt");
    out = run.output;
    ASSERT_EQ(run.exitCode, 0) << out;
    EXPECT_EQ(out.find("cannot do"), std::string::npos) << out;
}

} // namespace
