// The tree itself: ordering by priority, the update walk, dirty marking, and what the
// manager forgets when a widget leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

std::vector<std::string> Names(const WidgetContainer& c) {
    std::vector<std::string> names;
    // Every child is cast to RecordingWidget, so this is only used on containers that hold nothing
    // else.
    for (Widget* w : c.mChildren) names.push_back(static_cast<RecordingWidget*>(w)->mName);
    return names;
}

using Names_t = std::vector<std::string>;

// mChildren runs back to front, grouped by priority with the highest last. The reorder calls move
// a widget only within its own priority band.
TEST(WidgetTree, ChildrenStayOrderedByPriorityThroughEveryReorder) {
    Screen s;
    RecordingWidget a("a", nullptr), b("b", nullptr), c("c", nullptr), top("top", nullptr);
    top.mPriority = 5;
    s.mManager.AddChild(&top);
    s.mManager.AddChild(&a);
    s.mManager.AddChild(&b);
    s.mManager.AddChild(&c);
    EXPECT_EQ(Names(s.mManager), (Names_t{"a", "b", "c", "top"}));

    s.mManager.RaiseToTop(&a);  // top of its own priority band only
    EXPECT_EQ(Names(s.mManager), (Names_t{"b", "c", "a", "top"}));
    s.mManager.LowerToBottom(&top);  // may not go below lower priorities
    EXPECT_EQ(Names(s.mManager), (Names_t{"b", "c", "a", "top"}));
    s.mManager.LowerToBottom(&a);
    EXPECT_EQ(Names(s.mManager), (Names_t{"a", "b", "c", "top"}));
    // PlaceBehind(c, b) puts c just before b, and PlaceInFront(a, b) puts a just after b.
    s.mManager.PlaceBehind(&c, &b);
    EXPECT_EQ(Names(s.mManager), (Names_t{"a", "c", "b", "top"}));
    s.mManager.PlaceInFront(&a, &b);
    EXPECT_EQ(Names(s.mManager), (Names_t{"c", "b", "a", "top"}));
    s.mManager.PlaceInFront(&a, &top);  // clamped to its band
    EXPECT_EQ(Names(s.mManager), (Names_t{"c", "b", "a", "top"}));
    // Changing the priority re-sorts at once: b, now 9, moves to the end.
    b.SetPriority(9);
    EXPECT_EQ(Names(s.mManager), (Names_t{"c", "a", "top", "b"}));

    RecordingWidget stranger("x", nullptr);
    s.mManager.RaiseToTop(&stranger);  // not a child: ignored
    // Removing a widget that is not a child changes nothing either.
    s.mManager.RemoveChild(&stranger);
    EXPECT_EQ(Names(s.mManager), (Names_t{"c", "a", "top", "b"}));
    EXPECT_TRUE(s.mManager.HasChild(&a));
    EXPECT_FALSE(s.mManager.HasChild(&stranger));
}

TEST(WidgetTree, AttachPropagatesAndRemovalNeverDeletes) {
    Screen s;
    auto parent = std::make_unique<RecordingWidget>("p", nullptr, 100, 50, 200, 200);
    auto child = std::make_unique<RecordingWidget>("c", nullptr, 10, 20, 50, 50);
    parent->AddChild(child.get());
    // Until the parent joins the manager the child has no manager. After that it has one, and its
    // screen position adds up the offsets: 100 + 10 and 50 + 20.
    EXPECT_EQ(child->mWidgetManager, nullptr);
    s.mManager.AddChild(parent.get());
    EXPECT_EQ(child->mWidgetManager, &s.mManager);
    EXPECT_EQ(child->ScreenPos(), Point(110, 70));

    // Removing the parent clears the manager throughout its subtree but leaves the parent link in
    // place.
    s.mManager.RemoveChild(parent.get());
    EXPECT_EQ(child->mWidgetManager, nullptr);
    EXPECT_EQ(child->mParent, parent.get());  // the subtree stays whole

    // A widget deleted while in a tree takes itself out first.
    s.mManager.AddChild(parent.get());
    // child's destructor runs while child is in parent, and parent's list is empty afterwards.
    child.reset();
    EXPECT_TRUE(parent->mChildren.empty());
    s.mManager.RemoveChild(parent.get());
}

