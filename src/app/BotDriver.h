#pragma once
// The game playing itself (FEN_BOT=1), through the same input a player has: in the shop it
// buys what the level requires and presses play, on the board the level's bot (PlayBot)
// steers and fires, tips and the all-items question are answered, and the run ends once
// the level's report has been shown. Every step is a mouse move, a click or a key of the
// input script's kind; the game's state is only read.
#include <memory>
#include <string>

#include "framework/widgets/Widget.h"

namespace Fen {

class GameApp;
class GameBoard;
class PlayBot;

class BotDriver : public Widget {
public:
    explicit BotDriver(GameApp& app);
    ~BotDriver() override;

    void UpdateSelf() override;
    bool HitsPixel(int, int) override { return false; }

    // Game time the report stays on screen before the run ends.
    static constexpr int kReportUpdates = 150;

private:
    void InShop();
    void OnBoard(GameBoard& board);
    // A click at the centre of the named layer of the topmost screen that has it.
    bool ClickLayer(const std::string& layer);
    void Click(int x, int y, const char* button = "left");
    void Move(int x, int y);

    GameApp& mApp;
    GameBoard* mBoard = nullptr;        // the board the bot plays (not owned)
    std::unique_ptr<PlayBot> mBot;
    int mWait = 0;                      // updates before the next step
    int mEndedAt = -1;                  // the update the report appeared at
};

} // namespace Fen
