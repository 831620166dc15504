/*
 * Stores a value in 0..1 and maps it to the thumb's left edge across the width left beside the
 * thumb, drawing images when given and filled rectangles otherwise. A press records where the
 * thumb was grabbed and starts a drag; drags turn the pointer minus that offset back into a value
 * through DragThumbTo, the only path that tells the listener.
 */
#include "framework/widgets/Slider.h"

#include <algorithm>

#include "framework/graphics/Image.h"

namespace Fen {

namespace {

const int kSliderColours[Slider::NUM_COLOURS][3] = {
    {160, 176, 184},  // track
    {40, 112, 160},   // thumb
    {32, 48, 64},     // outline
};

} // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mId(id), mListener(listener), mTrackImage(trackImage), mThumbImage(thumbImage) {
    SetColourTable(kSliderColours, NUM_COLOURS);
}

void Slider::SetValue(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (value == mValue) return;
    mValue = value;
    Invalidate();
}

int Slider::ThumbWidth() const {
    const int w = mThumbImage ? mThumbImage->GetCelWidth() : mDefaultThumbWidth;
    // Never wider than the widget, so the range in ThumbX is never negative.
    return std::min(w, mWidth);
}

// e.g. width 112, thumb 12, value 0.5 gives 50.
int Slider::ThumbX() const { return int((mWidth - ThumbWidth()) * mValue); }

void Slider::DrawSelf(Graphics& g) {
    if (mTrackImage) {
        g.Blit(mTrackImage, 0, (mHeight - mTrackImage->GetHeight()) / 2);
    } else {
        g.UseColour(GetColour(COLOUR_TRACK));
        g.Fill(0, mHeight / 2 - 2, mWidth, 4);
    }
    const int tx = ThumbX();
    if (mThumbImage) {
        // The second column of cels is shown while dragging, when the image has one.
        const int cel = (mDragging && mThumbImage->mNumCols > 1) ? 1 : 0;
        g.BlitRegion(mThumbImage, tx, (mHeight - mThumbImage->GetCelHeight()) / 2,
                     mThumbImage->GetCelRect(cel, 0));
    } else {
        g.UseColour(GetColour(COLOUR_THUMB));
        g.Fill(tx, 0, ThumbWidth(), mHeight);
        g.UseColour(GetColour(COLOUR_OUTLINE));
        g.Outline(tx, 0, ThumbWidth() - 1, mHeight - 1);
    }
}

void Slider::DragThumbTo(int x) {
    const int range = mWidth - ThumbWidth();
    const double old = mValue;
    // A thumb filling the widget leaves no range and gives 0; values past either end are clamped
    // by SetValue.
    SetValue(range > 0 ? double(x) / range : 0.0);
    if (mValue != old && mListener) mListener->OnSliderChanged(mId, mValue);
}

void Slider::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    if (button != 0 || mDisabled) return;
    const int tx = ThumbX();
    if (x >= tx && x < tx + ThumbWidth()) {
        mGrabX = x - tx;
    } else {
        // A press on the track centres the thumb under the pointer and keeps that offset for the
        // drag.
        mGrabX = ThumbWidth() / 2;
        DragThumbTo(x - mGrabX);
    }
    mDragging = true;
    Invalidate();
}

void Slider::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    if (mDragging) DragThumbTo(x - mGrabX);
}

void Slider::OnMouseRelease(int x, int y, int button, int clickCount) {
    Widget::OnMouseRelease(x, y, button, clickCount);
    if (button == 0 && mDragging) {
        mDragging = false;
        Invalidate();
    }
}

} // namespace Fen
