#pragma once
// Sixteen floats, element (row, column) at row * 4 + column. A Matrix4
// multiplies a column vector from the left.
#include <cmath>

#include "math/Vector3.h"

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float& operator()(int row, int column) { return m[row * 4 + column]; }
    constexpr float operator()(int row, int column) const { return m[row * 4 + column]; }
};
static_assert(sizeof(Matrix4) == 16 * sizeof(float), "Matrix4 must be sixteen packed floats");

constexpr float& element(Matrix4& m, int row, int column) { return m(row, column); }

constexpr void copy(Matrix4& out, const Matrix4& in) {
    for (int i = 0; i < 16; ++i) out.m[i] = in.m[i];
}

constexpr void transpose(Matrix4& out, const Matrix4& in) {
    Matrix4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = in(c, r);
    out = t;
}

// The upper-left 3x3 block times v: turns a direction, never translates.
constexpr Vector3 rotateDirection(const Matrix4& m, const Vector3& v) {
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

// Rotation by angle (radians) about axis, counter-clockwise when the axis
// points at the viewer. The axis is used as given: callers pass unit axes,
// since a longer one scales and shears instead of rotating.
inline void axisAngleMatrix(Matrix4& out, float angle, const Vector3& axis) {
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    out(0, 0) = c + t * x * x;     out(0, 1) = t * x * y - s * z; out(0, 2) = t * x * z + s * y; out(0, 3) = 0;
    out(1, 0) = t * x * y + s * z; out(1, 1) = c + t * y * y;     out(1, 2) = t * y * z - s * x; out(1, 3) = 0;
    out(2, 0) = t * x * z - s * y; out(2, 1) = t * y * z + s * x; out(2, 2) = c + t * z * z;     out(2, 3) = 0;
    out(3, 0) = 0;                 out(3, 1) = 0;                 out(3, 2) = 0;                 out(3, 3) = 1;
}
