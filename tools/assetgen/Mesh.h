#pragma once
// A small triangle-mesh builder for the generated models: flat and smooth
// primitives (boxes, lathes, lofts, wings, spheres, displaced rocks) with
// normals and texture coordinates, placed through affine transforms.
#include <cmath>
#include <functional>
#include <vector>

struct V3 {
    float x = 0, y = 0, z = 0;
    V3() = default;
    V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator-() const { return {-x, -y, -z}; }
    V3 operator*(float s) const { return {x * s, y * s, z * s}; }
    V3 operator/(float s) const { return {x / s, y / s, z / s}; }
    V3& operator+=(const V3& o) { return *this = *this + o; }
};
inline float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(const V3& a) { return std::sqrt(dot(a, a)); }
inline V3 unit(const V3& a) {
    const float l = length(a);
    return l > 1e-12f ? a / l : V3{0, 1, 0};
}
inline V3 lerp(const V3& a, const V3& b, float t) { return a + (b - a) * t; }
inline V3 mul(const V3& a, const V3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct V2 {
    float u = 0, v = 0;
};

// Affine transform: p' = m * p + t (row-major 3x3).
struct Xf {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    V3 t;
    V3 apply(const V3& p) const { return dir(p) + t; }
    V3 dir(const V3& p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                m[6] * p.x + m[7] * p.y + m[8] * p.z};
    }
    V3 normal(const V3& n) const;  // inverse transpose, normalised
    float det() const;
    Xf operator*(const Xf& o) const;  // this after o

    static Xf translate(const V3& t);
    static Xf scale(const V3& s);
    static Xf scale(float s) { return scale({s, s, s}); }
    static Xf rotX(float degrees);
    static Xf rotY(float degrees);
    static Xf rotZ(float degrees);
    // Maps +z to dir and +y towards up (an orthonormal frame), at origin o.
    static Xf frame(const V3& o, const V3& dir, const V3& up);
};

struct Corner {
    V3 p;
    V2 t;
    V3 n;
};
struct Tri {
    Corner c[3];
    int material = 0;
};

class Mesh {
public:
    std::vector<Tri> tris;
    int material = 0;     // material of triangles added from now on
    float uvScale = 4.0f;  // world units per texture repeat for derived texture coordinates

    void add(const Corner& a, const Corner& b, const Corner& c);
    // Flat triangle (counter-clockwise seen from the front), texture
    // coordinates projected on the plane of the normal's largest axis.
    void tri(const V3& a, const V3& b, const V3& c);
    void quad(const V3& a, const V3& b, const V3& c, const V3& d);
    // Flat quad with the texture square mapped onto it (a..d = (0,0),(1,0),(1,1),(0,1) scaled).
    void quadUV(const V3& a, const V3& b, const V3& c, const V3& d, V2 t0 = {0, 0}, V2 t1 = {1, 1});
    // Axis-aligned box, faces outwards (inwards when inside is true).
    void box(const V3& lo, const V3& hi, bool inside = false);
    // Box given by centre and half sizes under a transform.
    void boxXf(const Xf& xf, const V3& half);
    void append(const Mesh& other);
    void append(const Mesh& other, const Xf& xf);
    // Mirrored copy through the plane x = 0 appended (winding kept outward).
    void mirrorX();
    Mesh transformed(const Xf& xf) const;
    void recolour(int fromMaterial, int toMaterial);
    // Texture coordinates of every triangle re-projected (flat axis projection).
    void projectUVs(float scale);
    void bounds(V3& lo, V3& hi) const;
};

// Surface of revolution about the local z axis. profile: (radius, z) pairs
// from one end to the other. Creases at every profile point unless smooth.
void lathe(Mesh& m, const std::vector<V2>& profile, int segments, const Xf& xf = {}, bool smooth = false,
           float uRepeat = 1.0f, float startAngleDeg = 0);
// A tube between two points, radius r0 at a and r1 at b, closed ends.
void cylinder(Mesh& m, const V3& a, const V3& b, float r0, float r1, int segments, bool caps = true);
// Rings of equal point count joined into a skin; u runs around, v along.
void loft(Mesh& m, const std::vector<std::vector<V3>>& rings, bool closed, bool capStart, bool capEnd,
          bool smooth);
// Points of a superellipse |x/w|^e + |y/h|^e = 1 around (cx, cy) at z,
// counter-clockwise seen from +z, starting at the top.
std::vector<V3> superellipse(float cx, float cy, float w, float h, float exponent, int count, float z);
// Smooth ellipsoid with longitude/latitude texture coordinates.
void sphere(Mesh& m, const V3& centre, const V3& radii, int segments, int rings, const Xf& xf = {});
// A wing panel: root and tip chords (leading and trailing edge points) with
// a diamond section of the given thicknesses; thickness along `up`.
void wing(Mesh& m, const V3& rootLE, const V3& rootTE, const V3& tipLE, const V3& tipTE, float rootThick,
          float tipThick, const V3& up = {0, 1, 0});
// Icosahedron subdivided n times, each unit-sphere point moved to
// displace(p) (returns the new position), drawn flat.
void rock(Mesh& m, int subdivisions, const std::function<V3(const V3&)>& displace);
// Ring of boxes (a torus with a square section), centred at origin in the xz plane.
void squareTorus(Mesh& m, float radius, float halfWidth, float halfHeight, int segments, const Xf& xf = {});

// Smooth 3D value noise in 0..1 and its fractal sum.
float noise3(const V3& p, unsigned seed);
float fractal3(const V3& p, int octaves, unsigned seed);
