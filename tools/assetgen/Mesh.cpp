/*
 * Builds triangle meshes in which every corner carries its own position, texture coordinate and
 * normal, and places them with affine transforms. Xf keeps a row-major 3x3 matrix plus a
 * translation; composing transforms, turning normals and flipping winding under mirroring all
 * depend on its determinant. Mesh::add is the single entry point that drops degenerate triangles
 * and stamps the mesh's current material on each one. Lathe, sphere and square-torus shapes are
 * built in a local mesh and then appended through a transform, so positions, normals and winding
 * are converted together. The file ends with hashed value noise and its fractal sum, which callers
 * can use in rock displacement functions.
 */
#include "Mesh.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "Maths.h"

namespace {

float radians(float degrees) { return degrees * kPi / 180.0f; }

// Texture coordinates of a point on a flat face, projected on the plane of
// the normal's largest axis so that the picture is upright seen from outside.
V2 projected(const V3& p, const V3& n, float scale) {
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    V2 t;
    if (ax >= ay && ax >= az) {
        t = {n.x > 0 ? -p.z : p.z, p.y};
    } else if (ay >= az) {
        t = {p.x, n.y > 0 ? -p.z : p.z};
    } else {
        t = {n.z > 0 ? p.x : -p.x, p.y};
    }
    // With a scale of 4, a point at x = 8 gets u = 2, which is two texture repeats.
    return {t.u / scale, t.v / scale};
}

// The normal follows the right-hand rule, so counter-clockwise corners give a normal facing the
// viewer. A zero-area triangle gets unit's fallback of (0,1,0).
V3 faceNormal(const V3& a, const V3& b, const V3& c) { return unit(cross(b - a, c - a)); }

// The cross product's length is twice the triangle's area, so coincident or collinear corners fall
// below the threshold.
bool degenerate(const V3& a, const V3& b, const V3& c) { return length(cross(b - a, c - a)) < 1e-9f; }

}  // namespace

// ---- Xf ---------------------------------------------------------------

