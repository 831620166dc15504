/*
 * Draws the slider's track and thumb and turns left-button presses and drags into a value from 0
 * to 1. The constructor fixes both rectangles in the widget's own coordinates, and ThumbRect and
 * DragTo both use Travel to map between value and pixel position.
 */
#include "src/achievements/AchievementSlider.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Image.h"

namespace Fen {

AchievementSlider::AchievementSlider(int id, SliderListener* listener, Image* track, const Rect& trackRect,
                                     Image* thumb, const Rect& thumbRect)
    : mId(id), mListener(listener), mTrack(track), mThumb(thumb) {
    // The thumb is placed at the track's top (value 0) before the union is taken, so the bounds
    // cover the track and the thumb's starting place.
    Rect start = thumbRect;
    start.mY = trackRect.mY;
    const Rect all = trackRect.Union(start);
    SetBounds(all);
    mTrackRect = Rect(trackRect.mX - all.mX, trackRect.mY - all.mY, trackRect.mWidth, trackRect.mHeight);
    mThumbStart = Rect(start.mX - all.mX, start.mY - all.mY, start.mWidth, start.mHeight);
    mHasTransparencies = true;
}

int AchievementSlider::Travel() const { return std::max(0, mTrackRect.mHeight - mThumbStart.mHeight); }

Rect AchievementSlider::ThumbRect() const {
    Rect r = mThumbStart;
    // Example: a track 200 high and a thumb 40 high give 160 pixels of travel, so value 0.5 puts
    // the thumb 80 pixels below its start.
    r.mY += int(std::lround(Travel() * mValue));
    return r;
}

void AchievementSlider::SetValue(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (value == mValue) return;
    mValue = value;
    Invalidate();
}

void AchievementSlider::DrawSelf(Graphics& g) {
    if (mTrack) g.Blit(mTrack, mTrackRect.mX, mTrackRect.mY);
    if (mThumb) {
        const Rect r = ThumbRect();
        g.Blit(mThumb, r.mX, r.mY);
    }
}

void AchievementSlider::DragTo(int y) {
    const int travel = Travel();
    const double old = mValue;
    // Zero travel pins the value at 0, and SetValue clamps drags past either end.
    SetValue(travel > 0 ? double(y - mThumbStart.mY) / travel : 0.0);
    if (mValue != old && mListener) mListener->OnSliderChanged(mId, mValue);
}

void AchievementSlider::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    if (button != 0 || mDisabled) return;
    const Rect thumb = ThumbRect();
    if (thumb.Contains(x, y)) {
        mGrab = y - thumb.mY;
    } else {
        // A press off the thumb grabs it by its middle, so the thumb jumps to centre on the
        // pointer.
        mGrab = thumb.mHeight / 2;
        DragTo(y - mGrab);
    }
    mDragging = true;
}

void AchievementSlider::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    if (mDragging) DragTo(y - mGrab);
}

void AchievementSlider::OnMouseRelease(int x, int y, int button, int clickCount) {
    Widget::OnMouseRelease(x, y, button, clickCount);
    if (button == 0) mDragging = false;
}

} // namespace Fen
