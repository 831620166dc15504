// How the manager routes mouse and keys: hit search, hover, press/drag/release, modal
// widgets, disabled widgets, focus and Tab, click counts and the window-to-screen mapping.
#include <gtest/gtest.h>

#include "framework/widgets/ButtonWidget.h"
#include "platform/KeyCodes.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

// Children are kept back to front by priority, so high ends up in front of everything even though
// it was added first. child lies at 180..219, partly outside front's 100..199. Each case names the
// widget expected at x, y and the point in that widget's own coordinates.
TEST(InputRouting, HitSearchHonoursOrderInsetsPixelsAndFlags) {
    Screen s;
    RecordingWidget back("back", nullptr, 0, 0, 400, 400);
    RecordingWidget front("front", nullptr, 100, 100, 100, 100);
    RecordingWidget child("child", nullptr, 80, 80, 40, 40);  // sticks out of front
    RecordingWidget high("high", nullptr, 300, 300, 50, 50);
    high.mPriority = 10;
    RecordingWidget low("low", nullptr, 300, 300, 50, 50);
    front.AddChild(&child);
    s.mManager.AddChild(&high);  // added first, still in front
    s.mManager.AddChild(&back);
    s.mManager.AddChild(&front);
    s.mManager.AddChild(&low);

    struct Case {
        const char* name;
        std::function<void()> setup;
        int x, y;
        const char* hit;
        Point local;
    };
    const Case cases[] = {
        {"topmost wins", [] {}, 150, 150, "front", {50, 50}},
        {"children before their parent, even outside it", [] {}, 190, 190, "child", {10, 10}},
        {"higher priority in front", [] {}, 310, 310, "high", {10, 10}},
        {"insets shrink the hit area", [&] { front.mMouseInsets = Insets(10, 10, 10, 10); },
         105, 105, "back", {105, 105}},
        {"a pixel test may let the point through", [&] { front.mHitTest = [](int x, int) { return x >= 50; }; },
         120, 150, "back", {120, 150}},
        {"not mouse-visible, but its children are", [&] { front.mMouseVisible = false; },
         150, 150, "back", {150, 150}},
        {"not mouse-visible, but its children are (child)", [&] { front.mMouseVisible = false; },
         185, 185, "child", {5, 5}},
        {"disabled takes its subtree along", [&] { front.mDisabled = true; }, 185, 185, "back", {185, 185}},
        {"hidden takes its subtree along", [&] { front.mVisible = false; }, 185, 185, "back", {185, 185}},
        {"a modifier without allow-mouse hides the subtree",
         [&] { front.mFlagsMod = FlagsMod(0, WIDGETFLAGS_ALLOW_MOUSE); }, 185, 185, "back", {185, 185}},
        {"outside everything", [] {}, 700, 700, "", {0, 0}},
    };
    // All cases share one tree and several of them change front, so front's mouse settings are
    // reset before each setup runs.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        front.mMouseInsets = Insets();
        front.mHitTest = nullptr;
        front.mMouseVisible = true;
        front.mDisabled = false;
        front.mVisible = true;
        front.mFlagsMod = FlagsMod();
        tc.setup();
        Point local;
        Widget* w = s.mManager.WidgetAt(tc.x, tc.y, &local);
        // A miss maps to the empty name, which the last case expects; its local point is then
        // expected to read 0,0.
        EXPECT_EQ(w ? static_cast<RecordingWidget*>(w)->mName : "", tc.hit);
        EXPECT_EQ(local, tc.local);
    }
    // The widgets are detached here while still alive, since they are destroyed before s.
    s.mManager.RemoveAllChildren();
}