float Xf::det() const {
    // Cofactor expansion along the first row. A negative value means the transform mirrors space,
    // and callers use that to reverse winding.
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

V3 Xf::normal(const V3& n) const {
    // Cofactor matrix = det * inverse transpose.
    const float c[9] = {m[4] * m[8] - m[5] * m[7], m[5] * m[6] - m[3] * m[8], m[3] * m[7] - m[4] * m[6],
                        m[2] * m[7] - m[1] * m[8], m[0] * m[8] - m[2] * m[6], m[1] * m[6] - m[0] * m[7],
                        m[1] * m[5] - m[2] * m[4], m[2] * m[3] - m[0] * m[5], m[0] * m[4] - m[1] * m[3]};
    V3 r{c[0] * n.x + c[1] * n.y + c[2] * n.z, c[3] * n.x + c[4] * n.y + c[5] * n.z,
         c[6] * n.x + c[7] * n.y + c[8] * n.z};
    if (det() < 0) r = -r;
    return unit(r);
}

// r.m is this.m times o.m, and r.t is this.m·o.t + this.t, so r.apply(p) equals apply(o.apply(p)):
// o acts first.
Xf Xf::operator*(const Xf& o) const {
    Xf r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
    r.t = dir(o.t) + t;
    return r;
}

Xf Xf::translate(const V3& t) {
    // Starts from the identity matrix given by the member defaults; the scale and rotation
    // builders below do the same.
    Xf r;
    r.t = t;
    return r;
}

Xf Xf::scale(const V3& s) {
    Xf r;
    r.m[0] = s.x;
    r.m[4] = s.y;
    r.m[8] = s.z;
    return r;
}

// Right-handed rotations: rotX(90) maps (0,1,0) to (0,0,1), rotY(90) maps (0,0,1) to (1,0,0), and
// rotZ(90) maps (1,0,0) to (0,1,0).
Xf Xf::rotX(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Xf r;
    r.m[4] = c;
    r.m[5] = -s;
    r.m[7] = s;
    r.m[8] = c;
    return r;
}

Xf Xf::rotY(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Xf r;
    r.m[0] = c;
    r.m[2] = s;
    r.m[6] = -s;
    r.m[8] = c;
    return r;
}

Xf Xf::rotZ(float degrees) {
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Xf r;
    r.m[0] = c;
    r.m[1] = -s;
    r.m[3] = s;
    r.m[4] = c;
    return r;
}

// The columns of the matrix are the frame's x, y and z axes. With dir (0,0,1) and up (0,1,0), x =
// up×z = (1,0,0) and y = z×x = (0,1,0), so the result is the identity plus o.
Xf Xf::frame(const V3& o, const V3& dir, const V3& up) {
    const V3 z = unit(dir);
    V3 x = cross(up, z);
    // When up is parallel to dir the cross product vanishes, so the world x axis is tried next and
    // then the z axis. Building y as z×x keeps the frame right-handed with det +1, so frame
    // transforms never flip winding.
    if (length(x) < 1e-4f) x = cross(V3{1, 0, 0}, z);
    if (length(x) < 1e-4f) x = cross(V3{0, 0, 1}, z);
    x = unit(x);
    const V3 y = cross(z, x);
    Xf r;
    r.m[0] = x.x, r.m[1] = y.x, r.m[2] = z.x;
    r.m[3] = x.y, r.m[4] = y.y, r.m[5] = z.y;
    r.m[6] = x.z, r.m[7] = y.z, r.m[8] = z.z;
    r.t = o;
    return r;
}

// ---- Mesh -------------------------------------------------------------

void Mesh::add(const Corner& a, const Corner& b, const Corner& c) {
    // Degenerate triangles are silently discarded. Every triangle takes the material current at
    // the time of the call, so callers switch material before adding.
    if (degenerate(a.p, b.p, c.p)) return;
    Tri t;
    t.c[0] = a;
    t.c[1] = b;
    t.c[2] = c;
    t.material = material;
    tris.push_back(t);
}

void Mesh::tri(const V3& a, const V3& b, const V3& c) {
    if (degenerate(a, b, c)) return;
    // All three corners share one normal derived from the winding, which makes the triangle look
    // flat.
    const V3 n = faceNormal(a, b, c);
    add({a, projected(a, n, uvScale), n}, {b, projected(b, n, uvScale), n}, {c, projected(c, n, uvScale), n});
}

void Mesh::quad(const V3& a, const V3& b, const V3& c, const V3& d) {
    // The quad is split along the a–c diagonal, so a..d must be given in winding order. If one
    // half is degenerate, tri drops only that half.
    tri(a, b, c);
    tri(a, c, d);
}

void Mesh::quadUV(const V3& a, const V3& b, const V3& c, const V3& d, V2 t0, V2 t1) {
    V3 n = faceNormal(a, b, c);
    // If a, b and c are collinear, the normal comes from the other half, so a quad with one
    // collapsed corner is still lit. Corners get texture coordinates a=(t0.u,t0.v), b=(t1.u,t0.v),
    // c=t1 and d=(t0.u,t1.v).
    if (degenerate(a, b, c)) n = faceNormal(a, c, d);
    const Corner ca{a, {t0.u, t0.v}, n}, cb{b, {t1.u, t0.v}, n}, cc{c, {t1.u, t1.v}, n}, cd{d, {t0.u, t1.v}, n};
    add(ca, cb, cc);
    add(ca, cc, cd);
}

void Mesh::boxXf(const Xf& xf, const V3& h) {
    const float hs[3] = {h.x, h.y, h.z};
    // Each axis k and sign s gives one face, with its centre at ±half along k and u and v spanning
    // the other two axes.
    for (int k = 0; k < 3; ++k)
        for (int s = -1; s <= 1; s += 2) {
            V3 e[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            const V3 n = e[k] * float(s), u = e[(k + 1) % 3] * hs[(k + 1) % 3], v = e[(k + 2) % 3] * hs[(k + 2) % 3];
            const V3 c = n * hs[k];
            // Because e[k+1]×e[k+2] = e[k], this corner order winds counter-clockwise seen from
            // +k. On a negative face it would face inward, and a mirroring xf reverses it once
            // more, so the swap runs when exactly one of the two holds.
            V3 p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
            if ((s < 0) != (xf.det() < 0)) std::swap(p[1], p[3]);
            // Normals and texture coordinates come from tri after the transform, so they match the
            // transformed winding.
            quad(xf.apply(p[0]), xf.apply(p[1]), xf.apply(p[2]), xf.apply(p[3]));
        }
}

void Mesh::box(const V3& lo, const V3& hi, bool inside) {
    // Remembers where this box's triangles start so that only they are turned inside out.
    const size_t first = tris.size();
    boxXf(Xf::translate((lo + hi) * 0.5f), (hi - lo) * 0.5f);
    if (inside)
        for (size_t i = first; i < tris.size(); ++i) {
            // Swapping two corners reverses the winding, and negating the normals keeps lighting
            // consistent with it; texture coordinates are left as they are.
            std::swap(tris[i].c[1], tris[i].c[2]);
            for (Corner& c : tris[i].c) c.n = -c.n;
        }
}

// Triangles keep their own materials; other's material and uvScale are not used.
void Mesh::append(const Mesh& other) { tris.insert(tris.end(), other.tris.begin(), other.tris.end()); }

void Mesh::append(const Mesh& other, const Xf& xf) {
    const Mesh t = other.transformed(xf);
    append(t);
}

Mesh Mesh::transformed(const Xf& xf) const {
    Mesh out = *this;
    // A mirroring transform reverses the apparent winding, so swapping corners 1 and 2 makes the
    // front faces agree again with the normals from Xf::normal.
    const bool flip = xf.det() < 0;
    for (Tri& t : out.tris) {
        for (Corner& c : t.c) {
            c.p = xf.apply(c.p);
            c.n = xf.normal(c.n);
        }
        if (flip) std::swap(t.c[1], t.c[2]);
    }
    return out;
}

void Mesh::mirrorX() {
    // The copy is made from the current triangles before appending, so the mesh doubles exactly
    // once; a corner at (2,0,0) gains a twin at (-2,0,0).
    const Mesh m = transformed(Xf::scale({-1, 1, 1}));
    append(m);
}

void Mesh::recolour(int fromMaterial, int toMaterial) {
    for (Tri& t : tris)
        if (t.material == fromMaterial) t.material = toMaterial;
}

void Mesh::projectUVs(float scale) {
    for (Tri& t : tris) {
        // The normal is recomputed from the positions rather than taken from the stored corner
        // normals, so smooth shading does not affect the projection.
        const V3 n = faceNormal(t.c[0].p, t.c[1].p, t.c[2].p);
        for (Corner& c : t.c) c.t = projected(c.p, n, scale);
    }
}

void Mesh::bounds(V3& lo, V3& hi) const {
    // On an empty mesh lo stays at 1e30 and hi at -1e30, which leaves lo greater than hi.
    lo = {1e30f, 1e30f, 1e30f};
    hi = {-1e30f, -1e30f, -1e30f};
    for (const Tri& t : tris)
        for (const Corner& c : t.c) {
            lo = {std::min(lo.x, c.p.x), std::min(lo.y, c.p.y), std::min(lo.z, c.p.z)};
            hi = {std::max(hi.x, c.p.x), std::max(hi.y, c.p.y), std::max(hi.z, c.p.z)};
        }
}

// ---- Primitives ---------------------------------------------------------

void lathe(Mesh& m, const std::vector<V2>& profile, int segments, const Xf& xf, bool smooth, float uRepeat,
           float startAngleDeg) {
    const size_t n = profile.size();
    // Fewer than two profile points or fewer than three segments produce nothing.
    if (n < 2 || segments < 3) return;
    // Normal of each profile edge in the (radius, z) plane.
    std::vector<V2> edgeNormal(n - 1);
    std::vector<float> along(n, 0.0f);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float dr = profile[i + 1].u - profile[i].u, dz = profile[i + 1].v - profile[i].v;
        const float l = std::sqrt(dr * dr + dz * dz);
        // The edge normal is (dz, -dr)/l. For an edge rising in z at a constant radius it is
        // (1,0), pointing away from the axis. A zero-length edge falls back to (1,0).
        edgeNormal[i] = l > 0 ? V2{dz / l, -dr / l} : V2{1, 0};
        // Cumulative arc length along the profile, used for the v texture coordinate.
        along[i + 1] = along[i] + l;
    }
    // With 10 or more segments, each corner's normal follows its own angle, which looks round.
    // With fewer, the segment's mid angle is used so each facet reads as flat around the axis.
    const bool roundAround = segments >= 10;
    Mesh part;
    part.material = m.material;
    for (size_t i = 0; i + 1 < n; ++i) {
        V2 n0 = edgeNormal[i], n1 = edgeNormal[i];
        if (smooth) {
            // Sums adjacent edge normals at shared profile points. The sum is not normalised here
            // because normal() applies unit afterwards.
            if (i > 0) n0 = {edgeNormal[i - 1].u + n0.u, edgeNormal[i - 1].v + n0.v};
            if (i + 2 < n) n1 = {edgeNormal[i + 1].u + n1.u, edgeNormal[i + 1].v + n1.v};
        }
        for (int j = 0; j < segments; ++j) {
            const float a0 = radians(startAngleDeg) + 2 * kPi * j / segments;
            const float a1 = radians(startAngleDeg) + 2 * kPi * (j + 1) / segments;
            const float am = (a0 + a1) * 0.5f;
            auto point = [&](size_t k, float a) {
                return V3{profile[k].u * std::cos(a), profile[k].u * std::sin(a), profile[k].v};
            };
            auto normal = [&](const V2& nn, float a) {
                const float aa = roundAround ? a : am;
                return unit(V3{nn.u * std::cos(aa), nn.u * std::sin(aa), nn.v});
            };
            // u covers uRepeat repeats over the full turn; for example, uRepeat 1 with 16 segments
            // gives j=4 a u0 of 0.25. v is arc length divided by m.uvScale.
            const float u0 = uRepeat * j / segments, u1 = uRepeat * (j + 1) / segments;
            const float v0 = along[i] / m.uvScale, v1 = along[i + 1] / m.uvScale;
            const Corner c00{point(i, a0), {u0, v0}, normal(n0, a0)}, c10{point(i, a1), {u1, v0}, normal(n0, a1)};
            const Corner c11{point(i + 1, a1), {u1, v1}, normal(n1, a1)}, c01{point(i + 1, a0), {u0, v1}, normal(n1, a0)};
            // The quads go into a local mesh so that append can transform positions and normals
            // through xf together and reverse winding when xf mirrors.
            part.add(c00, c10, c11);
            part.add(c00, c11, c01);
        }
    }
    m.append(part, xf);
}

void cylinder(Mesh& m, const V3& a, const V3& b, float r0, float r1, int segments, bool caps) {
    const float len = length(b - a);
    // A zero-length axis gives no tube.
    if (len <= 0) return;
    std::vector<V2> profile;
    // Radius-0 end points make the lathe close each end. At radius 0 one triangle of each pair
    // collapses, and add drops it, leaving a fan.
    if (caps) profile.push_back({0, 0});
    profile.push_back({r0, 0});
    profile.push_back({r1, len});
    if (caps) profile.push_back({0, len});
    const V3 d = unit(b - a);
    // If the axis is nearly vertical, x is used as up so that frame gets a well-defined side
    // vector. Frame maps local z onto a→b, so profile z runs from 0 at a to len at b.
    const V3 up = std::fabs(d.y) > 0.9f ? V3{1, 0, 0} : V3{0, 1, 0};
    lathe(m, profile, segments, Xf::frame(a, d, up));
}

void loft(Mesh& m, const std::vector<std::vector<V3>>& rings, bool closed, bool capStart, bool capEnd,
          bool smooth) {
    // Fewer than two rings, or rings of unequal size, produce nothing.
    if (rings.size() < 2) return;
    const size_t count = rings[0].size();
    for (const auto& r : rings)
        if (r.size() != count) return;
    // Closed skins add one more column joining the last point to the first, using the wrap in
    // at().
    const size_t cols = closed ? count : count - 1;
    auto at = [&](size_t i, size_t j) { return rings[i][j % count]; };
    // Texture coordinates: u by distance around each ring, v by distance between ring centres.
    std::vector<std::vector<float>> u(rings.size(), std::vector<float>(count + 1, 0));
    std::vector<float> v(rings.size(), 0);
    std::vector<V3> centre(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        V3 c;
        for (const V3& p : rings[i]) c += p;
        centre[i] = c / float(count);
        for (size_t j = 0; j < count; ++j) u[i][j + 1] = u[i][j] + length(at(i, j + 1) - at(i, j));
        if (i > 0) v[i] = v[i - 1] + length(centre[i] - centre[i - 1]);
    }
    // Vertex normals for smooth skins: sum of the normals of the touching quads.
    std::vector<std::vector<V3>> vn(rings.size(), std::vector<V3>(count));
    if (smooth)
        for (size_t i = 0; i + 1 < rings.size(); ++i)
            for (size_t j = 0; j < cols; ++j) {
                // Two corner cross products give an unnormalised quad normal, so larger quads
                // weigh more when the four corners' sums are formed.
                const V3 n = cross(at(i, j + 1) - at(i, j), at(i + 1, j) - at(i, j)) +
                             cross(at(i + 1, j) - at(i + 1, j + 1), at(i, j + 1) - at(i + 1, j + 1));
                vn[i][j] += n;
                vn[i][(j + 1) % count] += n;
                vn[i + 1][j] += n;
                vn[i + 1][(j + 1) % count] += n;
            }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (size_t j = 0; j < cols; ++j) {
            const V3 p00 = at(i, j), p10 = at(i, j + 1), p11 = at(i + 1, j + 1), p01 = at(i + 1, j);
            const float s = m.uvScale;
            const V2 t00{u[i][j] / s, v[i] / s}, t10{u[i][j + 1] / s, v[i] / s};
            const V2 t11{u[i + 1][j + 1] / s, v[i + 1] / s}, t01{u[i + 1][j] / s, v[i + 1] / s};
            if (smooth) {
                const Corner c00{p00, t00, unit(vn[i][j])}, c10{p10, t10, unit(vn[i][(j + 1) % count])};
                const Corner c11{p11, t11, unit(vn[i + 1][(j + 1) % count])}, c01{p01, t01, unit(vn[i + 1][j])};
                m.add(c00, c10, c11);
                m.add(c00, c11, c01);
            } else {
                // The flat normal is the sum of both half-triangles' cross products, so a slightly
                // bent quad gets an averaged direction.
                V3 n = cross(p10 - p00, p11 - p00) + cross(p11 - p00, p01 - p00);
                n = unit(n);
                m.add({p00, t00, n}, {p10, t10, n}, {p11, t11, n});
                m.add({p00, t00, n}, {p11, t11, n}, {p01, t01, n});
            }
        }
    // Caps are fans from the ring's centroid built with tri, so they get flat normals and
    // projected texture coordinates. The start cap is wound opposite to the end cap, so the two
    // face opposite ways.
    auto cap = [&](size_t i, bool reverse) {
        const V3 c = centre[i];
        for (size_t j = 0; j < cols; ++j) {
            if (reverse)
                m.tri(c, at(i, j + 1), at(i, j));
            else
                m.tri(c, at(i, j), at(i, j + 1));
        }
    };
    if (capStart) cap(0, true);
    if (capEnd) cap(rings.size() - 1, false);
}

std::vector<V3> superellipse(float cx, float cy, float w, float h, float exponent, int count, float z) {
    std::vector<V3> out;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Starts at π/2, at the top, and steps counter-clockwise.
        const float a = kPi / 2 + 2 * kPi * i / count;
        const float c = std::cos(a), s = std::sin(a);
        // Raising |cos| and |sin| to 2/exponent traces the superellipse. Exponent 2 gives a power
        // of 1, an ordinary ellipse, and larger exponents give boxier outlines. copysign keeps
        // each point in its quadrant. Point 0 is (cx, cy+h).
        const float e = 2.0f / exponent;
        out.push_back({cx + w * std::copysign(std::pow(std::fabs(c), e), c),
                       cy + h * std::copysign(std::pow(std::fabs(s), e), s), z});
    }
    return out;
}

