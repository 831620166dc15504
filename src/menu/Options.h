#pragma once
// The options screen, opened over the current board: volumes that act at once, window or
// full screen, the window options (keep the proportions, whole-number scaling, mute in
// the background), how to play (every tip page again, one after the other), about and
// credits.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/SliderListener.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"
#include "src/ui/TutorialDialog.h"
#include "src/ui/Tooltip.h"

namespace Fen {

class BlinkPlanet;
class LayerLayout;
class Slider;

class Options : public BaseBoard, public GameButtonListener, public SliderListener {
public:
    enum ControlId {
        BUTTON_BACK = 0,
        BUTTON_SCREEN_MODE = 1,  // the windowed and the full-screen button both
        SLIDER_MUSIC = 3,
        SLIDER_SOUND = 4,
        SLIDER_AMBIENT = 5,
        BUTTON_HOW_TO_PLAY = 6,
        BUTTON_ABOUT = 7,
        BUTTON_CREDITS = 8,
        BUTTON_LANGUAGE = 9,  // one button per language, the one in use shown
        TOGGLE_ASPECT = 10,   // each toggle's ticked and empty button both
        TOGGLE_INTEGER = 11,
        TOGGLE_MUTE = 12,
    };
    static constexpr int kToggleCount = 3;
    struct TipPage {
        std::string mKey;
        std::string mTextItem;  // "" for the level pages: derived from the key
    };

    explicit Options(const std::string& layoutFolder = "data\\gui\\options\\",
                     const std::string& tutorialFolder = TutorialDialog::kLayoutFolder);
    ~Options() override;

    void LoadResources() override;
    void ResLoaded() override;
    void DrawSelf(Graphics& g) override;
    void OnScreenModeChanged(bool windowed) override;
    // Escape closes the options.
    void OnKeyPress(int key) override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;
    void OnGameButtonHover(int id, bool entering) override;
    void OnSliderChanged(int id, double value) override;

    // Level01 to Level24, then Bonus, Shop and Map.
    static std::vector<TipPage> HowToPlayPages();
    static std::string TooltipKey(int id);
    // Opens the first page that has a text; each closed page opens the next one.
    void StartHowToPlay();
    TutorialDialog* CurrentTip() const { return mTip; }

    TGameButton* WindowedButton() const { return mWindowed.get(); }
    TGameButton* FullScreenButton() const { return mFullScreen.get(); }
    // The note that the saved screen mode differs from the one in use.
    bool ModeNoteShown() const;
    // The button of a language ("en", "de"), or none.
    TGameButton* LanguageButton(const std::string& code) const;
    // The ticked (on) or the empty (off) button of a toggle.
    TGameButton* ToggleButton(int id, bool on) const;
    // Whether the toggle is shown ticked.
    bool ToggleShownOn(int id) const;
    Slider* GetSlider(int id) const;
    const std::wstring& TooltipText() const { return mTooltip.Text(); }

private:
    void OpenTipPage(size_t index);
    void ShowScreenMode(bool windowed);
    void ShowToggles();
    void ShowLanguage();
    static bool ToggleValue(int id);
    static void SetToggleValue(int id, bool on);
    TGameButton* AddButton(int id, const std::string& name);

    std::string mFolder;
    std::string mTutorialFolder;
    std::unique_ptr<LayerLayout> mLayout;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    std::unique_ptr<TGameButton> mWindowed;
    std::unique_ptr<TGameButton> mFullScreen;
    std::unique_ptr<TGameButton> mToggles[kToggleCount][2];  // [toggle][off, on]
    std::vector<std::pair<std::string, std::unique_ptr<TGameButton>>> mLanguages;
    std::unique_ptr<Slider> mSliders[3];
    std::unique_ptr<BlinkPlanet> mPlanet;
    TutorialDialog* mTip = nullptr;  // the open how-to-play page (deleted by the app)
    Tooltip mTooltip{Colour(24, 52, 78), Tooltip::Baseline::Height};
};

} // namespace Fen
