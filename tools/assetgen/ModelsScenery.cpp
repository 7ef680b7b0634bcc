// Natural bodies and effect shapes: asteroids, ice crystals, the planet and
// ring shells, the unit sphere, the marker fire ball and disk, and the
// exhaust flame. The effect shapes carry no texture of their own and no
// blending keys: their callers bind the picture and set the blending.
#include <cmath>

#include "Maths.h"
#include "ModelCatalogue.h"
#include "ModelKit.h"
#include "ModelTextures.h"
#include "Noise.h"

namespace {

Material rockMaterial(const std::string& name, const V3& tint) {
    Material m = kit::textured(name, modeltex::kRock, tint, 8);
    m.normalMap = modeltex::kRockNormal;
    m.specular = {0.08f, 0.08f, 0.08f};
    return m;
}

// A lumpy rock of about `radius`, stretched by `stretch`, with craters.
void asteroidRock(Mesh& m, int subdivisions, float radius, const V3& stretch, unsigned seed, const Xf& place = {}) {
    ContentRandom random(seed);
    std::vector<V3> craters;
    std::vector<float> sizes;
    for (int i = 0; i < 7; ++i) {
        craters.push_back(unit(V3{random.range(-1, 1), random.range(-1, 1), random.range(-1, 1)}));
        sizes.push_back(random.range(0.15f, 0.4f));
    }
    Mesh rockMesh;
    rockMesh.material = m.material;
    rockMesh.uvScale = m.uvScale;
    rock(rockMesh, subdivisions, [&](const V3& p) {
        float r = 0.72f + 0.55f * fractal3(p * 1.3f, 4, seed);
        for (size_t i = 0; i < craters.size(); ++i) {
            const float d = length(p - craters[i]) / sizes[i];
            if (d < 1.3f) r += d < 1.0f ? -0.12f * sizes[i] * (1 - d * d) * 2 : 0.05f * sizes[i] * (1.3f - d) * 3;
        }
        return mul(p * (radius * r), stretch);
    });
    m.append(rockMesh, place);
}

Model asteroid(const std::string& name, float radius, const V3& stretch, unsigned seed, const V3& tint) {
    Model model{name, {}, {rockMaterial(name + "_rock", tint)}, 0};
    model.mesh.uvScale = radius * 0.6f;
    asteroidRock(model.mesh, 3, radius, stretch, seed);
    return model;
}

// A loose cluster of rocks about 170 units across.
Model asteroidCluster() {
    Model model{"asteroidcol", {}, {rockMaterial("asteroidcol_rock", {0.9f, 0.85f, 0.8f})}, 0};
    model.mesh.uvScale = 16;
    ContentRandom random(6006);
    const V3 places[] = {{0, 0, 0}, {55, 12, 20}, {-48, -10, 30}, {20, 30, -50}, {-30, 25, -40}, {10, -35, 45},
                         {70, -20, -30}, {-70, 5, -10}};
    const float radii[] = {30, 16, 18, 14, 10, 12, 9, 11};
    for (int i = 0; i < 8; ++i) {
        const V3 stretch{random.range(0.8f, 1.3f), random.range(0.7f, 1.0f), random.range(0.8f, 1.2f)};
        const Xf place = Xf::translate(places[i]) * Xf::rotY(random.range(0, 360)) * Xf::rotX(random.range(0, 360));
        asteroidRock(model.mesh, i == 0 ? 3 : 2, radii[i], stretch, 6100 + unsigned(i), place);
    }
    return model;
}

// One six-sided crystal from `base` along `dir`, pointed at the end.
void crystal(Mesh& m, const V3& base, const V3& dir, float radius, float len, bool twoEnded) {
    std::vector<V2> profile;
    if (twoEnded) {
        profile = {{0, -len * 0.2f}, {radius, 0}, {radius, len * 0.75f}, {0, len}};
    } else {
        profile = {{0, 0}, {radius * 0.9f, 0}, {radius, len * 0.75f}, {0, len}};
    }
    lathe(m, profile, 6, Xf::frame(base, dir, std::fabs(dir.y) > 0.9f ? V3{1, 0, 0} : V3{0, 1, 0}), false, 1.0f, 15);
}

std::vector<Material> iceMaterials(const std::string& p) {
    Material ice = kit::textured(p + "ice", modeltex::kIceEnv, {0.75f, 0.9f, 1.0f}, 120);
    ice.sphereMap = true;
    ice.blendMode = 1;
    ice.blendAlpha = 0.72f;
    ice.ambient = {0.9f, 1.1f, 1.3f};
    ice.specular = {1, 1, 1};
    Material core = kit::textured(p + "core", modeltex::kIce, {0.6f, 0.8f, 1.0f}, 60);
    core.ambient = {0.5f, 0.7f, 0.9f};
    Material glow = kit::glow(p + "glow", {0.3f, 0.7f, 1.0f});
    return {ice, core, glow};
}

// A cluster of ice crystals growing from a rocky core.
Model iceCrystal(const std::string& name, float scale, int count, unsigned seed) {
    Model model{name, {}, iceMaterials(name + "_"), 0};
    enum { Ice, Core, Glow };
    Mesh& m = model.mesh;
    m.uvScale = 4 * scale;
    ContentRandom random(seed);
    m.material = Core;
    rock(m, 1, [&](const V3& p) { return p * (scale * 2.5f * (0.8f + 0.4f * fractal3(p * 2, 2, seed))); });
    m.material = Ice;
    for (int i = 0; i < count; ++i) {
        V3 d = unit(V3{random.range(-1, 1), random.range(-0.6f, 1.0f), random.range(-1, 1)});
        if (i == 0) d = {0, 1, 0};
        const float len = scale * (i == 0 ? 20.0f : random.range(7, 16));
        const float r = scale * (i == 0 ? 3.2f : random.range(1.2f, 2.6f));
        crystal(m, d * (scale * 1.5f), d, r, len, i % 3 == 2);
    }
    m.material = Glow;
    kit::lamp(m, {0, scale * 3, 0}, scale * 4);
    return model;
}

// A smooth sphere with longitude/latitude coordinates, no texture of its own.
Model plainSphere(const std::string& name, const std::string& material, float radius, int segments, int rings) {
    Model model{name, {}, {kit::bare(material, {1, 1, 1})}, 0};
    model.materials[0].ambient = {1, 1, 1};
    sphere(model.mesh, {0, 0, 0}, {radius, radius, radius}, segments, rings);
    return model;
}

// The planet ring: an annulus in the xz plane (one face: faces are not
// culled, and a second coincident face would double the blended ring); s runs from the inner edge (0) to the outer edge (1).
Model planetRing() {
    Model model{"planetRing", {}, {kit::bare("planetring_band", {1, 1, 1})}, 0};
    model.materials[0].ambient = {1, 1, 1};
    Mesh& m = model.mesh;
    const float inner = 55, outer = 95;
    const int segments = 64;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const V3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        const float t0 = 4.0f * i / segments, t1 = 4.0f * (i + 1) / segments;
        const Corner a{d0 * inner, {0, t0}, {0, 1, 0}}, b{d0 * outer, {1, t0}, {0, 1, 0}};
        const Corner c{d1 * outer, {1, t1}, {0, 1, 0}}, d{d1 * inner, {0, t1}, {0, 1, 0}};
        m.add(a, d, c);
        m.add(a, c, b);
    }
    return model;
}

