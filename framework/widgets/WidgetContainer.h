#pragma once
// Base of everything in the widget tree: a rectangle relative to the parent, children kept
// back to front by priority (the last child is topmost), dirty marking, and the update and
// draw walks that the widget manager starts at its root.
#include <list>

#include "framework/graphics/Rect.h"
#include "framework/widgets/FlagsMod.h"

namespace Fen {

class Graphics;
class Widget;
class WidgetManager;

using WidgetList = std::list<Widget*>;

class WidgetContainer {
public:
    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    // Children are not deleted (their owners do that); they are only unlinked.
    virtual ~WidgetContainer();

    virtual Rect Bounds() const;
    // Both rectangles are in the same parent's coordinates.
    virtual bool Overlaps(const WidgetContainer* other) const;
    // Inserted in front of every child of lower or equal priority. A widget that has a
    // parent is taken from it first.
    virtual void AddChild(Widget* w);
    // Unlinks w (it is never deleted here); ignored when w is not a child.
    virtual void RemoveChild(Widget* w);
    virtual bool HasChild(const Widget* w) const;
    // Manager only: drops every reference the manager holds to w.
    virtual void ForgetChild(Widget* w);
    virtual void RemoveAllChildren(bool deleteThem = false, bool recursive = false);
    // Manager only.
    virtual void FocusOn(Widget* w);
    virtual void RaiseToTop(Widget* w);
    virtual void InvalidateAll();
    virtual void LowerToBottom(Widget* w);
    virtual void PlaceBehind(Widget* w, Widget* ref);
    virtual void PlaceInFront(Widget* w, Widget* ref);
    // Gives w a new priority and moves it to the front of its new priority band.
    virtual void SetChildPriority(Widget* w, int priority);
    // Position of the top-left corner in screen coordinates.
    virtual Point ScreenPos() const;
    // Marks child dirty, and every later visible sibling drawn over it; its rectangle is
    // redrawn at the next draw.
    virtual void Invalidate(Widget* child);
    virtual void Invalidate();
    // Only `area` (own coordinates) is redrawn at the next draw, with everything that lies
    // under and over it there; for animations that change a part of a widget.
    virtual void InvalidateRect(const Rect& area);
    // As Invalidate, and also the visible siblings under the child that it covers; used
    // before the child moves, shrinks or disappears so the uncovered area is redrawn.
    virtual void InvalidateWithUnderlay(Widget* child);
    virtual void InvalidateWithUnderlay();
    virtual void AttachToManager(WidgetManager* manager);
    virtual void DetachFromManager(WidgetManager* manager);
    virtual void UpdateSelf();
    virtual void UpdateTree(ModalFlags& flags);
    virtual void UpdateSelfSmooth(float fraction);
    virtual void UpdateTreeSmooth(ModalFlags& flags, float fraction);
    virtual void DrawSelf(Graphics& g);
    // The deferred overlay, drawn after the whole tree (see Widget::mHasOverlay).
    virtual void DrawOnTop(Graphics& g);
    virtual void DrawTree(ModalFlags& flags, Graphics& g);
    virtual void PaletteChangedTree();
    virtual void PaletteChanged();

    bool IsAncestorOf(const WidgetContainer* w) const;

    WidgetList mChildren;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;

protected:
    // A walk over the children that survives children being removed, added or reordered
    // on the way (also by nested walks over the same container).
    struct ChildCursor {
        WidgetList::iterator mIt;
        bool mChanged = false;  // the child at mIt went away; mIt already points at the next
        ChildCursor* mPrev = nullptr;
    };
    class ChildWalk {
    public:
        explicit ChildWalk(WidgetContainer* c);
        ~ChildWalk();
        // The next child, or null at the end.
        Widget* Next();

    private:
        WidgetContainer* mContainer;
        ChildCursor mCursor;
        bool mStarted = false;
    };
    WidgetList::iterator EraseChild(WidgetList::iterator it);
    void InsertByPriority(Widget* w, WidgetList::iterator desired);
    void InvalidateSiblingsOver(WidgetList::iterator it, const Rect& area);
    void InvalidateSiblingsUnder(WidgetList::iterator it, const Rect& area);
    // The dirty flags alone, up the tree (the drawn area is recorded by the callers).
    void FlagChild(Widget* child);
    void FlagUp();
    void FlagChildWithUnderlay(Widget* child);
    void FlagUpWithUnderlay();
    // Hands `area` (own coordinates) to the manager as a screen area to redraw; nothing
    // while this container or one of its ancestors is hidden.
    void AddDirtyArea(const Rect& area);
    static bool OutsideClip(const Widget* c, const ModalFlags& flags, const Graphics& g);
    static void SkipTree(Widget* c, ModalFlags& flags);

public:
    ChildCursor* mCursors = nullptr;
    int mLastManagerUpdate = -1;  // the manager's update count at the last UpdateSelf
    int mUpdateCounter = 0;
    bool mDirty = false;
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    bool mHasAlpha = false;  // drawn with translucency: what lies under it is redrawn too
    bool mClip = true;
    FlagsMod mFlagsMod;
    int mPriority = 0;
    int mZOrder = 0;
};

} // namespace Fen
