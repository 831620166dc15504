#pragma once
// The profile screen: five rows of profiles; create, rename, delete and back.
#include "src/BaseBoard.h"
#include "src/menu/TGameButton.h"

namespace Fen {

class ProfileScreen : public BaseBoard, public GameButtonListener {
public:
    ProfileScreen();
    ~ProfileScreen() override;
};

} // namespace Fen
