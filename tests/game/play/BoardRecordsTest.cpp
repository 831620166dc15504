// What a level leaves in the player's records: a garbage catch in the Cleandex (with its
// news on the banner) and in the achievement counters, a special item in the level's
// record, other kinds in neither; the quick and the two-crane catches; the achievements a
// win earns, checked before the win is saved and announced one line each; a win with the
// level's free equipment still counts as one without purchases.
#include <gtest/gtest.h>

#include <functional>

#include "src/game/RecordKinds.h"
#include "src/progress/CleanDex.h"
#include "src/progress/LevelInfo.h"
#include "src/ui/Lang.h"
#include "tests/game/play/BoardTestSupport.h"

namespace Fen {
namespace {

using FenTest::BoardTest;

class BoardRecordsTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Four cans and the fish: no catch here leaves so little garbage that the board
        // asks whether to finish (and pauses).
        const std::string can = "76A2E307-FC90-5E26-8BA6-1920F73B0759";
        FenTest::WriteFile("data/levels/Level05.xml",
                           "<Level width=\"2048\" water_line=\"230\" is_night_vision=\"0\">" + Item(300, 400, can) +
                               Item(600, 420, can) + Item(700, 440, can) + Item(800, 460, can) +
                               Item(900, 500, "11027B49-7FE1-50BE-895B-AD92CBC959A3") + "</Level>");
    }
    static Achievements& Record() { return Progress::Instance().Player().GetAchievements(); }
    static std::vector<std::string> Lines(const std::wstring& text) {
        std::vector<std::string> lines(1);
        for (wchar_t c : text) {
            if (c == L'\n') lines.emplace_back();
            else lines.back() += char(c);
        }
        return lines;
    }
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
    // The player as at the start: a profile with nothing in it.
    static void FreshPlayer() {
        Profiles::SaveAtExit();  // the profile is read again from its file
        FenTest::WriteFile("user/profiles/profile0.prf", FenTest::ProfileText(L"Ana"));
        Progress::Instance().Reload();
    }

    FenTest::Told mTold;
};

TEST_F(BoardRecordsTest, AGarbageCatchReachesTheCleandexAndTheCountersOtherKindsNeither) {
    Equipment net;
    net.Set(SafeNet);
    GameBoard& board = Board("Time=60\nPrimary=count,3\nSecondary=claw,3\n", net);
    board.mWatcher = &mTold;
    CleanDex dex;

    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    EXPECT_EQ(dex.DiscoveredIn("soda_can"), "Level05");
    EXPECT_EQ(dex.DeliveredCount("soda_can"), 1);
    EXPECT_TRUE(Progress::Instance().Player().mNewItemDiscovered);
    EXPECT_EQ(mTold.Of("discovered"), (std::vector<std::string>{"discovered soda_can"}));
    // The can is the only garbage kind there is: the Cleandex is complete at once.
    EXPECT_EQ(mTold.Of("achievement"), (std::vector<std::string>{"achievement EcoScientist"}));
    Lang& lang = Lang::Instance();
    const std::wstring news =
        dex.Announcement({"soda_can", "can", "Level05", ""}, true, CleandexKinds(), std::ref(lang));
    EXPECT_FALSE(news.empty());
    EXPECT_EQ(board.mBannerText, news + L"\n" + Achievements::Announcement("EcoScientist", std::ref(lang)));
    EXPECT_FLOAT_EQ(board.mBannerTime, GameBoard::kNewsSeconds);
    EXPECT_EQ(Record().CollectedCount(), 1);
    EXPECT_FLOAT_EQ(Record().CollectedMass(), 0.015f);
    EXPECT_EQ(board.mDelivered, 1);

    // The second can of the kind only counts.
    Run(1);
    board.OnItemCollected(100, 300, Items("soda_can")[1], 200, false, 0);
    EXPECT_EQ(dex.DeliveredCount("soda_can"), 2);
    EXPECT_EQ(mTold.Of("discovered").size(), 1u);
    EXPECT_EQ(Record().CollectedCount(), 2);

    // A creature in the net: a special find for the level, nothing for the Cleandex or the
    // counters.
    Dragable* perch = Items("perch")[0];
    perch->mIsSpecial = true;
    board.OnItemCollected(100, 300, perch, 200, false, 0);
    EXPECT_EQ(Progress::Instance().GetScenario().Find("Level05")->mSpecialItems, std::set<std::string>{"perch"});
    EXPECT_FALSE(dex.IsDiscovered("perch"));
    EXPECT_EQ(Record().CollectedCount(), 2);
    EXPECT_EQ(board.mDelivered, 2);
}

