#include "game/GameWorld.h"

#include "config/ProcessSettings.h"

#include <algorithm>

#include "game/CampaignMap.h"
#include "game/CockpitPass.h"
#include "game/KeyCodes.h"
#include "game/PlayScene.h"
#include "interior/BodyControls.h"
#include "interior/InteriorSoundGain.h"
#include "interior/InteriorDoors.h"
#include "interior/InteriorTick.h"
#include "interior/PanelCommands.h"
#include "interior/PlayerDamage.h"
#include "interior/PlayerHandWeapons.h"
#include "space/Missile.h"
#include "space/Ship.h"
#include "ui/MenuIds.h"
#include "ui/MenuValueLabels.h"

GameWorld gameWorld;

// The player's death on foot ends the mission through the same countdown
// as the level's own ends.
GameWorld::GameWorld() { interior.missionEndCountdown = &campaign.missionEndCountdown; }

bool GameWorld::isReady(int which) const {
    switch (which) {
        case 0: return glReady;
        case 1: return resourcesReady;
        case 2: return levelReady;
        default: return false;
    }
}

void GameWorld::setViewport(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
}

void GameWorld::tick() {
    ++tickCount;
    net.step();
    messages.tick();
    ++NoticeText.timer;
    // No tick runs on a system the server is still describing.
    if (net.joining()) {
        soundBank.update();
        return;
    }
    if (*appMode != MissionBriefing && !singlePlayerPaused()) {
        if (player.activity == OnMap) {
            campaign::mapTick(*this);
        } else {
            if (!editorActive) {
                const PilotResult flown = player.pilotStep(
                    {pointer.analogSteering, steerInput(), missilesArmed, campaign.destinationNodeID == 2, NoticeText.timer});
                if (flown.turnedByKeys) pointer.analogSteering = false;
                if (flown.missileHint) setNotice(kMissileHint);
                if (player.activity == OnFoot) walkStep();
            }
            solarSystem.update(editorActive);
            interiorStep();
        }
    }
    soundBank.update();
}

// The held controls on the body; a jump off the floor calls out, and a shot
// sounds from where it left.
void GameWorld::walkStep() {
    const BodyControlResult walked = applyBodyControls(player.body, player.controls);
    if (walked.jumpVoice != 0) soundBank.playVoice(walked.jumpVoice);
    if (walked.fireGun) {
        const HandShot shot = fireHandWeapon(player.body, interior.platforms);
        if (shot.fired) soundBank.playSource(player.weaponSource, interiorSoundGain(player.body.eyePosition, shot.position));
    }
    holdTrigger(player.body, walked.fireGun);
}

// The interior of the ship the player is in; none between levels or in a
// ship without one.
void GameWorld::interiorStep() {
    if (player.ship == nullptr || !interiorBelongsTo(*this, *player.ship)) return;
    const bool seated = player.activity == Piloting;
    int hurtVoice = kNoVoice;
    EnemyRules enemyRules;
    enemyRules.difficulty = difficulty;
    enemyRules.hurtPlayer = [&](int amount) {
        const DamageEvents events = damagePlayer(player.body, amount, interior.missionEndCountdown);
        if (events.voice != kNoVoice) hurtVoice = events.voice;
    };
    const InteriorTickResult result = interiorTick(interior, player.body, editorActive, seated, enemyRules);
    if (result.pickUpsTaken > 0) soundBank.playEffect(kPickUpSound);
    if (result.doorsOpened > 0) soundBank.playEffect(kDoorSound);
    if (result.voice >= 0) soundBank.playVoice(result.voice);
    if (hurtVoice != kNoVoice) soundBank.playVoice(hurtVoice);
    for (const InteriorSound& sound : result.enemies.sounds)
        soundBank.playEffect(sound.effect, sound.gain * interiorSoundGain(player.body.eyePosition, sound.position));
}

void GameWorld::updateActors() {
    if (editorActive) updateEditorCamera();
}

bool GameWorld::singlePlayerPaused() const { return menuOpen && *appMode == Playing && !mpJoined; }

bool GameWorld::toggleMenu() {
    writeSettings();
    menuOpen = !menuOpen;
    if (menuOpen) pointer.MouseMode = MouseLook;
    else pointer.GamepadIdle = 2;
    return menuOpen;
}

