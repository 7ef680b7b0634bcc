#pragma once
// One tick of the interior the player is in: the lights nearest the eye,
// the player's body, the pick-ups, the doors and the lights' animation.
#include "interior/EnemyUpdate.h"
#include "interior/ShipInterior.h"

class Body;

inline constexpr int kPickUpSound = 18;  // effect entry played for a taken pick-up

struct InteriorTickResult {
    int pickUpsTaken = 0;  // the caller plays the pick-up sound for each
    int doorsOpened = 0;   // doors that began to open: the caller plays kDoorSound
    int voice = -1;        // a cry of the player's hurt this tick, or -1
    // The enemies' sounds to play, and their hits on the player (already
    // handed to EnemyRules::hurtPlayer when one is given).
    EnemyEvents enemies;
};

// What the enemies' step needs from the game: the difficulty
// (Settings::difficulty) and the player's damage rules.
struct EnemyRules {
    int difficulty = 1;
    PlayerHurt hurtPlayer;
};

// The other players' bodies join this tick with multiplayer.
// seated: the player sits in the pilot seat and the body does not walk.
// The enemies act unless the editor is open, before the player's body moves.
InteriorTickResult interiorTick(ShipInterior& interior, Body& player, bool editorActive, bool seated = false,
                                const EnemyRules& enemyRules = {});

// Whether the pick-up's box and the body's box overlap; touching counts.
bool pickUpTouches(const pickUp& item, const Body& body);

// Gives the pick-up's effect to the body when it can be taken now; false
// leaves it lying.
bool takePickUp(pickUp& item, Body& body);
