#pragma once
// The movie player's drawing: premultiplied pictures placed through an affine map,
// filtered, faded and composited over a straight-alpha canvas. Small and self-contained
// because the player sits below every graphics library of the game.
#include "platform/movie/MovieImage.h"

namespace Fen {

// (x, y) -> (a x + c y + tx, b x + d y + ty).
struct MovieAffine {
    double mA = 1, mB = 0, mC = 0, mD = 1, mTx = 0, mTy = 0;

    static MovieAffine Translation(double x, double y);
    static MovieAffine Scale(double sx, double sy);
    // Clockwise on screen (y grows downwards) for positive angles.
    static MovieAffine Rotation(double degrees);
    // This map first, then `next`.
    MovieAffine Then(const MovieAffine& next) const;
    void Apply(double x, double y, double& ox, double& oy) const;
    // False when the map squashes the plane (no inverse).
    bool Invert(MovieAffine& out) const;
    bool operator==(const MovieAffine&) const = default;
};

// The canvas pixels the picture covers through `m` (a picture pixel (u, v) spans
// [u, u + 1) x [v, v + 1)), widened by one pixel for the filter.
MovieRect MovieImageBounds(const MovieImage& image, const MovieAffine& m);

// Draws the premultiplied `image` through `toCanvas`, its alpha scaled by `alpha` (0..1),
// over the canvas inside `clip`. A map that only moves the picture draws it pixel for
// pixel at the nearest whole position; any other map samples bilinearly and fades out
// over the picture's edge.
void DrawMovieImage(const MovieCanvas& canvas, const MovieRect& clip, const MovieImage& image,
                    const MovieAffine& toCanvas, double alpha);

// Source-over of one premultiplied pixel onto one straight-alpha pixel.
uint32_t BlendMoviePixel(uint32_t dst, uint32_t premultipliedSrc);

} // namespace Fen
