#pragma once
// The star systems the server runs and the links between them, read from a
// text file (see data/Galaxy/galaxy.txt for the format).
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "math/Vector3.h"
#include "net/PlayerJoined.h"

struct GalaxyShip {
    int type = 0;  // ship type number 0..16
    int allegiance = 0;
    Vector3 position;
};

struct StarSystem {
    std::string name;
    float x = 0.0f, y = 0.0f, size = 0.05f;
    uint8_t kind = 0;
    int sky = 0;
    int useSun = 1;
    Vector3 sun{0.0f, 0.0f, -10000.0f};
    PlanetPlacement planets[2];
    int nebulaPuffs = -1;  // negative: none
    int puffSize = 0, radiusXZ = 0, radiusY = 0;
    Vector3 nebulaColour, nebulaPosition;
    std::vector<GalaxyShip> ships;
};

struct Galaxy {
    std::vector<StarSystem> systems;
    std::vector<std::pair<int, int>> links;  // system indices, each pair once
};

// Limits that keep every system's data inside the frames that carry it.
inline constexpr size_t kMaxSystems = 32;
inline constexpr size_t kMaxShipsPerSystem = 24;
inline constexpr int kMaxLinksPerSystem = 3;
inline constexpr float kMinSystemSpacing = 0.1f;  // map units between systems

// The whole file or nothing: `error` names the line of the first fault.
std::optional<Galaxy> readGalaxy(std::istream& in, std::string& error);
std::optional<Galaxy> readGalaxyFile(const std::string& path, std::string& error);
