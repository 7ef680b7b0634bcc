// Walkable interior kit. Sized for the walking body (eyes 2.5 above the
// feet, 2 wide, 3.5 tall) on a 10-unit grid: floors are 10 x 10 with their
// top at y = 0, walls 10 wide and 8 high standing on y = 0 across x and
// centred on z = 0. Faces that are walked on or bumped into are solid on
// both sides so the collision tests find them from either direction.
#include <cmath>

#include "ModelCatalogue.h"
#include "ModelKit.h"
#include "ModelTextures.h"

namespace {

// A box whose top, bottom and side faces take their own materials.
void block(Mesh& m, const V3& lo, const V3& hi, int top, int bottom, int sides) {
    Mesh b;
    b.uvScale = m.uvScale;
    b.box(lo, hi);
    for (Tri& t : b.tris) t.material = t.c[0].n.y > 0.9f ? top : t.c[0].n.y < -0.9f ? bottom : sides;
    m.append(b);
}

// Both faces of a wall panel in the plane z = 0 from (x0, y0) to (x1, y1),
// offset by half the thickness, with the wall picture across its full height.
void panel(Mesh& m, float x0, float y0, float x1, float y1, float half, float height) {
    const V2 a{x0 / 10.0f, y0 / height}, b{x1 / 10.0f, y1 / height};
    m.quadUV({x0, y0, half}, {x1, y0, half}, {x1, y1, half}, {x0, y1, half}, a, b);
    m.quadUV({x1, y0, -half}, {x0, y0, -half}, {x0, y1, -half}, {x1, y1, -half}, {-b.u, a.v}, {-a.u, b.v});
}

enum { Wall, Floor, Trim, Hazard, Strip, Glass, Door, Lamp, Crate, Console, Screen };

std::vector<Material> kitMaterials(const std::string& p) {
    Material glass = kit::glass(p + "glass", {0.6f, 0.75f, 0.9f});
    glass.blendMode = 1;
    glass.blendAlpha = 0.3f;
    return {kit::textured(p + "wall", modeltex::kWall, {1, 1, 1}),
            kit::textured(p + "floor", modeltex::kFloor, {1, 1, 1}, 40),
            kit::trim(p + "trim"),
            kit::hazard(p + "hazard"),
            kit::glow(p + "striplight", {1.0f, 0.95f, 0.85f}, modeltex::kLightStrip),
            glass,
            kit::textured(p + "door", modeltex::kDoor, {1, 1, 1}),
            kit::glow(p + "lamp", {0.3f, 1.0f, 0.4f}),
            kit::textured(p + "crate", modeltex::kCrate, {1, 1, 1}),
            kit::textured(p + "console", modeltex::kConsole, {1, 1, 1}),
            kit::textured(p + "screen", modeltex::kScreen4, {1, 1, 1})};
}

Model piece(const std::string& name) { return {name, {}, kitMaterials(name + "_"), 0}; }

// The wall with a light strip along its top and a trim cap.
void plainWall(Mesh& m, float x0, float x1) {
    m.material = Wall;
    panel(m, x0, 0, x1, 8, 0.25f, 8);
    m.material = Trim;
    m.box({x0, 8, -0.35f}, {x1, 8.3f, 0.35f});
    m.material = Strip;
    for (float z : {0.26f, -0.26f}) {
        const float s = z > 0 ? 1.0f : -1.0f;
        m.quadUV({s > 0 ? x0 : x1, 7.3f, z}, {s > 0 ? x1 : x0, 7.3f, z}, {s > 0 ? x1 : x0, 7.6f, z},
                 {s > 0 ? x0 : x1, 7.6f, z}, {0, 0}, {(x1 - x0) / 5, 1});
    }
}

Model floorTile() {
    Model model = piece("floorTile");
    model.mesh.uvScale = 5;
    block(model.mesh, {-5, -0.5f, -5}, {5, 0, 5}, Floor, Trim, Trim);
    return model;
}

Model ceiling() {
    Model model = piece("ceiling");
    Mesh& m = model.mesh;
    m.uvScale = 5;
    block(m, {-5, 0, -5}, {5, 0.4f, 5}, Trim, Wall, Trim);
    m.material = Strip;
    for (float x : {-2.5f, 2.5f}) m.quadUV({x - 0.5f, -0.02f, -4}, {x - 0.5f, -0.02f, 4}, {x + 0.5f, -0.02f, 4}, {x + 0.5f, -0.02f, -4});
    return model;
}

Model wall() {
    Model model = piece("wall");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    plainWall(m, -5, 5);
    m.material = Trim;
    m.box({-5, 0, -0.25f}, {-4.95f, 8, 0.25f});
    m.box({4.95f, 0, -0.25f}, {5, 8, 0.25f});
    return model;
}

Model wallWindow() {
    Model model = piece("wallWindow");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Wall;
    panel(m, -5, 0, 5, 2.5f, 0.25f, 8);
    panel(m, -5, 6.5f, 5, 8, 0.25f, 8);
    panel(m, -5, 2.5f, -3.5f, 6.5f, 0.25f, 8);
    panel(m, 3.5f, 2.5f, 5, 6.5f, 0.25f, 8);
    m.material = Trim;
    m.box({-3.6f, 2.4f, -0.35f}, {3.6f, 2.6f, 0.35f});
    m.box({-3.6f, 6.4f, -0.35f}, {3.6f, 6.6f, 0.35f});
    m.box({-3.6f, 2.6f, -0.35f}, {-3.4f, 6.4f, 0.35f});
    m.box({3.4f, 2.6f, -0.35f}, {3.6f, 6.4f, 0.35f});
    m.box({-0.1f, 2.6f, -0.1f}, {0.1f, 6.4f, 0.1f});
    m.box({-5, 8, -0.35f}, {5, 8.3f, 0.35f});
    m.material = Glass;
    panel(m, -3.4f, 2.6f, 3.4f, 6.4f, 0.05f, 8);
    return model;
}

// A wall with a door frame: closed (a door leaf fills it) or open.
Model doorWall(const std::string& name, bool closed) {
    Model model = piece(name);
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Wall;
    panel(m, -5, 0, -3.3f, 8, 0.25f, 8);
    panel(m, 3.3f, 0, 5, 8, 0.25f, 8);
    panel(m, -3.3f, 7.0f, 3.3f, 8, 0.25f, 8);
    m.material = Trim;
    m.box({-5, 8, -0.35f}, {5, 8.3f, 0.35f});
    // Jambs and lintel standing out of the wall, hazard-striped inside.
    block(m, {-3.3f, 0, -0.5f}, {-2.5f, 7.0f, 0.5f}, Trim, Trim, Hazard);
    block(m, {2.5f, 0, -0.5f}, {3.3f, 7.0f, 0.5f}, Trim, Trim, Hazard);
    block(m, {-3.3f, 6.5f, -0.5f}, {3.3f, 7.0f, 0.5f}, Trim, Hazard, Trim);
    if (closed) {
        m.material = Door;
        m.quadUV({-2.5f, 0, 0.1f}, {2.5f, 0, 0.1f}, {2.5f, 6.5f, 0.1f}, {-2.5f, 6.5f, 0.1f});
        m.quadUV({2.5f, 0, -0.1f}, {-2.5f, 0, -0.1f}, {-2.5f, 6.5f, -0.1f}, {2.5f, 6.5f, -0.1f});
        m.material = Trim;
        m.box({-2.5f, 0, -0.1f}, {2.5f, 0.05f, 0.1f});
        m.material = Lamp;
        kit::lamp(m, {0, 7.3f, 0.55f}, 0.25f);
        kit::lamp(m, {0, 7.3f, -0.55f}, 0.25f);
    } else {
        m.material = Floor;
        m.quad({-2.5f, 0.01f, 0.5f}, {2.5f, 0.01f, 0.5f}, {2.5f, 0.01f, -0.5f}, {-2.5f, 0.01f, -0.5f});
    }
    return model;
}

Model ramp() {
    Model model = piece("ramp");
    Mesh& m = model.mesh;
    m.uvScale = 5;
    // Wedge rising 4 over 10 along +z, 6 wide.
    const V3 a{-3, 0, 0}, b{3, 0, 0}, c{3, 4, 10}, d{-3, 4, 10}, e{3, 0, 10}, f{-3, 0, 10};
    m.material = Floor;
    m.quad(a, d, c, b);
    m.material = Trim;
    m.tri(b, c, e);
    m.tri(a, f, d);
    m.quad(f, e, c, d);
    m.quad(a, b, e, f);
    m.material = Hazard;
    m.uvScale = 1.5f;
    m.box({-3.2f, 0, 0}, {-3.0f, 0.3f, 10});
    m.box({3.0f, 0, 0}, {3.2f, 0.3f, 10});
    return model;
}

Model stairs() {
    Model model = piece("stairs");
    Mesh& m = model.mesh;
    m.uvScale = 4;
    for (int i = 0; i < 8; ++i) block(m, {-3, 0, i * 1.25f}, {3, 0.5f * (i + 1), (i + 1) * 1.25f}, Floor, Trim, Trim);
    m.material = Hazard;
    m.uvScale = 1.5f;
    for (int i = 0; i < 8; ++i) m.box({-3, 0.5f * (i + 1) - 0.02f, i * 1.25f - 0.01f}, {3, 0.5f * (i + 1) + 0.01f, i * 1.25f + 0.2f});
    return model;
}

// A ladder 10 high and 1.6 wide against the plane z = 0 (climbable when
// placed as a special platform). A backing plate fills the gaps between the
// rungs: the climber's touch is tested at eye height, which a bare rung
// would mostly miss.
Model ladder() {
    Model model = piece("ladder");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Trim;
    m.box({-0.8f, 0, 0}, {-0.6f, 10, 0.4f});
    m.box({0.6f, 0, 0}, {0.8f, 10, 0.4f});
    m.box({-0.6f, 0, 0}, {0.6f, 10, 0.06f});
    m.material = Hazard;
    for (int i = 1; i < 10; ++i) m.box({-0.6f, i - 0.06f, 0.12f}, {0.6f, i + 0.06f, 0.28f});
    return model;
}

Model pillar() {
    Model model = piece("pillar");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    block(m, {-0.75f, 0, -0.75f}, {0.75f, 8, 0.75f}, Trim, Trim, Wall);
    m.material = Trim;
    m.box({-0.95f, 0, -0.95f}, {0.95f, 0.6f, 0.95f});
    m.box({-0.95f, 7.4f, -0.95f}, {0.95f, 8, 0.95f});
    m.material = Strip;
    for (float s : {1.0f, -1.0f}) {
        m.quadUV({-0.3f * s, 3, 0.76f * s}, {0.3f * s, 3, 0.76f * s}, {0.3f * s, 6, 0.76f * s}, {-0.3f * s, 6, 0.76f * s});
        m.quadUV({0.76f * s, 3, 0.3f * s}, {0.76f * s, 3, -0.3f * s}, {0.76f * s, 6, -0.3f * s}, {0.76f * s, 6, 0.3f * s});
    }
    return model;
}

Model crate() {
    Model model = piece("crate");
    Mesh& m = model.mesh;
    m.material = Crate;
    m.uvScale = 3;
    m.box({-1.5f, 0, -1.5f}, {1.5f, 3, 1.5f});
    // One picture per face.
    for (Tri& t : m.tris)
        for (Corner& c : t.c) {
            const V3& n = t.c[0].n;
            const float u = std::fabs(n.x) > 0.9f ? c.p.z : c.p.x, v = std::fabs(n.y) > 0.9f ? c.p.z : c.p.y;
            c.t = {u / 3 + 0.5f, std::fabs(n.y) > 0.9f ? v / 3 + 0.5f : v / 3};
        }
    return model;
}

Model barrel() {
    Model model = piece("barrel");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Trim;
    lathe(m, {{0, 0}, {0.8f, 0}, {0.8f, 0.6f}, {0.75f, 0.65f}, {0.75f, 1.75f}, {0.8f, 1.8f}, {0.8f, 2.4f}, {0, 2.4f}}, 16,
          Xf::rotX(-90), false, 3);
    m.material = Hazard;
    lathe(m, {{0.77f, 1.0f}, {0.77f, 1.4f}}, 16, Xf::rotX(-90), false, 3);
    return model;
}

// The panel the player reads: a desk whose slanted screen (the panel's
// live picture, screen 4) lies about 1.3 above the floor facing +z and up,
// under the eye of a reader standing 0.6 in front of it.
Model terminal() {
    Model model = piece("terminal");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Trim;
    m.box({-0.5f, 0, -0.5f}, {0.5f, 1.15f, 0.1f});
    m.box({-1.1f, 0, -1.0f}, {1.1f, 0.1f, 0.4f});
    // Slanted desk: screen plane through (0, 1.3, 0), tilted 25 degrees towards +z.
    const Xf desk = Xf::translate({0, 1.3f, 0}) * Xf::rotX(-65);
    m.boxXf(desk * Xf::translate({0, 0, -0.08f}), {1.15f, 1.15f, 0.08f});
    m.material = Screen;
    m.quadUV(desk.apply({-0.95f, -0.95f, 0.01f}), desk.apply({0.95f, -0.95f, 0.01f}), desk.apply({0.95f, 0.95f, 0.01f}),
             desk.apply({-0.95f, 0.95f, 0.01f}));
    m.material = Console;
    m.quadUV(desk.apply({-1.1f, -1.1f, 0.005f}), desk.apply({1.1f, -1.1f, 0.005f}), desk.apply({1.1f, -0.97f, 0.005f}),
             desk.apply({-1.1f, -0.97f, 0.005f}), {0, 0}, {1, 0.1f});
    m.material = Lamp;
    kit::lamp(m, desk.apply({1.0f, 1.05f, 0.05f}), 0.06f);
    return model;
}

// A bridge console: a sloped board of lit buttons and a radar screen (screen 1).
Model console() {
    Model model = piece("console");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Trim;
    m.box({-2, 0, -0.6f}, {2, 1.1f, 0.4f});
    const Xf board = Xf::translate({0, 1.35f, -0.1f}) * Xf::rotX(-50);
    m.boxXf(board, {2.0f, 0.6f, 0.1f});
    m.material = Console;
    m.quadUV(board.apply({-1.9f, -0.55f, 0.11f}), board.apply({-0.6f, -0.55f, 0.11f}), board.apply({-0.6f, 0.55f, 0.11f}),
             board.apply({-1.9f, 0.55f, 0.11f}), {0, 0}, {1, 0.5f});
    m.quadUV(board.apply({0.6f, -0.55f, 0.11f}), board.apply({1.9f, -0.55f, 0.11f}), board.apply({1.9f, 0.55f, 0.11f}),
             board.apply({0.6f, 0.55f, 0.11f}), {0, 0.5f}, {1, 1});
    m.material = Trim;
    m.box({-0.7f, 0, -1.0f}, {0.7f, 2.7f, -0.8f});
    model.materials[Screen].texture = modeltex::kScreen1;
    m.material = Screen;
    m.quadUV({-0.6f, 1.5f, -0.79f}, {0.6f, 1.5f, -0.79f}, {0.6f, 2.6f, -0.79f}, {-0.6f, 2.6f, -0.79f});
    return model;
}

Model pilotSeat() {
    Model model = piece("pilotSeat");
    Mesh& m = model.mesh;
    m.uvScale = 1;
    m.material = Trim;
    cylinder(m, {0, 0, 0}, {0, 0.9f, 0}, 0.25f, 0.2f, 8);
    m.box({-0.7f, 0.9f, -0.6f}, {0.7f, 1.2f, 0.7f});
    m.box({-0.7f, 1.2f, -0.75f}, {0.7f, 3.0f, -0.5f});
    m.box({-0.9f, 1.2f, -0.6f}, {-0.7f, 1.7f, 0.6f});
    m.box({0.7f, 1.2f, -0.6f}, {0.9f, 1.7f, 0.6f});
    m.material = Hazard;
    m.box({-0.72f, 2.7f, -0.77f}, {0.72f, 2.85f, -0.48f});
    return model;
}

Model railing() {
    Model model = piece("railing");
    Mesh& m = model.mesh;
    m.uvScale = 2;
    m.material = Trim;
    for (int i = 0; i <= 4; ++i) m.box({-5 + 2.5f * i - 0.08f, 0, -0.08f}, {-5 + 2.5f * i + 0.08f, 1.4f, 0.08f});
    m.material = Hazard;
    m.box({-5, 1.3f, -0.1f}, {5, 1.45f, 0.1f});
    m.material = Trim;
    m.box({-5, 0.7f, -0.05f}, {5, 0.8f, 0.05f});
    return model;
}

// The fighter cockpit, drawn around the pilot: +x is the flying direction,
// the floor at y = 0 and the pilot's eye (the seat marker) at about
// (0, 2.5, 0). Three screens before the pilot show the radar (1, middle), the
// ship's status (2, left) and the target (3, right).
Model cockpit() {
    Model model{"cockpit", {}, kitMaterials("cockpit_"), 0};
    model.materials[Screen].texture = modeltex::kScreen1;
    Material status = model.materials[Screen], target = model.materials[Screen];
    status.name = "cockpit_statusview";
    status.texture = modeltex::kScreen2;
    target.name = "cockpit_targetview";
    target.texture = modeltex::kScreen3;
    model.materials.push_back(status);
    model.materials.push_back(target);
    const int Status = Screen + 1, Target = Screen + 2;
    model.materials[Glass].blendAlpha = 0.12f;
    Mesh& m = model.mesh;
    m.uvScale = 1.5f;
    // Tub: floor, side sills and the front bulkhead under the console.
    block(m, {-2.2f, -0.2f, -1.7f}, {3.2f, 0, 1.7f}, Floor, Trim, Trim);
    block(m, {-2.2f, 0, 1.5f}, {3.2f, 1.7f, 1.8f}, Trim, Trim, Wall);
    block(m, {-2.2f, 0, -1.8f}, {3.2f, 1.7f, -1.5f}, Trim, Trim, Wall);
    block(m, {2.4f, 0, -1.5f}, {3.2f, 1.3f, 1.5f}, Trim, Trim, Wall);
    // Console: a slanted board facing the pilot with the three screens.
    const Xf board = Xf::translate({2.1f, 1.75f, 0}) * Xf::rotY(-90) * Xf::rotX(-35);
    m.material = Trim;
    m.boxXf(board * Xf::translate({0, 0, -0.08f}), {1.5f, 0.5f, 0.08f});
    const struct {
        int material;
        float x0, x1;
    } screens[] = {{Status, -1.4f, -0.5f}, {Screen, -0.42f, 0.42f}, {Target, 0.5f, 1.4f}};
    for (const auto& s : screens) {
        m.material = s.material;
        // The board's local +x runs to the pilot's right (towards +z).
        m.quadUV(board.apply({s.x0, -0.42f, 0.01f}), board.apply({s.x1, -0.42f, 0.01f}), board.apply({s.x1, 0.42f, 0.01f}),
                 board.apply({s.x0, 0.42f, 0.01f}));
    }
    m.material = Trim;
    m.box({1.9f, 0, -1.45f}, {2.4f, 1.35f, 1.45f});
    m.material = Console;
    m.quadUV({1.89f, 0.3f, 1.4f}, {1.89f, 0.3f, -1.4f}, {1.89f, 1.2f, -1.4f}, {1.89f, 1.2f, 1.4f}, {0, 0}, {1, 0.3f});
    // Seat behind the pilot, stick in front. The seat is low enough for a
    // pilot who stands up to step onto it, with the head under the canopy.
    m.material = Trim;
    m.box({-1.4f, 0, -0.7f}, {-0.4f, 0.45f, 0.7f});
    m.box({-1.7f, 0.45f, -0.75f}, {-1.3f, 3.3f, 0.75f});
    cylinder(m, {0.6f, 0, 0}, {0.7f, 1.2f, 0}, 0.08f, 0.06f, 6);
    m.material = Hazard;
    m.box({0.63f, 1.2f, -0.08f}, {0.77f, 1.45f, 0.08f});
    // Canopy: arched struts from the sills with faint glass between.
    m.material = Trim;
    const int arches = 5;
    std::vector<std::vector<V3>> glassRings;
    for (int i = 0; i < arches; ++i) {
        const float x = -1.8f + 4.8f * i / (arches - 1);
        const float h = 3.9f - 0.35f * std::fabs(x - 0.5f);
        std::vector<V3> arc;
        for (int k = 0; k <= 8; ++k) {
            const float a = 3.14159f * k / 8;
            arc.push_back({x, 1.7f + (h - 1.7f) * std::sin(a), 1.65f * std::cos(a)});
        }
        for (int k = 0; k < 8; ++k) cylinder(m, arc[size_t(k)], arc[size_t(k + 1)], 0.06f, 0.06f, 4, false);
        glassRings.push_back(arc);
    }
    m.material = Glass;
    for (size_t i = 0; i + 1 < glassRings.size(); ++i)
        for (size_t k = 0; k + 1 < glassRings[i].size(); ++k) {
            const V3 a = glassRings[i][k], b = glassRings[i + 1][k], c = glassRings[i + 1][k + 1], d = glassRings[i][k + 1];
            m.quad(a, d, c, b);
        }
    // Front glass down to the console.
    const std::vector<V3>& last = glassRings.back();
    for (size_t k = 0; k + 1 < last.size(); ++k) m.tri(last[k], last[k + 1], {3.2f, 1.7f, 0});
    m.material = Lamp;
    kit::lamp(m, {2.3f, 1.72f, -1.35f}, 0.05f);
    kit::lamp(m, {2.3f, 1.72f, 1.35f}, 0.05f);
    return model;
}

}  // namespace

std::vector<Model> interiorModels() {
    std::vector<Model> out;
    out.push_back(floorTile());
    out.push_back(ceiling());
    out.push_back(wall());
    out.push_back(wallWindow());
    out.push_back(doorWall("door", true));
    out.push_back(doorWall("doorway", false));
    out.push_back(ramp());
    out.push_back(stairs());
    out.push_back(ladder());
    out.push_back(pillar());
    out.push_back(crate());
    out.push_back(barrel());
    out.push_back(terminal());
    out.push_back(console());
    out.push_back(pilotSeat());
    out.push_back(railing());
    out.push_back(cockpit());
    return out;
}
