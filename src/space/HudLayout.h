#pragma once
// What the flight HUD and the cockpit status screens show and where: texts,
// colours and positions, decided without GL. HudDraw.h and
// CockpitScreens.h draw them.
#include <string>
#include <vector>

#include "math/Vector3.h"

class Ship;
struct BitmapFont;

// A text line of a status screen, at the window's vertical centre + yOffset.
struct HudText {
    std::string text;
    float yOffset = 0.0f;
    Vector3 colour;
    bool operator==(const HudText&) const = default;
};

struct StatusScreen {
    std::vector<HudText> lines;
    bool shieldRing = false;
    Vector3 ringColour;  // by the shield ratio
    Vector3 hullColour;  // the side wireframe, by the hull ratio
    float wireScale = 0.0f;  // 80 / model length along z; 0 draws no wireframe
    bool operator==(const StatusScreen&) const = default;
};

// The laser whose charge the ship screen shows.
struct LaserCharge {
    float charge = 0.0f;
    float maxCharge = 0.0f;
};

inline constexpr float kShieldRingWidth = 48.0f;
inline constexpr float kShieldRingHeight = 22.0f;
inline constexpr float kTargetScreenDrop = 15.0f;  // the target's ring and wireframe sit this far below centre
inline constexpr int kNoticeTicks = 60;
inline constexpr int kNoticeBlink = 8;

// (1 - r, r, 0) with r clamped to 0..1; red when empty, green when full.
Vector3 ratioColour(float ratio);
// The player's ship screen: shields, hull, and laser and missiles when it has guns.
StatusScreen shipStatusScreen(const Ship& ship, const LaserCharge& laser);
// The target screen: shields and hull only.
StatusScreen targetStatusScreen(const Ship& target);

// A square laid over the window, in pixels from the bottom-left corner.
struct ScreenSquare {
    float x = 0.0f, y = 0.0f, size = 0.0f;
};
struct CockpitOverlayLayout {
    ScreenSquare shipStatus, target, radar;
};
// The three screens over the window corners when the interior is not drawn.
CockpitOverlayLayout cockpitOverlayLayout(int width, int height);

// Points of a line strip around a circle: (r sin a, r cos a), a = 0..360 degrees.
std::vector<Vector3> circleStrip(float radius, int stepDegrees);
// The crosshair's centre on the plane one unit ahead: the nose mark in look mode.
Vector3 crosshairCentre(int mouseType, float noseX, float noseY);
// The pointer's two chevrons "<" and ">", three points each, around (x, y, -1).
std::vector<Vector3> pointerChevrons(float x, float y);
// Whether the notice line shows this tick (for 60 ticks, blinking every 8).
bool noticeVisible(int ticksSinceSet);
// Crosshair opacity one frame on: fades out while analog steering is off.
float crosshairAlphaStep(float alpha, bool analogSteering);

enum class DockPrompt { None, Dock, Undock };
const char* dockPromptText(DockPrompt prompt);

// Text lines of the status screens, in the screen's own pixels around its centre.
inline constexpr float kScreenTextX = -60.0f;
inline constexpr float kScreenTextScale = 8.0f;
inline constexpr float kHudTextScale = 10.0f;  // the notice and the docking prompt
// The seat view's dashboard with its three screens fills the window's
// bottom up to about this share of its height (the cockpit is drawn with
// the vertical field of view, so the share holds at any width).
inline constexpr float kCockpitDashShare = 0.36f;

// One text of the flight HUD in window pixels from the bottom-left corner:
// the pen at (x, y), glyphs hanging below it, scaled from font units.
struct HudLabel {
    std::string text;
    float x = 0.0f, y = 0.0f, scale = 1.0f;
};

// Where the notice line and the docking prompt go. The notice sits at the
// top left under the ship screen's square, the prompt at the lower left
// above the dashboard and the radar square, so neither covers a screen's
// lines in any camera. lineHeight: the font's glyph height in font units.
struct HudTextPlaces {
    float noticeX = 0.0f, noticeY = 0.0f;
    float promptX = 0.0f, promptY = 0.0f;
};
HudTextPlaces hudTextPlaces(int width, int height, float lineHeight);

// Every text the flight HUD lays out this frame: the notice (when not
// empty), the docking prompt (unless None) and, with the screens laid over
// the corners (overlay), the lines of the ship and target screens.
std::vector<HudLabel> flightHudLabels(int width, int height, float lineHeight, const std::string& notice,
                                      DockPrompt prompt, bool overlay, const StatusScreen& shipScreen,
                                      const StatusScreen& targetScreen);

// A box in window pixels.
struct TextBox {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};
bool overlap(const TextBox& a, const TextBox& b);
// What a label covers when drawn with the font.
TextBox labelBox(const BitmapFont& font, const HudLabel& label);
