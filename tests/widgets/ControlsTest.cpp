// The framework's controls driven through the manager as a user would: slider, scrollbar,
// list, text field and checkbox.
#include <gtest/gtest.h>

#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/Slider.h"
#include "platform/KeyCodes.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

// A little script of mouse steps at x (or y) positions: 'm' move, 'p' left press,
// 'r' right press, 'd' drag (move while held), 'u' release, 'c' click, 'n' n updates.
struct Step {
    // One of the letters listed above; 'u' ignores at, and 'n' reads it as a number of updates.
    char op;
    int at;
};

// Turns each at into a point on the control's middle line. It keeps last, the position of the
// latest 'm', 'd', 'p' or 'c', so that 'u' releases where the pointer is rather than at its own
// at, which is why the cases write {'u', 0}. Button 1 is the left button and -1 the right one.
void Play(Screen& s, const std::vector<Step>& steps, bool vertical) {
    int last = 0;
    // An x of 5 is the middle of the 10 pixel wide scrollbar, and a y of 10 the middle of the 20
    // pixel high slider.
    auto xy = [&](int v) { return vertical ? std::pair{5, v} : std::pair{v, 10}; };
    for (const Step& st : steps) {
        auto [x, y] = xy(st.at);
        switch (st.op) {
        case 'm': case 'd': s.Move(x, y); last = st.at; break;
        case 'p': s.Move(x, y); s.Press(x, y, 1); last = st.at; break;
        // A right click leaves last alone, so a later 'u' still releases at the earlier left
        // position.
        case 'r': s.Move(x, y); s.Press(x, y, -1); s.Release(x, y, -1); break;
        case 'u': { auto [lx, ly] = xy(last); s.Release(lx, ly, 1); break; }
        case 'c': s.Click(x, y); last = st.at; break;
        case 'n': s.Updates(st.at); break;
        }
    }
}

// Both listeners append to one vector in call order; the control id is dropped, since each case
// has one control.
class ValueLog : public SliderListener, public ScrollListener {
public:
    void OnSliderChanged(int, double v) override { mValues.push_back(v); }
    void OnScrolled(int, double v) override { mValues.push_back(v); }
    std::vector<double> mValues;
};

TEST(Controls, SliderFollowsDragAndTrackClicks) {
    // told lists every value the listener got, in order; value is the final GetValue.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double value;
        std::vector<double> told;
    };
    // 112 wide with a 12 pixel thumb: 100 pixels of travel.
    const Case cases[] = {
        {"a track click centres the thumb on the pointer", {{'c', 62}}, 0.56, {0.56}},
        {"the thumb follows a drag from where it was taken", {{'p', 5}, {'d', 55}, {'u', 0}}, 0.5, {0.5}},
        {"a track click goes on as a drag", {{'p', 62}, {'d', 82}, {'u', 0}}, 0.76, {0.56, 0.76}},
        {"dragging past either end clamps", {{'p', 5}, {'d', 500}, {'d', -50}, {'u', 0}}, 0.0, {1.0, 0.0}},
        {"taking the thumb without moving tells nobody", {{'c', 6}}, 0.0, {}},
        {"the right button does nothing", {{'r', 62}}, 0.0, {}},
        {"a plain move does nothing", {{'m', 62}, {'m', 90}}, 0.0, {}},
    };
    // The value is the thumb's left edge over the 100 pixels of travel. A track click at 62
    // centres the 12 pixel thumb there, so the left edge is 56 and the value 0.56; dragging on to
    // 82 moves it 20 more, to 0.76. A thumb taken at 5 (5 pixels into it) and dragged to 55 has
    // its left edge at 50, giving 0.5. A click at 6 lands on the thumb at 0 and moves nothing, so
    // nothing is told.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Screen s;
        ValueLog told;
        Slider slider(nullptr, nullptr, 9, &told);
        slider.SetBounds(0, 0, 112, 20);
        s.mManager.AddChild(&slider);
        Play(s, tc.steps, false);
        EXPECT_DOUBLE_EQ(slider.GetValue(), tc.value);
        // The size is asserted first so that the indexing below stays inside told.mValues.
        ASSERT_EQ(told.mValues.size(), tc.told.size());
        for (size_t i = 0; i < tc.told.size(); ++i) EXPECT_DOUBLE_EQ(told.mValues[i], tc.told[i]);
        // Every script ends with the button up, so no case may leave a drag open.
        EXPECT_FALSE(slider.mDragging);
        // The slider is destroyed before the screen, so it is taken out of the manager first.
        s.mManager.RemoveAllChildren();
    }
}

