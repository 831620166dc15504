/*
 * Builds the options panel over the board from its layer layout: back, screen mode, how-to-play,
 * about, credits, language, three on/off toggles and three volume sliders. Several buttons share
 * one id and only one of each set is shown, chosen from the current setting by ShowScreenMode,
 * ShowToggles or ShowLanguage. A release changes the setting in the app, and the matching Show
 * method then swaps the pictures. How-to-play pages open one at a time, each page's callback
 * opening the next one that has text.
 */
#include "src/menu/Options.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "framework/widgets/Slider.h"
#include "platform/KeyCodes.h"
#include "framework/app/AppBase.h"
#include "src/ui/ScreenFlow.h"
#include "src/audio/Sounds.h"
#include "src/ui/Lang.h"
#include "src/progress/Profiles.h"
#include "src/ui/BlinkPlanet.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
// Slider i gets id SLIDER_MUSIC + i and reads the i-th level, so this order must match the levels
// array in ResLoaded.
const char* const kSliderItems[3] = {"settings/music", "settings/sound", "settings/ambient"};
// Toggle i gets id TOGGLE_ASPECT + i; each name yields the layer groups "buttons/<name>_off" and
// "buttons/<name>_on".
const char* const kToggleNames[Options::kToggleCount] = {"aspect", "integer", "mute"};
} // namespace

Options::Options(const std::string& layoutFolder, const std::string& tutorialFolder)
    : mFolder(layoutFolder), mTutorialFolder(tutorialFolder) {
    mHasAlpha = true;  // the board shows around the panel
}

Options::~Options() {
    if (mTip) {
        // A page still open goes with the options.
        RemoveChild(mTip);
        if (gAppBase) gAppBase->DeleteWidgetLater(mTip);
        else delete mTip;
        mTip = nullptr;
    }
    mPlanet.reset();
    for (auto& s : mSliders) s.reset();
    mWindowed.reset();
    mFullScreen.reset();
    for (auto& pair : mToggles)
        for (auto& b : pair) b.reset();
    mLanguages.clear();
    mButtons.clear();
}

// Level01 to Level24 have no extra text item; Bonus, Shop and Map follow with their own, 27 pages
// in all. "%02d" pads, so level 3 gives "Level03".
std::vector<Options::TipPage> Options::HowToPlayPages() {
    std::vector<TipPage> pages;
    for (int level = 1; level <= 24; ++level) {
        char key[16];
        std::snprintf(key, sizeof key, "Level%02d", level);
        pages.push_back({key, ""});
    }
    pages.push_back({"Bonus", "text_bonus"});
    pages.push_back({"Shop", "text_shop"});
    pages.push_back({"Map", "text_map"});
    return pages;
}

std::string Options::TooltipKey(int id) {
    switch (id) {
    case BUTTON_BACK: return "options_back";
    case BUTTON_SCREEN_MODE: return "options_fullscreen";
    case BUTTON_HOW_TO_PLAY: return "options_howtoplay";
    case BUTTON_ABOUT: return "options_about";
    case BUTTON_CREDITS: return "options_credits";
    case BUTTON_LANGUAGE: return "options_language";
    case TOGGLE_ASPECT: return "options_aspect";
    case TOGGLE_INTEGER: return "options_integer";
    case TOGGLE_MUTE: return "options_mute";
    default: return "";
    }
}

void Options::LoadResources() {
    mLayout = std::make_unique<LayerLayout>(mFolder, true);
    mTooltip.Attach(mLayout.get());
}

// The button is returned unowned; the caller stores it in one of the owning members.
TGameButton* Options::AddButton(int id, const std::string& name) {
    TGameButton* b = MakeGameButton(this, *mLayout, id, name + "_in", name + "_ac");
    AddChild(b);
    return b;
}

