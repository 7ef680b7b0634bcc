// Capital ships and structures: the carrier Valkor-1 (and its small copy for
// the campaign map), three stations, the multiplayer arena, a satellite and
// the video billboard. Hangars are real rooms (floor 2 units below a docked
// fighter's centre, inward-facing walls) because the docking export cuts
// them out of the model as walkable interior pieces.
#include <algorithm>
#include <cmath>

#include "Maths.h"
#include "ModelCatalogue.h"
#include "ModelKit.h"
#include "ModelTextures.h"

namespace {

struct HangarMaterials {
    int hull, deck, wall, hazard, strip, door, lamp;
};

// A hangar room: inside x in [-hw, hw], y in [0, h] (0 is the deck),
// z in [0, len], open towards +z; walls t thick. laneWidth spaces the deck's
// guide lines (one line down the middle of each lane).
void hangar(Mesh& out, float hw, float h, float len, float t, float laneWidth, const HangarMaterials& k, const Xf& xf) {
    Mesh m;
    // Deck.
    m.material = k.deck;
    m.quadUV({-hw, 0, len}, {hw, 0, len}, {hw, 0, 0}, {-hw, 0, 0}, {-hw / laneWidth - 0.5f, 0},
             {hw / laneWidth - 0.5f, len / laneWidth});
    // Walls, ceiling and back wall, all facing in.
    m.material = k.wall;
    m.uvScale = 10;
    m.quad({hw, 0, 0}, {hw, 0, len}, {hw, h, len}, {hw, h, 0});
    m.quad({-hw, 0, len}, {-hw, 0, 0}, {-hw, h, 0}, {-hw, h, len});
    m.quad({-hw, h, 0}, {hw, h, 0}, {hw, h, len}, {-hw, h, len});
    m.quad({-hw, 0, 0}, {hw, 0, 0}, {hw, h, 0}, {-hw, h, 0});
    // Hazard skirting along the walls.
    m.material = k.hazard;
    m.uvScale = 2.5f;
    const float s = 0.05f;
    m.quad({hw - s, 0, 0}, {hw - s, 0, len}, {hw - s, 1.2f, len}, {hw - s, 1.2f, 0});
    m.quad({-hw + s, 0, len}, {-hw + s, 0, 0}, {-hw + s, 1.2f, 0}, {-hw + s, 1.2f, len});
    // Light strips along the ceiling and the walls.
    m.material = k.strip;
    for (float x : {-hw * 0.5f, 0.0f, hw * 0.5f})
        m.quadUV({x - 0.6f, h - 0.1f, 0.5f}, {x + 0.6f, h - 0.1f, 0.5f}, {x + 0.6f, h - 0.1f, len - 0.5f},
                 {x - 0.6f, h - 0.1f, len - 0.5f}, {0, 0}, {1, len / 6});
    m.quadUV({hw - s, h * 0.7f, 0.5f}, {hw - s, h * 0.7f, len - 0.5f}, {hw - s, h * 0.7f + 0.8f, len - 0.5f},
             {hw - s, h * 0.7f + 0.8f, 0.5f}, {0, 0}, {len / 6, 1});
    m.quadUV({-hw + s, h * 0.7f, len - 0.5f}, {-hw + s, h * 0.7f, 0.5f}, {-hw + s, h * 0.7f + 0.8f, 0.5f},
             {-hw + s, h * 0.7f + 0.8f, len - 0.5f}, {0, 0}, {len / 6, 1});
    // The bulkhead door into the ship.
    m.material = k.door;
    const float dw = std::min(7.0f, hw * 0.4f), dh = std::min(10.0f, h * 0.6f);
    m.quadUV({-dw, 0, s}, {dw, 0, s}, {dw, dh, s}, {-dw, dh, s});
    // Outer shell without its front, and the frame around the mouth.
    Mesh shell;
    shell.material = k.hull;
    shell.uvScale = 16;
    shell.box({-hw - t, -t, -t}, {hw + t, h + t, len});
    for (const Tri& tr : shell.tris)
        if (tr.c[0].n.z < 0.9f) m.tris.push_back(tr);
    m.material = k.hull;
    m.uvScale = 16;
    const V3 o0{-hw - t, -t, len}, o1{hw + t, -t, len}, o2{hw + t, h + t, len}, o3{-hw - t, h + t, len};
    const float lip = std::min(1.5f, t * 0.4f);
    const V3 l0{-hw - lip, -lip, len}, l1{hw + lip, -lip, len}, l2{hw + lip, h + lip, len}, l3{-hw - lip, h + lip, len};
    const V3 i0{-hw, 0, len}, i1{hw, 0, len}, i2{hw, h, len}, i3{-hw, h, len};
    m.quad(o0, o1, l1, l0);
    m.quad(o1, o2, l2, l1);
    m.quad(o2, o3, l3, l2);
    m.quad(o3, o0, l0, l3);
    m.material = k.hazard;
    m.uvScale = 2.5f;
    m.quad(l0, l1, i1, i0);
    m.quad(l1, l2, i2, i1);
    m.quad(l2, l3, i3, i2);
    m.quad(l3, l0, i0, i3);
    // Approach lights around the mouth.
    m.material = k.lamp;
    for (int i = 0; i <= 6; ++i) {
        const float x = -hw + 2 * hw * i / 6;
        kit::lamp(m, {x, h + t * 0.5f, len + 0.3f}, 0.9f);
        kit::lamp(m, {x, -t * 0.5f, len + 0.3f}, 0.9f);
    }
    out.append(m, xf);
}

struct HullSection {
    float z, halfWidth, halfHeight, y;
};

std::vector<std::vector<V3>> hullRings(const std::vector<HullSection>& s, int count, float exponent) {
    std::vector<std::vector<V3>> out;
    for (const HullSection& h : s) out.push_back(superellipse(0, h.y, h.halfWidth, h.halfHeight, exponent, count, h.z));
    return out;
}

// A band of lit windows: a slab standing out of a hull side at x = x0 (facing +x).
void windowBand(Mesh& m, float x0, float y0, float y1, float z0, float z1, int hullMat, int windowMat) {
    m.material = hullMat;
    m.box({x0 - 3, y0, z0}, {x0, y1, z1});
    m.material = windowMat;
    const float rows = std::max(1.0f, std::round((y1 - y0) / 2.0f));
    m.quadUV({x0 + 0.05f, y0 + 0.3f, z1}, {x0 + 0.05f, y0 + 0.3f, z0}, {x0 + 0.05f, y1 - 0.3f, z0},
             {x0 + 0.05f, y1 - 0.3f, z1}, {0, 0}, {(z1 - z0) / 24.0f, rows / 16.0f});
}

// The carrier Valkor-1: about 540 units long. A long armoured hull, a prow
// over the forward launch bay (a hangar 56 wide, 20 high and 165 deep, open
// to the front, deck at y = -26), a bridge tower aft and four main engines.
Mesh valkorMesh() {
    enum { Hull, Paint, Trim, Deck, Wall, Hazard, Strip, Door, Lamp, Windows, Inner, Glow, Glass };
    Mesh m;
    m.uvScale = 30;
    m.material = Hull;
    // Main hull, stern to bow.
    loft(m, hullRings({{-250, 44, 28, 0}, {-210, 56, 35, 0}, {0, 58, 36, 0}, {68, 56, 34, 0}}, 16, 4.0f), true, true,
         true, false);
    // Prow above the launch bay.
    loft(m, hullRings({{66, 52, 16, 12}, {150, 47, 14, 10}, {236, 38, 10, 6}, {266, 8, 4, 2}}, 16, 3.0f), true, true,
         true, false);
    // Livery: a blue band across the prow deck.
    m.material = Paint;
    m.box({-20, 25.5f, 90}, {20, 26.5f, 110});
    m.box({-14, 22.5f, 150}, {14, 23.5f, 162});
    // Launch bay under the prow.
    hangar(m, 28, 20, 165, 6, 26, {Hull, Deck, Wall, Hazard, Strip, Door, Lamp}, Xf::translate({0, -26, 70}));
    // Side sponsons with rows of windows.
    for (float side : {1.0f, -1.0f}) {
        Mesh band;
        windowBand(band, 60, -8, 6, -200, 40, Paint, Windows);
        windowBand(band, 58, 14, 20, -150, 20, Hull, Windows);
        band.material = Trim;
        kit::greebles(band, {57, -30, -230}, {0, 0, 280}, {0, 20, 0}, {1, 0, 0}, 18, 6, 1100 + unsigned(side > 0));
        m.append(side > 0 ? band : band.transformed(Xf::scale({-1, 1, 1})));
    }
    // Dorsal greebles and turret platforms.
    m.material = Trim;
    kit::greebles(m, {-32, 33, -235}, {64, 0, 0}, {0, 0, 55}, {0, 1, 0}, 20, 8, 1201);
    kit::greebles(m, {-32, 33, -100}, {64, 0, 0}, {0, 0, 160}, {0, 1, 0}, 30, 7, 1202);
    m.material = Hull;
    kit::greebles(m, {-30, -36.5f, -230}, {60, 0, 0}, {0, 0, 280}, {0, -1, 0}, 30, 9, 1203);
    kit::greebles(m, {-28, 33, -95}, {56, 0, 0}, {0, 0, 150}, {0, 1, 0}, 16, 12, 1204);
    for (float x : {-36.0f, 36.0f})
        for (float z : {-40.0f, 40.0f}) {
            m.material = Hull;
            m.box({x - 6, 30, z - 6}, {x + 6, 37, z + 6});
            m.material = Hazard;
            cylinder(m, {x, 37, z}, {x, 37.6f, z}, 4.0f, 3.6f, 16);
        }
    // Bridge tower.
    m.material = Hull;
    loft(m, hullRings({{-178, 18, 22, 50}, {-112, 12, 20, 52}}, 8, 3.0f), true, true, true, false);
    m.box({-30, 64, -168}, {30, 78, -128});
    m.material = Paint;
    m.box({-31, 62, -166}, {31, 64, -130});
    m.material = Trim;
    m.box({-24, 78, -160}, {24, 82, -136});
    m.material = Windows;
    m.quadUV({-29, 68, -127.9f}, {29, 68, -127.9f}, {29, 75, -127.9f}, {-29, 75, -127.9f}, {0, 0}, {58.0f / 24, 0.25f});
    m.quadUV({30.1f, 68, -128}, {30.1f, 68, -168}, {30.1f, 75, -168}, {30.1f, 75, -128}, {0, 0.5f}, {40.0f / 24, 0.75f});
    m.quadUV({-30.1f, 68, -168}, {-30.1f, 68, -128}, {-30.1f, 75, -128}, {-30.1f, 75, -168}, {0, 0.25f}, {40.0f / 24, 0.5f});
    m.material = Trim;
    cylinder(m, {0, 82, -150}, {0, 110, -150}, 1.2f, 0.5f, 6);
    cylinder(m, {10, 82, -140}, {10, 98, -140}, 0.8f, 0.4f, 6);
    lathe(m, {{0, 0}, {6, 1.5f}, {7, 3}, {0.5f, 2}}, 12, Xf::translate({-14, 85, -145}) * Xf::rotX(-60));
    m.material = Lamp;
    kit::lamp(m, {0, 110.5f, -150}, 1.2f);
    // Engine block and four main engines.
    m.material = Hull;
    m.box({-46, -26, -268}, {46, 26, -246});
    for (float x : {-24.0f, 24.0f})
        for (float y : {-12.0f, 12.0f}) {
            m.material = Trim;
            kit::nozzle(m, {x, y, -268}, 11, 14, Inner, Glow);
        }
    // Navigation lights.
    m.material = Lamp;
    kit::lamp(m, {0, 14, 262}, 1.5f);
    for (float z : {-240.0f, -100.0f, 40.0f}) {
        kit::lamp(m, {61, 0, z}, 1.2f);
        kit::lamp(m, {-61, 0, z}, 1.2f);
    }
    return m;
}

std::vector<Material> valkorMaterials(const std::string& p) {
    return {kit::hull(p + "hull", {0.78f, 0.8f, 0.84f}),
            kit::hull(p + "livery", {0.25f, 0.42f, 0.9f}),
            kit::trim(p + "trim"),
            kit::textured(p + "deck", modeltex::kDeck, {1, 1, 1}),
            kit::trim(p + "bay", {0.75f, 0.78f, 0.85f}),
            kit::hazard(p + "hazard"),
            kit::glow(p + "striplight", {0.9f, 0.9f, 0.8f}, modeltex::kLightStrip),
            kit::textured(p + "door", modeltex::kDoor, {1, 1, 1}),
            kit::glow(p + "beacon", {1.0f, 0.6f, 0.25f}),
            kit::glow(p + "windows", {1.0f, 0.9f, 0.7f}, modeltex::kWindows),
            kit::trim(p + "nozzle", {0.4f, 0.4f, 0.45f}),
            kit::glow(p + "engine", {0.5f, 0.7f, 1.0f}),
            kit::glass(p + "glass")};
}

Model valkor() { return {"Valkor-1", valkorMesh(), valkorMaterials("valkor_"), 0}; }

// The same carrier at an eighth of the size, for the campaign map.
Model valkorMap() {
    Model model{"valkorMap", valkorMesh().transformed(Xf::scale(0.125f)), valkorMaterials("vmap_"), 0};
    return model;
}

enum StationMat { SHull, STrim, SDeck, SWall, SHazard, SStrip, SDoor, SLamp, SWindows, SSolar, SPaint, SInner, SGlow };

std::vector<Material> stationMaterials(const std::string& p, const V3& paint) {
    return {kit::hull(p + "hull", {0.8f, 0.8f, 0.78f}),
            kit::trim(p + "trim"),
            kit::textured(p + "deck", modeltex::kDeck, {1, 1, 1}),
            kit::trim(p + "bay", {0.75f, 0.78f, 0.85f}),
            kit::hazard(p + "hazard"),
            kit::glow(p + "striplight", {0.9f, 0.9f, 0.8f}, modeltex::kLightStrip),
            kit::textured(p + "door", modeltex::kDoor, {1, 1, 1}),
            kit::glow(p + "beacon", {1.0f, 0.5f, 0.3f}),
            kit::glow(p + "windows", {1.0f, 0.9f, 0.7f}, modeltex::kWindows),
            kit::textured(p + "solar", modeltex::kSolar, {1, 1, 1}, 80),
            kit::hull(p + "paint", paint),
            kit::trim(p + "nozzle", {0.4f, 0.4f, 0.45f}),
            kit::glow(p + "engine", {0.5f, 0.7f, 1.0f})};
}

// A docking module on the +x side: the hangar opens outwards along +x with
// its deck at y = deckY, reaching from x = x0 to x = x0 + len.
void dockingModule(Mesh& m, float x0, float len, float deckY, float sign) {
    hangar(m, 24, 18, len, 5, 24, {SHull, SDeck, SWall, SHazard, SStrip, SDoor, SLamp},
           Xf::scale({sign, 1, 1}) * Xf::translate({x0, deckY, 0}) * Xf::rotY(90));
}

// Solar wing: a mast along dir from `at`, with panels either side.
void solarWing(Mesh& m, const V3& at, const V3& dir, const V3& across, float length, float width) {
    m.material = STrim;
    cylinder(m, at, at + dir * length, 1.5f, 1.5f, 6);
    m.material = SSolar;
    const V3 n = unit(cross(dir, across));
    for (int i = 0; i < 4; ++i) {
        const V3 a = at + dir * (length * (0.12f + 0.22f * i)), b = a + dir * (length * 0.2f);
        for (float s : {1.0f, -1.0f}) {
            const V3 w0 = across * (2.0f * s), w1 = across * ((width + 2.0f) * s);
            V3 p0 = a + w0, p1 = b + w0, p2 = b + w1, p3 = a + w1;
            if (s < 0) std::swap(p1, p3);
            m.quadUV(p0, p1, p2, p3, {0, 0}, {2, float(int(width / 8))});
            m.quadUV(p0 - n * 0.2f, p3 - n * 0.2f, p2 - n * 0.2f, p1 - n * 0.2f, {0, 0}, {1, 1});
        }
    }
}

// The space station: a hub with a great ring on four spokes, docking bays
// on both sides of the hub, solar wings above and below.
Model spaceStation() {
    Model model{"spacestation", {}, stationMaterials("station_", {0.85f, 0.35f, 0.2f}), 0};
    Mesh& m = model.mesh;
    m.uvScale = 24;
    m.material = SHull;
    // Hub along y.
    lathe(m, {{0, -130}, {18, -128}, {40, -100}, {48, -60}, {48, 60}, {40, 100}, {18, 128}, {0, 130}}, 24,
          Xf::rotX(-90), false, 6);
    m.material = SPaint;
    lathe(m, {{49, -34}, {50, -30}, {50, 30}, {49, 34}}, 24, Xf::rotX(-90), false, 6);
    m.material = SWindows;
    for (float y : {-50.0f, 40.0f}) {
        Mesh ring;
        ring.material = SWindows;
        lathe(ring, {{48.3f, y}, {48.3f, y + 8}}, 24, Xf::rotX(-90), false, 8);
        for (Tri& t : ring.tris)
            for (Corner& c : t.c) c.t.v = c.t.v * 0.5f;
        m.append(ring);
    }
    // Ring with windows on its outer face.
    m.material = SHull;
    squareTorus(m, 230, 14, 12, 48);
    m.material = SWindows;
    lathe(m, {{244.2f, -5}, {244.2f, 5}}, 48, Xf::rotX(-90), false, 48);
    m.material = STrim;
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + kPi / 2 * i;
        const V3 d{std::cos(a), 0, std::sin(a)};
        cylinder(m, d * 45, d * 218, 7, 7, 8);
        cylinder(m, d * 45 + V3{0, 10, 0}, d * 218 + V3{0, 6, 0}, 2.5f, 2.5f, 6);
    }
    kit::greebles(m, {-40, 126, -40}, {80, 0, 0}, {0, 0, 80}, {0, 1, 0}, 25, 8, 1301);
    // Docking bays either side.
    dockingModule(m, 46, 70, -9, 1);
    dockingModule(m, 46, 70, -9, -1);
    // Solar wings and beacons.
    solarWing(m, {0, 130, 0}, {0, 1, 0}, {1, 0, 0}, 150, 40);
    solarWing(m, {0, -130, 0}, {0, -1, 0}, {0, 0, 1}, 150, 40);
    m.material = SLamp;
    kit::lamp(m, {0, 282, 0}, 3);
    kit::lamp(m, {0, -282, 0}, 3);
    for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * i;
        kit::lamp(m, {245 * std::cos(a), 13, 245 * std::sin(a)}, 2);
    }
    return model;
}

