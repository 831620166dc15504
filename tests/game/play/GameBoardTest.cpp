// The game board in a small program folder: the clock (timed, untimed, EcoClock, the
// hurry tick, standing still while paused), the river standing still while paused, the
// finish button's frames, what a catch pays
// through the board, the all-items question, the in-game menu, and how a level ends and
// where its report leads.
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "src/game/objects/Boat.h"
#include "src/play/AllCompleteDialog.h"
#include "src/play/GameMenu.h"
#include "src/play/LevelEndDialog.h"
#include "src/progress/LevelInfo.h"
#include "tests/game/play/BoardTestSupport.h"

namespace Fen {
namespace {

using FenTest::BoardTest;

// Builds Equipment with each listed item set, e.g. With({EcoClock, SafeNet}); an empty list sets
// none.
Equipment With(std::initializer_list<int> numbers) {
    Equipment e;
    for (int n : numbers) e.Set(n);
    return e;
}

class GameBoardTest : public BoardTest {
protected:
    FenTest::Told mTold;  // outlives the board, which tells it when it goes
};

TEST_F(GameBoardTest, TheClockStartsAtTheLevelsTimeWithTheEcoClocksMinute) {
    struct Case {
        const char* keys;
        Equipment equipment;
        float start;
        bool timed;
    };
    // Worked numbers: without a Time key the level gets 120 s, and the EcoClock adds 60 (120
    // becomes 180, 90 becomes 150, and SafeNet adds nothing). Time=0 starts at 0 and marks the
    // level untimed.
    const Case cases[] = {
        {"Time=150\n", {}, 150, true},
        {"", {}, 120, true},
        {"", With({EcoClock}), 180, true},
        {"Time=90\n", With({EcoClock, SafeNet}), 150, true},
        {"Time=0\n", {}, 0, false},
    };
    for (const Case& c : cases) {
        // The same goals are appended to every case, so only the clock keys differ; each Board
        // call replaces the last board.
        GameBoard& board = Board(std::string(c.keys) + "Primary=count,2\nSecondary=claw,3\n", c.equipment);
        EXPECT_FLOAT_EQ(board.mTimeLeft, c.start) << c.keys;
        EXPECT_EQ(board.mNotTimed, !c.timed) << c.keys;
    }
}

TEST_F(GameBoardTest, AnUntimedLevelShowsItsTextNeverHurriesAndNeverEndsByTime) {
    GameBoard& board = Board("Time=0\nPrimary=count,2\nSecondary=claw,3\n");
    EXPECT_EQ(board.ClockText(), board.mNotTimedText);
    EXPECT_FALSE(board.mNotTimedText.empty());
    // 20000 updates pass with no clock running: no hurry, no end and no tick.
    Run(200);
    EXPECT_FALSE(board.mHurry);
    EXPECT_FALSE(board.mWon || board.mLost);
    EXPECT_EQ(mSounds.Plays("Tick"), 0);

    // Its main goal met, it ends at once.
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    EXPECT_FALSE(board.mWon);
    // The second can meets count,2, and the win comes at once with no clock to wait for.
    board.OnItemCollected(100, 300, Items("soda_can")[1], 200, false, 0);
    EXPECT_TRUE(board.mWon);
}

TEST_F(GameBoardTest, TheHurryTickStartsOnceAtTwentySecondsAndTheClockRunsOut) {
    GameBoard& board = Board("Time=25\nPrimary=count,2\nSecondary=claw,3\n");
    // Worked numbers: after 4.9 s, 20.1 s remain and the hurry has not begun. 0.2 s more leaves
    // 19.9, which crosses 20, plays Tick and shows as 0:19, with the seconds cut down.
    EXPECT_EQ(board.ClockText(), L"0:25");
    Run(4.9f);
    EXPECT_FALSE(board.mHurry);
    Run(0.2f);
    EXPECT_TRUE(board.mHurry);
    EXPECT_EQ(mSounds.Plays("Tick"), 1);
    EXPECT_EQ(board.ClockText(), L"0:19");
    // With 9.9 s left, the tick has still played only once and the hurry alpha has risen above
    // 0.9.
    Run(10);
    EXPECT_EQ(mSounds.Plays("Tick"), 1) << "started once, not again";
    EXPECT_GT(board.mHurryAlpha, 0.9f);
    // 11 s more would reach -1.1, but the clock stops at 0. Running out of time loses the level,
    // opens the report and plays EndLose.
    Run(11);
    EXPECT_EQ(board.mTimeLeft, 0.0f) << "never below 0";
    EXPECT_TRUE(board.mLost);
    ASSERT_NE(mScreens.Top<LevelEndDialog>(), nullptr);
    EXPECT_EQ(mSounds.Plays("EndLose"), 1);
}

TEST_F(GameBoardTest, ThePausedOrInactiveBoardKeepsItsClockAndGoals) {
    GameBoard& board = Board("Time=60\nPrimary=count,2\nSecondary=claw,3\n");
    // One of the two cans is caught before the pause, so the main goal stands at 1 of 2.
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    board.mPaused = true;
    Run(5);
    EXPECT_FLOAT_EQ(board.mTimeLeft, 60);
    EXPECT_EQ(board.Primary().mShown, 0.0f);
    board.mPaused = false;
    // The second stop comes from losing the app's focus rather than from the pause flag.
    board.OnFocusLostByApp();
    Run(5);
    EXPECT_FLOAT_EQ(board.mTimeLeft, 60);
    board.OnFocusRegainedByApp();
    Run(1);
    EXPECT_NEAR(board.mTimeLeft, 59, 1e-3);
    // One second of play takes the clock to 59 and the shown progress to 0.5, one can of two.
    EXPECT_NEAR(board.Primary().mShown, 0.5f, 1e-5);
}

TEST_F(GameBoardTest, APausedOrInactiveBoardHoldsTheRiverStill) {
    // Both goals hold until a theft or a generated item escaping spoils them.
    GameBoard& board = Board("Time=60\nPrimary=not_thief_trash\nSecondary=not_esqape_generated\n");
    // At the level's right end, on their way out: a thief carrying a can off, and a can a
    // generator made.
    Dragable* thief = Items("perch")[0];
    // The third item, the fish, is used as the thief; the two cans are the loot and the escaping
    // item.
    Dragable* loot = Items("soda_can")[0];
    Dragable* escaping = Items("soda_can")[1];
    thief->mBlock->mIsTrashThief = true;
    // At x 2040 of a 2048-wide level, moving right at 300, both would leave within a few
    // hundredths of a second if time ran.
    thief->mX = escaping->mX = 2040;
    thief->mVelX = escaping->mVelX = 300;
    thief->mTarget = loot;
    thief->mCarrying = true;
    loot->mTargetedBy = thief;
    escaping->mEscapes = true;

    // Pauses first by the flag and then by losing focus; each is undone before the next.
    for (bool paused : {true, false}) {
        if (paused) board.mPaused = true;
        else board.OnFocusLostByApp();
        Run(2);
        EXPECT_FLOAT_EQ(escaping->mX, 2040) << paused;
        EXPECT_FALSE(loot->mCollected) << paused;
        EXPECT_EQ(board.GetCounts().mThefts, 0) << paused;
        EXPECT_TRUE(board.Primary().IsComplete() && board.Secondary().IsComplete()) << paused;
        board.mPaused = false;
        board.OnFocusRegainedByApp();
    }
    // Half a second unpaused is enough for both to leave: the theft is counted and the loot is
    // marked collected.
    Run(0.5f);
    EXPECT_EQ(board.GetCounts().mThefts, 1);
    EXPECT_TRUE(loot->mCollected);
    EXPECT_FALSE(board.Primary().IsComplete()) << "the theft fails the goal";
    EXPECT_FALSE(board.Secondary().IsComplete()) << "so does the escape";
}

TEST_F(GameBoardTest, TheFinishButtonRunsItsFramesAtAFrameEveryFifteenHundredths) {
    GameBoard& board = Board("Time=60\nPrimary=count,2\nSecondary=claw,3\n");
    // Set by hand, as after answering No to the all-items question.
    board.mWaveActive = true;
    std::vector<int> frames;
    // Each pass samples the frame, then advances 0.15 s plus a thousandth; the frame steps 0, 1,
    // 2, 3 and wraps to 0.
    for (int i = 0; i < 6; ++i) {
        frames.push_back(board.mWaveFrame);
        Run(0.15f);
        board.UpdateF(0.001f);  // just past the step
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1})) << "drawn as wave 1, 2, 3, 2, 1, 2";
}

