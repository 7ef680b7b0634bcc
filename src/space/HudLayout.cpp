/*
 * Works out, without any drawing, what the flight HUD and the cockpit status screens show and
 * where. Status screens are built for the player's ship and its target: each line has a text, a
 * height and a colour, and the screen also gets ring and wireframe colours. The overlay squares
 * are sized from the window height. flightHudLabels places the notice and the docking prompt
 * through hudTextPlaces and, when the screens are laid over the corners, maps each status line
 * into its square. labelBox and overlap then let a caller measure those labels with a font and
 * test them against each other.
 */
#include "space/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/TextLayout.h"
#include "space/CockpitScreens.h"
#include "space/Ship.h"

namespace {

// Heights of the status lines in screen units from the screen's centre: shields and hull above it,
// laser and missiles below it.
constexpr float kShieldLineY = 45.0f;
constexpr float kHullLineY = 35.0f;
constexpr float kLaserLineY = -30.0f;
constexpr float kMissileLineY = -42.0f;
constexpr float kWireLength = 80.0f;
// The missile count that shows fully green; ratioColour clamps larger counts to green.
constexpr float kFullMissiles = 4.0f;
constexpr float kCrosshairFade = 1.1f;
constexpr float kCrosshairOpaque = 0.5f;
constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kHudMargin = 10.0f;  // pixels between the HUD's texts and the window's edge or a screen
constexpr float kScreenCentre = kScreenSize / 2.0f;

// A zero or negative maximum gives 0 instead of dividing by it, so an empty meter reads red.
float ratio(float value, float maximum) { return maximum > 0 ? value / maximum : 0.0f; }

// The format must take exactly one int; snprintf truncates any result past 63 characters.
std::string formatted(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The shield line and ring appear only when the ship has shields, while the hull line always
// appears. For a model 40 units long, wireScale is 80 / 40 = 2. Without a model, or with a zero
// length, wireScale is 0 and no wireframe is drawn.
void armourLines(StatusScreen& screen, const Ship& ship) {
    const float shieldRatio = ratio(static_cast<float>(ship.shield), static_cast<float>(ship.maxShield));
    const float hullRatio = ratio(static_cast<float>(ship.hull), static_cast<float>(ship.maxHull));
    if (ship.maxShield > 0) {
        screen.lines.push_back({formatted("SHIELDS %d", ship.shield), kShieldLineY, ratioColour(shieldRatio)});
        screen.shieldRing = true;
        screen.ringColour = ratioColour(shieldRatio);
    }
    screen.lines.push_back({formatted("HULL       %d", ship.hull), kHullLineY, ratioColour(hullRatio)});
    screen.hullColour = ratioColour(hullRatio);
    const float length = ship.boundsMax.z - ship.boundsMin.z;
    screen.wireScale = ship.model != nullptr && length > 0 ? kWireLength / length : 0.0f;
}

}  // namespace

Vector3 ratioColour(float r) {
    // A NaN or infinite ratio counts as 0 (red). For example, r = 0.25 gives (0.75, 0.25, 0).
    r = std::clamp(std::isfinite(r) ? r : 0.0f, 0.0f, 1.0f);
    return {1 - r, r, 0};
}

StatusScreen shipStatusScreen(const Ship& ship, const LaserCharge& laser) {
    StatusScreen screen;
    armourLines(screen, ship);
    // Only ships with guns get the laser and missile lines. The text truncates the charge, so 49.8
    // shows 49, but the colour uses the exact ratio.
    if (!ship.guns.empty()) {
        const float c = ratio(laser.charge, laser.maxCharge);
        screen.lines.push_back({formatted("LASER     %d", static_cast<int>(laser.charge)), kLaserLineY, ratioColour(c)});
        // Two missiles give 2 / 4 = 0.5, which is the colour (0.5, 0.5, 0).
        const float n = static_cast<float>(ship.missilesLeft) / kFullMissiles;
        screen.lines.push_back({formatted("MISSILE     %d", ship.missilesLeft), kMissileLineY, ratioColour(n)});
    }
    return screen;
}

StatusScreen targetStatusScreen(const Ship& target) {
    StatusScreen screen;
    armourLines(screen, target);
    return screen;
}

CockpitOverlayLayout cockpitOverlayLayout(int width, int height) {
    // In a 650-pixel-high window the small squares are 130 pixels and the radar 200 pixels. The
    // ship screen sits top-left, the target top-right and the radar at the bottom-left origin.
    const float unit = static_cast<float>(height) / 650.0f;  // the overlay's pixel scale
    const float small = 100 * 1.3f * unit, large = 100 * 2.0f * unit;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {{0, h - small, small}, {w - small, h - small, small}, {0, 0, large}};
}

std::vector<Vector3> circleStrip(float radius, int stepDegrees) {
    std::vector<Vector3> points;
    // A step below 1 would loop forever, so it is raised to 1. Angle 360 is included so the strip
    // closes; a step of 10 gives 37 points.
    stepDegrees = std::max(stepDegrees, 1);
    for (int a = 0; a <= 360; a += stepDegrees) {
        const float t = static_cast<float>(a) * kDegrees;
        points.push_back({radius * std::sin(t), radius * std::cos(t), 0});
    }
    return points;
}

Vector3 crosshairCentre(int mouseType, float noseX, float noseY) {
    // Only mouse type 1 follows the nose mark; every other type keeps the crosshair dead ahead.
    return mouseType == 1 ? Vector3{noseX, noseY, -1} : Vector3{0, 0, -1};
}

std::vector<Vector3> pointerChevrons(float x, float y) {
    return {{x - 0.005f, y + 0.015f, -1}, {x - 0.02f, y, -1}, {x - 0.005f, y - 0.015f, -1},
            {x + 0.005f, y + 0.015f, -1}, {x + 0.02f, y, -1}, {x + 0.005f, y - 0.015f, -1}};
}

// The notice is shown for ticks 0-7, hidden for 8-15, and so on up to 56-59. It is hidden for
// negative ticks and from 60 on.
bool noticeVisible(int ticks) { return ticks >= 0 && ticks < kNoticeTicks && (ticks / kNoticeBlink) % 2 == 0; }

float crosshairAlphaStep(float alpha, bool analogSteering) {
    // Moves the opacity through approach, towards kCrosshairOpaque while analog steering is on and
    // towards 0 while it is off.
    return approach(alpha, analogSteering ? kCrosshairOpaque : 0.0f, kCrosshairFade);
}

const char* dockPromptText(DockPrompt prompt) {
    switch (prompt) {
        // The run of spaces leaves the gap where the shift-key texture is drawn.
        case DockPrompt::Dock: return "PRESS     TO DOCK SHIP";
        case DockPrompt::Undock: return "PRESS     TO UNDOCK SHIP";
        case DockPrompt::None: break;
    }
    // None gives an empty string, never null, so callers can always use the result as text.
    return "";
}

HudTextPlaces hudTextPlaces(int width, int height, float lineHeight) {
    const CockpitOverlayLayout squares = cockpitOverlayLayout(width, height);
    const float h = static_cast<float>(height);
    const float textHeight = lineHeight * kHudTextScale;
    HudTextPlaces places;
    places.noticeX = kHudMargin;
    // In a 650-pixel window this is 650 - 130 - 10 = 510, just under the ship screen's square.
    places.noticeY = h - squares.shipStatus.size - kHudMargin;
    places.promptX = kHudMargin;
    // The prompt clears the taller of the radar square and the dashboard. In a 650-pixel window
    // that is max(200, 234) + 10, plus one scaled text height, because glyphs hang below the pen.
    places.promptY = std::max(squares.radar.size, kCockpitDashShare * h) + kHudMargin + textHeight;
    return places;
}

namespace {

// A screen's lines where the screen's square lies over the window.
void screenLabels(std::vector<HudLabel>& out, const StatusScreen& screen, const ScreenSquare& square) {
    // k converts screen units to the square's pixels, so each line keeps the same place relative
    // to the square at any window size.
    const float k = square.size / static_cast<float>(kScreenSize);
    for (const HudText& line : screen.lines)
        out.push_back({line.text, square.x + (kScreenCentre + kScreenTextX) * k,
                       square.y + (kScreenCentre + line.yOffset) * k, kScreenTextScale * k});
}

}  // namespace

std::vector<HudLabel> flightHudLabels(int width, int height, float lineHeight, const std::string& notice,
                                      DockPrompt prompt, bool overlay, const StatusScreen& shipScreen,
                                      const StatusScreen& targetScreen) {
    const HudTextPlaces places = hudTextPlaces(width, height, lineHeight);
    std::vector<HudLabel> labels;
    // Only an empty notice is skipped here; the blinking is left to the caller through
    // noticeVisible.
    if (!notice.empty()) labels.push_back({notice, places.noticeX, places.noticeY, kHudTextScale});
    if (prompt != DockPrompt::None)
        labels.push_back({dockPromptText(prompt), places.promptX, places.promptY, kHudTextScale});
    if (overlay) {
        const CockpitOverlayLayout squares = cockpitOverlayLayout(width, height);
        screenLabels(labels, shipScreen, squares.shipStatus);
        screenLabels(labels, targetScreen, squares.target);
    }
    return labels;
}

bool overlap(const TextBox& a, const TextBox& b) {
    // The comparisons are strict, so boxes that only share an edge do not count as overlapping.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TextBox labelBox(const BitmapFont& font, const HudLabel& label) {
    // The box starts at the pen point, so it includes the pen even for empty text. It then grows
    // to every glyph corner, scaled from font units.
    TextBox box{label.x, label.y, label.x, label.y};
    forEachGlyphQuad(font, label.text.c_str(), 0, 0, 0, [&](const GlyphQuad& quad) {
        for (const QuadCorner& c : quad.corners) {
            box.left = std::min(box.left, label.x + c.x * label.scale);
            box.right = std::max(box.right, label.x + c.x * label.scale);
            box.bottom = std::min(box.bottom, label.y + c.y * label.scale);
            box.top = std::max(box.top, label.y + c.y * label.scale);
        }
    });
    return box;
}
