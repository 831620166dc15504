/*
 * Keeps the widget tree: each container holds its children in a std::list sorted by priority from
 * back to front, and runs the recursive update, draw and palette walks over them. Every walk over
 * children goes through ChildWalk, which registers a cursor on the container; EraseChild moves any
 * cursor sitting on the erased child, so handlers called during a walk may remove or reorder
 * children. Dirty marking works on two levels: AddDirtyArea hands a screen rectangle to the
 * manager, while the Flag* and InvalidateSiblings* helpers set mDirty on the changed widget, its
 * ancestors and the siblings drawn over or under it. Every reordering call erases the child,
 * reinserts it through InsertByPriority, invalidates it and asks the manager to recheck the mouse.
 */
#include "framework/widgets/WidgetContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Fen {

namespace {

// Widgets are taken as opaque unless they say otherwise.
bool IsOpaque(const Widget* w) { return !w->mHasTransparencies && !w->mHasAlpha; }

// Plain edge comparisons. It is used to find the opaque sibling below which nothing more needs
// redrawing.
bool RectContains(const Rect& outer, const Rect& inner) {
    return inner.mX >= outer.mX && inner.mY >= outer.mY && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

} // namespace

// --- child walks -------------------------------------------------------------------------

WidgetContainer::ChildWalk::ChildWalk(WidgetContainer* c) : mContainer(c) {
    // The new cursor starts at the first child and is pushed onto the container's chain, so nested
    // walks over the same container each have their own entry.
    mCursor.mIt = c->mChildren.begin();
    mCursor.mPrev = c->mCursors;
    c->mCursors = &mCursor;
}

WidgetContainer::ChildWalk::~ChildWalk() {
    // The chain is searched rather than popped at the head, so the unlink is correct even when
    // this walk is not the latest one.
    ChildCursor** p = &mContainer->mCursors;
    while (*p && *p != &mCursor) p = &(*p)->mPrev;
    if (*p) *p = mCursor.mPrev;
}

Widget* WidgetContainer::ChildWalk::Next() {
    // The first call returns the first child without stepping. After EraseChild has already moved
    // the cursor (mChanged), the child now under it is returned instead of skipped. For example,
    // in A, B, C with the walk on B, removing B moves the cursor to C, and the next call returns
    // C.
    if (mStarted && !mCursor.mChanged && mCursor.mIt != mContainer->mChildren.end()) ++mCursor.mIt;
    mStarted = true;
    mCursor.mChanged = false;
    return mCursor.mIt == mContainer->mChildren.end() ? nullptr : *mCursor.mIt;
}

WidgetList::iterator WidgetContainer::EraseChild(WidgetList::iterator it) {
    // Every cursor resting on the erased element is moved on before the erase, so no walk is left
    // holding an invalid list iterator.
    for (ChildCursor* c = mCursors; c; c = c->mPrev) {
        if (c->mIt == it) {
            ++c->mIt;
            c->mChanged = true;
        }
    }
    return mChildren.erase(it);
}

// Children stay sorted by priority (higher in front). `desired` is honoured when it lies
// inside w's priority band, otherwise the nearest end of that band is used.
void WidgetContainer::InsertByPriority(Widget* w, WidgetList::iterator desired) {
    // lo is the first child with a priority >= w's, and hi is the first with a priority greater
    // than w's. Because the list is sorted, [lo, hi] is the band where w may sit. For example,
    // with priorities 0, 1, 1, 2 and w at 1, lo = 1 and hi = 3. A desired end() (4) clamps to 3,
    // in front of the other 1s, and begin() (0) clamps to 1.
    const size_t none = size_t(-1);
    size_t lo = none, hi = none, d = none, i = 0;
    for (auto it = mChildren.begin();; ++it, ++i) {
        // Checked before the end test, so a desired end() gets the index size.
        if (it == desired) d = i;
        if (it == mChildren.end()) break;
        if (lo == none && (*it)->mPriority >= w->mPriority) lo = i;
        if (hi == none && (*it)->mPriority > w->mPriority) hi = i;
    }
    const size_t size = i;
    if (lo == none) lo = size;
    if (hi == none) hi = size;
    if (d == none) d = size;
    auto pos = mChildren.begin();
    std::advance(pos, std::clamp(d, lo, hi));
    mChildren.insert(pos, w);
}

WidgetContainer::~WidgetContainer() {
    // Children outlive us only as orphans; they are never deleted here.
    while (!mChildren.empty()) {
        Widget* c = mChildren.front();
        mChildren.pop_front();
        // The subtree is detached from the manager before the parent link is cleared.
        if (c->mWidgetManager) c->DetachFromManager(c->mWidgetManager);
        c->mParent = nullptr;
    }
    // Walks still running over this container are set to end(), so their next Next() returns null.
    for (ChildCursor* c = mCursors; c; c = c->mPrev) c->mIt = mChildren.end();
}

Rect WidgetContainer::Bounds() const { return Rect(mX, mY, mWidth, mHeight); }

bool WidgetContainer::Overlaps(const WidgetContainer* other) const {
    // Null gives false.
    return other && Bounds().Intersects(other->Bounds());
}

bool WidgetContainer::IsAncestorOf(const WidgetContainer* w) const {
    // The walk starts at w's parent, so a container is not its own ancestor; null gives false.
    for (const WidgetContainer* c = w ? w->mParent : nullptr; c; c = c->mParent) {
        if (c == this) return true;
    }
    return false;
}

// --- children ----------------------------------------------------------------------------

void WidgetContainer::AddChild(Widget* w) {
    // A widget that is already a child is ignored, so its place in the list is left as it is.
    if (!w || w == this || w->mParent == this) return;
    // Refusing this keeps the tree free of cycles.
    if (w->IsAncestorOf(this)) {
        std::fprintf(stderr, "Widget tree: refused to add a widget into its own subtree\n");
        return;
    }
    // Leaving the old parent invalidates the old area and detaches the widget there before it
    // joins this list.
    if (w->mParent) w->mParent->RemoveChild(w);
    InsertByPriority(w, mChildren.end());
    w->mParent = this;
    // A handler called during the attach may move the widget elsewhere; the invalidation and mouse
    // recheck are then skipped here.
    if (mWidgetManager) w->AttachToManager(mWidgetManager);
    if (w->mParent != this) return;  // an attach handler moved it on
    w->Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

void WidgetContainer::RemoveChild(Widget* w) {
    if (!w || w->mParent != this) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it == mChildren.end()) return;
    // Captured before the detach handlers run, since they may take this container out of the tree.
    WidgetManager* manager = mWidgetManager;
    // Done while the widget is still attached and listed, since AddDirtyArea needs the manager and
    // the sibling marking needs its list position.
    w->InvalidateWithUnderlay();
    if (w->mWidgetManager) w->DetachFromManager(w->mWidgetManager);
    // Detach handlers may have reordered the list.
    it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it != mChildren.end()) EraseChild(it);
    w->mParent = nullptr;
    if (manager) manager->RecheckMouse();
}