// The marker fire ball: a low sphere of radius 8 whose texture coordinates
// spread the bound glow picture over its front.
Model fireBall() {
    Model model{"FireBall", {}, {kit::bare("fireball_glow", {1, 1, 1})}, 0};
    model.materials[0].ambient = {1, 1, 1};
    sphere(model.mesh, {0, 0, 0}, {8, 8, 8}, 12, 8);
    for (Tri& t : model.mesh.tris)
        for (Corner& c : t.c) c.t = {0.5f + c.p.x / 16.0f, 0.5f + c.p.y / 16.0f};
    return model;
}

// The marker disk: radius 1 in the xz plane facing up, the bound picture
// spread over it.
Model markerDisk() {
    Model model{"marker_disk", {}, {kit::bare("markerdisk_glow", {1, 1, 1})}, 0};
    model.materials[0].ambient = {1, 1, 1};
    kit::disc(model.mesh, {0, 0, 0}, {0, 1, 0}, 1.0f, 32);
    for (Tri& t : model.mesh.tris)
        for (Corner& c : t.c) c.t = {0.5f + c.p.x * 0.5f, 0.5f + c.p.z * 0.5f};
    return model;
}

// The exhaust flame: radius 1 at its root (the origin), its tip one unit
// back along -z; a tapering shell and two crossed sheets, textured with
// the flame picture (bright at t = 1, the root).
Model exhaust() {
    Model model{"exhaust", {}, {kit::textured("exhaust_flame", modeltex::kFlame, {1, 1, 1})}, 0};
    model.materials[0].ambient = {1, 1, 1};
    Mesh& m = model.mesh;
    lathe(m, {{0.0f, -1.0f}, {0.3f, -0.75f}, {0.65f, -0.4f}, {0.9f, -0.12f}, {1.0f, 0.0f}}, 12, {}, true);
    for (Tri& t : m.tris)
        for (Corner& c : t.c) c.t.v = 1.0f + c.p.z;
    for (float a : {0.0f, 90.0f}) {
        const Xf r = Xf::rotZ(a);
        m.quadUV(r.apply({-0.9f, 0, -1}), r.apply({0.9f, 0, -1}), r.apply({0.9f, 0, 0}), r.apply({-0.9f, 0, 0}), {0, 0},
                 {1, 1});
        m.quadUV(r.apply({0.9f, 0, -1}), r.apply({-0.9f, 0, -1}), r.apply({-0.9f, 0, 0}), r.apply({0.9f, 0, 0}), {0, 0},
                 {1, 1});
    }
    return model;
}

}  // namespace

std::vector<Model> sceneryModels() {
    std::vector<Model> out;
    out.push_back(asteroid("asteroid", 26, {1.25f, 0.85f, 1.0f}, 5005, {0.95f, 0.9f, 0.85f}));
    out.push_back(asteroid("asteroid2", 44, {1.0f, 0.75f, 1.45f}, 5105, {0.8f, 0.78f, 0.8f}));
    out.push_back(asteroidCluster());
    out.push_back(iceCrystal("icecrys1", 1.0f, 7, 7007));
    out.push_back(iceCrystal("icecrys2", 1.8f, 11, 7107));
    out.push_back(plainSphere("planet", "planet_surface", 40, 48, 24));
    out.push_back(planetRing());
    out.push_back(plainSphere("unitSphere", "unitsphere_skin", 1, 32, 16));
    out.push_back(fireBall());
    out.push_back(markerDisk());
    out.push_back(exhaust());
    return out;
}
