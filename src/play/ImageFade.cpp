/*
 * Runs one fade: Advance moves time up to the length, and Draw scales the image from 1 to 1.6
 * times as its alpha falls from 255 to 0.
 */
#include "src/play/ImageFade.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Fen {

// The length is at least 0.01 seconds, because Draw divides by it.
ImageFade::ImageFade(Image* image, float x, float y, float seconds)
    : mImage(image), mX(x), mY(y), mSeconds(std::max(seconds, 0.01f)) {}

bool ImageFade::Advance(float dt) {
    mTime = std::min(mTime + dt, mSeconds);
    return !Done();
}

void ImageFade::Draw(Graphics& g) const {
    if (!mImage || Done()) return;
    const float t = mTime / mSeconds;
    const float scale = 1.0f + 0.6f * t;
    const int w = int(mImage->GetWidth() * scale), h = int(mImage->GetHeight() * scale);
    g.SaveState();
    g.UseTint(true);
    g.UseColour(Colour(255, 255, 255, int((1 - t) * 255)));
    g.BlitStretched(mImage, Rect(int(mX) - w / 2, int(mY) - h / 2, w, h));
    g.RestoreState();
}

} // namespace Fen
