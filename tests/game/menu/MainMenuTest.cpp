// The main menu: the welcome mail once per player, the buttons each mode offers and where
// they lead, the about box, and reading the web address of the link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/files/TextCodec.h"
#include "platform/Browser.h"
#include "src/ui/Lang.h"
#include "src/menu/ExitScreen.h"
#include "src/ui/FactDialog.h"
#include "src/ui/LayerLayout.h"
#include "src/menu/MainMenu.h"
#include "src/menu/Options.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

using Fen::MainMenu;

// Tests run on a started app (mApp) with test profiles. WriteMenuLayout supplies a main_menu
// layout with the buttons, the mail and the tooltip box.
class MainMenuTest : public MenuScreenTest {
protected:
    void WriteMenuLayout() {
        std::vector<TestLayer> layers = {{"background", 0, 0, 64, 48}, {"_front", 25, 22, 30, 30},
                                         {"hello", 56, 40, 60, 20},   {"Name", 60, 86, 60, 20},
                                         {"saved", 104, 140, 60, 20}, {"mail/back", 181, 98, 80, 80},
                                         {"mail/text/mail", 222, 199, 40, 40},
                                         {"mail/text/to", 262, 192, 60, 20},
                                         {"mail/text/hi", 272, 274, 60, 20},
                                         {"buttons/tooltip/tooltip", 298, 698, 100, 30}};
        // y is raised before each use, so the eight buttons sit at y 240, 280, ... 520, all at x
        // 60.
        int y = 200;
        for (const char* name : {"buttons/play/play", "buttons/profile/profile", "buttons/click/click",
                                 "buttons/options/options", "buttons/cleandex/cleandex",
                                 "buttons/exit/exit", "buttons/KV_logo/logo", "mail/play/play"}) {
            // ButtonLayers gives the layers of one button. The test later looks up
            // buttons/play/play_in among them.
            auto pair = ButtonLayers(name, 60, y += 40);
            layers.insert(layers.end(), pair.begin(), pair.end());
        }
        WriteTestLayout(Gui("main_menu"), layers);
    }
    // Null whenever the current board is not a MainMenu, so callers check it before use.
    MainMenu* Menu() const { return dynamic_cast<MainMenu*>(mApp->CurrentBoard()); }
    // Ids in the order of Buttons(), so the expectations also check button order.
    std::vector<int> ButtonIds() const {
        std::vector<int> ids;
        for (Fen::TGameButton* b : Menu()->Buttons()) ids.push_back(b->mId);
        return ids;
    }
};

TEST_F(MainMenuTest, TheMailShowsOnTheFirstVisitOfEachPlayerOnly) {
    StartApp({L"Anna", L"Bo"});
    Fen::Profiles& profiles = Fen::Profiles::Instance();
    // Returns false when no menu shows as well; EXPECT_TRUE records that case separately.
    auto visit = [&] {
        mApp->ShowMainMenu();
        EXPECT_TRUE(Menu());
        return Menu() && Menu()->MailPending();
    };
    EXPECT_TRUE(visit());
    EXPECT_FALSE(visit());
    profiles.SelectProfile(L"Bo");
    EXPECT_TRUE(visit());
    EXPECT_FALSE(visit());
    profiles.SelectProfile(L"Anna");
    // Anna has already seen her mail, so choosing her again brings no mail.
    EXPECT_FALSE(visit());
    // Read from Anna, the profile selected at this point.
    EXPECT_EQ(profiles.GetProfileValue("Main", "MailShowed"), "1");
}

