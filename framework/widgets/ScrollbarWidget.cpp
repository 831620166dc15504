/*
 * Holds a value in 0..max - page and maps it to a thumb between two arrow buttons it owns as
 * children. User input, from the arrows through the button callbacks, the wheel, track presses and
 * thumb drags, goes through ScrollBy, the only path that tells the listener; the setters just
 * clamp and redraw. Track paging repeats from UpdateSelf while the press lasts, on the arrow
 * button's delay and interval.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include <algorithm>

namespace Fen {

namespace {

const int kScrollbarColours[ScrollbarWidget::NUM_COLOURS][3] = {
    {208, 216, 220},  // track
    {120, 144, 160},  // thumb
    {64, 80, 96},     // outline
};

} // namespace

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener)
    : mId(id), mListener(listener),
      mUpButton(std::make_unique<ScrollbuttonWidget>(ID_UP_ARROW, this,
                                                     ScrollbuttonWidget::DIRECTION_UP)),
      mDownButton(std::make_unique<ScrollbuttonWidget>(ID_DOWN_ARROW, this,
                                                       ScrollbuttonWidget::DIRECTION_DOWN)) {
    SetColourTable(kScrollbarColours, NUM_COLOURS);
    AddChild(mUpButton.get());
    AddChild(mDownButton.get());
}

ScrollbarWidget::~ScrollbarWidget() {
    // The arrows leave the child list here, before the unique_ptr members delete them after this
    // body.
    RemoveChild(mUpButton.get());
    RemoveChild(mDownButton.get());
}

double ScrollbarWidget::MaxScroll() const { return std::max(0.0, mMaxValue - mPageSize); }

void ScrollbarWidget::SetMaxValue(double maxValue) {
    mMaxValue = std::max(0.0, maxValue);
    // Re-clamps the current value into the new range.
    SetValue(mValue);
    Invalidate();
}

void ScrollbarWidget::SetPageSize(double pageSize) {
    mPageSize = std::max(0.0, pageSize);
    SetValue(mValue);
    Invalidate();
}

void ScrollbarWidget::SetValue(double value) {
    value = std::clamp(value, 0.0, MaxScroll());
    if (value == mValue) return;
    mValue = value;
    Invalidate();
}

void ScrollbarWidget::ScrollBy(double delta) {
    const double old = mValue;
    SetValue(mValue + delta);
    if (mValue != old && mListener) mListener->OnScrolled(mId, mValue);
}

// Square arrows up to the width, but never more than half the height, so both fit.
int ScrollbarWidget::ArrowSize() const { return std::min(mWidth, mHeight / 2); }

int ScrollbarWidget::TrackHeight() const { return std::max(0, mHeight - 2 * ArrowSize()); }

int ScrollbarWidget::ThumbHeight() const {
    const int track = TrackHeight();
    if (mMaxValue <= 0 || mPageSize >= mMaxValue) return track;
    // Proportional to the page: track 100, page 6, max 20 gives 30, kept between mMinThumbHeight
    // and the track.
    const int h = int(track * mPageSize / mMaxValue);
    return std::min(track, std::max(mMinThumbHeight, h));
}

int ScrollbarWidget::ThumbY() const {
    const double range = MaxScroll();
    const int free = TrackHeight() - ThumbHeight();
    if (range <= 0 || free <= 0) return TrackTop();
    // Maps the value linearly onto the free pixels, rounded: 70 free, value 7 of 14 puts the thumb
    // 35 below the track top.
    return TrackTop() + int(free * mValue / range + 0.5);
}

void ScrollbarWidget::SetBounds(int x, int y, int w, int h) {
    Widget::SetBounds(x, y, w, h);
    LayoutArrows();
}

void ScrollbarWidget::LayoutArrows() {
    const int a = ArrowSize();
    mUpButton->SetBounds(0, 0, mWidth, a);
    mDownButton->SetBounds(0, mHeight - a, mWidth, a);
}

void ScrollbarWidget::DrawSelf(Graphics& g) {
    g.UseColour(GetColour(COLOUR_TRACK));
    g.Fill(0, TrackTop(), mWidth, TrackHeight());
    // The thumb is drawn only when there is something to scroll.
    if (MaxScroll() > 0) {
        g.UseColour(GetColour(COLOUR_THUMB));
        g.Fill(1, ThumbY(), mWidth - 2, ThumbHeight());
        g.UseColour(GetColour(COLOUR_OUTLINE));
        g.Outline(1, ThumbY(), mWidth - 3, ThumbHeight() - 1);
    }
}

void ScrollbarWidget::PageTowardsPointer() {
    // Pages only while the pointer is still beyond the thumb in the held direction, so paging
    // stops once the thumb reaches it.
    if (mPagingDir < 0 && mPointerY < ThumbY()) ScrollBy(-mPageSize);
    else if (mPagingDir > 0 && mPointerY >= ThumbY() + ThumbHeight()) ScrollBy(mPageSize);
}

void ScrollbarWidget::UpdateSelf() {
    Widget::UpdateSelf();
    if (mPagingDir == 0 || !mIsDown) {
        mPagingUpdates = 0;
        return;
    }
    ++mPagingUpdates;
    // With a delay of 35 and interval of 5 this pages on updates 35, 40, 45 and so on, after the
    // page done at the press.
    if (mPagingUpdates >= ScrollbuttonWidget::REPEAT_DELAY &&
        (mPagingUpdates - ScrollbuttonWidget::REPEAT_DELAY) %
                ScrollbuttonWidget::REPEAT_INTERVAL == 0) {
        PageTowardsPointer();
    }
}

void ScrollbarWidget::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    // Only button 0 acts, and nothing happens when the range is empty.
    if (button != 0 || mDisabled || MaxScroll() <= 0) return;
    mPointerY = y;
    const int top = ThumbY();
    if (y >= top && y < top + ThumbHeight()) {
        mDraggingThumb = true;
        // Keeps the grabbed point under the pointer for the rest of the drag.
        mGrabY = y - top;
    } else {
        mPagingDir = y < top ? -1 : 1;
        mPagingUpdates = 0;
        PageTowardsPointer();
    }
}

void ScrollbarWidget::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    mPointerY = y;
    if (!mDraggingThumb) return;
    const int free = TrackHeight() - ThumbHeight();
    if (free <= 0) return;
    // The inverse of ThumbY: the thumb top's distance into the free pixels, scaled to the range.
    const double target = double(y - mGrabY - TrackTop()) / free * MaxScroll();
    ScrollBy(target - mValue);
}

void ScrollbarWidget::OnMouseRelease(int x, int y, int button, int clickCount) {
    Widget::OnMouseRelease(x, y, button, clickCount);
    if (button != 0) return;
    mDraggingThumb = false;
    mPagingDir = 0;
}

void ScrollbarWidget::OnMouseWheel(int delta) { ScrollBy(-delta * mStep); }

void ScrollbarWidget::OnButtonPressed(int id) {
    // Any id other than the up arrow steps down.
    ScrollBy(id == ID_UP_ARROW ? -mStep : mStep);
}

void ScrollbarWidget::OnButtonHeld(int id) { OnButtonPressed(id); }

} // namespace Fen
