#pragma once
// A vertical scrollbar: an arrow button at each end, a track and a thumb sized by the page.
// The owner sets the range (max value and page size); the value runs from 0 to
// max - page. Arrows step (and repeat while held), a press on the track pages towards the
// pointer (repeating while held), the thumb can be dragged.
#include <memory>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ScrollListener.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    enum ColourIndex { COLOUR_TRACK, COLOUR_THUMB, COLOUR_OUTLINE, NUM_COLOURS };
    enum ArrowId { ID_UP_ARROW = 1, ID_DOWN_ARROW = 2 };

    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    // Setting the range or the value does not tell the listener.
    void SetMaxValue(double maxValue);
    void SetPageSize(double pageSize);
    void SetValue(double value);
    double GetValue() const { return mValue; }
    double MaxScroll() const;
    // A user's scroll by delta: clamps and tells the listener when the value moved.
    void ScrollBy(double delta);

    int ArrowSize() const;
    int TrackTop() const { return ArrowSize(); }
    int TrackHeight() const;
    int ThumbHeight() const;
    int ThumbY() const;

    using Widget::SetBounds;
    void SetBounds(int x, int y, int w, int h) override;
    void DrawSelf(Graphics& g) override;
    void UpdateSelf() override;
    using Widget::OnMousePress;
    using Widget::OnMouseRelease;
    void OnMousePress(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseRelease(int x, int y, int button, int clickCount) override;
    void OnMouseWheel(int delta) override;

    using ButtonListener::OnButtonPressed;
    void OnButtonPressed(int id) override;
    void OnButtonHeld(int id) override;

    int mId;
    ScrollListener* mListener;
    double mValue = 0.0;
    double mMaxValue = 0.0;
    double mPageSize = 0.0;
    double mStep = 1.0;  // per arrow click and per wheel notch
    int mMinThumbHeight = 10;
    std::unique_ptr<ScrollbuttonWidget> mUpButton;
    std::unique_ptr<ScrollbuttonWidget> mDownButton;
    bool mDraggingThumb = false;
    int mGrabY = 0;        // where the thumb was taken, from its top
    int mPagingDir = 0;    // -1 up, +1 down while the track is held
    int mPagingUpdates = 0;
    int mPointerY = 0;     // last pointer position on the track while held

private:
    void LayoutArrows();
    void PageTowardsPointer();
};

} // namespace Fen
