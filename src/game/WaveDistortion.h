#pragma once
// The gentle wobble of everything seen through the river: images are drawn as a 5 x 5 grid
// whose corners sway with sine waves laid over the screen area and moved by the level clock.
#include <cstdint>

namespace Fen {

class Graphics;
class Image;

struct WaveParams {
    float mClock = 0;          // seconds
    int mAreaWidth = 1024;
    int mAreaHeight = 768;
    int mColumns = 10;         // wave periods across the area
    int mRows = 10;
    float mSpeedDivisor = 1.0f;
    float mAmplitude = 2.0f;   // pixels
};

// Where the grid corner at screen position (x, y) goes; corners on the area's edges stay.
void WarpPoint(const WaveParams& p, float scale, float phase, float x, float y, float& outX,
               float& outY);

// Draws `image` over the rectangle (x, y, width, height) as 50 textured triangles in one
// call, tinted by `argb` and in the context's current draw mode; mirrored when `flip`.
void DrawWarped(uint32_t argb, const WaveParams& p, Graphics& g, Image* image, bool flip,
                float scale, float phase, float x, float y, float width, float height);

} // namespace Fen
