/*
 * Builds and combines 3 x 3 transforms for matrix blits. Each constructor starts from the identity
 * and sets only its own entries. A product applies its right operand first to a column point,
 * Apply maps one point, and Inverse returns the adjugate divided by the determinant.
 */
#include "framework/graphics/Matrix3.h"

#include <cmath>

namespace Fen {

Matrix3 Matrix3::Translation(double x, double y) {
    Matrix3 r;
    r.m[0][2] = x;
    r.m[1][2] = y;
    return r;
}

Matrix3 Matrix3::Scale(double sx, double sy) {
    Matrix3 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    return r;
}

Matrix3 Matrix3::Rotation(double a) {
    Matrix3 r;
    double c = std::cos(a), s = std::sin(a);
    // With these rows, a quarter turn maps (1, 0) to (0, -1), which on a y-down screen is a
    // counter-clockwise turn.
    r.m[0][0] = c;  r.m[0][1] = s;
    r.m[1][0] = -s; r.m[1][1] = c;
    return r;
}

Matrix3 Matrix3::operator*(const Matrix3& o) const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            for (int k = 0; k < 3; ++k) v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    return r;
}

void Matrix3::Apply(double x, double y, double& outX, double& outY) const {
    double w = m[2][0] * x + m[2][1] * y + m[2][2];
    // A zero w is treated as 1 to avoid dividing by zero; a bottom row of (0, 0, 1) always gives w
    // = 1.
    if (w == 0) w = 1;
    outX = (m[0][0] * x + m[0][1] * y + m[0][2]) / w;
    outY = (m[1][0] * x + m[1][1] * y + m[1][2]) / w;
}

bool Matrix3::Inverse(Matrix3& out) const {
    const auto& a = m;
    double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                 a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                 a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // A singular or near-singular matrix, such as Scale(0, 1), returns false and leaves out
    // unchanged.
    if (std::fabs(det) < 1e-12) return false;
    double inv = 1.0 / det;
    out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    return true;
}

} // namespace Fen
