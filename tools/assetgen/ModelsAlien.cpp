// Alien craft: grown rather than built. Smooth lumpy bodies, curved horns
// and claws, glossy skin and veins that glow and pulse (a second, slightly
// larger skin drawn additively with a scrolling texture).
#include <cmath>

#include "Maths.h"
#include "ModelCatalogue.h"
#include "ModelKit.h"
#include "ModelTextures.h"

namespace {

enum { Skin, Shell, Veins, Eye };

std::vector<Material> alienMaterials(const std::string& p, const V3& skin, const V3& glow) {
    Material s = kit::textured(p + "skin", modeltex::kAlienSkin, skin * 1.3f, 70);
    s.normalMap = modeltex::kAlienNormal;
    s.specular = {0.6f, 0.6f, 0.7f};
    Material shell = kit::textured(p + "carapace", modeltex::kAlienSkin, skin * 0.8f, 90);
    shell.normalMap = modeltex::kAlienNormal;
    shell.specular = {0.8f, 0.8f, 0.9f};
    Material veins = kit::glow(p + "veins", glow, modeltex::kAlienVeins);
    veins.scrollT = 0.004f;
    Material eye = kit::glow(p + "eye", glow);
    return {s, shell, veins, eye};
}

// A tube along a path whose radius follows `radii` (0 at a tip closes it).
void horn(Mesh& m, const std::vector<V3>& path, const std::vector<float>& radii, int segments, float flatten = 1.0f) {
    std::vector<std::vector<V3>> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        const V3 t = unit(i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1]);
        const Xf f = Xf::frame(path[i], t, std::fabs(t.y) > 0.9f ? V3{1, 0, 0} : V3{0, 1, 0});
        std::vector<V3> ring;
        for (int j = 0; j < segments; ++j) {
            const float a = 2 * kPi * j / segments;
            ring.push_back(f.apply(V3{std::cos(a), std::sin(a) * flatten, 0} * std::max(radii[i], 0.001f)));
        }
        rings.push_back(ring);
    }
    loft(m, rings, true, true, true, true);
}

// A body of revolution-like sections along z with a lumpy, living surface.
std::vector<std::vector<V3>> organicRings(const std::vector<V3>& sections /* z, halfWidth, halfHeight */, int count,
                                          float lump, unsigned seed) {
    std::vector<std::vector<V3>> out;
    for (const V3& s : sections) {
        std::vector<V3> ring = superellipse(0, 0, s.y, s.z, 2.2f, count, s.x);
        for (V3& p : ring) {
            const float n = fractal3(V3{p.x * 0.35f, p.y * 0.35f, p.z * 0.35f}, 3, seed) - 0.5f;
            const float k = 1 + n * lump;
            p = {p.x * k, p.y * k, p.z};
        }
        out.push_back(ring);
    }
    return out;
}

// The glowing skin: the same rings pushed out a little, drawn with the veins.
std::vector<std::vector<V3>> grown(const std::vector<std::vector<V3>>& rings, float by) {
    std::vector<std::vector<V3>> out = rings;
    for (auto& ring : out)
        for (V3& p : ring) {
            const V3 d{p.x, p.y, 0};
            const float l = length(d);
            if (l > 1e-4f) p = p + d * (by / l);
        }
    return out;
}

Model alienFighter() {
    Model model{"alien", {}, alienMaterials("alien_", {0.85f, 0.8f, 0.95f}, {0.3f, 1.0f, 0.8f}), 1};
    Mesh& m = model.mesh;
    m.uvScale = 9;
    const auto body = organicRings({{-6.5f, 0.3f, 0.3f}, {-5.5f, 1.2f, 0.9f}, {-3.0f, 2.0f, 1.4f}, {0.0f, 2.2f, 1.5f},
                                    {3.0f, 1.6f, 1.1f}, {5.5f, 0.8f, 0.6f}, {7.0f, 0.15f, 0.15f}},
                                   18, 0.35f, 31);
    m.material = Skin;
    loft(m, body, true, true, true, true);
    m.material = Veins;
    loft(m, grown(body, 0.04f), true, false, false, true);
    // Dorsal carapace ridge.
    m.material = Shell;
    horn(m, {{0, 1.0f, -5.0f}, {0, 1.9f, -2.0f}, {0, 2.0f, 1.0f}, {0, 1.3f, 4.0f}}, {0.5f, 0.9f, 0.8f, 0.05f}, 10, 0.5f);
    // Claws sweeping forward from the flanks, and trailing tendrils.
    for (float s : {1.0f, -1.0f}) {
        m.material = Shell;
        horn(m, {{s * 1.8f, 0, -2.0f}, {s * 4.0f, -0.2f, -2.5f}, {s * 6.0f, -0.3f, -0.5f}, {s * 6.3f, -0.2f, 2.5f},
                 {s * 5.2f, 0, 5.0f}},
             {0.9f, 0.7f, 0.55f, 0.35f, 0.02f}, 10, 0.45f);
        m.material = Skin;
        horn(m, {{s * 1.0f, -0.5f, -5.5f}, {s * 1.8f, -0.8f, -7.5f}, {s * 2.2f, -0.4f, -9.5f}, {s * 1.9f, 0.2f, -11.0f}},
             {0.45f, 0.35f, 0.2f, 0.02f}, 8);
        m.material = Eye;
        kit::lamp(m, {s * 0.9f, 0.45f, 5.6f}, 0.35f);
    }
    m.material = Eye;
    kit::disc(m, {0, 0, -6.55f}, {0, 0, -1}, 0.6f, 12);
    return model;
}