// Positive counts arrive as button 0 and negative ones as button 1, with the count passed on; 3
// becomes button 2 with count 1. mLastDownButtonId uses its own numbering: -1 for negative counts,
// 2 for 3, and 1 otherwise.
TEST(InputRouting, ClickCountsMapToButtonAndCount) {
    struct Case {
        int count;
        const char* press;
        const char* release;
    };
    const Case cases[] = {
        {1, "w:press 5,5 b0 n1", "w:release 5,5 b0 n1"},
        {2, "w:press 5,5 b0 n2", "w:release 5,5 b0 n1"},
        {-1, "w:press 5,5 b1 n-1", "w:release 5,5 b1 n-1"},
        {-2, "w:press 5,5 b1 n-2", "w:release 5,5 b1 n-1"},
        {3, "w:press 5,5 b2 n1", "w:release 5,5 b2 n1"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.count);
        Screen s;
        Log log;
        RecordingWidget w("w", &log, 10, 10, 20, 20);
        s.mManager.AddChild(&w);
        // Hovering first puts w under the pointer, and the log is then cleared of that enter and
        // move.
        s.Move(15, 15);
        log.clear();
        // A double press is followed by a single-count release of the same sign, as Screen::Click
        // does.
        const int up = tc.count == 2 ? 1 : tc.count == -2 ? -1 : tc.count;
        s.Press(15, 15, tc.count);
        s.Release(15, 15, up);
        // The two-argument release comes first, then the four-argument one.
        EXPECT_EQ(log, (Log{tc.press, "w:up 5,5", tc.release}));
        EXPECT_EQ(s.mManager.mLastDownButtonId, tc.count < 0 ? -1 : tc.count == 3 ? 2 : 1);
        s.mManager.RemoveChild(&w);
    }
}

TEST(InputRouting, LetterboxedWindowPixelsMapToTheLogicalScreen) {
    Screen s;
    Log log;
    RecordingWidget corner("tl", &log, 0, 0, 10, 10);
    RecordingWidget far("br", &log, 1014, 758, 10, 10);
    s.mManager.AddChild(&corner);
    s.mManager.AddChild(&far);
    // A 1280 x 800 window shows the 4:3 picture in a 1066 x 800 column from x = 107.
    s.mManager.SetMouseRects(Rect(107, 0, 1066, 800), Rect(0, 0, 1024, 768));
    struct Case {
        int wx, wy, lx, ly;
    };
    // Each case agrees with x = (wx - 107) * 1024 / 1066 and y = wy * 768 / 800 in integer
    // division, which rounds toward zero. For example, 640 gives 533 * 1024 / 1066 = 512, and 50
    // gives -57 * 1024 / 1066 = -54, not -55. A window point left of the picture maps to a
    // negative logical x instead of being dropped.
    const Case cases[] = {{107, 0, 0, 0}, {640, 400, 512, 384}, {1172, 799, 1023, 767}, {50, 10, -54, 9}};
    for (const auto& tc : cases) {
        EXPECT_EQ(s.mManager.MapMouse(tc.wx, tc.wy), Point(tc.lx, tc.ly)) << tc.wx << "," << tc.wy;
    }
    // 112,5 maps to 4,4, inside tl. 1170,797 maps to 1021,765, which is 7,7 in br at 1014,758.
    s.Click(112, 5);
    s.Click(1170, 797);
    EXPECT_EQ(Filter(log, "tl:press"), (Log{"tl:press 4,4 b0 n1"}));
    EXPECT_EQ(Filter(log, "br:press"), (Log{"br:press 7,7 b0 n1"}));
    s.mManager.RemoveAllChildren();
}

// The hand callback fires only on changes: true on entering b, which has mShowsHand, and false on
// leaving it. Moves report coordinates local to the hovered widget, so 210,10 reaches b as 10,10.
TEST(InputRouting, HoverFollowsThePointerAndTheHandCursorWithIt) {
    Screen s;
    Log log;
    std::vector<bool> hand;
    s.mManager.mOnHandCursor = [&](bool on) { hand.push_back(on); };
    RecordingWidget a("a", &log, 0, 0, 100, 100), b("b", &log, 200, 0, 100, 100);
    b.mShowsHand = true;
    s.mManager.AddChild(&a);
    s.mManager.AddChild(&b);
    s.Move(10, 10);
    s.Move(10, 10);  // no change: no second move
    s.Move(210, 10);
    s.Move(500, 500);
    EXPECT_EQ(log, (Log{"a:enter", "a:move 10,10", "a:leave", "b:enter", "b:move 10,10", "b:leave"}));
    EXPECT_EQ(hand, (std::vector<bool>{true, false}));

    s.Move(210, 10);
    // Removing the hovered b ends its hover, and the hand goes off with it.
    s.mManager.RemoveChild(&b);  // the hand goes with it
    EXPECT_EQ(hand, (std::vector<bool>{true, false, true, false}));
    // After OnMouseOutside no widget is hovered.
    s.mManager.OnMouseOutside();
    EXPECT_EQ(s.mManager.mOverWidget, nullptr);
    s.mManager.RemoveAllChildren();
}