namespace {
SteerInput steerInputOf(const GameWorld& world) {
    SteerInput input;
    input.mouseType = world.pointer.MouseType;
    input.sensitivity = world.mouseSensitivity;
    input.invertY = processSettings.invertY != 0;
    input.rightButton = world.pointer.zoomHeld;
    return input;
}
}  // namespace

SteerInput GameWorld::steerInput() const { return steerInputOf(*this); }

// While piloting, mouse motion steers the ship (not while it is dying); on
// foot it turns the body's view.
void GameWorld::mouseLook(float dx, float dy) {
    if (player.activity == OnFoot) {
        mouseLookOnFoot(player.body, dx, dy, mouseSensitivity, processSettings.invertY != 0);
        return;
    }
    if (player.activity != Piloting || player.ship == nullptr || player.ship->deathTimer > 0) return;
    if (dx == 0.0f && dy == 0.0f) return;
    player.ship->steerMouseMoved(dx, dy, steerInput());
    pointer.analogSteering = true;
}

void GameWorld::typeCharacter(int keyCode, bool shift) {
    const char c = characterForKey(keyCode, shift);
    if (c == 0) return;
    if (menuOpen) typeIntoMenu(c);
    else if (chat.active) chat.text.append(c);
}

void GameWorld::eraseCharacter() {
    if (menuOpen) eraseMenuCharacter();
    else chat.text.erase();
}

void GameWorld::toggleChat() {
    if (menuOpen) return;
    chat.caretCounter = 15;
    chat.active = !chat.active;
    if (!chat.active) chat.text.clear();
}

void GameWorld::addMessage(const std::string& text) { messages.add(text); }

void GameWorld::addMessageHighlighted(const std::string& text, bool highlight) { messages.add(text, highlight); }

void GameWorld::setNotice(const std::string& text) {
    NoticeText.text = text;
    NoticeText.timer = 0;
}

void GameWorld::selectShipWeapon(int set, int sound, bool onlyWhenChanging) {
    Ship* ship = player.ship;
    // Only a ship with a choice of laser sets switches.
    if (ship == nullptr || !solarSystem.containsShip(ship) || ship->weaponSetCount <= 1) return;
    if (set < 0 || set >= ship->weaponSetCount) return;
    if (onlyWhenChanging && ship->currentWeaponSet == set) return;
    ship->currentWeaponSet = set;
    soundBank.playEffect(sound);
    // The lasers now sound as the chosen set.
    soundBank.rebindSource(ship->fireSource, sound);
}
// The weapon source sounds as the chosen weapon from now on.
void GameWorld::selectHandWeapon(int number) {
    const int entry = ::selectHandWeapon(player.body, number);
    if (entry >= 0) soundBank.rebindSource(player.weaponSource, entry);
}

void GameWorld::toggleMissilesArmed() {
    missilesArmed = !missilesArmed;
    setNotice(missilesArmed ? "Missiles Armed" : "Missiles Disarmed");
}

void GameWorld::toggleLight() {
    // The ship's headlight while piloting, the hand light on foot.
    if (player.ship == nullptr) return;
    if (player.activity == Piloting) player.headlight = !player.headlight;
    else player.flashlight = !player.flashlight;
}

bool GameWorld::playerShipDestroyed() const { return player.ship != nullptr && player.ship->deathTimer > 0; }
void GameWorld::nextTarget() {
    Ship* ship = player.ship;
    if (ship == nullptr || !solarSystem.containsShip(ship)) return;
    ship->target = ::nextTarget(solarSystem);
    ship->lockCounter = 0;
}

void GameWorld::cycleMouseType() {
    pointer.MouseType = pointer.MouseType % 3 + 1;
    static const char* const kNotices[] = {"Look Mode", "Follow Mode Off", "Follow Mode On"};
    setNotice(kNotices[std::clamp(pointer.MouseType, 1, 3) - 1]);
}

// The keys at the panel turn its pages; in a shop they deal with the
// multiplayer character, whose file keeps every deal.
void GameWorld::terminalCommand(int command) {
    if (player.activity != AtTerminal) return;
    const PanelOutcome outcome = ::terminalCommand(interior, command, ShopAccount{&menus.roster, net.connected()});
    if (outcome.chosenShip >= 0) net.chooseShip(outcome.chosenShip);
    if (outcome.charactersChanged) net.saveProgress();
}
// Letting go of the zoom restarts the missile lock the HUD shows.
void GameWorld::resetHudLockCounter() {
    if (player.ship != nullptr) player.ship->lockCounter = 0;
}
void GameWorld::loadIntroIntoPlay() { loadLevel("Levels/Intro.txt"); }


