#pragma once
// The cockpit's three status screens: drawn off-screen each frame into the
// back buffer, copied into textures, and shown either on the cockpit's
// screen materials or over the window corners.
#include <array>
#include <cstdint>

#include "space/HudLayout.h"
#include "space/Ship.h"

class Ship;
struct BitmapFont;

inline constexpr int kScreenSize = 128;  // pixels copied per screen

enum CockpitScreen { RadarScreen = 0, ShipScreen = 1, TargetScreen = 2 };

struct RadarSettings {
    float fov = 90.0f;  // the radar's lens, wide enough for the 40-unit ring
    int globalRange = 4000;
    bool lockComplete = false;  // the missile lock on the target is complete
};

class CockpitScreens {
public:
    // Texture names of the current GL context; created on first use with
    // their own 128 x 128 storage.
    std::array<uint32_t, 3> textures{};

    // Draws and copies the three screens, clearing the colour buffer after
    // each. ships: the level's ships (for the radar).
    template <typename Ships>
    void render(const Ship& player, const Ships& ships, const BitmapFont& font, int width, int height,
                const LaserCharge& laser, const RadarSettings& radar) {
        begin(width, height);
        // The status screens change only when what they show changes; the
        // radar moves every frame.
        renderStatus(ShipScreen, shipStatusScreen(player, laser), &player, font, width, height);
        if (player.target != nullptr)
            renderStatus(TargetScreen, targetStatusScreen(*player.target), player.target, font, width, height);
        else renderStatus(TargetScreen, StatusScreen{}, nullptr, font, width, height);
        drawRadarBase(player, width, height, radar.fov);
        for (const auto& ship : ships) drawRadarShip(player, *ship, radar);
        drawRadarRings();
        copy(RadarScreen, width, height);
        end();
    }

    // The screens over the window corners, added onto what is drawn.
    void drawOverlay(int width, int height) const;
    // Forgets names that belong to no context any more; deletes live ones.
    void release();
    // Makes the three textures in the current context if they are missing.
    void ensureTextures();

private:
    void begin(int width, int height);
    void end();
    void copy(CockpitScreen screen, int width, int height);
    // What a status screen's texture holds, to leave it alone while it is
    // still right.
    struct ShownStatus {
        bool valid = false;
        StatusScreen content;
        const void* model = nullptr;
        int width = 0, height = 0;
    };
    void renderStatus(CockpitScreen screen, const StatusScreen& content, const Ship* ship, const BitmapFont& font,
                      int width, int height);
    void drawRadarBase(const Ship& player, int width, int height, float fov);
    void drawRadarShip(const Ship& player, const Ship& ship, const RadarSettings& radar);
    void drawRadarRings();

    int width_ = 0, height_ = 0;
    std::array<ShownStatus, 3> shown_{};
};
