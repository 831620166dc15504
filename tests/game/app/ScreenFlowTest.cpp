// The application's screen flow: the stack of overlays over the board, and the way into
// the game for a player whose profile was refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "src/menu/MainMenu.h"
#include "src/menu/ProfileScreen.h"
#include "src/ui/BaseBoard.h"
#include "tests/support/MainMenuTestFixture.h"

namespace {

using FenTest::MenuScreenTest;

// A board that notes what happens to it.
class NoteBoard : public Fen::BaseBoard {
public:
    // The board keeps a reference to the fixture's list, and its destructor writes into it, so the
    // list must outlive every board built here.
    NoteBoard(std::string name, std::vector<std::string>& notes) : mName(std::move(name)), mNotes(notes) {}
    // Deletion is noted apart from leaving, so the tests can check that closing a screen and
    // freeing it happen at different times.
    ~NoteBoard() override { mNotes.push_back(mName + " deleted"); }
    void Leave() override { mNotes.push_back(mName + " left"); }
    void OnScreenModeChanged(bool windowed) override {
        mNotes.push_back(mName + (windowed ? " windowed" : " full screen"));
    }

private:
    std::string mName;
    std::vector<std::string>& mNotes;
};

// A dialog open on a board.
class NoteDialog : public Fen::Widget, public Fen::ScreenModeListener {
public:
    explicit NoteDialog(std::vector<std::string>& notes) : mNotes(notes) {}
    void OnScreenModeChanged(bool windowed) override {
        mNotes.push_back(windowed ? "dialog windowed" : "dialog full screen");
    }

private:
    std::vector<std::string>& mNotes;
};

class ScreenFlowTest : public MenuScreenTest {
protected:
    // The app takes the raw pointer. The notes "menu deleted" and "options deleted" after the app
    // is reset show it frees overlays itself.
    void Open(const std::string& name) { mApp->OpenOverlay(Board(name)); }
    NoteBoard* Board(const std::string& name) { return new NoteBoard(name, mNotes); }
    std::vector<std::string> mNotes;
};

TEST_F(ScreenFlowTest, OverlaysStackAndClosingOneClosesThoseOverIt) {
    StartApp({L"Anna"});
    mApp->ShowBoard(Board("board"));
    Open("menu");
    Open("question");
    Open("fact");
    Fen::WidgetManager& wm = *mApp->GetWidgetManager();
    ASSERT_EQ(mApp->Overlays().size(), 3u);
    EXPECT_EQ(wm.mFocusWidget, mApp->Overlays().back());

    // Closing index 1 (the question) also closes the fact above it. The notes show the top overlay
    // leaves first.
    mApp->CloseOverlay(mApp->Overlays()[1]);
    EXPECT_EQ(mNotes, (std::vector<std::string>{"fact left", "question left"}));
    ASSERT_EQ(mApp->Overlays().size(), 1u);
    EXPECT_EQ(wm.mFocusWidget, mApp->Overlays().back());  // the menu is on top again
    // No "deleted" notes yet: the two closed overlays still exist after CloseOverlay returns.
    EXPECT_EQ(mNotes.size(), 2u);  // deleted only once the running event has returned

    mNotes.clear();
    mApp->CloseOverlay(mApp->Overlays().front());
    EXPECT_TRUE(mApp->Overlays().empty());
    // With the stack empty, focus falls back to the board under the overlays.
    EXPECT_EQ(wm.mFocusWidget, mApp->CurrentBoard());
}

TEST_F(ScreenFlowTest, ANewBoardClosesEveryOverlayAndAModeChangeReachesThemAll) {
    StartApp({L"Anna"});
    mApp->ShowBoard(Board("board"));
    Open("menu");
    Open("options");
    // The dialog lives on the stack, so it is removed from the menu again before anything could
    // delete it with the menu.
    NoteDialog dialog(mNotes);
    mApp->Overlays().front()->AddChild(&dialog);
    mApp->ChangeScreenMode(true, false, true);
    // Expected order: the board, then the overlays from the bottom up, then the dialog that is a
    // child of the bottom overlay.
    EXPECT_EQ(mNotes, (std::vector<std::string>{"board windowed", "menu windowed", "options windowed",
                                                "dialog windowed"}));
    mApp->Overlays().front()->RemoveChild(&dialog);

    mNotes.clear();
    mApp->ShowBoard(Board("map"));
    EXPECT_TRUE(mApp->Overlays().empty());
    // A new board makes the overlays leave from the top down, and then the old board leaves.
    EXPECT_EQ(mNotes, (std::vector<std::string>{"options left", "menu left", "board left"}));
    mNotes.clear();
    mApp.reset();
    // The replaced board is freed only with the app: after the new board and the overlays, top
    // first.
    EXPECT_EQ(mNotes, (std::vector<std::string>{"map deleted", "options deleted", "menu deleted",
                                                "board deleted"}));
}

TEST_F(ScreenFlowTest, ARefusedProfileLeadsToTheProfileScreenNotIntoTheGame) {
    StartApp({L"Anna"});
    const std::string file = (mUser / "profiles" / "profile0.prf").string();
    std::string text = FenTest::ReadFile(file);
    // One line is added after the header without touching anything else, so the profile check
    // fails and reports "Bad CRC".
    text.replace(text.find("[Main]"), 6, "[Main]\r\nTampered=1");
    FenTest::WriteFile(file, text);
    std::vector<std::string> boxes;
    // The hook captures the local list by reference, so it is reset to nullptr at the end of the
    // test.
    Fen::Profiles::SetMessageBox([&](const std::string&, const std::string& t) { boxes.push_back(t); });

    mApp->ShowIntroOrMenu();
    EXPECT_TRUE(dynamic_cast<Fen::ProfileScreen*>(mApp->CurrentBoard()));
    EXPECT_EQ(boxes, std::vector<std::string>{"Bad CRC: \"profile0.prf\""});
    mApp->ShowMainMenu();
    // Even when asked for directly, the main menu does not replace the profile screen while the
    // profile is refused.
    EXPECT_FALSE(dynamic_cast<Fen::MainMenu*>(mApp->CurrentBoard()));
    Fen::Profiles::SetMessageBox(nullptr);
}

} // namespace
