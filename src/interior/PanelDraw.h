#pragma once
// The terminal's screen: the log page or the ship shop drawn off screen and
// copied into the panel texture, which the interior's models show as their
// fourth screen.
#include <cstdint>

#include "render/BitmapFont.h"
#include "render/Texture.h"

class ShipInterior;
struct CharacterRoster;

inline constexpr int kPanelSize = 512;  // pixels of the panel texture, each way

struct PanelDrawState {
    TextureHandle texture;  // from "Textures/cloudWhite.png" until the first drawing
    BitmapFont font;        // "Textures/whiterabbit"
    TextureHandle glow;     // "Textures/BigGlow3.bmp": the shop's bars
    // A 512 x 512 off-screen target, so the panel is whole in a window of any
    // size; 0 where the driver has no framebuffer objects (the back buffer
    // is used then).
    uint32_t framebuffer = 0;
    uint32_t colourBuffer = 0;
    // The interior's panelVersion (and, in the shop, whose model turns and
    // entry blinks, its panelTicks) the texture shows.
    bool drawn = false;
    uint32_t drawnVersion = 0;
    int drawnTicks = 0;
};

// Loads the textures and the font and makes the off-screen target, each
// unless it exists (GL context current).
void preparePanelDrawState(PanelDrawState& state);
// Whether the texture is behind the panel's state: after every key and
// load, and in the shop every tick while the first panel was seen in its
// last occlusion query.
bool panelNeedsDrawing(const ShipInterior& interior, const PanelDrawState& state);
// Draws the panel (the log page, or the shop for the characters in roster,
// which may be null) into the texture. window: the size of the back buffer,
// used only without the off-screen target. GL state, matrices and the
// framebuffer binding are as before afterwards.
void renderPanel(const ShipInterior& interior, PanelDrawState& state, int windowWidth, int windowHeight,
                 const CharacterRoster* roster = nullptr);
