#include "game/CockpitPass.h"

#include <GL/glew.h>

#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "interior/InteriorDraw.h"
#include "interior/InteriorFile.h"
#include "render/RendererSetup.h"
#include "space/CameraDraw.h"

namespace {

constexpr float kCockpitNear = 0.1f, kCockpitFar = 500.0f;

struct CockpitState {
    // Whose interior is loaded: a ship of a later level may reuse the address.
    const Ship* ship = nullptr;
    int16_t shipId = 0;
    std::string levelPath;
    bool loaded = false;
    InteriorDrawState draw;
};

CockpitState& cockpitState() {
    static CockpitState state;
    return state;
}

bool ensureInterior(GameWorld& world, Ship& ship, SpaceViewState& view) {
    CockpitState& state = cockpitState();
    if (state.ship == &ship && state.shipId == ship.shipId && state.levelPath == world.solarSystem.levelPath)
        return state.loaded;
    state.ship = &ship;
    state.shipId = ship.shipId;
    state.levelPath = world.solarSystem.levelPath;
    state.loaded = false;
    if (ship.interiorLevel.empty()) return false;
    InteriorReadOptions options;
    for (size_t i = 0; i < 3; ++i) options.screens[i] = TextureHandle(view.screens.textures[i]);
    options.parentShipModel = ship.modelFile;
    options.connected = world.mpJoined;
    world.interior.modelCache.graphics = world.solarSystem.graphics();
    const std::string path = "Levels/" + ship.interiorLevel;
    state.loaded = readInterior(world.interior, path, options);
    if (!state.loaded) world.addMessage("Missing interior " + path);
    return state.loaded;
}

}  // namespace

SeatPose cockpitSeatPose(GameWorld& world, Ship& ship, SpaceViewState& state) {
    if (!ensureInterior(world, ship, state)) return forwardSeatPose(ship);
    return seatPoseAtPilotMarker(ship, world.interior.pilotMarker.position);
}

bool drawCockpitPass(GameWorld& world, Ship& ship, SpaceViewState& state, const SeatPose& pose, float fov) {
    if (!ensureInterior(world, ship, state)) return false;
    setPerspective(fov, world.viewportWidth, world.viewportHeight, kCockpitNear, kCockpitFar);
    const CameraView view = seatViewInInterior(ship, pose, world.MouseType, state.look);
    applyCameraView(view);
    // The cockpit sways about the eye against the steady space scene.
    const Vector3& e = view.eye;
    const Vector3& lean = state.lean;
    glTranslatef(e.x, e.y, e.z);
    glRotatef(180.0f, 0, 1, 0);
    glRotatef(lean.y, 0, 0, 1);
    glRotatef(lean.x, 0, 1, 0);
    glRotatef(-lean.z, 1, 0, 0);
    glRotatef(-180.0f, 0, 1, 0);
    glTranslatef(-e.x, -e.y, -e.z);
    drawInteriorPlay(world.interior, cockpitState().draw, view.eye, normalised(view.target - view.eye));
    return true;
}

void forgetCockpitInterior() {
    CockpitState& state = cockpitState();
    state.ship = nullptr;
    state.loaded = false;
}
