#pragma once
// A skill bonus shown at the catch: the combo picture of the bonus ("speed", "sorting",
// "sniper", "moving") with the money it earned, fading out over two seconds.
#include <string>

#include "framework/graphics/Colour.h"
#include "src/play/BoardPopup.h"

namespace Fen {

class Image;

class ComboPopup : public BoardPopup {
public:
    static constexpr float kSeconds = 2.0f;

    // `image` is the combo layout's (not owned); its top-left corner at (x, y).
    ComboPopup(Image* image, float x, float y, int amount, Colour colour);

    void Update(float dt) override { mTime += dt; }
    bool Finished() const override { return mTime >= kSeconds; }
    void Draw(Graphics& g) override;
    float Alpha() const;

private:
    Image* mImage;
    float mX, mY;
    std::wstring mAmount;
    Colour mColour;
    float mTime = 0;
};

} // namespace Fen
