/*
 * The base widget: bounds, visibility, a colour table, the disabled and hover state, and input
 * handlers that do nothing by default. Hiding and moving redraw the old area with what lies under
 * it, then the new one. The click-count forms of press and release are turned into the
 * button-number forms. The text helpers draw with the Graphics' current font and do nothing
 * without one. The tree methods tie the widget to its manager: detaching clears hover, press and
 * focus, and drawing queues an overlay.
 */
#include "framework/widgets/Widget.h"

#include <cstdlib>
#include <string>

#include "framework/graphics/Image.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace Fen {

Widget::Widget() = default;

Widget::~Widget() {
    // Leaves the parent's child list so the parent holds no pointer to a destroyed widget.
    if (mParent) mParent->RemoveChild(this);
}

void Widget::SetShown(bool on) {
    if (mVisible == on) return;
    // The area is invalidated together with its underlay while still visible when hiding, and
    // after becoming visible when showing; the manager then rechecks what lies under the pointer.
    if (!on) InvalidateWithUnderlay();
    mVisible = on;
    if (on) Invalidate();
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

void Widget::SetColourTable(const int table[][3], int count) {
    mColours.clear();
    // Every entry of a three-column table is opaque.
    for (int i = 0; i < count; ++i) mColours.emplace_back(table[i][0], table[i][1], table[i][2], 255);
    Invalidate();
}

void Widget::SetColourTable(const int table[][4], int count) {
    mColours.clear();
    for (int i = 0; i < count; ++i) {
        mColours.emplace_back(table[i][0], table[i][1], table[i][2], table[i][3]);
    }
    Invalidate();
}

void Widget::SetColour(int index, const Colour& colour) {
    if (index < 0) return;
    // Grows the table, filling any gap with opaque black.
    if (size_t(index) >= mColours.size()) mColours.resize(size_t(index) + 1, Colour(0, 0, 0, 255));
    mColours[size_t(index)] = colour;
    Invalidate();
}

Colour Widget::GetColour(int index, const Colour& fallback) const {
    if (index < 0 || size_t(index) >= mColours.size()) return fallback;
    return mColours[size_t(index)];
}

Colour Widget::GetColour(int index) const { return GetColour(index, Colour(0, 0, 0, 255)); }

void Widget::SetInactive(bool on) {
    if (mDisabled == on) return;
    mDisabled = on;
    Invalidate();
    // The manager hears of every change, in either direction.
    if (mWidgetManager) mWidgetManager->WidgetDisabled(this);
}

void Widget::ShowHandCursor(bool on) {
    if (mShowsHand == on) return;
    mShowsHand = on;
    // The manager hears only while the pointer is over the widget.
    if (mIsOver && mWidgetManager) mWidgetManager->HandCursorChanged(this);
}

void Widget::SetBounds(const Rect& r) { SetBounds(r.mX, r.mY, r.mWidth, r.mHeight); }

void Widget::SetBounds(int x, int y, int w, int h) {
    if (x == mX && y == mY && w == mWidth && h == mHeight) return;
    // The old area, with what lies under it, is invalidated before the move.
    if (mVisible) InvalidateWithUnderlay();
    mX = x;
    mY = y;
    mWidth = w;
    mHeight = h;
    Invalidate();
}

void Widget::MoveTo(int x, int y) { SetBounds(x, y, mWidth, mHeight); }

bool Widget::TakesFocus() const { return mWantsFocus; }

void Widget::OnFocusGained() {}
void Widget::OnFocusLost() {}
void Widget::OnChar(wchar_t) {}

void Widget::OnKeyPress(int key) {
    // Ctrl+Tab belongs to the default Tab widget, not to focus navigation.
    if (key == KEYCODE_TAB && mWidgetManager && !mWidgetManager->IsKeyDown(KEYCODE_CONTROL)) {
        mWidgetManager->FocusNextTab(this, mWidgetManager->IsKeyDown(KEYCODE_SHIFT));
    }
}

void Widget::OnKeyRelease(int) {}
void Widget::OnMouseEnter() {}
void Widget::OnMouseLeave() {}
void Widget::OnMouseMove(int, int) {}
void Widget::OnMousePress(int, int, int, int) {}

void Widget::OnMousePress(int x, int y, int clickCount) {
    // 3 becomes button 2 with count 1, a negative count becomes button 1 with the count kept,
    // anything else button 0.
    if (clickCount == 3) OnMousePress(x, y, 2, 1);
    else if (clickCount < 0) OnMousePress(x, y, 1, clickCount);
    else OnMousePress(x, y, 0, clickCount);
}

void Widget::OnMouseRelease(int, int, int, int) {}

void Widget::OnMouseRelease(int x, int y, int clickCount) {
    // The two-argument release is called first, then the button-number form.
    OnMouseRelease(x, y);
    if (clickCount == 3) OnMouseRelease(x, y, 2, 1);
    else if (clickCount < 0) OnMouseRelease(x, y, 1, clickCount);
    else OnMouseRelease(x, y, 0, clickCount);
}

void Widget::OnMouseRelease(int, int) {}
void Widget::OnMouseDrag(int, int) {}
void Widget::OnMouseWheel(int) {}

bool Widget::HitsPixel(int, int) { return true; }

// --- text --------------------------------------------------------------------------------

void Widget::WriteCenteredLine(Graphics& g, int y, const std::wstring& line) {
    if (!g.GetFont()) return;
    g.Text(line, (mWidth - g.StringWidth(line)) / 2, y);
}

void Widget::WriteCenteredLine(Graphics& g, int y, const std::wstring& line,
                               const Colour& colour, const Colour& shadow, Point shadowOffset) {
    if (!g.GetFont()) return;
    const Colour old = g.GetColour();
    const int x = (mWidth - g.StringWidth(line)) / 2;
    if (shadow.mAlpha > 0) {
        g.UseColour(shadow);
        g.Text(line, x + shadowOffset.mX, y + shadowOffset.mY);
    }
    g.UseColour(colour);
    g.Text(line, x, y);
    g.UseColour(old);
}

int Widget::WriteString(Graphics& g, const std::wstring& text, int x, int y, int width,
                        int justify) {
    if (!g.GetFont()) return 0;
    const int textWidth = g.StringWidth(text);
    // A negative width disables justification and x stays the left edge.
    if (width >= 0) {
        if (justify == JUSTIFY_CENTRE) x += (width - textWidth) / 2;
        else if (justify == JUSTIFY_RIGHT) x += width - textWidth;
    }
    g.Text(text, x, y);
    return textWidth;
}

int Widget::WriteWordWrapped(Graphics& g, const Rect& rect, const std::wstring& text,
                             int lineSpacing, int justify) {
    if (!g.GetFont()) return 0;
    return g.TextWrapped(rect, text, lineSpacing, justify, true);
}

int Widget::GetWordWrappedHeight(Graphics& g, int width, const std::wstring& text,
                                 int lineSpacing) {
    if (!g.GetFont()) return 0;
    // A height of 1 << 24 leaves the wrap unbounded, so only the width limits lines; false is
    // passed where WriteWordWrapped passes true.
    return g.TextWrapped(Rect(0, 0, width, 1 << 24), text, lineSpacing, JUSTIFY_LEFT, false);
}

int Widget::CountDigits(int n) const {
    // Widened before llabs so the most negative int cannot overflow; 0 gives 1, -450 gives 3.
    long long v = std::llabs(static_cast<long long>(n));
    int count = 1;
    while (v >= 10) {
        v /= 10;
        ++count;
    }
    return count;
}

int Widget::DrawNumberStrip(Graphics& g, int n, int x, int y, Image* strip, int spacing) {
    if (!strip) return 0;
    // The strip holds ten digit cels, or is split into ten equal columns; digit d uses column d.
    const int digitWidth = strip->mNumCols == 10 ? strip->GetCelWidth() : strip->GetWidth() / 10;
    const int digitHeight = strip->GetCelHeight();
    if (digitWidth <= 0) return 0;
    // The sign is dropped.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(n)));
    int cx = x;
    for (char d : digits) {
        g.BlitRegion(strip, cx, y, Rect((d - '0') * digitWidth, 0, digitWidth, digitHeight));
        cx += digitWidth + spacing;
    }
    // Total width without the last spacing: three 8-pixel digits with spacing 2 gives 28.
    return cx - x - spacing;
}

bool Widget::ContainsPoint(int x, int y) const { return Bounds().Contains(x, y); }

Rect Widget::HitRect() const {
    return Bounds().Inset(mMouseInsets.mLeft, mMouseInsets.mTop, mMouseInsets.mRight,
                          mMouseInsets.mBottom);
}

// --- tree --------------------------------------------------------------------------------

void Widget::DetachFromManager(WidgetManager* manager) {
    WidgetContainer::DetachFromManager(manager);
    // Children are detached first, then the manager forgets this widget.
    if (manager) manager->ForgetChild(this);
    mIsOver = false;
    mIsDown = false;
    mHasFocus = false;
}

void Widget::UpdateSelf() { ++mUpdateCounter; }

void Widget::DrawTree(ModalFlags& flags, Graphics& g) {
    // The overlay is queued only when the flags after this widget's own modifier still include
    // drawing.
    if (mHasOverlay && mWidgetManager &&
        (mFlagsMod.Apply(flags.GetFlags()) & WIDGETFLAGS_DRAW)) {
        mWidgetManager->DeferOverlay(this, mPriority);
    }
    WidgetContainer::DrawTree(flags, g);
}

void Widget::DeferOverlay(int priority) {
    if (mWidgetManager) mWidgetManager->DeferOverlay(this, priority);
}

void Widget::SetPriority(int priority) {
    // A parent reorders its children by priority; a widget with no parent just stores it.
    if (mParent) mParent->SetChildPriority(this, priority);
    else mPriority = priority;
}

} // namespace Fen
