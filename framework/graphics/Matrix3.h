#pragma once
// 3 x 3 transform for matrix blits; a point is a column (x, y, 1).
#include <cstdint>

namespace Fen {

struct Matrix3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Matrix3 Identity() { return Matrix3(); }
    static Matrix3 Translation(double x, double y);
    static Matrix3 Scale(double sx, double sy);
    // The rotation whose rows are (cos a, sin a, 0), (-sin a, cos a, 0), (0, 0, 1).
    static Matrix3 Rotation(double radians);

    Matrix3 operator*(const Matrix3& o) const;
    // Apply this transform after the current one: this = t * this.
    void Then(const Matrix3& t) { *this = t * *this; }
    void Apply(double x, double y, double& outX, double& outY) const;
    bool Inverse(Matrix3& out) const;
};

// One corner of a textured triangle: screen position, texture coordinate (0..1 of the
// source image) and a vertex colour 0xAARRGGBB that multiplies the texel.
struct TriVertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint32_t colour = 0xFFFFFFFFu;
};

} // namespace Fen