void sphere(Mesh& m, const V3& centre, const V3& r, int segments, int rings, const Xf& xf) {
    Mesh part;
    part.material = m.material;
    auto corner = [&](int i, int j) {
        // Latitude runs from the south pole (i=0) to the north pole (i=rings). Because d.z is
        // -cos·sin, longitude turns from +x towards -z.
        const float lat = -kPi / 2 + kPi * i / rings, lon = 2 * kPi * j / segments;
        const V3 d{std::cos(lat) * std::cos(lon), std::sin(lat), -std::cos(lat) * std::sin(lon)};
        const V3 p = centre + mul(d, r);
        // Dividing d by the radii gives the gradient of the ellipsoid, so normals stay correct
        // when the radii differ.
        const V3 n = unit(V3{d.x / r.x, d.y / r.y, d.z / r.z});
        return Corner{p, {float(j) / segments, float(i) / rings}, n};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // j+1 can reach segments, which gives the seam corner again with u = 1 so the texture
            // wraps without a jump.
            const Corner a = corner(i, j), b = corner(i, j + 1), c = corner(i + 1, j + 1), d = corner(i + 1, j);
            // In the first row a and b both lie on the south pole, and in the last row c and d lie
            // on the north pole, so those collapsed triangles are skipped.
            if (i > 0) part.add(a, b, c);
            if (i + 1 < rings) part.add(a, c, d);
        }
    m.append(part, xf);
}

