/*
 * Encodes and decodes the system description frame: a ship count at 1, the offered id at 5, and up
 * to two 90-byte ship records starting at byte 9. putShipRecord and readShipRecord share one
 * layout. Flags are written as 0 or 1, and any nonzero byte reads back as true.
 */
#include "net/SystemDescription.h"

#include <algorithm>

#include "net/MessageFrame.h"

namespace {
constexpr size_t kRecords = 9;
constexpr size_t kRecordSize = 90;

void putShipRecord(NetFrame& f, size_t at, const ShipRecord& s) {
    putInt16(f, at, s.shipId);
    putByte(f, at + 2, s.shipType);
    putByte(f, at + 3, static_cast<uint8_t>(s.allegiance));
    putByte(f, at + 4, s.armourGiven ? 1 : 0);
    putVector(f, at + 5, s.position);
    putVector(f, at + 17, s.forward);
    putVector(f, at + 29, s.up);
    putVector(f, at + 41, s.side);
    putByte(f, at + 53, s.networkAi ? 1 : 0);
    putVector(f, at + 54, s.rotForce);
    putInt32(f, at + 66, s.hull);
    putInt32(f, at + 70, s.shield);
    putByte(f, at + 74, s.flightState);
    putByte(f, at + 75, static_cast<uint8_t>(s.dockSide));
    putVector(f, at + 76, s.carrierOffset);
    putInt16(f, at + 88, s.carrier);
}

ShipRecord readShipRecord(FrameReader& r, size_t at) {
    ShipRecord s;
    s.shipId = r.int16(at);
    s.shipType = r.byte(at + 2);
    s.allegiance = r.signedByte(at + 3);
    s.armourGiven = r.byte(at + 4) != 0;
    s.position = r.vector(at + 5);
    s.forward = r.vector(at + 17);
    s.up = r.vector(at + 29);
    s.side = r.vector(at + 41);
    s.networkAi = r.byte(at + 53) != 0;
    s.rotForce = r.vector(at + 54);
    s.hull = r.int32(at + 66);
    s.shield = r.int32(at + 70);
    s.flightState = r.byte(at + 74);
    s.dockSide = r.signedByte(at + 75);
    s.carrierOffset = r.vector(at + 76);
    s.carrier = r.int16(at + 88);
    return s;
}
}  // namespace

NetFrame encode(const SystemDescription& m) {
    NetFrame f = frameOfType(ServerMessage::SystemDescription);
    // Ships past the limit are dropped without notice: with five ships the count says 2, and the
    // records go to bytes 9 and 99.
    const size_t count = std::min<size_t>(m.ships.size(), kMaxShipRecordsPerFrame);
    putInt32(f, 1, static_cast<int32_t>(count));
    putInt32(f, 5, m.offeredId);
    for (size_t i = 0; i < count; ++i) putShipRecord(f, kRecords + kRecordSize * i, m.ships[i]);
    return f;
}

std::optional<SystemDescription> decodeSystemDescription(const NetFrame& f) {
    if (!isType(f, ServerMessage::SystemDescription)) return std::nullopt;
    FrameReader r(f);
    SystemDescription m;
    // The count is held to 0..2 through the reader, and the loop also stops as soon as the reader
    // is no longer ok.
    const int32_t count = r.inRange(r.int32(1), 0, kMaxShipRecordsPerFrame);
    // The offered id is read as a slot or none, unlike the plain integer the encoder writes.
    m.offeredId = readSlotOrNone(r, 5);
    for (int32_t i = 0; r.ok() && i < count; ++i) m.ships.push_back(readShipRecord(r, kRecords + kRecordSize * i));
    return whenSound(r, m);
}
