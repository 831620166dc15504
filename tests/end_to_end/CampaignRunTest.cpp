// The whole campaign in the real game, headless on the virtual clock with a fixed seed: a
// new player goes from the title through the introduction, the name, the welcome mail and
// then map, mail, shop, level and report for every level, playing each bonus level as soon
// as its dot opens, watches the ending and comes back to the map; all of it through the
// clicks and keys of the campaign driver (FEN_BOT=campaign). The run takes minutes, so
// ctest runs it as a test of its own with a longer time limit (FEN_CAMPAIGN_RUN=1); the
// copy found among the other end-to-end tests skips.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/end_to_end/GameRunSupport.h"

namespace fs = std::filesystem;

using FenTest::ReadAll;

namespace {

// The "campaign: ..." lines of the run, in order, without the prefix.
std::vector<std::string> CampaignLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("campaign: ", 0) == 0) lines.push_back(line.substr(10));
    return lines;
}

std::set<std::string> SplitSet(const std::string& text, char sep = ',') {
    std::set<std::string> parts;
    std::istringstream in(text);
    for (std::string p; std::getline(in, p, sep);)
        if (!p.empty()) parts.insert(p);
    return parts;
}

// What the map must show open with `won` campaign levels won: every level up to the next
// one, and a bonus level numbered n once n levels are won.
std::set<std::string> OpenByTheRules(const std::set<std::string>& tokens, int won) {
    std::set<std::string> open;
    for (const std::string& t : tokens) {
        const int number = std::atoi(t.c_str());
        const bool bonus = t.back() == 'b';
        if (bonus ? won >= number : won + 1 >= number) open.insert(t);
    }
    return open;
}

std::string Joined(const std::set<std::string>& s) {
    std::string out;
    for (const auto& p : s) out += (out.empty() ? "" : ",") + p;
    return out;
}

class CampaignRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("FEN_CAMPAIGN_RUN"))
            GTEST_SKIP() << "the whole campaign runs as ctest's CampaignRun (FEN_CAMPAIGN_RUN=1)";
        mDir = fs::path(::testing::TempDir()) / ("campaign_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "user");
    }
    void TearDown() override {
        if (!mDir.empty() && !HasFailure()) fs::remove_all(mDir);
    }
    fs::path mDir;
};

