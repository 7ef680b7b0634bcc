#pragma once
// The enemies' share of the interior tick: the shots in both directions
// between the player and each enemy, then each enemy's own tick; and the
// per-frame animation of their flames and of the dying.
#include <functional>
#include <memory>
#include <vector>

#include "interior/BodyCollision.h"
#include "interior/EnemyTick.h"

class Body;
class Enemy;

using EnemyList = std::vector<std::unique_ptr<Enemy>>;
// Applies one enemy hit on the player (the player's damage rules).
using PlayerHurt = std::function<void(int amount)>;

// For each enemy in list order: the player's current weapon tested against
// it while it lives; while the player lives, each of its guns tested against
// the player, every hit recorded in events.playerHits and handed to hurt at
// once (so a player killed by one shot takes no more); then enemyTick.
// Shots already in flight from a dead enemy still hurt. difficulty is
// Settings::difficulty.
void updateEnemies(EnemyList& enemies, Body& player, const PlatformList& platforms, int difficulty,
                   EnemyEvents& events, const PlayerHurt& hurt = {});

// Once per drawn frame, from the frame step: the flames' spin, and while an
// enemy dies, its debris chunks' drift and spin and its flash's growth.
void advanceEnemyEffects(Enemy& enemy);
void advanceEnemyEffects(EnemyList& enemies);

inline constexpr int kEnemyDeathShown = 100;  // death ticks after which nothing is drawn
