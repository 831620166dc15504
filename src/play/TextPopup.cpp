/*
 * Moves a text from its start to its target over a fixed time, drawn with a dark shadow. Update
 * advances a clamped clock, X() and Y() read the position from it, and Draw stops once the clock
 * reaches the end.
 */
#include "src/play/TextPopup.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"

namespace Fen {

// The 0.01 floor keeps mSeconds positive, so X, Y and Draw never divide by zero.
TextPopup::TextPopup(const std::wstring& text, float x, float y, float toX, float toY, float seconds,
                     Colour colour, Font* font)
    : mText(text), mX(x), mY(y), mToX(toX), mToY(toY), mSeconds(std::max(seconds, 0.01f)),
      mColour(colour), mFont(font) {}

TextPopup* TextPopup::Money(const std::wstring& text, float x, float y) {
    return new TextPopup(text, x, y, x, y - 50, 1.5f, Colour(255, 226, 90), FONT_CENTURY_GOTHIC);
}

TextPopup* TextPopup::ToGoal(const std::wstring& text, float x, float y, float goalX, float goalY) {
    return new TextPopup(text, x, y, goalX, goalY, 0.9f, Colour(255, 255, 255), FONT_DEFAULT);
}

void TextPopup::Update(float dt) {
    const bool before = Finished();
    mTime = std::min(mTime + dt, mSeconds);
    // Because the clock is clamped and `before` must be false, mOnArrived fires only on the one
    // update that reaches the end.
    if (!before && Finished() && mOnArrived) mOnArrived(mToX, mToY);
}

float TextPopup::X() const {
    const float t = mTime / mSeconds;
    return mX + (mToX - mX) * t;
}

float TextPopup::Y() const {
    // Eased: quick at first, settling at the end.
    const float t = mTime / mSeconds, e = 1 - (1 - t) * (1 - t);
    return mY + (mToY - mY) * e;
}

void TextPopup::Draw(Graphics& g) {
    Font* font = mFont ? mFont : FONT_DEFAULT;
    if (!font || Finished()) return;
    const float t = mTime / mSeconds;
    // Worked: t = 0.8 gives alpha (1 - 0.8) * 3 = 0.6, so opacity falls from full at two thirds of
    // the way to none at the end.
    const float alpha = t < 2.0f / 3.0f ? 1.0f : (1.0f - t) * 3.0f;
    g.UseFont(font);
    const int w = font->StringWidth(mText);
    const int x = int(X()) - w / 2, y = int(Y());
    g.UseColour(Colour(10, 30, 44, int(alpha * 200)));
    g.Text(mText, x + 1, y + 2);
    Colour c = mColour;
    c.mAlpha = int(alpha * 255);
    g.UseColour(c);
    g.Text(mText, x, y);
}

} // namespace Fen