// IsButtonDown needs both the press and the pointer on the button, while mIsDown tracks the press
// alone. Releasing off the button clears mIsDown without a released call.
TEST(InputRouting, PressDragOffAndReleaseOutsideDoesNotClick) {
    Screen s;
    Log log;
    RecordingButtonListener listener(&log);
    ButtonWidget button(7, &listener);
    button.SetBounds(100, 100, 80, 30);
    s.mManager.AddChild(&button);

    s.Move(110, 110);
    s.Press(110, 110);
    EXPECT_TRUE(button.IsButtonDown());
    s.Move(300, 300);  // a drag while held
    EXPECT_FALSE(button.IsButtonDown());
    EXPECT_TRUE(button.mIsDown);
    s.Release(300, 300);
    EXPECT_FALSE(button.mIsDown);
    EXPECT_EQ(log, (Log{"benter 7", "pressed 7 n1", "bleave 7"}));

    // Dragging back in before letting go does click.
    log.clear();
    s.Move(110, 110);
    s.Press(110, 110);
    s.Move(300, 300);
    // Moving back onto the held button re-enters it, so the release there reports released.
    s.Move(120, 115);
    s.Release(120, 115);
    EXPECT_EQ(log, (Log{"benter 7", "pressed 7 n1", "bleave 7", "benter 7", "released 7 n1"}));
    s.mManager.RemoveChild(&button);
}

// While a is pressed, moves go to a as drags in a's own coordinates, even over b. Crossing out and
// back logs leave after the drag and enter after the drag.
TEST(InputRouting, DragGoesToThePressedWidgetOnly) {
    Screen s;
    Log log;
    RecordingWidget a("a", &log, 0, 0, 100, 100), b("b", &log, 100, 0, 100, 100);
    s.mManager.AddChild(&a);
    s.mManager.AddChild(&b);
    s.Move(50, 50);
    s.Press(50, 50);
    log.clear();
    s.Move(150, 50);
    s.Move(60, 40);
    EXPECT_EQ(log, (Log{"a:drag 150,50", "a:leave", "a:drag 60,40", "a:enter"}));
    // A press in empty space pins nobody; moves there are drags and hover nothing.
    s.Release(60, 40);
    // After the press in empty space, moving over b neither drags nor hovers it. The hover is
    // found again on release, which leaves b under the pointer.
    s.Move(500, 500);
    s.Press(500, 500);
    log.clear();
    s.Move(150, 50);
    EXPECT_TRUE(log.empty());
    s.Release(150, 50);
    EXPECT_EQ(s.mManager.mOverWidget, &b);
    s.mManager.RemoveAllChildren();
}

// A second press while the first is held goes to the pressed button, even though the pointer lies
// over other. Releasing the first button keeps the press; only the last release ends it, and the
// released call carries that release's count, -1.
TEST(InputRouting, TwoButtonsHeldReleaseOnlyWithTheLast) {
    Screen s;
    Log log;
    RecordingButtonListener listener(&log);
    ButtonWidget button(3, &listener);
    button.SetBounds(0, 0, 100, 100);
    RecordingWidget other("other", &log, 200, 0, 100, 100);
    s.mManager.AddChild(&button);
    s.mManager.AddChild(&other);
    s.Move(50, 50);
    s.Press(50, 50, 1);
    s.Press(250, 50, -1);  // lands on the pressed button, not on `other`
    EXPECT_EQ(s.mManager.mPressedWidget, &button);
    s.Release(250, 50, 1);
    EXPECT_TRUE(button.mIsDown);
    EXPECT_EQ(s.mManager.mPressedWidget, &button);
    // The pointer goes back onto the button before the last release, so it reports a click.
    s.Move(50, 50);
    s.Release(50, 50, -1);
    EXPECT_FALSE(button.mIsDown);
    EXPECT_EQ(s.mManager.mPressedWidget, nullptr);
    EXPECT_TRUE(Filter(log, "other:press").empty());
    EXPECT_EQ(Filter(log, "released"), (Log{"released 3 n-1"}));
    EXPECT_EQ(Filter(log, "pressed"), (Log{"pressed 3 n1", "pressed 3 n-1"}));
    s.mManager.RemoveAllChildren();
}

