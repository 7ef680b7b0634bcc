// Composing the space view: screens, camera, lighting, ships, cockpit and HUD.
#include <GL/glew.h>

#include <vector>

#include "game/CockpitPass.h"
#include "interior/OnFootHudDraw.h"
#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "space/ExplosionDraw.h"
#include "space/LaserDraw.h"
#include "space/MissileDraw.h"
#include "space/ShipOcclusionDraw.h"
#include "space/SpaceBillboard.h"
#include "space/TargetMarkersDraw.h"
#include "render/Lighting.h"
#include "render/RendererSetup.h"
#include "space/HudDraw.h"
#include "space/ShieldFlashDraw.h"
#include "world/LevelLightsDraw.h"
#include "space/SceneryDraw.h"
#include "space/SkyAmbient.h"
#include "space/SolarSystem.h"
#include "render/SpaceScenery.h"

namespace {

// While the player's ship is dying, the far plane comes in from 20000 to this, so only nearer
// geometry is drawn around the explosion.
constexpr float kDyingFar = 5000.0f;
// The flight HUD is drawn under this tighter projection, which is set after the scene and the
// cockpit are done.
constexpr float kCockpitNear = 0.1f, kCockpitFar = 500.0f;
constexpr float kTitleFar = 5000.0f;

// Drives light 0 as a spotlight from the ship's position along its forward axis; a fourth position
// component of 1 makes it positional. With no ship or the switch off, light 0 is simply turned
// off.
void applyHeadlight(const Ship* ship, bool on) {
    if (ship == nullptr || !on) {
        setLightSwitch(0, false);
        return;
    }
    const GLfloat direction[3] = {ship->forward.x, ship->forward.y, ship->forward.z};
    const GLfloat diffuse[4] = {1, 1, 1, 1};
    const GLfloat position[4] = {ship->position.x, ship->position.y, ship->position.z, 1};
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    setLightSwitch(0, true);
}

// The chased ship banks into turns: the lean turns it in its own frame.
void drawLeaning(Ship& ship, ObjModel* flame, const Vector3& lean) {
    // The transpose of the model frame serves as its inverse while the frame is a rotation; the
    // lean rotations sit between the two, so they turn the ship about its own axes around its
    // position.
    float frame[16];
    ship.modelMatrix(frame);
    float inverse[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inverse[c * 4 + r] = frame[r * 4 + c];
    glPushMatrix();
    glTranslatef(ship.position.x, ship.position.y, ship.position.z);
    glMultMatrixf(frame);
    // Roll is doubled against the other two: a lean of (3, 1, 5) rolls 10 degrees, yaws 3 about y
    // and pitches 1 about x.
    glRotatef(2 * lean.z, 0, 0, 1);
    glRotatef(lean.x, 0, 1, 0);
    glRotatef(lean.y, 1, 0, 0);
    glMultMatrixf(inverse);
    glTranslatef(-ship.position.x, -ship.position.y, -ship.position.z);
    ship.draw(flame);
    glPopMatrix();
}

}  // namespace

void drawSpaceLevel(SolarSystem& level, Ship* playerShip, bool drawPlayerShip, bool headlight,
                    const CameraView& view, const Vector3& lean) {
    drawSpaceBackground(level);
    const SpaceScenery& scenery = sceneryOf(level);
    applyHeadlight(playerShip, headlight);
    // Placed lights take the eye and the unit view direction; the sun counts only when useSun is
    // nonzero.
    applyPlacedLights(level, view.eye, normalised(view.target - view.eye), level.useSun != 0);
    // Ships turned away from the sun still show their shape in the sky's glow.
    std::vector<Vector3> nebulaColours;
    for (const auto& nebula : level.nebulae) nebulaColours.push_back(nebula->colour);
    setSceneAmbient(skyAmbient(scenery.skySet(), nebulaColours));
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    useLightingProgram(true);
    ObjModel* flame = level.modelCache.find(kExhaustModel);
    // Living ships other than the player's come first, each with its missiles, under the lighting
    // program.
    for (const auto& ship : level.ships)
        if (ship.get() != playerShip && ship->deathTimer <= 0) {
            ship->draw(flame);
            drawMissiles(*ship, flame, scenery);
        }
    // Wrecks: their explosions, and missiles they fired before they died.
    for (const auto& ship : level.ships)
        if (ship.get() != playerShip && ship->deathTimer > 0) {
            drawExplosion(*ship, scenery);
            drawMissiles(*ship, flame, scenery);
        }
    // The player's hull, or its explosion, appears only when the caller asks for it, as the chase
    // camera does; its missiles are drawn either way.
    if (drawPlayerShip && playerShip != nullptr) {
        if (playerShip->deathTimer > 0) drawExplosion(*playerShip, scenery);
        else drawLeaning(*playerShip, flame, lean);
    }
    if (playerShip != nullptr) drawMissiles(*playerShip, flame, scenery);
    glEnable(GL_TEXTURE_2D);
    for (const auto& billboard : level.billboards) billboard->drawBillboard();
    // With the whole scene's depth in place, each ship counts what of it shows.
    useLightingProgram(false);
    renewShipQueries(level, playerShip);
    useLightingProgram(true);
    drawLevelNebulae(level);
    // Every ship's bolts and shield flashes; they glow by themselves, so no
    // lighting program. The player's own bubble only shows from outside.
    useLightingProgram(false);
    for (const auto& ship : level.ships)
        if (ship.get() != playerShip || drawPlayerShip) drawShieldFlash(*ship);
    for (const auto& ship : level.ships) drawShipBolts(*ship);
    useLightingProgram(false);
    glDisable(GL_LIGHTING);
    drawLevelLensFlare(level);
    setSceneAmbient({kGlobalAmbient, kGlobalAmbient, kGlobalAmbient});  // the cockpit keeps its own light
}

namespace {

// Fills the on-foot HUD from the world and from the prompts the frame step left in the view state,
// so drawing recomputes nothing.
void drawOnFootOverlay(const GameWorld& world, float fov) {
    const SpaceViewState& state = world.spaceView;
    OnFootHud hud;
    hud.width = world.viewportWidth;
    hud.height = world.viewportHeight;
    hud.fov = fov;
    hud.prompts = state.prompts;
    hud.atTerminal = world.player.activity == AtTerminal;
    hud.health = world.player.body.health;
    hud.shield = world.player.body.shield;
    hud.font = &world.art.textFont;
    hud.tabKeyTexture = state.tabKeyTexture;
    hud.shiftKeyTexture = state.shiftKeyTexture;
    hud.healthBarTexture = state.healthBarTexture;
    hud.shieldBarTexture = state.shieldBarTexture;
    drawOnFootHud(hud);
}

}  // namespace

void drawPlayScene(GameWorld& world) {
    Ship* ship = world.player.ship;
    SolarSystem& level = world.solarSystem;
    if (ship == nullptr || !level.containsShip(ship)) return;
    SpaceViewState& state = world.spaceView;
    const int W = world.viewportWidth, H = world.viewportHeight;
    const bool piloting = world.player.activity == Piloting;
    const bool dying = ship->deathTimer > 0;

    drawCockpitPanel(world);
    // The screens borrow the back buffer before the scene is drawn.
    if (state.screensInView)
        state.screens.render(*ship, level.ships, world.art.textFont, W, H, firstLaserCharge(*ship),
                             RadarSettings{RadarSettings{}.fov, level.globalRange, false});
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float fov = spaceFieldOfView(world.FOV, world.pointer.zoomHeld);
    setPerspective(fov, W, H, kSpaceNearPlane, dying ? kDyingFar : kSpaceFarPlane);
    const bool chase = usesChaseCamera(world.CameraMode, piloting);
    // The mode and the activity pick the chase camera; otherwise the eye is the seat view built
    // from the seat and look angles the frame step stored.
    const CameraView view = chase ? applyChaseCamera(*ship, chaseDirection(*ship, world.pointer.MouseType, state.look))
                                  : playSeatView(world, *ship);
    if (!chase) applyCameraView(view);
    // Passing chase as drawPlayerShip shows the player's own hull only from behind, never from the
    // seat.
    drawSpaceLevel(level, ship, chase, world.player.headlight, view, state.lean);
    if (piloting) drawLevelDust(level);
    const NoseMark aim = lookModeNoseMark(*ship, world.pointer.MouseType);

    // Clearing depth lets the cockpit interior and the HUD draw over the scene whatever the
    // scene's depth.
    glClear(GL_DEPTH_BUFFER_BIT);
    // Without an interior to show them on, the screens go over the corners.
    if (!drawsInterior(world.CameraMode, piloting) || !drawCockpitPass(world, *ship, fov))
        state.screens.drawOverlay(W, H);
    // On foot the frame ends with the walking overlay: no target markers and no flight HUD.
    if (!piloting) {
        drawOnFootOverlay(world, fov);
        return;
    }
    drawTargetMarkers(level, world.art.textFont, W, H);

    FlightHud hud;
    hud.width = W;
    hud.height = H;
    hud.mouseType = world.pointer.MouseType;
    hud.noseX = aim.noseX;
    hud.noseY = aim.noseY;
    hud.pointerX = level.camera.pointerX;
    hud.pointerY = level.camera.pointerY;
    hud.crosshairAlpha = state.crosshairAlpha;
    hud.notice = world.NoticeText.text;
    hud.noticeTicks = world.NoticeText.timer;
    hud.dockPrompt = dockPromptFor(level, *ship);
    hud.font = &world.art.textFont;
    // The shift key picture goes to the HUD only when there is a dock or undock prompt to show.
    if (hud.dockPrompt != DockPrompt::None) hud.shiftKeyTexture = state.shiftKeyTexture;
    setPerspective(fov, W, H, kCockpitNear, kCockpitFar);
    drawFlightHud(hud);
}

// Keeps the player's ship only while the level still holds it, else the eye sits at the origin
// looking along +z. The view uses the forward seat with no look angles or shake; the ship is never
// drawn and its headlight stays off.
void drawTitleScene(GameWorld& world) {
    SolarSystem& level = world.solarSystem;
    Ship* own = world.player.ship;
    if (own != nullptr && !level.containsShip(own)) own = nullptr;
    const CameraView view = own != nullptr ? seatView(*own, forwardSeatPose(*own), world.pointer.MouseType, {}, 0, {})
                                           : CameraView{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    setPerspective(world.FOV, world.viewportWidth, world.viewportHeight, 1, kTitleFar);
    applyCameraView(view);
    drawSpaceLevel(level, own, false, false, view);
}
