#pragma once
// The first board of the game until the title screen exists: a river under a sky, a
// crane hook that follows the mouse on its rope, ripples where the player clicks into the
// water, and a few framework controls. It proves drawing and input end to end.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/SliderListener.h"
#include "src/BaseBoard.h"

namespace Fen {

class ButtonWidget;
class Checkbox;
class EditWidget;
class Font;
class Slider;

class WelcomeBoard : public BaseBoard,
                     public ButtonListener,
                     public CheckboxListener,
                     public SliderListener,
                     public EditListener {
public:
    WelcomeBoard();
    ~WelcomeBoard() override;

    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnKeyPress(int key) override;

    void OnButtonPressed(int id) override;
    void OnCheckboxChanged(int id, bool checked) override;
    void OnSliderChanged(int id, double value) override;

    int Catches() const { return mCatches; }
    enum { ID_CAST = 1, ID_MUTE, ID_MUSIC, ID_NAME, ID_QUIT };
    static constexpr int kWaterLine = 300;

private:
    struct Ripple {
        float x, y, age;
    };
    void BuildBackground();
    void BuildHook();
    void DrawRope(Graphics& g);
    void DrawPanel(Graphics& g);
    void AddRipple(float x, float y);

    MemoryImage mBackground;
    MemoryImage mHook;
    std::unique_ptr<Font> mTitleFont;
    std::unique_ptr<Font> mTextFont;
    std::vector<Ripple> mRipples;
    int mMouseX = 512, mMouseY = 420;
    int mCatches = 0;
    ButtonWidget* mCastButton = nullptr;
    ButtonWidget* mQuitButton = nullptr;
    Checkbox* mMuteBox = nullptr;
    Slider* mMusicSlider = nullptr;
    EditWidget* mNameEdit = nullptr;
    Rect mPanel;
};

} // namespace Fen
