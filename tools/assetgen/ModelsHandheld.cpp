// Things carried or met on foot: the three hand weapons, the pick-ups and
// the on-foot enemies.
//
// Hand weapons are drawn in eye space at a fiftieth of their model size, so
// they are modelled about 15 to 25 units long with the grip at the origin.
// Each is built so that the game's own turn for it (none for the pistol,
// half a turn about y for the plasma gun, half turns about z and y for the
// chain gun) leaves it upright with its muzzle at the flash position.
#include <cmath>

#include "ModelCatalogue.h"
#include "ModelKit.h"
#include "ModelTextures.h"

namespace {

enum GearMat { GMetal, GDark, GEnergy, GCoil, GHazard, GLamp, GSkin, GGlass };

std::vector<Material> gearMaterials(const std::string& p, const V3& energy) {
    Material coil = kit::glow(p + "coil", energy, modeltex::kPlasma);
    coil.scrollT = 0.03f;
    return {kit::textured(p + "metal", modeltex::kGunmetal, {1, 1, 1}, 60),
            kit::trim(p + "grip", {0.6f, 0.6f, 0.6f}),
            kit::glow(p + "energy", energy),
            coil,
            kit::hazard(p + "stripes"),
            kit::glow(p + "lamp", {1.0f, 0.3f, 0.2f}),
            kit::hull(p + "plating", {0.85f, 0.87f, 0.9f}),
            kit::glass(p + "visor", {0.6f, 0.9f, 1.0f})};
}

Model gear(const std::string& name, const V3& energy) { return {name, {}, gearMaterials(name + "_", energy), 1}; }

// The laser pistol: muzzle along -z about 10 units out, 1 above the grip.
Mesh pistolMesh() {
    Mesh m;
    m.uvScale = 6;
    m.material = GMetal;
    m.box({-0.9f, 0, -6}, {0.9f, 2.2f, 2.5f});
    m.box({-0.7f, 2.2f, -4.5f}, {0.7f, 2.7f, 1.5f});
    m.material = GDark;
    m.boxXf(Xf::translate({0, -2.0f, 1.3f}) * Xf::rotX(-15), {0.8f, 2.3f, 1.0f});
    m.box({-0.3f, -0.6f, -1.2f}, {0.3f, 0, -0.9f});
    cylinder(m, {0, 1.1f, -6}, {0, 1.1f, -10.3f}, 0.55f, 0.45f, 10);
    m.material = GEnergy;
    kit::disc(m, {0, 1.1f, -10.35f}, {0, 0, -1}, 0.4f, 10);
    m.material = GCoil;
    m.quadUV({0.91f, 0.5f, -4.5f}, {0.91f, 0.5f, 0.5f}, {0.91f, 1.6f, 0.5f}, {0.91f, 1.6f, -4.5f});
    m.quadUV({-0.91f, 0.5f, 0.5f}, {-0.91f, 0.5f, -4.5f}, {-0.91f, 1.6f, -4.5f}, {-0.91f, 1.6f, 0.5f});
    return m;
}

// The plasma gun: built along +z (the game turns it round), muzzle at z 16.
Mesh plasmaMesh() {
    Mesh m;
    m.uvScale = 8;
    m.material = GMetal;
    m.box({-1.8f, -1.2f, -7}, {1.8f, 2.4f, 5});
    m.material = GDark;
    m.boxXf(Xf::translate({0, -3.2f, -2.5f}) * Xf::rotX(15), {0.8f, 2.2f, 1.1f});
    m.box({-0.6f, 2.4f, -4}, {0.6f, 3.6f, 2});
    cylinder(m, {0, 0.6f, 5}, {0, 0.6f, 15.5f}, 0.9f, 0.8f, 12);
    m.material = GCoil;
    for (int i = 0; i < 4; ++i) {
        const float z = 6.5f + 2.2f * i;
        cylinder(m, {0, 0.6f, z}, {0, 0.6f, z + 1.2f}, 1.35f, 1.35f, 12, false);
    }
    m.material = GMetal;
    cylinder(m, {0, 0.6f, 15.5f}, {0, 0.6f, 16.2f}, 1.3f, 1.2f, 12);
    m.material = GEnergy;
    kit::disc(m, {0, 0.6f, 16.25f}, {0, 0, 1}, 0.8f, 12);
    m.material = GHazard;
    m.box({-1.85f, 1.4f, 1}, {1.85f, 2.0f, 3});
    return m;
}

// The chain gun: six barrels along +z to z 10, modelled upright and then
// turned over (the game's half turn about z rights it).
Mesh chainMesh() {
    Mesh m;
    m.uvScale = 8;
    m.material = GMetal;
    m.box({-1.6f, -1.6f, -7}, {1.6f, 1.8f, 1.5f});
    m.material = GDark;
    m.boxXf(Xf::translate({0, -3.3f, -3.0f}) * Xf::rotX(12), {0.8f, 2.0f, 1.0f});
    cylinder(m, {0, 0, 1.5f}, {0, 0, 2.5f}, 1.5f, 1.5f, 12);
    for (int i = 0; i < 6; ++i) {
        const float a = 3.14159f / 3 * i;
        const V3 o{0.85f * std::cos(a), 0.85f * std::sin(a), 0};
        cylinder(m, o + V3{0, 0, 2.5f}, o + V3{0, 0, 10}, 0.3f, 0.3f, 6);
    }
    cylinder(m, {0, 0, 8.5f}, {0, 0, 9.2f}, 1.35f, 1.35f, 12);
    m.material = GHazard;
    lathe(m, {{0, -1}, {2.0f, -1}, {2.0f, 1}, {0, 1}}, 16, Xf::translate({2.4f, -1.4f, -3}) * Xf::rotY(90));
    m.material = GLamp;
    kit::lamp(m, {0, 1.9f, -5}, 0.3f);
    return m.transformed(Xf::scale({1, -1, 1}));
}

Model handWeapon(const std::string& name, Mesh mesh, const V3& energy) {
    Model model = gear(name, energy);
    model.mesh = std::move(mesh);
    return model;
}

// A weapon lying on the floor as a pick-up, about a fifteenth of its hand size.
Model weaponItem(const std::string& name, const Mesh& mesh, const V3& energy, bool upsideDown) {
    Model model = gear(name, energy);
    model.mesh = mesh.transformed(Xf::scale({0.07f, upsideDown ? -0.07f : 0.07f, 0.07f}));
    return model;
}

// Pick-ups, centred on their origin, a body's reach across.
Model healthPack() {
    Model model = gear("healthPack", {1, 0.3f, 0.3f});
    Mesh& m = model.mesh;
    model.materials[GSkin] = kit::textured("healthPack_case", modeltex::kMedkit, {1, 1, 1});
    m.material = GSkin;
    m.box({-0.8f, -0.5f, -0.6f}, {0.8f, 0.5f, 0.6f});
    for (Tri& t : m.tris)
        for (Corner& c : t.c) {
            const V3& n = t.c[0].n;
            const float u = std::fabs(n.x) > 0.9f ? c.p.z / 1.2f : c.p.x / 1.6f;
            const float v = std::fabs(n.y) > 0.9f ? c.p.z / 1.2f : c.p.y;
            c.t = {u + 0.5f, v + 0.5f};
        }
    m.material = GDark;
    m.box({-0.3f, 0.5f, -0.1f}, {0.3f, 0.7f, 0.1f});
    return model;
}

Model plasmaCell() {
    Model model = gear("plasmaAmmo", {0.3f, 1.0f, 0.4f});
    Mesh& m = model.mesh;
    m.uvScale = 1;
    m.material = GMetal;
    cylinder(m, {0, -0.7f, 0}, {0, -0.45f, 0}, 0.45f, 0.45f, 12);
    cylinder(m, {0, 0.45f, 0}, {0, 0.7f, 0}, 0.45f, 0.45f, 12);
    m.material = GCoil;
    cylinder(m, {0, -0.45f, 0}, {0, 0.45f, 0}, 0.36f, 0.36f, 12, false);
    m.material = GDark;
    for (int i = 0; i < 4; ++i) {
        const float a = 1.5708f * i;
        m.box({0.38f * std::cos(a) - 0.05f, -0.45f, 0.38f * std::sin(a) - 0.05f},
              {0.38f * std::cos(a) + 0.05f, 0.45f, 0.38f * std::sin(a) + 0.05f});
    }
    return model;
}

Model bulletBox() {
    Model model = gear("chainAmmo", {1, 0.8f, 0.3f});
    Mesh& m = model.mesh;
    m.uvScale = 1.5f;
    m.material = GDark;
    m.box({-0.7f, -0.4f, -0.4f}, {0.7f, 0.3f, 0.4f});
    m.material = GHazard;
    m.box({-0.72f, -0.1f, -0.42f}, {0.72f, 0.05f, 0.42f});
    m.material = GSkin;
    for (int i = 0; i < 6; ++i) {
        const float x = -0.55f + 0.22f * i;
        cylinder(m, {x, 0.3f, 0}, {x, 0.55f, 0}, 0.07f, 0.07f, 6);
        cylinder(m, {x, 0.55f, 0}, {x, 0.68f, 0}, 0.07f, 0.0f, 6, false);
    }
    return model;
}

Model keycard() {
    Model model = gear("keycard", {0.3f, 0.6f, 1.0f});
    Mesh& m = model.mesh;
    m.uvScale = 1;
    m.material = GSkin;
    m.box({-0.45f, -0.3f, -0.03f}, {0.45f, 0.3f, 0.03f});
    m.material = GEnergy;
    m.quadUV({-0.4f, 0.1f, 0.035f}, {0.4f, 0.1f, 0.035f}, {0.4f, 0.2f, 0.035f}, {-0.4f, 0.2f, 0.035f});
    m.quadUV({0.4f, 0.1f, -0.035f}, {-0.4f, 0.1f, -0.035f}, {-0.4f, 0.2f, -0.035f}, {0.4f, 0.2f, -0.035f});
    return model;
}

// A bomb site: a marked plate on the floor with a charge housing on it.
Model bombSite() {
    Model model = gear("bombSite", {1, 0.2f, 0.1f});
    Mesh& m = model.mesh;
    m.uvScale = 1.5f;
    m.material = GHazard;
    m.box({-1.5f, 0, -1.5f}, {1.5f, 0.15f, 1.5f});
    m.material = GDark;
    m.box({-0.6f, 0.15f, -0.4f}, {0.6f, 0.75f, 0.4f});
    m.material = GMetal;
    cylinder(m, {-0.3f, 0.75f, 0}, {-0.3f, 1.0f, 0}, 0.15f, 0.15f, 8);
    m.material = GLamp;
    kit::lamp(m, {0.3f, 0.85f, 0}, 0.12f);
    return model;
}

// On-foot enemies face +z. A drone floats, the sentry walks (feet at
// y -2.5 like the player), the turret stands on the floor at y 0.
Model drone() {
    Model model = gear("drone", {1.0f, 0.2f, 0.1f});
    Mesh& m = model.mesh;
    m.uvScale = 1.5f;
    m.material = GSkin;
    sphere(m, {0, 0, 0}, {1.1f, 1.0f, 1.2f}, 14, 8);
    m.material = GDark;
    squareTorus(m, 1.2f, 0.12f, 0.15f, 16);
    for (float s : {1.0f, -1.0f}) {
        m.box({s * 1.1f, -0.3f, -0.4f}, {s * 1.6f, 0.2f, 0.6f});
        cylinder(m, {s * 1.35f, -0.05f, 0.6f}, {s * 1.35f, -0.05f, 1.4f}, 0.12f, 0.1f, 6);
        wing(m, {s * 0.3f, 0.8f, -0.3f}, {s * 0.3f, 0.8f, -1.0f}, {s * 0.5f, 1.4f, -0.8f}, {s * 0.5f, 1.4f, -1.2f}, 0.1f,
             0.05f, {1, 0, 0});
    }
    m.material = GEnergy;
    kit::disc(m, {0, 0.1f, 1.19f}, {0, 0, 1}, 0.35f, 12);
    return model;
}

Model sentry() {
    Model model = gear("sentry", {1.0f, 0.3f, 0.1f});
    Mesh& m = model.mesh;
    m.uvScale = 2;
    for (float s : {1.0f, -1.0f}) {
        m.material = GDark;
        m.box({s * 0.25f, -2.5f, -0.35f}, {s * 0.75f, -1.3f, 0.45f});
        m.material = GSkin;
        m.box({s * 0.2f, -1.35f, -0.3f}, {s * 0.8f, -0.5f, 0.3f});
        m.box({s * 0.2f, -2.5f, -0.35f}, {s * 0.8f, -2.3f, 0.7f});
    }
    m.material = GDark;
    m.box({-0.9f, -0.6f, -0.4f}, {0.9f, -0.3f, 0.4f});
    m.material = GSkin;
    m.box({-0.95f, -0.3f, -0.5f}, {0.95f, 0.7f, 0.55f});
    m.material = GHazard;
    m.box({-0.96f, 0.1f, -0.51f}, {0.96f, 0.25f, 0.56f});
    m.material = GSkin;
    m.box({-0.45f, 0.7f, -0.4f}, {0.45f, 1.2f, 0.4f});
    m.material = GGlass;
    m.box({-0.38f, 0.85f, 0.38f}, {0.38f, 1.05f, 0.45f});
    m.material = GDark;
    m.box({-1.35f, -0.2f, -0.3f}, {-0.95f, 0.6f, 0.3f});
    m.box({0.95f, -0.2f, -0.3f}, {1.35f, 0.6f, 0.3f});
    cylinder(m, {-1.15f, 0.0f, 0.3f}, {-1.15f, 0.0f, 1.6f}, 0.14f, 0.12f, 6);
    m.material = GEnergy;
    kit::lamp(m, {0.2f, 0.95f, 0.46f}, 0.08f);
    kit::lamp(m, {-0.2f, 0.95f, 0.46f}, 0.08f);
    return model;
}

Model enemyTurret() {
    Model model = gear("enemyTurret", {1.0f, 0.25f, 0.1f});
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = GDark;
    cylinder(m, {0, 0, 0}, {0, 0.3f, 0}, 1.1f, 1.0f, 12);
    cylinder(m, {0, 0.3f, 0}, {0, 0.9f, 0}, 0.35f, 0.35f, 8);
    m.material = GSkin;
    sphere(m, {0, 1.3f, 0}, {0.7f, 0.55f, 0.75f}, 12, 8);
    m.material = GMetal;
    for (float x : {-0.25f, 0.25f}) cylinder(m, {x, 1.3f, 0.5f}, {x, 1.3f, 2.0f}, 0.1f, 0.09f, 6);
    m.material = GEnergy;
    kit::lamp(m, {0, 1.6f, 0.55f}, 0.1f);
    return model;
}

}  // namespace

std::vector<Model> handheldModels() {
    std::vector<Model> out;
    out.push_back(handWeapon("laserpistol", pistolMesh(), {0.4f, 0.7f, 1.0f}));
    out.push_back(handWeapon("plasmagun", plasmaMesh(), {0.3f, 1.0f, 0.4f}));
    out.push_back(handWeapon("chaingun", chainMesh(), {1.0f, 0.6f, 0.2f}));
    out.push_back(weaponItem("plasmagunItem", plasmaMesh(), {0.3f, 1.0f, 0.4f}, false));
    out.push_back(weaponItem("chaingunItem", chainMesh(), {1.0f, 0.6f, 0.2f}, true));
    out.push_back(healthPack());
    out.push_back(plasmaCell());
    out.push_back(bulletBox());
    out.push_back(keycard());
    out.push_back(bombSite());
    out.push_back(drone());
    out.push_back(sentry());
    out.push_back(enemyTurret());
    return out;
}
