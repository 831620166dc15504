/*
 * Keeps text lines with a fractional scroll position (the index of the line at the top), a
 * selected index and a hilited index, each -1 for none. Every edit keeps both indices on the same
 * lines, re-clamps the position and pushes range, page and value into the attached scrollbar
 * through SyncScrollbar. Pointer moves set the hilite and presses select and tell the listener.
 * The wheel and the scrollbar, which calls back through OnScrolled, both move the list through
 * ScrollTo.
 */
#include "framework/widgets/ListWidget.h"

#include <algorithm>
#include <cmath>

#include "framework/resources/SysFont.h"
#include "framework/widgets/ScrollbarWidget.h"

namespace Fen {

namespace {

const int kListColours[ListWidget::NUM_COLOURS][3] = {
    {248, 250, 250},  // background
    {64, 80, 96},     // outline
    {24, 32, 40},     // text
    {200, 96, 16},    // hilited text
    {48, 112, 168},   // selected line
    {255, 255, 255},  // selected text
};

// Returned by GetLine for an index out of range, so the caller still gets a reference to a live
// string.
const std::wstring kNoLine;

} // namespace

ListWidget::ListWidget(int id, ListListener* listener) : mId(id), mListener(listener) {
    SetColourTable(kListColours, NUM_COLOURS);
    mWantsFocus = true;  // the wheel goes to the focus widget
}

ListWidget::~ListWidget() = default;

void ListWidget::SetFont(const Font* font) {
    // A null font clears it, so TextFont builds its default on the next use; the scrollbar is
    // resynced because the line height may have changed.
    mFont.reset(font ? font->Duplicate() : nullptr);
    SyncScrollbar();
    Invalidate();
}

Font* ListWidget::TextFont() {
    // Created on first use when no font was set.
    if (!mFont) mFont = std::make_unique<SysFont>("Arial Unicode MS", 10);
    return mFont.get();
}

int ListWidget::LineHeight() {
    // A fixed mItemHeight wins; otherwise the font's line spacing, or 16 when the font reports
    // none, so the divisions by the line height never see zero.
    if (mItemHeight > 0) return mItemHeight;
    const int spacing = TextFont()->GetLineSpacing();
    return spacing > 0 ? spacing : 16;
}

// At least 1 even when the widget is shorter than a line; e.g. 100 pixels at 16 per line gives 6.
int ListWidget::VisibleLines() { return std::max(1, mHeight / LineHeight()); }

double ListWidget::MaxPosition() {
    // e.g. 20 lines with 6 visible gives 14; fewer lines than fit gives 0.
    return std::max(0.0, double(GetLineCount() - VisibleLines()));
}

void ListWidget::SyncScrollbar() {
    if (!mScrollbar) return;
    // The scrollbar's range is in lines, so its max minus page equals MaxPosition.
    mScrollbar->SetMaxValue(GetLineCount());
    mScrollbar->SetPageSize(VisibleLines());
    mScrollbar->SetValue(mPosition);
}

int ListWidget::AddLine(const std::wstring& line, bool alphabetical) {
    int index = GetLineCount();
    if (alphabetical) {
        // upper_bound places the new line after any equal ones, and keeps the order only if the
        // list was already sorted.
        index = int(std::upper_bound(mLines.begin(), mLines.end(), line) - mLines.begin());
    }
    mLines.insert(mLines.begin() + index, line);
    // Inserting at or before a marked line pushes it down: selection 3 with an insert at 2 becomes
    // 4.
    if (mSelectIndex >= index) ++mSelectIndex;
    if (mHiliteIndex >= index) ++mHiliteIndex;
    SyncScrollbar();
    Invalidate();
    return index;
}

void ListWidget::SetLine(int index, const std::wstring& line) {
    if (index < 0 || index >= GetLineCount()) return;
    mLines[size_t(index)] = line;
    Invalidate();
}

void ListWidget::RemoveLine(int index) {
    if (index < 0 || index >= GetLineCount()) return;
    mLines.erase(mLines.begin() + index);
    // A removed line that was selected or hilited becomes -1; lines after it move up one.
    auto shift = [index](int& i) {
        if (i == index) i = -1;
        else if (i > index) --i;
    };
    shift(mSelectIndex);
    shift(mHiliteIndex);
    // Re-clamps the position, since MaxPosition may have shrunk.
    ScrollTo(mPosition);
    SyncScrollbar();
    Invalidate();
}

void ListWidget::RemoveAll() {
    mLines.clear();
    mSelectIndex = -1;
    mHiliteIndex = -1;
    mPosition = 0;
    SyncScrollbar();
    Invalidate();
}

int ListWidget::GetLineIndex(const std::wstring& line) const {
    auto it = std::find(mLines.begin(), mLines.end(), line);
    return it == mLines.end() ? -1 : int(it - mLines.begin());
}

const std::wstring& ListWidget::GetLine(int index) const {
    if (index < 0 || index >= GetLineCount()) return kNoLine;
    return mLines[size_t(index)];
}

void ListWidget::SetSelect(int index) {
    // Any out-of-range index clears the selection.
    if (index < -1 || index >= GetLineCount()) index = -1;
    if (index == mSelectIndex) return;
    mSelectIndex = index;
    Invalidate();
}

void ListWidget::SetHilite(int index, bool notify) {
    if (index < -1 || index >= GetLineCount()) index = -1;
    if (index == mHiliteIndex) return;
    const int old = mHiliteIndex;
    mHiliteIndex = index;
    Invalidate();
    // The listener is told after the state has changed and the redraw is queued.
    if (notify && mListener) mListener->OnListHiliteChanged(mId, old, index);
}

void ListWidget::SetScrollbar(ScrollbarWidget* scrollbar) {
    mScrollbar = scrollbar;
    // The list becomes the scrollbar's listener, so user scrolls come back through OnScrolled.
    if (mScrollbar) mScrollbar->mListener = this;
    SyncScrollbar();
}

void ListWidget::ScrollTo(double position) {
    position = std::clamp(position, 0.0, MaxPosition());
    if (position == mPosition) return;
    mPosition = position;
    // SetValue does not notify, so this cannot loop back into OnScrolled.
    if (mScrollbar) mScrollbar->SetValue(mPosition);
    Invalidate();
}

void ListWidget::ScrollIntoView(int index) {
    if (index < 0 || index >= GetLineCount()) return;
    if (index < mPosition) ScrollTo(index);
    else if (index >= mPosition + VisibleLines()) ScrollTo(index - VisibleLines() + 1);
}

int ListWidget::LineAt(int x, int y) {
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight) return -1;
    const int lineHeight = LineHeight();
    const int index = (y + int(std::lround(mPosition * lineHeight))) / lineHeight;
    return index < GetLineCount() ? index : -1;
}