TEST_F(GameBoardTest, ACatchIsPaidToTheBoardTheLevelAndThePlayerAndCountedByTheGoals) {
    GameBoard& board = Board("Time=60\nPrimary=count,2\nSecondary=bucks,400\n", With({EcoFilter}));
    EXPECT_EQ(board.mMoney, 1000);
    board.mWatcher = &mTold;
    board.OnItemCollected(100, 300, Items("soda_can")[0], 425, false, 0);
    // A can scores 30: 300 at base, and the EcoFilter half again at a rope of 425.
    EXPECT_EQ(mTold.Of("catch"), (std::vector<std::string>{"catch soda_can 450"}));
    // The 450 lands in four places: the board's money goes from 1000 to 1450, plus the level's own
    // total, the player's money and the player's total for the tag "can".
    EXPECT_EQ(board.mMoney, 1450);
    EXPECT_EQ(board.mLevelMoney, 450);
    EXPECT_EQ(Progress::Instance().Player().mMoney, 1450);
    EXPECT_EQ(Progress::Instance().Player().mTagMoney["can"].mMoney, 450);
    EXPECT_EQ(board.Primary().mCount, 1);
    // bucks,400 is met by a single 450 catch, while count,2 is only half done.
    EXPECT_EQ(board.Secondary().mMoney, 450);
    EXPECT_TRUE(board.Secondary().IsComplete());
    EXPECT_GE(board.Popups().size(), 3u) << "the money and one number flying to each goal";
    EXPECT_FLOAT_EQ(board.mLevelWeight, 0.015f);
}