// The heavy alien ship: a manta 34 units across with a glowing belly eye
// and a fan of tendrils.
Model alienHeavy() {
    Model model{"alien2", {}, alienMaterials("alien2_", {0.75f, 0.9f, 0.85f}, {1.0f, 0.4f, 0.9f}), 1};
    Mesh& m = model.mesh;
    m.uvScale = 16;
    std::vector<std::vector<V3>> rings;
    const float zs[] = {-12, -9, -4, 2, 8, 12, 14.5f};
    const float ws[] = {3, 10, 16, 17, 11, 5, 0.5f};
    const float hs[] = {1.2f, 2.6f, 3.6f, 3.8f, 3.0f, 1.8f, 0.4f};
    for (int i = 0; i < 7; ++i) {
        std::vector<V3> ring = superellipse(0, 0, ws[i], hs[i], 2.0f, 24, zs[i]);
        for (V3& p : ring) {
            // Thin wing tips that droop, a bump along the spine.
            const float side = std::fabs(p.x) / std::max(ws[i], 0.01f);
            p.y = p.y * (1 - 0.7f * side * side) - 1.5f * side * side;
            const float n = fractal3(p * 0.2f, 3, 41) - 0.5f;
            p = p + V3{0, n * 0.8f, 0};
        }
        rings.push_back(ring);
    }
    m.material = Skin;
    loft(m, rings, true, true, true, true);
    m.material = Veins;
    loft(m, grown(rings, 0.08f), true, false, false, true);
    m.material = Shell;
    horn(m, {{0, 2.5f, -8}, {0, 4.2f, -2}, {0, 4.0f, 4}, {0, 2.8f, 9}}, {1.4f, 2.2f, 1.8f, 0.1f}, 12, 0.6f);
    for (float s : {1.0f, -1.0f}) {
        horn(m, {{s * 6, 1, 8}, {s * 7, 1.5f, 12}, {s * 6, 1.2f, 16}, {s * 4.5f, 0.8f, 18.5f}}, {1.2f, 1.0f, 0.6f, 0.05f},
             10, 0.6f);
        m.material = Skin;
        for (int k = 0; k < 2; ++k) {
            const float x = s * (2.0f + 3.0f * k);
            horn(m, {{x, -0.5f, -10}, {x * 1.2f, -1.5f, -15}, {x * 1.1f, -0.5f, -20}, {x * 0.9f, 0.8f, -24}},
                 {0.9f, 0.7f, 0.4f, 0.03f}, 8);
        }
        m.material = Shell;
    }
    m.material = Eye;
    kit::disc(m, {0, -3.9f, 2}, {0, -1, 0}, 3.0f, 20);
    kit::lamp(m, {0, 1.0f, 14.2f}, 0.8f);
    return model;
}

// The alien satellite: a lumpy glowing core in a cage of three curved spines
// and a ring.
Model alienSatellite() {
    Model model{"aliensat", {}, alienMaterials("aliensat_", {0.8f, 0.85f, 1.0f}, {0.5f, 0.8f, 1.0f}), 1};
    Mesh& m = model.mesh;
    m.uvScale = 4;
    m.material = Skin;
    rock(m, 2, [](const V3& p) { return p * (3.0f * (0.85f + 0.35f * fractal3(p * 1.5f, 3, 51))); });
    m.material = Veins;
    sphere(m, {0, 0, 0}, {3.3f, 3.3f, 3.3f}, 16, 10);
    for (int i = 0; i < 3; ++i) {
        const Xf r = Xf::rotY(120.0f * i);
        m.material = Shell;
        horn(m, {r.apply({2.5f, 1.5f, 0}), r.apply({6, 3, 0}), r.apply({8.5f, 0, 0}), r.apply({7, -4, 0}), r.apply({4, -7.5f, 0})},
             {0.9f, 0.7f, 0.6f, 0.4f, 0.02f}, 8);
        m.material = Eye;
        kit::lamp(m, r.apply({8.6f, 0, 0}), 0.5f);
    }
    m.material = Shell;
    squareTorus(m, 6.5f, 0.35f, 0.25f, 32, Xf::rotX(20));
    m.material = Eye;
    kit::lamp(m, {0, 0, 0}, 4.2f);
    return model;
}

}  // namespace

std::vector<Model> alienModels() {
    std::vector<Model> out;
    out.push_back(alienFighter());
    out.push_back(alienHeavy());
    out.push_back(alienSatellite());
    return out;
}
