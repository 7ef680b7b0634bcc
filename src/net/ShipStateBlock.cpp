/*
 * Writes and reads the 96-byte ship state at an offset the caller gives, so the same block can sit
 * anywhere in a frame, and putShipState and readShipState must keep the same offsets. Six vectors
 * take 12 bytes each, filling bytes 0 to 71. Hull, shield and weapon set follow, then the target
 * at 84, the lock counter at 88 and the charge at 92.
 */
#include "net/ShipStateBlock.h"

void putShipState(NetFrame& f, size_t offset, const ShipState& s) {
    putVector(f, offset + 0, s.position);
    putVector(f, offset + 12, s.velocity);
    putVector(f, offset + 24, s.angularVelocity);
    putVector(f, offset + 36, s.forward);
    putVector(f, offset + 48, s.up);
    putVector(f, offset + 60, s.side);
    putInt32(f, offset + 72, s.hull);
    putInt32(f, offset + 76, s.shield);
    putInt32(f, offset + 80, s.currentWeaponSet);
    putShipId(f, offset + 84, s.target);
    putInt32(f, offset + 88, s.lockCounter);
    putFloat(f, offset + 92, s.charge);
}

ShipState readShipState(FrameReader& r, size_t offset) {
    ShipState s;
    s.position = r.vector(offset + 0);
    s.velocity = r.vector(offset + 12);
    s.angularVelocity = r.vector(offset + 24);
    s.forward = r.vector(offset + 36);
    s.up = r.vector(offset + 48);
    s.side = r.vector(offset + 60);
    s.hull = r.int32(offset + 72);
    s.shield = r.int32(offset + 76);
    s.currentWeaponSet = r.int32(offset + 80);
    s.target = r.int16(offset + 84);
    s.lockCounter = r.int32(offset + 88);
    s.charge = r.finite(offset + 92);
    return s;
}
