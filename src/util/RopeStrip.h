#pragma once
// RopeStrip: a rope drawn from one point to another with the pictures of a BendedSet. The
// rope is laid along a circular arc through both ends that bows by a given angle; it is
// cut into pieces as long as the rope picture, each drawn with the copy bent by its share
// of the bow and turned to its place on the arc, the last piece cut to length.
#include <vector>

#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"

namespace Fen {

class BendedSet;
class Graphics;

class RopeStrip {
public:
    struct Piece {
        int mCell = 0;      // the set's copy drawn
        Rect mSource;       // the part of the set's image drawn
        Matrix3 mTransform; // for Graphics::BlitMatrix
        float mX = 0, mY = 0;  // where the piece starts (screen)
        float mDirection = 0;  // where it heads there (radians, 0 down, positive towards +x)
    };

    // The pieces of a rope from (x0, y0) to (x1, y1) bowed by `bend` radians (the turn of
    // its direction from one end to the other; positive bows towards +x going down).
    static std::vector<Piece> Layout(const BendedSet& set, float x0, float y0, float x1, float y1, float bend);
    // Draws them with the graphics' colour and tint as they are.
    static void Draw(Graphics& g, const BendedSet& set, float x0, float y0, float x1, float y1, float bend);
    // The point at arc length s along the rope of Layout, and its direction.
    static void PointAt(float x0, float y0, float start, float curvature, float s, float& x, float& y,
                        float& direction);
};

} // namespace Fen
