/*
 * Reads the interior level of the ship the player occupies and draws it around the seat camera.
 * loadShipInterior does the reading and records the ship's address, its id and the level path in
 * the cockpit state. interiorBelongsTo checks those three and the loaded flag, and the pose, panel
 * and draw calls all go through it, so an interior read for another ship or level is never drawn.
 * loadCockpitInterior uses the same record to remember a failed read, so a ship without an
 * interior is not read again on every call. drawCockpitPass sets its own projection, then draws
 * the interior, the docked ships and the hand weapon, in that order.
 */
#include "game/CockpitPass.h"

#include <GL/glew.h>

#include "config/ProcessSettings.h"
#include "game/GameWorld.h"
#include "game/RemoteAvatars.h"
#include "game/PlayScene.h"
#include "interior/InteriorFile.h"
#include "interior/PlayerHandWeapons.h"
#include "interior/SeatChange.h"
#include "render/RendererSetup.h"
#include "space/CameraDraw.h"
#include "space/DockedShipsDraw.h"

namespace {

// Clip planes for the projection that drawCockpitPass sets for the interior, separate from the
// space scene's.
constexpr float kCockpitNear = 0.1f, kCockpitFar = 500.0f;

}  // namespace

bool loadShipInterior(GameWorld& world, Ship& ship, const std::string& parentModel, bool startAtExit) {
    SpaceViewState& view = world.spaceView;
    CockpitInterior& state = view.cockpit;
    // An empty level name means the ship has no interior; this returns before any state changes,
    // so the interior already loaded stays.
    if (ship.interiorLevel.empty()) return false;
    // The screen materials show the screens' textures, which must exist first.
    if (world.solarSystem.graphics()) {
        view.screens.ensureTextures();
        prepareInteriorDrawState(state.draw);
    }
    InteriorReadOptions options;
    // Slots 0 to 2 take the three cockpit screen textures and slot 3 the panel's, so the
    // interior's screen materials bind to them.
    for (size_t i = 0; i < 3; ++i) options.screens[i] = TextureHandle(view.screens.textures[i]);
    options.screens[3] = state.draw.panel.texture;
    options.parentShipModel = parentModel;
    options.startAtExit = startAtExit;
    options.connected = world.mpJoined;
    options.platformListPath.clear();  // the editor's list; playing never writes it
    world.interior.modelCache.graphics = world.solarSystem.graphics();
    const std::string path = "Levels/" + ship.interiorLevel;
    // On failure the cockpit record below is not written, so loaded keeps whatever value the
    // caller left it.
    if (!readInterior(world.interior, path, options, &world.player.body)) {
        world.addMessage("Missing interior " + path);
        return false;
    }
    // The hand weapons' models join the interior's cache, which the read
    // has just emptied.
    cacheHandWeaponModels(world.interior, world.player.body);
    if (world.solarSystem.graphics()) {
        prepareInteriorWeapons(state.draw, world.player.body.handWeapons);
        prepareInteriorEnemies(state.draw, world.interior);
    }
    // Re-applies, through placeAt, the position the read gave the body.
    world.player.body.placeAt(world.player.body.position);
    // The address, id and level path set here are what interiorBelongsTo compares; loaded is set
    // last, after every step that can fail.
    state.ship = &ship;
    state.shipId = ship.shipId;
    state.levelPath = world.solarSystem.levelPath;
    state.loaded = true;
    return true;
}

// Address, id and level path must all match, so a different ship at the same address, or the same
// ship in another level, does not count.
bool interiorBelongsTo(const GameWorld& world, const Ship& ship) {
    const CockpitInterior& state = world.spaceView.cockpit;
    return state.loaded && state.ship == &ship && state.shipId == ship.shipId &&
           state.levelPath == world.solarSystem.levelPath;
}