void wing(Mesh& m, const V3& rootLE, const V3& rootTE, const V3& tipLE, const V3& tipTE, float rootThick,
          float tipThick, const V3& up) {
    const V3 span = (tipLE + tipTE) * 0.5f - (rootLE + rootTE) * 0.5f;
    // Chooses the order of the section's points from the side the span lies on relative to
    // chord×up, so the loft's winding comes out the same way on either side.
    const bool lowerFirst = dot(cross(rootTE - rootLE, up), span) > 0;
    auto section = [&](const V3& le, const V3& te, float t) {
        // The diamond is thickest at 35% of the chord, with half the thickness above and half
        // below.
        const V3 mid = lerp(le, te, 0.35f);
        const V3 hi = mid + up * (t * 0.5f), lo = mid - up * (t * 0.5f);
        return lowerFirst ? std::vector<V3>{le, lo, te, hi} : std::vector<V3>{le, hi, te, lo};
    };
    Mesh part;
    part.material = m.material;
    part.uvScale = m.uvScale;
    // A closed, capped, flat loft. Its distance-based texture coordinates are then replaced by
    // axis projection, and the result is appended without a transform.
    loft(part, {section(rootLE, rootTE, rootThick), section(tipLE, tipTE, tipThick)}, true, true, true, false);
    part.projectUVs(m.uvScale);
    m.append(part);
}

