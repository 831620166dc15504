#pragma once
// The main menu: play, profiles, options, exit, the link and about buttons and the
// Cleandex; on a profile's first visit it shows the welcome mail instead.
#include "src/BaseBoard.h"
#include "src/menu/TGameButton.h"

namespace Fen {

class MainMenu : public BaseBoard, public GameButtonListener {
public:
    explicit MainMenu(bool mailPending);
    ~MainMenu() override;

    bool MailPending() const { return mMailPending; }

private:
    bool mMailPending;
};

} // namespace Fen
