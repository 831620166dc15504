// The new-item marker seen from the menus: while it is set the Cleandex buttons of the
// main menu and the map pulse; once the Cleandex was opened they no longer do, in this
// run and after the profile is read again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/cleandex/CleandexScreen.h"
#include "src/map/MapBoard.h"
#include "src/menu/MainMenu.h"
#include "src/progress/Progress.h"
#include "tests/game/cleandex/CleandexTestLayout.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

class CleandexMarkerTest : public MenuScreenTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, and its layouts are then written over with ones that have a
        // Cleandex button.
        MenuScreenTest::SetUp();
        std::vector<TestLayer> menu = {{"background", 0, 0, 40, 40}};
        auto pair = ButtonLayers("buttons/cleandex/cleandex", 60, 240);
        menu.insert(menu.end(), pair.begin(), pair.end());
        WriteTestLayout(Gui("main_menu"), menu);
        std::vector<TestLayer> map = {{"background", 0, 0, 40, 40}};
        // The map's button sits under "clean-dex", the main menu's under "cleandex": each screen
        // is given its own path.
        pair = ButtonLayers("buttons/clean-dex/clean-dex", 60, 240);
        map.insert(map.end(), pair.begin(), pair.end());
        WriteTestLayout(Gui("navigation_map"), map);
        WriteCleandexLayout(Gui("cleandex"));

        // The stored profile has the marker set and one soda can discovered.
        WriteBytes((mUser / "profiles" / "profile0.prf").string(),
                   ProfileText(L"Anna", "[Main]\r\nMailShowed=1\r\nIsNewItemDiscovered=1\r\n"
                                        "[CleanDexItems]\r\nsoda_can=Level01\r\nsoda_can_count=1\r\n"));
        WriteBytes((mUser / "settings.ini").string(),
                   "\xFF\xFE" + Fen::EncodeUtf16LE(L"[Main]\r\nProfile=\"Anna\"\r\n"));
        // The folders are set before the app is built and progress is reloaded, so both read this
        // user's files.
        Fen::Profiles::SetFolders(mUser.string(), (mUser / "profiles").string() + "/");
        mApp = std::make_unique<Fen::GameApp>();
        Fen::Progress::Instance().Reload();
    }

    bool MenuPulses() {
        // The main menu is shown again on each call, so it reflects the marker as it is at that
        // moment.
        mApp->ShowMainMenu();
        auto* menu = dynamic_cast<Fen::MainMenu*>(mApp->CurrentBoard());
        EXPECT_TRUE(menu);
        return menu && menu->CleandexPulses();
    }
    bool MapButtonGlows() {
        Fen::MapBoard map(nullptr, Gui("navigation_map").string() + "/");
        map.LoadResources();
        map.ResLoaded();
        Fen::TGameButton* button = map.GetButton(Fen::MapBoard::ID_CLEANDEX);
        EXPECT_TRUE(button);
        // The button counts as glowing when its glow colour is anything other than opaque black.
        return button && !(button->mGlowColour == Fen::Colour(0, 0, 0, 255));
    }
};

TEST_F(CleandexMarkerTest, TheButtonsPulseUntilTheCleandexIsOpened) {
    EXPECT_TRUE(MenuPulses());
    EXPECT_TRUE(MapButtonGlows());

    {
        // The screen exists only inside this block. Building and loading it is enough to clear the
        // marker.
        Fen::CleandexScreen screen([] {}, nullptr, nullptr, Gui("cleandex").string() + "/");
        screen.mKinds = {{"soda_can", "can", true, false}};
        screen.LoadResources();
        screen.ResLoaded();
    }
    EXPECT_FALSE(MenuPulses());
    EXPECT_FALSE(MapButtonGlows());

    // Read again from the file: the marker stays cleared, the discovery stays.
    Fen::Profiles::SaveAtExit();
    Fen::Profiles::SetFolders(mUser.string(), (mUser / "profiles").string() + "/");
    Fen::Progress::Instance().Reload();
    EXPECT_FALSE(Fen::Progress::Instance().Player().mNewItemDiscovered);
    EXPECT_EQ(Fen::Profiles::Instance().GetProfileValue("CleanDexItems", "soda_can"), "Level01");
    EXPECT_FALSE(MenuPulses());
}

} // namespace
} // namespace FenTest
