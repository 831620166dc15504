#pragma once
// The root of the widget tree: takes the window's input, routes it to the right widget
// (hover, press, drag, focus, keys, modal widgets), runs the per-update walk and draws
// the widgets whose content changed into the screen image.
#include <climits>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetContainer.h"

namespace Fen {

class AppBase;
class Image;

class WidgetManager : public WidgetContainer {
public:
    // Mouse bits as widgets see them and as they are physically held.
    enum { BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 4 };
    static constexpr int DEFAULT_FLAGS = 61;  // everything but mark-dirty
    static constexpr int KEY_COUNT = 255;

    explicit WidgetManager(AppBase* app = nullptr, int width = 1024, int height = 768);
    ~WidgetManager() override;

    // --- the screen ---
    void SetImage(Image* image) { mImage = image; }
    Image* GetImage() const { return mImage; }
    void SetScreenSize(int width, int height);
    // Window pixels in `source` map onto logical pixels in `dest`.
    void SetMouseRects(const Rect& source, const Rect& dest);
    Point MapMouse(int x, int y) const;

    // --- the application loop ---
    void UpdateFrame();
    void UpdateFrameSmooth(float fraction);
    // Redraws the dirty areas of the screen: clipped to each, every visible widget that
    // meets it back to front, then the overlays. True when anything was drawn; nothing is
    // drawn when no area is dirty.
    bool DrawScreen();
    // Marks an area of the screen (logical pixels) for the next draw.
    void InvalidateScreenRect(const Rect& r);
    // The areas waiting for the next draw: disjoint, inside the screen.
    const std::vector<Rect>& DirtyRects() const { return mDirtyRects; }
    // The areas drawn since the last call (the screen changed nowhere else), and forgets
    // them.
    std::vector<Rect> TakeDrawnRects();
    // A checking aid: after every draw the whole screen is drawn once more into `image`
    // (of the screen's size) and compared; the count of differing pixels is kept here.
    void SetCheckImage(Image* image) { mCheckImage = image; }
    int64_t CheckedDraws() const { return mCheckedDraws; }
    int64_t CheckMismatches() const { return mCheckMismatches; }
    Rect LastMismatch() const { return mLastMismatch; }

    // --- input; positions are window pixels ---
    // A move while a widget-visible button is down is handled as a drag.
    void OnMouseMove(int x, int y);
    void OnMouseDrag(int x, int y);
    void OnMousePress(int x, int y, int clickCount);
    void OnMouseRelease(int x, int y, int clickCount);
    void OnMouseWheel(int delta);
    void OnMouseOutside();
    void OnKeyPress(int key);
    void OnKeyRelease(int key);
    void OnChar(wchar_t ch);
    void OnFocusGained();
    void OnFocusLost();
    // Drops the pressed widget and the down buttons without sending a release.
    void ReleasePressedWidget();

    // --- focus and modality ---
    // Refused for widgets outside this tree or without allow-focus (behind a modal widget).
    void FocusOn(Widget* w) override;
    void SetFocus(Widget* w) { FocusOn(w); }
    // Moves the focus from `from` along its Tab links to the first widget that can take it.
    void FocusNextTab(Widget* from, bool backwards);
    // Everything behind w loses mouse and focus (the modifier applied below it).
    void PushModal(Widget* w, const FlagsMod& below = FlagsMod(0, WIDGETFLAGS_ALLOW_MOUSE |
                                                                     WIDGETFLAGS_ALLOW_FOCUS));
    // Ignored when w was never pushed.
    void PopModal(Widget* w);
    bool IsKeyDown(int key) const { return key >= 0 && key < KEY_COUNT && mKeyDown[key]; }

    // --- queries, logical coordinates ---
    // The widget under (x, y) by the hit rules, and the point relative to it.
    Widget* WidgetAt(int x, int y, Point* local = nullptr);
    // w is drawn before b and is not inside it.
    bool IsBehind(const Widget* w, const Widget* b) const;
    // The flags in force for w (manager's, every ancestor's modifier, below-modal).
    int EffectiveFlags(const Widget* w) const;
    // Re-evaluates the widget under the pointer after the tree changed.
    void RecheckMouse();

    void SetPopupCommandWidget(Widget* w);
    void RemovePopupCommandWidget();
    void DeferOverlay(Widget* w, int priority);
    // Called by Widget::SetInactive.
    void WidgetDisabled(Widget* w);
    // Called by Widget::ShowHandCursor.
    void HandCursorChanged(Widget* w);

    void ForgetChild(Widget* w) override;

    struct ModalState {
        Widget* mWidget = nullptr;
        Widget* mPrevBaseModal = nullptr;
        FlagsMod mPrevBelowMod;
        Widget* mPrevFocus = nullptr;  // focus taken away by the push, given back at the pop
    };

    AppBase* mApp = nullptr;
    Image* mImage = nullptr;
    Graphics* mCurrentGraphics = nullptr;
    Widget* mFocusWidget = nullptr;
    Widget* mPressedWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    FlagsMod mBelowModalFlagsMod;
    std::vector<ModalState> mModalStack;
    Widget* mDefaultTab = nullptr;
    Widget* mPopupCommandWidget = nullptr;
    std::vector<std::pair<Widget*, int>> mDeferredOverlays;
    int mMinDeferredOverlayPriority = INT_MAX;
    Rect mMouseSourceRect;
    Rect mMouseDestRect;
    int mDefaultFlags = DEFAULT_FLAGS;
    int mUpdateCount = 0;
    int mLastInputUpdateCount = 0;
    int mLastMouseX = 0, mLastMouseY = 0;
    int mDownButtons = 0;        // as seen by widgets
    int mActualDownButtons = 0;  // as physically held
    int mLastDownButtonId = 0;   // 1 left, -1 right, 2 middle
    bool mMouseIn = false;
    bool mHasFocus = true;
    bool mKeyDown[KEY_COUNT] = {};

    // Set by the application: turns the hand cursor on or off.
    std::function<void(bool)> mOnHandCursor;
    // Set by the application: runs one pass of its loop for a widget waiting on a modal
    // answer; returns false when the loop must end.
    std::function<bool()> mModalStep;

private:
    Widget* FindWidgetAt(WidgetContainer* c, int x, int y, int inherited, bool& passedModal,
                         Point& local);
    void DoMouseMove(int x, int y);
    void DoMouseDrag(int x, int y);
    void DoKeyRelease(int key);
    void MouseEnter(Widget* w);
    void MouseLeave(Widget* w);
    void FlushOverlays(Graphics& g);
    bool DrawArea(Graphics& g, const Rect& area);
    void CheckAgainstFullDraw();

    std::vector<Rect> mDirtyRects;
    std::vector<Rect> mDrawnRects;
    Image* mCheckImage = nullptr;
    int64_t mCheckedDraws = 0;
    int64_t mCheckMismatches = 0;
    Rect mLastMismatch;
    void PopModalEntry(size_t index, bool recheckMouse);
    ModalFlags StartFlags() const;
};

} // namespace Fen
