#pragma once
// The menu over a running level: resume, the options, a restart through the shop and the
// way back to the map. It covers the screen (the level stays visible around its panel) and
// tells the board which button was pressed; Escape and P resume like the first button.
#include <memory>
#include <vector>

#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class GameDialogListener;
class LayerLayout;

class GameMenu : public BaseBoard, public GameButtonListener {
public:
    enum { ID_RESUME = 0, ID_OPTIONS = 1, ID_RESTART = 2, ID_MAP = 3 };

    // The layout is the board's ("data\\gui\\game_menu\\"), which outlives the menu.
    GameMenu(LayerLayout& layout, GameDialogListener* listener);
    ~GameMenu() override;

    LayerLayout* GetLayout() override { return &mLayout; }
    TGameButton* GetButton(int id) const;

    void DrawSelf(Graphics& g) override;
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    LayerLayout& mLayout;
    GameDialogListener* mListener;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
};

} // namespace Fen