// The multiplayer station: a sphere core with stacked rings and four arms,
// two of them ending in docking bays.
Model spaceStationMP() {
    Model model{"spaceStationMP", {}, stationMaterials("mpstation_", {0.25f, 0.75f, 0.45f}), 0};
    Mesh& m = model.mesh;
    m.uvScale = 24;
    m.material = SHull;
    sphere(m, {0, 0, 0}, {70, 70, 70}, 24, 14);
    m.material = SPaint;
    squareTorus(m, 82, 8, 6, 32, Xf::translate({0, 0, 0}));
    m.material = SHull;
    squareTorus(m, 110, 10, 8, 40, Xf::translate({0, 60, 0}));
    squareTorus(m, 110, 10, 8, 40, Xf::translate({0, -60, 0}));
    m.material = SWindows;
    for (float y : {60.0f, -60.0f}) lathe(m, {{120.2f, y - 3}, {120.2f, y + 3}}, 40, Xf::rotX(-90), false, 20);
    m.material = STrim;
    for (int i = 0; i < 8; ++i) {
        const float a = kPi / 4 * i;
        const V3 d{std::cos(a), 0, std::sin(a)};
        cylinder(m, d * 50 + V3{0, 40, 0}, d * 102 + V3{0, 58, 0}, 3, 3, 6);
        cylinder(m, d * 50 + V3{0, -40, 0}, d * 102 + V3{0, -58, 0}, 3, 3, 6);
    }
    // Arms along z with habitat pods.
    for (float s : {1.0f, -1.0f}) {
        m.material = STrim;
        m.box({-8, -8, s > 0 ? 65.0f : -200.0f}, {8, 8, s > 0 ? 200.0f : -65.0f});
        m.material = SHull;
        lathe(m, {{0, 0}, {22, 6}, {26, 20}, {26, 60}, {22, 74}, {0, 80}}, 16, Xf::translate({0, 0, s > 0 ? 180.0f : -260.0f}),
              false, 4);
        m.material = SWindows;
        lathe(m, {{26.2f, 30}, {26.2f, 50}}, 16, Xf::translate({0, 0, s > 0 ? 180.0f : -260.0f}), false, 4);
    }
    // Arms along x end in docking bays.
    m.material = STrim;
    m.box({60, -6, -6}, {110, 6, 6});
    m.box({-110, -6, -6}, {-60, 6, 6});
    dockingModule(m, 105, 70, -9, 1);
    dockingModule(m, 105, 70, -9, -1);
    solarWing(m, {0, 70, 0}, {0, 1, 0}, {0, 0, 1}, 120, 30);
    solarWing(m, {0, -70, 0}, {0, -1, 0}, {1, 0, 0}, 120, 30);
    m.material = SLamp;
    kit::lamp(m, {0, 192, 0}, 3);
    kit::lamp(m, {0, -192, 0}, 3);
    return model;
}

