/*
 * Keeps the track and thumb rectangles in the widget's own coordinates, its bounds being the union
 * of the track and the starting thumb. A value in 0..1 becomes a shift of round(Travel * value)
 * pixels from mThumbStart along the track. A press sets the grab point and starts a drag. Each
 * drag turns the pointer's position back into a value through DragTo, which tells the listener
 * only when the value changed. A release of button 0 ends the drag.
 */
#include "src/ui/ListSlider.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Image.h"

namespace Fen {

ListSlider::ListSlider(int id, SliderListener* listener, Image* track, const Rect& trackRect, Image* thumb,
                       const Rect& thumbRect)
    : mId(id), mListener(listener), mTrack(track), mThumb(thumb),
      mVertical(trackRect.mHeight >= trackRect.mWidth) {
    // The thumb starts at the track's start; across the track it keeps its own place.
    Rect start = thumbRect;
    if (mVertical) start.mY = trackRect.mY;
    else start.mX = trackRect.mX;
    // Example: track (100, 50, 20, 200) with thumb (95, 70, 30, 40), vertical, gives start (95,
    // 50, 30, 40), bounds (95, 50, 30, 200), own track (5, 0, 20, 200) and own thumb start (0, 0,
    // 30, 40).
    const Rect all = trackRect.Union(start);
    SetBounds(all);
    mTrackRect = Rect(trackRect.mX - all.mX, trackRect.mY - all.mY, trackRect.mWidth, trackRect.mHeight);
    mThumbStart = Rect(start.mX - all.mX, start.mY - all.mY, start.mWidth, start.mHeight);
    mHasTransparencies = true;
}

int ListSlider::Travel() const {
    // Example: 200 - 40 = 160. A thumb longer than the track gives a negative length, clamped to
    // 0, and the thumb then never moves.
    const int length = mVertical ? mTrackRect.mHeight - mThumbStart.mHeight : mTrackRect.mWidth - mThumbStart.mWidth;
    return std::max(0, length);
}

Rect ListSlider::ThumbRect() const {
    Rect r = mThumbStart;
    // With travel 160, a value of 0.5 shifts the thumb by 80 pixels.
    const int shift = int(std::lround(Travel() * mValue));
    if (mVertical) r.mY += shift;
    else r.mX += shift;
    return r;
}

void ListSlider::SetValue(double value) {
    value = std::clamp(value, 0.0, 1.0);
    // An unchanged value causes no redraw.
    if (value == mValue) return;
    mValue = value;
    Invalidate();
}

void ListSlider::DrawSelf(Graphics& g) {
    if (mTrack) g.Blit(mTrack, mTrackRect.mX, mTrackRect.mY);
    if (mThumb) {
        const Rect r = ThumbRect();
        g.Blit(mThumb, r.mX, r.mY);
    }
}

bool ListSlider::HitsPixel(int x, int y) {
    // Without either picture nothing is hit, so the slider takes no mouse input.
    if (!mTrack || !mThumb) return false;
    return mTrackRect.Contains(x, y) || ThumbRect().Contains(x, y);
}

void ListSlider::DragTo(int along) {
    const int travel = Travel();
    const int start = mVertical ? mThumbStart.mY : mThumbStart.mX;
    const double old = mValue;
    // Example: travel 160, start 0, along 120 gives 0.75; points past either end are clamped by
    // SetValue; no travel gives 0.
    SetValue(travel > 0 ? double(along - start) / travel : 0.0);
    if (mValue != old && mListener) mListener->OnSliderChanged(mId, mValue);
}

void ListSlider::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    // The base handler runs for every button first; only button 0 on an enabled slider goes on.
    if (button != 0 || mDisabled) return;
    const Rect thumb = ThumbRect();
    const int thumbStart = mVertical ? thumb.mY : thumb.mX;
    const int thumbLength = mVertical ? thumb.mHeight : thumb.mWidth;
    if (thumb.Contains(x, y)) {
        // Keeps the grabbed point of the thumb under the pointer while dragging.
        mGrab = Along(x, y) - thumbStart;
    } else {
        // Example: thumb length 40 gives grab 20; a press at along 120 calls DragTo(100), a value
        // of 100 / 160 = 0.625.
        mGrab = thumbLength / 2;
        DragTo(Along(x, y) - mGrab);
    }
    mDragging = true;
}

void ListSlider::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    if (mDragging) DragTo(Along(x, y) - mGrab);
}

void ListSlider::OnMouseRelease(int x, int y, int button, int clickCount) {
    Widget::OnMouseRelease(x, y, button, clickCount);
    // Only a release of button 0 ends the drag; other buttons leave it running.
    if (button == 0) mDragging = false;
}

} // namespace Fen
