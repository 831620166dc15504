#pragma once
// "Do you really want to leave?": yes ends the game, no goes back.
#include "src/BaseBoard.h"
#include "src/menu/TGameButton.h"

namespace Fen {

class ExitScreen : public BaseBoard, public GameButtonListener {
public:
    ExitScreen();
    ~ExitScreen() override;
};

} // namespace Fen
