#pragma once
// What the campaign map keeps between frames: the camera over the map, an
// eye that eases after a target point the camera keys move (it looks down
// at the map from above and behind), and the map's sprites.
#include <algorithm>
#include <cstdint>

#include "math/Vector3.h"
#include "render/Texture.h"

struct MapCamera {
    static constexpr float kStep = 20.0f;  // target movement per tick a key is held
    static constexpr float kMinHeight = 500.0f, kMaxHeight = 7000.0f;
    static constexpr float kEasing = 1.1f;
    // Where the camera sits relative to the map point it looks at.
    static constexpr Vector3 kOffset{0.0f, 1700.0f, -350.0f};

    Vector3 eye = kOffset;
    Vector3 target = kOffset;

    // Eye and target above point, at once.
    void placeOver(const Vector3& point) { eye = target = point + kOffset; }
    // Eye and target at a chosen eye position, at once, within the heights
    // the camera keys allow.
    void placeEye(const Vector3& at) {
        eye = target = {at.x, std::clamp(at.y, kMinHeight, kMaxHeight), at.z};
    }
    void moveTarget(float dx, float dy, float dz) {
        target.x += dx;
        target.y = std::clamp(target.y + dy, kMinHeight, kMaxHeight);
        target.z += dz;
    }
    void ease() {
        eye.x = approach(eye.x, target.x, kEasing);
        eye.y = approach(eye.y, target.y, kEasing);
        eye.z = approach(eye.z, target.z, kEasing);
    }
    // The map point in the middle of the view.
    Vector3 lookAt() const { return eye - kOffset; }
};

// Loaded the first time the map is drawn (a GL context exists by then).
struct MapSprites {
    TextureHandle edge;      // the ribbon along a route
    TextureHandle marker;    // a node
    bool loaded = false;
};

// Where the campaign stands: the mission being flown and its end, the map
// node the map ship is at, the map's camera and sprites.
struct CampaignState {
    int32_t missionEndCountdown = 0;
    int32_t missionOutcome = 0;  // while the end panel shows: 1 accomplished, 2 failed
    int32_t currentMissionNode = -1;
    int32_t destinationNodeID = 1;  // the map node the map ship is at or flying to
    MapCamera mapCamera;
    MapSprites mapSprites;
    uint8_t interactionValue = 0;  // 2 once a bomb is placed; read by trigger conditions
};
