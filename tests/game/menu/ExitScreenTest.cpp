// The exit screen: Escape and yes end the game; no goes back to the main menu, or to the
// profile screen when no player is loaded.
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "src/menu/ExitScreen.h"
#include "src/menu/MainMenu.h"
#include "src/menu/ProfileScreen.h"
#include "tests/support/MainMenuTestFixture.h"

namespace FenTest {
namespace {

using Fen::ExitScreen;

class ExitScreenTest : public MenuScreenTest {
protected:
    ExitScreen* ShowExit() {
        mApp->ShowExit();
        return dynamic_cast<ExitScreen*>(mApp->CurrentBoard());
    }
};

TEST_F(ExitScreenTest, EscapeAndYesQuit) {
    for (bool escape : {true, false}) {
        StartApp({L"Anna"});
        ExitScreen* exit = ShowExit();
        ASSERT_TRUE(exit);
        if (escape) exit->OnKeyPress(Fen::KEYCODE_ESCAPE);
        else exit->OnButtonReleased(ExitScreen::BUTTON_YES);
        EXPECT_TRUE(mApp->IsShutdown()) << "escape " << escape;
        mApp.reset();
    }
}

TEST_F(ExitScreenTest, NoGoesBackToTheMenuWithAPlayerElseToTheProfiles) {
    StartApp({L"Anna"});
    ASSERT_TRUE(Fen::Profiles::Instance().LoadCurrentProfile());
    ShowExit()->OnButtonReleased(ExitScreen::BUTTON_NO);
    EXPECT_FALSE(mApp->IsShutdown());
    EXPECT_TRUE(dynamic_cast<Fen::MainMenu*>(mApp->CurrentBoard()));
    mApp.reset();
    Fen::Profiles::SaveAtExit();

    fs::remove_all(mUser);
    fs::create_directories(mUser / "profiles");
    StartApp({});
    ShowExit()->OnButtonReleased(ExitScreen::BUTTON_NO);
    EXPECT_TRUE(dynamic_cast<Fen::ProfileScreen*>(mApp->CurrentBoard()));
    // Other keys do nothing.
    mApp->ShowExit();
    mApp->CurrentBoard()->OnKeyPress(Fen::KEYCODE_RETURN);
    EXPECT_FALSE(mApp->IsShutdown());
    EXPECT_TRUE(dynamic_cast<ExitScreen*>(mApp->CurrentBoard()));
}

} // namespace
} // namespace FenTest