// dialog and behind are both inside board. overlay is a separate top-level widget added after
// board, so it stays reachable while dialog is modal.
TEST(InputRouting, ModalWidgetBlocksEverythingBehindIt) {
    Screen s;
    Log log;
    RecordingWidget board("board", &log, 0, 0, 1024, 768);
    RecordingWidget behind("behind", &log, 10, 10, 100, 30);
    RecordingWidget dialog("dialog", &log, 300, 300, 300, 200);
    RecordingWidget yes("yes", &log, 20, 150, 100, 30), no("no", &log, 180, 150, 100, 30);
    RecordingWidget overlay("overlay", &log, 900, 0, 100, 100);  // added after: in front
    board.AddChild(&behind);
    board.AddChild(&dialog);
    dialog.AddChild(&yes);
    dialog.AddChild(&no);
    s.mManager.AddChild(&board);
    s.mManager.AddChild(&overlay);
    for (Widget* w : {&behind, &yes, &no}) w->mWantsFocus = true;
    // The Tab ring leads out of the dialog on purpose.
    yes.mTabNext = &no;
    no.mTabNext = &behind;
    behind.mTabNext = &yes;
    yes.mTabPrev = &behind;
    no.mTabPrev = &yes;
    behind.mTabPrev = &no;

    // While dialog is modal, clicks on behind and on board reach no one, and overlay still gets
    // its press.
    s.mManager.PushModal(&dialog);
    log.clear();
    s.Click(20, 20);    // on `behind`
    s.Click(700, 700);  // on the board itself
    EXPECT_TRUE(log.empty()) << log.front();
    s.Click(950, 50);
    EXPECT_FALSE(Filter(log, "overlay:press").empty());

    // 330,460 is on yes, since dialog starts at 300,300 and yes spans 320..419 by 450..479. The
    // click focuses yes because it wants focus.
    s.Click(330, 460);
    EXPECT_EQ(s.mManager.mFocusWidget, &yes);
    s.Key(KEYCODE_TAB);
    EXPECT_EQ(s.mManager.mFocusWidget, &no);
    // Tab from no names behind, which is outside the modal dialog, so behind's own mTabNext, yes,
    // is taken instead.
    s.Key(KEYCODE_TAB);
    EXPECT_EQ(s.mManager.mFocusWidget, &yes);  // `behind` skipped
    // Shift+Tab from yes follows mTabPrev to behind, skips it the same way, and lands on behind's
    // mTabPrev, no.
    s.Chord(KEYCODE_SHIFT, KEYCODE_TAB);
    EXPECT_EQ(s.mManager.mFocusWidget, &no);

    s.mManager.PopModal(&dialog);
    // After the pop, behind at 10,10 gets the click at 20,20 as local 10,10.
    s.Click(20, 20);
    EXPECT_EQ(Filter(log, "behind:press"), (Log{"behind:press 10,10 b0 n1"}));
    s.mManager.RemoveAllChildren();
}

