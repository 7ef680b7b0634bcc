// The editor's toolbar commands on the level being edited: the shell's
// dialogs collect paths and numbers and call these, nothing more.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "editor/InteriorEditing.h"
#include "editor/PlatformList.h"
#include "editor/SpaceEditing.h"
#include "game/GameWorld.h"
#include "interior/Enemy.h"
#include "interior/EnemyFile.h"
#include "interior/InteriorFile.h"
#include "interior/PlayerHandWeapons.h"
#include "space/ShipFile.h"

namespace {

// The bolt texture that every gun added to an enemy starts with.
constexpr const char* kGunBoltTexture = "Textures/laser.png";
constexpr float kInteriorPlacementReach = 10.0f;  // units ahead of the interior's camera
// Folder where enemy definitions are saved, and where enemies not given as .obj models are read
// from.
constexpr const char* kEnemyFolder = "Enemies";

// The chosen file's name without its folders.
std::string fileName(const std::string& path) {
    // Cuts after the last '/' and then after the last '\\'. When there is no separator, npos + 1
    // wraps to 0 and the name stays whole. For example, "a/b\\c.obj" becomes "b\\c.obj" and then
    // "c.obj".
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(name.find_last_of('\\') + 1);
}

// As the interior places what it adds: ahead of its camera, the flat part
// shortened by the pitch.
Vector3 interiorPlacement(const ShipInterior& interior) {
    // flat is 1 - |sin(pitch)|, not cos(pitch), so the offset is not unit length. At pitch 0 it is
    // 10 units straight ahead. At 30°, s = 0.5 and flat = 0.5, so the point is about 7.07 units
    // away.
    const float s = std::sin(interior.cameraPitch), flat = 1.0f - std::fabs(s);
    return interior.cameraEye +
           Vector3{flat * std::sin(interior.cameraYaw), s, flat * std::cos(interior.cameraYaw)} * kInteriorPlacementReach;
}

Enemy* selectedEnemy(ShipInterior& interior) {
    // findEdited returns a kind and an untyped pointer. The cast happens only when the kind is
    // Enemy; any other selection gives nullptr, which each caller checks.
    const EditedObject e = findEdited(interior, interior.selected);
    return e.kind == EditedKind::Enemy ? static_cast<Enemy*>(e.object) : nullptr;
}

Ship* selectedShip(SolarSystem& level) {
    const EditedObject e = findEdited(level, level.selected);
    return e.kind == EditedKind::Ship ? static_cast<Ship*>(e.object) : nullptr;
}

}  // namespace

Vector3 GameWorld::editorPlacementPoint() const {
    // While piloting, the point comes from the editor camera. On the map it lies on the y = 0
    // plane, shifted in z by half the map eye's height: an eye at (10, 40, 5) gives (10, 0, 25).
    if (player.activity == Piloting) return ::editorPlacementPoint(editor.camera);
    const Vector3 e = campaign.mapCamera.eye;
    return {e.x, 0.0f, e.z + e.y / 2.0f};
}

bool GameWorld::editorLoadLevel(const std::string& path) {
    // While piloting, the path is a whole space level and success is reported without a check;
    // otherwise it is read as an interior.
    if (player.activity == Piloting) {
        loadLevel(path);
        return true;
    }
    // The screens show what they show in play, once play has made them.
    InteriorReadOptions options;
    for (size_t i = 0; i < 3; ++i) options.screens[i] = TextureHandle(spaceView.screens.textures[i]);
    options.screens[3] = spaceView.cockpit.draw.panel.texture;
    options.connected = mpJoined;
    options.parentShipModel = interior.parentModelName;
    interior.modelCache.graphics = solarSystem.graphics();
    // The parent model is the one the current interior already had.
    if (!readInterior(interior, path, options, &player.body)) {
        addMessage("Could not open " + path);
        return false;
    }
    return true;
}

bool GameWorld::editorAddShip(const std::string& path) {
    if (solarSystem.addShip(path, editorPlacementPoint()) == nullptr) {
        addMessage("Could not add the ship " + path);
        return false;
    }
    // Points every ship, the new one included, at the level's camera.
    for (const auto& ship : solarSystem.ships) ship->setCamera(&solarSystem.camera);
    return true;
}

bool GameWorld::editorAddBillboard(const std::string& path) {
    if (solarSystem.addBillboard(path, "", 0, {}) != nullptr) return true;
    addMessage("Could not add the billboard " + path);
    return false;
}

bool GameWorld::editorAddPlanet(const std::string& path) {
    if (solarSystem.addPlanet(path, {}, {}, {1.0f, 1.0f, 1.0f}, 0.0f) != nullptr) return true;
    addMessage("Could not add the planet " + path);
    return false;
}

bool GameWorld::editorSaveShip(const std::string& path) {
    Ship* ship = selectedShip(solarSystem);
    // With no selection, or a selection that is not a ship, this returns false without a message.
    if (ship == nullptr) return false;
    if (saveShipFile(path, *ship)) {
        addMessage("Saved " + path);
        return true;
    }
    addMessage("Could not save " + path + "; the file there is unchanged");
    return false;
}

bool GameWorld::editorAddNode() { return solarSystem.addNode(editorPlacementPoint(), "", "") != nullptr; }

bool GameWorld::editorLinkNodes() {
    // Both ends must have been picked; the link is made between exactly those two nodes.
    if (solarSystem.linkStart == nullptr || solarSystem.linkEnd == nullptr) return false;
    solarSystem.linkNodes(solarSystem.linkStart, solarSystem.linkEnd);
    return true;
}

