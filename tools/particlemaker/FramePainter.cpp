/*
 * Rasterises particle frames into a straight-alpha ARGB pixel buffer. Apply picks a shape by name
 * and hands a coverage rule to one of two painters. Shape counts how many of 16 sub-pixel samples
 * fall inside a hard-edged region; Field reads a soft 0..1 amount once at each pixel centre. Both
 * pass their coverage to Cover, which lays the current paint over what is already there, so calls
 * build up in order and a later shape covers earlier ones. Coordinates are pixels from the frame
 * centre, with y growing downward.
 */
#include "tools/particlemaker/FramePainter.h"

#include <algorithm>
#include <cmath>

namespace Fen {

namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Smoothstep of x between e0 and e1. Callers pass e0 > e1 so the result is 1 inside and 0 outside;
// e.g. Smooth(10, 2, 6) gives t = 0.5 and returns 0.5.
float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Turns the sampling point the opposite way to `degrees`, so the shape tested against it appears
// turned by `degrees`.
void Rotate(float& x, float& y, float degrees) {
    float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    float rx = x * c + y * s, ry = -x * s + y * c;
    x = rx, y = ry;
}
// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // t is the projection of p onto the segment, clamped to its ends; a zero-length segment falls
    // back to the point a.
    float t = len2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / len2) : 0;
    float qx = ax + dx * t - px, qy = ay + dy * t - py;
    return std::sqrt(qx * qx + qy * qy);
}
} // namespace

FramePainter::FramePainter(int width, int height)
    : mWidth(width), mHeight(height), mCx(width / 2.0f), mCy(height / 2.0f),
      mPixels(size_t(width) * size_t(height), 0) {}

