// The profile screen driven through the widget manager: creating, renaming, deleting,
// choosing a row and going back, with the questions each of them asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/progress/Progress.h"
#include "src/ui/LayerLayout.h"
#include "src/menu/ProfileScreen.h"
#include "src/menu/TProfileItem.h"
#include "src/menu/TPsdEditDialog.h"
#include "tests/game/menu/ProfileScreenFixture.h"
#include "tests/support/ProfileTestFolder.h"

namespace Fen {
namespace {

using Exit = ProfileScreen::Exit;

// Each test writes its own .prf files and then calls Enter(). SetUp writes the profile screen's
// layouts and every question layout under the scratch root, then makes that root the working
// directory.
class ProfileScreenTest : public FenTest::ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        // Saves the starting directory so TearDown can change back to it before the base class
        // TearDown runs.
        char cwd[PATH_MAX];
        ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
        mOldCwd = cwd;
        FenTest::WriteProfileLayouts(mRoot);
        ASSERT_EQ(::chdir(mRoot.c_str()), 0);  // the screen reads "data/gui/..."
    }
    void TearDown() override {
        // The screen leaves the manager before the unique_ptr destroys it, so the manager never
        // keeps a pointer to a freed widget.
        if (mScreen) mManager.RemoveChild(mScreen.get());
        mScreen.reset();
        ASSERT_EQ(::chdir(mOldCwd.c_str()), 0);
        ProfileFolderTest::TearDown();
    }

    // Opens the screen over the profiles on disk, the current one loaded as at start-up.
    void Enter() {
        // The order copies start-up. Profiles are opened first. A Progress is built over them and
        // reloaded only when a current name exists. With no profile files it stays unloaded, and
        // the screen opens the name question at once.
        mProfiles = Open();
        mProgress = std::make_unique<Progress>(mProfiles.get());
        if (!mProfiles->GetCurrentProfileName().empty()) mProgress->Reload();
        mScreen = std::make_unique<ProfileScreen>(mProfiles.get(), mProgress.get());
        // Every exit the screen reports is appended, so a screen that exits twice shows two
        // entries and fails the vector comparisons.
        mScreen->mOnExit = [this](Exit e) { mExits.push_back(e); };
        mScreen->SetBounds(0, 0, 1024, 768);
        mScreen->LoadResources();
        mScreen->ResLoaded();
        mManager.AddChild(mScreen.get());
        mManager.FocusOn(mScreen.get());
        mManager.UpdateFrame();  // the first update
    }

    // The origin is (0, 0) because the screen's bounds start at the screen corner. For "create"
    // the layer is "buttons/create/create_in" at (630, 170), 150 x 50, so the click lands at (705,
    // 195).
    void Click(const std::string& button) {
        ASSERT_TRUE(FenTest::ClickLayer(mManager, mScreen->GetLayout(), Point(0, 0),
                                        "buttons/" + button + "/" + button + "_in"));
    }
    // Rows are counted from 0 here but from 1 in the layer names. Row 1 is "profile_2/prof_in" at
    // (250, 226), 364 x 58, so the click lands at (432, 255).
    void ClickRow(int row) {
        ASSERT_TRUE(FenTest::ClickLayer(mManager, mScreen->GetLayout(), Point(0, 0),
                                        "profile_" + std::to_string(row + 1) + "/prof_in"));
    }
    // The layout of the open question, "" when none is open.
    std::string Question() const {
        // The folder keeps its trailing separator, so tests compare against strings such as
        // "data/gui/profile_exist/".
        TPsdEditDialog* d = mScreen->GetDialog();
        return d ? d->GetLayout()->Folder() : "";
    }
    void Type(const std::wstring& text) { FenTest::TypeText(mManager, text); }
    void Key(int key) { mManager.OnKeyPress(key); }
    // Always returns kRows names, with "" for unused rows, as in {"Ann", "Ben", "", "", ""}.
    std::vector<std::wstring> Rows() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < ProfileScreen::kRows; ++i) names.push_back(mScreen->GetRow(i)->GetName());
        return names;
    }
    // Returns the first active row, or -1 when no row is active. Tests read -1 as "no current
    // player".
    int ActiveRow() const {
        for (int i = 0; i < ProfileScreen::kRows; ++i)
            if (mScreen->GetRow(i)->IsActive()) return i;
        return -1;
    }

    std::string mOldCwd;
    WidgetManager mManager;
    std::unique_ptr<Profiles> mProfiles;
    std::unique_ptr<Progress> mProgress;
    std::unique_ptr<ProfileScreen> mScreen;
    std::vector<Exit> mExits;
};

