#pragma once
// The options screen, opened over the current board: volumes, window or full screen,
// how to play, about and credits.
#include "src/BaseBoard.h"
#include "src/menu/TGameButton.h"

namespace Fen {

class Options : public BaseBoard, public GameButtonListener {
public:
    Options();
    ~Options() override;
};

} // namespace Fen
