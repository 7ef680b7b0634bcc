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

// Enemies are made of OBJ models: a bare model path, or what a file names.
bool isModelPath(const std::string& path) { return path.find(".obj") != std::string::npos; }

}  // namespace

std::unique_ptr<Enemy> loadEnemy(const std::string& path, ShipInterior& interior, std::string* why) {
    const auto refuse = [why](std::string reason) -> std::unique_ptr<Enemy> {
        if (why != nullptr) *why = std::move(reason);
        return nullptr;
    };
    auto enemy = std::make_unique<Enemy>();
    if (isModelPath(path)) {
        enemy->modelPath = path;
    } else {
        std::string problem;
        if (!readEnemyFile(path, *enemy, &problem)) return refuse("its file cannot be read");
        if (!problem.empty()) return refuse("its file is damaged: " + problem);
        if (enemy->modelPath.empty()) return refuse("its file names no model");
        if (!isModelPath(enemy->modelPath)) return refuse("its model " + enemy->modelPath + " is not an OBJ model");
    }
    enemy->model = interior.modelCache.get(enemy->modelPath);
    if (enemy->model == nullptr || enemy->model->positions.empty())
        return refuse("its model " + enemy->modelPath + " cannot be read");
    enemy->sourcePath = path;
    fitBoundsToMesh(*enemy->model, enemy->boundsMin, enemy->boundsMax);
    enemy->exhaustModel = interior.modelCache.get(kExhaustModelPath);
    for (const auto& gun : enemy->guns) enemy->weapons.push_back(enemyGun(*gun));
    enemy->hull = enemy->maxHull;
    enemy->shield = enemy->maxShield;
    if (enemy->maxShield > 0) enemy->shieldBubble = shieldBubbleFor(*enemy, interior.modelCache.graphics);
    return enemy;
}
