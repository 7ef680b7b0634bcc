#pragma once
// The space level as the play view and the title screen show it: the
// cameras, the frame lighting, the ships, the cockpit screens and the
// flight HUD. The frame step works out what changes once per drawn frame;
// drawing only reads it.
#include <cstdint>
#include <string>

#include "interior/InteriorDraw.h"
#include "interior/OnFootPrompts.h"
#include "space/CameraDraw.h"
#include "space/CameraRig.h"
#include "space/CockpitScreens.h"
#include "space/HudLayout.h"

class GameWorld;
class Ship;
class SolarSystem;

// The interior read for the cockpit, and whose it is: a ship of a later
// level may reuse the address.
struct CockpitInterior {
    const Ship* ship = nullptr;
    int16_t shipId = 0;
    std::string levelPath;
    bool loaded = false;
    InteriorDrawState draw;
};

// What the space view keeps from frame to frame.
struct SpaceViewState {
    LookAngles look;
    float crosshairAlpha = 0.5f;
    Vector3 lean;     // degrees: the cockpit and the chased ship sway by it
    SeatPose seat;    // this frame's seat, for the seat view
    CockpitScreens screens;
    // Whether this frame's view shows the screens: always from the seat, on
    // foot only where a console with a screen is in sight.
    bool screensInView = true;
    uint32_t shiftKeyTexture = 0;
    CockpitInterior cockpit;
    // On foot: this frame's prompts and the overlay's pictures.
    std::vector<OnFootPrompt> prompts;
    uint32_t tabKeyTexture = 0, healthBarTexture = 0, shieldBarTexture = 0;

    // Forgets the GL names of a context that is gone and the interior read
    // with them (a new level, a lost context).
    void forgetGl();
};

// The "dock" or "undock" prompt the HUD shows for the piloted ship.
DockPrompt dockPromptFor(const SolarSystem& level, const Ship& ship);
// The seat view of this frame, from the seat the frame step chose.
CameraView playSeatView(const GameWorld& world, const Ship& ship);

// The space view's lens: what is drawn, and what the targeting scan sees.
inline constexpr float kSpaceNearPlane = 1.0f, kSpaceFarPlane = 20000.0f;

// Once per drawn frame of the play view: the guns' recharge, the cockpit's
// interior, the seat and the eye, the cross-hair's fade.
void stepPlayScene(GameWorld& world);
// Once per drawn frame of the title screen: the intro ships drift.
void stepTitleScene(GameWorld& world);

// The frame lighting and the level's ships under the current camera: every
// ship but the player's and the dying ones, then the dying ones, then the
// player's own when drawPlayerShip.
void drawSpaceLevel(SolarSystem& level, Ship* playerShip, bool drawPlayerShip, bool headlight,
                    const CameraView& view, const Vector3& lean = {});

// The play view's 3D scene and the flight HUD (nothing without a ship).
void drawPlayScene(GameWorld& world);
// The intro level drifting past behind the title menu.
void drawTitleScene(GameWorld& world);
