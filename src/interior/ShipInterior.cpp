/*
 * Holds and edits the interior's contents. loadTableModel fills owned model slots; addPlatform
 * places platforms that point at a slot's model; computeOverallBox folds their boxes into one for
 * walking collision. Editor additions are placed from the stored camera pose, and dragSelected
 * refits collision after transform modes 2 and 4. clearLevel empties every list and the owned
 * models before EditorLevel's own clear. The shop models and panel page are left across loads.
 */
#include "interior/ShipInterior.h"

#include <algorithm>
#include <cmath>

#include "interior/Enemy.h"
#include "interior/EnemyMotion.h"
#include "interior/EnemySetUp.h"
#include "interior/ShopShips.h"
#include "render/ObjModel.h"

ShipInterior::ShipInterior() = default;
// The body runs before any member is destroyed. Enemies, platforms and pick-ups therefore go while
// ownedModels_, declared later and so destroyed first, still holds their models.
ShipInterior::~ShipInterior() {
    enemies.clear();
    platforms.clear();
    pickUps.clear();
}

ObjModel* ShipInterior::loadTableModel(int slot, const std::string& path, const std::array<TextureHandle, 4>& screens) {
    if (slot < 0 || slot >= kModelSlots) return nullptr;
    auto model = std::make_unique<ObjModel>();
    bool ok;
    // With graphics, the model is loaded with the four screen textures and compiled. Without them,
    // only the file and the planes and debris are read.
    if (modelCache.graphics) {
        ok = model->loadData(path, screens[0], screens[1], screens[2], screens[3]);
        if (ok) {
            model->compileModel();
            model->prepareCollision();
        }
    } else {
        // The same random draws as with a window, so a run without one
        // plays out the same.
        ok = model->readObjFile(path);
        if (ok) {
            model->computePlanes();
            model->assignDebris();
        }
    }
    const size_t i = static_cast<size_t>(slot);
    // Platforms on the replaced model would keep a dangling pointer.
    if (ownedModels_[i] != nullptr)
        for (auto& p : platforms)
            if (p->model == ownedModels_[i].get()) p->model = nullptr;
    // A failed read or a model with no faces leaves the slot empty. The old model is freed only
    // after the platforms using it were detached above.
    ownedModels_[i] = ok && model->faceCount() > 0 ? std::move(model) : nullptr;
    // modelTable mirrors ownedModels_ as plain pointers for platforms and lookups.
    modelTable[i] = ownedModels_[i].get();
    return modelTable[i];
}

void ShipInterior::loadShopModels() {
    if (!modelCache.graphics) return;
    for (size_t i = 0; i < shopModels.size(); ++i) {
        // Only empty slots are loaded. clearLevel leaves shopModels alone, so they load once.
        if (shopModels[i] != nullptr) continue;
        auto model = std::make_unique<ObjModel>();
        if (model->loadData(kShopShips[i].modelFile)) model->compileModel();
        // The model is stored even when loadData fails, so the slot counts as loaded and is not
        // tried again.
        shopModels[i] = std::move(model);
    }
}

void ShipInterior::computeOverallBox() {
    // With no platforms, the box stays at zero on both corners.
    overallMin = overallMax = {};
    bool first = true;
    for (const auto& p : platforms) {
        const Vector3 lo = p->position + p->boundsMin, hi = p->position + p->boundsMax;
        if (first) {
            overallMin = lo;
            overallMax = hi;
            first = false;
            continue;
        }
        overallMin = {std::min(overallMin.x, lo.x), std::min(overallMin.y, lo.y), std::min(overallMin.z, lo.z)};
        overallMax = {std::max(overallMax.x, hi.x), std::max(overallMax.y, hi.y), std::max(overallMax.z, hi.z)};
    }
}

bool ShipInterior::selectionChanged() {
    // pickChanged is consumed on every call, so a pick counts once even when the same object is
    // picked again.
    const bool picked = pickChanged != 0;
    pickChanged = 0;
    if (selected == lastSelected_ && !picked) return false;
    lastSelected_ = selected;
    return true;
}

void ShipInterior::clearLevel() {
    parentModel = nullptr;  // the cache it lives in is cleared below
    platforms.clear();
    panels.clear();
    modelTable.fill(nullptr);
    for (auto& m : ownedModels_) m.reset();
    for (auto& name : modelNames) name.clear();
    modelCount = 0;
    dockingAreas.clear();
    blooms.clear();
    pickUps.clear();
    copyList.clear();
    logFlag = 0;
    // Log text is emptied but panelPage is not, which keeps the page across loads.
    for (auto& page : log)
        for (auto& line : page) line.clear();
    logPageCount = 0;
    enemies.clear();
    lastSelected_ = nullptr;
    EditorLevel::clearLevel();
}