bool WidgetContainer::HasChild(const Widget* w) const {
    return w && std::find(mChildren.begin(), mChildren.end(), w) != mChildren.end();
}

// Does nothing in the base; the manager overrides it.
void WidgetContainer::ForgetChild(Widget*) {}

void WidgetContainer::RemoveAllChildren(bool deleteThem, bool recursive) {
    while (!mChildren.empty()) {
        Widget* w = mChildren.front();
        RemoveChild(w);
        // If RemoveChild left the front child in place, it is erased here, so the loop always
        // makes progress.
        if (!mChildren.empty() && mChildren.front() == w) EraseChild(mChildren.begin());
        // Grandchildren are removed only after w has left this container; deletion comes last,
        // after both.
        if (recursive) w->RemoveAllChildren(deleteThem, true);
        if (deleteThem) delete w;
    }
}

void WidgetContainer::FocusOn(Widget*) {}

// Reinserting at end() puts w in front of every child of equal priority; it never passes a child
// of higher priority.
void WidgetContainer::RaiseToTop(Widget* w) {
    auto it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it == mChildren.end()) return;
    EraseChild(it);
    InsertByPriority(w, mChildren.end());
    w->Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

void WidgetContainer::LowerToBottom(Widget* w) {
    auto it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it == mChildren.end()) return;
    EraseChild(it);
    // begin() puts w behind every child of equal priority.
    InsertByPriority(w, mChildren.begin());
    w->Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

void WidgetContainer::PlaceBehind(Widget* w, Widget* ref) {
    // Both w and ref must be children, and w is erased before ref is looked up, so ref's position
    // is measured without w. w lands just before ref when ref is in w's band; otherwise it lands
    // at the nearest end of the band.
    if (w == ref || !HasChild(ref)) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it == mChildren.end()) return;
    EraseChild(it);
    InsertByPriority(w, std::find(mChildren.begin(), mChildren.end(), ref));
    w->Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

