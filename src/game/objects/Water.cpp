/*
 * Draws the water picture as a row of tiles. TilePositions works out where each tile lands on the
 * screen from the scroll, the parallax and the horizontal squeeze. Draw blits one tile per
 * position, tinted with the object's colour, and then restores the graphics colour and tint.
 */
#include "src/game/objects/Water.h"

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "src/game/objects/BackgroundBaseLayer.h"

namespace Fen {

Water::Water(MultiTypeHolder* holder) : GameObjectDer<GameObject, Water>(holder) {}

const Guid& Water::GetTypeId() const { return BackgroundBaseLayer::TypeId(); }

void Water::SetImage(const std::string& name) {
    mImage = name;
    CreateAnimation();
}

std::vector<float> Water::TilePositions(int frameWidth) const {
    std::vector<float> out;
    const float k = mHScale;
    const float w = frameWidth * k;
    if (w <= 0 || k <= 0) return out;
    const float c = mViewWidth / 2.0f;
    const float sx = mX - (mScroll ? *mScroll : 0.0f) * mParallax;
    // For example, take a frame 200 wide, k 0.5 (so w is 100), a view 800 wide (so c is 400), mX
    // 0, a scroll of 300 and parallax 1. Then sx is -300 and start is -250; the jump below moves
    // it to -50, and ten tiles follow at -50, 50, up to 850.
    float start = c + (sx - c) * k - 3 * w;
    if (start + w < 0) start += std::ceil((-start - w) / w) * w;  // the same as stepping by w
    while (start + w < 0) start += w;
    while (start < w + mViewWidth) {
        out.push_back(start);
        start += w;
    }
    return out;
}

void Water::Draw(Graphics& g) {
    MemoryImage* image = CurrentImage();
    if (!image) return;
    const float k = mHScale, c = mViewWidth / 2.0f;
    const Colour before = g.GetColour();
    const bool tint = g.mColourizeImages;
    g.UseColour(Colour(mColour[0], mColour[1], mColour[2], mColour[3]));
    g.UseTint(true);
    for (float start : TilePositions(image->GetWidth())) {
        // Drawn at c + (start - c) / k with the horizontal scale k about c: it lands at start.
        g.SaveState();
        g.UseScale(k, 1.0f, c, 0);
        g.Blit(image, int(std::floor(c + (start - c) / k)), int(std::floor(mY)));
        g.RestoreState();
    }
    g.UseTint(tint);
    g.UseColour(before);
}

} // namespace Fen
