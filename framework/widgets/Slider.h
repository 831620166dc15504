#pragma once
// A horizontal track with a thumb; the value 0..1 follows a drag of the thumb, and a click
// on the track puts the thumb's centre under the pointer and starts a drag from there.
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Image;

class Slider : public Widget {
public:
    enum ColourIndex { COLOUR_TRACK, COLOUR_THUMB, COLOUR_OUTLINE, NUM_COLOURS };

    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);

    // Clamped to 0..1; the listener is not told.
    void SetValue(double value);
    double GetValue() const { return mValue; }
    int ThumbWidth() const;
    // Left edge of the thumb for the current value.
    int ThumbX() const;

    void DrawSelf(Graphics& g) override;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseRelease(int x, int y, int button, int clickCount) override;

    int mId;
    SliderListener* mListener;
    double mValue = 0.0;
    Image* mTrackImage;  // not owned
    Image* mThumbImage;
    int mDefaultThumbWidth = 12;  // without a thumb image
    bool mDragging = false;
    int mGrabX = 0;  // where the thumb was taken, from its left edge

private:
    // Moves the thumb's left edge to x and tells the listener when the value changed.
    void DragThumbTo(int x);
};

} // namespace Fen
