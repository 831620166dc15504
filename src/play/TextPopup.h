#pragma once
// A short text over the level: the money a catch paid, rising from the catch and fading,
// or a goal's share of it flying from the catch to the goal's bar.
#include <functional>
#include <string>

#include "framework/graphics/Colour.h"
#include "src/play/BoardPopup.h"

namespace Fen {

class Font;

class TextPopup : public BoardPopup {
public:
    // From (x, y) to (toX, toY) in `seconds`; fades out over the last third of the way.
    TextPopup(const std::wstring& text, float x, float y, float toX, float toY, float seconds, Colour colour,
              Font* font = nullptr);

    // Rises 50 pixels over 1.5 s: the money paid for a catch.
    static TextPopup* Money(const std::wstring& text, float x, float y);
    // Flies to a goal's display in 0.9 s.
    static TextPopup* ToGoal(const std::wstring& text, float x, float y, float goalX, float goalY);

    void Update(float dt) override;
    bool Finished() const override { return mTime >= mSeconds; }
    void Draw(Graphics& g) override;

    float X() const;
    float Y() const;
    // Runs once when the text arrives.
    std::function<void(float x, float y)> mOnArrived;

private:
    std::wstring mText;
    float mX, mY, mToX, mToY, mSeconds;
    float mTime = 0;
    Colour mColour;
    Font* mFont;
};

} // namespace Fen