TEST_F(MainMenuTest, WithTheMailOnlyItsPlayButtonAndTheLogoAreOffered) {
    WriteMenuLayout();
    StartApp({L"Anna"});
    mApp->ShowMainMenu();
    // The first visit of a new player opens the mail.
    ASSERT_TRUE(Menu() && Menu()->MailPending());
    EXPECT_EQ(ButtonIds(), (std::vector<int>{MainMenu::BUTTON_PLAY, MainMenu::BUTTON_ABOUT}));
    // The menu's own buttons are hidden behind the mail, the tooltip box is not.
    EXPECT_FALSE(Menu()->GetLayout()->FindLayer("buttons/play/play_in")->mVisible);
    EXPECT_FALSE(Menu()->GetLayout()->FindLayer("_front")->mVisible);

    // The second visit finds MailShowed set, so the full menu is offered.
    mApp->ShowMainMenu();
    ASSERT_TRUE(Menu() && !Menu()->MailPending());
    std::vector<int> ids = ButtonIds();
    // Seven ids for the seven menu buttons in layout order; the click button carries
    // BUTTON_PROFILE's id, so that id appears twice.
    EXPECT_EQ(ids, (std::vector<int>{MainMenu::BUTTON_PLAY, MainMenu::BUTTON_PROFILE,
                                     MainMenu::BUTTON_PROFILE, MainMenu::BUTTON_OPTIONS,
                                     MainMenu::BUTTON_CLEANDEX, MainMenu::BUTTON_EXIT,
                                     MainMenu::BUTTON_ABOUT}));  // no link picture, no link
    EXPECT_FALSE(Menu()->GetLayout()->FindLayer("mail/back")->mVisible);
}

TEST_F(MainMenuTest, ButtonsLeadOnAndTheLogoOpensTheAboutBox) {
    WriteMenuLayout();
    StartApp({L"Anna"});
    // Marking the mail as seen first lets the menu open with its full set of buttons.
    Fen::Profiles::Instance().SetProfileValue("Main", "MailShowed", "1");
    mApp->ShowMainMenu();
    ASSERT_TRUE(Menu());

    Fen::FactDialog* about = Menu()->AboutDialog();
    ASSERT_TRUE(about);
    EXPECT_FALSE(about->IsOpen());
    Menu()->OnButtonReleased(MainMenu::BUTTON_ABOUT);
    EXPECT_TRUE(about->IsOpen());
    // The about box holds exactly one fact, the About text of the Interface section.
    EXPECT_EQ(about->Facts(), std::vector<std::wstring>{Fen::Lang::Instance()("About", "Interface")});
    about->OnButtonReleased(Fen::FactDialog::kCloseId);
    EXPECT_FALSE(about->IsOpen());

    Menu()->OnButtonReleased(MainMenu::BUTTON_OPTIONS);
    EXPECT_TRUE(mApp->GetOptions());
    // Options are closed before the exit button is pressed on the menu beneath.
    mApp->CloseOptions();

    Menu()->OnButtonReleased(MainMenu::BUTTON_EXIT);
    EXPECT_TRUE(dynamic_cast<Fen::ExitScreen*>(mApp->CurrentBoard()));
}

TEST_F(MainMenuTest, TooltipsFollowThePointer) {
    WriteMenuLayout();
    StartApp({L"Anna"});
    mApp->ShowMainMenu();
    ASSERT_TRUE(Menu());
    Fen::Lang& lang = Fen::Lang::Instance();
    // Before any hover the box shows the general ToolTip text. After a hover ends it is empty
    // rather than back to that text.
    EXPECT_EQ(Menu()->TooltipText(), lang("ToolTip", "Interface"));  // before any button
    Menu()->OnGameButtonHover(MainMenu::BUTTON_CLEANDEX, true);
    EXPECT_EQ(Menu()->TooltipText(), lang.Find("main_menu_cleandex", "Interface"));
    Menu()->OnGameButtonHover(MainMenu::BUTTON_CLEANDEX, false);
    EXPECT_EQ(Menu()->TooltipText(), L"");
    // 42 is no button of the menu, so the box stays empty.
    Menu()->OnGameButtonHover(42, true);  // a button without a text
    EXPECT_EQ(Menu()->TooltipText(), L"");
}

