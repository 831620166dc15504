#pragma once
// The mission e-mail of a campaign level, opened over the map by a click on an open dot:
// the mail picture of the level addressed to the player, a button that takes the job
// (the shop for that level) and one back to the map. Modal while it is in the tree.
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/Widget.h"
#include "src/ui/LayoutOwner.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class LayerLayout;
class MapBoard;
struct LayoutLayer;

class MailDialog : public Widget, public LayoutOwner, public GameButtonListener {
public:
    enum { ID_PLAY = 0, ID_BACK = 5 };

    // Items come from the map's layout, which outlives the dialog. board null: back
    // only takes the dialog out of its parent.
    MailDialog(MapBoard* board, LayerLayout& layout, const std::string& emailItem, int number,
               bool bonus);
    ~MailDialog() override;

    // "Level%02d" of the number, with "b" for a bonus level.
    static std::string LevelName(int number, bool bonus);
    const std::string& GetLevelName() const { return mLevelName; }

    // What play does with the level name; unset, the shop for that level opens.
    std::function<void(const std::string& level)> mPlayAction;

    // The dialog's coordinates are the layout's, so that its items and buttons keep
    // their layout places; its own corner is placed so that the background is centred.
    LayerLayout* GetLayout() override { return &mLayout; }
    TGameButton* GetButton(int id) const;

    void DrawSelf(Graphics& g) override;
    bool HitsPixel(int x, int y) override;
    void AttachToManager(WidgetManager* manager) override;
    void OnKeyPress(int key) override;

    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id, int clickCount) override;
    void OnGameButtonHover(int id, bool entering) override;

private:
    MapBoard* mBoard;
    LayerLayout& mLayout;
    LayoutLayer* mBack = nullptr;
    LayoutLayer* mEmail = nullptr;
    Rect mHiRect;
    Rect mToRect;
    std::string mLevelName;
    std::unique_ptr<TGameButton> mPlay;
    std::unique_ptr<TGameButton> mBackButton;
};

} // namespace Fen
