#pragma once
// Damage of one hand-weapon hit on foot, by difficulty (Settings::difficulty:
// 0 Rookie, 1 Veteran, 2 Ace). Both directions read this one table, so
// the balance of a level is tuned in one place; the weapon does not matter.
#include <array>

struct HitDamage {
    int onEnemy;   // the player's current weapon hitting an enemy
    int onPlayer;  // an enemy's gun hitting the player's body
};

inline constexpr std::array<HitDamage, 3> kHitDamage{{{20, 5}, {20, 6}, {10, 10}}};

// An out-of-range difficulty is read as the nearest one.
constexpr HitDamage hitDamage(int difficulty) {
    const int i = difficulty < 0 ? 0 : (difficulty > 2 ? 2 : difficulty);
    return kHitDamage[static_cast<size_t>(i)];
}
