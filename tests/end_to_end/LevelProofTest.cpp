// Every level of the campaign, the bonus levels too, is won by the bot in the real game,
// headless and unpaced, with a fixed seed: the player arrives with the money the campaign
// has paid by then and buys what the level requires, the bot plays through the mouse, and
// the main goal is met with enough of the clock left for a person (15 %). Each run prints
// one "margin:" line (scripts/margins.sh gathers them into the table of margins).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "framework/files/TextCodec.h"
#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"

namespace fs = std::filesystem;

namespace {

struct LevelCase {
    const char* mLevel;
    const char* mRegion;
    int mMoney;  // what the campaign paid before this level, at base
};

// The regions of the map in order, each level with the money a player holds on arrival.
const LevelCase kLevels[] = {
    {"Level01", "springs", 0},       {"Level02", "springs", 6150},    {"Level03", "springs", 13050},
    {"Level04", "springs", 20000},   {"Level05", "meadows", 39400},   {"Level06", "meadows", 55250},
    {"Level06b", "meadows", 84650},  {"Level07", "meadows", 88850},   {"Level08", "meadows", 118950},
    {"Level09", "meadows", 143328},  {"Level10", "mills", 177528},    {"Level11", "mills", 219328},
    {"Level12", "mills", 243528},    {"Level12b", "mills", 265428},   {"Level13", "mills", 322228},
    {"Level14", "mills", 351978},    {"Level15", "docks", 397828},    {"Level16", "docks", 425288},
    {"Level17", "docks", 479338},    {"Level18", "docks", 523838},    {"Level18b", "docks", 551738},
    {"Level19", "docks", 569288},    {"Level20", "delta", 623480},    {"Level21", "delta", 652430},
    {"Level22", "delta", 732930},    {"Level22b", "delta", 778580},   {"Level23", "delta", 826480},
    {"Level24", "delta", 886040},
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.mLevel; }

// Of a timed level's clock, at least this much is left when the main goal is met.
constexpr double kLeastMargin = 0.15;

class LevelProofTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) /
               ("level_proof_" + std::string(GetParam().mLevel) + "_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user" / "profiles");
        // A player who has seen the welcome mail and the shop's and the map's tips.
        FenTest::WritePlayer(mDir / "user", L"Proof", "[Main]\r\nMailShowed=1\r\n"
                                                      "[Tutorials]\r\nMap=1\r\nShop=1\r\n"
                                                      "[Levels]\r\nCleanBucks=" +
                                                      std::to_string(GetParam().mMoney) + "\r\n");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    fs::path mDir;
};

TEST_P(LevelProofTest, TheBotWinsWithTimeToSpare) {
    const LevelCase& c = GetParam();
    FenTest::GameRun run = FenTest::RunGame("FEN_USER_DIR='" + (mDir / "user").string() +
                                            "' FEN_FAST=1 FEN_SEED=4242 FEN_START_LEVEL=" + c.mLevel + " FEN_BOT=1"
                                            // a run that never ends stops after seven minutes of play
                                            " FEN_QUIT_AFTER_MS=420000");
    // The whole run for a designer who asks for it (scripts/margins.sh keeps them).
    if (const char* logs = std::getenv("FEN_PROOF_LOGS"))
        FenTest::WriteBytes((fs::path(logs) / (std::string(c.mLevel) + ".log")).string(), run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m,
                                  std::regex("bot: goals (won|lost) primary=(\\w+) secondary=(\\w+) clock=([0-9.]+) "
                                             "goal_time_left=([-0-9.]+) played=([0-9.]+) money=([0-9]+) "
                                             "goal=(\\w+),([0-9]+),([0-9]+)")))
        << run.output;
    const double clock = std::stod(m[4]), left = std::stod(m[5]);
    const int money = std::stoi(m[7]), got = std::stoi(m[9]), target = std::stoi(m[10]);
    // The line the margin table is made of.
    std::printf("margin: %s %s %s secondary=%s clock=%.0f left=%.1f pct=%.0f money=%d goal=%s got=%d target=%d\n",
                c.mRegion, c.mLevel, m[1].str().c_str(), m[3].str().c_str(), clock, left,
                clock > 0 ? 100.0 * left / clock : 100.0, money, m[8].str().c_str(), got, target);
    std::fflush(stdout);

    EXPECT_EQ(m[1], "won") << run.output;
    EXPECT_EQ(m[2], "met");
    EXPECT_GE(got, target);
    // The level was played where the shop left off: the level's own end, once.
    EXPECT_NE(run.output.find(std::string("bot: end ") + c.mLevel + " won"), std::string::npos) << run.output;
    if (clock > 0) {
        EXPECT_GE(left, kLeastMargin * clock) << c.mLevel << ": the main goal was met too late";
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelProofTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.mLevel); });

} // namespace
