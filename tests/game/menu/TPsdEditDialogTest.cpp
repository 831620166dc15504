// The question box of the profile screen: its place, its buttons with and without cancel,
// the name field's rules, and the keys that answer it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "framework/graphics/Font.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/ui/LayerLayout.h"
#include "src/menu/TPsdEditDialog.h"
#include "tests/game/menu/ProfileScreenFixture.h"

namespace fs = std::filesystem;

namespace Fen {
namespace {

// The question layout goes into a temp folder, and the dialog is a child of a 1024 x 768 board
// under the manager. The board's size decides where the dialog is centred.
class TPsdEditDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing "" makes the folder string end with a separator.
        mFolder = fs::path(::testing::TempDir()) / "psd_edit_dialog" / "";
        // Clears anything left from an earlier run before the layout is written again.
        fs::remove_all(mFolder);
        FenTest::WriteFixtureLayout(mFolder, FenTest::QuestionLayers());
        mManager.AddChild(&mBoard);
        mBoard.SetBounds(0, 0, 1024, 768);
    }
    void TearDown() override {
        // The dialog is destroyed before the board leaves the manager.
        mDialog.reset();
        mManager.RemoveChild(&mBoard);
        fs::remove_all(mFolder);
    }
    // Opens a dialog over the board; the answer lands in mAnswer.
    TPsdEditDialog& Open(const std::wstring* text, bool cancel) {
        // A null text gives no edit field; a non-null text pre-fills one. The callback counts
        // answers so tests can check that only one arrives.
        mDialog = std::make_unique<TPsdEditDialog>(
            mFolder.string(), text, cancel, [this](int id, const std::wstring& t) {
                ++mAnswers;
                mAnswer = id;
                mAnswerText = t;
            });
        mBoard.AddChild(mDialog.get());
        return *mDialog;
    }

    fs::path mFolder;
    WidgetManager mManager;
    Widget mBoard;
    std::unique_ptr<TPsdEditDialog> mDialog;
    int mAnswers = 0;
    std::optional<int> mAnswer;
    std::wstring mAnswerText;
};

TEST_F(TPsdEditDialogTest, SitsCentredWithTheBackgroundAtItsCorner) {
    TPsdEditDialog& d = Open(nullptr, true);
    // Centred on the board: ((1024 - 400) / 2, (768 - 240) / 2) = (312, 264).
    EXPECT_EQ(d.Bounds(), Rect(312, 264, 400, 240));
    EXPECT_EQ(d.GetLayout()->LayerRect("_back"), Rect(0, 0, 400, 240));
    ASSERT_TRUE(d.GetOkButton() && d.GetCancelButton());
    // Layers are shifted so "_back" sits at (0, 0). ok_ac moves from (335, 395) to (35, 145), and
    // cancel_ac from (555, 395) to (255, 145). The button bounds match the _ac layers.
    EXPECT_EQ(d.GetOkButton()->Bounds(), Rect(35, 145, 110, 50));
    EXPECT_EQ(d.GetCancelButton()->Bounds(), Rect(255, 145, 110, 50));
    EXPECT_FALSE(d.HasEditField());
    EXPECT_EQ(mManager.mBaseModalWidget, &d);
}

TEST_F(TPsdEditDialogTest, WithoutCancelOkSitsHalfwayAndEscapeDoesNothing) {
    TPsdEditDialog& d = Open(nullptr, false);
    EXPECT_EQ(d.GetCancelButton(), nullptr);
    // Without cancel, OK is centred: (400 - 110) / 2 = 145, a shift of 110 from 35.
    EXPECT_EQ(d.GetOkButton()->Bounds(), Rect(145, 145, 110, 50));
    // Checks by prefix that every layer under "buttons/" is hidden.
    for (const auto& l : d.GetLayout()->Layers()) {
        if (l->mName.rfind("buttons/", 0) == 0) {
            EXPECT_FALSE(l->mVisible) << l->mName;
        }
    }
    // The OK layers moved with the button, so a click on them still finds it.
    EXPECT_EQ(d.GetLayout()->LayerRect("buttons/ok/ok_in").mX, 150);

    mManager.OnKeyPress(KEYCODE_ESCAPE);
    EXPECT_EQ(mAnswers, 0);
    EXPECT_TRUE(FenTest::ClickLayer(mManager, d.GetLayout(), d.ScreenPos(), "buttons/ok/ok_in"));
    EXPECT_EQ(mAnswer, TPsdEditDialog::ID_OK);
    EXPECT_EQ(d.GetResult(), TPsdEditDialog::ID_OK);
    EXPECT_EQ(d.mParent, nullptr);  // out of the tree, and with it out of modality
    EXPECT_EQ(mManager.mBaseModalWidget, nullptr);
}

