// The options: the screen-mode button offered, the volumes applied as the sliders move,
// and how to play running through every tip page that has a text.
#include <gtest/gtest.h>

#include <functional>

#include "framework/widgets/Slider.h"
#include "src/audio/Sounds.h"
#include "framework/files/TextCodec.h"
#include "src/menu/Options.h"
#include "src/ui/Lang.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

using Fen::Options;

// The fixture writes an options layout and opens the options over the running app.
class OptionsTest : public MenuScreenTest {
protected:
    void WriteOptionsLayout() {
        // Besides the buttons, the layout holds the back picture and the three slider handles with
        // their scroll track.
        std::vector<TestLayer> layers = {{"_back", 221, 74, 60, 60},     {"settings/scroll", 281, 229, 400, 26},
                                         {"settings/music", 281, 223, 38, 38}, {"settings/sound", 281, 307, 38, 38},
                                         {"settings/ambient", 281, 391, 38, 38}, {"planet_ac", 472, 60, 80, 80},
                                         {"window", 300, 532, 100, 20}};
        // x is raised before each use, so the fourteen buttons sit at x 250, 300, ... 900, all at
        // y 600.
        int x = 200;
        for (const char* name : {"buttons/windowed/windowed", "buttons/fullscreen/fullscreen",
                                 "buttons/howtoplay/howtoplay", "buttons/about/about",
                                 "buttons/credits/credits", "buttons/back/back",
                                 "buttons/aspect_on/aspect_on", "buttons/aspect_off/aspect_off",
                                 "buttons/integer_on/integer_on", "buttons/integer_off/integer_off",
                                 "buttons/mute_on/mute_on", "buttons/mute_off/mute_off",
                                 "buttons/lang_en/lang_en", "buttons/lang_de/lang_de"}) {
            auto pair = ButtonLayers(name, x += 50, 600);
            layers.insert(layers.end(), pair.begin(), pair.end());
        }
        WriteTestLayout(Gui("options"), layers);
    }
    Options* OpenOptions() {
        mApp->ShowOptions();
        // Null when the options open is not an Options screen.
        return dynamic_cast<Options*>(mApp->GetOptions());
    }
};

TEST_F(OptionsTest, OnlyTheButtonForTheOtherScreenModeIsOffered) {
    WriteOptionsLayout();
    StartApp({L"Anna"});
    // The test later reads and writes this loaded profile's FullScreen value.
    ASSERT_TRUE(Fen::Profiles::Instance().LoadCurrentProfile());
    // Set before opening, so the options offer the full-screen button only.
    mApp->mWindowedMode = true;
    Options* options = OpenOptions();
    ASSERT_TRUE(options && options->WindowedButton() && options->FullScreenButton());
    EXPECT_TRUE(options->FullScreenButton()->mVisible);
    EXPECT_FALSE(options->WindowedButton()->mVisible);

    // The press leaves windowed mode and stores "1" as the player's FullScreen value. Saved and
    // used modes then agree, so no note shows.
    options->OnButtonReleased(Options::BUTTON_SCREEN_MODE);
    EXPECT_FALSE(mApp->mWindowedMode);
    EXPECT_TRUE(options->WindowedButton()->mVisible);
    EXPECT_FALSE(options->FullScreenButton()->mVisible);
    EXPECT_EQ(Fen::Profiles::Instance().GetProfileValue("Options", "FullScreen"), "1");
    EXPECT_FALSE(options->ModeNoteShown());

    // The player's saved mode differs from the one in use: the note says so.
    Fen::Profiles::Instance().SetProfileValue("Options", "FullScreen", "0");
    options->OnScreenModeChanged(false);
    EXPECT_TRUE(options->ModeNoteShown());
}

TEST_F(OptionsTest, WindowTogglesShowTheOptionsAndFlipThem) {
    WriteOptionsLayout();
    StartApp({L"Anna"});
    // All three values are set before the options open, which show them as they find them.
    mApp->mKeepAspect = true;
    mApp->mIntegerScale = false;
    mApp->mMuteWhenInactive = true;
    Options* options = OpenOptions();
    ASSERT_TRUE(options);
    struct Row {
        int id;
        bool start;
        // A lambda so each value is read after the press, when the app field has changed.
        std::function<bool()> value;
    } rows[] = {
        {Options::TOGGLE_ASPECT, true, [&] { return mApp->mKeepAspect; }},
        {Options::TOGGLE_INTEGER, false, [&] { return mApp->mIntegerScale; }},
        {Options::TOGGLE_MUTE, true, [&] { return mApp->mMuteWhenInactive; }},
    };
    for (const Row& r : rows) {
        // Each toggle has an on and an off button, and exactly one of the pair is visible.
        ASSERT_TRUE(options->ToggleButton(r.id, true) && options->ToggleButton(r.id, false)) << r.id;
        EXPECT_EQ(options->ToggleShownOn(r.id), r.start) << r.id;
        EXPECT_NE(options->ToggleButton(r.id, true)->mVisible, options->ToggleButton(r.id, false)->mVisible);
        options->OnButtonReleased(r.id);
        EXPECT_EQ(r.value(), !r.start) << r.id;
        EXPECT_EQ(options->ToggleShownOn(r.id), !r.start) << r.id;
        EXPECT_FALSE(options->TooltipKey(r.id).empty());
    }
}

