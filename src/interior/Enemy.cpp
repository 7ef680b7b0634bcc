/*
 * Converts points between the enemy's model frame and the world, makes the player the target of
 * the enemy and of each weapon, builds gun and exhaust mounts, and tests shots in the enemy's own
 * axes.
 */
#include "interior/Enemy.h"

#include "interior/ActorBox.h"
#include "render/ObjModel.h"

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

Vector3 Enemy::toWorld(const Vector3& p) const { return side * -p.x + up * p.y + forward * p.z; }

// With the default axes a world point (1, 2, 3) maps to (1, 2, 3).
Vector3 Enemy::toModel(const Vector3& p) const { return {-dot(side, p), dot(up, p), dot(forward, p)}; }

void Enemy::setTarget(const playerBase* body) {
    target = body;
    for (HandWeapon& w : weapons) w.viewer = body;
}

namespace {

std::unique_ptr<LevelMarker> mountAt(const Vector3& offset, const Vector3& scale) {
    auto m = std::make_unique<LevelMarker>(1.0f);
    m->scale = scale;
    // The plain placement: an attached marker's own setPosition would move the offset.
    m->GameBase::setPosition(offset.x, offset.y, offset.z);
    m->offset = offset;
    return m;
}

}  // namespace

LevelMarker& Enemy::addGun(const Vector3& offset, const Vector3& scale, const std::string& texture) {
    guns.push_back(mountAt(offset, scale));
    guns.back()->texturePath = texture;
    return *guns.back();
}

LevelMarker& Enemy::addExhaust(const Vector3& offset, const Vector3& scale, const Vector3& rotation) {
    exhausts.push_back(mountAt(offset, scale));
    exhausts.back()->rotation = rotation;
    return *exhausts.back();
}

float Enemy::segmentHit(const Vector3& start, const Vector3& end) {
    // Both ends are turned into the enemy's axes about its position, so the axis-aligned box
    // follows the enemy's turn.
    const Vector3 a = position + toModel(start - position);
    const Vector3 b = position + toModel(end - position);
    return segmentHitsBoxAt(position, boundsMin, boundsMax, a, b);
}