Platform* ShipInterior::addPlatform(int number, const Vector3& scale, const Vector3& rotation) {
    // number is 1-based: 1 picks slot 0.
    const int index = number - 1;
    // A row naming a slot outside the table, or an empty one, makes nothing.
    if (index < 0 || index >= kModelSlots || modelTable[index] == nullptr) return nullptr;
    platforms.push_back(std::make_unique<Platform>());
    Platform* platform = platforms.back().get();
    platform->modelIndex = index;
    platform->rotation = rotation;
    platform->scale = scale;
    platform->model = modelTable[index];
    platform->rebuildCollision();
    return platform;
}

Vector3 ShipInterior::placementPoint() const {
    // A point 10 units along the view, using 1 - |sin pitch| in place of the cosine. Pitch 0 and
    // yaw 0 give eye + (0, 0, 10); a pitch of pi/2 gives eye + (0, 10, 0).
    const float s = std::sin(cameraPitch), flat = 1.0f - std::fabs(s);
    return cameraEye + Vector3{flat * std::sin(cameraYaw), s, flat * std::cos(cameraYaw)} * 10.0f;
}

GameBase* ShipInterior::addLight(int kind) {
    GameBase* object = nullptr;
    if (kind == 1) {
        object = EditorLevel::addLight(0.0f, 0.0f, 0.0f);
    } else if (kind == 2) {
        object = addBloom({});
    } else {
        return nullptr;
    }
    Vector3 at = placementPoint();
    if (const Platform* platform = selectedPlatform()) {
        at = platform->position;
        // The light's top meets the platform's bottom. Example: boundsMin.y -2 and boundsMax.y 0.5
        // put the light at y - 2.5.
        at.y += platform->boundsMin.y - object->boundsMax.y;  // hung under it
    }
    object->setPosition(at);
    return object;
}

lightBloom* ShipInterior::addBloom(const Vector3& position) {
    blooms.push_back(std::make_unique<lightBloom>());
    blooms.back()->setPosition(position);
    return blooms.back().get();
}

pickUp* ShipInterior::addPickUp(const std::string& modelFile) {
    pickUps.push_back(std::make_unique<pickUp>());
    pickUp* item = pickUps.back().get();
    item->modelPath = modelFile;
    // The name is the file name cut to kNameLength characters.
    item->itemName = modelFile.substr(0, pickUp::kNameLength);
    item->model = modelCache.get(modelFile);
    item->fitToModel();
    item->setPosition(placementPoint());
    return item;
}

LevelMarker* ShipInterior::addDockingArea(const Vector3& position, const Vector3& scale) {
    // Adding the first docking area resets flipped to 0.
    if (dockingAreas.empty()) flipped = 0;
    dockingAreas.push_back(std::make_unique<LevelMarker>(5.0f));
    LevelMarker* area = dockingAreas.back().get();
    area->scale = scale;
    area->attached = 0;
    area->setPosition(position);
    area->offset = position;
    return area;
}

Enemy* ShipInterior::addEnemy(const std::string& file, const Vector3& home, int turretSide, std::string* why) {
    std::unique_ptr<Enemy> enemy = loadEnemy(file, *this, why);
    if (enemy == nullptr) return nullptr;
    enemy->setPosition(home);
    enemy->turretSide = turretSide;
    if (enemy->isTurret) {
        // Shown on its mount from the start, not only from its first tick.
        const EnemyFrame mount = turretMountFrame(turretSide);
        enemy->up = mount.up;
        enemy->forward = mount.forward;
        enemy->side = mount.side;
    }
    enemies.push_back(std::move(enemy));
    return enemies.back().get();
}

Platform* ShipInterior::selectedPlatform() const {
    // selected may point at any kind of object; only a match among the platforms counts.
    for (const auto& p : platforms)
        if (p.get() == selected) return p.get();
    return nullptr;
}

pickUp* ShipInterior::selectedPickUp() const {
    for (const auto& p : pickUps)
        if (p.get() == selected) return p.get();
    return nullptr;
}

void ShipInterior::dragSelected(int kind, int dx, int dy, bool spaceHeld) {
    EditorLevel::dragSelected(kind, dx, dy, spaceHeld);
    // Only transform modes 2 and 4 change a shape, so only they refit the platform's collision and
    // the pick-up's fit.
    if (transformMode != 2 && transformMode != 4) return;
    if (Platform* platform = selectedPlatform()) platform->rebuildCollision();
    if (pickUp* item = selectedPickUp()) item->fitToModel();
}