TEST_F(CampaignRunTest, ANewPlayerPlaysEveryLevelAndBonusLevelToTheEndingAndBackToTheMap) {
    // Three hours of game time at most: a run that goes round in circles ends.
    FenTest::GameRun run = FenTest::RunGame("FEN_USER_DIR='" + (mDir / "user").string() +
                                            "' FEN_FAST=1 FEN_SEED=2026 FEN_BOT=campaign "
                                            "FEN_QUIT_AFTER_MS=10800000");
    const std::string& out = run.output;
    const std::vector<std::string> lines = CampaignLines(out);

    // Which levels were lost, on which try: the first thing to read when the run fails.
    std::vector<std::string> losses;
    for (const std::string& l : lines)
        if (l.rfind("end ", 0) == 0 && l.find(" lost ") != std::string::npos) losses.push_back(l);
    std::string lost = "levels lost on the way:";
    for (const auto& l : losses) lost += "\n  " + l;
    if (losses.empty()) lost += " none";
    std::printf("%s\n", lost.c_str());
    RecordProperty("losses", int(losses.size()));

    ASSERT_EQ(run.exitCode, 0) << lost;
    ASSERT_FALSE(lines.empty()) << out;
    ASSERT_EQ(lines.back(), "done") << "the run ended with \"campaign: " << lines.back() << "\"\n" << lost;

    // The map names every campaign level and the four bonus levels, each once, in regions.
    std::set<std::string> tokens;
    ASSERT_EQ(lines[0].rfind("regions ", 0), 0u) << lines[0];
    {
        std::istringstream in(lines[0].substr(8));
        int regions = 0;
        for (std::string region; in >> region; ++regions) {
            const size_t colon = region.find(':');
            ASSERT_NE(colon, std::string::npos) << region;
            for (const std::string& t : SplitSet(region.substr(colon + 1)))
                EXPECT_TRUE(tokens.insert(t).second) << t << " twice on the map";
        }
        EXPECT_GE(regions, 2);
    }
    std::set<std::string> expected{"06b", "12b", "18b", "22b"};
    for (int n = 1; n <= 24; ++n) expected.insert((n < 10 ? "0" : "") + std::to_string(n));
    EXPECT_EQ(Joined(tokens), Joined(expected));

    // Every map the player saw opened exactly the dots the rules open for its wins.
    const std::regex mapLine(R"(map won=(\d+) open=(\S*))");
    int maps = 0, lastWon = -1;
    for (const std::string& l : lines) {
        std::smatch m;
        if (!std::regex_match(l, m, mapLine)) continue;
        ++maps;
        const int won = std::stoi(m[1]);
        EXPECT_GE(won, lastWon) << "wins went down: " << l;
        lastWon = won;
        EXPECT_EQ(Joined(SplitSet(m[2])), Joined(OpenByTheRules(tokens, won))) << l;
    }
    EXPECT_GE(maps, 29);  // one before each of the 28 levels, one after the ending

    // The order of the run: each level won once, a bonus level right after the level that
    // opens it, Level24 last, then the ending and the map once more.
    std::vector<std::string> wins;
    for (const std::string& l : lines)
        if (l.rfind("end ", 0) == 0 && l.find(" won ") != std::string::npos) wins.push_back(l.substr(4, l.find(' ', 4) - 4));
    std::vector<std::string> order;
    for (const std::string& t : expected) order.push_back("Level" + t);
    std::sort(order.begin(), order.end());  // Level06 < Level06b < Level07
    EXPECT_EQ(wins, order);
    const auto at = [&](const std::string& what) {
        return std::find(lines.begin(), lines.end(), what) - lines.begin();
    };
    const auto ending = at("ending movie");
    ASSERT_LT(size_t(ending), lines.size()) << "no ending movie";
    auto lastWin = std::find_if(lines.rbegin(), lines.rend(),
                                [](const std::string& l) { return l.rfind("end Level24 won", 0) == 0; });
    ASSERT_NE(lastWin, lines.rend());
    EXPECT_LT(lines.rend() - lastWin - 1, ending);
    EXPECT_TRUE(std::regex_match(lines[size_t(ending) + 1], mapLine)) << "after the ending: " << lines[size_t(ending) + 1];
    EXPECT_NE(lines[size_t(ending) + 1].find("won=24 "), std::string::npos) << lines[size_t(ending) + 1];
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ending movie cut short"), 0);

    // The shop saw purchases: what Level17 requires at least.
    bool ecoFilter = false;
    for (const std::string& l : lines)
        if (l.rfind("shop Level17 ", 0) == 0) ecoFilter = ecoFilter || l.find("EcoFilter") != std::string::npos;
    EXPECT_TRUE(ecoFilter) << "Level17 was played without its EcoFilter";

    // A clean log, and a profile that keeps all 24 levels won.
    for (const char* bad : {"Can't load", "not found", "???", "FEN_INPUT"})
        EXPECT_EQ(out.find(bad), std::string::npos) << bad << " in the output";
    const std::string log = ReadAll(mDir / "user" / "log.html");
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find("class=\"error\""), std::string::npos) << "an error line in log.html";
    const std::string profile = ReadAll(mDir / "user" / "profiles" / "profile0.prf");
    int completed = 0;
    for (int n = 1; n <= 24; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "\nLevel%02d=1,", n);
        if (profile.find(key) != std::string::npos) ++completed;
        else ADD_FAILURE() << "Level" << n << " is not completed in the profile";
    }
    EXPECT_EQ(completed, 24);
}

} // namespace
