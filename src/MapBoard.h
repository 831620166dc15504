#pragma once
// The campaign map: regions of the river, a dot per level, the mission mail of an open
// level, and the buttons to the Cleandex, options, achievements and the main menu.
#include "src/BaseBoard.h"
#include "src/menu/TGameButton.h"

namespace Fen {

class MapBoard : public BaseBoard, public GameButtonListener {
public:
    MapBoard();
    ~MapBoard() override;

    std::string MusicName() override { return "map"; }
};

} // namespace Fen
