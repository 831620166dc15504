#pragma once
// "Do you really want to leave?": yes ends the game, no goes back to the main menu (or to
// the profile screen when no player is loaded). Escape answers yes.
#include <memory>
#include <vector>

#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class LayerLayout;

class ExitScreen : public BaseBoard, public GameButtonListener {
public:
    enum ButtonId { BUTTON_YES = 0, BUTTON_NO = 1 };

    explicit ExitScreen(const std::string& layoutFolder = "data/gui/exit/");
    ~ExitScreen() override;

    void LoadResources() override;
    void ResLoaded() override;
    void DrawSelf(Graphics& g) override;
    void OnKeyPress(int key) override;
    LayerLayout* GetLayout() override { return mLayout.get(); }
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    std::string mFolder;
    std::unique_ptr<LayerLayout> mLayout;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    bool mAnswered = false;
};

} // namespace Fen