void Options::ResLoaded() {
    if (!mLayout) LoadResources();
    LayerLayout& layout = *mLayout;
    // The screen-mode note starts hidden; ShowScreenMode shows it when needed.
    if (LayoutLayer* note = layout.FindLayer("window")) note->mVisible = false;
    mPlanet = std::make_unique<BlinkPlanet>(layout, "planet_ac");
    AddChild(mPlanet.get());

    mButtons.emplace_back(AddButton(BUTTON_BACK, "buttons/back/back"));
    mButtons.emplace_back(AddButton(BUTTON_HOW_TO_PLAY, "buttons/howtoplay/howtoplay"));
    mButtons.emplace_back(AddButton(BUTTON_ABOUT, "buttons/about/about"));
    mButtons.emplace_back(AddButton(BUTTON_CREDITS, "buttons/credits/credits"));
    // Both screen-mode buttons share one id. Without an app, windowed mode is assumed.
    mWindowed.reset(AddButton(BUTTON_SCREEN_MODE, "buttons/windowed/windowed"));
    mFullScreen.reset(AddButton(BUTTON_SCREEN_MODE, "buttons/fullscreen/fullscreen"));
    ShowScreenMode(gAppBase ? gAppBase->mWindowedMode : true);
    for (int i = 0; i < kToggleCount; ++i) {
        std::string name = std::string("buttons/") + kToggleNames[i];
        // Example for "mute": groups "buttons/mute_off/mute_off" and "buttons/mute_on/mute_on",
        // each with its _in and _ac layers.
        mToggles[i][0].reset(AddButton(TOGGLE_ASPECT + i, name + "_off/" + kToggleNames[i] + "_off"));
        mToggles[i][1].reset(AddButton(TOGGLE_ASPECT + i, name + "_on/" + kToggleNames[i] + "_on"));
    }
    ShowToggles();
    for (const std::string& code : Lang::Languages()) {
        std::string name = "buttons/lang_" + code + "/lang_" + code;
        // A language without button pictures in the layout gets no button. All language buttons
        // share one id, and ShowLanguage shows only the current one.
        if (!layout.FindLayer(name + "_in")) continue;
        mLanguages.emplace_back(code, std::unique_ptr<TGameButton>(AddButton(BUTTON_LANGUAGE, name)));
    }
    ShowLanguage();

    // One track picture serves all three sliders; each sits at its thumb's height.
    LayoutLayer* track = layout.FindLayer("settings/scroll");
    if (track) track->mVisible = false;
    // Without an app, every level starts at 0.
    double levels[3] = {gAppBase ? gAppBase->mMusicLevel : 0.0, gAppBase ? gAppBase->mSoundLevel : 0.0,
                        gAppBase ? Sounds::Instance().AmbientLevel() : 0.0};
    for (int i = 0; i < 3; ++i) {
        LayoutLayer* thumb = layout.FindLayer(kSliderItems[i]);
        // A slider is made only when both its thumb and the shared track exist. Otherwise its slot
        // stays empty and GetSlider returns null.
        if (!thumb || !track) continue;
        thumb->mVisible = false;
        auto slider = std::make_unique<Slider>(track->GetImage(), thumb->GetImage(), SLIDER_MUSIC + i, this);
        Rect t = track->GetRect(), th = thumb->GetRect();
        // The slider spans the track's x and width at the thumb's y, as tall as the taller of the
        // two pictures.
        slider->SetBounds(t.mX, th.mY, t.mWidth, std::max(th.mHeight, t.mHeight));
        slider->mHasAlpha = true;
        slider->SetValue(levels[i]);
        AddChild(slider.get());
        mSliders[i] = std::move(slider);
    }
}

Slider* Options::GetSlider(int id) const {
    int i = id - SLIDER_MUSIC;
    // Ids outside the three slider ids give null.
    return i >= 0 && i < 3 ? mSliders[i].get() : nullptr;
}

bool Options::ModeNoteShown() const {
    LayoutLayer* note = mLayout ? mLayout->FindLayer("window") : nullptr;
    return note && note->mVisible;
}

void Options::ShowScreenMode(bool windowed) {
    // Only the button that switches to the other mode is offered.
    if (mWindowed) mWindowed->SetShown(!windowed);
    if (mFullScreen) mFullScreen->SetShown(windowed);
    if (LayoutLayer* note = mLayout ? mLayout->FindLayer("window") : nullptr) {
        Profiles& profiles = Profiles::Instance();
        bool differs = false;
        // The note shows only when the profile stores "FullScreen" and the current mode differs
        // from it. "0" means windowed; example: stored "1" while windowed shows the note.
        if (profiles.IsCurrentProfileLoaded() && profiles.HasProfileValue("Options", "FullScreen")) {
            bool storedWindowed = profiles.GetProfileValue("Options", "FullScreen") == "0";
            differs = storedWindowed != windowed;
        }
        note->mVisible = differs;
    }
    Invalidate();
}

void Options::OnScreenModeChanged(bool windowed) { ShowScreenMode(windowed); }

bool Options::ToggleValue(int id) {
    if (!gAppBase) return false;
    switch (id) {
    case TOGGLE_ASPECT: return gAppBase->mKeepAspect;
    case TOGGLE_INTEGER: return gAppBase->mIntegerScale;
    case TOGGLE_MUTE: return gAppBase->mMuteWhenInactive;
    default: return false;
    }
}

void Options::SetToggleValue(int id, bool on) {
    if (!gAppBase) return;
    switch (id) {
    // Each scaling flag is set with the other's current value, so only one changes.
    case TOGGLE_ASPECT: gAppBase->SetScaling(on, gAppBase->mIntegerScale); break;
    case TOGGLE_INTEGER: gAppBase->SetScaling(gAppBase->mKeepAspect, on); break;
    case TOGGLE_MUTE: gAppBase->SetMuteWhenInactive(on); break;
    default: break;
    }
}

