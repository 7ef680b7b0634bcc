#include "game/CockpitPass.h"

#include <GL/glew.h>

#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "interior/InteriorFile.h"
#include "render/RendererSetup.h"
#include "space/CameraDraw.h"

namespace {

constexpr float kCockpitNear = 0.1f, kCockpitFar = 500.0f;

}  // namespace

bool loadCockpitInterior(GameWorld& world, Ship& ship) {
    SpaceViewState& view = world.spaceView;
    CockpitInterior& state = view.cockpit;
    if (state.ship == &ship && state.shipId == ship.shipId && state.levelPath == world.solarSystem.levelPath)
        return state.loaded;
    state.ship = &ship;
    state.shipId = ship.shipId;
    state.levelPath = world.solarSystem.levelPath;
    state.loaded = false;
    if (ship.interiorLevel.empty()) return false;
    // The screen materials show the screens' textures, which must exist first.
    if (world.solarSystem.graphics()) view.screens.ensureTextures();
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

SeatPose cockpitSeatPose(const GameWorld& world, const Ship& ship) {
    const CockpitInterior& state = world.spaceView.cockpit;
    if (!state.loaded || state.ship != &ship) return forwardSeatPose(ship);
    return seatPoseAtPilotMarker(ship, world.interior.pilotMarker.position);
}

bool drawCockpitPass(GameWorld& world, Ship& ship, float fov) {
    SpaceViewState& state = world.spaceView;
    if (!state.cockpit.loaded || state.cockpit.ship != &ship) return false;
    setPerspective(fov, world.viewportWidth, world.viewportHeight, kCockpitNear, kCockpitFar);
    const CameraView view = seatViewInInterior(ship, state.seat, world.pointer.MouseType, state.look);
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
    drawInteriorPlay(world.interior, state.cockpit.draw, view.eye, normalised(view.target - view.eye));
    return true;
}
