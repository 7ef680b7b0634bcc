#pragma once
// Locked doors. A platform built from the door model is a door: it stays
// shut until a body carrying a key comes near, then slides up into the
// ceiling and stays open. Its collision moves with it, since the mesh is
// kept in the platform's frame.
#include "math/Vector3.h"

class Body;
class Platform;
class ShipInterior;

inline constexpr const char* kDoorModel = "Models/door.obj";
inline constexpr float kDoorReach = 4.0f;     // from the body's eye to the door's middle at eye height
inline constexpr int kDoorOpeningTicks = 30;  // the slide up takes this long
inline constexpr float kDoorLift = 7.0f;      // model units: the leaf's foot rises to the lintel
inline constexpr int kDoorSound = 11;         // effect entry of a door starting to open (a heavy clunk)

bool isDoor(const ShipInterior& interior, const Platform& platform);
bool doorShut(const Platform& door);
bool carriesKey(const Body& body);
// Whether the body stands within reach of the door.
bool atDoor(const Platform& door, const Vector3& bodyPosition);
// The first shut door within reach of the body, or null.
const Platform* shutDoorNear(const ShipInterior& interior, const Vector3& bodyPosition);

// One tick of the doors: a shut door near a body with a key starts opening,
// an opening one rises a step. The number of doors that started opening.
int updateDoors(ShipInterior& interior, const Body& body);