void WidgetContainer::PlaceInFront(Widget* w, Widget* ref) {
    if (w == ref || !HasChild(ref)) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it == mChildren.end()) return;
    EraseChild(it);
    // The desired position is just after ref, subject to the same band clamp.
    InsertByPriority(w, std::next(std::find(mChildren.begin(), mChildren.end(), ref)));
    w->Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

void WidgetContainer::SetChildPriority(Widget* w, int priority) {
    auto it = std::find(mChildren.begin(), mChildren.end(), w);
    if (it == mChildren.end()) {
        // A widget that is not a child only has its priority stored.
        if (w) w->mPriority = priority;
        return;
    }
    EraseChild(it);
    w->mPriority = priority;
    InsertByPriority(w, mChildren.end());
    w->Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

Point WidgetContainer::ScreenPos() const {
    Point p(mX, mY);
    // Every ancestor's offset is added, the root's own position included.
    for (const WidgetContainer* c = mParent; c; c = c->mParent) {
        p.mX += c->mX;
        p.mY += c->mY;
    }
    return p;
}

// --- dirty marking -----------------------------------------------------------------------

// Marks the visible siblings from `it` on (drawn later, so over `area`) that meet it.
void WidgetContainer::InvalidateSiblingsOver(WidgetList::iterator it, const Rect& area) {
    for (; it != mChildren.end(); ++it) {
        Widget* w = *it;
        // Skipping widgets that are already dirty ends the recursion, because each widget spreads
        // its area only once. A newly dirty translucent sibling also marks what lies under it, and
        // each newly dirty sibling passes its own rectangle to the siblings after it.
        if (!w->mVisible || w->mDirty || !w->Bounds().Intersects(area)) continue;
        w->mDirty = true;
        if (w->mHasAlpha) InvalidateSiblingsUnder(it, w->Bounds());
        InvalidateSiblingsOver(std::next(it), w->Bounds());
    }
}

// Marks the visible siblings before `it` (drawn earlier, so under `area`) that meet it,
// down to the first opaque one that covers the whole area.
void WidgetContainer::InvalidateSiblingsUnder(WidgetList::iterator it, const Rect& area) {
    Rect covered = area;
    // When the container has a size, the covered area is clipped to it. An opaque sibling that
    // fills the container's visible part then counts as covering everything.
    if (mWidth > 0 && mHeight > 0) covered = area.Intersection(Rect(0, 0, mWidth, mHeight));
    while (it != mChildren.begin()) {
        --it;
        Widget* w = *it;
        if (!w->mVisible || !w->Bounds().Intersects(area)) continue;
        bool coversAll = IsOpaque(w) && RectContains(w->Bounds(), covered);
        if (!w->mDirty) {
            w->mDirty = true;
            if (w->mHasAlpha) InvalidateSiblingsUnder(it, w->Bounds());
            InvalidateSiblingsOver(std::next(it), w->Bounds());
        }
        // Checked for siblings that were already dirty too: anything before an opaque sibling that
        // covers the area is hidden there.
        if (coversAll) break;
    }
}

void WidgetContainer::AddDirtyArea(const Rect& area) {
    WidgetManager* manager = mWidgetManager;
    if (!manager || area.IsEmpty()) return;
    Rect r = area;
    const WidgetContainer* c = this;
    // Offsets are summed up to the manager, and any hidden container on the way (this one
    // included) cancels the area. For example, (0,0,10,10) in a widget at (5,5) inside a panel at
    // (20,30) becomes (25,35,10,10).
    for (; c && c != manager; c = c->mParent) {
        if (!static_cast<const Widget*>(c)->mVisible) return;
        r.mX += c->mX;
        r.mY += c->mY;
    }
    // The chain never reached the manager, so nothing is recorded.
    if (c != manager) return;
    // An overlay is drawn unclipped, anywhere, and so is a widget that does not clip to its
    // rectangle: such a widget redraws the whole screen.
    if (this != manager && (static_cast<const Widget*>(this)->mHasOverlay || !mClip))
        r = Rect(0, 0, manager->mWidth, manager->mHeight);
    manager->InvalidateScreenRect(r);
}

void WidgetContainer::FlagChild(Widget* child) {
    // A translucent child takes the underlay route, so the siblings under it are marked too.
    if (child->mHasAlpha) {
        FlagChildWithUnderlay(child);
        return;
    }
    // The ancestors are flagged first, then the child, then the siblings drawn over it.
    FlagUp();
    child->mDirty = true;
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) InvalidateSiblingsOver(std::next(it), child->Bounds());
}

