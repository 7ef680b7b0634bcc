#pragma once
// Hits taken on foot: the shield soaks half of each hit while it lasts,
// then health goes; below zero the player is dead and the mission's end is
// judged. Voices are reported for the game to play.
class Body;

inline constexpr int kNoVoice = -1;
inline constexpr int kDeathCountdown = 1000;  // the mission's end, judged as a failure
inline constexpr int kDamageFlashTicks = 5;   // the red flash over the view

struct DamageEvents {
    int voice = kNoVoice;  // a death cry 47..50 or a pain cry 55..60
    bool died = false;     // this hit killed the player
};

// deathCountdown is the game's mission-end countdown (null: none to end);
// the death starts it unless an end or a time limit is already under way.
DamageEvents damagePlayer(Body& body, int amount, int* deathCountdown);

// Once per tick: the pain cry's rest and the red flash run down.
void harmTick(Body& body);

// "Continue" after a failed mission: full health, and the weapon that sank
// with the fallen body rises back into the hand.
void reviveBody(Body& body);
