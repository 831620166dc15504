/*
 * Works out the geometry both renderers use before touching pixels: colour packing, clipping of
 * plain blits and lines, the source-to-destination transform of each transformed blit, outline
 * strips and triangle corners. Every function computes only from its arguments, so the same inputs
 * give both renderers the same pixels and positions. The clip functions update their reference
 * arguments in place and return false when nothing is left. On false those arguments may already
 * have changed and must not be used.
 */
#include "framework/graphics/renderer/RenderSetup.h"

#include <algorithm>

#include "framework/graphics/renderer/PixelMath.h"

namespace Fen {

uint32_t RenderSetup::Pack(const Colour& c) {
    // Each channel is clamped before packing, so an out-of-range value saturates instead of
    // spilling into the next channel.
    auto ch = [](int v) { return uint32_t(std::clamp(v, 0, 255)); };
    return (ch(c.mAlpha) << 24) | (ch(c.mRed) << 16) | (ch(c.mGreen) << 8) | ch(c.mBlue);
}

bool RenderSetup::ClipBlit(const Rect& area, const Rect& srcBounds, int& x, int& y,
                           Rect& srcRect) {
    Rect s = srcRect.Intersection(srcBounds);
    if (s.IsEmpty()) return false;
    // Trimming the source's left or top moves the destination by the same amount, e.g. srcRect.mX
    // = -2 in an 8-wide image at x = 5: s starts at 0 and x becomes 7.
    x += s.mX - srcRect.mX;
    y += s.mY - srcRect.mY;
    Rect d = Rect(x, y, s.mWidth, s.mHeight).Intersection(area);
    if (d.IsEmpty()) return false;
    // Cutting d on the left or top advances the source by the same count, so each destination
    // pixel still shows the source pixel it would have shown unclipped.
    srcRect = Rect(s.mX + d.mX - x, s.mY + d.mY - y, d.mWidth, d.mHeight);
    x = d.mX;
    y = d.mY;
    return true;
}

bool RenderSetup::ClipBlitMirror(const Rect& area, const Rect& srcBounds, int& x, int& y,
                                 Rect& srcRect) {
    Rect s = srcRect.Intersection(srcBounds);
    if (s.IsEmpty()) return false;
    // Columns cut from the source's right end are the destination's first columns.
    x += srcRect.Right() - s.Right();
    y += s.mY - srcRect.mY;
    Rect d = Rect(x, y, s.mWidth, s.mHeight).Intersection(area);
    if (d.IsEmpty()) return false;
    // Destination column d.mX - x shows source column s.Right() - 1 - (d.mX - x); e.g. s = [0, 8),
    // x = 5, area from 7: right = 6, so the kept source ends at 6.
    int right = s.Right() - (d.mX - x);
    srcRect = Rect(right - d.mWidth, s.mY + d.mY - y, d.mWidth, d.mHeight);
    x = d.mX;
    y = d.mY;
    return true;
}

bool RenderSetup::SubPixelIsPlain(float x, float y, bool smooth, int& ix, int& iy) {
    // Non-finite positions are never plain. Clamping to plus or minus 1e9 keeps the int
    // conversions below in range.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    double fx = std::clamp<double>(x, -1e9, 1e9), fy = std::clamp<double>(y, -1e9, 1e9);
    if (smooth && (fx != std::floor(fx) || fy != std::floor(fy))) return false;
    // The first pixel whose centre i + 0.5 is at or right of x: x = 2.5 gives 2 and x = 2.6 gives
    // ceil(2.1) = 3.
    ix = int(std::ceil(fx - 0.5));
    iy = int(std::ceil(fy - 0.5));
    return true;
}

Matrix3 RenderSetup::SubPixelToDest(float x, float y, const Rect& srcRect) {
    return Matrix3::Translation(double(x) - srcRect.mX, double(y) - srcRect.mY);
}

Matrix3 RenderSetup::StretchToDest(const Rect& destRect, const Rect& srcRect, bool mirror) {
    // Scales srcRect onto destRect; e.g. source x 0..4 onto dest x 10, width 8: sx = 2, so 0 maps
    // to 10 and 4 to 18.
    double sx = double(destRect.mWidth) / srcRect.mWidth;
    double sy = double(destRect.mHeight) / srcRect.mHeight;
    Matrix3 m;
    if (mirror) {
        // Mirrored, the x scale is negated and the source's right edge maps to destRect.mX: with
        // the numbers above, 4 maps to 10 and 0 to 18.
        m.m[0][0] = -sx;
        m.m[0][2] = destRect.mX + srcRect.Right() * sx;
    } else {
        m.m[0][0] = sx;
        m.m[0][2] = destRect.mX - srcRect.mX * sx;
    }
    m.m[1][1] = sy;
    m.m[1][2] = destRect.mY - srcRect.mY * sy;
    return m;
}

Matrix3 RenderSetup::RotatedToDest(float x, float y, const Rect& srcRect, double angle,
                                   float centerX, float centerY) {
    // The pivot (srcRect's corner plus the centre offset) is moved to the origin, rotated, and
    // then placed at (x, y).
    return Matrix3::Translation(x, y) * Matrix3::Rotation(angle) *
           Matrix3::Translation(-(srcRect.mX + double(centerX)),
                                -(srcRect.mY + double(centerY)));
}

Matrix3 RenderSetup::MatrixToDest(float x, float y, const Matrix3& m, const Rect& srcRect) {
    // The matrix acts about the centre of srcRect, which is placed at (x, y).
    const double cx = srcRect.mX + srcRect.mWidth / 2.0, cy = srcRect.mY + srcRect.mHeight / 2.0;
    if (m.m[2][0] != 0 || m.m[2][1] != 0 || m.m[2][2] != 1)
        return Matrix3::Translation(x, y) * m * Matrix3::Translation(-cx, -cy);
    // Scale and rotation (every particle): the same product written out.
    Matrix3 r = m;
    // The translation of Translation(x, y) * m * Translation(-cx, -cy) written out; e.g. identity
    // m, srcRect (0, 0, 10, 4), x = 100: cx = 5 gives 95, putting the centre at 100.
    r.m[0][2] = m.m[0][2] + x - (m.m[0][0] * cx + m.m[0][1] * cy);
    r.m[1][2] = m.m[1][2] + y - (m.m[1][0] * cx + m.m[1][1] * cy);
    return r;
}

int RenderSetup::OutlinePieces(const Rect& r, Rect (&pieces)[4]) {
    // Negative sizes give no pieces. A 0x0 rect gives one 1x1 piece; 3x2 gives two rows 4 wide and
    // two columns 1 tall between them.
    if (r.mWidth < 0 || r.mHeight < 0) return 0;
    int n = 0;
    pieces[n++] = Rect(r.mX, r.mY, r.mWidth + 1, 1);
    if (r.mHeight > 0) pieces[n++] = Rect(r.mX, r.mY + r.mHeight, r.mWidth + 1, 1);
    if (r.mHeight > 1) {
        pieces[n++] = Rect(r.mX, r.mY + 1, 1, r.mHeight - 1);
        if (r.mWidth > 0) pieces[n++] = Rect(r.mX + r.mWidth, r.mY + 1, 1, r.mHeight - 1);
    }
    return n;
}

// Parametric (Liang-Barsky) clipping: each side bounds t along x1 + t * dx, and the line survives
// only while t0 <= t1. A line parallel to a side (p = 0) that lies outside that side is rejected.
bool RenderSetup::ClipLine(double& x1, double& y1, double& x2, double& y2, const Rect& r) {
    if (r.IsEmpty()) return false;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    double xmin = r.mX, xmax = r.Right() - 1, ymin = r.mY, ymax = r.Bottom() - 1;
    double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1;  // the sides that cut each end
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) {
                t0 = t;
                edge0 = i;
            }
        } else {
            if (t < t0) return false;
            if (t < t1) {
                t1 = t;
                edge1 = i;
            }
        }
    }
    // Both new ends are measured from the original start, which must be saved before x1 and y1 are
    // overwritten; the clamp absorbs rounding just past a side.
    double ox = x1, oy = y1;
    x1 = std::clamp(ox + t0 * dx, xmin, xmax);
    y1 = std::clamp(oy + t0 * dy, ymin, ymax);
    x2 = std::clamp(ox + t1 * dx, xmin, xmax);
    y2 = std::clamp(oy + t1 * dy, ymin, ymax);
    // An end cut by a side lies exactly on it (rounding must not lose the last pixel).
    const double sides[4] = {xmin, xmax, ymin, ymax};
    if (edge0 >= 0) (edge0 < 2 ? x1 : y1) = sides[edge0];
    if (edge1 >= 0) (edge1 < 2 ? x2 : y2) = sides[edge1];
    return true;
}

void RenderSetup::TriangleCorners(const TriVertex (&v)[3], int texWidth, int texHeight,
                                  float tx, float ty, uint32_t tint,
                                  TriangleSpans::Vertex (&out)[3]) {
    for (int i = 0; i < 3; ++i) {
        out[i].mX = double(v[i].x) + tx;
        out[i].mY = double(v[i].y) + ty;
        // Vertex u and v are fractions of the texture, scaled here to texels; the offset tx, ty
        // applies to every corner.
        out[i].mU = double(v[i].u) * texWidth;
        out[i].mV = double(v[i].v) * texHeight;
        out[i].mColour = PixelMath::Multiply(v[i].colour, tint);
    }
}

} // namespace Fen