void WidgetContainer::FlagUp() {
    // The flagging recurses up to the root, which has no parent and is marked dirty as well.
    if (mParent) mParent->FlagChild(static_cast<Widget*>(this));
    mDirty = true;
}

void WidgetContainer::FlagChildWithUnderlay(Widget* child) {
    FlagUpWithUnderlay();
    child->mDirty = true;
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    InvalidateSiblingsUnder(it, child->Bounds());
    InvalidateSiblingsOver(std::next(it), child->Bounds());
}

void WidgetContainer::FlagUpWithUnderlay() {
    if (mParent) mParent->FlagChildWithUnderlay(static_cast<Widget*>(this));
    mDirty = true;
}

// The area to redraw is the widget's rectangle; whatever lies under or over it there is
// drawn again with it (see WidgetManager::DrawScreen), so the flags only tell who changed.
void WidgetContainer::Invalidate(Widget* child) {
    if (!child) return;
    child->AddDirtyArea(Rect(0, 0, child->mWidth, child->mHeight));
    FlagChild(child);
}

void WidgetContainer::Invalidate() {
    AddDirtyArea(Rect(0, 0, mWidth, mHeight));
    FlagUp();
}

void WidgetContainer::InvalidateRect(const Rect& area) {
    // Only the area is recorded; no dirty flags are set. A container that clips has the area cut
    // to its own rectangle.
    AddDirtyArea(mClip ? area.Intersection(Rect(0, 0, mWidth, mHeight)) : area);
}

void WidgetContainer::InvalidateWithUnderlay(Widget* child) {
    if (!child) return;
    child->AddDirtyArea(Rect(0, 0, child->mWidth, child->mHeight));
    FlagChildWithUnderlay(child);
}

void WidgetContainer::InvalidateWithUnderlay() {
    AddDirtyArea(Rect(0, 0, mWidth, mHeight));
    FlagUpWithUnderlay();
}

void WidgetContainer::InvalidateAll() {
    Invalidate();
    // Recursive, so every descendant gets both an area and its flags.
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) c->InvalidateAll();
}

// --- manager membership ------------------------------------------------------------------

void WidgetContainer::AttachToManager(WidgetManager* manager) {
    // The manager is set top-down, so a child's attach handler already sees this container
    // attached.
    mWidgetManager = manager;
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) c->AttachToManager(manager);
}

void WidgetContainer::DetachFromManager(WidgetManager* manager) {
    // Children are detached first, so their handlers still see this container attached; children
    // that are already detached are skipped.
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) {
        if (c->mWidgetManager) c->DetachFromManager(manager);
    }
    mWidgetManager = nullptr;
}

// --- update and draw walks ---------------------------------------------------------------

void WidgetContainer::UpdateSelf() {}

void WidgetContainer::UpdateTree(ModalFlags& flags) {
    WidgetManager* manager = mWidgetManager;
    if (!manager) return;
    const ModalFlags saved = flags;
    flags.Apply(mFlagsMod);
    const int f = flags.GetFlags();
    if (f & WIDGETFLAGS_MARK_DIRTY) Invalidate();
    // mLastManagerUpdate limits UpdateSelf to once per manager update count, even if the walk
    // reaches this widget twice in one frame.
    if ((f & WIDGETFLAGS_UPDATE) && mLastManagerUpdate != manager->mUpdateCount) {
        mLastManagerUpdate = manager->mUpdateCount;
        UpdateSelf();
    }
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) {
        // A child's update may take this container out of the tree; the rest of its children are
        // then left alone.
        if (mWidgetManager != manager) break;  // we were taken out of the tree on the way
        // mIsOver is not restored at the end of this method, so once the walk reaches the base
        // modal widget it stays set for the rest of the walk.
        if (c == manager->mBaseModalWidget) flags.mIsOver = true;
        c->UpdateTree(flags);
    }
    // Only the over and under flags are restored, so each sibling starts from the flags this
    // container inherited.
    flags.mOverFlags = saved.mOverFlags;
    flags.mUnderFlags = saved.mUnderFlags;
}

void WidgetContainer::UpdateSelfSmooth(float) {}