// Icarus: a tall spindle station, 640 high, with swept solar sails at the
// top like wings, habitat discs and a docking bay either side at mid height.
Model icarus() {
    Model model{"icarus", {}, stationMaterials("icarus_", {0.9f, 0.75f, 0.25f}), 0};
    Mesh& m = model.mesh;
    m.uvScale = 24;
    m.material = SHull;
    lathe(m, {{0, -320}, {10, -300}, {22, -240}, {26, -100}, {30, 0}, {26, 120}, {20, 250}, {8, 300}, {0, 320}}, 16,
          Xf::rotX(-90), false, 4);
    for (float y : {-180.0f, 40.0f, 200.0f}) {
        const float r = y == 40.0f ? 120.0f : 80.0f;
        m.material = SHull;
        lathe(m, {{0, y - 12}, {r * 0.9f, y - 10}, {r, y - 4}, {r, y + 4}, {r * 0.9f, y + 10}, {0, y + 12}}, 32,
              Xf::rotX(-90), false, 8);
        m.material = SWindows;
        lathe(m, {{r + 0.2f, y - 3}, {r + 0.2f, y + 3}}, 32, Xf::rotX(-90), false, r / 6);
    }
    m.material = SPaint;
    lathe(m, {{27, -60}, {31, -50}, {31, -30}, {27, -20}}, 16, Xf::rotX(-90), false, 4);
    // Swept sails at the top.
    for (float s : {1.0f, -1.0f}) {
        m.material = STrim;
        cylinder(m, {s * 20, 240, 0}, {s * 260, 330, -40}, 3, 2, 6);
        m.material = SSolar;
        for (int i = 0; i < 5; ++i) {
            const float t0 = 0.1f + 0.18f * i, t1 = t0 + 0.15f;
            const V3 a = lerp({s * 20, 240, 0}, {s * 260, 330, -40}, t0), b = lerp({s * 20, 240, 0}, {s * 260, 330, -40}, t1);
            const V3 d{0, -50.0f + 6 * i, -20};
            if (s > 0) {
                m.quadUV(a, b, b + d, a + d, {0, 0}, {1, 2});
                m.quadUV(a + V3{0, 0, -0.3f}, a + d + V3{0, 0, -0.3f}, b + d + V3{0, 0, -0.3f}, b + V3{0, 0, -0.3f});
            } else {
                m.quadUV(b, a, a + d, b + d, {0, 0}, {1, 2});
                m.quadUV(b + V3{0, 0, -0.3f}, b + d + V3{0, 0, -0.3f}, a + d + V3{0, 0, -0.3f}, a + V3{0, 0, -0.3f});
            }
        }
    }
    m.material = STrim;
    kit::greebles(m, {-20, -300, -20}, {40, 0, 0}, {0, 0, 40}, {0, -1, 0}, 10, 6, 1401);
    cylinder(m, {0, 320, 0}, {0, 380, 0}, 2, 0.6f, 6);
    dockingModule(m, 25, 60, -21, 1);
    dockingModule(m, 25, 60, -21, -1);
    m.material = SLamp;
    kit::lamp(m, {0, 381, 0}, 3);
    kit::lamp(m, {0, -322, 0}, 3);
    return model;
}

