/*
 * Acts as the root of the widget tree and dispatches input into it: window mouse coordinates are
 * mapped to screen space, the topmost widget under the pointer is found with the flag modifiers
 * and the modal state applied, and the hovered, pressed, focused, default Tab and popup widgets
 * are tracked. Mouse events go from the OnMouse* entries through MapMouse to DoMouseMove or
 * DoMouseDrag and WidgetAt, then to the enter, leave, press, drag and release handlers. After most
 * handler calls the code checks again that the state the handler could change still holds. Modal
 * state is a stack of saved entries: PushModal limits mouse and focus for widgets behind the modal
 * widget, and PopModalEntry restores what was saved. ForgetChild clears every pointer the manager
 * holds to a widget that is leaving.
 */
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstring>

#include "platform/KeyCodes.h"

namespace Fen {

namespace {

int ButtonBit(int clickCount) {
    // Negative click counts are right-button clicks, 3 is the middle button, and anything else
    // counts as left.
    if (clickCount < 0) return WidgetManager::BUTTON_RIGHT;
    if (clickCount == 3) return WidgetManager::BUTTON_MIDDLE;
    return WidgetManager::BUTTON_LEFT;
}

int ButtonId(int clickCount) {
    // The ids are -1 for right, 2 for middle and 1 for left.
    if (clickCount < 0) return -1;
    if (clickCount == 3) return 2;
    return 1;
}

// Root first, the widget itself last; empty when w is not under `root`.
std::vector<const WidgetContainer*> PathFromRoot(const WidgetContainer* root,
                                                 const Widget* w) {
    std::vector<const WidgetContainer*> path;
    const WidgetContainer* c = w;
    // The root itself is left out. For example, root → panel → button gives [panel, button].
    for (; c && c != root; c = c->mParent) path.push_back(c);
    if (c != root) return {};
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

WidgetManager::WidgetManager(AppBase* app, int width, int height) : mApp(app) {
    // The manager is its own mWidgetManager, so AddChild attaches children to it and
    // AddDirtyArea's upward walk stops here.
    mWidgetManager = this;
    SetScreenSize(width, height);
}

WidgetManager::~WidgetManager() {
    // Children stay alive (their owners delete them); they only leave the tree.
    while (!mChildren.empty()) {
        Widget* c = mChildren.front();
        mChildren.pop_front();
        if (c->mWidgetManager) c->DetachFromManager(this);
        c->mParent = nullptr;
    }
}

void WidgetManager::SetScreenSize(int width, int height) {
    mWidth = width;
    mHeight = height;
    // The source and destination are both reset to the screen, so MapMouse leaves coordinates
    // unchanged until SetMouseRects is called.
    mMouseSourceRect = Rect(0, 0, width, height);
    mMouseDestRect = Rect(0, 0, width, height);
}

void WidgetManager::SetMouseRects(const Rect& source, const Rect& dest) {
    mMouseSourceRect = source;
    mMouseDestRect = dest;
}

Point WidgetManager::MapMouse(int x, int y) const {
    const Rect& s = mMouseSourceRect;
    const Rect& d = mMouseDestRect;
    if (s.mWidth <= 0 || s.mHeight <= 0) return Point(x, y);
    // A linear map with truncating integer division. For example, a source of (0,0,800,600) and a
    // destination of (0,0,400,300) turn (100,50) into (50,25). A degenerate source leaves the
    // point as it is.
    return Point((x - s.mX) * d.mWidth / s.mWidth + d.mX, (y - s.mY) * d.mHeight / s.mHeight + d.mY);
}

ModalFlags WidgetManager::StartFlags() const {
    ModalFlags flags;
    flags.mOverFlags = mDefaultFlags;
    flags.mUnderFlags = mBelowModalFlagsMod.Apply(mDefaultFlags);
    // mIsOver starts set only when there is no base modal widget; otherwise the walks set it on
    // reaching that widget.
    flags.mIsOver = mBaseModalWidget == nullptr;
    return flags;
}

// --- loop --------------------------------------------------------------------------------

void WidgetManager::UpdateFrame() {
    // Raised before the walk, so each widget's UpdateSelf guard lets it update once in this frame;
    // the smooth update does not raise it.
    ++mUpdateCount;
    ModalFlags flags = StartFlags();
    UpdateTree(flags);
}

void WidgetManager::UpdateFrameSmooth(float fraction) {
    ModalFlags flags = StartFlags();
    UpdateTreeSmooth(flags, fraction);
}

// --- hit search --------------------------------------------------------------------------

Widget* WidgetManager::WidgetAt(int x, int y, Point* local) {
    bool passedModal = false;
    Point p;
    Widget* hit = FindWidgetAt(this, x, y, mFlagsMod.Apply(mDefaultFlags), passedModal, p);
    // When nothing is hit, local is reset to the origin.
    if (local) *local = hit ? p : Point();
    return hit;
}

// Topmost first. Once the walk has passed the base modal widget (which itself stays
// reachable), everything further down -- its ancestors included -- gets the below-modal
// modifier. A child's own children are searched before the child itself.
Widget* WidgetManager::FindWidgetAt(WidgetContainer* c, int x, int y, int inherited,
                                    bool& passedModal, Point& local) {
    // The children are searched from topmost to bottom. Disabled widgets, and widgets of another
    // manager, are skipped along with their whole subtrees. passedModal is passed by reference, so
    // once the modal widget has been passed, the earlier siblings of its ancestors get the
    // below-modal modifier as well.
    for (auto it = c->mChildren.rbegin(); it != c->mChildren.rend(); ++it) {
        Widget* w = *it;
        const bool isModal = w == mBaseModalWidget;
        if (!w->mDisabled && w->mWidgetManager == this) {
            int f = w->mFlagsMod.Apply(inherited);
            if (passedModal) f = mBelowModalFlagsMod.Apply(f);
            if ((f & WIDGETFLAGS_ALLOW_MOUSE) && w->mVisible) {
                const bool passedBefore = passedModal;
                Widget* hit = FindWidgetAt(w, x - w->mX, y - w->mY, f, passedModal, local);
                if (hit) return hit;
                // The modal widget lay inside w's subtree, so w is drawn before it and counts as
                // below it.
                if (passedModal && !passedBefore) f = mBelowModalFlagsMod.Apply(f);
                const int lx = x - w->mX, ly = y - w->mY;
                // HitRect is in the parent's coordinates, the same space as x and y; HitsPixel
                // takes w's own coordinates.
                if ((f & WIDGETFLAGS_ALLOW_MOUSE) && w->mMouseVisible && w->HitRect().Contains(x, y) &&
                    w->HitsPixel(lx, ly)) {
                    local = Point(lx, ly);
                    return w;
                }
            }
        }
        if (isModal) passedModal = true;
    }
    return nullptr;
}

// Answers whether w is drawn before b.
bool WidgetManager::IsBehind(const Widget* w, const Widget* b) const {
    if (!w || !b || w == b) return false;
    auto pw = PathFromRoot(this, w);
    auto pb = PathFromRoot(this, b);
    if (pw.empty() || pb.empty()) return false;
    size_t i = 0;
    while (i < pw.size() && i < pb.size() && pw[i] == pb[i]) ++i;
    if (i == pb.size()) return false;  // w lies inside b
    if (i == pw.size()) return true;   // w is an ancestor of b: drawn before it
    const WidgetContainer* parent = pw[i]->mParent;
    // Below the common parent, the branch found first in the list is drawn first and so lies
    // behind.
    for (const Widget* c : parent->mChildren) {
        if (c == pw[i]) return true;
        if (c == pb[i]) return false;
    }
    return false;
}

int WidgetManager::EffectiveFlags(const Widget* w) const {
    int f = mFlagsMod.Apply(mDefaultFlags);
    // The modifiers are applied from the root down to w, as the walks apply them.
    for (const WidgetContainer* c : PathFromRoot(this, w)) f = c->mFlagsMod.Apply(f);
    if (mBaseModalWidget && IsBehind(w, mBaseModalWidget)) f = mBelowModalFlagsMod.Apply(f);
    return f;
}

// --- mouse -------------------------------------------------------------------------------

void WidgetManager::MouseEnter(Widget* w) {
    w->mIsOver = true;
    w->OnMouseEnter();
    // The hand cursor is switched only for widgets that show it.
    if (w->mShowsHand && mOnHandCursor) mOnHandCursor(true);
}

void WidgetManager::MouseLeave(Widget* w) {
    w->mIsOver = false;
    w->OnMouseLeave();
    if (w->mShowsHand && mOnHandCursor) mOnHandCursor(false);
}

void WidgetManager::HandCursorChanged(Widget* w) {
    if (w == mOverWidget && mOnHandCursor) mOnHandCursor(w->mShowsHand);
}

void WidgetManager::OnMouseMove(int x, int y) {
    // Records the update count of the most recent input.
    mLastInputUpdateCount = mUpdateCount;
    const Point p = MapMouse(x, y);
    DoMouseMove(p.mX, p.mY);
}

void WidgetManager::OnMouseDrag(int x, int y) {
    mLastInputUpdateCount = mUpdateCount;
    const Point p = MapMouse(x, y);
    DoMouseDrag(p.mX, p.mY);
}

void WidgetManager::DoMouseMove(int x, int y) {
    // While a delivered button is down, a move is a drag.
    if (mDownButtons) {
        DoMouseDrag(x, y);
        return;
    }
    mMouseIn = true;
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    Point local;
    Widget* w = WidgetAt(x, y, &local);
    if (w != mOverWidget) {
        if (Widget* old = mOverWidget) {
            mOverWidget = nullptr;
            MouseLeave(old);
            // A leave handler that already set a hovered widget keeps its choice; otherwise the
            // search is run again, since the handler may have changed the tree.
            if (mOverWidget) return;  // a leave handler already settled the new one
            w = WidgetAt(x, y, &local);  // the handler may have changed the tree
        }
        mOverWidget = w;
        if (w) {
            MouseEnter(w);
            // The first move is sent only if the enter handler left w hovered and attached.
            if (mOverWidget == w && w->mWidgetManager == this) w->OnMouseMove(local.mX, local.mY);
        }
    } else if (moved && w) {
        w->OnMouseMove(local.mX, local.mY);
    }
}

void WidgetManager::DoMouseDrag(int x, int y) {
    mLastMouseX = x;
    mLastMouseY = y;
    mMouseIn = true;
    // Any hovered widget other than the pressed one loses its hover.
    if (mOverWidget && mOverWidget != mPressedWidget) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
    Widget* w = mPressedWidget;
    if (!w) return;
    const Point a = w->ScreenPos();
    // The coordinates are relative to the pressed widget and may lie outside it. A disabled
    // pressed widget keeps the capture but gets no drag.
    if (!w->mDisabled) w->OnMouseDrag(x - a.mX, y - a.mY);
    if (mPressedWidget != w) return;  // the handler let it go
    // The pressed widget counts as hovered only while the pointer is on it.
    if (WidgetAt(x, y) == w) {
        if (!mOverWidget) {
            mOverWidget = w;
            MouseEnter(w);
        }
    } else if (mOverWidget) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
}

void WidgetManager::OnMousePress(int x, int y, int clickCount) {
    mLastInputUpdateCount = mUpdateCount;
    const Point p = MapMouse(x, y);
    const int bit = ButtonBit(clickCount);
    // mActualDownButtons follows the physical buttons, apart from what is delivered to widgets.
    mActualDownButtons |= bit;
    // Moving first brings the hover up to date before the press.
    DoMouseMove(p.mX, p.mY);
    if (mPopupCommandWidget) {
        const Point a = mPopupCommandWidget->ScreenPos();
        if (!Rect(a.mX, a.mY, mPopupCommandWidget->mWidth, mPopupCommandWidget->mHeight)
                 .Contains(p.mX, p.mY)) {
            // A press outside the popup removes it, so the search below runs on the tree without
            // it.
            RemovePopupCommandWidget();
        }
    }
    Point local;
    Widget* w = WidgetAt(p.mX, p.mY, &local);
    if (mPressedWidget) {
        // A widget already pressed keeps every button until the last one goes up.
        w = mPressedWidget;
        const Point a = w->ScreenPos();
        local = Point(p.mX - a.mX, p.mY - a.mY);
    }
    mDownButtons |= bit;
    mLastDownButtonId = ButtonId(clickCount);
    mPressedWidget = w;
    if (!w) return;
    if (w->TakesFocus()) FocusOn(w);
    // Focus handlers may have released the press or taken w out of the tree.
    if (mPressedWidget != w || w->mWidgetManager != this) return;
    // mIsDown is set even on a disabled widget; only the handler call is skipped.
    w->mIsDown = true;
    if (!w->mDisabled) w->OnMousePress(local.mX, local.mY, clickCount);
}

void WidgetManager::OnMouseRelease(int x, int y, int clickCount) {
    mLastInputUpdateCount = mUpdateCount;
    const Point p = MapMouse(x, y);
    const int bit = ButtonBit(clickCount);
    mActualDownButtons &= ~bit;
    // Only buttons that were delivered to the pressed widget count here.
    if (mPressedWidget && (mDownButtons & bit)) {
        Widget* w = mPressedWidget;
        mDownButtons &= ~bit;
        // The capture ends before the handler runs, so the handler sees the widget as no longer
        // pressed.
        if (mDownButtons == 0) {
            mPressedWidget = nullptr;
            w->mIsDown = false;
        }
        // The up of a press reaches its widget even when it was disabled meanwhile.
        const Point a = w->ScreenPos();
        w->OnMouseRelease(p.mX - a.mX, p.mY - a.mY, clickCount);
    } else {
        mDownButtons &= ~bit;
    }
    // With the buttons up this is a plain move, so the hover is worked out again.
    DoMouseMove(p.mX, p.mY);
}

void WidgetManager::OnMouseWheel(int delta) {
    mLastInputUpdateCount = mUpdateCount;
    // The wheel goes to the focused widget, not to the one under the pointer.
    if (mFocusWidget && !mFocusWidget->mDisabled) mFocusWidget->OnMouseWheel(delta);
}

void WidgetManager::OnMouseOutside() {
    mLastInputUpdateCount = mUpdateCount;
    mMouseIn = false;
    if (Widget* old = mOverWidget) {
        mOverWidget = nullptr;
        MouseLeave(old);
    }
}

void WidgetManager::ReleasePressedWidget() {
    Widget* w = mPressedWidget;
    // The capture is dropped without an OnMouseRelease; the invalidation redraws the widget's up
    // look.
    mPressedWidget = nullptr;
    mDownButtons = 0;
    if (w) {
        w->mIsDown = false;
        w->Invalidate();
    }
}

void WidgetManager::RecheckMouse() {
    // While a press is held, only the pressed widget may be hovered, and only while it is under
    // the pointer.
    if (mPressedWidget) {
        Widget* under = WidgetAt(mLastMouseX, mLastMouseY);
        if (mOverWidget && under != mPressedWidget) {
            Widget* old = mOverWidget;
            mOverWidget = nullptr;
            MouseLeave(old);
        } else if (!mOverWidget && under == mPressedWidget && mMouseIn) {
            mOverWidget = mPressedWidget;
            MouseEnter(mOverWidget);
        }
    } else if (mMouseIn) {
        // The move is replayed at the same position, so the hover is updated without an
        // OnMouseMove being sent to an unchanged widget.
        DoMouseMove(mLastMouseX, mLastMouseY);
    }
}

void WidgetManager::WidgetDisabled(Widget*) { RecheckMouse(); }

void WidgetManager::SetPopupCommandWidget(Widget* w) {
    RemovePopupCommandWidget();
    mPopupCommandWidget = w;
    // As a child of the manager, the popup goes to the front of its priority band.
    if (w) AddChild(w);
}

void WidgetManager::RemovePopupCommandWidget() {
    if (Widget* w = mPopupCommandWidget) {
        mPopupCommandWidget = nullptr;
        if (w->mParent) w->mParent->RemoveChild(w);
    }
}

// --- keys and focus ----------------------------------------------------------------------

void WidgetManager::OnKeyPress(int key) {
    mLastInputUpdateCount = mUpdateCount;
    // Key codes outside the table are not recorded but are still delivered.
    if (key >= 0 && key < KEY_COUNT) mKeyDown[key] = true;
    if (mFocusWidget && !mFocusWidget->mDisabled) mFocusWidget->OnKeyPress(key);
}

void WidgetManager::OnKeyRelease(int key) {
    mLastInputUpdateCount = mUpdateCount;
    DoKeyRelease(key);
}

void WidgetManager::DoKeyRelease(int key) {
    const bool ctrlTab = key == KEYCODE_TAB && IsKeyDown(KEYCODE_CONTROL);
    if (key >= 0 && key < KEY_COUNT) mKeyDown[key] = false;
    // A Tab released while Control is down is swallowed, to match OnChar, which sends Ctrl+Tab to
    // the default Tab widget.
    if (ctrlTab) return;
    if (mFocusWidget && !mFocusWidget->mDisabled) mFocusWidget->OnKeyRelease(key);
}

void WidgetManager::OnChar(wchar_t ch) {
    mLastInputUpdateCount = mUpdateCount;
    if (ch == L'\t' && IsKeyDown(KEYCODE_CONTROL)) {
        if (mDefaultTab && !mDefaultTab->mDisabled) mDefaultTab->OnChar(ch);
        return;
    }
    if (mFocusWidget && !mFocusWidget->mDisabled) mFocusWidget->OnChar(ch);
}

void WidgetManager::OnFocusGained() {
    // Repeated calls are ignored, so the focused widget gets OnFocusGained only once.
    if (mHasFocus) return;
    mHasFocus = true;
    if (mFocusWidget) mFocusWidget->OnFocusGained();
}

void WidgetManager::OnFocusLost() {
    if (!mHasFocus) return;
    mActualDownButtons = 0;
    // Keys held while the window goes away never send their own up.
    for (int key = 0; key < KEY_COUNT; ++key) {
        // The ups go through DoKeyRelease, so the focused widget still gets them.
        if (mKeyDown[key]) DoKeyRelease(key);
    }
    mHasFocus = false;
    ReleasePressedWidget();
    if (mFocusWidget) mFocusWidget->OnFocusLost();
}

void WidgetManager::FocusOn(Widget* w) {
    if (w == mFocusWidget) return;
    // Null is always accepted and clears the focus. A widget of another manager, or one whose
    // effective flags forbid focus (for example behind a modal widget), is refused.
    if (w && (w->mWidgetManager != this || !(EffectiveFlags(w) & WIDGETFLAGS_ALLOW_FOCUS))) return;
    if (Widget* old = mFocusWidget) {
        mFocusWidget = nullptr;
        old->mHasFocus = false;
        // The widget handlers run only while the window has focus; mHasFocus on the widgets
        // follows the manager's choice either way.
        if (mHasFocus) old->OnFocusLost();
        if (mFocusWidget) return;  // the handler chose a focus of its own
    }
    mFocusWidget = w;
    if (w) {
        w->mHasFocus = true;
        if (mHasFocus) w->OnFocusGained();
    }
}

void WidgetManager::FocusNextTab(Widget* from, bool backwards) {
    if (!from) return;
    // Skip links that cannot take the focus now, so Tab never leaves a modal dialog.
    Widget* w = backwards ? from->mTabPrev : from->mTabNext;
    // The walk stops on getting back to from. The guard caps the steps for link cycles that do not
    // pass through from.
    for (int guard = 0; w && w != from && guard < 10000; ++guard) {
        bool reachable = w->mWidgetManager == this;
        for (const WidgetContainer* c = w; reachable && c && c != this; c = c->mParent) {
            const Widget* cw = static_cast<const Widget*>(c);
            // The widget and every ancestor below the manager must be visible and enabled.
            reachable = cw->mVisible && !cw->mDisabled;
        }
        if (reachable && (EffectiveFlags(w) & WIDGETFLAGS_ALLOW_FOCUS)) {
            FocusOn(w);
            return;
        }
        w = backwards ? w->mTabPrev : w->mTabNext;
    }
}

void WidgetManager::PushModal(Widget* w, const FlagsMod& below) {
    if (!w) return;
    ModalState state;
    state.mWidget = w;
    state.mPrevBaseModal = mBaseModalWidget;
    state.mPrevBelowMod = mBelowModalFlagsMod;
    mBaseModalWidget = w;
    mBelowModalFlagsMod = below;
    // The hover is dropped when the new modifier removes mouse input and the hovered widget lies
    // behind the modal widget.
    if (mOverWidget && (below.mRemoveFlags & WIDGETFLAGS_ALLOW_MOUSE) && IsBehind(mOverWidget, w)) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        MouseLeave(old);
    }
    if (mFocusWidget && (below.mRemoveFlags & WIDGETFLAGS_ALLOW_FOCUS) &&
        IsBehind(mFocusWidget, w)) {
        // The focus is saved in the entry so that PopModalEntry can give it back.
        state.mPrevFocus = mFocusWidget;
        FocusOn(nullptr);
    }
    mModalStack.push_back(state);
    // Run last, so the new hover is chosen under the new modal rules.
    RecheckMouse();
}

void WidgetManager::PopModal(Widget* w) {
    if (!w) return;
    auto it = std::find_if(mModalStack.rbegin(), mModalStack.rend(),
                           [w](const ModalState& s) { return s.mWidget == w; });
    if (it == mModalStack.rend()) return;
    // The search finds the latest entry for w. For example, with three entries and a match at the
    // top, rend() - it is 3, which gives index 2.
    PopModalEntry(size_t(mModalStack.rend() - it) - 1, true);
}

void WidgetManager::PopModalEntry(size_t index, bool recheckMouse) {
    const ModalState state = mModalStack[index];
    // When an inner entry is removed, the entry above it takes over what it had saved. For
    // example, if A was pushed over nothing and B over A, popping A leaves B restoring nothing. B
    // takes A's saved focus only if it saved none of its own.
    if (index + 1 < mModalStack.size()) {
        // Not the top: the one pushed after it inherits what it had saved.
        ModalState& next = mModalStack[index + 1];
        next.mPrevBaseModal = state.mPrevBaseModal;
        next.mPrevBelowMod = state.mPrevBelowMod;
        if (!next.mPrevFocus) next.mPrevFocus = state.mPrevFocus;
        mModalStack.erase(mModalStack.begin() + long(index));
        return;
    }
    mModalStack.pop_back();
    mBaseModalWidget = state.mPrevBaseModal;
    mBelowModalFlagsMod = state.mPrevBelowMod;
    Widget* prev = state.mPrevFocus;
    Widget* w = state.mWidget;
    // The saved focus comes back only if that widget is still in the tree and the current focus is
    // empty, the modal widget, or inside it.
    if (prev && prev->mWidgetManager == this &&
        (!mFocusWidget || mFocusWidget == w || w->IsAncestorOf(mFocusWidget))) {
        FocusOn(prev);
    }
    if (recheckMouse) RecheckMouse();
}

void WidgetManager::ForgetChild(Widget* w) {
    if (!w) return;
    if (mFocusWidget == w) {
        mFocusWidget = nullptr;
        w->mHasFocus = false;
    }
    if (mPressedWidget == w) {
        mPressedWidget = nullptr;
        mDownButtons = 0;
        w->mIsDown = false;
    }
    if (mOverWidget == w) {
        mOverWidget = nullptr;
        w->mIsOver = false;
        // The hand cursor is reset, but OnMouseLeave is not called.
        if (w->mShowsHand && mOnHandCursor) mOnHandCursor(false);
    }
    if (mDefaultTab == w) mDefaultTab = nullptr;
    if (mPopupCommandWidget == w) mPopupCommandWidget = nullptr;
    for (auto& overlay : mDeferredOverlays) {
        // The entry stays in place with a null widget instead of being erased.
        if (overlay.first == w) overlay.first = nullptr;
    }
    for (ModalState& s : mModalStack) {
        if (s.mPrevBaseModal == w) s.mPrevBaseModal = nullptr;
        if (s.mPrevFocus == w) s.mPrevFocus = nullptr;
    }
    // A modal widget leaving the tree takes its modality with it. The pointer is
    // re-evaluated once the widget is out (RemoveChild does that).
    for (size_t i = mModalStack.size(); i-- > 0;) {
        // The loop runs from the top down, and i is checked against the size again because
        // PopModalEntry erases entries; the mouse is not rechecked here.
        if (i < mModalStack.size() && mModalStack[i].mWidget == w) PopModalEntry(i, false);
    }
    if (mBaseModalWidget == w) mBaseModalWidget = nullptr;
}

} // namespace Fen