// Pushing a modal that board lies behind sends board its leave before its blur. The pop gives the
// focus back first, then re-enters board and reports the last pointer position, 10,10.
TEST(InputRouting, PushingAModalTakesHoverAndFocusFromBehind) {
    Screen s;
    Log log;
    RecordingWidget board("board", &log, 0, 0, 1024, 768);
    RecordingWidget dialog("dialog", &log, 300, 300, 100, 100);
    s.mManager.AddChild(&board);
    s.mManager.FocusOn(&board);
    s.Move(10, 10);
    s.mManager.AddChild(&dialog);
    log.clear();
    s.mManager.PushModal(&dialog);
    EXPECT_EQ(log, (Log{"board:leave", "board:blur"}));
    log.clear();
    s.mManager.PopModal(&dialog);
    EXPECT_EQ(log, (Log{"board:focus", "board:enter", "board:move 10,10"}));
    s.mManager.RemoveAllChildren();
}

// top covers a corner of under. Deactivating top while it is hovered hands the hover to under at
// once.
TEST(InputRouting, DisabledWidgetsGetNothingButTheUpOfTheirPress) {
    Screen s;
    Log log;
    RecordingWidget under("under", &log, 0, 0, 300, 300);
    RecordingWidget top("top", &log, 0, 0, 100, 100);
    top.mWantsFocus = true;
    s.mManager.AddChild(&under);
    s.mManager.AddChild(&top);

    s.Move(50, 50);
    log.clear();
    top.SetInactive(true);  // hovered: it leaves, the widget below is found
    EXPECT_EQ(log, (Log{"top:leave", "under:enter", "under:move 50,50"}));

    log.clear();
    // The click at 50,50 falls through the inactive top to under.
    s.Click(50, 50);
    EXPECT_TRUE(Filter(log, "top:").empty());
    EXPECT_FALSE(Filter(log, "under:press").empty());

    top.SetInactive(false);
    s.Move(60, 60);
    s.Press(60, 60);
    EXPECT_EQ(s.mManager.mFocusWidget, &top);
    // top is deactivated after taking the focus and the press. Keys, chars, the wheel and the drag
    // are all withheld from it, but the press still ends with both release calls at 70,70, and
    // nothing else reaches top, not even a blur.
    top.SetInactive(true);
    log.clear();
    s.mManager.OnKeyPress(KEYCODE_SPACE);
    s.mManager.OnChar(L'x');
    s.mManager.OnMouseWheel(1);
    s.Move(70, 70);
    s.Release(70, 70);
    EXPECT_EQ(Filter(log, "top:"), (Log{"top:up 70,70", "top:release 70,70 b0 n1"}));
    s.mManager.RemoveAllChildren();
}

TEST(InputRouting, CtrlTabBelongsToTheDefaultTabWidget) {
    Screen s;
    Log log;
    RecordingWidget focus("focus", &log, 0, 0, 100, 100);
    RecordingWidget next("next", &log, 200, 0, 100, 100);
    RecordingWidget tabber("tabber", &log, 400, 0, 100, 100);
    focus.mTabNext = &next;
    for (Widget* w : {&focus, &next, &tabber}) s.mManager.AddChild(w);
    s.mManager.FocusOn(&focus);
    // focus has a Tab successor, and tabber is set as the manager's default Tab widget.
    s.mManager.mDefaultTab = &tabber;
    log.clear();

    s.mManager.OnKeyPress(KEYCODE_CONTROL);
    s.mManager.OnKeyPress(KEYCODE_TAB);
    s.mManager.OnChar(L'\t');
    s.mManager.OnKeyRelease(KEYCODE_TAB);
    s.mManager.OnKeyRelease(KEYCODE_CONTROL);
    EXPECT_EQ(s.mManager.mFocusWidget, &focus);  // Ctrl+Tab does not move the focus
    // The log shows the key codes passed: 17 for Control and 9 for Tab. With Control held, the Tab
    // char goes to tabber instead of moving the focus, and focus hears no key-up for Tab.
    EXPECT_EQ(log, (Log{"focus:key 17", "focus:key 9", "tabber:char 9", "focus:keyup 17"}));

    // A plain Tab does.
    s.mManager.OnKeyPress(KEYCODE_TAB);
    s.mManager.OnChar(L'\t');
    // The focus has already moved when the char arrives, so next, not focus, receives char 9.
    EXPECT_EQ(s.mManager.mFocusWidget, &next);
    EXPECT_EQ(Filter(log, "next:"), (Log{"next:focus", "next:char 9"}));
    s.mManager.RemoveAllChildren();
}