bool loadCockpitInterior(GameWorld& world, Ship& ship) {
    if (interiorBelongsTo(world, ship)) return true;
    CockpitInterior& state = world.spaceView.cockpit;
    // Fields that match while loaded is false mean an earlier call recorded this ship and its read
    // failed; returning false here stops the file from being read again each frame.
    if (state.ship == &ship && state.shipId == ship.shipId && state.levelPath == world.solarSystem.levelPath)
        return false;  // tried already: the ship has none
    // The ship is recorded before the read, so a failed read still leaves the marker that the
    // check above finds.
    state.loaded = false;
    state.ship = &ship;
    state.shipId = ship.shipId;
    state.levelPath = world.solarSystem.levelPath;
    // The ship's own model is the parent, and startAtExit is false, so the read puts the body at
    // the seat.
    if (!loadShipInterior(world, ship, ship.modelFile, false)) return false;
    sitAtSeat(world.player.body, world.interior, hasBerths(ship));
    return true;
}

SeatPose cockpitSeatPose(const GameWorld& world, const Ship& ship) {
    // Before the interior is read there is no body to follow, so the pose looks ahead from the
    // ship's origin.
    if (!interiorBelongsTo(world, ship)) return forwardSeatPose(ship);
    const Body& body = world.player.body;
    SeatPose pose;
    pose.eye = body.eyePosition + body.cameraOffset;
    pose.yaw = body.yaw;
    pose.pitch = body.pitch;
    pose.yawOffset = body.yawOffset;
    pose.pitchOffset = body.pitchOffset;
    return pose;
}

void drawCockpitPanel(GameWorld& world) {
    const Ship* ship = world.player.ship;
    CockpitInterior& state = world.spaceView.cockpit;
    // Nothing is drawn when the player is in no ship, the interior belongs to another ship, or the
    // panel has not changed.
    if (ship == nullptr || !interiorBelongsTo(world, *ship) || !panelNeedsDrawing(world.interior, state.draw.panel)) return;
    renderPanel(world.interior, state.draw.panel, world.viewportWidth, world.viewportHeight, &world.menus.roster);
}

bool drawCockpitPass(GameWorld& world, Ship& ship, float fov) {
    SpaceViewState& state = world.spaceView;
    if (!interiorBelongsTo(world, ship)) return false;
    setPerspective(fov, world.viewportWidth, world.viewportHeight, kCockpitNear, kCockpitFar);
    const CameraView view = seatViewInInterior(ship, state.seat, world.pointer.MouseType, state.look);
    applyCameraView(view);
    // The cockpit sways about the eye against the steady space scene.
    const Vector3& e = view.eye;
    const Vector3& lean = state.lean;
    // Translating to the eye and back makes the sway turn about the eye. The 180° turns about y on
    // either side reverse the sense of the z and x rotations, so the net sway is -lean.y about z,
    // lean.x about y and lean.z about x.
    glTranslatef(e.x, e.y, e.z);
    glRotatef(180.0f, 0, 1, 0);
    glRotatef(lean.y, 0, 0, 1);
    glRotatef(lean.x, 0, 1, 0);
    glRotatef(-lean.z, 1, 0, 0);
    glRotatef(-180.0f, 0, 1, 0);
    glTranslatef(-e.x, -e.y, -e.z);
    InteriorView interiorView;
    interiorView.eye = view.eye;
    interiorView.viewDirection = normalised(view.target - view.eye);
    // Occlusion queries are used only when the process setting is non-zero.
    interiorView.queriesEnabled = processSettings.useOcclusionQuery != 0;
    // The flashlight is never lit while piloting, even when the player has it on.
    interiorView.flashlightOn = world.player.flashlight && world.player.activity != Piloting;
    const Body& body = world.player.body;
    interiorView.weapons = body.handWeapons;
    const size_t held = static_cast<size_t>(body.currentWeapon);
    // The held weapon is set only when the player is out of the pilot seat and the index is inside
    // the weapon array; otherwise InteriorView keeps its default.
    if (world.player.activity != Piloting && held < body.handWeapons.size()) {
        interiorView.heldWeapon = &body.handWeapons[held];
        interiorView.weaponMotion = &body.weaponMotion;
    }
    const std::vector<AvatarPose> avatars = remoteAvatarPoses(world);
    interiorView.avatars = avatars;
    // The hand weapon is drawn after the interior and the docked ships.
    drawInteriorPlay(world.interior, state.cockpit.draw, interiorView);
    drawShipsDockedInside(world.solarSystem, ship);
    drawInteriorHandWeapon(world.interior, state.cockpit.draw, interiorView);
    return true;
}
