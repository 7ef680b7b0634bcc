/*
 * Runs the enemies' share of the interior tick and their per-frame animation. updateEnemies walks
 * the list, resolves shots in both directions for each enemy and then calls enemyTick.
 * advanceEnemyEffects is called once per frame: it counts exhaust ticks for living enemies and,
 * for dying ones, moves the debris chunks and grows the flash until kEnemyDeathShown.
 */
#include "interior/EnemyUpdate.h"

#include <algorithm>

#include "interior/Body.h"
#include "interior/Enemy.h"
#include "interior/HitDamage.h"
#include "render/ObjModel.h"

namespace {

constexpr float kChunkDrift = 0.01f;      // of the box's reach per frame
constexpr float kChunkSink = 0.15f * 0.015f;  // per frame and death tick: the chunks fall ever faster
constexpr float kFlashGrowth = 0.015f;    // per death tick
constexpr float kFlashEase = 1.1f;

HandWeapon& currentHandWeapon(Body& player) {
    // An index outside the list is pulled to the nearest end; for example, 5 with three weapons
    // reads slot 2.
    const int i = std::clamp(player.currentWeapon, 0, static_cast<int>(player.handWeapons.size()) - 1);
    return player.handWeapons[static_cast<size_t>(i)];
}

void advanceDeath(Enemy& e) {
    const float t = static_cast<float>(e.deathTicks);
    const float reach = length(e.boundsMax);
    for (int i = 0; i < Enemy::kChunks; ++i) {
        const size_t c = static_cast<size_t>(i);
        if (e.model != nullptr) {
            e.chunkOffsets[c] += e.model->chunkDirections[c] * (reach * kChunkDrift);
            e.chunkAngles[c] += e.model->chunkSpins[c];
        }
        // Chunks sink even without a model, and the drop per frame grows with deathTicks: at tick
        // 10 it is 0.00225 × 10 = 0.0225, so the fall speeds up.
        e.chunkOffsets[c].y -= kChunkSink * t;
    }
    e.deathFlashTarget = (1.0f + kFlashGrowth * t) * reach;
    // Each frame closes the gap to the target by a factor of 1.1; for example, target 10 and size
    // 0 give 10 − 10/1.1 ≈ 0.91.
    e.deathFlashSize = e.deathFlashTarget - (e.deathFlashTarget - e.deathFlashSize) / kFlashEase;
}

}  // namespace

void updateEnemies(EnemyList& enemies, Body& player, const PlatformList& platforms, int difficulty,
                   EnemyEvents& events, const PlayerHurt& hurt) {
    const HitDamage damage = hitDamage(difficulty);
    for (auto& owned : enemies) {
        Enemy& enemy = *owned;
        // setTarget runs only when the player body differs from the stored one, not every tick.
        if (enemy.target != &player) enemy.setTarget(&player);
        if (enemy.alive() && hitActor(currentHandWeapon(player), enemy)) takeDamage(enemy, damage.onEnemy, events);
        if (player.health >= 0) {
            for (HandWeapon& weapon : enemy.weapons) {
                if (!hitActor(weapon, player)) continue;
                events.playerHits.push_back(damage.onPlayer);
                if (hurt) hurt(damage.onPlayer);
            }
        }
        enemyTick(enemy, platforms, events);
    }
}

void advanceEnemyEffects(Enemy& enemy) {
    if (enemy.alive()) {
        enemy.exhaustTicks += 1;
        return;
    }
    // deathTicks is advanced by enemyTick, not here. Once it reaches kEnemyDeathShown, the chunks
    // and flash stop changing.
    if (enemy.deathTicks < kEnemyDeathShown) advanceDeath(enemy);
}

void advanceEnemyEffects(EnemyList& enemies) {
    for (auto& e : enemies) advanceEnemyEffects(*e);
}
