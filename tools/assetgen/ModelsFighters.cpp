// Small craft. Ship models look along +z with +y up and +x on the ship's
// left (the game's model frame). A fighter is about 12 to 16 units long,
// sized against the walking body (3.5 units tall) that climbs into it.
#include <cmath>

#include "ModelCatalogue.h"
#include "ModelKit.h"
#include "ModelTextures.h"

namespace {

struct Section {
    float z, halfWidth, halfHeight, y, exponent;
};

std::vector<std::vector<V3>> rings(const std::vector<Section>& sections, int count, float x = 0) {
    std::vector<std::vector<V3>> out;
    for (const Section& s : sections) out.push_back(superellipse(x, s.y, s.halfWidth, s.halfHeight, s.exponent, count, s.z));
    return out;
}

// The player's standard fighter: slim fuselage, bubble canopy, swept wings
// with wing-tip cannons, twin engines under twin canted fins.
Model aphex() {
    Model model{"Aphex", {}, {}, 0};
    enum { Hull, Paint, Trim, Glass, Inner, Glow, Red, Green };
    model.materials = {kit::hull("aphex_hull", {0.86f, 0.88f, 0.92f}),
                       kit::hull("aphex_paint", {0.28f, 0.45f, 0.95f}),
                       kit::trim("aphex_trim"),
                       kit::glass("aphex_canopy"),
                       kit::trim("aphex_nozzle", {0.4f, 0.4f, 0.45f}),
                       kit::glow("aphex_engine", {0.55f, 0.75f, 1.0f}),
                       kit::glow("aphex_portlamp", {1.0f, 0.15f, 0.1f}),
                       kit::glow("aphex_starboardlamp", {0.1f, 1.0f, 0.2f})};
    Mesh& m = model.mesh;
    m.uvScale = 3.0f;

    // Fuselage: tail to nose, the nose cone in livery colour.
    m.material = Hull;
    loft(m, rings({{-5.6f, 0.9f, 0.55f, 0.0f, 3.0f},
                   {-4.5f, 1.1f, 0.7f, 0.0f, 3.0f},
                   {-2.5f, 1.3f, 0.8f, 0.0f, 3.0f},
                   {0.0f, 1.25f, 0.85f, 0.0f, 2.8f},
                   {2.0f, 1.05f, 0.8f, 0.05f, 2.6f},
                   {3.8f, 0.8f, 0.6f, 0.0f, 2.4f}},
                  16),
         true, true, false, true);
    m.material = Paint;
    loft(m, rings({{3.8f, 0.8f, 0.6f, 0.0f, 2.4f}, {5.2f, 0.45f, 0.35f, -0.05f, 2.2f}, {6.3f, 0.06f, 0.05f, -0.1f, 2.0f}}, 16),
         true, false, true, true);
    // Tail plate.
    m.material = Trim;
    m.box({-0.7f, -0.45f, -5.75f}, {0.7f, 0.45f, -5.55f});

    // Canopy: a glass bubble half sunk into the fuselage, with a frame spine.
    m.material = Glass;
    sphere(m, {0, 0.62f, 2.1f}, {0.72f, 0.62f, 1.9f}, 16, 10);
    m.material = Trim;
    m.box({-0.06f, 1.18f, 1.2f}, {0.06f, 1.27f, 3.0f});
    m.box({-0.7f, 0.55f, 0.25f}, {0.7f, 1.15f, 0.45f});

    Mesh half;
    half.uvScale = 3.0f;
    // Main wing, its tip in livery colour.
    half.material = Hull;
    wing(half, {0.9f, -0.15f, 1.6f}, {1.0f, -0.15f, -4.3f}, {4.0f, -0.3f, -1.9f}, {4.0f, -0.3f, -4.35f}, 0.4f, 0.2f);
    half.material = Paint;
    wing(half, {4.0f, -0.3f, -1.9f}, {4.0f, -0.3f, -4.35f}, {5.0f, -0.35f, -2.6f}, {5.0f, -0.35f, -4.4f}, 0.2f, 0.14f);
    // Wing-tip cannon.
    half.material = Trim;
    cylinder(half, {5.1f, -0.35f, -3.8f}, {5.1f, -0.35f, 0.2f}, 0.16f, 0.14f, 8);
    cylinder(half, {5.1f, -0.35f, 0.2f}, {5.1f, -0.35f, 0.9f}, 0.07f, 0.07f, 6);
    // Engine nacelle with its nozzle.
    half.material = Hull;
    lathe(half, {{0.0f, -5.0f}, {0.62f, -5.0f}, {0.62f, -4.6f}, {0.6f, -1.5f}, {0.42f, -0.5f}, {0.0f, -0.3f}}, 16,
          Xf::translate({1.45f, -0.15f, 0}), false, 2.0f);
    half.material = Trim;
    kit::nozzle(half, {1.45f, -0.15f, -5.0f}, 0.6f, 0.8f, Inner, Glow);
    // Intake ring.
    cylinder(half, {1.45f, -0.15f, -0.9f}, {1.45f, -0.15f, -0.55f}, 0.5f, 0.46f, 16, false);
    // Canted tail fin on the nacelle.
    half.material = Paint;
    wing(half, {1.5f, 0.35f, -3.0f}, {1.5f, 0.35f, -5.2f}, {2.0f, 2.0f, -4.6f}, {2.0f, 2.0f, -5.6f}, 0.22f, 0.1f,
         unit(V3{1, -0.25f, 0}));
    // Belly strake.
    half.material = Trim;
    wing(half, {0.5f, -0.7f, 2.5f}, {0.5f, -0.7f, -3.5f}, {0.8f, -1.0f, -0.5f}, {0.8f, -1.0f, -3.3f}, 0.12f, 0.06f,
         {1, 0, 0});
    Mesh port = half;  // the model's +x is the ship's left
    port.material = Red;
    kit::lamp(port, {5.1f, -0.35f, -4.0f}, 0.22f);
    m.append(port);
    Mesh starboard = half.transformed(Xf::scale({-1, 1, 1}));
    starboard.material = Green;
    kit::lamp(starboard, {-5.1f, -0.35f, -4.0f}, 0.22f);
    m.append(starboard);
    return model;
}

// The Eris heavy fighter: a broad lifting body, forward-swept wings,
// canards and one big engine between two smaller ones.
Mesh erisMesh() {
    enum { Hull, Paint, Trim, Glass, Inner, Glow, Lamp };
    Mesh m;
    m.uvScale = 3.5f;
    m.material = Hull;
    loft(m, rings({{-7.0f, 1.7f, 1.0f, 0.1f, 4.0f},
                   {-5.0f, 2.3f, 1.2f, 0.1f, 4.0f},
                   {-1.5f, 2.6f, 1.2f, 0.1f, 3.6f},
                   {1.5f, 2.1f, 1.05f, 0.1f, 3.0f},
                   {4.0f, 1.4f, 0.85f, 0.0f, 2.6f}},
                  20),
         true, true, false, true);
    m.material = Paint;
    loft(m, rings({{4.0f, 1.4f, 0.85f, 0.0f, 2.6f}, {6.5f, 0.7f, 0.5f, -0.1f, 2.3f}, {8.2f, 0.12f, 0.1f, -0.2f, 2.0f}}, 20),
         true, false, true, true);
    // Armoured cockpit with a slit canopy.
    m.material = Glass;
    sphere(m, {0, 0.85f, 3.2f}, {0.8f, 0.55f, 2.0f}, 16, 10);
    m.material = Paint;
    loft(m, rings({{0.2f, 1.0f, 0.9f, 0.3f, 3.0f}, {1.6f, 0.95f, 1.05f, 0.35f, 3.0f}, {2.2f, 0.5f, 0.5f, 0.7f, 2.5f}}, 12),
         true, true, false, false);
    // Dorsal spine and ventral fin.
    m.material = Trim;
    m.box({-0.3f, 1.2f, -6.5f}, {0.3f, 1.6f, 0.0f});
    wing(m, {0, -0.9f, -2.0f}, {0, -0.9f, -6.5f}, {0, -2.4f, -5.2f}, {0, -2.4f, -6.8f}, 0.3f, 0.12f, {1, 0, 0});

    Mesh half;
    half.uvScale = 3.5f;
    half.material = Hull;
    // Forward-swept wing.
    wing(half, {2.2f, 0.0f, -1.0f}, {2.2f, 0.0f, -5.6f}, {6.8f, -0.1f, 0.4f}, {6.8f, -0.1f, -1.8f}, 0.5f, 0.2f);
    half.material = Paint;
    wing(half, {6.8f, -0.1f, 0.4f}, {6.8f, -0.1f, -1.8f}, {7.4f, -0.1f, 0.9f}, {7.4f, -0.1f, -1.2f}, 0.2f, 0.14f);
    // Canard.
    wing(half, {1.2f, 0.1f, 5.0f}, {1.3f, 0.1f, 3.3f}, {2.8f, 0.2f, 4.0f}, {2.8f, 0.2f, 3.2f}, 0.18f, 0.08f);
    // Twin cannons under the wing roots.
    half.material = Trim;
    cylinder(half, {2.6f, -0.7f, -3.0f}, {2.6f, -0.7f, 3.5f}, 0.28f, 0.22f, 8);
    cylinder(half, {2.6f, -0.7f, 3.5f}, {2.6f, -0.7f, 5.0f}, 0.11f, 0.11f, 6);
    // Side engine.
    half.material = Hull;
    lathe(half, {{0.0f, -7.2f}, {0.7f, -7.2f}, {0.75f, -6.5f}, {0.7f, -3.0f}, {0.45f, -2.0f}, {0.0f, -1.8f}}, 16,
          Xf::translate({2.3f, 0.4f, 0}), false, 2.0f);
    half.material = Trim;
    kit::nozzle(half, {2.3f, 0.4f, -7.2f}, 0.65f, 0.9f, Inner, Glow);
    half.material = Lamp;
    kit::lamp(half, {7.45f, -0.1f, -1.2f}, 0.25f);
    half.mirrorX();
    m.append(half);
    // Main engine.
    m.material = Trim;
    kit::nozzle(m, {0, 0.1f, -7.0f}, 1.3f, 1.4f, Inner, Glow);
    return m;
}

Model eris(const std::string& name, bool pirate) {
    Model model{name, erisMesh(), {}, 0};
    const std::string p = pirate ? "erisp_" : "eris_";
    if (pirate) {
        model.materials = {kit::rust(p + "hull", {0.9f, 0.85f, 0.8f}), kit::rust(p + "paint", {0.8f, 0.25f, 0.15f}),
                           kit::trim(p + "trim", {0.8f, 0.75f, 0.7f}), kit::glass(p + "canopy", {0.9f, 0.6f, 0.4f}),
                           kit::trim(p + "nozzle", {0.4f, 0.35f, 0.3f}), kit::glow(p + "engine", {1.0f, 0.55f, 0.25f}),
                           kit::glow(p + "lamp", {1.0f, 0.3f, 0.1f})};
    } else {
        model.materials = {kit::hull(p + "hull", {0.82f, 0.85f, 0.9f}), kit::hull(p + "paint", {0.22f, 0.4f, 0.9f}),
                           kit::trim(p + "trim"), kit::glass(p + "canopy"),
                           kit::trim(p + "nozzle", {0.4f, 0.4f, 0.45f}), kit::glow(p + "engine", {0.5f, 0.7f, 1.0f}),
                           kit::glow(p + "lamp", {0.4f, 0.7f, 1.0f})};
    }
    return model;
}

// The pirate fighter: a cockpit pod bolted to an oversized engine block,
// stubby wings on struts, one heavy cannon slung on the right.
Model pirateFighter() {
    Model model{"pirateFighter", {}, {}, 0};
    enum { Rust, Paint, Trim, Glass, Inner, Glow, Hazard, Lamp };
    model.materials = {kit::rust("pirate_hull"),
                       kit::rust("pirate_paint", {0.75f, 0.2f, 0.12f}),
                       kit::trim("pirate_trim", {0.85f, 0.8f, 0.75f}),
                       kit::glass("pirate_canopy", {0.9f, 0.75f, 0.5f}),
                       kit::trim("pirate_nozzle", {0.35f, 0.3f, 0.28f}),
                       kit::glow("pirate_engine", {1.0f, 0.5f, 0.2f}),
                       kit::hazard("pirate_stripes"),
                       kit::glow("pirate_lamp", {1.0f, 0.2f, 0.1f})};
    Mesh& m = model.mesh;
    m.uvScale = 3.0f;
    // Cockpit pod.
    m.material = Paint;
    loft(m, rings({{-0.5f, 1.0f, 0.9f, 0.2f, 2.5f}, {1.5f, 1.05f, 0.95f, 0.2f, 2.5f}, {3.5f, 0.8f, 0.7f, 0.1f, 2.3f},
                   {5.2f, 0.3f, 0.3f, 0.0f, 2.0f}},
                  12),
         true, true, true, false);
    m.material = Glass;
    sphere(m, {0, 0.75f, 2.0f}, {0.65f, 0.6f, 1.3f}, 12, 8);
    // Engine block with a bolted hazard collar.
    m.material = Rust;
    m.box({-1.6f, -0.9f, -5.5f}, {1.6f, 1.1f, -0.5f});
    m.material = Hazard;
    m.box({-1.7f, -1.0f, -1.0f}, {1.7f, 1.2f, -0.6f});
    m.material = Trim;
    kit::greebles(m, {-1.4f, 1.1f, -5.2f}, {2.8f, 0, 0}, {0, 0, 4.0f}, {0, 1, 0}, 7, 0.8f, 77);
    kit::nozzle(m, {0.75f, 0.1f, -5.5f}, 0.7f, 0.9f, Inner, Glow);
    m.material = Trim;
    kit::nozzle(m, {-0.75f, 0.1f, -5.5f}, 0.7f, 0.9f, Inner, Glow);
    // Pipes along the flanks.
    cylinder(m, {1.7f, 0.6f, -5.0f}, {1.1f, 0.6f, 0.8f}, 0.15f, 0.15f, 6);
    cylinder(m, {-1.7f, 0.6f, -5.0f}, {-1.1f, 0.6f, 0.8f}, 0.15f, 0.15f, 6);
    // Stubby wings on struts, not quite the same on both sides.
    m.material = Rust;
    wing(m, {1.5f, -0.3f, -1.2f}, {1.5f, -0.3f, -4.8f}, {4.6f, -0.6f, -2.2f}, {4.6f, -0.6f, -4.6f}, 0.35f, 0.25f);
    wing(m, {-1.5f, -0.3f, -1.5f}, {-1.5f, -0.3f, -4.8f}, {-4.3f, -0.5f, -2.6f}, {-4.3f, -0.5f, -4.7f}, 0.35f, 0.25f);
    m.material = Trim;
    cylinder(m, {1.4f, -0.9f, -3.0f}, {3.8f, -0.6f, -3.3f}, 0.1f, 0.1f, 6);
    cylinder(m, {-1.4f, -0.9f, -3.0f}, {-3.6f, -0.55f, -3.5f}, 0.1f, 0.1f, 6);
    m.material = Paint;
    m.box({4.4f, -1.0f, -4.8f}, {4.8f, 0.4f, -2.0f});
    // Heavy cannon under the right wing (model -x), light gun on the left.
    m.material = Trim;
    cylinder(m, {-3.2f, -0.9f, -4.0f}, {-3.2f, -0.9f, 2.5f}, 0.35f, 0.3f, 8);
    cylinder(m, {-3.2f, -0.9f, 2.5f}, {-3.2f, -0.9f, 4.2f}, 0.14f, 0.14f, 6);
    m.box({-3.5f, -1.25f, -1.0f}, {-2.9f, -0.6f, 0.6f});
    cylinder(m, {3.6f, -0.75f, -3.5f}, {3.6f, -0.75f, 1.5f}, 0.14f, 0.12f, 6);
    m.material = Lamp;
    kit::lamp(m, {4.6f, 0.5f, -4.6f}, 0.22f);
    kit::lamp(m, {-4.3f, -0.4f, -4.7f}, 0.22f);
    return model;
}

// A guided missile: 3 units long, four tail fins, a glowing motor.
Model missile() {
    Model model{"missile", {}, {}, 0};
    enum { Body, Warhead, Fin, Inner, Glow };
    model.materials = {kit::hull("missile_body", {0.9f, 0.9f, 0.88f}), kit::hull("missile_warhead", {0.85f, 0.2f, 0.1f}),
                       kit::trim("missile_fins"), kit::trim("missile_nozzle", {0.4f, 0.4f, 0.4f}),
                       kit::glow("missile_motor", {1.0f, 0.7f, 0.35f})};
    Mesh& m = model.mesh;
    m.uvScale = 1.0f;
    m.material = Body;
    lathe(m, {{0.18f, -1.5f}, {0.2f, -1.3f}, {0.2f, 0.6f}}, 10);
    m.material = Warhead;
    lathe(m, {{0.2f, 0.6f}, {0.17f, 1.1f}, {0.08f, 1.4f}, {0.0f, 1.5f}}, 10, {}, true);
    m.material = Fin;
    for (int i = 0; i < 4; ++i) {
        const Xf r = Xf::rotZ(45.0f + 90.0f * i);
        wing(m, r.apply({0.15f, 0, -0.6f}), r.apply({0.15f, 0, -1.45f}), r.apply({0.55f, 0, -1.2f}),
             r.apply({0.55f, 0, -1.5f}), 0.05f, 0.03f, r.dir({0, 1, 0}));
        wing(m, r.apply({0.15f, 0, 0.5f}), r.apply({0.15f, 0, 0.2f}), r.apply({0.3f, 0, 0.42f}),
             r.apply({0.3f, 0, 0.25f}), 0.04f, 0.02f, r.dir({0, 1, 0}));
    }
    kit::nozzle(m, {0, 0, -1.5f}, 0.17f, 0.25f, Inner, Glow);
    return model;
}

// A ball turret for capital ships: the whole model turns with the aim,
// pivot at the origin, twin barrels along +z, collar underneath.
Model turret() {
    Model model{"turret", {}, {}, 0};
    enum { Hull, Trim, Glass, Lamp };
    model.materials = {kit::hull("turret_armour", {0.75f, 0.77f, 0.8f}), kit::trim("turret_trim"),
                       kit::glass("turret_sight"), kit::glow("turret_lamp", {1.0f, 0.35f, 0.2f})};
    Mesh& m = model.mesh;
    m.uvScale = 2.0f;
    m.material = Hull;
    sphere(m, {0, 0, 0}, {1.7f, 1.5f, 1.8f}, 16, 10);
    m.material = Trim;
    lathe(m, {{0.0f, -1.8f}, {2.0f, -1.8f}, {2.0f, -1.3f}, {1.4f, -1.0f}}, 16, Xf::rotX(-90.0f));
    // Armour mantlet and barrels.
    m.material = Hull;
    m.box({-1.1f, -0.5f, 1.2f}, {1.1f, 0.7f, 2.0f});
    m.material = Trim;
    for (float x : {-0.55f, 0.55f}) {
        cylinder(m, {x, 0.1f, 1.8f}, {x, 0.1f, 5.2f}, 0.2f, 0.16f, 8);
        cylinder(m, {x, 0.1f, 5.2f}, {x, 0.1f, 5.8f}, 0.26f, 0.26f, 8);
    }
    m.material = Glass;
    m.box({-0.5f, 0.9f, 0.6f}, {0.5f, 1.25f, 1.3f});
    m.material = Lamp;
    kit::lamp(m, {0, 1.55f, -0.6f}, 0.18f);
    return model;
}

}  // namespace

std::vector<Model> fighterModels() {
    std::vector<Model> out;
    out.push_back(aphex());
    out.push_back(eris("Eris", false));
    out.push_back(eris("ErisPirate", true));
    out.push_back(pirateFighter());
    out.push_back(missile());
    out.push_back(turret());
    return out;
}
