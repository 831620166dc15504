/*
 * Helpers that turn widget behaviour into data a test can compare. RecordingWidget appends one
 * "name:event args" string per callback to a Log shared by the widgets of a test, and
 * RecordingButtonListener does the same for button callbacks, so tests can assert on whole event
 * sequences. Filter picks out the entries with a given prefix. FixedFont gives text measurable
 * widths without drawing, and Screen wraps a WidgetManager with one-line mouse, key and update
 * shortcuts.
 */
#pragma once
// Helpers for the widget tests: a font of fixed metrics, a widget that records what it
// hears, and listeners that record their calls.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Fen::Test {

// Every character is 6 pixels wide; nothing is drawn.
class FixedFont : public Font {
public:
    // Fixed metrics keep layouts predictable: 8 above the baseline, 10 high and 12 between lines.
    FixedFont() {
        mAscent = 8;
        mHeight = 10;
        mLineSpacing = 12;
    }
    // Each character is 6 wide, so "Go" measures 12.
    int StringWidth(const std::wstring& text) override { return 6 * int(text.size()); }
    void DrawString(Graphics&, int, int, const std::wstring&, const Colour&, const Rect&) override {}
    Font* Duplicate() const override { return new FixedFont(*this); }
};

using Log = std::vector<std::string>;

// Writes "name:event args" lines into a shared log.
class RecordingWidget : public Widget {
public:
    // A null log makes the widget silent; the pixel and tree tests pass nullptr.
    RecordingWidget(std::string name, Log* log, int x = 0, int y = 0, int w = 0, int h = 0)
        : mName(std::move(name)), mLog(log) {
        SetBounds(x, y, w, h);
    }

    void Note(const std::string& what) {
        if (mLog) mLog->push_back(mName + ":" + what);
    }

    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnMouseMove(int x, int y) override { Note("move " + Xy(x, y)); }
    void OnMouseDrag(int x, int y) override { Note("drag " + Xy(x, y)); }
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    // The using declarations keep the base class's other OnMousePress and OnMouseRelease overloads
    // callable, since overriding only these would hide them.
    void OnMousePress(int x, int y, int button, int count) override {
        Note("press " + Xy(x, y) + " b" + std::to_string(button) + " n" + std::to_string(count));
    }
    void OnMouseRelease(int x, int y, int button, int count) override {
        Note("release " + Xy(x, y) + " b" + std::to_string(button) + " n" + std::to_string(count));
    }
    // The two-argument release is logged as up, and the routing tests expect it before the
    // four-argument release.
    void OnMouseRelease(int x, int y) override { Note("up " + Xy(x, y)); }
    void OnMouseWheel(int delta) override { Note("wheel " + std::to_string(delta)); }
    void OnKeyPress(int key) override {
        Note("key " + std::to_string(key));
        // The base handler still runs after the note, so the base key handling is kept.
        Widget::OnKeyPress(key);
    }
    void OnKeyRelease(int key) override { Note("keyup " + std::to_string(key)); }
    void OnChar(wchar_t ch) override { Note("char " + std::to_string(int(ch))); }
    void OnFocusGained() override { Note("focus"); }
    void OnFocusLost() override { Note("blur"); }
    // Coordinates are the widget's own. Without mHitTest every pixel counts as a hit.
    bool HitsPixel(int x, int y) override { return mHitTest ? mHitTest(x, y) : true; }
    void UpdateSelf() override {
        // The base update runs first, then the note, then the hook, which may change the tree
        // while the manager is walking it.
        Widget::UpdateSelf();
        Note("update");
        if (mOnUpdate) mOnUpdate();
    }
    void DrawSelf(Graphics& g) override {
        Note("draw");
        if (mOnDraw) mOnDraw(g);
    }
    void DrawOnTop(Graphics&) override { Note("ontop"); }

    static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    std::string mName;
    Log* mLog;
    std::function<bool(int, int)> mHitTest;
    std::function<void()> mOnUpdate;
    // mOnDraw runs after the draw note with the Graphics in use, so it can paint or call drawing
    // helpers.
    std::function<void(Graphics&)> mOnDraw;
};

class RecordingButtonListener : public ButtonListener {
public:
    explicit RecordingButtonListener(Log* log) : mLog(log) {}
    void OnButtonPressed(int id, int n) override { Add("pressed", id, n); }
    void OnButtonReleased(int id, int n) override { Add("released", id, n); }
    void OnButtonHeld(int id) override { Add("held", id); }
    void OnButtonEnter(int id) override { Add("benter", id); }
    void OnButtonLeave(int id) override { Add("bleave", id); }
    void OnButtonHover(int, int, int) override {}

    void Add(const std::string& what, int id, int n = 0) {
        // A zero n is left out, so enter, leave and held entries read like "benter 7".
        mLog->push_back(what + " " + std::to_string(id) + (n ? " n" + std::to_string(n) : ""));
    }
    Log* mLog;
};

// Only the entries that start with `prefix`.
inline Log Filter(const Log& log, const std::string& prefix) {
    Log out;
    for (const auto& e : log) {
        // rfind from position 0 can only match at the start, which makes this a prefix test; an
        // empty prefix keeps every entry.
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

// A manager over the logical 1024 x 768 screen, with mouse and key shortcuts.
struct Screen {
    WidgetManager mManager;

    void Move(int x, int y) { mManager.OnMouseMove(x, y); }
    void Press(int x, int y, int count = 1) { mManager.OnMousePress(x, y, count); }
    void Release(int x, int y, int count = 1) { mManager.OnMouseRelease(x, y, count); }
    void Click(int x, int y, int count = 1) {
        Move(x, y);
        Press(x, y, count);
        // A double click is released with a single count of the same sign, matching what the
        // click-count tests expect.
        Release(x, y, count == 2 ? 1 : count == -2 ? -1 : count);
    }
    void Key(int key) {
        // The key is pressed and released with no char in between; Type sends characters.
        mManager.OnKeyPress(key);
        mManager.OnKeyRelease(key);
    }
    // key with a modifier held.
    void Chord(int modifier, int key) {
        mManager.OnKeyPress(modifier);
        Key(key);
        mManager.OnKeyRelease(modifier);
    }
    void Type(const std::wstring& text) {
        for (wchar_t ch : text) mManager.OnChar(ch);
    }
    void Updates(int n) {
        // Each call is one frame, which is what update counters and held-button notices count.
        for (int i = 0; i < n; ++i) mManager.UpdateFrame();
    }
};

} // namespace Fen::Test