void ListWidget::DrawSelf(Graphics& g) {
    g.UseColour(GetColour(COLOUR_BKG));
    g.Fill(0, 0, mWidth, mHeight);
    Font* font = TextFont();
    g.UseFont(font);
    const int lineHeight = LineHeight();
    // Rounded the same way as in LineAt, so the drawn lines match what a press hits.
    const int offset = int(std::lround(mPosition * lineHeight));
    const int first = offset / lineHeight;
    for (int i = first; i < GetLineCount(); ++i) {
        const int top = i * lineHeight - offset;
        // Stops at the first line whose top is below the widget.
        if (top >= mHeight) break;
        Colour text = GetColour(COLOUR_TEXT);
        if (i == mSelectIndex) {
            g.UseColour(GetColour(COLOUR_SELECT));
            g.Fill(0, top, mWidth, lineHeight);
            text = GetColour(COLOUR_SELECT_TEXT);
        }
        // The hilite colour wins over the selected text colour, but the selected background is
        // still filled.
        if (i == mHiliteIndex) text = GetColour(COLOUR_HILITE);
        g.UseColour(text);
        const int baseline = top + (lineHeight - font->GetHeight()) / 2 + font->GetAscent();
        WriteString(g, mLines[size_t(i)], mTextInset, baseline, mWidth - 2 * mTextInset, mJustify);
    }
    g.UseColour(GetColour(COLOUR_OUTLINE));
    g.Outline(0, 0, mWidth - 1, mHeight - 1);
}

void ListWidget::OnMouseMove(int x, int y) {
    Widget::OnMouseMove(x, y);
    SetHilite(LineAt(x, y));
}

void ListWidget::OnMouseLeave() {
    Widget::OnMouseLeave();
    SetHilite(-1);
}

void ListWidget::OnMousePress(int x, int y, int clickCount) {
    Widget::OnMousePress(x, y, clickCount);
    const int index = LineAt(x, y);
    // Presses below the last line or on a disabled list neither select nor notify.
    if (index < 0 || mDisabled) return;
    SetSelect(index);
    if (mListener) mListener->OnListClicked(mId, index, clickCount);
}

// A positive delta scrolls up by mWheelLines lines per notch.
void ListWidget::OnMouseWheel(int delta) { ScrollTo(mPosition - delta * mWheelLines); }

void ListWidget::OnScrolled(int, double value) { ScrollTo(value); }

} // namespace Fen