void FramePainter::Cover(int x, int y, float coverage) {
    coverage = Clamp01(coverage);
    if (coverage <= 0) return;
    uint32_t& d = mPixels[size_t(y) * size_t(mWidth) + size_t(x)];
    float sa = float(mPaint >> 24) / 255 * coverage;
    float da = float(d >> 24) / 255;
    float oa = sa + da * (1 - sa);
    // Both alphas zero: there is nothing to divide by, and the pixel stays as it is.
    if (oa <= 0) return;
    auto ch = [&](int shift) {
        float s = float((mPaint >> shift) & 255), dc = float((d >> shift) & 255);
        return uint32_t(std::lround((s * sa + dc * da * (1 - sa)) / oa));
    };
    d = (uint32_t(std::lround(oa * 255)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

template <class Inside>
void FramePainter::Shape(Inside inside) {
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            int hits = 0;
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each direction, so
            // coverage steps in sixteenths.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4 - mCx, y + (sy + 0.5f) / 4 - mCy)) ++hits;
            Cover(x, y, float(hits) / 16);
        }
}

template <class Amount>
void FramePainter::Field(Amount amount) {
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) Cover(x, y, amount(x + 0.5f - mCx, y + 0.5f - mCy));
}

bool FramePainter::Apply(const std::vector<float>& v, const std::string& shape, std::string& error) {
    auto need = [&](size_t n) {
        if (v.size() >= n) return true;
        error = "\"" + shape + "\" needs " + std::to_string(n) + " values";
        return false;
    };
    auto opt = [&](size_t i, float fallback) { return i < v.size() ? v[i] : fallback; };

    if (shape == "disc") {  // R [X Y]
        if (!need(1)) return false;
        float r = v[0], ox = opt(1, 0), oy = opt(2, 0);
        // Compares squared distances, so there is no square root per sample; the optional X Y move
        // the centre.
        Shape([=](float x, float y) { return (x - ox) * (x - ox) + (y - oy) * (y - oy) < r * r; });
    } else if (shape == "puff") {  // R: soft all the way to the rim
        if (!need(1)) return false;
        float r = v[0];
        Field([=](float x, float y) {
            // (1 - d²/r²)² falls smoothly to zero exactly at r, with no hard edge.
            float t = Clamp01(1 - (x * x + y * y) / (r * r));
            return t * t;
        });
    } else if (shape == "glow") {  // R [POWER]: a bright core fading far out
        if (!need(1)) return false;
        float r = v[0], power = opt(1, 3);
        // Falls from 1 at the centre to 0 at r; a higher power (3 unless given) narrows the bright
        // core.
        Field([=](float x, float y) { return std::pow(Clamp01(1 - std::sqrt(x * x + y * y) / r), power); });
    } else if (shape == "blob") {  // R WOBBLE SEED: an uneven soft blotch
        if (!need(3)) return false;
        float r = v[0], wobble = v[1], seed = v[2];
        Field([=](float x, float y) {
            // The rim radius swings round the angle by three sines with 3, 5 and 7 lobes, phased
            // by the seed; WOBBLE scales the swing relative to r.
            float a = std::atan2(y, x);
            float edge = r * (1 + wobble * (0.5f * std::sin(3 * a + seed) + 0.3f * std::sin(5 * a + 2.1f * seed) +
                                            0.2f * std::sin(7 * a + 0.7f * seed)));
            // Full inside 0.2 of the local rim, fading to nothing at the rim.
            return Smooth(edge, edge * 0.2f, std::sqrt(x * x + y * y));
        });
    } else if (shape == "ring") {  // R WIDTH
        if (!need(2)) return false;
        float r = v[0], w = v[1] / 2;
        // w is half of WIDTH, so the band runs from r - w to r + w.
        Shape([=](float x, float y) { return std::fabs(std::sqrt(x * x + y * y) - r) < w; });
    } else if (shape == "star") {  // POINTS INNER OUTER [ROTATION]
        if (!need(3)) return false;
        // Fewer than 2 points is raised to 2; the count is truncated from the float.
        int points = std::max(2, int(v[0]));
        float inner = v[1], outer = v[2], rot = opt(3, 0) * kPi / 180;
        Shape([=](float x, float y) {
            // atan2(x, -y) is 0 straight up because y grows downward, so with no rotation the
            // first point is at the top.
            float a = std::atan2(x, -y) - rot;  // 0 = up
            float sector = 2 * kPi / float(points);
            // The double fmod keeps negative angles in 0..sector. f is 0 or 1 at a point's tip and
            // 0.5 midway between tips, where the edge drops to INNER; e.g. with 5 points the
            // sector is 72 degrees, and 36 degrees past a tip gives INNER.
            float f = std::fmod(std::fmod(a, sector) + sector, sector) / sector;  // 0..1 across a point
            float edge = inner + (outer - inner) * std::fabs(1 - 2 * f);
            return std::sqrt(x * x + y * y) < edge;
        });
    } else if (shape == "cross") {  // LENGTH WIDTH [ROTATION]: four tapered rays
        if (!need(2)) return false;
        float len = v[0], w = v[1], rot = opt(2, 0);
        Field([=](float x, float y) {
            Rotate(x, y, rot);
            // Each ray narrows from a half-width of WIDTH at the centre to nothing at LENGTH, with
            // a one-pixel soft edge, and also dims by the same taper.
            auto ray = [&](float along, float across) {
                float taper = Clamp01(1 - std::fabs(along) / len);
                return Smooth(w * taper + 0.5f, w * taper - 0.5f, std::fabs(across)) * taper;
            };
            // The horizontal and vertical rays are merged by taking the brighter, not by adding
            // them.
            return std::max(ray(x, y), ray(y, x));
        });
    } else if (shape == "drop") {  // R: a teardrop, tip up
        if (!need(1)) return false;
        // The round body has its centre 0.4 R below the frame centre, and the tip lies 1.5 R above
        // it. For R = 10 the body centre is at y = 4 and the tip at y = -15; at y = -5.5 the
        // cone's half-width is 9.2 * 9.5 / 19 = 4.6.
        float r = v[0], cy = 0.4f * r, tip = -1.5f * r;
        Shape([=](float x, float y) {
            if (x * x + (y - cy) * (y - cy) < r * r) return true;
            if (y < tip || y > cy) return false;
            // The cone's half-width grows linearly from 0 at the tip to 0.92 R at the body's
            // centre line.
            return std::fabs(x) < r * 0.92f * (y - tip) / (cy - tip);
        });
    } else if (shape == "leaf") {  // LENGTH WIDTH [ROTATION]
        if (!need(2)) return false;
        float half = v[0] / 2, w = v[1] / 2, rot = opt(2, 0);
        Shape([=](float x, float y) {
            Rotate(x, y, rot);
            // t runs -1..1 along the length; the half-width w(1 - t²) is widest in the middle and
            // pinches to points at both ends.
            float t = x / half;
            return std::fabs(t) < 1 && std::fabs(y) < w * (1 - t * t);
        });
    } else if (shape == "line") {  // X1 Y1 X2 Y2 WIDTH
        if (!need(5)) return false;
        float ax = v[0], ay = v[1], bx = v[2], by = v[3], w = v[4] / 2;
        // Distance to the segment gives a capsule with round caps of radius WIDTH / 2.
        Shape([=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) < w; });
    } else if (shape == "mesh") {  // R CELL WIDTH [ROTATION]: net threads inside a disc
        if (!need(3)) return false;
        // CELL is held at 1 pixel or more.
        float r = v[0], cell = std::max(1.0f, v[1]), w = v[2] / 2, rot = opt(3, 0);
        Shape([=](float x, float y) {
            // The disc test comes before the rotation, so the outline stays round whatever
            // ROTATION is.
            if (x * x + y * y > r * r) return false;
            Rotate(x, y, rot);
            // remainder gives the offset to the nearest multiple of CELL, so threads run along
            // every multiple of CELL in both rotated directions.
            float fx = std::fabs(std::remainder(x, cell)), fy = std::fabs(std::remainder(y, cell));
            return fx < w || fy < w;
        });
    } else {
        error = "unknown shape \"" + shape + "\"";
        return false;
    }
    return true;
}

} // namespace Fen