// The arena: three great crossed rings 440 across with beacon pylons, open
// space inside for dogfights.
Model arena() {
    Model model{"arena_new", {}, stationMaterials("arena_", {0.85f, 0.2f, 0.2f}), 0};
    Mesh& m = model.mesh;
    m.uvScale = 20;
    m.material = SHull;
    squareTorus(m, 440, 8, 12, 64);
    m.material = SPaint;
    squareTorus(m, 440, 8, 12, 64, Xf::rotX(90));
    m.material = SHull;
    squareTorus(m, 440, 8, 12, 64, Xf::rotZ(90));
    m.material = SHazard;
    squareTorus(m, 440, 8.4f, 2, 64, Xf::translate({0, 10.5f, 0}));
    // Central beacon.
    m.material = STrim;
    sphere(m, {0, 0, 0}, {20, 20, 20}, 16, 10);
    m.material = SLamp;
    kit::lamp(m, {0, 0, 0}, 30);
    // Pylons at the crossings of the rings, and lamps along them.
    for (const V3& d : {V3{1, 0, 0}, V3{-1, 0, 0}, V3{0, 1, 0}, V3{0, -1, 0}, V3{0, 0, 1}, V3{0, 0, -1}}) {
        m.material = STrim;
        m.boxXf(Xf::translate(d * 440), {22, 22, 22});
        m.material = SLamp;
        kit::lamp(m, d * 468, 6);
    }
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * kPi * i / 16;
        kit::lamp(m, {454 * std::cos(a), 0, 454 * std::sin(a)}, 3);
        kit::lamp(m, {0, 454 * std::cos(a), 454 * std::sin(a)}, 3);
        kit::lamp(m, {454 * std::cos(a), 454 * std::sin(a), 0}, 3);
    }
    return model;
}

