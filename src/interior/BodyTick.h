#pragma once
// One tick of the physics of the player's body: gravity, the move, the
// walking collision, the camera's easing and head bob, friction, the
// weapon's sway and shake and the shield's recovery.
#include "interior/BodyCollision.h"

class Body;

inline constexpr float kNoGround = -9999.0f;  // groundHeight when nothing was found

// Remote bodies (other players over the network) are eased toward their
// network state by the multiplayer code, which is not here yet.
void bodyTick(Body& body, const PlatformList& platforms);
// The body in the pilot seat stays where it sits: only the camera eases
// (the turn into the seat, the eye settling on the seat).
void seatedBodyTick(Body& body);
