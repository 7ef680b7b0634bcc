// Entering the campaign map, a new campaign, and the progress the map keeps
// in "cfg/mapProgress.txt".
#include <cmath>

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"
#include "space/Ship.h"
#include "space/MapProgress.h"
#include "space/MissionFile.h"
#include "space/ViewFraming.h"

namespace campaign {

MissionNode* destinationNode(const SolarSystem& map, int& destinationNodeID) {
    if (map.nodes.empty()) return nullptr;
    if (MissionNode* node = map.findNode(destinationNodeID)) return node;
    // An id the map does not have would leave the ship nowhere and every
    // route closed, so the campaign goes on from the start node.
    MissionNode* first = map.findNode(1);
    if (first == nullptr) first = map.nodes.front().get();
    destinationNodeID = first->nodeId;
    return first;
}

void placeMapShip(GameWorld& world) {
    MissionNode* node = destinationNode(world.solarSystem, world.campaign.destinationNodeID);
    Ship* ship = world.player.ship;
    if (node == nullptr || ship == nullptr) return;
    ship->targetPosition = node->position;
    ship->setPosition(node->position);
    ship->velocity.zero();
}

void frameMapCamera(GameWorld& world) {
    // Room left around the nodes for their names and the player's marker.
    constexpr float kFill = 0.75f;
    const MissionNode* destination = destinationNode(world.solarSystem, world.campaign.destinationNodeID);
    if (destination == nullptr) return;
    std::vector<Vector3> shown{destination->position};
    for (const auto& node : world.solarSystem.nodes)
        if (node->locked == 0) shown.push_back(node->position);
    const Vector3 forward = normalised(-MapCamera::kOffset);
    const FramingLens lens{world.FOV, world.viewportWidth, world.viewportHeight, kFill};
    Vector3 eye = framingEye(shown, forward, {0.0f, 1.0f, 0.0f}, lens);
    // A few close nodes are seen from the camera's usual height, not
    // nearer: backing away along the view keeps them all in it.
    const float lowest = destination->position.y + MapCamera::kOffset.y;
    if (eye.y < lowest) eye = eye - forward * ((lowest - eye.y) / -forward.y);
    world.campaign.mapCamera.placeEye(eye);
}

bool saveProgress(GameWorld& world, const std::string& path, const std::string& slotName) {
    const std::string text = formatMapProgress(world.solarSystem, world.campaign.destinationNodeID, slotName);
    if (writeProgressFile(path, text)) return true;
    world.addMessage("Progress Not Saved");
    return false;
}

void loadProgress(GameWorld& world, const std::string& path) {
    MapProgress progress;
    switch (readMapProgress(path, progress)) {
        case ProgressStatus::Missing:
            break;  // the map's own locks and the current destination stand
        case ProgressStatus::Damaged:
            world.addMessage("Progress File Damaged");
            break;
        case ProgressStatus::Ok:
            applyMapProgress(progress, world.solarSystem, world.campaign.destinationNodeID);
            break;
    }
    placeMapShip(world);
}

}  // namespace campaign

namespace {

// Every planet circles the sun at the distance the map file puts it; the
// sun itself then sits on the first planet, the map's star.
void arrangeOrbits(SolarSystem& map) {
    for (const auto& planet : map.planets) planet->orbitRadius = length(planet->homePosition - map.sun.position);
    if (!map.planets.empty()) map.sun.setPosition(map.planets.front()->position);
}

// The ship starts level, looking along +z, and sets out from there.
void prepareMapShip(Ship& ship) {
    const ShipFrame frame;
    ship.forward = ship.targetForward = frame.forward;
    ship.up = ship.targetUp = frame.up;
    ship.side = ship.targetSide = frame.side;
    ship.exhaustTarget = 0.0f;
}

}  // namespace

void GameWorld::enterMissionMap() {
    pointer.VirtualCursor = {viewportWidth / 2, viewportHeight / 2};
    soundBank.stopVoice(campaign::kCommanderVoiceLine);
    if (menuOpen) {
        toggleMenu();
        if (shell) shell->hidePointer();
    }
    if (*appMode == MissionMap) return;

    campaign.missionEndCountdown = 0;
    if (player.ship != nullptr) player.ship->setPosition(0.0f, 0.0f, 0.0f);
    if (player.ship != nullptr) player.ship->target = nullptr;
    solarSystem.setGraphics(glReady);
    solarSystem.difficulty = difficulty;
    solarSystem.soundBank = &soundBank;
    solarSystem.missionEndCountdown = &campaign.missionEndCountdown;
    solarSystem.watchShipReference(&player.ship);
    solarSystem.watchShipReference(&player.ownShip);
    readMission(campaign::kMapLevel, solarSystem);
    arrangeOrbits(solarSystem);

    player.activity = OnMap;
    player.controls.clearAll();
    player.ship = player.ownShip = solarSystem.addShip(campaign::kMapShipFile, {0.0f, 0.0f, 0.0f});
    solarSystem.setPlayerShip(player.ship);
    if (player.ship != nullptr) {
        prepareMapShip(*player.ship);
        player.ship->setCamera(&solarSystem.camera);
    }
    campaign::placeMapShip(*this);

    *appMode = MissionMap;
    campaign::loadProgress(*this, kMapProgressPath);
    // Framed once the progress has said which nodes are open.
    campaign::frameMapCamera(*this);
    soundBank.playMusic(campaign::kMapMusic);
}

void GameWorld::newGame() {
    // A new campaign starts from the first node whatever the last one reached.
    campaign.destinationNodeID = 1;
    campaign.currentMissionNode = -1;
    if (!writeProgressFile(kMapProgressPath, formatDefaultProgress(""))) addMessage("Progress Not Saved");
    writeSettings();
    *appMode = StoryCrawl;
    solarSystem.crawlCounter = 0;
    soundBank.playVoice(campaign::kCommanderVoiceLine);
}

void GameWorld::unlockNeighbours(int nodeId) {
    if (player.activity != OnMap) return;  // the map is not loaded
    if (nodeId != campaign::kDeadEndNode) ::unlockNeighbours(solarSystem, nodeId);
    // Written at once, so a win survives quitting before the next launch.
    campaign::saveProgress(*this, kMapProgressPath, "");
}
