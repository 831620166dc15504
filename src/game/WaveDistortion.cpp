/*
 * Bends images with a moving wave: WarpPoint displaces one point by a sine in x and a cosine in y,
 * and DrawWarped lays a 5 by 5 grid over the target rectangle, warps its 36 points and draws the
 * 50 textured triangles.
 */
#include "src/game/WaveDistortion.h"

#include <cmath>

#include "framework/graphics/Graphics.h"

namespace Fen {

namespace {
constexpr int kCells = 5;
}

void WarpPoint(const WaveParams& p, float scale, float phase, float x, float y, float& outX,
               float& outY) {
    // A zero divisor freezes the wave at phase.
    const float t = phase + (p.mSpeedDivisor != 0 ? p.mClock / p.mSpeedDivisor : 0.0f);
    const float periodX = p.mColumns ? float(p.mAreaWidth) / p.mColumns : 0.0f;
    const float periodY = p.mRows ? float(p.mAreaHeight) / p.mRows : 0.0f;
    const float ax = (x == 0 || x == float(p.mAreaWidth) || periodX == 0) ? 0.0f : p.mAmplitude;
    // Points exactly on the area's edges stay put, as does an axis with zero columns or rows.
    const float ay = (y == 0 || y == float(p.mAreaHeight) || periodY == 0) ? 0.0f : p.mAmplitude;
    // Amplitude 4 with scale 0.5 moves a point at most 2 pixels either way.
    outX = x + (ax ? ax * scale * std::sin(x / periodX + t) : 0.0f);
    outY = y + (ay ? ay * scale * std::cos(y / periodY + t) : 0.0f);
}

void DrawWarped(uint32_t argb, const WaveParams& p, Graphics& g, Image* image, bool flip,
                float scale, float phase, float x, float y, float width, float height) {
    // Nothing is drawn for a null image or an empty rectangle.
    if (!image || width <= 0 || height <= 0) return;
    TriVertex grid[kCells + 1][kCells + 1];
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            TriVertex& v = grid[j][i];
            WarpPoint(p, scale, phase, x + width * i / kCells, y + height * j / kCells, v.x, v.y);
            const float u = float(i) / kCells;
            v.u = flip ? 1.0f - u : u;
            v.v = float(j) / kCells;
            v.colour = argb;
        }
    TriVertex tris[kCells * kCells * 2][3];
    int n = 0;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const TriVertex &a = grid[j][i], &b = grid[j][i + 1], &c = grid[j + 1][i],
                            &d = grid[j + 1][i + 1];
            tris[n][0] = a, tris[n][1] = b, tris[n][2] = c, ++n;
            // Each cell splits into the triangles a-b-c and b-d-c.
            tris[n][0] = b, tris[n][1] = d, tris[n][2] = c, ++n;
        }
    // The vertex colour carries the tint; the context's colour must not apply it twice.
    const bool tint = g.mColourizeImages;
    g.UseTint(false);
    g.DrawTrianglesTex(image, tris, n);
    g.UseTint(tint);
}

} // namespace Fen
