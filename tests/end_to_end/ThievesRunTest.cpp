// A level with trash thieves and an enemy played by the bot in the real game, headless and
// unpaced (Level12, the paper mill race): thieves take garbage away or the enemy knocks a
// hook back, catches earn bonuses, new kinds reach the Cleandex and achievements are
// earned, all of it in the player's profile. Afterwards the Cleandex shows a found kind's
// picture where a player who had not played sees its silhouette, and the achievement list
// marks what was earned.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/files/TextCodec.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "src/achievements/AchievementScreen.h"
#include "src/cleandex/CleandexScreen.h"
#include "src/game/DataBlocks.h"
#include "src/game/RecordKinds.h"
#include "src/progress/Achievements.h"
#include "tests/end_to_end/GameRunSupport.h"
#include "tests/support/ProfileTestFolder.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

using FenTest::BuiltLayer;
using FenTest::Differing;
using FenTest::ReadAll;

namespace {

// Every capture of the pattern's first group in the text, in order.
std::vector<std::string> Captures(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

class ThievesRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("thieves_run_" + std::to_string(::getpid()));
        fs::remove_all(mDir);
        // Two copies of a player who has seen the welcome mail and the map's tip: one plays,
        // the other never does.
        for (const char* who : {"played", "unplayed"}) {
            const fs::path user = mDir / who / "user";
            fs::create_directories(user / "profiles");
            FenTest::WritePlayer(user, L"Ana", "[Main]\r\nMailShowed=1\r\n[Tutorials]\r\nMap=1\r\n");
        }
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(mDir);
    }
    fs::path User(const char* who) const { return mDir / who / "user"; }
    std::string Shot(const std::string& name) const { return (mDir / (name + ".png")).string(); }

    static void ExpectCleanRun(const FenTest::GameRun& run) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const char* bad : {"Can't load", "not found", "cannot do", "???", "not ready"})
            EXPECT_EQ(run.output.find(bad), std::string::npos) << bad << " in the output:\n" << run.output;
    }

    fs::path mDir;
};

