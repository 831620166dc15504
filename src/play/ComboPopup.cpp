/*
 * Draws a combo picture with its "+$" amount to its right. Both fade linearly as the time that
 * Update adds runs towards two seconds.
 */
#include "src/play/ComboPopup.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "src/ui/GameResources.h"

namespace Fen {

ComboPopup::ComboPopup(Image* image, float x, float y, int amount, Colour colour)
    : mImage(image), mX(x), mY(y), mAmount(L"+$" + std::to_wstring(amount)), mColour(colour) {}

// At 0.5 s the alpha is 0.75; from two seconds on it stays 0, and Draw then draws nothing.
float ComboPopup::Alpha() const { return std::clamp(1.0f - mTime / kSeconds, 0.0f, 1.0f); }

void ComboPopup::Draw(Graphics& g) {
    const float a = Alpha();
    if (a <= 0) return;
    int right = int(mX);
    int height = 24;
    if (mImage) {
        g.SaveState();
        g.UseTint(true);
        g.UseColour(Colour(255, 255, 255, int(a * 255)));
        g.Blit(mImage, int(mX), int(mY));
        g.RestoreState();
        right += mImage->GetWidth();
        height = mImage->GetHeight();
    }
    if (Font* font = FONT_DEFAULT) {
        g.UseFont(font);
        // The text is centred on the picture's height, or on 24 without a picture; a darker copy
        // one pixel right and down is drawn first as its shadow.
        const int y = int(mY) + (height + font->GetAscent()) / 2;
        g.UseColour(Colour(10, 30, 44, int(a * 200)));
        g.Text(mAmount, right + 5, y + 1);
        Colour c = mColour;
        c.mAlpha = int(a * 255);
        g.UseColour(c);
        g.Text(mAmount, right + 4, y);
    }
}

} // namespace Fen
