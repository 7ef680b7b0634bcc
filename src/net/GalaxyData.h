#pragma once
// The galaxy map as the server sends it: node frames (mode 0) and link
// frames (any other mode). Nodes are numbered by the order they arrive in.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/NetFrame.h"

struct GalaxyNodeRecord {
    float x = 0.0f, y = 0.0f;  // server units; the map scales them by 0.1
    float size = 0.0f;
    uint8_t kind = 0;  // 1 green, 2 blue, other grey
    bool operator==(const GalaxyNodeRecord&) const = default;
};

struct GalaxyLinkRecord {
    int32_t a = 0, b = 0;  // node indices
    bool operator==(const GalaxyLinkRecord&) const = default;
};

struct GalaxyData {
    bool links = false;  // false: a frame of nodes
    std::vector<GalaxyNodeRecord> nodes;
    std::vector<GalaxyLinkRecord> linkRecords;
    bool operator==(const GalaxyData&) const = default;
};

inline constexpr int kMaxGalaxyNodesPerFrame = 18;  // 6 + 13 * 18 = 240
inline constexpr int kMaxGalaxyLinksPerFrame = 30;  // 6 + 8 * 30 = 246

// Records past a frame's room are not written: split them over frames first.
NetFrame encode(const GalaxyData& m);
// A link naming a negative index is refused; whether an index names a
// node is for the receiver, which knows its node list.
std::optional<GalaxyData> decodeGalaxyData(const NetFrame& f);