// The thumb's top is 10 + value / 15 * 60, where 15 is the range less the page. At value 0 the
// thumb covers 10..30, so a track press at 60 pages by 5. Held at 80, it pages to 10 (thumb at
// 50..70) and then to 15 (70..90), where the thumb covers the pointer and paging stops. A thumb
// drag of 30 pixels is 30 / 60 * 15 = 7.5. A held down arrow gives no repeat within 34 updates and
// two within 40, and none while the pointer is off it.
TEST(Controls, ScrollbarStepsPagesDragsAndRepeats) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double value;
        std::vector<double> told;
    };
    // 10 x 100: arrows 10 high, track 10..90; range 20, page 5: thumb 20 high, 60 of travel.
    const Case cases[] = {
        {"down arrow steps", {{'c', 95}}, 1, {1}},
        {"up arrow at the top stays", {{'c', 5}}, 0, {}},
        {"an arrow held repeats after a delay", {{'p', 95}, {'n', 34}, {'u', 0}}, 1, {1}},
        {"an arrow held longer repeats steadily", {{'p', 95}, {'n', 40}, {'u', 0}}, 3, {1, 2, 3}},
        {"an arrow held with the pointer off it waits", {{'p', 95}, {'d', 300}, {'n', 40}, {'u', 0}}, 1, {1}},
        {"a track click pages towards the pointer", {{'c', 60}}, 5, {5}},
        {"the track held pages until the thumb reaches the pointer",
         {{'p', 80}, {'n', 60}, {'u', 0}}, 15, {5, 10, 15}},
        {"the thumb follows a drag", {{'p', 15}, {'d', 45}, {'u', 0}}, 7.5, {7.5}},
        {"dragging the thumb clamps", {{'p', 15}, {'d', 300}, {'u', 0}}, 15, {15}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Screen s;
        ValueLog told;
        ScrollbarWidget bar(4, &told);
        bar.SetBounds(0, 0, 10, 100);
        bar.SetMaxValue(20);
        bar.SetPageSize(5);
        s.mManager.AddChild(&bar);
        Play(s, tc.steps, true);
        EXPECT_DOUBLE_EQ(bar.GetValue(), tc.value);
        // An exact vector comparison: every expected value here is a whole number or a half, which
        // a double holds exactly.
        EXPECT_EQ(told.mValues, tc.told);
        s.mManager.RemoveAllChildren();
    }
}

// The range less the page is the most the value can be. 12 fits under 20 - 5, but once the page
// grows to 10 the cap is 10; with a range of 4 under a page of 10 the cap is 0.
TEST(Controls, ScrollbarRangeClampsTheValue) {
    ScrollbarWidget bar(1, nullptr);
    bar.SetBounds(0, 0, 10, 100);
    bar.SetMaxValue(20);
    bar.SetPageSize(5);
    bar.SetValue(12);
    bar.SetPageSize(10);  // now at most 10
    EXPECT_DOUBLE_EQ(bar.GetValue(), 10);
    bar.SetMaxValue(4);   // nothing to scroll: a full-length thumb
    EXPECT_DOUBLE_EQ(bar.GetValue(), 0);
    EXPECT_EQ(bar.ThumbHeight(), bar.TrackHeight());
}

