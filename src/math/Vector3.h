#pragma once
// Three single-precision floats: positions, directions, velocities, colours.
// The layout is exactly x, y, z with nothing else, since records of other
// modules embed it directly.
#include <cmath>

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr void zero() { x = y = z = 0.0f; }
    constexpr void set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

    // Index 0, 1, 2 for x, y, z; any other index is a caller error.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
};
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 must be three packed floats");

constexpr Vector3 operator*(float s, const Vector3& a) { return a * s; }

constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(const Vector3& a) { return std::sqrt(dot(a, a)); }

// In place. A zero-length vector stays zero instead of turning into NaNs,
// which would otherwise spread into planes, debris and camera frames.
inline void normalise(Vector3& a) {
    const float len = length(a);
    if (len > 0.0f && std::isfinite(len)) a /= len;
    else a.zero();
}

inline Vector3 normalised(Vector3 a) { normalise(a); return a; }

// Radians. A zero-length input gives 0. A cosine rounded just past +-1 is
// held at +-1, so opposite vectors measure pi rather than 0 (a point on a
// shared triangle edge would otherwise fall outside both triangles).
inline float angleBetween(const Vector3& a, const Vector3& b) {
    const float cosine = dot(a, b) / (length(a) * length(b));
    if (std::isnan(cosine)) return 0.0f;
    return std::acos(cosine > 1.0f ? 1.0f : (cosine < -1.0f ? -1.0f : cosine));
}

constexpr float minFloat(float a, float b) { return a < b ? a : b; }
constexpr float maxFloat(float a, float b) { return a > b ? a : b; }
constexpr int minInt(int a, int b) { return a < b ? a : b; }
constexpr int maxInt(int a, int b) { return a > b ? a : b; }

// One easing step: moves a fixed fraction (1 - 1/k) of the remaining distance.
// Called once per tick it converges without overshoot for k > 1.
constexpr float approach(float current, float target, float k) {
    return current + (target - current) * (1.0f - 1.0f / k);
}

// Linear blend of two packed byte triples (compressed vertex positions).
constexpr void lerpBytes(Vector3& out, const unsigned char p[3], const unsigned char q[3], float t) {
    out.x = (1.0f - t) * p[0] + t * q[0];
    out.y = (1.0f - t) * p[1] + t * q[1];
    out.z = (1.0f - t) * p[2] + t * q[2];
}
