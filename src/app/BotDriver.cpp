#include "src/app/BotDriver.h"

#include <cstdio>

#include "framework/app/InputScript.h"
#include "src/app/GameApp.h"
#include "src/play/GameBoard.h"
#include "src/play/PlayBot.h"
#include "src/progress/Equipment.h"
#include "src/shop/NeddedBonusesDialog.h"
#include "src/shop/ShopScreen.h"

namespace Fen {

BotDriver::BotDriver(GameApp& app) : mApp(app) {
    // Updated after every screen and dialog: what it sees is the state after their update,
    // so that a click it gives never lands on a dialog that opened after it was given.
    mPriority = 1000;
    mMouseVisible = false;
    mVisible = false;
    SetBounds(0, 0, 0, 0);
}

BotDriver::~BotDriver() = default;

void BotDriver::Move(int x, int y) {
    ScriptEntry e;
    e.verb = "move";
    e.args = {std::to_string(x), std::to_string(y)};
    mApp.RunScriptEntry(e);
}

void BotDriver::Click(int x, int y, const char* button) {
    ScriptEntry e;
    e.verb = "click";
    e.args = {std::to_string(x), std::to_string(y), button};
    mApp.RunScriptEntry(e);
}

bool BotDriver::ClickLayer(const std::string& layer) {
    int x, y;
    if (!mApp.FindLayerCentre(layer, x, y)) return false;
    Click(x, y);
    return true;
}

void BotDriver::UpdateSelf() {
    Widget::UpdateSelf();
    if (mWait > 0) {
        --mWait;
        return;
    }
    BaseBoard* current = mApp.CurrentBoard();
    if (auto* board = dynamic_cast<GameBoard*>(current)) OnBoard(*board);
    else if (dynamic_cast<ShopScreen*>(current)) InShop();
}

void BotDriver::InShop() {
    auto* shop = dynamic_cast<ShopScreen*>(mApp.CurrentBoard());
    mWait = 30;
    if (shop->Tutorial()) {
        ClickLayer("buttons/ok/ok_in");
        return;
    }
    // The note of the equipment the level cannot be played without: read, then bought.
    if (shop->NeededDialog() && shop->NeededDialog()->IsOpen() && ClickLayer("buttons/ok/ok_in")) return;
    for (int n : shop->Offer().Needed()) {
        if (shop->IsBought(n)) continue;
        if (shop->Price(n) > shop->Money()) {
            // The level cannot be started: say why and end the run instead of waiting.
            std::printf("bot: cannot start: %s costs %d and the player has %d\n", EquipmentName(n), shop->Price(n),
                        shop->Money());
            std::fflush(stdout);
            mApp.ShutDownApp();
            return;
        }
        if (ClickLayer("buttons/buy_" + std::to_string(n) + "/buy_in")) return;
    }
    ClickLayer("buttons/play/play_in");
}

void BotDriver::OnBoard(GameBoard& board) {
    if (&board != mBoard) {
        mBoard = &board;
        mBot = std::make_unique<PlayBot>(board);
        mEndedAt = -1;
        board.mOnEnded = [this](bool won) {
            std::printf("bot: end %s %s money=%d time_left=%g\n", mBoard->LevelName().c_str(), won ? "won" : "lost",
                        mBoard->mLevelMoney, double(mBoard->mTimeLeft));
            std::fflush(stdout);
            mBot->SayEnd(won);
            mEndedAt = mApp.UpdateCount();
        };
    }
    if (mEndedAt >= 0) {
        // The report stays a moment, then the run is over.
        if (mApp.UpdateCount() - mEndedAt >= kReportUpdates) mApp.ShutDownApp();
        return;
    }
    // A tip or the all-items question over the board: OK, and finish once the main goal
    // is met (else play on).
    if (ClickLayer("buttons/ok/ok_in") || ClickLayer(mBot->FinishNow() ? "buttons/yes/yes_in" : "buttons/no/no_in")) {
        mWait = 30;
        return;
    }
    PlayBot::Action a = mBot->Next();
    switch (a.mKind) {
    case PlayBot::Action::MOVE: Move(a.mX, a.mY); break;
    case PlayBot::Action::CLICK: Click(a.mX, a.mY, a.mButton == 1 ? "right" : "left"); break;
    default: break;
    }
    mWait = a.mWait;
}

} // namespace Fen
