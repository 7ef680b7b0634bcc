// Reading and writing cfg/cfg.txt: the values are gathered from the places
// that use them and put back there.
#include "config/ProcessSettings.h"
#include "config/Settings.h"
#include "game/GameWorld.h"
#include "platform/Folders.h"

namespace {

// readSettings hands this to loadSettingsFile as the starting values, and writeSettings saves it
// unchanged.
Settings gather(const GameWorld& world) {
    Settings s;
    s.musicLevel = world.soundBank.musicVolume;
    s.sfxLevel = world.soundBank.effectsVolume;
    s.mouseSensitivity = world.mouseSensitivity;
    s.FOV = world.FOV;
    s.fullscreen = world.fullscreen;
    s.difficulty = world.difficulty;
    s.mouseMode = world.pointer.MouseType;
    s.nebulaeDetail = world.solarSystem.nebulaeDetail;
    s.useNormalMapping = processSettings.useNormalMapping;
    s.useShader = processSettings.useShader;
    s.useOcclusionQuery = processSettings.useOcclusionQuery;
    s.invertY = processSettings.invertY;
    s.width = processSettings.windowWidth;
    s.height = processSettings.windowHeight;
    return s;
}

// The reverse of gather, field for field. Volumes go through the sound bank's setters, not its raw
// fields. The render switches and the window size go to the process-wide settings.
void scatter(const Settings& s, GameWorld& world) {
    world.soundBank.setMusicVolume(s.musicLevel);
    world.soundBank.setEffectsVolume(s.sfxLevel);
    world.mouseSensitivity = s.mouseSensitivity;
    world.FOV = s.FOV;
    world.fullscreen = s.fullscreen;
    world.difficulty = s.difficulty;
    world.pointer.MouseType = s.mouseMode;
    world.solarSystem.nebulaeDetail = s.nebulaeDetail;
    processSettings.useNormalMapping = s.useNormalMapping;
    processSettings.useShader = s.useShader;
    processSettings.useOcclusionQuery = s.useOcclusionQuery;
    processSettings.invertY = s.invertY;
    processSettings.windowWidth = s.width;
    processSettings.windowHeight = s.height;
}

}  // namespace

// The current values are gathered and passed to loadSettingsFile. Whatever it leaves in them is
// then scattered back into the game and the process settings.
void GameWorld::readSettings() {
    makeFolder(kSettingsFolder);
    Settings settings = gather(*this);
    loadSettingsFile(kSettingsPath, settings);
    scatter(settings, *this);
    soundBank.setMusicVolume(settings.musicLevel);
}

// toggleMenu calls this on every open and close, so changes made in the menu reach the file at
// that point.
void GameWorld::writeSettings() {
    makeFolder(kSettingsFolder);
    saveSettingsFile(kSettingsPath, gather(*this));
}
