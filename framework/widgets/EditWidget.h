#pragma once
// A single-line text field: cursor, selection (Shift with arrows/Home/End, mouse drag,
// double click for a word), Backspace/Delete, a maximum length, an optional password
// mask, Ctrl+A/C/X/V, and an EditListener that hears changes and Enter and may refuse
// keys, characters or whole changes.
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/EditListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Font;

class EditWidget : public Widget {
public:
    enum ColourIndex {
        COLOUR_BKG,          // alpha 0: no background
        COLOUR_OUTLINE,      // alpha 0: no outline
        COLOUR_TEXT,
        COLOUR_HILITE,       // selection background
        COLOUR_HILITE_TEXT,  // selected text
        NUM_COLOURS
    };
    static constexpr int BLINK_UPDATES = 50;

    // The clipboard; the application may point these at the system's. Unset, a clipboard
    // private to the process is used.
    static std::function<std::wstring()> sGetClipboard;
    static std::function<void(const std::wstring&)> sSetClipboard;

    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    void SetFont(const Font* font);  // a copy is kept
    Font* TextFont();
    // Sets the text without telling the listener; the cursor goes to the end unless kept.
    void SetText(const std::wstring& text, bool keepCursor = false);
    const std::wstring& GetText() const { return mText; }
    // What is drawn: the text, or the mask character repeated.
    std::wstring DisplayText() const;
    bool HasSelection() const { return mSelectAnchor >= 0 && mSelectAnchor != mCursorPos; }
    std::wstring SelectedText() const;
    void SelectAll();
    // extend: keep the selection anchor and select up to the new position.
    void SetCursor(int pos, bool extend);
    // The text position closest to local x.
    int PositionAt(int x);

    void DrawSelf(Graphics& g) override;
    void UpdateSelf() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnKeyPress(int key) override;
    void OnChar(wchar_t ch) override;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseRelease(int x, int y, int button, int clickCount) override;

    int mId;
    EditListener* mListener;
    std::wstring mText;
    wchar_t mPasswordChar = 0;  // 0: no mask
    int mMaxChars = -1;         // -1: no limit
    int mCursorPos = 0;
    int mSelectAnchor = -1;     // the other end of the selection, -1 for none
    int mLeftPos = 0;           // first character shown (the text scrolls to keep the cursor)
    int mTextInset = 4;
    std::unique_ptr<Font> mFont;
    int mBlinkCounter = 0;
    bool mShowCursor = false;
    bool mDragging = false;

private:
    // Replaces the selection (or inserts at the cursor) if the length limit and the
    // listener allow; true when the text changed.
    bool ReplaceSelection(const std::wstring& insert);
    bool ReplaceRange(int from, int to, const std::wstring& insert);
    void TextChanged();
    void EnsureCursorVisible();
    int TextWidth(const std::wstring& s);
    void SelectWordAt(int pos);
    bool IsKeyDown(int key) const;
};

} // namespace Fen
