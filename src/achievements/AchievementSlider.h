#pragma once
// The upright slider beside the achievement list, drawn from two layout pictures: the
// thumb slides down the track, its value 0 at the top and 1 at the bottom. A drag of the
// thumb moves it; a press on the track puts the thumb's middle under the pointer and
// drags from there. The owner hears every change the user makes.
#include "framework/graphics/Rect.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Image;

class AchievementSlider : public Widget {
public:
    // Rectangles in the parent's coordinates: the track where it lies, the thumb where the
    // layout drew it (only its place across the track is kept; value 0 puts it at the top).
    AchievementSlider(int id, SliderListener* listener, Image* track, const Rect& trackRect,
                      Image* thumb, const Rect& thumbRect);

    // Clamped to 0..1; the listener is not told.
    void SetValue(double value);
    double GetValue() const { return mValue; }
    // The thumb's rectangle now, in the slider's own coordinates.
    Rect ThumbRect() const;

    void DrawSelf(Graphics& g) override;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseRelease(int x, int y, int button, int clickCount) override;

private:
    // How far the thumb's top can move down, in pixels.
    int Travel() const;
    // Puts the thumb's top at `y` and tells the listener when the value changed.
    void DragTo(int y);

    int mId;
    SliderListener* mListener;
    Image* mTrack;  // not owned: the layout's
    Image* mThumb;
    Rect mTrackRect;   // own coordinates
    Rect mThumbStart;  // own coordinates, at value 0
    double mValue = 0;
    bool mDragging = false;
    int mGrab = 0;  // where the thumb was taken, from its top
};

} // namespace Fen