TEST_F(GameBoardTest, BonusesOfOneCatchStackTheirPopupsAndPlayTheComboSound) {
    GameBoard& board = Board("Time=60\nPrimary=count,5\nSecondary=claw,3\n");
    // A moving shot (first argument true) comes before each of the first two catches.
    board.OnCraneFired(true, 0);
    board.OnItemCollected(100, 300, Items("perch")[0], 200, false, 0);
    const size_t before = board.Popups().size();
    board.OnCraneFired(true, 0);
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    board.OnItemCollected(100, 300, Items("soda_can")[1], 200, false, 0);
    // The third catch within 10 s and the second can in a row: speed and sorting, and the
    // efficiency bonus of the moving shot.
    EXPECT_EQ(mSounds.Plays("Combo"), 5) << "moving twice, then moving, speed and sorting";
    EXPECT_GT(board.Popups().size(), before);
    // The catches pay 200, 300 and 300. The rest are game.ini's three EfficiencyBonusMoney 200s,
    // one SpeedBonusMoney 500 and one SortingBonusMoney 75, making 1975 in all.
    EXPECT_EQ(board.mLevelMoney, 200 + 200 + 300 + 200 + 300 + 500 + 75 + 200);
}

TEST_F(GameBoardTest, NearlyAllGarbageAboardAsksWhetherToFinish) {
    GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n");
    // The crane reports the catch first, then the item is aboard.
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    // With two cans and a fish, one caught can leaves one piece of garbage, and the question opens
    // while that item is still marked uncollected.
    ASSERT_NE(mScreens.Top<AllCompleteDialog>(), nullptr) << "one piece of garbage left";
    Items("soda_can")[0]->mCollected = true;
    EXPECT_TRUE(board.mPaused);

    // No: play on with the finish button blinking; a click on it asks again.
    mScreens.Top<AllCompleteDialog>()->OnButtonReleased(AllCompleteDialog::ID_NO);
    EXPECT_EQ(mScreens.Top<AllCompleteDialog>(), nullptr);
    EXPECT_FALSE(board.mPaused);
    EXPECT_TRUE(board.mWaveActive);
    // The click at 800, 730 lands on the finish button's layout rectangle; clicking it stops the
    // blinking and reopens the question.
    board.OnMousePress(800, 730, 0, 1);
    ASSERT_NE(mScreens.Top<AllCompleteDialog>(), nullptr);
    EXPECT_FALSE(board.mWaveActive);

    // Yes: the level ends now, as when the clock runs out; the main goal is met.
    mScreens.Top<AllCompleteDialog>()->OnButtonReleased(AllCompleteDialog::ID_YES);
    // count,1 with one can caught makes this end a win.
    EXPECT_TRUE(board.mWon);
    EXPECT_NE(mScreens.Top<LevelEndDialog>(), nullptr);
}