// A communications satellite: a foil-wrapped body, two solar wings and a dish.
Model satellite() {
    Model model{"satellite", {}, stationMaterials("sat_", {0.85f, 0.65f, 0.2f}), 0};
    Mesh& m = model.mesh;
    m.uvScale = 4;
    m.material = SPaint;
    m.box({-2.5f, -2.5f, -3.5f}, {2.5f, 2.5f, 3.5f});
    m.material = STrim;
    m.box({-3, -3, -4}, {3, 3, -3.5f});
    m.uvScale = 8;
    solarWing(m, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 16, 3);
    solarWing(m, {0, 0, 0}, {-1, 0, 0}, {0, 0, -1}, 16, 3);
    m.material = SHull;
    lathe(m, {{0, 0}, {2, 0.2f}, {4, 1}, {5, 2.2f}, {4.8f, 2.3f}, {0, 1.2f}}, 20, Xf::translate({0, 0, 3.5f}), true);
    m.material = STrim;
    cylinder(m, {0, 0, 3.5f}, {0, 0, 7}, 0.2f, 0.1f, 6);
    cylinder(m, {0, 2.5f, 0}, {0, 7, 0}, 0.15f, 0.05f, 6);
    m.material = SLamp;
    kit::lamp(m, {0, 7.1f, 0}, 0.3f);
    return model;
}