// With no profile files the name question opens on entry with no cancel button, and Escape leaves
// it open. Once the name is accepted, the exit waits for the next UpdateFrame.
TEST_F(ProfileScreenTest, WithoutPlayersItAsksForAFirstNameThatCannotBeDeclined) {
    Enter();
    EXPECT_EQ(Question(), "data/gui/profile_new_name/");
    EXPECT_EQ(mScreen->GetDialog()->GetCancelButton(), nullptr);
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(Question(), "data/gui/profile_new_name/");

    Type(L"Zoë Brook");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(Question(), "");
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Zoë Brook");
    EXPECT_TRUE(mProgress->IsBoundToCurrent());
    EXPECT_EQ(Rows()[0], L"Zoë Brook");
    EXPECT_EQ(ActiveRow(), 0);
    EXPECT_TRUE(mExits.empty());

    mManager.UpdateFrame();  // the update after a create moves on
    ASSERT_EQ(mExits, std::vector<Exit>{Exit::MainMenu});
    EXPECT_EQ(mProfiles->GetProfileValue("Main", "IsWasMovie"), "1");
    const std::string file = FenTest::ReadBytes(mProfilesDir + "profile0.prf");
    // The Name value holds each UTF-16 code unit of the typed name as four lowercase hex digits.
    // For example, 'Z' gives 005a and 'ë' gives 00eb.
    EXPECT_NE(file.find("Name=005a006f00eb002000420072006f006f006b"), std::string::npos) << file;
}

// Beside an existing player the name question has a cancel button. A taken name gets the
// profile_exist message, and the new player leaves through StartMovie instead of MainMenu.
TEST_F(ProfileScreenTest, ANewPlayerBesideAnotherGoesToTheIntroduction) {
    WriteProfile("profile0.prf", L"Ann");
    Enter();
    EXPECT_EQ(Question(), "");
    EXPECT_EQ(ActiveRow(), 0);

    // A taken name is refused with its own message, and Escape leaves the name box.
    Click("create");
    EXPECT_NE(mScreen->GetDialog()->GetCancelButton(), nullptr);
    Type(L"Ann");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(Question(), "data/gui/profile_exist/");
    // Return closes the profile_exist message. The next click on create opens a fresh name box,
    // which Escape then dismisses without creating anything.
    Key(KEYCODE_RETURN);
    Click("create");
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(Question(), "");
    EXPECT_EQ(mProfiles->GetProfileNames().size(), 1u);

    Click("create");
    Type(L"Ben");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Ben");
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Ann", L"Ben", L"", L"", L""}));
    mManager.UpdateFrame();
    // As with the first player, the exit arrives only with the update after the create.
    EXPECT_EQ(mExits, std::vector<Exit>{Exit::StartMovie});
}

// Five players fill every row. Create then shows only profile_nomore: Escape does not close it,
// and closing it with Return asks for no name.
TEST_F(ProfileScreenTest, ASixthPlayerIsRefusedWithAMessageOnlyOkCloses) {
    // The file names are profile0..profile4.prf, and the player names are "A" to "E" from L'A' +
    // i.
    for (int i = 0; i < 5; ++i)
        WriteProfile("profile" + std::to_string(i) + ".prf", std::wstring(1, wchar_t(L'A' + i)));
    Enter();
    Click("create");
    EXPECT_EQ(Question(), "data/gui/profile_nomore/");
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(Question(), "data/gui/profile_nomore/");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(Question(), "");  // and no name is asked for after it
    EXPECT_EQ(mProfiles->GetProfileNames().size(), 5u);
}

// Rename opens pre-filled with the current name, Ann. Returning it unchanged or pressing Escape
// changes nothing, and a name already in use brings up profile_exist.
TEST_F(ProfileScreenTest, RenameIgnoresTheSameNameRefusesATakenOneAndFollowsTheNewOne) {
    WriteProfile("profile0.prf", L"Ann");
    WriteProfile("profile1.prf", L"Ben");
    Enter();

    Click("rename");
    EXPECT_EQ(Question(), "data/gui/profile_rename/");
    EXPECT_EQ(mScreen->GetDialog()->GetText(), L"Ann");
    Key(KEYCODE_RETURN);  // unchanged
    EXPECT_EQ(Question(), "");
    Click("rename");
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(Question(), "");
    Click("rename");
    Type(L"Ben");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(Question(), "data/gui/profile_exist/");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(mProfiles->GetProfileNames(), (std::vector<std::wstring>{L"Ann", L"Ben"}));

    Click("rename");
    Type(L"Cy");
    Key(KEYCODE_RETURN);
    // Cy takes Ann's place, and the list now reads Ben then Cy. The current player's row follows
    // the name to index 1.
    EXPECT_EQ(mProfiles->GetProfileNames(), (std::vector<std::wstring>{L"Ben", L"Cy"}));
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Cy");
    EXPECT_EQ(ActiveRow(), 1);
    // Back exits at once here, with no UpdateFrame needed, unlike the exit after a create.
    Click("back");
    EXPECT_EQ(mExits, std::vector<Exit>{Exit::MainMenu});
    EXPECT_TRUE(mProgress->IsBoundToCurrent());
}

