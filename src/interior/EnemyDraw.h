#pragma once
// Drawing the enemies in the interior's play view: the enemy in its frame
// with its engine flames, its debris and flash while it dies, its shots,
// and the shield bubble that flares when it is hit. Drawing only reads the
// enemy: the flames' spin, the debris and the flash are moved on once per
// frame by advanceEnemyEffects; only the occlusion answer is taken in.
#include "math/Vector3.h"
#include "render/Texture.h"

class Enemy;
struct HandWeaponArt;

// The pictures every enemy shares, loaded with the interior.
struct EnemyArt {
    TextureHandle flash1;  // the death flash, first layer
    TextureHandle flash2;  // and second
    TextureHandle bubble;  // the shield bubble's energy streaks
};

// Loads the art that is not loaded yet (GL context current).
void prepareEnemyArt(EnemyArt& art);

// Multiplies the current matrix by the enemy's model-to-world transform:
// to its position, turned by the columns (-side, up, forward).
void applyEnemyTransform(const Enemy& enemy);

// The enemy pass, lit, with the interior's lights set. Alive: the model
// and its flames; dying: debris and flash until the end of its death; then
// nothing. counting: occlusion queries are in use, and an enemy whose last
// query counted no samples is skipped.
void drawEnemy(Enemy& enemy, const EnemyArt& art, bool counting);
// Inside the depth-only pass: the enemy's query is issued again, around
// what drawEnemy drew, or around its box while it is skipped.
void renewEnemyQuery(Enemy& enemy);
// Its guns' shots in flight and their bursts: depth test on, no depth writes.
void drawEnemyProjectiles(const Enemy& enemy, const Vector3& eye, const HandWeaponArt& art);
// The shield bubble, for a few ticks after a hit on a standing shield. The
// caller has lighting on with only GL light 7 enabled; light 7 is placed at
// the enemy.
void drawShieldBubble(const Enemy& enemy, const EnemyArt& art);
