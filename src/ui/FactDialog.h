#pragma once
// The "did you know" box of the Cleandex layout: one page of text at a time, eight page
// buttons (only as many usable as there are pages, none for a single page) and a close
// button. It lives hidden on its screen and is opened over it when wanted.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"
#include "src/ui/LayoutOwner.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class Image;
class LayerLayout;
struct LayoutLayer;

class FactDialog : public Widget, public GameButtonListener, public LayoutOwner {
public:
    static constexpr int kPageButtons = 8;  // ids 0..7
    static constexpr int kCloseId = 10;

    // Uses the "facts/" items of `layout` (the Cleandex layout, owned by the screen and
    // outliving the dialog); layer positions are screen positions, so the dialog covers
    // the whole screen. It starts hidden.
    explicit FactDialog(LayerLayout& layout, int screenWidth = 1024, int screenHeight = 768);
    ~FactDialog() override;

    // The pages and the one shown first.
    void SetFacts(const std::vector<std::wstring>& facts, int current = 0);
    void ShowPage(int index);
    // Shows the dialog over its screen (modal) or hides it again.
    void Open();
    void Close();
    bool IsOpen() const { return mVisible; }

    int Page() const { return mPage; }
    const std::vector<std::wstring>& Facts() const { return mFacts; }
    TGameButton* PageButton(int k) const { return k >= 0 && k < kPageButtons ? mPages[k].mButton.get() : nullptr; }

    LayerLayout* GetLayout() override { return &mLayout; }
    void DrawSelf(Graphics& g) override;
    bool HitsPixel(int x, int y) override;
    void OnKeyPress(int key) override;
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

private:
    struct PageSlot {
        std::unique_ptr<TGameButton> mButton;
        Image* mIn = nullptr;
        Image* mActive = nullptr;
        Image* mUnused = nullptr;
    };
    // The page buttons' pictures: usable, current, or not usable.
    void RefreshPageButtons();

    LayerLayout& mLayout;
    std::vector<LayoutLayer*> mOwnLayers;  // the "facts/" items the dialog draws (the layout's)
    Rect mFrame;                          // "facts/_black"
    Rect mTextRect;                       // "facts/text"
    PageSlot mPages[kPageButtons];
    std::unique_ptr<TGameButton> mClose;
    std::vector<std::wstring> mFacts;
    int mPage = 0;
    bool mModal = false;
};

} // namespace Fen
