#pragma once
// Paints particle frames from short recipes, each shape laid in order over the last in the
// current paint. Coordinates are pixels from the frame's centre, angles degrees:
//   disc R [X Y]            solid disc             puff R              soft to the rim
//   glow R [POWER]          bright core, far fade  blob R WOBBLE SEED  uneven soft blotch
//   ring R WIDTH            ring                   star N INNER OUTER [ROT]
//   cross LENGTH WIDTH [ROT] four tapered rays     drop R              teardrop, tip up
//   leaf LENGTH WIDTH [ROT] lens-shaped leaf       line X1 Y1 X2 Y2 WIDTH
//   mesh R CELL WIDTH [ROT] net threads in a disc
// Pixels are straight 0xAARRGGBB.
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

class FramePainter {
public:
    FramePainter(int width, int height);

    // "paint RRGGBB[AA]" or "SHAPE values...". False with `error` for an unknown shape or
    // wrong values.
    bool Apply(const std::vector<float>& values, const std::string& shape, std::string& error);
    void SetPaint(uint32_t argb) { mPaint = argb; }

    const std::vector<uint32_t>& Pixels() const { return mPixels; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    // Lays the paint over the pixel with this much coverage (0..1).
    void Cover(int x, int y, float coverage);
    // Coverage by 4 x 4 samples of an inside test in frame-centred coordinates.
    template <class Inside>
    void Shape(Inside inside);
    // Coverage from a function of the pixel centre.
    template <class Amount>
    void Field(Amount amount);

    int mWidth, mHeight;
    float mCx, mCy;
    uint32_t mPaint = 0xFFFFFFFFu;
    std::vector<uint32_t> mPixels;
};

} // namespace Fen
