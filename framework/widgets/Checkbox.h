#pragma once
// A two-state box toggled by a left click; drawn from an image for each state, or as a
// plain box with a mark.
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/Widget.h"

namespace Fen {

class Image;

class Checkbox : public Widget {
public:
    enum ColourIndex { COLOUR_BKG, COLOUR_OUTLINE, COLOUR_CHECK, NUM_COLOURS };

    Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener);

    // tellListener: whether the listener hears of it (programs setting the state usually not).
    void SetChecked(bool checked, bool tellListener = false);
    bool IsChecked() const { return mChecked; }

    void DrawSelf(Graphics& g) override;
    using Widget::OnMousePress;
    void OnMousePress(int x, int y, int button, int clickCount) override;

    int mId;
    CheckboxListener* mListener;
    bool mChecked = false;
    Image* mUncheckedImage;  // not owned
    Image* mCheckedImage;
    Rect mUncheckedRect, mCheckedRect;  // empty: the whole image
};

} // namespace Fen