TEST(MainMenuLinkTest, TheAddressIsReadWithItsLetterCase) {
    struct Case {
        const char* text;
        const char* url;
    } cases[] = {
        {"[InternetShortcut]\r\nURL=https://fenwater.example.org/\r\n", "https://fenwater.example.org/"},
        {"\xEF\xBB\xBF[internetshortcut]\nurl = https://Example.org/Path?A=1,b \n", "https://Example.org/Path?A=1,b"},
        {"[Other]\nURL=https://wrong.example/\n[InternetShortcut]\nIconIndex=0\nURL=http://right.example/\n",
         "http://right.example/"},
        {"[InternetShortcut]\nIconIndex=0\n", ""},
        {"URL=https://no.section.example/\n", ""},
        {"", ""},
    };
    // Traced: a byte-order mark, a lower-case section and key, spaces around = and a trailing
    // space are all accepted, while the address keeps its own case. URL is taken only inside
    // [InternetShortcut], so the earlier section's entry is ignored, and no entry or no section
    // gives "".
    for (const Case& c : cases) EXPECT_EQ(MainMenu::ShortcutUrl(c.text), c.url) << c.text;
}

TEST(MainMenuLinkTest, OnlyWebAddressesGoToTheBrowser) {
    for (const char* ok : {"http://a.example/", "https://fenwater.example.org/x?y=1"})
        EXPECT_TRUE(Fen::IsWebAddress(ok)) << ok;
    // Rejected: an empty host, a file or ftp scheme, an option-like word, a script scheme and an
    // embedded newline.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "-new-window", "javascript:alert(1)",
                            "https://a.example/\nrm", "ftp://a.example/"})
        EXPECT_FALSE(Fen::IsWebAddress(bad)) << bad;
    EXPECT_EQ(Fen::OpenUrlInBrowser("file:///etc/passwd"), Fen::BrowserResult::Refused);
    // The previous value is kept so the variable can be restored afterwards, or removed if it was
    // unset.
    const char* before = std::getenv("FEN_HEADLESS");
    std::string saved = before ? before : "";
    setenv("FEN_HEADLESS", "1", 1);
    // With FEN_HEADLESS set, a valid web address is reported as Headless instead of opening a
    // browser.
    EXPECT_EQ(Fen::OpenUrlInBrowser("https://fenwater.example.org/"), Fen::BrowserResult::Headless);
    if (before) setenv("FEN_HEADLESS", saved.c_str(), 1);
    else unsetenv("FEN_HEADLESS");
}


// A language chosen in the options over the main menu: the menu and the options are made
// anew at once (their pictures in the new language), the options still on top.
TEST_F(MainMenuTest, ALanguageChangeMakesTheMenuAndTheOptionsAnew) {
    WriteMenuLayout();
    // The German file is written as UTF-16LE after the FF FE byte-order mark, with one Interface
    // string.
    WriteBytes((mBin / "data" / "lang_de.ini").string(),
               "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Interface]\r\noptions_back=Zur\u00fcck zum Spiel\r\n"));
    StartApp({L"Anna"});
    // Starting from en, one press of the language button moves to de.
    Fen::Lang::SetLanguage("en");
    mApp->ShowMainMenu();
    MainMenu* menu = Menu();
    ASSERT_TRUE(menu);
    mApp->ShowOptions();
    auto* options = dynamic_cast<Fen::Options*>(mApp->GetOptions());
    ASSERT_TRUE(options);
    options->OnButtonReleased(Fen::Options::BUTTON_LANGUAGE);
    EXPECT_EQ(Fen::Lang::Language(), "de");
    ASSERT_TRUE(Menu());
    // A new menu object means the menu was rebuilt, not merely relabelled.
    EXPECT_NE(Menu(), menu);
    auto* again = dynamic_cast<Fen::Options*>(mApp->GetOptions());
    ASSERT_TRUE(again);
    EXPECT_NE(again, options);
    // The language is global, so it is set back to en for the tests that follow.
    Fen::Lang::SetLanguage("en");
}

} // namespace
} // namespace FenTest
