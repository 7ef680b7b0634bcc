// How a game proceeds: the start-up stages, loading, levels and the start
// of a new campaign.
#include <string>

#include "game/CampaignMap.h"
#include "game/CockpitPass.h"
#include "game/GameWorld.h"
#include "game/GameWorldMenu.h"
#include "game/ShellPort.h"
#include "ui/MenuIds.h"
#include "interior/PlayerDamage.h"
#include "interior/PlayerHandWeapons.h"
#include "math/Random.h"
#include "space/Ship.h"
#include "space/MapProgress.h"
#include "space/MissionFile.h"

namespace {

constexpr const char* kSplashPicture = "Textures/splashScreen.png";
constexpr const char* kWhiteBox = "Textures/whiteBox.png";
constexpr const char* kGlowSprite = "Textures/HardGlow2.bmp";
constexpr const char* kTitleFontFile = "Textures/Promethian.glf";
constexpr const char* kTextFontFile = "Textures/whiterabbit";
constexpr const char* kTitleMusic = "Music/Space Journey.ogg";
constexpr const char* kPlayerShipFile = "Ships/Fighter1.ship";
// Where a ship waits at a launch berth: behind and below the berth.
constexpr float kBerthBack = 5.0f;
constexpr float kBerthDown = 5.5f;

bool isEmptyLevel(const std::string& path) { return path.find("empty") != std::string::npos; }

}  // namespace

void GameWorld::prepareStage(int stage) {
    switch (stage) {
        case 0:
            art.splashTexture = loadTexture(kSplashPicture);
            art.whiteBoxTexture = loadTexture(kWhiteBox);
            pointer.VirtualCursor = {viewportWidth / 2, viewportHeight / 2};
            glReady = true;
            break;
        case 1: {
            MenuLinks links = menuLinksOf(*this);
            links.leftButtonDown = [this] { return shell != nullptr && shell->leftButtonDown(); };
            menus.init(&art.textFont, links);
            resourcesReady = true;
            break;
        }
        case 2:
            for (const auto& ship : solarSystem.ships)
                if (ship->carrier == nullptr) ship->placeAt(ship->homePosition, nullptr);
            if (player.ship != nullptr) spawnAtBerth(player.ship->shipId, 0);
            menuOpen = false;
            levelReady = true;
            break;
        case 3:
            enterMissionMap();
            break;
        case 4:
            loadLevel("empty");
            player.ship = nullptr;
            menuOpen = false;
            levelReady = true;
            break;
        default:
            break;
    }
}

void GameWorld::loadResources(void* /*socket*/, int32_t* appModePointer) {
    appMode = appModePointer;
    loadFont(art.titleFont, kTitleFontFile);
    loadFont(art.textFont, kTextFontFile);
    soundBank.openAudio();
    if (player.weaponSource == 0 && soundBank.attachEffectSource(player.weaponSource, kHandWeaponSound) != AL_NO_ERROR)
        player.weaponSource = 0;
    soundBank.playMusic(kTitleMusic);
    loadTitleScene();
    messages.clear();
    chat.text.clear();
    chat.active = false;
    playerId = -1;
    art.glowTexture = loadTexture(kGlowSprite);
    for (Runner& runner : art.runners) runner = spawnRunner();
}

void GameWorld::loadTitleScene() {
    loadLevel(kIntroLevel);
    // The title shows the opening scene from the player's ship, so it floats
    // free at the origin looking along +z rather than sitting in a bay.
    if (Ship* ship = player.ship; ship != nullptr && ship->flightState != FreeFlight) {
        ship->toggleDock(nullptr, 0);
        ship->setPosition(0.0f, 0.0f, 0.0f);
        ship->velocity.zero();
        const ShipFrame frame;
        ship->forward = frame.forward;
        ship->up = frame.up;
        ship->side = frame.side;
    }
}

void GameWorld::returnToTitle() {
    loadTitleScene();
    *appMode = TitleMenu;
    menuOpen = true;
    menus.showScreen(menu::MainScreen);
    if (shell) shell->showPointer();
}

void GameWorld::loadLevel(const std::string& path) {
    if (player.ship != nullptr) player.ship->target = nullptr;
    // Leaving the map for a mission records where the campaign stands.
    if (*appMode == MissionMap) campaign::saveProgress(*this, kMapProgressPath, "");
    solarSystem.setGraphics(glReady);
    solarSystem.difficulty = difficulty;
    solarSystem.soundBank = &soundBank;
    solarSystem.missionEndCountdown = &campaign.missionEndCountdown;
    solarSystem.interactionValue = &campaign.interactionValue;
    // A time limit or end screen never carries over into another level.
    campaign.missionEndCountdown = 0;
    campaign.missionOutcome = 0;
    // Clearing the level or removing the ship clears the player's pointer too.
    solarSystem.watchShipReference(&player.ship);
    solarSystem.watchShipReference(&player.ownShip);
    // The reader also fills the mission's voice table (commander, triggers).
    readMission(path, solarSystem);
    if (isEmptyLevel(path)) return;
    // A player who fell on foot in the last mission walks again in this one.
    if (player.body.dead()) reviveBody(player.body);
    player.ship = player.ownShip = solarSystem.addShip(kPlayerShipFile, {0.0f, 0.0f, 0.0f});
    solarSystem.setPlayerShip(player.ship);
    startLevel(0);
}

void GameWorld::startLevel(int mode) {
    if (mode != -2) {
        if (!mpJoined && player.ship != nullptr) spawnAtBerth(player.ship->shipId, 0);
        player.activity = Piloting;
        player.flashlight = false;
        // The pilot starts in the seat of the ship's interior.
        spaceView.cockpit.ship = nullptr;
        spaceView.cockpit.loaded = false;
        if (player.ship != nullptr) loadCockpitInterior(*this, *player.ship);
    }
    for (const auto& ship : solarSystem.ships) ship->setCamera(&solarSystem.camera);
    *appMode = Playing;
}

int GameWorld::spawnAtBerth(int shipId, int berth) {
    // Launch berths are the berths taller than they are deep (scale y above 1).
    struct LaunchBerth {
        Ship* carrier;
        const LevelMarker* berth;
    };
    std::vector<LaunchBerth> launchBerths;
    for (const auto& ship : solarSystem.ships)
        for (const LevelMarker& b : ship->berths)
            if (b.scale.y > 1.0f) launchBerths.push_back({ship.get(), &b});
    const int count = static_cast<int>(launchBerths.size());
    const int index = berth >= 0 ? berth : (count > 0 ? gameRandom() % count : 0);
    if (index >= count) return index;  // no such berth: the ship stays where it is
    Ship* carrier = launchBerths[index].carrier;
    const Vector3 offset = launchBerths[index].berth->offset;
    carrier->update();
    const Vector3 at = carrier->localToWorld(offset) - carrier->forward * kBerthBack - carrier->up * kBerthDown;
    Ship* ship = (player.ship != nullptr && player.ship->shipId == shipId) ? player.ship : solarSystem.findShip(
        static_cast<int16_t>(shipId));
    if (ship != nullptr && ship != carrier) {
        ship->placeAt(at, carrier);
        if (ship == player.ship) solarSystem.dockingTarget = carrier;
    }
    return index;
}