void GameWorld::applySlider(int itemId, float value) {
    switch (itemId) {
        case menu::MusicSlider: soundBank.setMusicVolume(value); break;
        case menu::SoundSlider: soundBank.setEffectsVolume(value); break;
        case menu::FovSlider: FOV = sliderToFov(value); break;
        case menu::NebulaeSlider:
            solarSystem.nebulaeDetail = value;
            for (const auto& nebula : solarSystem.nebulae) nebula->regenerate(value);
            break;
        case menu::MouseSlider: mouseSensitivity = sliderToMouseSensitivity(value); break;
        default: break;
    }
}


static_assert(LevelEditor::kSpaceKey == KeySpace && LevelEditor::kShiftKey == KeyShift &&
                  kEditorDeleteKey == KeyDelete,
              "the editor's keys must be the toolkit's");

EditorScene GameWorld::editorScene() {
    EditorScene scene{solarSystem, interior};
    scene.editsInterior = player.activity == OnFoot || player.activity == AtTerminal;
    scene.piloting = player.activity == Piloting;
    scene.onMap = player.activity == OnMap;
    scene.fov = FOV;
    scene.width = viewportWidth;
    scene.height = viewportHeight;
    scene.fourView = fourViews;
    scene.bodyPosition = player.body.position;
    scene.playerShip = player.ship;
    return scene;
}

bool GameWorld::editorShortcut(int keyCode, bool ctrl) {
    const EditorOutcome outcome = editor.shortcut(editorScene(), keyCode, ctrl);
    if (!outcome.message.empty()) addMessage(outcome.message);
    return outcome.done;
}

void GameWorld::editorSelectAt(int x, int y) {
    if (editorActive) editor.selectAt(editorScene(), x, y);
}

// Over the galaxy map (multiplayer) the pointer hovers its systems and a
// drag pans it (window y runs down, the pan's up).
void GameWorld::editorHoverAt(int x, int y) {
    if (pointer.MouseMode >= GalaxyMapSmall) galaxy.hover(galaxyMapView(), x, y);
    else if (editorActive) editor.hoverAt(editorScene(), x, y);
}

void GameWorld::editorDragBy(int dx, int dy, int x, int y) {
    if (pointer.MouseMode >= GalaxyMapSmall) {
        pointer.VirtualCursor.x -= dx;
        pointer.VirtualCursor.y += dy;
    } else if (editorActive) {
        editor.dragBy(editorScene(), dx, dy, x, y);
    }
}

void GameWorld::editorZoom(float amount) { editor.zoom(amount); }
void GameWorld::editorOrbit(float yaw, float pitch) { editor.orbit(yaw, pitch); }

// The held keys fly the editor camera over a ship or through an interior;
// on the mission map they move the map camera, as in play.
void GameWorld::updateEditorCamera() {
    if (player.activity == Piloting || player.activity == OnFoot) editor.flyStep(player.activity == Piloting);
}

bool GameWorld::editorSaveLevel(const std::string& path) {
    const EditorOutcome outcome = editor.save(editorScene(), path);
    addMessage(outcome.message);
    return outcome.done;
}

bool GameWorld::editedLevelSelectionChanged() {
    return editorScene().editsInterior ? interior.selectionChanged() : solarSystem.selectionChanged();
}

GalaxyMapView GameWorld::galaxyMapView() const {
    return {viewportWidth, viewportHeight, pointer.MouseMode == GalaxyMapLarge, pointer.VirtualCursor.x,
            pointer.VirtualCursor.y};
}

bool GameWorld::galaxyPickAndTravel(int x, int y) {
    if (pointer.MouseMode < GalaxyMapSmall || player.ship == nullptr) return false;
    galaxy.hover(galaxyMapView(), x, y);
    const auto direction = galaxy.pick(player.ship->aiControlled != 0);
    if (!direction) return false;
    player.ship->aiControlled = 1;
    player.ship->aiRoutine = -1;  // the AI turns to desiredDirection and flies on
    player.ship->desiredDirection = *direction;
    return true;
}

// Only marks the request: the multiplayer client sends it and changes system.
void GameWorld::galaxyTravelCheck() {
    Ship* ship = player.ship;
    if (ship == nullptr || ship->aiControlled == 0 || !galaxy.passedTarget(ship->position)) return;
    ship->aiControlled = 0;
    galaxy.travelRequest = galaxy.travelTarget;
}
