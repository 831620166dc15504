/*
 * Draws a button as one line of underlined text, in the hilite colour while the pointer is over it
 * and the normal text colour otherwise; clicks and the listener come from the button base.
 */
#include "framework/widgets/HyperlinkWidget.h"

#include "framework/graphics/Font.h"

namespace Fen {

HyperlinkWidget::HyperlinkWidget(int id, ButtonListener* listener) : ButtonWidget(id, listener) {
    SetColour(COLOUR_TEXT, Colour(32, 96, 200));
    SetColour(COLOUR_TEXT_HILITE, Colour(240, 128, 32));
    mShowsHand = true;
}

void HyperlinkWidget::DrawSelf(Graphics& g) {
    // An empty label draws nothing at all, not even the underline.
    if (mLabel.empty()) return;
    Font* font = LabelFont();
    g.UseFont(font);
    g.UseColour(GetColour(mIsOver ? COLOUR_TEXT_HILITE : COLOUR_TEXT));
    const int textWidth = g.StringWidth(mLabel);
    int x = (mWidth - textWidth) / 2;
    if (mLabelJustify == JUSTIFY_RIGHT) x = mWidth - textWidth;
    else if (mLabelJustify == JUSTIFY_LEFT) x = 0;
    x += mTextOffsetX;
    // The font's height is centred in the widget and the ascent then puts the baseline below that
    // top; the underline is a bar exactly as wide as the text, mUnderlineOffset pixels below the
    // baseline.
    const int baseline = (mHeight - font->GetHeight()) / 2 + font->GetAscent() + mTextOffsetY;
    g.Text(mLabel, x, baseline);
    g.Fill(x, baseline + mUnderlineOffset, textWidth, mUnderlineSize);
}

} // namespace Fen
