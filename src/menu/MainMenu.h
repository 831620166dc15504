#pragma once
// The main menu: play, profiles, options, exit, the link and about buttons and the
// Cleandex, the player's welcome, name and money beside the scrolling earth. On a
// player's first visit it shows the welcome mail instead, whose button leads to the map.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "src/ui/BaseBoard.h"
#include "src/ui/TGameButton.h"
#include "src/ui/Tooltip.h"

namespace Fen {

class ParticlesCommon;

class FactDialog;
class LayerLayout;
class MemoryImage;
struct LayoutLayer;

class MainMenu : public BaseBoard, public GameButtonListener {
public:
    enum ButtonId {
        BUTTON_PLAY = 0,
        BUTTON_PROFILE = 1,
        BUTTON_OPTIONS = 2,
        BUTTON_EXIT = 3,
        BUTTON_LINK = 4,
        BUTTON_ABOUT = 5,
        BUTTON_CLEANDEX = 6,
    };
    static constexpr double kEarthStep = 0.4;     // pixels per update step
    static constexpr double kTooltipSlide = 0.006;  // per update step

    explicit MainMenu(bool mailPending);
    ~MainMenu() override;

    bool MailPending() const { return mMailPending; }

    void LoadResources() override;
    void ResLoaded() override;
    void UpdateSelf() override;
    void DrawSelf(Graphics& g) override;
    LayerLayout* GetLayout() override { return mLayout.get(); }

    using GameButtonListener::OnButtonReleased;
    void OnButtonReleased(int id) override;
    void OnGameButtonHover(int id, bool entering) override;

    // The tooltip key of a button ("main_menu_play"...); "" for none.
    static std::string TooltipKey(int id);
    // The address of a "link.url" text: key "URL" of section "InternetShortcut", letter
    // case kept; "" when there is none.
    static std::string ShortcutUrl(const std::string& text);

    const std::wstring& TooltipText() const { return mTooltip.Text(); }
    // The buttons made, in order (two may share an id).
    std::vector<TGameButton*> Buttons() const;
    TGameButton* FindButton(int id) const;
    FactDialog* AboutDialog() const { return mAbout.get(); }
    double EarthOffset() const { return mEarthOffset; }
    bool CleandexPulses() const { return mCleandexPulse; }

private:
    void AddButton(int id, const std::string& name);
    void MakeLinkButton();
    void OpenLink();
    void DrawEarth(Graphics& g);
    void DrawTooltip(Graphics& g);
    Rect TooltipBand() const;

    bool mMailPending;
    std::unique_ptr<LayerLayout> mLayout;
    std::unique_ptr<LayerLayout> mCleandexLayout;  // only its "facts/" items: the about box
    std::unique_ptr<MemoryImage> mLinkImage;
    std::vector<std::unique_ptr<TGameButton>> mButtons;
    std::unique_ptr<FactDialog> mAbout;
    std::unique_ptr<ParticlesCommon> mVol;  // the waterfall's spray
    Rect mVolArea;                          // where it was drawn last

    // Texts and where they go.
    std::wstring mName, mWelcome, mMoney;
    Tooltip mTooltip{Colour(24, 52, 78), Tooltip::Baseline::Height};
    Rect mToRect, mHiRect, mHelloRect, mNameRect, mSavedRect;
    // Items the menu draws itself (the layout's, hidden there).
    LayoutLayer* mEarth = nullptr;
    LayoutLayer* mCentre = nullptr;
    LayoutLayer* mFront = nullptr;
    LayoutLayer* mMailBack = nullptr;
    LayoutLayer* mMailText = nullptr;
    LayoutLayer* mTooltipBox = nullptr;

    double mEarthOffset = 0;
    double mSlide = 0;
    TGameButton* mCleandexButton = nullptr;
    bool mCleandexPulse = false;
    double mPulseTime = 0;
};

} // namespace Fen