void rock(Mesh& m, int subdivisions, const std::function<V3(const V3&)>& displace) {
    // The golden ratio gives the 12 icosahedron vertices, which are normalised onto the unit
    // sphere.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<V3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (V3& p : v) p = unit(p);
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9},
                                         {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    // Each pass splits every face into four, so s passes give 20·4^s faces; for example, 2 passes
    // give 320.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto middle = [&](int a, int b) {
            // Keying the map on the sorted pair makes both faces sharing an edge reuse one
            // midpoint, so neighbours stay joined and displacement opens no cracks.
            const auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Midpoints are pushed back out to the unit sphere.
            v.push_back(unit((v[size_t(a)] + v[size_t(b)]) * 0.5f));
            const int id = int(v.size()) - 1;
            mid[key] = id;
            return id;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& tr : f) {
            const int a = middle(tr[0], tr[1]), b = middle(tr[1], tr[2]), c = middle(tr[2], tr[0]);
            next.push_back({tr[0], a, c});
            next.push_back({tr[1], b, a});
            next.push_back({tr[2], c, b});
            next.push_back({a, b, c});
        }
        f = std::move(next);
    }
    std::vector<V3> moved(v.size());
    // displace runs once per vertex, so every face sharing a vertex sees the same moved point.
    for (size_t i = 0; i < v.size(); ++i) moved[i] = displace(v[i]);
    // Drawn with tri, so faces are flat with projected texture coordinates, and any face displaced
    // to zero area is dropped.
    for (const auto& tr : f) m.tri(moved[size_t(tr[0])], moved[size_t(tr[1])], moved[size_t(tr[2])]);
}

