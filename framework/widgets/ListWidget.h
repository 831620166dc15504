#pragma once
// A list of text lines: the line under the pointer is hilited, a click selects a line and
// tells the ListListener; an optional scrollbar (owned by the caller, who clears it with
// SetScrollbar(nullptr) before deleting it) scrolls the lines, as does the wheel.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Font;
class ScrollbarWidget;

class ListWidget : public Widget, public ScrollListener {
public:
    enum ColourIndex {
        COLOUR_BKG,
        COLOUR_OUTLINE,
        COLOUR_TEXT,
        COLOUR_HILITE,       // text of the hilited line
        COLOUR_SELECT,       // background of the selected line
        COLOUR_SELECT_TEXT,  // text of the selected line
        NUM_COLOURS
    };

    ListWidget(int id, ListListener* listener);
    ~ListWidget() override;

    void SetFont(const Font* font);  // a copy is kept
    Font* TextFont();
    // Returns the index of the new line; alphabetical keeps the list sorted.
    int AddLine(const std::wstring& line, bool alphabetical = false);
    void SetLine(int index, const std::wstring& line);
    void RemoveLine(int index);
    void RemoveAll();
    int GetLineIndex(const std::wstring& line) const;
    int GetLineCount() const { return int(mLines.size()); }
    const std::wstring& GetLine(int index) const;
    void SetSelect(int index);
    // notify: whether the listener hears of the change.
    void SetHilite(int index, bool notify = true);
    void SetScrollbar(ScrollbarWidget* scrollbar);
    // Position = index of the line at the top (fractions allowed), clamped.
    void ScrollTo(double position);
    void ScrollIntoView(int index);
    int LineHeight();
    int VisibleLines();
    // The line under (x, y) in local coordinates, or -1.
    int LineAt(int x, int y);

    void DrawSelf(Graphics& g) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseLeave() override;
    using Widget::OnMousePress;
    // The listener hears the click count as the mouse gave it.
    void OnMousePress(int x, int y, int clickCount) override;
    void OnMouseWheel(int delta) override;
    void OnScrolled(int id, double value) override;

    int mId;
    ListListener* mListener;
    std::vector<std::wstring> mLines;
    std::unique_ptr<Font> mFont;
    int mItemHeight = 0;  // 0: the font's line spacing
    int mTextInset = 4;
    int mJustify = JUSTIFY_LEFT;
    int mWheelLines = 3;
    double mPosition = 0.0;
    int mHiliteIndex = -1;
    int mSelectIndex = -1;
    ScrollbarWidget* mScrollbar = nullptr;

private:
    double MaxPosition();
    void SyncScrollbar();
};

} // namespace Fen
