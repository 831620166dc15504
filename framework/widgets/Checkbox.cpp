/*
 * Keeps a checked flag that a left click on an enabled box flips; each real change repaints and,
 * when asked, tells the listener. Drawing uses the image for the current state, or without one a
 * filled box with an outline and a centred mark.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Image.h"

namespace Fen {

namespace {

const int kCheckboxColours[Checkbox::NUM_COLOURS][3] = {
    {250, 250, 250},  // background
    {64, 80, 96},     // outline
    {24, 120, 56},    // mark
};

} // namespace

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener)
    : mId(id), mListener(listener), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    SetColourTable(kCheckboxColours, NUM_COLOURS);
}

void Checkbox::SetChecked(bool checked, bool tellListener) {
    // Setting the state it already has does nothing, so there is no repaint and no listener call.
    if (mChecked == checked) return;
    mChecked = checked;
    Invalidate();
    if (tellListener && mListener) mListener->OnCheckboxChanged(mId, mChecked);
}

void Checkbox::DrawSelf(Graphics& g) {
    Image* img = mChecked ? mCheckedImage : mUncheckedImage;
    const Rect& src = mChecked ? mCheckedRect : mUncheckedRect;
    if (img) {
        g.BlitRegion(img, 0, 0, src.IsEmpty() ? img->Bounds() : src);
        return;
    }
    g.UseColour(GetColour(COLOUR_BKG));
    g.Fill(0, 0, mWidth, mHeight);
    g.UseColour(GetColour(COLOUR_OUTLINE));
    g.Outline(0, 0, mWidth - 1, mHeight - 1);
    if (mChecked) {
        g.UseColour(GetColour(COLOUR_CHECK));
        // The mark is inset by a quarter on each side: a 21x21 box gets a fill at (5, 5) sized
        // 11x11.
        g.Fill(mWidth / 4, mHeight / 4, mWidth - 2 * (mWidth / 4), mHeight - 2 * (mHeight / 4));
    }
}

void Checkbox::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    // A click always asks SetChecked to tell the listener, if there is one.
    if (button == 0 && !mDisabled) SetChecked(!mChecked, true);
}

} // namespace Fen