TEST_F(BoardRecordsTest, QuickAndTwoCraneCatchesEarnTheirAchievements) {
    struct Case {
        float gap;            // seconds of play between the two catches
        bool draggedBy2, twoCranes;
        bool ambidextro, twoHeads;
        const char* time = "60";
    };
    const Case cases[] = {
        {0.3f, false, false, true, false},
        {0.7f, false, false, false, false},
        {0.3f, false, false, true, false, "0"},   // untimed: the level clock stands still
        {0.7f, false, false, false, false, "0"},
        {2.0f, true, true, false, true},
        {2.0f, true, false, false, false},   // a two-crane kind held by one crane
        {2.0f, false, true, false, false},   // two cranes on an ordinary item
    };
    for (const Case& c : cases) {
        FreshPlayer();
        GameBoard& board = Board(std::string("Time=") + c.time + "\nPrimary=count,3\nSecondary=claw,3\n");
        board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
        EXPECT_FALSE(Record().IsEarned(Achievements::Ambidextro)) << "the first catch of a level is never quick";
        Run(c.gap);
        Dragable* can = Items("soda_can")[1];
        can->mDraggedBy2 = c.draggedBy2;
        board.OnItemCollected(100, 300, can, 200, c.twoCranes, 0);
        EXPECT_EQ(Record().IsEarned(Achievements::Ambidextro), c.ambidextro) << c.gap << " time " << c.time;
        EXPECT_EQ(Record().IsEarned(Achievements::TwoHeadsAreBetter), c.twoHeads) << c.draggedBy2 << c.twoCranes;
    }
}

TEST_F(BoardRecordsTest, AWinIsCheckedBeforeItIsSavedAndEachAwardGetsALineOnTheBanner) {
    // The first can completes the Cleandex of this one garbage kind (EcoScientist); a clean
    // win with the fish unharmed earns SharpShooter and LePoisson, and with three base
    // achievements EcoMarshal comes too.
    GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n");
    board.mWatcher = &mTold;
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    const std::vector<std::string> news = Lines(board.mBannerText);
    ASSERT_EQ(news.size(), 2u) << "the discovery and EcoScientist";
    mTold.mLines.clear();

    board.EndLevel();
    ASSERT_TRUE(board.mWon);
    EXPECT_EQ(mTold.Of("achievement"), (std::vector<std::string>{"achievement SharpShooter", "achievement LePoisson",
                                                                "achievement EcoMarshal"}));
    const std::string saved = FenTest::ReadFile("user/profiles/profile0.prf");
    EXPECT_NE(saved.find("mSharpShooter_have=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("mEcoMarshal_have=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("mNumCompltedWOStore=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("soda_can=Level05"), std::string::npos) << "the Cleandex is saved with the win";

    // The news of the catch is still showing: each award comes under it, and the banner
    // shows the whole for five seconds from the last.
    Lang& lang = Lang::Instance();
    EXPECT_EQ(Lines(board.mBannerText),
              (std::vector<std::string>{news[0], news[1],
                                        Narrow(Achievements::Announcement("SharpShooter", std::ref(lang))),
                                        Narrow(Achievements::Announcement("LePoisson", std::ref(lang))),
                                        Narrow(Achievements::Announcement("EcoMarshal", std::ref(lang)))}));
    EXPECT_FLOAT_EQ(board.mBannerTime, GameBoard::kNewsSeconds);
}

TEST_F(BoardRecordsTest, AnAnnouncementGoesUnderTheBannerOnlyWhileItShows) {
    GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n");
    board.ShowBanner(L"first", 5);
    Run(4);
    board.AddBannerLine(L"second", 5);
    EXPECT_EQ(board.mBannerText, L"first\nsecond");
    Run(4.5f);
    EXPECT_EQ(board.mBannerText, L"first\nsecond") << "the second line started the five seconds again";
    Run(1);
    EXPECT_EQ(board.mBannerText, L"");
    board.AddBannerLine(L"third", 5);
    EXPECT_EQ(board.mBannerText, L"third");
}

TEST_F(BoardRecordsTest, OnlyAWinWithoutPurchasesCountsTowardsEcoEffecient) {
    struct Case {
        const char* level;
        bool given, bought, win;
        int counted;
    };
    const Case cases[] = {
        {"Level06b", true, false, true, 1},   // the level's own net is no purchase
        {"Level05", false, false, true, 1},
        {"Level05", false, true, true, 0},
        {"Level06b", true, true, true, 0},    // bought anyway, before the level gave it
        {"Level05", false, false, false, 0},  // a loss counts for nothing
    };
    for (const Case& c : cases) {
        FreshPlayer();
        Equipment equipment;
        if (c.bought) equipment.Set(SafeNet);
        if (c.given) equipment.Give(SafeNet);
        GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n", equipment, c.level);
        if (c.win) board.Primary().Complete();
        board.EndLevel();
        EXPECT_EQ(Record().CompletedWithoutStore(), c.counted) << c.level << c.given << c.bought << c.win;
        EXPECT_EQ(Record().IsEarned(Achievements::SharpShooter), c.win) << "a loss earns no win's award";
    }
}

} // namespace
} // namespace Fen
