#pragma once
// The note the shop shows when a level cannot be played without equipment the player has
// not bought: the pictures of the missing pieces side by side on the dialog's background,
// and an OK button that puts the note away. It lives hidden on the shop and is opened over
// it (modal) when play is refused.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/widgets/Widget.h"
#include "src/ui/LayoutOwner.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class LayerLayout;
struct LayoutLayer;

class NeddedBonusesDialog : public Widget, public GameButtonListener, public LayoutOwner {
public:
    static constexpr int kOkId = 0;
    static constexpr const char* kLayoutFolder = "data\\gui\\needed_bonuses\\";
    // Room between two pictures.
    static constexpr int kPictureGap = 15;

    // `needed`: the numbers of the pieces the level asks for; their pictures (the layout's
    // items "1" to "10") are the ones the dialog can show. Starts hidden.
    explicit NeddedBonusesDialog(const std::set<int>& needed,
                                 const std::string& layoutFolder = kLayoutFolder,
                                 int screenWidth = 1024, int screenHeight = 768);
    ~NeddedBonusesDialog() override;

    // Shows the pictures of `missing` (those of them the level asks for) over the shop.
    void Open(const std::vector<int>& missing);
    void Close();
    bool IsOpen() const { return mVisible; }

    // The pieces shown since the last Open, and how many.
    const std::vector<int>& Missing() const { return mMissing; }
    int MissingCount() const { return int(mMissing.size()); }
    // Where each shown picture is drawn, in the dialog's coordinates, left to right.
    std::vector<std::pair<int, Point>> PicturePlaces() const;

    LayerLayout* GetLayout() override { return mLayout.get(); }
    TGameButton* OkButton() const { return mOk.get(); }
    void DrawSelf(Graphics& g) override;
    // Opened before its shop was on screen, it becomes modal once it is.
    void AttachToManager(WidgetManager* manager) override;
    void DetachFromManager(WidgetManager* manager) override;
    bool HitsPixel(int x, int y) override;
    using Widget::OnMousePress;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    // Enter and Escape act as OK.
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    LayoutLayer* Picture(int number) const;
    void BecomeModal();

    std::unique_ptr<LayerLayout> mLayout;
    std::vector<std::pair<int, LayoutLayer*>> mList;  // the needed pieces' pictures, by number
    std::vector<int> mMissing;
    std::unique_ptr<TGameButton> mOk;
    bool mModal = false;
};

} // namespace Fen
