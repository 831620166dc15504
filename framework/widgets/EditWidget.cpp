/*
 * Keeps the text, cursor position, selection anchor and first visible character, and routes every
 * user edit through ReplaceRange. ReplaceRange applies the line filter, the length limit and the
 * listener's AllowText veto before TextChanged repaints and reports. EnsureCursorVisible scrolls
 * mLeftPos after each move or change, and PositionAt and DrawSelf both measure the shown text (the
 * mask when set) from that position. Focus and UpdateSelf drive the cursor blink.
 */
#include "framework/widgets/EditWidget.h"

#include <algorithm>
#include <cwctype>

#include "framework/resources/SysFont.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace Fen {

std::function<std::wstring()> EditWidget::sGetClipboard;
std::function<void(const std::wstring&)> EditWidget::sSetClipboard;

namespace {

// The clipboard used when the application has not set the two clipboard functions.
std::wstring gProcessClipboard;

const int kEditColours[EditWidget::NUM_COLOURS][4] = {
    {255, 255, 255, 255},  // background
    {64, 80, 96, 255},     // outline
    {16, 24, 32, 255},     // text
    {48, 112, 168, 255},   // selection
    {255, 255, 255, 255},  // selected text
};

std::wstring ReadClipboard() {
    return EditWidget::sGetClipboard ? EditWidget::sGetClipboard() : gProcessClipboard;
}

void WriteClipboard(const std::wstring& text) {
    if (EditWidget::sSetClipboard) EditWidget::sSetClipboard(text);
    else gProcessClipboard = text;
}

// Control characters below 32 and DEL are refused; everything else counts as printable.
bool IsPrintable(wchar_t ch) { return ch >= 32 && ch != 127; }

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {
    SetColourTable(kEditColours, NUM_COLOURS);
    mWantsFocus = true;
}

EditWidget::~EditWidget() = default;

void EditWidget::SetFont(const Font* font) {
    mFont.reset(font ? font->Duplicate() : nullptr);
    EnsureCursorVisible();
    Invalidate();
}

Font* EditWidget::TextFont() {
    if (!mFont) mFont = std::make_unique<SysFont>("Arial Unicode MS", 10);
    return mFont.get();
}

bool EditWidget::IsKeyDown(int key) const {
    return mWidgetManager && mWidgetManager->IsKeyDown(key);
}

int EditWidget::TextWidth(const std::wstring& s) { return s.empty() ? 0 : TextFont()->StringWidth(s); }

void EditWidget::SetText(const std::wstring& text, bool keepCursor) {
    mText = text;
    // Programmatic text is cut to the limit too, and no listener hears of it.
    if (mMaxChars >= 0 && int(mText.size()) > mMaxChars) mText.resize(size_t(mMaxChars));
    // A kept cursor is clamped to the new length; the selection is always cleared.
    mCursorPos = keepCursor ? std::min(mCursorPos, int(mText.size())) : int(mText.size());
    mSelectAnchor = -1;
    mLeftPos = std::min(mLeftPos, int(mText.size()));
    EnsureCursorVisible();
    Invalidate();
}

std::wstring EditWidget::DisplayText() const {
    return mPasswordChar ? std::wstring(mText.size(), mPasswordChar) : mText;
}

std::wstring EditWidget::SelectedText() const {
    if (!HasSelection()) return {};
    const int a = std::min(mSelectAnchor, mCursorPos), b = std::max(mSelectAnchor, mCursorPos);
    return mText.substr(size_t(a), size_t(b - a));
}

void EditWidget::SelectAll() {
    mSelectAnchor = 0;
    mCursorPos = int(mText.size());
    EnsureCursorVisible();
    Invalidate();
}

void EditWidget::SetCursor(int pos, bool extend) {
    pos = std::clamp(pos, 0, int(mText.size()));
    if (extend) {
        if (mSelectAnchor < 0) mSelectAnchor = mCursorPos;
    } else {
        mSelectAnchor = -1;
    }
    mCursorPos = pos;
    mShowCursor = true;
    mBlinkCounter = 0;
    EnsureCursorVisible();
    Invalidate();
}

int EditWidget::PositionAt(int x) {
    const std::wstring shown = DisplayText();
    // The target is x in full-text coordinates: the width of the scrolled-off prefix is added back
    // after removing the inset.
    const int target = x - mTextInset + TextWidth(shown.substr(0, size_t(mLeftPos)));
    int best = 0, bestDistance = std::abs(target);
    // Picks the prefix whose width is closest; ties keep the earlier index. With inset 4, no
    // scroll and 7-pixel characters, x = 15 gives target 11 and position 2.
    for (int i = 1; i <= int(shown.size()); ++i) {
        const int d = std::abs(TextWidth(shown.substr(0, size_t(i))) - target);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void EditWidget::EnsureCursorVisible() {
    const std::wstring shown = DisplayText();
    mLeftPos = std::clamp(mLeftPos, 0, int(shown.size()));
    // A cursor left of the view scrolls the view back to it; otherwise the view moves right one
    // character at a time until the span up to the cursor fits between the insets.
    if (mCursorPos < mLeftPos) mLeftPos = mCursorPos;
    const int room = mWidth - 2 * mTextInset;
    while (mLeftPos < mCursorPos &&
           TextWidth(shown.substr(size_t(mLeftPos), size_t(mCursorPos - mLeftPos))) > room) {
        ++mLeftPos;
    }
}

void EditWidget::TextChanged() {
    mShowCursor = true;
    mBlinkCounter = 0;
    EnsureCursorVisible();
    Invalidate();
    if (mListener) mListener->OnEditTextChanged(mId, mText);
}

bool EditWidget::ReplaceRange(int from, int to, const std::wstring& insert) {
    std::wstring add;
    for (wchar_t ch : insert) {
        // Pasted text keeps only its first line, and non-printable characters are dropped.
        if (ch == L'\r' || ch == L'\n') break;  // one line only
        if (IsPrintable(ch)) add += ch;
    }
    if (mMaxChars >= 0) {
        // Room counts the removed range as freed: limit 10, length 8, replacing one character
        // leaves room for 3.
        const int room = mMaxChars - (int(mText.size()) - (to - from));
        if (room < int(add.size())) add.resize(size_t(std::max(0, room)));
    }
    std::wstring text = mText.substr(0, size_t(from)) + add + mText.substr(size_t(to));
    // An edit that leaves the text unchanged reports false and tells no one.
    if (text == mText) return false;
    // A veto leaves the text, cursor and selection as they were.
    if (mListener && !mListener->AllowText(mId, text)) return false;
    mText = std::move(text);
    mCursorPos = from + int(add.size());
    mSelectAnchor = -1;
    TextChanged();
    return true;
}

bool EditWidget::ReplaceSelection(const std::wstring& insert) {
    if (HasSelection()) {
        return ReplaceRange(std::min(mSelectAnchor, mCursorPos), std::max(mSelectAnchor, mCursorPos),
                            insert);
    }
    return ReplaceRange(mCursorPos, mCursorPos, insert);
}

void EditWidget::SelectWordAt(int pos) {
    auto isWord = [this](int i) { return !std::iswspace(wint_t(mText[size_t(i)])); };
    // Widens from pos over non-space characters both ways; on whitespace between words, anchor and
    // cursor meet and nothing ends up selected.
    int a = std::clamp(pos, 0, int(mText.size())), b = a;
    while (a > 0 && isWord(a - 1)) --a;
    while (b < int(mText.size()) && isWord(b)) ++b;
    mSelectAnchor = a;
    mCursorPos = b;
    EnsureCursorVisible();
    Invalidate();
}

void EditWidget::OnKeyPress(int key) {
    // A refused key is dropped before any handling, including Enter and the Ctrl commands.
    if (mListener && !mListener->AllowKey(mId, key)) return;
    const bool shift = IsKeyDown(KEYCODE_SHIFT);
    const bool ctrl = IsKeyDown(KEYCODE_CONTROL);
    const int len = int(mText.size());
    switch (key) {
    case KEYCODE_LEFT:
        // With a selection and no Shift, Left and Right collapse it to its start or end instead of
        // moving.
        if (HasSelection() && !shift) SetCursor(std::min(mSelectAnchor, mCursorPos), false);
        else SetCursor(mCursorPos - 1, shift);
        return;
    case KEYCODE_RIGHT:
        if (HasSelection() && !shift) SetCursor(std::max(mSelectAnchor, mCursorPos), false);
        else SetCursor(mCursorPos + 1, shift);
        return;
    case KEYCODE_HOME:
        SetCursor(0, shift);
        return;
    case KEYCODE_END:
        SetCursor(len, shift);
        return;
    case KEYCODE_BACK:
        if (HasSelection()) ReplaceSelection(L"");
        else if (mCursorPos > 0) ReplaceRange(mCursorPos - 1, mCursorPos, L"");
        return;
    case KEYCODE_DELETE:
        if (HasSelection()) ReplaceSelection(L"");
        else if (mCursorPos < len) ReplaceRange(mCursorPos, mCursorPos + 1, L"");
        return;
    case KEYCODE_RETURN:
        if (mListener) mListener->OnEditEnter(mId, mText);
        return;
    default:
        break;
    }
    // Ctrl commands are checked only after the navigation keys, so Ctrl with an arrow behaves like
    // the plain arrow.
    if (ctrl) {
        switch (key) {
        case 'A':
            SelectAll();
            return;
        case 'C':
        case 'X':
            // A masked text stays where it is.
            if (HasSelection() && !mPasswordChar) {
                WriteClipboard(SelectedText());
                if (key == 'X') ReplaceSelection(L"");
            }
            return;
        case 'V':
            // The paste goes through ReplaceRange, so the line filter, the limit and the
            // listener's veto all apply.
            ReplaceSelection(ReadClipboard());
            return;
        default:
            break;
        }
    }
    Widget::OnKeyPress(key);
}

void EditWidget::OnChar(wchar_t ch) {
    // Enter, Backspace and the like arrive as keys; Ctrl combinations are commands.
    if (!IsPrintable(ch)) return;
    // Characters typed with Ctrl held are skipped unless the Menu key is also down.
    if (IsKeyDown(KEYCODE_CONTROL) && !IsKeyDown(KEYCODE_MENU)) return;
    if (mListener && !mListener->AllowChar(mId, ch)) return;
    ReplaceSelection(std::wstring(1, ch));
}

void EditWidget::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    if (button != 0) return;
    const int pos = PositionAt(x);
    // A double click selects a word and ends any drag, so moving the mouse does not reshape the
    // word selection.
    if (clickCount == 2) {
        SelectWordAt(pos);
        mDragging = false;
        return;
    }
    const bool shift = IsKeyDown(KEYCODE_SHIFT);
    SetCursor(pos, shift);
    // The anchor is placed at the click so that a drag selects from there; until the mouse moves,
    // anchor and cursor are equal and nothing shows as selected.
    if (!shift) mSelectAnchor = pos;
    mDragging = true;
}

void EditWidget::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    if (!mDragging) return;
    const int pos = PositionAt(x);
    // Only the cursor end follows the mouse; the anchor stays where the press put it.
    if (mSelectAnchor < 0) mSelectAnchor = mCursorPos;
    if (pos == mCursorPos) return;
    mCursorPos = pos;
    EnsureCursorVisible();
    Invalidate();
}

void EditWidget::OnMouseRelease(int x, int y, int button, int clickCount) {
    Widget::OnMouseRelease(x, y, button, clickCount);
    if (button == 0) mDragging = false;
}

void EditWidget::OnFocusGained() {
    Widget::OnFocusGained();
    mShowCursor = true;
    mBlinkCounter = 0;
    Invalidate();
}

void EditWidget::OnFocusLost() {
    Widget::OnFocusLost();
    mShowCursor = false;
    mDragging = false;
    Invalidate();
}

void EditWidget::UpdateSelf() {
    Widget::UpdateSelf();
    if (!mHasFocus) return;
    // While focused, the cursor flips between shown and hidden every BLINK_UPDATES updates.
    if (++mBlinkCounter >= BLINK_UPDATES) {
        mBlinkCounter = 0;
        mShowCursor = !mShowCursor;
        Invalidate();
    }
}

void EditWidget::DrawSelf(Graphics& g) {
    const Colour bkg = GetColour(COLOUR_BKG);
    if (bkg.mAlpha > 0) {
        g.UseColour(bkg);
        g.Fill(0, 0, mWidth, mHeight);
    }
    const Colour outline = GetColour(COLOUR_OUTLINE);
    if (outline.mAlpha > 0) {
        g.UseColour(outline);
        g.Outline(0, 0, mWidth - 1, mHeight - 1);
    }
    Font* font = TextFont();
    g.UseFont(font);
    g.Clip(mTextInset, 0, mWidth - 2 * mTextInset, mHeight);
    const std::wstring shown = DisplayText();
    // x0 is negative by the width of the hidden prefix, so the character at mLeftPos lands at the
    // inset.
    const int x0 = mTextInset - TextWidth(shown.substr(0, size_t(mLeftPos)));
    // Centres the line: height 20 with a font 14 high and ascent 11 puts the baseline at 14.
    const int baseline = (mHeight - font->GetHeight()) / 2 + font->GetAscent();
    g.UseColour(GetColour(COLOUR_TEXT));
    g.Text(shown, x0, baseline);
    if (HasSelection()) {
        const int a = std::min(mSelectAnchor, mCursorPos), b = std::max(mSelectAnchor, mCursorPos);
        const int xa = x0 + TextWidth(shown.substr(0, size_t(a)));
        const std::wstring part = shown.substr(size_t(a), size_t(b - a));
        g.UseColour(GetColour(COLOUR_HILITE));
        // The selection is filled over the text already drawn, and its part is written again in
        // the selected-text colour.
        g.Fill(xa, (mHeight - font->GetHeight()) / 2, TextWidth(part), font->GetHeight());
        g.UseColour(GetColour(COLOUR_HILITE_TEXT));
        g.Text(part, xa, baseline);
    }
    if (mHasFocus && mShowCursor) {
        const int xc = x0 + TextWidth(shown.substr(0, size_t(mCursorPos)));
        g.UseColour(GetColour(COLOUR_TEXT));
        g.Fill(xc, (mHeight - font->GetHeight()) / 2, 1, font->GetHeight());
    }
}

} // namespace Fen
