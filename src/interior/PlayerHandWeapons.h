#pragma once
// The player's three hand weapons on foot: the laser pistol it always has,
// and the plasma gun and chain gun found lying in interiors. Firing, the
// choice of weapon and the weapons' part of the body's tick. Sounds are
// reported for the game to play through the body's weapon sound source.
#include "interior/BodyCollision.h"
#include "math/Vector3.h"

class Body;
class ShipInterior;

inline constexpr int kPistol = 0;
inline constexpr int kPlasmaGun = 1;
inline constexpr int kChainGun = 2;
inline constexpr int kHandWeaponSound = 15;  // the sound the body's weapon source starts with
// The view model's pose while put away: below and behind the view.
inline constexpr Vector3 kWeaponLowered{0.0f, -12.0f, 10.0f};

// Gives the body the three weapons in their starting state, the pistol in hand.
void initHandWeapons(Body& body);

struct HandShot {
    bool fired = false;  // a projectile left
    int soundEntry = 0;  // the effect to play for it
    Vector3 position;    // where it sounds: the body
};

// The trigger pulled this tick: when the current weapon is ready (or it is
// semi-automatic and the trigger was let go since), a projectile leaves along
// the look direction and bursts at the first wall.
HandShot fireHandWeapon(Body& body, const PlatformList& platforms);

// The player's update after the trigger: a semi-automatic weapon fires
// again at once only for a fresh press.
void holdTrigger(Body& body, bool held);

// n 1..3 from the keys. The pistol is always there, the others only once
// owned. A choice other than the weapon in hand lowers it; the body's tick
// raises the chosen one once it is down. Returns the sound entry the
// weapon source now plays, or -1 when nothing changed.
int selectHandWeapon(Body& body, int n);

// The weapons' share of each body tick: every weapon's own tick, the hand
// sway easing back, and a pending switch completing once the lowered
// weapon is out of view.
void animateHandWeapons(Body& body);

// The weapons' view models join the interior's model cache once it is read,
// with or without a screen: loading a model draws on the game's random
// sequence, so a run that draws and one that does not stay alike.
void cacheHandWeaponModels(ShipInterior& interior, const Body& body);