TEST_F(GameBoardTest, TheMenuPausesTheLevelAndLeadsToTheOptionsTheShopOrTheMap) {
    GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n");
    // Escape opens the menu and pauses the level, so 3 s of updates leave the clock at 60.
    board.OnKeyPress(KEYCODE_ESCAPE);
    ASSERT_NE(mScreens.Top<GameMenu>(), nullptr);
    EXPECT_TRUE(board.mPaused);
    Run(3);
    EXPECT_FLOAT_EQ(board.mTimeLeft, 60);
    mScreens.Top<GameMenu>()->OnButtonReleased(GameMenu::ID_RESUME);
    EXPECT_EQ(mScreens.Top<GameMenu>(), nullptr);
    EXPECT_FALSE(board.mPaused);

    // P opens the menu too. Options leaves the menu on top, because ShowOptions here opens no
    // overlay; restart is recorded as the level's shop, and map as the map.
    board.OnKeyPress('P');
    mScreens.Top<GameMenu>()->OnButtonReleased(GameMenu::ID_OPTIONS);
    mScreens.Top<GameMenu>()->OnButtonReleased(GameMenu::ID_RESTART);
    mScreens.Top<GameMenu>()->OnButtonReleased(GameMenu::ID_MAP);
    EXPECT_EQ(mScreens.mCalls, (std::vector<std::string>{"options", "shop Level05", "map"}));
}

TEST_F(GameBoardTest, AWinIsRecordedAndSavedAtOnceAndTheReportLeadsOn) {
    GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,1\n");
    // A still shot (false), then one can, meets both count,1 and claw,1.
    board.OnCraneFired(false, 0);
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    board.EndLevel();
    ASSERT_TRUE(board.mWon);
    LevelInfo* info = Progress::Instance().GetScenario().Find("Level05");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->mCompleted);
    EXPECT_TRUE(info->mSecondaryMet);
    EXPECT_EQ(info->mBestMoney, board.mLevelMoney);
    // The profile on disk already holds the level's line right after EndLevel, before any exit
    // save.
    const std::string saved = FenTest::ReadFile("user/profiles/profile0.prf");
    EXPECT_NE(saved.find("Level05=1,0.000," + std::to_string(board.mLevelMoney) + ",1"), std::string::npos) << saved;
    EXPECT_EQ(mSounds.Plays("EndClean"), 1);

    LevelEndDialog* report = mScreens.Top<LevelEndDialog>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->Result().mWon);
    EXPECT_EQ(report->Result().mMoneyText, L"$" + std::to_wstring(board.mLevelMoney));
    // Continue after winning Level05 leads to the map.
    report->OnButtonReleased(LevelEndDialog::ANSWER_CONTINUE);
    EXPECT_EQ(mScreens.mCalls.back(), "map");
    Run(5);
    EXPECT_FLOAT_EQ(board.mTimeLeft, 60) << "an ended level stands still";
}