// Escape declines the delete question. Return removes profile0.prf, moves Ben up to row 0 and
// makes him current with his progress bound.
TEST_F(ProfileScreenTest, DeletingTheCurrentPlayerMakesTheNextOneCurrentAndLoaded) {
    WriteProfile("profile0.prf", L"Ann");
    WriteProfile("profile1.prf", L"Ben");
    Enter();

    Click("delete");
    EXPECT_EQ(Question(), "data/gui/profile_delete/");
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(mProfiles->GetProfileNames().size(), 2u);
    Click("delete");
    Key(KEYCODE_RETURN);
    EXPECT_FALSE(FenTest::Exists(mProfilesDir + "profile0.prf"));
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"Ben", L"", L"", L"", L""}));
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Ben");
    EXPECT_EQ(ActiveRow(), 0);
    EXPECT_TRUE(mProgress->IsBoundToCurrent());

    // Ben can be renamed and taken into the game at once.
    Click("rename");
    EXPECT_EQ(Question(), "data/gui/profile_rename/");
    // The first Escape closes the rename question. The second works as back and leaves for the
    // main menu.
    Key(KEYCODE_ESCAPE);
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(mExits, std::vector<Exit>{Exit::MainMenu});
}

// Deleting the selected player leaves no current one. Until a row is chosen, leaving asks
// profile_anyprofile and closing that message does not exit.
TEST_F(ProfileScreenTest, DeletingTheLastPlayerLeavesAChoiceToMake) {
    WriteProfile("profile0.prf", L"Ann");
    WriteProfile("profile1.prf", L"Ben");
    Enter();
    // Selecting Ben first makes the delete remove row 1. Ann stays, but no player is current
    // afterwards.
    ClickRow(1);
    Click("delete");
    Key(KEYCODE_RETURN);
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"");
    EXPECT_EQ(ActiveRow(), -1);

    // Nothing loaded: delete and rename ask nothing, back asks for a choice.
    Click("delete");
    Click("rename");
    EXPECT_EQ(Question(), "");
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(Question(), "data/gui/profile_anyprofile/");
    Key(KEYCODE_RETURN);
    EXPECT_TRUE(mExits.empty());

    // Clicking an empty row selects nothing, so ActiveRow stays -1.
    ClickRow(3);  // empty
    EXPECT_EQ(ActiveRow(), -1);
    ClickRow(0);
    EXPECT_EQ(ActiveRow(), 0);
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(mExits, std::vector<Exit>{Exit::MainMenu});
    EXPECT_TRUE(mProgress->IsBoundToCurrent());
}

// Money is read from CleanBucks: Ann has 100 and Ben 200. Switching to Ben saves Ann with her
// in-memory change before loading Ben.
TEST_F(ProfileScreenTest, ChoosingAnotherPlayerSavesTheFirstAndLoadsTheSecond) {
    WriteProfile("profile0.prf", L"Ann", "[Levels]\r\nCleanBucks=100\r\n");
    WriteProfile("profile1.prf", L"Ben", "[Levels]\r\nCleanBucks=200\r\n");
    Enter();
    // The money changes only in memory, so "CleanBucks=105" in profile0.prf can only come from the
    // save made when switching rows.
    mProgress->Player().mMoney += 5;

    ClickRow(1);
    EXPECT_EQ(ActiveRow(), 1);
    EXPECT_EQ(mProgress->Player().mMoney, 200);
    EXPECT_NE(FenTest::ReadBytes(mProfilesDir + "profile0.prf").find("CleanBucks=105"), std::string::npos);
    Click("back");
    EXPECT_EQ(mExits, std::vector<Exit>{Exit::MainMenu});
    EXPECT_EQ(mProfiles->GetCurrentProfileName(), L"Ben");
    EXPECT_EQ(mProgress->Player().mMoney, 200);
    EXPECT_TRUE(mProgress->IsBoundToCurrent());
}

} // namespace
} // namespace Fen
