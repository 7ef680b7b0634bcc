#include "space/HudLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "space/Ship.h"

namespace {

constexpr float kShieldLineY = 45.0f;
constexpr float kHullLineY = 35.0f;
constexpr float kLaserLineY = -30.0f;
constexpr float kMissileLineY = -42.0f;
constexpr float kWireLength = 80.0f;
constexpr float kFullMissiles = 4.0f;
constexpr float kCrosshairFade = 1.1f;
constexpr float kCrosshairOpaque = 0.5f;
constexpr float kDegrees = 3.14159265f / 180.0f;

float ratio(float value, float maximum) { return maximum > 0 ? value / maximum : 0.0f; }

std::string formatted(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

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
    r = std::clamp(std::isfinite(r) ? r : 0.0f, 0.0f, 1.0f);
    return {1 - r, r, 0};
}

StatusScreen shipStatusScreen(const Ship& ship, const LaserCharge& laser) {
    StatusScreen screen;
    armourLines(screen, ship);
    if (!ship.guns.empty()) {
        const float c = ratio(laser.charge, laser.maxCharge);
        screen.lines.push_back({formatted("LASER     %d", static_cast<int>(laser.charge)), kLaserLineY, ratioColour(c)});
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
    const float unit = static_cast<float>(height) / 650.0f;  // the overlay's pixel scale
    const float small = 100 * 1.3f * unit, large = 100 * 2.0f * unit;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {{0, h - small, small}, {w - small, h - small, small}, {0, 0, large}};
}

std::vector<Vector3> circleStrip(float radius, int stepDegrees) {
    std::vector<Vector3> points;
    stepDegrees = std::max(stepDegrees, 1);
    for (int a = 0; a <= 360; a += stepDegrees) {
        const float t = static_cast<float>(a) * kDegrees;
        points.push_back({radius * std::sin(t), radius * std::cos(t), 0});
    }
    return points;
}

Vector3 crosshairCentre(int mouseType, float noseX, float noseY) {
    return mouseType == 1 ? Vector3{noseX, noseY, -1} : Vector3{0, 0, -1};
}

std::vector<Vector3> pointerChevrons(float x, float y) {
    return {{x - 0.005f, y + 0.015f, -1}, {x - 0.02f, y, -1}, {x - 0.005f, y - 0.015f, -1},
            {x + 0.005f, y + 0.015f, -1}, {x + 0.02f, y, -1}, {x + 0.005f, y - 0.015f, -1}};
}

bool noticeVisible(int ticks) { return ticks >= 0 && ticks < kNoticeTicks && (ticks / kNoticeBlink) % 2 == 0; }

float crosshairAlphaStep(float alpha, bool analogSteering) {
    return approach(alpha, analogSteering ? kCrosshairOpaque : 0.0f, kCrosshairFade);
}

const char* dockPromptText(DockPrompt prompt) {
    switch (prompt) {
        case DockPrompt::Dock: return "PRESS     TO DOCK SHIP";
        case DockPrompt::Undock: return "PRESS     TO UNDOCK SHIP";
        case DockPrompt::None: break;
    }
    return "";
}