bool GameWorld::editorAddTrigger() { return solarSystem.addTrigger(editorPlacementPoint()) != nullptr; }

bool GameWorld::editorAddLight(int kind) {
    // kind is used only in an interior; a space light goes to the placement point without it.
    if (editingInterior()) return interior.addLight(kind) != nullptr;
    const Vector3 at = editorPlacementPoint();
    return solarSystem.addLight(at.x, at.y, at.z) != nullptr;
}

bool GameWorld::editorAddNebula(int count, float puffSize, float radiusXZ, float radiusY) {
    return solarSystem.addNebula(editorPlacementPoint(), count, puffSize, radiusXZ, radiusY) != nullptr;
}

bool GameWorld::editorAddGunMarker() {
    // Outside an interior the marker goes on the selected ship; inside, only a selected enemy can
    // take one, and it starts at the zero vector.
    if (!editingInterior()) return addMarkerToSelectedShip(solarSystem, ShipMarkerKind::Gun);
    Enemy* enemy = selectedEnemy(interior);
    if (enemy == nullptr) return false;
    enemy->addGun({}, {1.0f, 1.0f, 1.0f}, kGunBoltTexture);
    return true;
}

bool GameWorld::editorAddExhaustMarker() {
    if (!editingInterior()) return addMarkerToSelectedShip(solarSystem, ShipMarkerKind::Exhaust);
    Enemy* enemy = selectedEnemy(interior);
    if (enemy == nullptr) return false;
    enemy->addExhaust({}, {1.0f, 1.0f, 1.0f}, {});
    return true;
}

// On the mission map the ships stand for nothing a player docks with.
bool GameWorld::editorAddBerth() {
    return player.activity == Piloting && addMarkerToSelectedShip(solarSystem, ShipMarkerKind::Berth);
}

bool GameWorld::editorAddPlatform(int number) {
    return interior.addPlatform(number, {1.0f, 1.0f, 1.0f}, {}) != nullptr;
}

bool GameWorld::editorAddPickUp(const std::string& path) {
    // Only the chosen file's name is kept; pick-ups always load from Models/.
    return interior.addPickUp("Models/" + fileName(path)) != nullptr;
}

bool GameWorld::editorAddEnemy(const std::string& path) {
    // A path containing ".obj" anywhere is a bare model from Models/; anything else is an enemy
    // definition from Enemies/. For example, "x\\drone.obj" gives "Models/drone.obj", and
    // "drone.txt" gives "Enemies/drone.txt".
    const std::string file =
        (path.find(".obj") != std::string::npos ? "Models/" : std::string(kEnemyFolder) + "/") + fileName(path);
    std::string why;
    // A new enemy is placed ahead of the interior camera, and why receives the reason when the add
    // fails.
    Enemy* enemy = interior.addEnemy(file, interiorPlacement(interior), 0, &why);
    if (enemy == nullptr) {
        addMessage("Could not add the enemy " + file + (why.empty() ? "" : ": " + why));
        return false;
    }
    // Each enemy added here targets the player's body.
    enemy->setTarget(&player.body);
    return true;
}

bool GameWorld::editorSaveEnemy(const std::string& path) {
    Enemy* enemy = selectedEnemy(interior);
    if (enemy == nullptr) return false;
    // An error creating the folder is ignored; if the folder is missing, the write below fails and
    // reports it.
    std::error_code ignored;
    std::filesystem::create_directories(kEnemyFolder, ignored);
    // The file is always written into Enemies/ under the chosen file's name, whatever folder was
    // picked.
    const std::string file = std::string(kEnemyFolder) + "/" + fileName(path);
    if (writeEnemyFile(file, *enemy)) {
        addMessage("Saved " + file);
        return true;
    }
    addMessage("Could not save " + file + "; the file there is unchanged");
    return false;
}

bool GameWorld::editorScaleLevel(float factor) {
    scaleInterior(interior, factor);
    return true;
}

void GameWorld::editorWritePlatformList() {
    // Nothing is written while the interior has no models.
    if (interior.modelCount <= 0) return;
    // The count is capped at kModelSlots, so only filled slots are copied.
    const auto count = static_cast<size_t>(std::min(interior.modelCount, ShipInterior::kModelSlots));
    const std::vector<std::string> names(interior.modelNames.begin(), interior.modelNames.begin() + count);
    if (!writePlatformList(kPlatformListPath, names)) addMessage(std::string("Could not write ") + kPlatformListPath);
}

PropertyTable GameWorld::editorPropertyTable() {
    return editingInterior() ? propertyTable(interior) : propertyTable(solarSystem);
}

void GameWorld::developmentGrant() {
    constexpr float kGrantedAmmo = 200.0f;
    constexpr int kGrantedMissiles = 8;
    constexpr int32_t kGrantedCredits = 150000;
    // Only the plasma gun and the chain gun are granted; the pistol is left as it is.
    for (const int weapon : {kPlasmaGun, kChainGun}) {
        HandWeapon& w = player.body.handWeapons[static_cast<size_t>(weapon)];
        w.owned = true;
        w.ammo = kGrantedAmmo;
    }
    // Missiles are set only when the player has a ship; credits are added to the FactionService
    // entry.
    if (player.ship != nullptr) player.ship->missilesLeft = kGrantedMissiles;
    menus.roster.credits[FactionService] += kGrantedCredits;
}
