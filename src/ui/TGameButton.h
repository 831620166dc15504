#pragma once
// The game's button: two layers of a layout, the inactive "_in" picture and the active
// "_ac" picture that fades in over it while the pointer is on the button, an optional
// additive glow, and hits only on visible pixels.
#include <string>

#include "framework/graphics/Colour.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"

namespace Fen {

class Image;
class LayerLayout;

class GameButtonListener : public ButtonListener {
public:
    // The pointer entered (true) or left (false) the game button `id`.
    virtual void OnGameButtonHover(int id, bool entering) { (void)id, (void)entering; }
};

class TGameButton : public ButtonWidget {
public:
    TGameButton(int id, GameButtonListener* listener);

    void DrawSelf(Graphics& g) override;
    bool HitsPixel(int x, int y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    using ButtonWidget::OnMousePress;
    using ButtonWidget::OnMouseRelease;
    void OnMousePress(int x, int y, int clickCount) override;
    void OnMouseRelease(int x, int y, int clickCount) override;
    void SetInactive(bool on) override;

    Image* mNormalImage = nullptr;   // not owned: the layout's
    Image* mActiveImage = nullptr;
    Colour mGlowColour = Colour(0, 0, 0, 255);  // opaque black: no glow
    GameButtonListener* mGameListener;

private:
    void DrawFaces(Graphics& g, const Colour& normalTint, const Colour& activeTint);
};

// A game button from the layers `inactiveName` and `activeName` of `layout`, which stop
// being drawn by the layout. The caller adds it to its screen.
TGameButton* MakeGameButton(GameButtonListener* listener, LayerLayout& layout, int id,
                            const std::string& inactiveName, const std::string& activeName,
                            const std::wstring& tooltip = L"");

} // namespace Fen