TEST(WidgetTree, RefusesToAddAWidgetIntoItsOwnSubtree) {
    RecordingWidget a("a", nullptr), b("b", nullptr);
    a.AddChild(&b);
    // a is already b's parent, so adding a under b would make a loop. The call is refused and
    // neither widget changes.
    b.AddChild(&a);
    EXPECT_EQ(a.mParent, nullptr);
    EXPECT_TRUE(b.mChildren.empty());
}

// What a widget's update does to its siblings while the walk is at it.
struct WalkCase {
    const char* name;
    std::function<void(Widget& parent, RecordingWidget& a, RecordingWidget& b,
                       RecordingWidget& c, RecordingWidget& d)> actionOfA;
    Names_t updated;
};

TEST(WidgetTree, UpdateWalkSurvivesChildrenChangingUnderIt) {
    // Removing the next sibling skips it, and removing the current one does not skip what follows.
    // A child added mid-walk is still updated in this pass, raising a does not update it twice,
    // and removing everything ends the walk.
    const WalkCase cases[] = {
        {"A removes the next sibling", [](Widget& p, auto&, auto& b, auto&, auto&) { p.RemoveChild(&b); },
         {"a", "c"}},
        {"A removes itself", [](Widget& p, auto& a, auto&, auto&, auto&) { p.RemoveChild(&a); },
         {"a", "b", "c"}},
        {"A removes itself and the next", [](Widget& p, auto& a, auto& b, auto&, auto&) {
             p.RemoveChild(&a);
             p.RemoveChild(&b);
         }, {"a", "c"}},
        {"A adds a child at the top", [](Widget& p, auto&, auto&, auto&, auto& d) { p.AddChild(&d); },
         {"a", "b", "c", "d"}},
        {"A raises itself to the top", [](Widget& p, auto& a, auto&, auto&, auto&) { p.RaiseToTop(&a); },
         {"a", "b", "c"}},
        {"A removes everything", [](Widget& p, auto&, auto&, auto&, auto&) { p.RemoveAllChildren(); },
         {"a"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Screen s;
        Log log;
        RecordingWidget parent("p", nullptr);
        RecordingWidget a("a", &log), b("b", &log), c("c", &log), d("d", &log);
        parent.AddChild(&a);
        parent.AddChild(&b);
        parent.AddChild(&c);
        s.mManager.AddChild(&parent);
        bool done = false;
        // done makes the action one-shot, so it runs once however often a is updated.
        a.mOnUpdate = [&] {
            if (done) return;
            done = true;
            tc.actionOfA(parent, a, b, c, d);
        };
        s.Updates(1);
        Names_t updated;
        for (const auto& e : Filter(log, "")) {
            // Entries ending in :update are updates. Names here are single letters, so the first
            // character names the widget.
            if (e.size() > 7 && e.substr(e.size() - 7) == ":update") updated.push_back(e.substr(0, 1));
        }
        EXPECT_EQ(updated, tc.updated);
        s.mManager.RemoveChild(&parent);
    }
}

TEST(WidgetTree, FlagModifiersSteerTheUpdateWalk) {
    Screen s;
    Log log;
    RecordingWidget box("box", &log), inner("in", &log);
    box.AddChild(&inner);
    s.mManager.AddChild(&box);
    s.Updates(2);
    // Two updates reach inner twice and count 2 in box's mUpdateCounter.
    EXPECT_EQ(Filter(log, "in:update").size(), 2u);
    EXPECT_EQ(box.mUpdateCounter, 2);

    log.clear();
    // FlagsMod's first argument adds flags and the second removes them, as with ALLOW_MOUSE in the
    // routing tests. Here updating is turned off and dirty marking on, so neither box nor inner
    // logs an update, yet inner is dirty again.
    box.mFlagsMod = FlagsMod(WIDGETFLAGS_MARK_DIRTY, WIDGETFLAGS_UPDATE);
    inner.mDirty = false;
    s.Updates(1);
    EXPECT_TRUE(log.empty());  // no update below the box...
    EXPECT_TRUE(inner.mDirty);  // ...but marked dirty at every update
    s.mManager.RemoveChild(&box);
}

// Five top-level widgets of equal priority, in add order back, mid, over, apart, small. back lies
// under mid and over, over overlaps mid's lower right, small lies within mid, and apart touches
// nothing.
struct DirtyScene {
    Screen s;
    RecordingWidget back{"back", nullptr, 0, 0, 400, 400};
    RecordingWidget mid{"mid", nullptr, 100, 100, 200, 200};
    RecordingWidget over{"over", nullptr, 250, 250, 100, 100};  // overlaps mid
    RecordingWidget apart{"apart", nullptr, 800, 600, 50, 50};
    RecordingWidget small{"small", nullptr, 150, 150, 20, 20};  // over mid, inside it
    DirtyScene() {
        for (Widget* w : {(Widget*)&back, (Widget*)&mid, (Widget*)&over, (Widget*)&apart, (Widget*)&small}) {
            s.mManager.AddChild(w);
        }
        // New widgets start dirty, so the scene is cleaned before each case acts.
        Clean();
    }
    ~DirtyScene() { s.mManager.RemoveAllChildren(); }
    void Clean() {
        for (Widget* w : s.mManager.mChildren) w->mDirty = false;
    }
    std::string Dirty() {
        std::string out;
        for (Widget* w : s.mManager.mChildren) {
            if (w->mDirty) out += (out.empty() ? "" : " ") + static_cast<RecordingWidget*>(w)->mName;
        }
        return out;
    }
};

// Invalidate marks the widget and every later sibling that overlaps it, never earlier ones: mid
// dirties over and small but not back, and over dirties nothing else because small is apart from
// it. InvalidateWithUnderlay, and mHasAlpha on a plain invalidate, also mark what lies beneath,
// stopping at an opaque sibling that covers the area: small's underlay is mid, and it reaches back
// only when mid has transparencies.
TEST(WidgetTree, DirtyMarkingReachesWhatIsDrawnOverAndUnder) {
    struct Case {
        const char* name;
        std::function<void(DirtyScene&)> act;
        const char* dirty;
    };
    const Case cases[] = {
        {"later overlapping siblings", [](DirtyScene& d) { d.mid.Invalidate(); }, "mid over small"},
        {"nothing under a plain invalidate", [](DirtyScene& d) { d.over.Invalidate(); }, "over"},
        {"underlay stops at an opaque cover",
         [](DirtyScene& d) { d.small.InvalidateWithUnderlay(); }, "mid over small"},
        {"underlay goes on through a transparent one", [](DirtyScene& d) {
             d.mid.mHasTransparencies = true;
             d.small.InvalidateWithUnderlay();
         }, "back mid over small"},
        {"a widget with alpha always redraws its underlay", [](DirtyScene& d) {
             d.small.mHasAlpha = true;
             d.small.Invalidate();
         }, "mid over small"},
        {"hidden siblings are left alone", [](DirtyScene& d) {
             d.over.mVisible = false;
             d.mid.Invalidate();
         }, "mid small"},
        {"hiding uncovers the area", [](DirtyScene& d) { d.over.SetShown(false); }, "back mid over small"},
        {"moving redraws what it now covers up", [](DirtyScene& d) { d.apart.MoveTo(120, 120); },
         "apart small"},
        {"moving uncovers the old place", [](DirtyScene& d) { d.small.MoveTo(600, 600); },
         "mid over small"},
        {"a nested child marks its top-level ancestor", [](DirtyScene& d) {
             RecordingWidget child("child", nullptr, 0, 0, 10, 10);
             d.apart.AddChild(&child);
             d.Clean();
             child.Invalidate();
             d.apart.RemoveChild(&child);
         }, "apart"},
    };
    // Hiding over marks back and mid beneath it, and small through mid. Moving small away dirties
    // mid at its old place but not back. Moving apart onto 120..169 dirties small above it but not
    // mid below it. A nested child marks only its top-level ancestor among these.
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        DirtyScene d;
        tc.act(d);
        EXPECT_EQ(d.Dirty(), tc.dirty);
    }
}

TEST(WidgetTree, LeavingTheTreeClearsEveryReferenceTheManagerHeld) {
    Screen s;
    Log log;
    RecordingWidget board("board", &log, 0, 0, 1024, 768);
    RecordingWidget panel("panel", &log, 100, 100, 300, 300);
    RecordingWidget field("field", &log, 10, 10, 100, 20);
    RecordingWidget dialog("dialog", &log, 200, 0, 50, 50);
    field.mWantsFocus = true;
    panel.AddChild(&field);
    panel.AddChild(&dialog);
    board.AddChild(&panel);
    s.mManager.AddChild(&board);
    // On screen, field sits at 110..209 by 110..129, so the press at 115,115 focuses it and pins
    // it. dialog, a sibling in the same panel, is pushed as modal.
    s.mManager.mDefaultTab = &field;

    s.Move(115, 115);
    s.Press(115, 115);
    EXPECT_EQ(s.mManager.mFocusWidget, &field);
    EXPECT_EQ(s.mManager.mPressedWidget, &field);
    s.mManager.PushModal(&dialog);
    EXPECT_EQ(s.mManager.mBaseModalWidget, &dialog);

    // Removing panel from board drops every manager reference into that subtree at once and clears
    // field's own state. The hover is found again as board, which is still under 115,115.
    board.RemoveChild(&panel);
    EXPECT_EQ(s.mManager.mFocusWidget, nullptr);
    EXPECT_EQ(s.mManager.mPressedWidget, nullptr);
    EXPECT_EQ(s.mManager.mOverWidget, &board);  // recomputed under the pointer
    EXPECT_EQ(s.mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(s.mManager.mDefaultTab, nullptr);
    EXPECT_TRUE(s.mManager.mModalStack.empty());
    EXPECT_FALSE(field.mHasFocus || field.mIsDown || field.mIsOver);

    // The release of that press reaches nobody.
    log.clear();
    // The press was forgotten, so its release reaches nothing in field.
    s.Release(115, 115);
    EXPECT_TRUE(Filter(log, "field:").empty());
    s.mManager.RemoveChild(&board);
}

TEST(WidgetTree, ModalStackRestoresFocusAndSurvivesOutOfOrderPops) {
    Screen s;
    Log log;
    RecordingWidget board("board", &log, 0, 0, 1024, 768);
    RecordingWidget first("first", &log, 100, 100, 100, 100);
    RecordingWidget second("second", &log, 300, 100, 100, 100);
    s.mManager.AddChild(&board);
    s.mManager.FocusOn(&board);
    s.mManager.AddChild(&first);
    // Pushing first takes the focus from board, and FocusOn cannot hand the focus to a widget
    // behind the modal.
    s.mManager.PushModal(&first);
    EXPECT_EQ(s.mManager.mFocusWidget, nullptr);  // the board is behind it now
    s.mManager.FocusOn(&board);
    EXPECT_EQ(s.mManager.mFocusWidget, nullptr);  // and cannot take the focus back
    s.mManager.AddChild(&second);
    s.mManager.PushModal(&second);

    s.mManager.PopModal(&first);  // not the top: the stack closes the gap
    EXPECT_EQ(s.mManager.mBaseModalWidget, &second);
    s.mManager.PopModal(&first);  // never pushed any more: ignored
    // Popping the last modal clears the base and restores the focus held before the first push,
    // board.
    s.mManager.PopModal(&second);
    EXPECT_EQ(s.mManager.mBaseModalWidget, nullptr);
    EXPECT_EQ(s.mManager.mFocusWidget, &board);
    s.mManager.RemoveAllChildren();
}

} // namespace
} // namespace Fen::Test
