/*
 * An arrow button that draws a triangle when it has no images, and repeats OnButtonHeld to its
 * listener while pressed, counting updates since the press in mHeldUpdates.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include <algorithm>

namespace Fen {

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener, int direction)
    : ButtonWidget(id, listener), mDirection(direction) {}

void ScrollbuttonWidget::UpdateSelf() {
    Widget::UpdateSelf();
    if (!mIsDown) {
        mHeldUpdates = 0;
        return;
    }
    ++mHeldUpdates;
    if (IsButtonDown() && mListener && mHeldUpdates >= REPEAT_DELAY &&
        (mHeldUpdates - REPEAT_DELAY) % REPEAT_INTERVAL == 0) {
        mListener->OnButtonHeld(mId);
    }
}

void ScrollbuttonWidget::DrawSelf(Graphics& g) {
    if (HasImages()) {
        ButtonWidget::DrawSelf(g);
        return;
    }
    const bool down = IsButtonDown();
    g.UseColour(GetColour(COLOUR_BKG));
    g.Fill(0, 0, mWidth, mHeight);
    g.UseColour(GetColour(down ? COLOUR_DARK_OUTLINE : COLOUR_MEDIUM_OUTLINE));
    g.Outline(0, 0, mWidth - 1, mHeight - 1);
    // A filled triangle, one row at a time.
    const int rows = std::max(1, std::min(mWidth, mHeight) / 4);
    const int cx = mWidth / 2 + (down ? 1 : 0);
    const int top = (mHeight - rows) / 2 + (down ? 1 : 0);
    g.UseColour(GetColour(mDisabled ? COLOUR_MEDIUM_OUTLINE : COLOUR_TEXT));
    for (int r = 0; r < rows; ++r) {
        const int half = mDirection == DIRECTION_UP ? r : rows - 1 - r;
        g.Fill(cx - half, top + r, 2 * half + 1, 1);
    }
}

} // namespace Fen
