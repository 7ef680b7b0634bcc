#pragma once
// The one object that holds a running game. The shell turns window events
// into calls of these operations and never reaches further inside.
#include <array>
#include <cstdint>
#include <string>

#include "audio/SoundSystem.h"
#include "game/AppMode.h"
#include "config/Controls.h"
#include "game/CampaignMapState.h"
#include "game/ChatLine.h"
#include "game/FlowArt.h"
#include "game/FrameClock.h"
#include "game/PointerState.h"
#include "game/MessageList.h"
#include "game/NetSession.h"
#include "game/Player.h"
#include "game/PlayScene.h"
#include "editor/EditorArt.h"
#include "editor/LevelEditor.h"
#include "editor/PropertyTable.h"
#include "space/ShipCamera.h"
#include "interior/ShipInterior.h"
#include "ui/MenuSystem.h"
#include "space/SolarSystem.h"
#include "world/GalaxyMap.h"

class ShellPort;

struct Notice {
    std::string text;  // HUD notice such as "Missiles Armed"
    int32_t timer = 0; // ticks since it was set
};

class GameWorld {
public:
    static constexpr float kVersion = 0.35f;
    static constexpr const char* kIntroLevel = "Levels/Intro.txt";

    GameWorld();

    // --- settings file (cfg/cfg.txt) ---
    void readSettings();
    void writeSettings();

    // --- start-up and flow ---
    void prepareStage(int stage);
    void loadResources(void* socket, int32_t* appModePointer);
    void loadLevel(const std::string& path);
    void startLevel(int mode);
    // The opening scene behind the title menu, as at start-up.
    void loadTitleScene();
    // Leaving a multiplayer game: the title scene and the main menu.
    void returnToTitle();
    int spawnAtBerth(int shipId, int berth);
    void enterMissionMap();
    void mapClick(int x, int y, bool clicked);
    bool isReady(int which) const;  // 0 glReady, 1 resourcesReady, 2 levelReady

    // --- per tick ---
    void tick();
    void updateActors();      // the player (or editor camera) and remote players
    void walkStep();          // the held controls on the body while on foot
    void interiorStep();      // the interior the player is in, with its body
    void updateMapCamera();   // the player's free camera on the mission map
    void moveMapCameraTarget(float dx, float dz);

    // --- input ---
    void setViewport(int width, int height);
    void setControl(int slot, bool down) { player.setControl(slot, down); }
    bool toggleMenu();  // returns the new menuOpen
    void switchPiloting();
    void action();
    void mouseLook(float dx, float dy);
    SteerInput steerInput() const;  // the settings that shape mouse steering
    void typeCharacter(int keyCode, bool shift);
    void eraseCharacter();
    void toggleChat();
    void addMessage(const std::string& text);
    void addMessageHighlighted(const std::string& text, bool highlight);
    void setNotice(const std::string& text);

    // Commands of the play keys; each does nothing when its target is missing.
    void selectShipWeapon(int set, int sound, bool onlyWhenChanging);
    // A single-player mission stands still while its menu is open; the
    // title scene behind the menu and a multiplayer game go on.
    bool singlePlayerPaused() const;
    void selectHandWeapon(int number);
    void toggleMissilesArmed();
    void toggleLight();
    void nextTarget();
    void cycleMouseType();
    void terminalCommand(int command);
    void resetHudLockCounter();
    void loadIntroIntoPlay();
    bool playerHasShip() const { return player.ship != nullptr; }
    bool playerShipDestroyed() const;

    // --- menu ---
    void menuPointer(int x, int y, bool clicked);
    // The pressed slider of the menu, if any: its item id and value 0..1.
    bool pressedSlider(int& itemId, float& value) const;
    void applySlider(int itemId, float value);
    bool activateHighlightedMenuEntry();
    void refreshSinglePlayerMenu();
    bool typeIntoMenu(char c);  // into the focused text box, if any
    void eraseMenuCharacter();

    // --- editor ---
    bool editorShortcut(int keyCode, bool ctrl);
    void editorSelectAt(int x, int y);
    void editorHoverAt(int x, int y);
    void editorDragBy(int dx, int dy, int x, int y);
    void editorZoom(float amount);
    void editorOrbit(float yaw, float pitch);
    void updateEditorCamera();
    bool editedLevelSelectionChanged();
    void editorKeyUp(int keyCode) { editor.keyUp(keyCode); }
    // The toolbar's "Save": the edited level to path, replaced whole or not
    // at all; the outcome is shown as a message. False when it failed.
    bool editorSaveLevel(const std::string& path);
    // The interior's "Add Platform": the model at path copied into
    // "Models/" and placed as a platform. True when it took a new slot of
    // the model table (the caller then lists it in platformList.txt).
    bool editorImportModel(const std::string& path);
    // The interior's docking export: the ship file's berths become docking
    // areas and the faces in them are written to Models/docking_station1.
    bool editorExportDockingGeometry(const std::string& shipFilePath);
    // The scene the editor's operations work on now: the interior on foot
    // or at a terminal, else the solar system.
    EditorScene editorScene();
    bool editingInterior() const { return player.activity == OnFoot || player.activity == AtTerminal; }
    // Where the space add commands put a new object: ahead of the editor
    // camera while piloting, else the ground under the map camera's view.
    Vector3 editorPlacementPoint() const;

