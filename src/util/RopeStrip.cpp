/*
 * Draws a rope between two points as a circular arc built from short pieces cut from a BendedSet.
 * Layout works out the arc and picks the single cell whose bend matches each piece's turn. It then
 * places copies of that cell along the arc using PointAt. Draw blits the pieces with their
 * matrices. Angles are measured from the y axis.
 */
#include "src/util/RopeStrip.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "src/util/Bender.h"

namespace Fen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Pieces overlap by a pixel so that no seam shows where they meet.
constexpr float kOverlap = 1.0f;
} // namespace

void RopeStrip::PointAt(float x0, float y0, float start, float curvature, float s, float& x, float& y,
                        float& direction) {
    direction = start - curvature * s;
    // A straight line is used when the curvature is nearly zero, since the arc formula below
    // divides by it.
    if (std::fabs(curvature) < 1e-6f) {
        x = x0 + s * std::sin(start);
        y = y0 + s * std::cos(start);
        return;
    }
    x = x0 + (std::cos(direction) - std::cos(start)) / curvature;
    y = y0 - (std::sin(direction) - std::sin(start)) / curvature;
}

std::vector<RopeStrip::Piece> RopeStrip::Layout(const BendedSet& set, float x0, float y0, float x1, float y1,
                                                float bend) {
    std::vector<Piece> pieces;
    const MemoryImage* base = set.GetBase();
    const MemoryImage* image = set.GetSet();
    if (!base || !image || set.Columns() <= 0) return pieces;
    const int width = base->GetWidth(), height = base->GetHeight();
    const int cellW = set.CellWidth(), cellH = set.CellHeight();
    const float padX = float(cellW - width) / 2;
    if (height <= kOverlap + 1 || cellW <= 0 || cellH < height) return pieces;

    const float dx = x1 - x0, dy = y1 - y0;
    const float chord = std::sqrt(dx * dx + dy * dy);
    if (chord < 1.0f) return pieces;
    const float angle = std::atan2(dx, dy);
    bend = std::clamp(bend, -float(kPi) / 2, float(kPi) / 2);
    // Arc length from the chord: a chord of 100 with a bend of pi/2 gives 100 x 0.785 / 0.707 =
    // 111.1.
    const float length = std::fabs(bend) < 1e-4f ? chord : chord * (bend / 2) / std::sin(bend / 2);
    const float curvature = bend / length;
    // The direction starts half the bend to one side of the chord, and PointAt turns it through
    // the whole bend by the end.
    const float start = angle + bend / 2;
    const float step = float(height) - kOverlap;
    // Each piece turns by its share of the bow; the set holds whole degrees.
    const int cell = set.CellForAngle(float(curvature * height * 180.0 / kPi));
    const int cellX = (cell % set.Columns()) * cellW, cellY = (cell / set.Columns()) * cellH;

    for (float s = 0; s < length; s += step) {
        Piece p;
        p.mCell = cell;
        PointAt(x0, y0, start, curvature, s, p.mX, p.mY, p.mDirection);
        // The last piece is cut short to the length left, taking the part from the cell's bottom
        // where the foot is.
        const int drawn = std::min(cellH, int(std::ceil(length - s)));
        if (drawn <= 0) break;
        p.mSource = Rect(cellX, cellY + cellH - drawn, cellW, drawn);
        // The copy's foot (the middle of its bottom edge) goes to the piece's start, the copy
        // turned so that it runs down the rope.
        const double footX = cellX + padX + width / 2.0, footY = cellY + cellH;
        const double midX = p.mSource.mX + p.mSource.mWidth / 2.0, midY = p.mSource.mY + p.mSource.mHeight / 2.0;
        p.mTransform = Matrix3::Translation(p.mX, p.mY) * Matrix3::Rotation(p.mDirection - kPi) *
                       Matrix3::Translation(midX - footX, midY - footY);
        pieces.push_back(p);
    }
    return pieces;
}

void RopeStrip::Draw(Graphics& g, const BendedSet& set, float x0, float y0, float x1, float y1, float bend) {
    MemoryImage* image = set.GetSet();
    if (!image) return;
    for (const Piece& p : Layout(set, x0, y0, x1, y1, bend)) g.BlitMatrix(image, p.mTransform, p.mSource);
}

} // namespace Fen