TEST_F(GameBoardTest, EachOutcomeOfTheReportLeadsWhereItShould) {
    struct Case {
        const char* level;
        bool win;
        int answer;
        const char* call;
    };
    // A win answered Other goes to the shop, and Level24 won and continued plays the movie "end".
    // A loss goes to the shop on Continue and to the map on Other.
    const Case cases[] = {
        {"Level05", true, LevelEndDialog::ANSWER_OTHER, "shop Level05"},
        {"Level24", true, LevelEndDialog::ANSWER_CONTINUE, "movie end"},
        {"Level05", false, LevelEndDialog::ANSWER_CONTINUE, "shop Level05"},
        {"Level05", false, LevelEndDialog::ANSWER_OTHER, "map"},
    };
    for (const Case& c : cases) {
        GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n", {}, c.level);
        // The win is made by completing the main goal directly.
        if (c.win) board.Primary().Complete();
        board.EndLevel();
        mScreens.Top<LevelEndDialog>()->OnButtonReleased(c.answer);
        // mCalls grows across the cases, so only its last entry is checked.
        EXPECT_EQ(mScreens.mCalls.back(), c.call) << c.level << " " << c.win;
    }
}

TEST_F(GameBoardTest, TheMouseFiresTheCranesByButtonAndSendsTheBoatAbove) {
    WriteTestBoats();
    const std::string goals = "Time=60\nPrimary=count,1\nSecondary=claw,3\n";
    FenTest::LogCapture log;
    GameBoard& one = Board(goals, {}, "Level05", "one");
    // Clicks 200 below the water line fire a crane; the third argument picks the button, with 1 as
    // the right one.
    const int water = one.GetLevel()->WaterLine();
    one.OnMousePress(500, water + 200, 1, -1);
    EXPECT_EQ(one.GetCounts().mShots, 0) << "the right button with one crane does nothing";
    one.OnMousePress(500, water + 200, 0, 1);
    EXPECT_EQ(one.GetCounts().mShots, 1);
    EXPECT_EQ(one.Secondary().mClaws, 1) << "a claw goal counts the shot";
    // The single crane is still out, so the second left click only logs.
    one.OnMousePress(520, water + 200, 0, 1);
    EXPECT_EQ(one.GetCounts().mShots, 1) << "a crane that is out is not fired again";
    EXPECT_NE(log.Text().find("Try fire when weapon is not ready"), std::string::npos);

    GameBoard& two = Board(goals, {}, "Level05", "two");
    two.OnMousePress(500, water + 200, 1, -1);
    EXPECT_EQ(two.GetCounts().mShots, 1) << "the right button fires the second crane";
    const float before = two.GetLevel()->GetBoat()->mTargetX;
    // A click at water + 30, x 900, moves the boat's target right and fires nothing.
    two.OnMousePress(900, water + 30, 0, 1);
    EXPECT_GT(two.GetLevel()->GetBoat()->mTargetX, before) << "a click above the water sends the boat";
    EXPECT_EQ(two.GetCounts().mShots, 1);
}

TEST_F(GameBoardTest, AMissingSectionOrBadGoalsAreLoggedAndTheLevelStillStarts) {
    FenTest::LogCapture log;
    // In Level07, count,zero fails to parse and no Secondary key is given. Both are logged, and
    // the 30 s clock still starts.
    GameBoard& board = Board("Time=30\nPrimary=count,zero\n", {}, "Level07");
    EXPECT_FLOAT_EQ(board.mTimeLeft, 30);
    const std::string text = log.Text();
    EXPECT_NE(text.find("Part \"count\": items count must be > 0 or \"all\""), std::string::npos) << text;
    EXPECT_NE(text.find("No one condition defined"), std::string::npos) << "the secondary goal is missing";

    FenTest::LogCapture missing;
    // Levels.ini still holds only Level07's section, so Level09 has none and falls back to the 120
    // s clock.
    mBoard = std::make_unique<GameBoard>("Level09");
    mBoard->PrepareBoard();
    EXPECT_NE(missing.Text().find("Level \"Level09\" has no section in Levels.ini"), std::string::npos);
    EXPECT_FLOAT_EQ(mBoard->mTimeLeft, 120);
}

} // namespace
} // namespace Fen
