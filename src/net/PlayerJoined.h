#pragma once
// A player has joined a system. For the receiver's own id it also describes
// the system (nebula, sun, planets, sky, galaxy node); for other ids only the
// player, its kills and its ship count.
#include <cstdint>
#include <optional>
#include <string>

#include "math/Vector3.h"
#include "net/NetFrame.h"

struct PlanetPlacement {
    int32_t type = -1;  // 0..8 a planet file, other values none
    Vector3 position;
    float spin = 0.0f;  // about y
    bool operator==(const PlanetPlacement&) const = default;
};

struct PlayerJoined {
    int32_t playerId = 0;
    int32_t kills = 0;
    int16_t shipId = -1;
    bool hasShip = false;
    int32_t nebulaPuffs = -1;  // negative: no nebula
    int32_t puffSize = 0, radiusXZ = 0, radiusY = 0;
    Vector3 nebulaColour, nebulaPosition, sunPosition;
    PlanetPlacement planets[2];
    int32_t useSun = 1;
    int32_t sky = 0;  // 0 red, 1 purple, 2 green
    int32_t galaxyNode = 0;
    bool shipNetworkDriven = false;
    std::string name;
    bool operator==(const PlayerJoined&) const = default;
};

// A nebula with more puffs than this is refused: the receiver would build
// every one of them.
inline constexpr int32_t kMaxNebulaPuffs = 100000;

NetFrame encode(const PlayerJoined& m);
std::optional<PlayerJoined> decodePlayerJoined(const NetFrame& f);
