/*
 * Draws a dialog button from one component image, picking the cel for disabled, down, over or
 * normal. Each cel is cut into a left cap, a middle and a right cap; the caps keep their width
 * while the middle is stretched across the rest. The label is then drawn on top, shifted while
 * pressed.
 */
#include "framework/widgets/DialogButton.h"

#include <algorithm>

#include "framework/graphics/Image.h"

namespace Fen {

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {}

void DialogButton::DrawSelf(Graphics& g) {
    if (!mComponentImage) {
        ButtonWidget::DrawSelf(g);
        return;
    }
    Image* img = mComponentImage;
    const bool down = IsButtonDown();
    int state = 0;
    if (mDisabled) state = 3;
    else if (down) state = 2;
    else if (mIsOver) state = 1;
    const int cels = std::max(1, img->mNumCols);
    // Missing cels fall back: with two cels, down uses cel 1 and disabled cel 0; with one cel
    // every state uses 0.
    if (state >= cels) state = (state == 2 && cels > 1) ? 1 : 0;
    const Rect cel = img->GetCelRect(state, 0);
    // A 60-wide cel on a 100-wide button gives caps of 20 and a middle of 60, drawn from the cel's
    // middle 20 columns.
    const int cap = std::min(cel.mWidth / 3, mWidth / 2);
    const int middle = std::max(0, mWidth - 2 * cap);
    g.BlitStretched(img, Rect(0, 0, cap, mHeight), Rect(cel.mX, cel.mY, cap, cel.mHeight));
    g.BlitStretched(img, Rect(cap, 0, middle, mHeight),
                    Rect(cel.mX + cap, cel.mY, std::max(1, cel.mWidth - 2 * cap), cel.mHeight));
    g.BlitStretched(img, Rect(cap + middle, 0, cap, mHeight),
                    Rect(cel.Right() - cap, cel.mY, cap, cel.mHeight));
    DrawLabel(g, down ? mTranslateX : 0, down ? mTranslateY : 0);
}

} // namespace Fen