TEST_F(ThievesRunTest, TheBotMeetsThievesAndEarnsBonusesAndTheScreensShowWhatItFound) {
    FenTest::GameRun run = FenTest::RunGame("FEN_USER_DIR='" + User("played").string() +
                                            "' FEN_FAST=1 FEN_SEED=4242 FEN_START_LEVEL=Level12 FEN_BOT=1");
    ExpectCleanRun(run);
    const std::string& out = run.output;
    ASSERT_NE(out.find("bot: end Level12 "), std::string::npos) << out;

    const std::vector<std::string> stolen = Captures(out, "bot: stolen ([a-z_0-9]+)\n");
    const std::vector<std::string> knocked = Captures(out, "bot: knocked crane=([01])\n");
    EXPECT_GE(stolen.size() + knocked.size(), 1u) << "Level12 has a gull thief and an eel\n" << out;
    const std::vector<std::string> bonuses = Captures(out, "bot: bonus ([a-z]+) money=[0-9]+\n");
    EXPECT_GE(bonuses.size(), 1u) << out;
    for (const std::string& b : bonuses)
        EXPECT_TRUE(std::set<std::string>({"speed", "sorting", "sniper", "moving"}).count(b)) << b;

    // Every discovery and every achievement the bot told of is in the profile.
    const std::vector<std::string> discovered = Captures(out, "bot: discovered ([a-z_0-9]+)\n");
    const std::vector<std::string> achieved = Captures(out, "bot: achievement ([A-Za-z0-9]+)\n");
    ASSERT_GE(discovered.size(), 1u) << out;
    ASSERT_GE(achieved.size(), 1u) << out;
    const std::string profile = ReadAll(User("played") / "profiles" / "profile0.prf");
    for (const std::string& kind : discovered)
        EXPECT_NE(profile.find("\n" + kind + "=Level12\r"), std::string::npos) << kind << "\n" << profile;
    for (const std::string& name : achieved)
        EXPECT_NE(profile.find("m" + name + "_have=1"), std::string::npos) << name << "\n" << profile;

    // The first found kind that the Cleandex lists, and the row of its tag (rows in tag
    // order, 13 in view: a later one is scrolled up to the last place).
    std::vector<Fen::CleanDexKind> kinds;
    {
        FenTest::WorkingFolder bin(FEN_BIN_DIR);
        Fen::DataBlocks blocks;
        ASSERT_TRUE(Fen::LoadDataBlocks(blocks));
        kinds = Fen::CleandexKinds(&blocks);
    }
    std::set<std::string> tags;
    const Fen::CleanDexKind* found = nullptr;
    for (const Fen::CleanDexKind& k : kinds) {
        if (!k.mGarbage || k.mUnique) continue;
        tags.insert(k.mTag);
        for (const std::string& d : discovered)
            if (!found && d == k.mName) found = &k;
    }
    ASSERT_NE(found, nullptr) << "no listed kind among the discoveries";
    const int group = int(std::distance(tags.begin(), tags.find(found->mTag)));
    const int lastSlot = Fen::CleandexScreen::kVisibleRows - 1;
    const int dexScrolls = std::max(0, group - lastSlot), dexSlot = group - dexScrolls;
    Fen::Rect row = BuiltLayer("cleandex", "line/item_in");
    for (const char* part : {"line/item_ac", "line/number_in", "line/number_ac"})
        row = row.Union(BuiltLayer("cleandex", part));
    const Fen::Rect card = BuiltLayer("cleandex", "items/" + found->mTag + "/" + found->mName);
    const Fen::Rect total = BuiltLayer("cleandex", "total");
    ASSERT_GT(row.mHeight, 0);
    ASSERT_GT(card.mHeight, 0) << found->mName;

    // The first achievement earned, and its row (eleven in view, scrolled like the list).
    int position = -1;
    const std::vector<Fen::Achievements::Id> order = Fen::Achievements::ScreenOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (achieved.front() == Fen::Achievements::InfoOf(order[i]).mName) position = int(i);
    ASSERT_GE(position, 0) << achieved.front();
    const int lastLine = Fen::AchievementScreen::kVisibleRows - 1;
    const int achScrolls = std::max(0, position - lastLine), achSlot = position - achScrolls;
    const Fen::Rect line = BuiltLayer("achievements", "line_ac");
    ASSERT_GT(line.mHeight, 0);

    // The same steps for both players: the Cleandex from the menu with the found kind's
    // tag chosen, back, the map, and the achievements with the earned one in view.
    std::ostringstream script;
    int t = 1500;
    script << "400 key SPACE\n" << t << " click-layer buttons/cleandex/cleandex_in\n";
    t = 4000;
    for (int i = 0; i < dexScrolls; ++i, t += 100) script << t << " click-layer scroll/arrow_down_in\n";
    script << t << " click " << row.mX + row.mWidth / 2 << " "
           << row.mY + dexSlot * (row.mHeight + 1) + row.mHeight / 2 << "\n"
           << "5900 move 1010 5\n"
           << "6000 shot " << Shot("%s_dex") << "\n"
           << "6100 click-layer buttons/back/back_in\n"
           << "7100 click-layer buttons/play/play_in\n"
           << "11000 click-layer buttons/achiv/achiv_in\n";
    t = 14000;
    for (int i = 0; i < achScrolls; ++i, t += 100) script << t << " click-layer scroll/arrow_down_in\n";
    script << "15900 move 1010 5\n"
           << "16000 shot " << Shot("%s_achievements") << "\n"
           << "16100 quit\n";
    for (const char* who : {"played", "unplayed"}) {
        const fs::path file = mDir / (std::string(who) + ".txt");
        std::ofstream(file) << std::regex_replace(script.str(), std::regex("%s"), who);
        FenTest::GameRun screens = FenTest::RunGame("FEN_FAST=1 FEN_USER_DIR='" + User(who).string() +
                                                    "' FEN_INPUT='" + file.string() + "'");
        ExpectCleanRun(screens);
    }

    // The found kind's card is its picture, not the silhouette, and the total counts the
    // catches.
    EXPECT_GT(Differing(Shot("played_dex"), Shot("unplayed_dex"), card.mX, card.mY, card.mX + card.mWidth,
                        card.mY + card.mHeight),
              10)
        << found->mName;
    EXPECT_GT(Differing(Shot("played_dex"), Shot("unplayed_dex"), total.mX, total.mY, total.mX + 120,
                        total.mY + 40),
              0);
    // The earned achievement's row is marked (the highlighted background, the seal).
    const int rowTop = line.mY + achSlot * (line.mHeight + 5);
    EXPECT_GT(Differing(Shot("played_achievements"), Shot("unplayed_achievements"), line.mX, rowTop,
                        line.mX + line.mWidth, rowTop + line.mHeight),
              20)
        << achieved.front();
}

} // namespace
