#pragma once
// The ships of a star system, two to a frame, with the player id the server
// offers. Each frame is answered by its own SystemReply.
#include <cstdint>
#include <optional>
#include <vector>

#include "math/Vector3.h"
#include "net/NetFrame.h"

struct ShipRecord {
    int16_t shipId = 0;       // on the server
    uint8_t shipType = 0;     // 0..16; other numbers are skipped by the client
    int8_t allegiance = 0;
    bool armourGiven = true;  // take hull and shield, and the id, from here
    Vector3 position, forward{0, 0, 1}, up{0, 1, 0}, side{1, 0, 0};
    bool networkAi = false;   // an AI ship whose state arrives over the net
    Vector3 rotForce;
    int32_t hull = 0, shield = 0;
    uint8_t flightState = 0;
    int8_t dockSide = 0;
    Vector3 carrierOffset;
    int16_t carrier = -1;     // or any id no ship has
    bool operator==(const ShipRecord&) const = default;
};

struct SystemDescription {
    int32_t offeredId = -1;
    std::vector<ShipRecord> ships;
    bool operator==(const SystemDescription&) const = default;
};

inline constexpr int kMaxShipRecordsPerFrame = 2;  // 9 + 90 * 2 = 189
inline constexpr int kMaxShipType = 16;

// Ships past the frame's two are not written: split them over frames first.
NetFrame encode(const SystemDescription& m);
std::optional<SystemDescription> decodeSystemDescription(const NetFrame& f);