// A from or to of -1 means no line is hilited; count is the click count given to Click, which a
// right click reports as -1.
class ListLog : public ListListener {
public:
    void OnListClicked(int id, int index, int count) override {
        mLog.push_back("click " + std::to_string(id) + " " + std::to_string(index) + " n" + std::to_string(count));
    }
    void OnListHiliteChanged(int, int from, int to) override {
        mLog.push_back("hilite " + std::to_string(from) + ">" + std::to_string(to));
    }
    Log mLog;
};

TEST(Controls, ListHilitesSelectsAndScrolls) {
    struct Case {
        const char* name;
        std::function<void(Screen&, ListWidget&)> act;
        Log told;
        int selected;
        double position;
    };
    // 200 x 100 with 20 pixel lines: five of the ten lines show.
    const Case cases[] = {
        {"a click selects the line", [](Screen& s, ListWidget&) { s.Click(50, 45); },
         {"hilite -1>2", "click 6 2 n1"}, 2, 0},
        {"double and right clicks keep their counts", [](Screen& s, ListWidget&) {
             s.Click(50, 45, 2);
             s.Click(50, 5, -1);
         }, {"hilite -1>2", "click 6 2 n2", "hilite 2>0", "click 6 0 n-1"}, 0, 0},
        {"the hilite follows the pointer and leaves with it", [](Screen& s, ListWidget&) {
             s.Move(50, 5);
             s.Move(50, 15);
             s.Move(50, 25);
             s.Move(500, 25);
         }, {"hilite -1>0", "hilite 0>1", "hilite 1>-1"}, -1, 0},
        {"the wheel scrolls and clicks follow", [](Screen& s, ListWidget& list) {
             s.mManager.FocusOn(&list);
             s.mManager.OnMouseWheel(-1);
             // A press alone gives both the hilite and the click; no release is needed.
             s.Press(50, 5);
         }, {"hilite -1>3", "click 6 3 n1"}, 3, 3},
        {"scrolling stops at the last page", [](Screen& s, ListWidget& list) {
             s.mManager.FocusOn(&list);
             s.mManager.OnMouseWheel(-5);
         }, {}, -1, 5},
        {"below the last line is no line", [](Screen& s, ListWidget& list) {
             list.RemoveAll();
             list.AddLine(L"only");
             s.Click(50, 90);
         }, {}, -1, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Screen s;
        ListLog told;
        ListWidget list(6, &told);
        list.mItemHeight = 20;
        list.SetBounds(0, 0, 200, 100);
        for (int i = 0; i < 10; ++i) list.AddLine(L"line" + std::to_wstring(i));
        s.mManager.AddChild(&list);
        tc.act(s, list);
        EXPECT_EQ(told.mLog, tc.told);
        // -1 means nothing is selected.
        EXPECT_EQ(list.mSelectIndex, tc.selected);
        EXPECT_DOUBLE_EQ(list.mPosition, tc.position);
        s.mManager.RemoveAllChildren();
    }
}

// Ten lines with five showing give a range of 5. The bar's down arrow steps the list to 1, a wheel
// notch on the list moves it 3 more to 4, and the bar follows; an eleventh line raises the range
// to 6.
TEST(Controls, ListAndItsScrollbarMoveTogether) {
    Screen s;
    ListWidget list(1, nullptr);
    list.mItemHeight = 20;
    list.SetBounds(0, 0, 200, 100);
    ScrollbarWidget bar(2, nullptr);
    bar.SetBounds(200, 0, 10, 100);
    for (int i = 0; i < 10; ++i) list.AddLine(L"x");
    list.SetScrollbar(&bar);
    s.mManager.AddChild(&list);
    s.mManager.AddChild(&bar);
    EXPECT_DOUBLE_EQ(bar.MaxScroll(), 5);
    s.Click(205, 95);  // down arrow
    EXPECT_DOUBLE_EQ(list.mPosition, 1);
    s.mManager.FocusOn(&list);
    s.mManager.OnMouseWheel(-1);
    EXPECT_DOUBLE_EQ(bar.GetValue(), 4);
    list.AddLine(L"a", true);  // sorted in before the "x" lines
    EXPECT_EQ(list.GetLineIndex(L"a"), 0);
    EXPECT_DOUBLE_EQ(bar.MaxScroll(), 6);
    // The bar, declared after the list, is destroyed first, so the list lets go of it here.
    list.SetScrollbar(nullptr);
    s.mManager.RemoveAllChildren();
}

// AllowChar and AllowText let the field ask before a character or a whole new text goes in; an
// mMaxText of -1 means no limit. Narrow copies each wide character into one char, which leaves the
// ASCII text used here as it is.
class EditLog : public EditListener {
public:
    void OnEditTextChanged(int, const std::wstring& t) override { mLog.push_back("changed " + Narrow(t)); }
    void OnEditEnter(int, const std::wstring& t) override { mLog.push_back("enter " + Narrow(t)); }
    bool AllowChar(int, wchar_t ch) override { return !mNoDigits || !(ch >= L'0' && ch <= L'9'); }
    bool AllowText(int, const std::wstring& t) override { return mMaxText < 0 || int(t.size()) <= mMaxText; }
    static std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
    Log mLog;
    bool mNoDigits = false;
    int mMaxText = -1;
};

// Each case builds a new scene, so the clipboard starts as "zz" and the field is empty and
// focused.
struct EditScene {
    Screen s;
    EditLog told;
    EditWidget edit{5, &told};
    std::wstring clipboard = L"zz";
    EditScene() {
        FixedFont font;
        edit.SetFont(&font);
        edit.SetBounds(0, 0, 200, 20);
        s.mManager.AddChild(&edit);
        s.mManager.FocusOn(&edit);
        // The clipboard hooks are static and so shared by every EditWidget; they capture this,
        // which is why the destructor clears them.
        EditWidget::sGetClipboard = [this] { return clipboard; };
        EditWidget::sSetClipboard = [this](const std::wstring& t) { clipboard = t; };
    }
    ~EditScene() {
        EditWidget::sGetClipboard = nullptr;
        EditWidget::sSetClipboard = nullptr;
        s.mManager.RemoveAllChildren();
    }
    void Key(int key) { s.Key(key); }
    void Shift(int key) { s.Chord(KEYCODE_SHIFT, key); }
    void Ctrl(int key) { s.Chord(KEYCODE_CONTROL, key); }
    // x of the gap before character i (6 pixel characters after a 4 pixel inset).
    static int At(int i) { return 4 + 6 * i; }
};

TEST(Controls, EditFieldTypingAndEditing) {
    struct Case {
        const char* name;
        std::function<void(EditScene&)> act;
        std::wstring text;
        int cursor;
        std::wstring selected;
    };
    const Case cases[] = {
        {"typing inserts at the cursor", [](EditScene& e) {
             e.s.Type(L"ac");
             // LEFT moves the cursor from 2 to 1, between a and c.
             e.Key(KEYCODE_LEFT);
             e.s.Type(L"b");
         }, L"abc", 2, L""},
        {"backspace and delete", [](EditScene& e) {
             e.s.Type(L"abcd");
             e.Key(KEYCODE_LEFT);
             // After LEFT the cursor is at 3, so BACK removes c, leaving abd with the cursor at 2;
             // HOME then DELETE removes a.
             e.Key(KEYCODE_BACK);
             e.Key(KEYCODE_HOME);
             e.Key(KEYCODE_DELETE);
         }, L"bd", 0, L""},
        {"backspace at the start and delete at the end do nothing", [](EditScene& e) {
             e.s.Type(L"ab");
             // The cursor is at the end after typing, so DELETE finds nothing after it.
             e.Key(KEYCODE_DELETE);
             e.Key(KEYCODE_HOME);
             e.Key(KEYCODE_BACK);
         }, L"ab", 0, L""},
        {"shift with arrows selects, typing replaces", [](EditScene& e) {
             e.s.Type(L"abcd");
             e.Shift(KEYCODE_LEFT);
             e.Shift(KEYCODE_LEFT);
             // The two shifted LEFTs select cd; X replaces it and leaves the cursor just after
             // itself, at 3.
             e.s.Type(L"X");
         }, L"abX", 3, L""},
        {"shift with home and end", [](EditScene& e) {
             e.s.Type(L"abcd");
             e.Key(KEYCODE_LEFT);
             e.Shift(KEYCODE_HOME);
         }, L"abcd", 0, L"abc"},
        {"an arrow without shift collapses the selection", [](EditScene& e) {
             e.s.Type(L"abcd");
             e.Shift(KEYCODE_HOME);
             // With abcd selected from the cursor at 0, RIGHT puts the cursor at the selection's
             // end, 4, rather than one step on.
             e.Key(KEYCODE_RIGHT);
         }, L"abcd", 4, L""},
        {"backspace removes the selection", [](EditScene& e) {
             e.s.Type(L"abcd");
             e.Shift(KEYCODE_LEFT);
             e.Shift(KEYCODE_LEFT);
             e.Key(KEYCODE_BACK);
         }, L"ab", 2, L""},
        {"the maximum length refuses more", [](EditScene& e) {
             e.edit.mMaxChars = 3;
             e.s.Type(L"abcd");
         }, L"abc", 3, L""},
        {"the listener may refuse a change", [](EditScene& e) {
             e.told.mMaxText = 2;
             // AllowText refuses the three-character text, so c is not inserted.
             e.s.Type(L"abc");
         }, L"ab", 2, L""},
        {"the listener may refuse characters", [](EditScene& e) {
             e.told.mNoDigits = true;
             e.s.Type(L"a1b2");
         }, L"ab", 2, L""},
        {"control characters and ctrl chords do not type", [](EditScene& e) {
             // Return, backspace and tab arrive as typed characters and none of them inserts or
             // deletes anything; an x typed while control is held is not inserted either.
             e.s.Type(L"a\r\b\t");
             e.s.mManager.OnKeyPress(KEYCODE_CONTROL);
             e.s.Type(L"x");
             e.s.mManager.OnKeyRelease(KEYCODE_CONTROL);
         }, L"a", 1, L""},
        {"ctrl A, C and V copy and paste", [](EditScene& e) {
             e.s.Type(L"abc");
             e.Ctrl('A');
             e.Ctrl('C');
             e.Key(KEYCODE_END);
             e.Ctrl('V');
         }, L"abcabc", 6, L""},
        {"ctrl X cuts", [](EditScene& e) {
             e.s.Type(L"abc");
             e.Shift(KEYCODE_LEFT);
             // SHIFT LEFT selected c, so the cut leaves ab and puts c on the clipboard; pasting it
             // at HOME gives cab with the cursor after it, at 1.
             e.Ctrl('X');
             e.Key(KEYCODE_HOME);
             e.Ctrl('V');
         }, L"cab", 1, L""},
        {"paste respects the maximum length and stops at a line end", [](EditScene& e) {
             e.edit.mMaxChars = 4;
             e.clipboard = L"12\n34";
             e.s.Type(L"a");
             // The first paste stops at the line end and adds 12, making a12; the second has room
             // for only one more character under the limit of 4, so it adds 1.
             e.Ctrl('V');
             e.Ctrl('V');
         }, L"a121", 4, L""},
        {"a masked field does not copy", [](EditScene& e) {
             e.edit.mPasswordChar = L'*';
             e.s.Type(L"abc");
             e.Ctrl('A');
             // With a mask character set, CTRL C leaves the clipboard at zz, which the paste then
             // appends.
             e.Ctrl('C');
             e.Key(KEYCODE_END);
             e.Ctrl('V');
         }, L"abczz", 5, L""},
        {"a click places the cursor at the nearest gap", [](EditScene& e) {
             e.s.Type(L"hello world");
             // At(2) + 2 is 18, and gap 2 at 16 is nearer than gap 3 at 22.
             e.s.Click(EditScene::At(2) + 2, 10);
         }, L"hello world", 2, L""},
        {"a drag selects", [](EditScene& e) {
             e.s.Type(L"hello world");
             e.s.Move(EditScene::At(2), 10);
             e.s.Press(EditScene::At(2), 10);
             // At(5) - 2 is 32, nearer gap 5 at 34 than gap 4 at 28, so the selection runs from 2
             // to 5.
             e.s.Move(EditScene::At(5) - 2, 10);
             e.s.Release(EditScene::At(5) - 2, 10);
         }, L"hello world", 5, L"llo"},
        {"shift-click extends", [](EditScene& e) {
             e.s.Type(L"hello world");
             e.s.Click(EditScene::At(1), 10);
             e.s.mManager.OnKeyPress(KEYCODE_SHIFT);
             // Shift held keeps the anchor at 1 from the first click and moves the cursor to 4.
             e.s.Click(EditScene::At(4), 10);
             e.s.mManager.OnKeyRelease(KEYCODE_SHIFT);
         }, L"hello world", 4, L"ell"},
        {"a double click selects a word", [](EditScene& e) {
             e.s.Type(L"hello world");
             // A count of 2 at x 52, inside world, selects the word and puts the cursor at its
             // end, 11.
             e.s.Click(EditScene::At(8), 10, 2);
         }, L"hello world", 11, L"world"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new scene per case, so no hook, limit or mask carries over from one case to the next.
        EditScene e;
        tc.act(e);
        EXPECT_EQ(e.edit.GetText(), tc.text);
        EXPECT_EQ(e.edit.mCursorPos, tc.cursor);
        EXPECT_EQ(e.edit.SelectedText(), tc.selected);
    }
}

TEST(Controls, EditFieldTellsItsListener) {
    EditScene e;
    e.told.mMaxText = 2;
    // Typing abc tells only a and ab, since AllowText refuses the third character; BACK tells a,
    // RETURN tells the current text, and SetText tells nothing.
    e.s.Type(L"abc");
    e.Key(KEYCODE_BACK);
    e.Key(KEYCODE_RETURN);
    e.edit.SetText(L"quiet");  // a program's change is not the user's
    EXPECT_EQ(e.told.mLog, (Log{"changed a", "changed ab", "changed a", "enter a"}));
}

TEST(Controls, EditFieldMasksAndScrollsItsText) {
    EditScene e;
    e.edit.mPasswordChar = L'*';
    e.s.Type(L"secret");
    // One mask character is shown for each character of text.
    EXPECT_EQ(e.edit.DisplayText(), L"******");
    e.edit.mPasswordChar = 0;
    // 192 pixels show 32 characters; the text scrolls to keep the cursor in view.
    e.edit.SetText(std::wstring(40, L'x'));
    // 200 pixels less 4 on each side leave 192, which is 32 six-pixel characters; keeping the
    // cursor at the end of 40 characters in view makes the first shown character 40 - 32 = 8.
    EXPECT_EQ(e.edit.mLeftPos, 8);
    e.Key(KEYCODE_HOME);
    EXPECT_EQ(e.edit.mLeftPos, 0);
}

TEST(Controls, CheckboxTogglesOnLeftPressOnly) {
    class Told : public CheckboxListener {
    public:
        void OnCheckboxChanged(int id, bool on) override { mLog.push_back(std::to_string(id) + (on ? " on" : " off")); }
        Log mLog;
    } told;
    Screen s;
    Checkbox box(nullptr, nullptr, 8, &told);
    box.SetBounds(0, 0, 20, 20);
    s.mManager.AddChild(&box);
    // A left click turns the box on, the right click after it is ignored, and the next left click
    // turns it off; SetChecked then changes the state without telling the listener.
    s.Click(5, 5);
    s.Click(5, 5, -1);
    s.Click(5, 5);
    box.SetChecked(true);  // quietly
    EXPECT_EQ(told.mLog, (Log{"8 on", "8 off"}));
    EXPECT_TRUE(box.IsChecked());
    // The box is destroyed before the screen, so it is removed from the manager first.
    s.mManager.RemoveAllChildren();
}

} // namespace
} // namespace Fen::Test