TEST(InputRouting, ApplicationFocusLossDropsPressAndKeys) {
    Screen s;
    Log log;
    RecordingButtonListener listener(&log);
    ButtonWidget button(1, &listener);
    button.SetBounds(0, 0, 100, 100);
    RecordingWidget field("field", &log, 200, 0, 100, 100);
    s.mManager.AddChild(&button);
    s.mManager.AddChild(&field);
    s.mManager.FocusOn(&field);
    s.mManager.OnKeyPress(KEYCODE_SHIFT);
    s.Move(50, 50);
    // Before the loss, field holds the focus with Shift held, and the button is pressed.
    s.Press(50, 50);
    log.clear();

    // Losing application focus releases held keys to the focused widget before blurring it, and
    // ends the press without a click.
    s.mManager.OnFocusLost();
    EXPECT_EQ(log, (Log{"field:keyup 16", "field:blur"}));
    EXPECT_FALSE(s.mManager.IsKeyDown(KEYCODE_SHIFT));
    EXPECT_EQ(s.mManager.mPressedWidget, nullptr);
    EXPECT_FALSE(button.mIsDown);
    s.Release(50, 50);  // the up arrives after the window came back: no click
    // Regaining application focus gives the focus back to field.
    s.mManager.OnFocusGained();
    EXPECT_EQ(Filter(log, "released"), Log{});
    EXPECT_EQ(log.back(), "field:focus");
    s.mManager.RemoveAllChildren();
}

// A press inside the popup keeps the popup and reaches it. A press outside removes it from the
// manager and clears mPopupCommandWidget, and that press is still delivered to the board beneath.
TEST(InputRouting, PopupCommandWidgetClosesOnAPressOutside) {
    Screen s;
    Log log;
    RecordingWidget board("board", &log, 0, 0, 1024, 768);
    RecordingWidget popup("popup", &log, 100, 100, 50, 50);
    s.mManager.AddChild(&board);
    s.mManager.SetPopupCommandWidget(&popup);
    s.Click(120, 120);
    EXPECT_TRUE(s.mManager.HasChild(&popup));
    EXPECT_FALSE(Filter(log, "popup:press").empty());
    s.Click(500, 500);
    EXPECT_FALSE(s.mManager.HasChild(&popup));
    EXPECT_EQ(s.mManager.mPopupCommandWidget, nullptr);
    EXPECT_FALSE(Filter(log, "board:press").empty());
    s.mManager.RemoveAllChildren();
}

// mLastInputUpdateCount keeps the number of UpdateFrame calls seen at the latest input, mouse or
// key. It reads 0 before any input, 5 after the move that follows five updates, and 7 after the
// key that follows two more.
TEST(InputRouting, InputRecordsTheUpdateCount) {
    Screen s;
    s.Updates(5);
    EXPECT_EQ(s.mManager.mLastInputUpdateCount, 0);
    s.Move(1, 1);
    EXPECT_EQ(s.mManager.mLastInputUpdateCount, 5);
    s.Updates(2);
    s.mManager.OnKeyPress(KEYCODE_SPACE);
    EXPECT_EQ(s.mManager.mLastInputUpdateCount, 7);
}

// Three updates pass while the button is held on it, two off it while still held, and one after
// release; only the three on it produce held calls.
TEST(InputRouting, HeldButtonTellsItsListenerEveryUpdateWhileOnIt) {
    Screen s;
    Log log;
    RecordingButtonListener listener(&log);
    ButtonWidget button(4, &listener);
    button.SetBounds(0, 0, 100, 100);
    s.mManager.AddChild(&button);
    s.Move(10, 10);
    s.Press(10, 10);
    s.Updates(3);
    s.Move(300, 300);
    s.Updates(2);
    s.Release(300, 300);
    s.Updates(1);
    EXPECT_EQ(Filter(log, "held").size(), 3u);
    s.mManager.RemoveAllChildren();
}

} // namespace
} // namespace Fen::Test