void squareTorus(Mesh& m, float radius, float hw, float hh, int segments, const Xf& xf) {
    std::vector<std::vector<V3>> rings;
    for (int i = 0; i <= segments; ++i) {
        // There are segments+1 rings, and the last one wraps to angle 0 through i % segments, so
        // the tube closes on itself without caps.
        const float a = 2 * kPi * (i % segments) / segments;
        // (cos a, 0, -sin a) turns from +x towards -z as a grows.
        const V3 out{std::cos(a), 0, -std::sin(a)}, upv{0, 1, 0};
        const V3 c = out * radius;
        // Counter-clockwise seen along the direction of travel.
        rings.push_back({c + out * hw + upv * hh, c + out * hw - upv * hh, c - out * hw - upv * hh,
                         c - out * hw + upv * hh});
    }
    Mesh part;
    part.material = m.material;
    part.uvScale = m.uvScale;
    // closed is true so that the four-point section wraps into a square tube.
    loft(part, rings, true, false, false, false);
    part.projectUVs(m.uvScale);
    m.append(part, xf);
}

// ---- Noise ----------------------------------------------------------------

namespace {
// Mixes the lattice cell and seed into 16 bits and scales them to 0..1.
float hash3(int x, int y, int z, unsigned seed) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(z) * 2147483647u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xffff) / 65535.0f;
}
// Has zero slope at 0 and 1, so values blend across cell borders without creases.
float smoothstep01(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float noise3(const V3& p, unsigned seed) {
    // floor puts negative coordinates in the cell below, for example -0.5 in cell -1.
    const int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y)), z0 = int(std::floor(p.z));
    const float fx = smoothstep01(p.x - x0), fy = smoothstep01(p.y - y0), fz = smoothstep01(p.z - z0);
    float r = 0;
    // The three low bits of k pick each of the 8 cell corners. The weights sum to 1, so the result
    // stays in 0..1. At a lattice point every weight except k=0 is zero, giving that point's hash.
    for (int k = 0; k < 8; ++k) {
        const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
        const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (dz ? fz : 1 - fz);
        r += w * hash3(x0 + dx, y0 + dy, z0 + dz, seed);
    }
    return r;
}

float fractal3(const V3& p, int octaves, unsigned seed) {
    float sum = 0, w = 1, total = 0;
    V3 q = p;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed offset, a frequency scaled by 2.03 and half the previous
        // weight.
        sum += noise3(q, seed + unsigned(o) * 101u) * w;
        total += w;
        q = q * 2.03f;
        w *= 0.5f;
    }
    // Dividing by the total weight keeps the sum in 0..1; for 3 octaves the weights 1, 0.5 and
    // 0.25 total 1.75.
    return sum / total;
}
