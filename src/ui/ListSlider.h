#pragma once
// The scroll slider beside a list, drawn from two layout pictures, a track and a thumb:
// the thumb slides along the track's long side (up and down for a tall track), its value
// 0..1 following a drag of the thumb or a press on the track, which puts the thumb's
// middle under the pointer and drags from there. The owner hears each change the user
// makes. The Cleandex and the achievement screen scroll their lists with it.
#include "framework/graphics/Rect.h"
#include "framework/widgets/SliderListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Image;

class ListSlider : public Widget {
public:
    // Pictures and rectangles in the parent's coordinates: the track where it lies, the
    // thumb at the start of its travel (only its place across the track is kept). Either
    // picture may be missing: the slider then draws and takes nothing.
    ListSlider(int id, SliderListener* listener, Image* track, const Rect& trackRect, Image* thumb,
               const Rect& thumbRect);

    // Clamped to 0..1; the listener is not told.
    void SetValue(double value);
    double GetValue() const { return mValue; }
    bool IsVertical() const { return mVertical; }
    // The thumb's rectangle now, in the slider's own coordinates.
    Rect ThumbRect() const;

    void DrawSelf(Graphics& g) override;
    bool HitsPixel(int x, int y) override;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseRelease(int x, int y, int button, int clickCount) override;

private:
    // The room the thumb moves in along the track, in pixels.
    int Travel() const;
    // The position along the track of a point, and its move of the thumb.
    int Along(int x, int y) const { return mVertical ? y : x; }
    void DragTo(int along);

    int mId;
    SliderListener* mListener;
    Image* mTrack;
    Image* mThumb;
    Rect mTrackRect;   // own coordinates
    Rect mThumbStart;  // own coordinates, value 0
    bool mVertical;
    double mValue = 0;
    bool mDragging = false;
    int mGrab = 0;  // where the thumb was taken, from its start along the track
};

} // namespace Fen
