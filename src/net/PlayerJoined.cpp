/*
 * Lays PlayerJoined out at fixed offsets: scalars and vectors from byte 1 to 117, including two
 * 20-byte planet blocks at 65 and 85, then a 32-bit name length at 118 and the name from 122 to
 * the frame's end. The decoder range-checks the player slot, the puff count, the galaxy node and
 * the name length, and it reads the name only after every earlier field has passed.
 */
#include "net/PlayerJoined.h"

#include <algorithm>

#include "net/MessageFrame.h"

namespace {
constexpr size_t kNameLength = 118;
constexpr size_t kName = 122;
constexpr size_t kPlanetAt[2] = {65, 85};
}  // namespace

NetFrame encode(const PlayerJoined& m) {
    NetFrame f = frameOfType(ServerMessage::PlayerJoined);
    putInt32(f, 1, m.playerId);
    putInt32(f, 5, m.kills);
    putInt16(f, 9, m.shipId);
    putByte(f, 11, m.hasShip ? 1 : 0);
    putInt32(f, 13, m.nebulaPuffs);
    putInt32(f, 17, m.puffSize);
    putInt32(f, 21, m.radiusXZ);
    putInt32(f, 25, m.radiusY);
    putVector(f, 29, m.nebulaColour);
    putVector(f, 41, m.nebulaPosition);
    putVector(f, 53, m.sunPosition);
    for (int i = 0; i < 2; ++i) {
        putInt32(f, kPlanetAt[i], m.planets[i].type);
        putVector(f, kPlanetAt[i] + 4, m.planets[i].position);
        putFloat(f, kPlanetAt[i] + 16, m.planets[i].spin);
    }
    putInt32(f, 105, m.useSun);
    putInt32(f, 109, m.sky);
    putInt32(f, 113, m.galaxyNode);
    putByte(f, 117, m.shipNetworkDriven ? 1 : 0);
    // The name and its NUL end at the frame's last byte at the most.
    const size_t length = std::min(m.name.size(), kMaxNameBytes - 1);
    // The frame starts zeroed, so the byte after the copied name is already its NUL; a
    // 200-character name writes 127 bytes at 122..248 and a length of 128.
    putInt32(f, kNameLength, static_cast<int32_t>(length + 1));
    std::copy_n(m.name.begin(), length, f.begin() + kName);
    return f;
}

std::optional<PlayerJoined> decodePlayerJoined(const NetFrame& f) {
    if (!isType(f, ServerMessage::PlayerJoined)) return std::nullopt;
    FrameReader r(f);
    PlayerJoined m;
    m.playerId = readSlot(r, 1);
    m.kills = r.int32(5);
    m.shipId = r.int16(9);
    m.hasShip = r.byte(11) != 0;
    // Negative counts pass, meaning no nebula; only the upper bound is enforced.
    m.nebulaPuffs = r.inRange(r.int32(13), INT32_MIN, kMaxNebulaPuffs);
    m.puffSize = r.int32(17);
    m.radiusXZ = r.int32(21);
    m.radiusY = r.int32(25);
    m.nebulaColour = r.vector(29);
    m.nebulaPosition = r.vector(41);
    m.sunPosition = r.vector(53);
    for (int i = 0; i < 2; ++i) {
        m.planets[i].type = r.int32(kPlanetAt[i]);
        m.planets[i].position = r.vector(kPlanetAt[i] + 4);
        m.planets[i].spin = r.finite(kPlanetAt[i] + 16);
    }
    m.useSun = r.int32(105);
    m.sky = r.int32(109);
    m.galaxyNode = r.inRange(r.int32(113), 0, INT32_MAX);
    m.shipNetworkDriven = r.byte(117) != 0;
    // A length outside 1..128 fails the frame, and the ok() test below then skips reading the
    // name.
    const int32_t length = r.inRange(r.int32(kNameLength), 1, kMaxNameBytes);
    // The frame's last byte, where a full-length name ends, holds its NUL.
    if (r.ok()) m.name = r.bytesAsText(kName, std::min<size_t>(length, kMaxNameBytes - 1));
    return whenSound(r, m);
}
