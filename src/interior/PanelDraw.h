#pragma once
// The terminal's screen: the log page drawn off screen and copied into the
// panel texture, which the interior's models show as their fourth screen.
#include <cstdint>

#include "render/BitmapFont.h"
#include "render/Texture.h"

class ShipInterior;

inline constexpr int kPanelSize = 512;  // pixels of the panel texture, each way

struct PanelDrawState {
    TextureHandle texture;  // from "Textures/cloudWhite.png" until the first drawing
    BitmapFont font;        // "Textures/whiterabbit"
    // A 512 x 512 off-screen target, so the panel is whole in a window of any
    // size; 0 where the driver has no framebuffer objects (the back buffer
    // is used then).
    uint32_t framebuffer = 0;
    uint32_t colourBuffer = 0;
    // The interior's panelVersion the texture shows.
    bool drawn = false;
    uint32_t drawnVersion = 0;
};

// Loads the texture and the font and makes the off-screen target, each
// unless it exists (GL context current).
void preparePanelDrawState(PanelDrawState& state);
// Whether the texture is behind the panel's state.
bool panelNeedsDrawing(const ShipInterior& interior, const PanelDrawState& state);
// Draws the panel (the log page; the shop is not drawn yet) into the
// texture. window: the size of the back buffer, used only without the
// off-screen target. GL state, matrices and the framebuffer binding are as
// before afterwards.
void renderPanel(const ShipInterior& interior, PanelDrawState& state, int windowWidth, int windowHeight);
