#pragma once
// The 2D flight overlay drawn over the space view while piloting.
#include <string>

#include "space/HudLayout.h"

struct BitmapFont;

struct FlightHud {
    int width = 0, height = 0;   // window pixels
    int mouseType = 1;
    float noseX = 0.0f, noseY = 0.0f;        // look mode's crosshair, one unit ahead
    float pointerX = 0.0f, pointerY = 0.0f;  // the pointer mark, one unit ahead
    float crosshairAlpha = 0.5f;
    bool missileHoming = false;  // a missile homes on the player's ship
    std::string notice;
    int noticeTicks = kNoticeTicks;  // since the notice was set
    DockPrompt dockPrompt = DockPrompt::None;
    const BitmapFont* font = nullptr;
    uint32_t shiftKeyTexture = 0;  // drawn in the gap of the docking prompt
};

// Under the current projection (the space view's): crosshair, pointer mark,
// notice line and docking prompt.
void drawFlightHud(const FlightHud& hud);
