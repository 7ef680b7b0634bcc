// What the play view and the title screen change once per drawn frame, so
// that a run without a window advances them the same way.
#include <GL/glew.h>

#include "game/CockpitPass.h"
#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "interior/EnemyUpdate.h"
#include "interior/InteriorScreens.h"
#include "space/AimPoint.h"
#include "config/ProcessSettings.h"
#include "render/OcclusionQuery.h"
#include "space/SceneTargetView.h"
#include "space/Targeting.h"
#include "render/Texture.h"
#include "space/LaserDraw.h"
#include "space/SceneryDraw.h"
#include "space/SolarSystem.h"

namespace {

constexpr const char* kShiftKeyPicture = "Textures/shiftkey.png";
constexpr const char* kTabKeyPicture = "Textures/tabkey.png";
constexpr const char* kHealthBarPicture = "Textures/healthBar.png";
constexpr const char* kShieldBarPicture = "Textures/shieldBar.png";

void ensureTexture(uint32_t& name, const char* path) {
    if (name == 0 || !glIsTexture(name)) name = loadTexture(path).name();
}

void ensureShiftKeyTexture(SpaceViewState& state) { ensureTexture(state.shiftKeyTexture, kShiftKeyPicture); }

void ensureOnFootTextures(SpaceViewState& state) {
    ensureShiftKeyTexture(state);
    ensureTexture(state.tabKeyTexture, kTabKeyPicture);
    ensureTexture(state.healthBarTexture, kHealthBarPicture);
    ensureTexture(state.shieldBarTexture, kShieldBarPicture);
}

// What the space scene draws with, loaded before the frame is drawn.
void prepareSpaceDrawing(SolarSystem& level) {
    if (!level.graphics()) return;
    prepareSceneryDrawing(level);
    for (const auto& ship : level.ships) {
        prepareBoltImages(*ship);
        ship->prepareOcclusionQuery();
    }
}

// The weapon in the hand swings a step further each drawn frame of walking.
constexpr float kWeaponBobStep = 0.3f;

void bobHandWeapon(Body& body) {
    const size_t held = static_cast<size_t>(body.currentWeapon);
    if (body.weaponMotion.walking && held < body.handWeapons.size()) body.handWeapons[held].bobAngle += kWeaponBobStep;
}

// Whether the ships' last query answers say which of them show: only when
// the level draws and the card counts samples.
bool shipQueriesAnswer(const SolarSystem& level) {
    return level.graphics() && processSettings.useOcclusionQuery != 0 && OcclusionQuery::supported();
}

}  // namespace

DockPrompt dockPromptFor(const SolarSystem& level, const Ship& ship) {
    if (ship.isTurret && ship.carrier != nullptr) return DockPrompt::None;
    if (ship.flightState == Attached || ship.flightState == DockingApproach) return DockPrompt::Undock;
    Ship* station = level.dockingTarget;
    if (station != nullptr && station != &ship && inDockingZone(*station, ship.position)) return DockPrompt::Dock;
    return DockPrompt::None;
}

CameraView playSeatView(const GameWorld& world, const Ship& ship) {
    const SpaceViewState& state = world.spaceView;
    return seatView(ship, state.seat, world.pointer.MouseType, state.look, world.solarSystem.camera.shake, {});
}

void stepPlayScene(GameWorld& world) {
    Ship* ship = world.player.ship;
    SolarSystem& level = world.solarSystem;
    if (ship == nullptr || !level.containsShip(ship)) return;
    SpaceViewState& state = world.spaceView;
    const bool graphics = level.graphics();
    if (!world.singlePlayerPaused()) {
        level.frameStep();
        world.interior.modelCache.stepAnimations();
    }
    prepareSpaceDrawing(level);

    // The scenery's dust follows the eye the view is drawn from.
    const bool piloting = world.player.activity == Piloting;
    CameraView view;
    if (usesChaseCamera(world.CameraMode, piloting)) {
        view = chaseView(*ship, chaseDirection(*ship, world.pointer.MouseType, state.look));
    } else {
        if (loadCockpitInterior(world, *ship) && graphics) prepareInteriorDrawState(state.cockpit.draw);
        state.seat = cockpitSeatPose(world, *ship);
        view = playSeatView(world, *ship);
    }
    level.camera.eye = view.eye;
    state.prompts.clear();
    state.screensInView = piloting || !interiorBelongsTo(world, *ship) || screensInSight(world.interior);
    if (!world.singlePlayerPaused()) advanceEnemyEffects(world.interior.enemies);
    if (!piloting) {
        if (!world.singlePlayerPaused()) bobHandWeapon(world.player.body);
        if (interiorBelongsTo(world, *ship))
            state.prompts = onFootPrompts(
                promptSituation(world.player.activity, *ship, world.player.body, world.interior, level));
        if (graphics) ensureOnFootTextures(state);
        return;
    }
    // The ships the player can target, as the frame's camera sees them; the
    // queries answer for the frame drawn before this one.
    const bool queries = shipQueriesAnswer(level);
    if (queries)
        for (const auto& other : level.ships) other->readOcclusionQuery();
    const CameraProjection projection(view, spaceFieldOfView(world.FOV, world.pointer.zoomHeld), world.viewportWidth,
                                      world.viewportHeight, kSpaceNearPlane, kSpaceFarPlane);
    scanTargets(level, view.eye, normalised(view.target - view.eye),
                SceneTargetView(projection, level, *ship, queries));
    // The guns fire towards what lies under the pointer in this view.
    ship->aimPoint = aimPointAlong(level, *ship, view.eye,
                                   projection.directionThrough(level.camera.pointerX, level.camera.pointerY),
                                   projection.farPlane());
    ship->aimPointKnown = true;
    state.crosshairAlpha = crosshairAlphaStep(state.crosshairAlpha, true);
    if (graphics && dockPromptFor(level, *ship) != DockPrompt::None) ensureShiftKeyTexture(state);
}

void stepTitleScene(GameWorld& world) {
    SolarSystem& level = world.solarSystem;
    // The first ship leads the drift, its engine burning.
    bool first = true;
    for (const auto& ship : level.ships) {
        ship->velocity = {0, 0, first ? 2.0f : 1.0f};
        if (first) ship->exhaustLength = 1.0f;
        first = false;
    }
    level.frameStep();
    prepareSpaceDrawing(level);
}

void SpaceViewState::forgetGl() {
    screens.release();
    shiftKeyTexture = tabKeyTexture = healthBarTexture = shieldBarTexture = 0;
    cockpit = {};
}
