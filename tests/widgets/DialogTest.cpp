// Dialogs: button modes and labels, answers through the listener and the keyboard, and
// modality while the dialog is in the tree.
#include <gtest/gtest.h>

#include "framework/widgets/Dialog.h"
#include "platform/KeyCodes.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

// Records each pressed and released call as dialog id/button id, in call order.
class RecordingDialogListener : public DialogListener {
public:
    void OnDialogButtonPressed(int d, int b) override { mLog.push_back("pressed " + Ids(d, b)); }
    void OnDialogButtonReleased(int d, int b) override { mLog.push_back("released " + Ids(d, b)); }
    static std::string Ids(int d, int b) { return std::to_string(d) + "/" + std::to_string(b); }
    Log mLog;
};

// Every dialog here has id 42 and sits at 100, 100, 400 by 200, so a button's screen point is its
// bounds plus 100 in each direction; footer is the label that BUTTONS_FOOTER uses.
std::unique_ptr<Dialog> MakeDialog(int mode, const std::wstring& footer = L"Close") {
    auto d = std::make_unique<Dialog>(nullptr, nullptr, 42, true, L"Header", L"Some lines", footer, mode);
    d->SetBounds(100, 100, 400, 200);
    return d;
}

TEST(DialogTest, ButtonModesGiveTheirButtons) {
    struct Case {
        int mode;
        std::vector<int> ids;
        std::vector<std::wstring> labels;
    };
    const Case cases[] = {
        {Dialog::BUTTONS_YES_NO, {1000, 1001}, {L"YES", L"NO"}},
        {Dialog::BUTTONS_OK_CANCEL, {1000, 1001}, {L"OK", L"CANCEL"}},
        {Dialog::BUTTONS_FOOTER, {1000}, {L"Close"}},
        {Dialog::BUTTONS_NONE, {}, {}},
        {7, {}, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.mode);
        auto d = MakeDialog(tc.mode);
        std::vector<int> ids;
        std::vector<std::wstring> labels;
        // The expected lists hold only buttons, in creation order, so an empty list means no
        // buttons; mode 7, which is none of the named modes, gives none, as BUTTONS_NONE does.
        for (Widget* w : d->mChildren) {
            auto* b = static_cast<DialogButton*>(w);
            ids.push_back(b->mId);
            labels.push_back(b->mLabel);
        }
        EXPECT_EQ(ids, tc.ids);
        EXPECT_EQ(labels, tc.labels);
    }
}

TEST(DialogTest, LabelsComeThroughTheLookupHook) {
    // The hook gets a key and a fallback label and is consulted while the dialog is built, so
    // clearing it right after MakeDialog leaves the labels in place; any key it does not match
    // keeps its fallback.
    Dialog::sLookupText = [](const std::string& key, const std::wstring& fallback) {
        return key == "DIALOG_BUTTON_OK" ? std::wstring(L"Fine") : fallback;
    };
    auto d = MakeDialog(Dialog::BUTTONS_OK_CANCEL);
    Dialog::sLookupText = nullptr;
    EXPECT_EQ(d->mYesButton->mLabel, L"Fine");
    EXPECT_EQ(d->mNoButton->mLabel, L"CANCEL");
}

TEST(DialogTest, ButtonsSitAlongTheBottomInsideTheInsets) {
    auto d = MakeDialog(Dialog::BUTTONS_YES_NO);
    // The 400 pixel wide dialog less two 24 pixel insets leaves 352: two buttons of 172 with 8
    // between them, so the second starts at 24 + 172 + 8 = 204. Their bottom, 176, stays 24 above
    // the dialog's height of 200.
    EXPECT_EQ(d->mYesButton->Bounds(), Rect(24, 152, 172, 24));
    EXPECT_EQ(d->mNoButton->Bounds(), Rect(204, 152, 172, 24));
    auto f = MakeDialog(Dialog::BUTTONS_FOOTER);
    EXPECT_EQ(f->mYesButton->Bounds(), Rect(24, 152, 352, 24));
}

TEST(DialogTest, ClicksAndKeysAnswerTheListenerWhileEverythingBehindIsBlocked) {
    Screen s;
    Log boardLog;
    RecordingWidget board("board", &boardLog, 0, 0, 1024, 768);
    s.mManager.AddChild(&board);
    s.mManager.FocusOn(&board);
    RecordingDialogListener listener;
    auto d = MakeDialog(Dialog::BUTTONS_YES_NO);
    d->mDialogListener = &listener;
    board.AddChild(d.get());
    // Adding the dialog anywhere in the tree makes it the base modal widget and takes the focus
    // from the board.
    EXPECT_EQ(s.mManager.mBaseModalWidget, d.get());
    EXPECT_EQ(s.mManager.mFocusWidget, d.get());

    boardLog.clear();
    // The point 10, 10 is outside the dialog, and the board gets no press while the dialog is
    // modal.
    s.Click(10, 10);
    EXPECT_TRUE(Filter(boardLog, "board:press").empty());

    s.Click(100 + 204 + 5, 100 + 152 + 5);  // NO
    EXPECT_EQ(listener.mLog, (Log{"pressed 42/1001", "released 42/1001"}));
    EXPECT_EQ(d->mResult, 1001);

    listener.mLog.clear();
    s.mManager.FocusOn(d.get());
    // RETURN answers with the yes button, 1000, and ESCAPE with the no button, 1001, each as a
    // press followed by a release.
    s.Key(KEYCODE_RETURN);
    s.Key(KEYCODE_ESCAPE);
    EXPECT_EQ(listener.mLog, (Log{"pressed 42/1000", "released 42/1000", "pressed 42/1001",
                                  "released 42/1001"}));

    // Taking the dialog out ends modality and gives the focus back to the board.
    board.RemoveChild(d.get());
    EXPECT_EQ(s.mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(s.mManager.mFocusWidget, &board);
    s.Click(10, 10);
    EXPECT_FALSE(Filter(boardLog, "board:press").empty());
    s.mManager.RemoveAllChildren();
}

TEST(DialogTest, WaitForResultRunsTheLoopUntilAnswered) {
    Screen s;
    auto d = MakeDialog(Dialog::BUTTONS_OK_CANCEL);
    // Outside a tree there is no loop to run, so the answer is NO_RESULT at once.
    EXPECT_EQ(d->WaitForResult(), Dialog::NO_RESULT);  // not in a tree
    s.mManager.AddChild(d.get());
    int steps = 0;
    // mModalStep runs once per turn of the loop, and returning true keeps the loop going. The
    // third turn clicks 130, 260, which lies inside the OK button (24..196 by 152..176 within the
    // dialog), and that ends the wait.
    s.mManager.mModalStep = [&] {
        if (++steps == 3) s.Click(100 + 30, 100 + 160);  // OK
        return true;
    };
    EXPECT_EQ(d->WaitForResult(), Dialog::ID_OK);
    EXPECT_EQ(steps, 3);

    auto other = MakeDialog(Dialog::BUTTONS_OK_CANCEL);
    s.mManager.AddChild(other.get());
    // A step that returns false ends the wait without an answer.
    s.mManager.mModalStep = [] { return false; };  // the application is shutting down
    EXPECT_EQ(other->WaitForResult(), Dialog::NO_RESULT);
    s.mManager.RemoveAllChildren();
}

} // namespace
} // namespace Fen::Test