TEST_F(OptionsTest, LanguageButtonShowsTheLanguageAndTakesTheNext) {
    WriteOptionsLayout();
    // The German language file is written as UTF-16LE after the FF FE byte-order mark.
    WriteBytes((mBin / "data" / "lang_de.ini").string(),
               "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Interface]\r\noptions_back=Zur\u00fcck zum Spiel\r\n"));
    StartApp({L"Anna"});
    Fen::Lang::SetLanguage("en");
    Options* options = OpenOptions();
    ASSERT_TRUE(options && options->LanguageButton("en") && options->LanguageButton("de"));
    EXPECT_TRUE(options->LanguageButton("en")->mVisible);
    EXPECT_FALSE(options->LanguageButton("de")->mVisible);

    // The options are made anew in the new language (their pictures with it), in their place.
    options->OnButtonReleased(Options::BUTTON_LANGUAGE);
    EXPECT_EQ(Fen::Lang::Language(), "de");
    // The new string is served straight away, without restarting the app.
    EXPECT_EQ(Fen::Lang::Instance()("options_back", "Interface"), L"Zur\u00fcck zum Spiel");  // at once
    Options* german = dynamic_cast<Options*>(mApp->GetOptions());
    ASSERT_TRUE(german && german != options && german->LanguageButton("de"));
    EXPECT_FALSE(german->LanguageButton("en")->mVisible);
    EXPECT_TRUE(german->LanguageButton("de")->mVisible);

    // Pressed again, the language wraps from de back to en.
    german->OnButtonReleased(Options::BUTTON_LANGUAGE);
    EXPECT_EQ(Fen::Lang::Language(), "en");
    Options* english = dynamic_cast<Options*>(mApp->GetOptions());
    ASSERT_TRUE(english && english != german);
    EXPECT_TRUE(english->LanguageButton("en")->mVisible);
}

TEST_F(OptionsTest, SlidersStartAtTheLevelsAndApplyAtOnce) {
    WriteOptionsLayout();
    StartApp({L"Anna"});
    mApp->mMusicLevel = 0.25;
    mApp->mSoundLevel = 0.5;
    // The ambient level lives in Sounds, not in the app, so it is set there.
    Fen::Sounds::Instance().SetAmbientLevel(0.75);
    Options* options = OpenOptions();
    ASSERT_TRUE(options);
    const int ids[3] = {Options::SLIDER_MUSIC, Options::SLIDER_SOUND, Options::SLIDER_AMBIENT};
    const double start[3] = {0.25, 0.5, 0.75};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(options->GetSlider(ids[i]));
        EXPECT_DOUBLE_EQ(options->GetSlider(ids[i])->GetValue(), start[i]);
    }
    // Each change is checked straight after the calls, with no closing or confirming step in
    // between.
    options->OnSliderChanged(Options::SLIDER_MUSIC, 0.1);
    options->OnSliderChanged(Options::SLIDER_SOUND, 0.2);
    options->OnSliderChanged(Options::SLIDER_AMBIENT, 0.3);
    EXPECT_DOUBLE_EQ(mApp->mMusicLevel, 0.1);
    EXPECT_DOUBLE_EQ(mApp->mSoundLevel, 0.2);
    EXPECT_DOUBLE_EQ(Fen::Sounds::Instance().AmbientLevel(), 0.3);
}

TEST_F(OptionsTest, HowToPlayShowsEveryPageWithATextInOrder) {
    // Pages without their text item are left out.
    WriteTestLayout(Gui("tutorial"), {{"back", 171, 208, 100, 60},
                                      {"text_01", 10, 10, 10, 10},
                                      {"text_03", 10, 10, 10, 10},
                                      {"text_24", 10, 10, 10, 10},
                                      {"text_bonus", 10, 10, 10, 10},
                                      {"text_map", 10, 10, 10, 10},
                                      {"buttons/ok/ok_in", 200, 240, 30, 20},
                                      {"buttons/ok/ok_ac", 200, 240, 30, 20}});
    WriteOptionsLayout();
    StartApp({L"Anna"});
    // Map is marked as seen, yet how to play still shows its page.
    Fen::Profiles::Instance().SetProfileValue("Tutorials", "Map", "1");  // seen: shown anyway
    Options* options = OpenOptions();
    ASSERT_TRUE(options);
    options->OnButtonReleased(Options::BUTTON_HOW_TO_PLAY);
    std::vector<std::string> shown;
    // Each OK ends the current tip and brings the next, until CurrentTip returns null. The size
    // check stops a loop that never ends.
    while (Fen::TutorialDialog* tip = options->CurrentTip()) {
        ASSERT_LT(shown.size(), 30u);
        // While shown, a tip is hung under the options; after OK it is detached.
        EXPECT_TRUE(tip->mParent == options);
        shown.push_back(tip->Key());
        tip->OnButtonReleased(Fen::TutorialDialog::kOkId);
        EXPECT_TRUE(tip->mParent == nullptr);
    }
    // Only pages with a text layer in the tutorial layout appear, in page order. Shop, whose
    // text_shop is absent, is skipped.
    EXPECT_EQ(shown, (std::vector<std::string>{"Level01", "Level03", "Level24", "Bonus", "Map"}));
    // How to play records nothing as seen.
    EXPECT_FALSE(Fen::Profiles::Instance().HasProfileValue("Tutorials", "Level01"));

    // The full order of the pages.
    std::vector<Options::TipPage> pages = Options::HowToPlayPages();
    // The 27 pages run Level01 at index 0 through Level24 at 23, then Bonus, Shop and Map.
    ASSERT_EQ(pages.size(), 27u);
    EXPECT_EQ(pages[0].mKey, "Level01");
    EXPECT_EQ(pages[23].mKey, "Level24");
    EXPECT_EQ(pages[24].mKey + "/" + pages[24].mTextItem, "Bonus/text_bonus");
    EXPECT_EQ(pages[25].mKey + "/" + pages[25].mTextItem, "Shop/text_shop");
    EXPECT_EQ(pages[26].mKey + "/" + pages[26].mTextItem, "Map/text_map");
}

} // namespace
} // namespace FenTest
