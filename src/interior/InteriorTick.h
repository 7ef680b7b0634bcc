#pragma once
// One tick of the interior the player is in: the lights nearest the eye,
// the player's body, the pick-ups and the lights' animation.
#include "interior/ShipInterior.h"

class Body;

inline constexpr int kPickUpSound = 18;  // effect entry played for a taken pick-up

struct InteriorTickResult {
    int pickUpsTaken = 0;  // the caller plays the pick-up sound for each
    int voice = -1;        // a cry of the player's hurt this tick, or -1
};

// The other players' bodies and the interior's enemies join this tick with
// multiplayer and the hand weapons.
// seated: the player sits in the pilot seat and the body does not walk.
InteriorTickResult interiorTick(ShipInterior& interior, Body& player, bool editorActive, bool seated = false);

// Whether the pick-up's box and the body's box overlap; touching counts.
bool pickUpTouches(const pickUp& item, const Body& body);

// Gives the pick-up's effect to the body when it can be taken now; false
// leaves it lying.
bool takePickUp(pickUp& item, Body& body);
