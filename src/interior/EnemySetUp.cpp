#include "interior/EnemySetUp.h"

#include "interior/Enemy.h"
#include "interior/EnemyFile.h"
#include "interior/ShipInterior.h"
#include "render/ObjModel.h"

namespace {

constexpr float kBubbleMargin = 1.4f;  // the bubble's half-size over the box's

// Every gun fires streaks of bullets, quickly and without running dry.
HandWeapon enemyGun(const LevelMarker& gun) {
    HandWeapon w;
    w.boltTexture = "Textures/bullet.png";
    w.impactTexture = "Textures/muzzleflashblend.png";
    w.flashTexture = "Textures/muzzleflashblend2.png";
    w.hasFlash = true;
    w.spriteStyle = 0;
    w.streakSize = gun.scale;
    w.ammo = 10000.0f;
    w.projectileSpeed = 6.0f;
    w.fireInterval = 2;
    return w;
}

// The unit sphere stretched into an ellipsoid around the enemy's box.
std::unique_ptr<ObjModel> shieldBubbleFor(const Enemy& enemy, bool graphics) {
    auto bubble = std::make_unique<ObjModel>();
    const Vector3 centre = (enemy.boundsMin + enemy.boundsMax) * 0.5f;
    const Vector3 halfSize = (enemy.boundsMax - enemy.boundsMin) * (0.5f * kBubbleMargin);
    if (graphics) {
        if (!bubble->loadData(kShieldSpherePath)) return nullptr;
        bubble->transformVertices(centre, halfSize);
        bubble->compileModel();
        bubble->prepareCollision();
    } else {
        // The same random draws as with a window, so a run without one plays out the same.
        if (!bubble->readObjFile(kShieldSpherePath)) return nullptr;
        bubble->transformVertices(centre, halfSize);
        bubble->computePlanes();
        bubble->assignDebris();
    }
    return bubble;
}

}  // namespace

std::unique_ptr<Enemy> loadEnemy(const std::string& path, ShipInterior& interior) {
    auto enemy = std::make_unique<Enemy>();
    if (path.find(".obj") != std::string::npos) enemy->modelPath = path;
    else if (!readEnemyFile(path, *enemy)) return nullptr;
    if (enemy->modelPath.empty()) return nullptr;
    enemy->model = interior.modelCache.get(enemy->modelPath);
    if (enemy->model == nullptr || enemy->model->positions.empty()) return nullptr;
    enemy->sourcePath = path;
    fitBoundsToMesh(*enemy->model, enemy->boundsMin, enemy->boundsMax);
    enemy->exhaustModel = interior.modelCache.get(kExhaustModelPath);
    for (const auto& gun : enemy->guns) enemy->weapons.push_back(enemyGun(*gun));
    enemy->hull = enemy->maxHull;
    enemy->shield = enemy->maxShield;
    if (enemy->maxShield > 0) enemy->shieldBubble = shieldBubbleFor(*enemy, interior.modelCache.graphics);
    return enemy;
}
