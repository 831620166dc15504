#pragma once
// A widget: a visible, hittable element of the tree with its own input operations (all in
// coordinates relative to the widget), a colour table, mouse insets and Tab links. Screens,
// dialogs and every control derive from it.
//
// The mouse and key operations come in overloads: a class that overrides one of them should
// bring the others back into scope with `using Widget::OnMousePress;` and so on.
#include <string>
#include <vector>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetContainer.h"

namespace Fen {

class Image;

// Distances from each edge of a rectangle.
struct Insets {
    int mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    Insets() = default;
    Insets(int l, int t, int r, int b) : mLeft(l), mTop(t), mRight(r), mBottom(b) {}
};

class Widget : public WidgetContainer {
public:
    Widget();
    // A widget still in a tree takes itself out of it first.
    ~Widget() override;

    virtual void SetShown(bool on);
    // Rows of red, green, blue (alpha 255) or of red, green, blue, alpha.
    virtual void SetColourTable(const int table[][3], int count);
    virtual void SetColourTable(const int table[][4], int count);
    virtual void SetColour(int index, const Colour& colour);
    virtual Colour GetColour(int index, const Colour& fallback) const;
    // Entries never set read as opaque black.
    virtual Colour GetColour(int index) const;
    // A disabled widget is not found under the mouse and gets no keys; if it was hovered it
    // gets OnMouseLeave and the widget under the pointer is recomputed.
    virtual void SetInactive(bool on);
    virtual void ShowHandCursor(bool on);
    // Marks the old and the new area dirty.
    virtual void SetBounds(const Rect& r);
    virtual void SetBounds(int x, int y, int w, int h);
    virtual void MoveTo(int x, int y);
    // Whether a mouse press on it gives it the keyboard focus.
    virtual bool TakesFocus() const;
    virtual void OnFocusGained();
    virtual void OnFocusLost();
    virtual void OnChar(wchar_t ch);
    // Tab moves the focus along the Tab links (Shift+Tab backwards).
    virtual void OnKeyPress(int key);
    virtual void OnKeyRelease(int key);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void OnMouseMove(int x, int y);
    // button: 0 left, 1 right, 2 middle. clickCount as the button saw it (see below).
    virtual void OnMousePress(int x, int y, int button, int clickCount);
    // clickCount: 1 left, 2 left double, -1 right, -2 right double, 3 middle. The base maps
    // it to the four-argument form: middle -> (2, 1), right -> (1, count), left -> (0, count).
    virtual void OnMousePress(int x, int y, int clickCount);
    virtual void OnMouseRelease(int x, int y, int button, int clickCount);
    // Calls OnMouseRelease(x, y), then the four-argument form mapped as for presses.
    virtual void OnMouseRelease(int x, int y, int clickCount);
    virtual void OnMouseRelease(int x, int y);
    virtual void OnMouseDrag(int x, int y);
    virtual void OnMouseWheel(int delta);
    // Local coordinates; a widget with holes answers false there and the search goes on
    // to what lies below.
    virtual bool HitsPixel(int x, int y);

    // Text through the graphics' current font and colour; y is the baseline.
    virtual void WriteCenteredLine(Graphics& g, int y, const std::wstring& line);
    virtual void WriteCenteredLine(Graphics& g, int y, const std::wstring& line,
                                   const Colour& colour, const Colour& shadow,
                                   Point shadowOffset = Point(1, 2));
    // Returns the width of the text. With width >= 0 the text is justified in [x, x + width).
    virtual int WriteString(Graphics& g, const std::wstring& text, int x, int y, int width = -1,
                            int justify = JUSTIFY_LEFT);
    // Returns the height used.
    virtual int WriteWordWrapped(Graphics& g, const Rect& rect, const std::wstring& text,
                                 int lineSpacing = -1, int justify = JUSTIFY_LEFT);
    virtual int GetWordWrappedHeight(Graphics& g, int width, const std::wstring& text,
                                     int lineSpacing = -1);
    // Decimal digits of n (a minus sign not counted); 1 for 0.
    virtual int CountDigits(int n) const;
    // Draws |n| from a strip of the ten digits 0..9 side by side; returns the width drawn.
    virtual int DrawNumberStrip(Graphics& g, int n, int x, int y, Image* strip, int spacing);
    // (x, y) in the parent's coordinates.
    virtual bool ContainsPoint(int x, int y) const;
    // The rectangle shrunk by the mouse insets, in the parent's coordinates.
    virtual Rect HitRect() const;

    void DetachFromManager(WidgetManager* manager) override;
    void UpdateSelf() override;
    void DrawTree(ModalFlags& flags, Graphics& g) override;

    void Resize(int x, int y, int w, int h) { SetBounds(x, y, w, h); }
    bool IsDisabled() const { return mDisabled; }
    // Asks for DrawOnTop after the whole tree of this draw, in priority order.
    void DeferOverlay(int priority);
    // Changes the priority and re-sorts this widget among its siblings.
    void SetPriority(int priority);

    bool mVisible = true;
    bool mMouseVisible = true;  // can be hit
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;       // a mouse button went down on it and is still down
    bool mIsOver = false;
    bool mHasTransparencies = false;
    std::vector<Colour> mColours;
    Insets mMouseInsets;
    bool mShowsHand = false;
    bool mWantsFocus = false;
    Widget* mTabPrev = nullptr;  // links must be cleared by the owner before a widget is deleted
    Widget* mTabNext = nullptr;
    // Registered at every draw for a DrawOnTop pass with its priority.
    bool mHasOverlay = false;
};

} // namespace Fen