void WidgetContainer::UpdateTreeSmooth(ModalFlags& flags, float fraction) {
    WidgetManager* manager = mWidgetManager;
    if (!manager) return;
    const ModalFlags saved = flags;
    flags.Apply(mFlagsMod);
    const int f = flags.GetFlags();
    if (f & WIDGETFLAGS_MARK_DIRTY) Invalidate();
    // Unlike UpdateTree, there is no once-per-count guard; it runs on every call that has the
    // update flag.
    if (f & WIDGETFLAGS_UPDATE) UpdateSelfSmooth(fraction);
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) {
        if (mWidgetManager != manager) break;
        if (c == manager->mBaseModalWidget) flags.mIsOver = true;
        c->UpdateTreeSmooth(flags, fraction);
    }
    flags.mOverFlags = saved.mOverFlags;
    flags.mUnderFlags = saved.mUnderFlags;
}

void WidgetContainer::DrawSelf(Graphics&) {}

void WidgetContainer::DrawOnTop(Graphics&) {}

void WidgetContainer::DrawTree(ModalFlags& flags, Graphics& g) {
    const ModalFlags saved = flags;
    flags.Apply(mFlagsMod);
    const int f = flags.GetFlags();
    // The clip is set before DrawSelf and stays in force for the children.
    if (mClip && (f & WIDGETFLAGS_CLIP)) g.Clip(0, 0, mWidth, mHeight);
    if (f & WIDGETFLAGS_DRAW) {
        // The save and restore keep DrawSelf's graphics changes from reaching the children.
        g.SaveState();
        DrawSelf(g);
        g.RestoreState();
    }
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) {
        if (c->mVisible) {
            if (mWidgetManager && c == mWidgetManager->mBaseModalWidget) flags.mIsOver = true;
            if (OutsideClip(c, flags, g)) {
                SkipTree(c, flags);
                continue;
            }
            g.SaveState();
            // Each child draws in its own coordinates.
            g.Offset(float(c->mX), float(c->mY));
            c->DrawTree(flags, g);
            g.RestoreState();
        }
        // A hidden child is not drawn, but it is marked clean all the same.
        c->mDirty = false;
    }
    flags.mOverFlags = saved.mOverFlags;
    flags.mUnderFlags = saved.mUnderFlags;
}

// A child that clips to its rectangle and lies wholly outside the clip in force (the area
// being redrawn) draws nothing there.
bool WidgetContainer::OutsideClip(const Widget* c, const ModalFlags& flags, const Graphics& g) {
    // The test is only made for a child that clips and for unscaled graphics; anything else is
    // drawn.
    if (!c->mClip || !(c->mFlagsMod.Apply(flags.GetFlags()) & WIDGETFLAGS_CLIP)) return false;
    if (g.mScaleX != 1 || g.mScaleY != 1) return false;
    // One pixel of margin each way for the rounding of a fractional translation.
    const Rect r(int(std::floor(g.mTransX)) + c->mX - 1, int(std::floor(g.mTransY)) + c->mY - 1,
                 c->mWidth + 2, c->mHeight + 2);
    return !r.Intersects(g.GetClipRect());
}

// The walk of a child that is not drawn: its overlays are still asked for (they may reach
// into the area being drawn) and the dirty flags go, as after a draw.
void WidgetContainer::SkipTree(Widget* c, ModalFlags& flags) {
    const ModalFlags saved = flags;
    flags.Apply(c->mFlagsMod);
    // The overlay is still deferred when drawing is on, since it draws unclipped.
    if (c->mHasOverlay && c->mWidgetManager && (flags.GetFlags() & WIDGETFLAGS_DRAW))
        c->mWidgetManager->DeferOverlay(c, c->mPriority);
    c->mDirty = false;
    ChildWalk walk(c);
    while (Widget* k = walk.Next()) {
        if (k->mVisible) {
            // mIsOver is set exactly as in DrawTree, so the widgets drawn after this subtree see
            // the same state they would after a real draw.
            if (c->mWidgetManager && k == c->mWidgetManager->mBaseModalWidget) flags.mIsOver = true;
            SkipTree(k, flags);
        }
        k->mDirty = false;
    }
    flags.mOverFlags = saved.mOverFlags;
    flags.mUnderFlags = saved.mUnderFlags;
}

void WidgetContainer::PaletteChangedTree() {
    // The parent is notified before its children.
    PaletteChanged();
    ChildWalk walk(this);
    while (Widget* c = walk.Next()) c->PaletteChangedTree();
}

void WidgetContainer::PaletteChanged() {}

} // namespace Fen