// A floating video billboard: a 16:9 screen on both faces in a frame with
// a pylon underneath. The screen material shows the billboard's video.
Model billboard() {
    Model model{"billboard", {}, {}, 0};
    enum { Frame, Screen, Lamp };
    model.materials = {kit::trim("billboard_frame"), kit::textured("billboard_screen", modeltex::kScreen1, {1, 1, 1}),
                       kit::glow("billboard_lamp", {1.0f, 0.5f, 0.3f})};
    model.materials[Screen].ambient = {1.5f, 1.5f, 1.5f};
    Mesh& m = model.mesh;
    m.uvScale = 6;
    const float w = 20, h = 11.25f;
    m.material = Screen;
    m.quadUV({-w, -h, 0.6f}, {w, -h, 0.6f}, {w, h, 0.6f}, {-w, h, 0.6f});
    m.quadUV({w, -h, -0.6f}, {-w, -h, -0.6f}, {-w, h, -0.6f}, {w, h, -0.6f});
    m.material = Frame;
    m.box({-w - 1.5f, -h - 1.5f, -0.8f}, {w + 1.5f, -h, 0.8f});
    m.box({-w - 1.5f, h, -0.8f}, {w + 1.5f, h + 1.5f, 0.8f});
    m.box({-w - 1.5f, -h, -0.8f}, {-w, h, 0.8f});
    m.box({w, -h, -0.8f}, {w + 1.5f, h, 0.8f});
    m.box({-w + 0.1f, -h + 0.1f, -0.5f}, {w - 0.1f, h - 0.1f, 0.5f});
    cylinder(m, {0, -h - 1.5f, 0}, {0, -h - 14, 0}, 1.2f, 0.6f, 8);
    m.material = Lamp;
    kit::lamp(m, {-w - 1.5f, h + 1.5f, 0}, 0.8f);
    kit::lamp(m, {w + 1.5f, h + 1.5f, 0}, 0.8f);
    kit::lamp(m, {0, -h - 14.5f, 0}, 1.0f);
    return model;
}

}  // namespace

std::vector<Model> capitalModels() {
    std::vector<Model> out;
    out.push_back(valkor());
    out.push_back(valkorMap());
    out.push_back(spaceStation());
    out.push_back(spaceStationMP());
    out.push_back(icarus());
    out.push_back(arena());
    out.push_back(satellite());
    out.push_back(billboard());
    return out;
}
