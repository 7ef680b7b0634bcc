/*
 * Provides factories for the surface materials the models share (hull, trim, rust, hazard, glass,
 * glow, textured and bare) by filling in lighting colours, shininess and texture names. It also
 * provides geometry helpers that add discs, six-sided lamps, engine nozzles and scattered boxes to
 * a Mesh. The helpers build on the shared mesh primitives and add triangles under the mesh's
 * current material. nozzle switches to its inner and glow materials for its parts and restores the
 * caller's material at the end.
 */
#include "ModelKit.h"

#include <cmath>

#include "Maths.h"
#include "ModelTextures.h"
#include "Noise.h"

namespace kit {

Material hull(const std::string& name, const V3& tint) {
    Material m;
    m.name = name;
    // Ambient is 60% of the tint, so shadowed sides stay recognisably coloured. Hull and rust are
    // the two factories that also set a normal map.
    m.ambient = tint * 0.6f;
    m.diffuse = tint;
    m.specular = {0.35f, 0.35f, 0.35f};
    m.shininess = 40;
    m.texture = modeltex::kHull;
    m.normalMap = modeltex::kHullNormal;
    return m;
}

Material trim(const std::string& name, const V3& tint) {
    Material m;
    m.name = name;
    m.ambient = tint * 0.5f;
    m.diffuse = tint;
    m.specular = {0.5f, 0.5f, 0.5f};
    m.shininess = 60;
    m.texture = modeltex::kHullDark;
    return m;
}

Material rust(const std::string& name, const V3& tint) {
    Material m;
    m.name = name;
    m.ambient = tint * 0.55f;
    m.diffuse = tint;
    m.specular = {0.15f, 0.15f, 0.15f};
    m.shininess = 12;
    m.texture = modeltex::kRust;
    m.normalMap = modeltex::kHullNormal;
    return m;
}

Material hazard(const std::string& name) {
    Material m;
    m.name = name;
    m.ambient = {0.5f, 0.5f, 0.5f};
    m.diffuse = {1, 1, 1};
    m.specular = {0.2f, 0.2f, 0.2f};
    m.texture = modeltex::kHazard;
    return m;
}

Material glass(const std::string& name, const V3& tint) {
    Material m;
    m.name = name;
    m.ambient = tint * 0.8f;
    m.diffuse = tint;
    m.specular = {1, 1, 1};
    m.shininess = 100;
    m.sphereMap = true;
    m.texture = modeltex::kGlassEnv;
    return m;
}

// The ambient level is above 1. A null texture falls back to modeltex::kGlow.
Material glow(const std::string& name, const V3& colour, const char* texture) {
    Material m;
    m.name = name;
    m.ambient = {1.5f, 1.5f, 1.5f};
    m.diffuse = colour;
    m.specular = {0, 0, 0};
    m.shininess = 0;
    m.blendMode = 3;
    m.blendAlpha = 1;
    m.texture = texture ? texture : modeltex::kGlow;
    return m;
}

Material textured(const std::string& name, const char* texture, const V3& diffuse, float shininess) {
    Material m;
    m.name = name;
    m.ambient = diffuse * 0.6f;
    m.diffuse = diffuse;
    m.specular = {0.3f, 0.3f, 0.3f};
    m.shininess = shininess;
    m.texture = texture;
    return m;
}

Material bare(const std::string& name, const V3& diffuse) {
    Material m;
    m.name = name;
    m.ambient = diffuse * 0.5f;
    m.diffuse = diffuse;
    m.specular = {0.2f, 0.2f, 0.2f};
    return m;
}

void disc(Mesh& m, const V3& centre, const V3& normal, float radius, int segments) {
    // Frame maps local z onto the normal, using an up vector chosen so it is not parallel to the
    // normal. Corners listed counter-clockwise in local xy therefore face along the normal.
    const Xf f = Xf::frame(centre, normal, std::fabs(normal.y) > 0.9f ? V3{0, 0, 1} : V3{0, 1, 0});
    const V3 n = unit(normal);
    const Corner c{centre, {0.5f, 0.5f}, n};
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const V3 l0{std::cos(a0), std::sin(a0), 0}, l1{std::cos(a1), std::sin(a1), 0};
        // Texture coordinates place the disc as a circle inscribed in the unit square, with the
        // centre at (0.5, 0.5).
        const Corner p0{f.apply(l0 * radius), {0.5f + 0.5f * l0.x, 0.5f + 0.5f * l0.y}, n};
        const Corner p1{f.apply(l1 * radius), {0.5f + 0.5f * l1.x, 0.5f + 0.5f * l1.y}, n};
        m.add(c, p0, p1);
    }
}

void lamp(Mesh& m, const V3& centre, float radius) {
    // Six eight-sided discs facing ±x, ±y and ±z, so the lamp shows a disc from every axis
    // direction.
    disc(m, centre, {1, 0, 0}, radius, 8);
    disc(m, centre, {-1, 0, 0}, radius, 8);
    disc(m, centre, {0, 1, 0}, radius, 8);
    disc(m, centre, {0, -1, 0}, radius, 8);
    disc(m, centre, {0, 0, 1}, radius, 8);
    disc(m, centre, {0, 0, -1}, radius, 8);
}

void nozzle(Mesh& m, const V3& at, float r, float len, int innerMaterial, int glowMaterial) {
    // Bell: outer skin from the root (at) backwards to the lip.
    lathe(m, {{r * 0.8f, -len}, {r, -len * 0.7f}, {r * 0.95f, 0}}, 16, Xf::translate(at));
    // Saves the caller's material so it can be restored at the end, keeping later adds on the
    // outer material.
    const int outer = m.material;
    m.material = innerMaterial;
    // Inside of the bell, seen from behind, and its back wall.
    lathe(m, {{0, -len * 0.25f}, {r * 0.7f, -len * 0.25f}, {r * 0.8f, -len}}, 16, Xf::translate(at));
    m.material = glowMaterial;
    // The glow disc sits 30% of the length back inside the bell and faces -z.
    disc(m, at + V3{0, 0, -len * 0.3f}, {0, 0, -1}, r * 0.72f, 16);
    m.material = outer;
}

void greebles(Mesh& m, const V3& origin, const V3& u, const V3& v, const V3& n, int count, float maxSize,
              unsigned seed) {
    ContentRandom random(seed);
    const V3 un = unit(u), nn = unit(n);
    // Flips v where needed so that un, nn and vn form a right-handed frame; the box's y axis is
    // the surface normal.
    const V3 vn = dot(cross(un, nn), unit(v)) < 0 ? -unit(v) : unit(v);
    for (int i = 0; i < count; ++i) {
        const float a = random.unit(), b = random.unit();
        const float sx = maxSize * (0.3f + 0.7f * random.unit()), sy = maxSize * (0.3f + 0.7f * random.unit());
        const float h = maxSize * (0.15f + 0.5f * random.unit());
        // Each box is placed at fractions a and b of u and v from origin and lifted by half its
        // height along the normal, so it rests on the surface.
        const V3 c = origin + u * a + v * b + nn * (h * 0.5f);
        Xf f;
        f.m[0] = un.x, f.m[1] = nn.x, f.m[2] = vn.x;
        f.m[3] = un.y, f.m[4] = nn.y, f.m[5] = vn.y;
        f.m[6] = un.z, f.m[7] = nn.z, f.m[8] = vn.z;
        f.t = c;
        // Half sizes map x along u, height along the normal and z along v.
        m.boxXf(f, {sx * 0.5f, h * 0.5f, sy * 0.5f});
    }
}

}  // namespace kit
