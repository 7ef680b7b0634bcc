#pragma once
// One tick of an enemy's behaviour: the states with their timers, the turn
// towards its aim, the move, firing, the shield's recovery, and damage.
// Sounds are not played here: they come back as events for the caller.
#include <vector>

#include "interior/BodyCollision.h"
#include "math/Vector3.h"

class Enemy;

inline constexpr int kEnemyFireSound = 14;   // effect entry of an enemy's shot
inline constexpr int kEnemyDeathSound = 6;   // effect entry of an enemy blowing up
inline constexpr int kEnemyShieldRestDelay = 100;  // ticks without a hit before the shield regrows
inline constexpr float kEnemyFireCosine = 0.8f;    // fires while the player is this close ahead

// A sound at a place in the interior; the caller scales the gain by the
// listener's distance and plays the effect entry.
struct InteriorSound {
    int effect = 0;
    Vector3 position;
    float gain = 1.0f;
};

struct EnemyEvents {
    std::vector<InteriorSound> sounds;
    std::vector<int> playerHits;  // damage of each enemy shot that hit the player, in order
};

// One tick. A dying enemy only counts its death ticks; an idle one only
// looks for the player now and then. Every gun's weapon ticks in any case.
void enemyTick(Enemy& enemy, const PlatformList& platforms, EnemyEvents& events);

// A hit: wakes an idle enemy, goes whole to a shield that is up (which may
// drop below 0), else to the hull; a hull below 0 starts the death.
void takeDamage(Enemy& enemy, int amount, EnemyEvents& events);

// Fires each gun that is ready, straight along forward.
void fireEnemyGuns(Enemy& enemy, const PlatformList& platforms, EnemyEvents& events);
