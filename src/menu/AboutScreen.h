#pragma once
// About and credits, opened over the options: a framed window whose contents scroll
// upwards (the about text, or one credits page of three, each with its logo). Its back
// button runs the return action.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"

namespace Fen {

class LayerLayout;
struct LayoutLayer;

class AboutScreen : public BaseBoard, public GameButtonListener {
public:
    enum ButtonId { BUTTON_BACK = 0, BUTTON_NEXT = 1 };
    static constexpr int kCreditPages = 3;
    static constexpr double kScrollSpeed = 50.0;  // pixels per second
    // In about mode, the trust's part starts this far below the text field.
    static constexpr int kAboutGap = 120;

    AboutScreen(bool credits, std::function<void()> onBack,
                const std::string& layoutFolder = "data\\gui\\about\\");
    ~AboutScreen() override;

    bool IsCredits() const { return mCredits; }
    int Page() const { return mPage; }
    double ScrollOffset() const { return mScroll; }
    // The next credits page (after the last, the first), scrolled back to the top.
    void NextPage();

    void LoadResources() override;
    void ResLoaded() override;
    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    // Escape acts as back.
    void OnKeyPress(int key) override;
    LayerLayout* GetLayout() override { return mLayout.get(); }
    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;

    // The logo item and the text key ("Credits" section) of a credits page.
    static const char* PageLogo(int page);
    static const char* PageText(int page);

private:
    LayoutLayer* Item(const std::string& name);
    void DrawText(Graphics& g, const std::wstring& text, const Rect& rect);

    bool mCredits;
    std::function<void()> mOnBack;
    std::string mFolder;
    std::unique_ptr<LayerLayout> mLayout;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    int mPage = 0;
    double mScroll = 0;
    // Bottom of the scrolling contents before scrolling, in screen rows (from the last draw).
    int mContentBottom = 0;
};

} // namespace Fen
