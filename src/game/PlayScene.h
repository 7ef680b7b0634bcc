#pragma once
// The space level as the play view and the title screen show it: the
// cameras, the frame lighting, the ships, the cockpit screens and the
// flight HUD.
#include <cstdint>

#include "space/CameraDraw.h"
#include "space/CameraRig.h"
#include "space/CockpitScreens.h"

class GameWorld;
class Ship;
class SolarSystem;

// What the space view keeps from frame to frame.
struct SpaceViewState {
    LookAngles look;
    float crosshairAlpha = 0.5f;
    Vector3 lean;  // degrees: the cockpit and the chased ship sway by it
    bool headlight = false;
    AimResult aim;
    CockpitScreens screens;
    uint32_t shiftKeyTexture = 0;
};

SpaceViewState& spaceViewState();

// The frame lighting and the level's ships under the current camera: every
// ship but the player's and the dying ones, then the dying ones, then the
// player's own when drawPlayerShip.
void drawSpaceLevel(SolarSystem& level, Ship* playerShip, bool drawPlayerShip, bool headlight,
                    const CameraView& view, const Vector3& lean = {});

// The play view's 3D scene and the flight HUD (nothing without a ship).
void drawPlayScene(GameWorld& world);
// The intro level drifting past behind the title menu.
void drawTitleScene(GameWorld& world);