void Options::ShowToggles() {
    for (int i = 0; i < kToggleCount; ++i) {
        bool on = ToggleValue(TOGGLE_ASPECT + i);
        if (mToggles[i][0]) mToggles[i][0]->SetShown(!on);
        if (mToggles[i][1]) mToggles[i][1]->SetShown(on);
    }
    Invalidate();
}

void Options::ShowLanguage() {
    std::string current = Lang::Language();
    for (auto& [code, button] : mLanguages) button->SetShown(code == current);
    Invalidate();
}

TGameButton* Options::LanguageButton(const std::string& code) const {
    for (auto& [c, button] : mLanguages)
        if (c == code) return button.get();
    return nullptr;
}

TGameButton* Options::ToggleButton(int id, bool on) const {
    int i = id - TOGGLE_ASPECT;
    // on picks the second button of the pair; ids outside the toggles give null.
    return i >= 0 && i < kToggleCount ? mToggles[i][on ? 1 : 0].get() : nullptr;
}

bool Options::ToggleShownOn(int id) const {
    TGameButton* b = ToggleButton(id, true);
    // The visible picture of the pair is what tells the current state.
    return b && b->mVisible;
}

void Options::DrawSelf(Graphics& g) {
    if (!mLayout) return;
    mLayout->DrawLayers(g);
    mTooltip.Draw(g);
}

void Options::OnKeyPress(int key) {
    // Escape closes the options only with a screen flow; otherwise the base board handles the key.
    if (key == KEYCODE_ESCAPE && theScreens) {
        theScreens->CloseOptions();
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void Options::OnGameButtonHover(int id, bool entering) {
    mTooltip.Hover(TooltipKey(id), entering);
    Invalidate();
}

void Options::OnSliderChanged(int id, double value) {
    if (!gAppBase) return;
    switch (id) {
    case SLIDER_MUSIC: gAppBase->ApplyMusicLevel(value); break;
    case SLIDER_SOUND: gAppBase->ApplySoundLevel(value); break;
    case SLIDER_AMBIENT: Sounds::Instance().SetAmbientLevel(value); break;
    default: break;
    }
}

void Options::StartHowToPlay() {
    // While a page is open, the button does nothing, so only one run goes at a time.
    if (!mTip) OpenTipPage(0);
}

// The page list is rebuilt on each call. From index on, the first page whose dialog reports itself
// shown is opened. Its callback clears mTip and continues from id + 1. Past the last page nothing
// opens and mTip stays as it was.
void Options::OpenTipPage(size_t index) {
    std::vector<TipPage> pages = HowToPlayPages();
    for (; index < pages.size(); ++index) {
        auto* tip = new TutorialDialog(
            [this](int id) {
                mTip = nullptr;
                OpenTipPage(size_t(id) + 1);
            },
            pages[index].mKey, false, pages[index].mTextItem, int(index), mTutorialFolder);
        if (tip->IsShown()) {
            mTip = tip;
            AddChild(tip);
            return;
        }
        delete tip;  // no text for this page: on to the next
    }
}

void Options::OnButtonReleased(int id) {
    // With no screen flow, every button is ignored, even those that only change settings.
    if (!theScreens) return;
    switch (id) {
    case BUTTON_BACK: theScreens->CloseOptions(); break;
    // Only asks the app to switch; the shown button is updated through OnScreenModeChanged.
    case BUTTON_SCREEN_MODE: gAppBase->SwitchScreenMode(!gAppBase->mWindowedMode); break;
    case BUTTON_HOW_TO_PLAY: StartHowToPlay(); break;
    case BUTTON_LANGUAGE: {
        // Texts read from now on come in the new language; the choice is kept at once. The
        // options are made anew, so that their pictures speak it too (this one is deleted
        // once the event is over).
        Lang::SetLanguage(Lang::NextLanguage(Lang::Language()));
        if (gAppBase) gAppBase->StoreSetting("Language", Lang::Language());
        ShowLanguage();
        theScreens->LanguageChanged();
        break;
    }
    case TOGGLE_ASPECT:
    case TOGGLE_INTEGER:
    case TOGGLE_MUTE:
        // Flips the setting in the app, then reads it back to choose which picture shows.
        SetToggleValue(id, !ToggleValue(id));
        ShowToggles();
        break;
    case BUTTON_ABOUT:
        // About and credits share one call; the flag picks credits, and both close through
        // CloseAbout.
        theScreens->ShowAbout(false, [] {
            if (theScreens) theScreens->CloseAbout();
        });
        break;
    case BUTTON_CREDITS:
        theScreens->ShowAbout(true, [] {
            if (theScreens) theScreens->CloseAbout();
        });
        break;
    default: break;
    }
}

} // namespace Fen