    // The toolbar commands. Paths are as the file dialogs return them; each
    // command acts on the level being edited now and tells the player, as a
    // message, when it could not be done. False when nothing changed.
    bool editorLoadLevel(const std::string& path);
    bool editorAddShip(const std::string& path);
    bool editorAddBillboard(const std::string& path);
    bool editorAddPlanet(const std::string& path);
    bool editorSaveShip(const std::string& path);
    bool editorAddNode();
    bool editorLinkNodes();
    bool editorAddTrigger();
    bool editorAddLight(int kind);  // 1 a light, 2 a light bloom (a light over a solar system)
    bool editorAddNebula(int count, float puffSize, float radiusXZ, float radiusY);
    bool editorAddGunMarker();
    bool editorAddExhaustMarker();
    bool editorAddBerth();
    bool editorAddPlatform(int number);  // the platform list's line number - 1
    bool editorAddPickUp(const std::string& path);
    bool editorAddEnemy(const std::string& path);
    bool editorSaveEnemy(const std::string& path);
    bool editorScaleLevel(float factor);
    void editorSetTransformMode(int mode) { LevelEditor::setTransformMode(editorScene(), mode); }
    void editorSetPickFilter(int filter) { LevelEditor::setPickFilter(editorScene(), filter); }
    // The interior's models, in table order, as the platform list the
    // object toolbar is built from (playing never writes it). Nothing is
    // written for an interior without models.
    void editorWritePlatformList();
    // The property panel's rows for the selected object of the edited level.
    PropertyTable editorPropertyTable();
    // F10 in the editor: the development grant of weapons, ammunition,
    // missiles and Service credits.
    void developmentGrant();

    // --- galaxy map (multiplayer) ---
    // The right press over a shown map: true when the autopilot set off.
    bool galaxyPickAndTravel(int x, int y);
    // While the autopilot flies: stops it once the ship has passed the
    // target and leaves the node for the client to ask the server for.
    void galaxyTravelCheck();
    // The shown map's size, corner and pan, as drawing and hover see it.
    GalaxyMapView galaxyMapView() const;

    // --- once per drawn frame ---
    // Every rule that advances once per drawn frame, for the current mode;
    // the shell runs it just before drawFrame. Needs no GL context.
    void frameStep();
    // Draws the frame of the current mode; changes nothing but GL state.
    void drawFrame();
    // The shell's measure of one whole paint, for the frame-time figure.
    void recordPaintTime(double milliseconds, double nowSeconds) { frameClock.record(milliseconds, nowSeconds); }
    // The frame time and frames per second in the top right corner.
    void drawFrameClock();

    // --- drawing entry points, one per mode ---
    void drawSplash();
    void drawTitle();
    void drawPlayView();
    void drawMapView();
    void drawStoryCrawl();
    void drawBriefing();
    void drawCreditsCrawl();
    // The edited level from the editor camera, alone or as the lower right
    // of four views beside three orthographic wire views; the selection's
    // gizmo and the rectangle being dragged out.
    void drawEditorView();
    void drawOverlay();
    void drawMenu();  // the in-game menu, while it is shown
    void drawCrossCursor();
    void drawFailureChoices();  // "Continue", "Exit" and the difficulty after a failed mission
    // The dark grid with its glowing runners behind the crawls and briefing.
    void drawBackground(bool withRunners);

    // --- campaign flow ---
    void newGame();  // "New Game": story crawl, then the campaign map
    // Opens every neighbour of the map node with that id (a won mission).
    void unlockNeighbours(int nodeId);
    // "Continue" after a failure: ships home and reset, triggers unfired,
    // the countdown cleared, the player back in the player's own ship.
    void restartMission();
    // Part of the frame step while missionEndCountdown is not 0: the end of
    // the mission and the time limit.
    void missionEndStep();

    // --- state the shell and the routing tables read and write ---
    int32_t* appMode = &AppMode;
    ShellPort* shell = nullptr;  // the window shell, once the canvas exists
    bool glReady = false;
    bool resourcesReady = false;
    bool levelReady = false;
    bool editorActive = false;
    bool fourViews = false;
    bool menuOpen = true;
    int32_t viewportWidth = 850;
    int32_t viewportHeight = 650;
    bool mpJoined = false;
    uint8_t CameraMode = 0;  // 0..2
    bool missilesArmed = false;
    Notice NoticeText;
    int32_t tickCount = 0;
    int32_t playerId = -1;

    // Settings that live here (the rest live with their users).
    float mouseSensitivity = 1.0f;
    float FOV = 45.0f;
    int32_t fullscreen = 0;
    int32_t difficulty = 1;

    // The collaborators, each holding its feature's state.
    ChatLine chat;
    PointerState pointer;
    CampaignState campaign;
    FlowArt art;
    FrameClock frameClock;  // the frame-time figure (F3)
    Player player;
    SpaceViewState spaceView;  // what the space view keeps between frames
    MessageList messages;
    MenuSystem menus;
    SoundSystem soundBank;
    SolarSystem solarSystem;
    ShipInterior interior;
    LevelEditor editor;  // the editor camera and the editing operations
    EditorArt editorArt;  // what the editor views draw with, loaded by the frame step
    GalaxyMap galaxy;  // multiplayer: filled by the server's galaxy frames
    NetSession net{*this};  // last: it refers to the level and the menu above

private:
    // Parts of the frame step: the overlay's caret and the mission's end;
    // the menu's highlight, easing and screen changes while it is shown.
    void overlayFrameStep();
    void menuFrameStep();
    bool menuShown() const;
};

extern GameWorld gameWorld;