TEST_F(TPsdEditDialogTest, KeysAndButtonsAnswerOnce) {
    struct Case {
        const char* what;
        bool cancel;
        int key;          // 0: click the cancel button instead
        int expected;
    };
    // Each case opens a new dialog. A key of 0 clicks cancel_in instead of pressing a key.
    const Case cases[] = {
        {"Escape cancels", true, KEYCODE_ESCAPE, TPsdEditDialog::ID_CANCEL},
        {"Enter is OK", true, KEYCODE_RETURN, TPsdEditDialog::ID_OK},
        {"Enter is OK without cancel", false, KEYCODE_RETURN, TPsdEditDialog::ID_OK},
        {"the cancel button", true, 0, TPsdEditDialog::ID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAnswers = 0;
        const std::wstring name = L"Ann";
        TPsdEditDialog& d = Open(&name, c.cancel);
        if (c.key) mManager.OnKeyPress(c.key);
        else FenTest::ClickLayer(mManager, d.GetLayout(), d.ScreenPos(), "buttons/cancel/cancel_in");
        EXPECT_EQ(mAnswer, c.expected);
        // If the answered dialog still reacted, mAnswers would reach 2.
        mManager.OnKeyPress(KEYCODE_RETURN);  // gone: a second answer never comes
        EXPECT_EQ(mAnswers, 1);
    }
}

TEST_F(TPsdEditDialogTest, TheNameFieldTakesTenCharactersAndOkNeedsOne) {
    const std::wstring empty;
    TPsdEditDialog& d = Open(&empty, true);
    ASSERT_TRUE(d.HasEditField());
    EditWidget* edit = d.GetEditField();
    // Worked for 400 x 240: x 45, y 240 / 3 + 5 = 85, width 310, and the font's height.
    EXPECT_EQ(edit->Bounds(), Rect(45, 240 / 3 + 5, 400 - 90, edit->TextFont()->GetHeight()));
    EXPECT_EQ(edit->GetColour(EditWidget::COLOUR_TEXT), Colour(255, 255, 255));
    // The highlight is white with alpha 0xAF.
    EXPECT_EQ(edit->GetColour(EditWidget::COLOUR_HILITE).ToInt(), 0xAFFFFFFFu);
    EXPECT_EQ(edit->GetColour(EditWidget::COLOUR_BKG).mAlpha, 0);
    EXPECT_EQ(mManager.mFocusWidget, edit);
    EXPECT_TRUE(d.GetOkButton()->IsDisabled());

    FenTest::TypeText(mManager, L"Zoë Brook 1X");  // twelve: the last two are refused
    // The ten characters kept include the trailing space.
    EXPECT_EQ(d.GetText(), L"Zoë Brook ");
    EXPECT_FALSE(d.GetOkButton()->IsDisabled());

    // Ten backspaces clear the ten characters, and OK is disabled again.
    for (int i = 0; i < 10; ++i) mManager.OnKeyPress(KEYCODE_BACK);
    EXPECT_EQ(d.GetText(), L"");
    EXPECT_TRUE(d.GetOkButton()->IsDisabled());
    // A disabled OK does not answer a click, but Enter still does, with the empty name.
    FenTest::ClickLayer(mManager, d.GetLayout(), d.ScreenPos(), "buttons/ok/ok_in");
    EXPECT_EQ(mAnswers, 0);
    mManager.OnKeyPress(KEYCODE_RETURN);
    EXPECT_EQ(mAnswer, TPsdEditDialog::ID_OK);
    EXPECT_EQ(mAnswerText, L"");
}

// Typing "Ida" over the selected "Bob" replaces it rather than appending to it.
TEST_F(TPsdEditDialogTest, APrefilledNameIsSelectedSoTypingReplacesIt) {
    const std::wstring old = L"Bob";
    TPsdEditDialog& d = Open(&old, true);
    EXPECT_FALSE(d.GetOkButton()->IsDisabled());
    FenTest::TypeText(mManager, L"Ida");
    mManager.OnKeyPress(KEYCODE_RETURN);
    EXPECT_EQ(mAnswerText, L"Ida");
}

// A twelve-character pre-filled name is accepted as given. Backspace leaves eleven characters,
// still over ten, so 's' is refused.
TEST_F(TPsdEditDialogTest, AnOverlongNameFromAnOldFileCanStillBeShortened) {
    const std::wstring old = L"Twelve chars";
    TPsdEditDialog& d = Open(&old, true);
    EditWidget* edit = d.GetEditField();
    edit->SetCursor(int(old.size()), false);
    mManager.OnKeyPress(KEYCODE_BACK);
    EXPECT_EQ(d.GetText(), L"Twelve char");
    mManager.OnChar(L's');  // but never grown again
    EXPECT_EQ(d.GetText(), L"Twelve char");
}

TEST_F(TPsdEditDialogTest, AMissingLayoutStillAnswers) {
    // This folder does not exist, so the dialog has no layout files to read.
    mFolder = mFolder / "nowhere" / "";
    const std::wstring empty;
    TPsdEditDialog& d = Open(&empty, false);
    EXPECT_TRUE(d.GetOkButton() != nullptr);
    mManager.OnKeyPress(KEYCODE_RETURN);
    EXPECT_EQ(mAnswer, TPsdEditDialog::ID_OK);
}

} // namespace
} // namespace Fen
