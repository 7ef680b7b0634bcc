// How a game proceeds: the start-up stages, loading, levels and the start
// of a new campaign.
#include <string>

#include "game/GameWorld.h"
#include "game/GameWorldMenu.h"
#include "game/ShellPort.h"
#include "world/MissionFile.h"

namespace {

constexpr const char* kSplashPicture = "Textures/splashScreen.png";
constexpr const char* kWhiteBox = "Textures/whiteBox.png";
constexpr const char* kGlowSprite = "Textures/HardGlow2.bmp";
constexpr const char* kTitleFontFile = "Textures/Promethian.glf";
constexpr const char* kTextFontFile = "Textures/whiterabbit";
constexpr const char* kTitleMusic = "Music/Space Journey.ogg";
constexpr const char* kIntroLevel = "Levels/Intro.txt";
constexpr int kCommanderVoiceLine = 61;

bool isEmptyLevel(const std::string& path) { return path.find("empty") != std::string::npos; }

}  // namespace

void GameWorld::prepareStage(int stage) {
    switch (stage) {
        case 0:
            splashTexture = loadTexture(kSplashPicture);
            whiteBoxTexture = loadTexture(kWhiteBox);
            VirtualCursor = {viewportWidth / 2, viewportHeight / 2};
            glReady = true;
            break;
        case 1: {
            MenuLinks links = menuLinksOf(*this);
            links.leftButtonDown = [this] { return shell != nullptr && shell->leftButtonDown(); };
            menus.init(&textFont, links);
            resourcesReady = true;
            break;
        }
        case 2:
            spawnAtBerth(0, 0);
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
    loadFont(titleFont, kTitleFontFile);
    loadFont(textFont, kTextFontFile);
    soundBank.openAudio();
    soundBank.playMusic(kTitleMusic);
    loadLevel(kIntroLevel);
    messages.clear();
    chatText.clear();
    chatActive = false;
    playerId = -1;
    glowTexture = loadTexture(kGlowSprite);
    for (Runner& runner : runners) runner = spawnRunner();
}

void GameWorld::loadLevel(const std::string& path) {
    readMission(path, solarSystem);
    // The mission's own voices: the commander's line, spoken when the
    // briefing opens or a new campaign starts.
    soundBank.resetVoices(1, true);
    if (solarSystem.commanderVoice.size() > 3) soundBank.loadVoice(solarSystem.commanderVoice, kCommanderVoiceLine);
    if (isEmptyLevel(path)) return;
    startLevel(0);
}

void GameWorld::startLevel(int mode) {
    if (mode != -2) player.activity = Piloting;
    *appMode = Playing;
}

int GameWorld::spawnAtBerth(int /*shipId*/, int berth) { return berth < 0 ? 0 : berth; }

void GameWorld::enterMissionMap() {
    player.activity = OnMap;
    *appMode = MissionMap;
}

void GameWorld::newGame() {
    writeSettings();
    *appMode = StoryCrawl;
    solarSystem.crawlCounter = 0;
    soundBank.playVoice(kCommanderVoiceLine);
}
