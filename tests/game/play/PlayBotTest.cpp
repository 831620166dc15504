// The bot's choice of shot on a board: it fires when the swinging hook points at a piece
// of garbage, and holds its fire while a creature swims in the hook's way. Its lines of
// what the board tells it.
#include <gtest/gtest.h>

#include <memory>

#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/play/PlayBot.h"
#include "tests/game/play/BoardTestSupport.h"

namespace Fen {
namespace {

class PlayBotTest : public FenTest::BoardTest {
protected:
    // The can 450 pixels below the crane's pivot, the fish 300 below it when `inTheWay`,
    // else far off; the other can is aboard already. True when the bot fired at the can
    // within a whole swing of the crane.
    bool FiresAtTheCan(bool inTheWay, std::vector<std::string>& said) {
        WriteTestBoats();
        GameBoard& board = Board("Time=60\nPrimary=count,1\nSecondary=claw,3\n", {}, "Level05", "one");
        board.UpdateF(GameBoard::kStep);
        GameLevel& level = *board.GetLevel();
        Boat& boat = *level.GetBoat();
        const BoatWeapon& crane = *boat.Crane(0);
        const float px = boat.ScreenX() + crane.PivotX(), py = boat.ScreenY() + crane.PivotY();
        auto place = [&](Dragable* d, float x, float y) {
            d->mX = x + level.mScroll;
            d->mY = d->mBaseY = y;
        };
        place(Items("soda_can")[0], px, py + 450);
        Items("soda_can")[1]->mCollected = true;
        place(Items("perch")[0], inTheWay ? px : px - 2000, py + 300);

        PlayBot bot(board);
        bot.mOut = [&](const std::string& line) { said.push_back(line); };
        for (int frame = 0; frame < 700; ++frame) {
            PlayBot::Action a = bot.Next();
            if (a.mKind == PlayBot::Action::CLICK && a.mY >= level.WaterLine() + GameLevel::kBoatBand) return true;
            board.UpdateF(GameBoard::kStep);
        }
        return false;
    }
};

TEST_F(PlayBotTest, FiresWhenTheHookPointsAtGarbageAndNotThroughACreature) {
    std::vector<std::string> said;
    EXPECT_TRUE(FiresAtTheCan(false, said));
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().rfind("bot: fire crane=0 x=", 0), 0u) << said.back();

    said.clear();
    EXPECT_FALSE(FiresAtTheCan(true, said)) << "the fish is in the way";
    EXPECT_TRUE(said.empty());
}

TEST_F(PlayBotTest, SaysWhatTheBoardTellsIt) {
    GameBoard& board = Board("Time=60\nPrimary=count,5\nSecondary=claw,3\n");
    std::vector<std::string> said;
    PlayBot bot(board);
    bot.mOut = [&](const std::string& line) { said.push_back(line); };
    board.OnCraneFired(true, 0);
    board.OnItemCollected(100, 300, Items("soda_can")[0], 200, false, 0);
    board.OnHookKnocked(1);
    board.OnItemStolen(Items("soda_can")[1]);
    board.Primary().Complete();
    board.EndLevel();
    // The can completes the Cleandex of this one garbage kind; the win earns the rest.
    EXPECT_EQ(said, (std::vector<std::string>{"bot: catch soda_can money=500 at=0.00", "bot: bonus moving money=200",
                                              "bot: discovered soda_can", "bot: achievement EcoScientist",
                                              "bot: knocked crane=1", "bot: stolen soda_can",
                                              "bot: achievement SharpShooter", "bot: achievement LePoisson",
                                              "bot: achievement EcoMarshal"}));
}

// The campaign's bot may outlive a board it played (the next screen comes first): the board
// tells its watcher that it goes, and the bot leaves it alone from then on (the sanitizer
// run catches a bot that would touch it).
TEST_F(PlayBotTest, ABoardTellsItsWatcherThatItGoesAndTheBotLeavesItAlone) {
    struct Watcher : BoardWatcher {
        bool mGone = false;
        void OnBoardGone() override { mGone = true; }
    } watcher;
    Board("Time=60\nPrimary=count,5\nSecondary=claw,3\n").mWatcher = &watcher;
    mBoard.reset();
    EXPECT_TRUE(watcher.mGone);

    auto bot = std::make_unique<PlayBot>(Board("Time=60\nPrimary=count,5\nSecondary=claw,3\n"));
    mBoard.reset();
    bot.reset();
}

} // namespace
} // namespace Fen
