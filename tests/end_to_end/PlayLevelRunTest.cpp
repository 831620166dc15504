// A level played in the real game, headless and unpaced: FEN_START_LEVEL opens the shop of
// Level01 for a new player, the bot buys what the level needs, plays through the mouse,
// catches garbage and ends with the report; the win is in the player's profile, nothing
// went wrong in the log, and the screenshots show the level as it is played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/end_to_end/GameRunSupport.h"

namespace fs = std::filesystem;

using FenTest::Differing;
using FenTest::ReadAll;

namespace {

class PlayLevelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("play_level_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    std::string Shot(const std::string& name) const { return (mDir / name).string(); }
    FenTest::GameRun Run(const std::string& extra = "") {
        std::ofstream(mDir / "shots.txt") << "6000 shot " << Shot("early.png") << "\n"
                                          << "40000 shot " << Shot("middle.png") << "\n"
                                          << "40010 shot " << Shot("middle2.png") << "\n";
        return FenTest::RunGame("FEN_USER_DIR='" + (mDir / "user").string() + "' FEN_INPUT='" +
                                (mDir / "shots.txt").string() + "' FEN_SHOT='" + Shot("end.png") +
                                "' FEN_FAST=1 FEN_SEED=4242 FEN_START_LEVEL=Level01 FEN_BOT=1 " + extra);
    }
    fs::path mDir;
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(PlayLevelRunTest, TheBotPlaysLevelOneToItsReportAndTheWinIsKept) {
    FenTest::GameRun run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;

    EXPECT_NE(out.find("FEN_START_LEVEL: the shop of \"Level01\""), std::string::npos) << out;
    EXPECT_NE(out.find("Start level: Level01"), std::string::npos) << out;
    const int shots = Count(out, "bot: fire crane="), catches = Count(out, "bot: catch ");
    EXPECT_GE(shots, 10) << out;
    EXPECT_GE(catches, 10) << "Level01 asks for ten pieces\n" << out;
    EXPECT_LE(catches, shots);
    std::smatch end;
    ASSERT_TRUE(std::regex_search(out, end, std::regex("bot: end Level01 (won|lost) money=([0-9]+) time_left=([0-9.e+-]+)")))
        << out;
    EXPECT_EQ(end[1], "won") << out;
    const int money = std::stoi(end[2]);
    EXPECT_GT(money, 0);
    EXPECT_EQ(Count(out, "bot: end "), 1);

    // The win is in the profile: completed, the best money of the run.
    const std::string profile = ReadAll(mDir / "user" / "profiles" / "profile0.prf");
    EXPECT_NE(profile.find("Level01=1,0.000," + std::to_string(money) + ","), std::string::npos) << profile;

    // Nothing went wrong on the way.
    const std::string log = ReadAll(mDir / "user" / "log.html");
    EXPECT_EQ(log.find("class=\"error\""), std::string::npos) << "an error line in log.html";
    for (const char* bad : {"Can't load", "not found", "cannot do", "???", "not ready"})
        EXPECT_EQ(out.find(bad), std::string::npos) << bad << " in the output:\n" << out;

    // The level moves between two shots a tenth of a second apart; the report covers the
    // middle of the screen at the end.
    EXPECT_GT(Differing(Shot("middle.png"), Shot("middle2.png"), 0, 120, 1024, 700), 50);
    EXPECT_GT(Differing(Shot("end.png"), Shot("middle.png"), 250, 250, 770, 600), 2000);
}

TEST_F(PlayLevelRunTest, TheSameSeedPlaysTheSameGame) {
    FenTest::GameRun first = Run();
    fs::remove_all(mDir / "user");
    fs::create_directories(mDir / "user");
    FenTest::GameRun second = Run();
    auto botLines = [](const std::string& out) {
        std::string lines;
        std::regex line("bot: [^\n]*");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
            lines += it->str() + "\n";
        return lines;
    };
    EXPECT_FALSE(botLines(first.output).empty());
    EXPECT_EQ(botLines(first.output), botLines(second.output));
}

} // namespace
