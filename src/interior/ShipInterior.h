#pragma once
// The walkable interior of the ship the player is in: static geometry from
// a table of models, lights and glow sprites, docking areas, pick-ups, and
// the pilot seat and exit areas.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "interior/InteriorObjects.h"
#include "render/Texture.h"
#include "world/EditorLevel.h"

class Enemy;

class ShipInterior : public EditorLevel {
public:
    static constexpr int kModelSlots = 40;

    ShipInterior();
    ~ShipInterior() override;

    std::vector<std::unique_ptr<Platform>> platforms;
    std::array<ObjModel*, kModelSlots> modelTable{};
    std::array<std::string, kModelSlots> modelNames;
    int modelCount = 0;
    GameBase pilotMarker;  // position +- scale: the pilot seat
    GameBase exitMarker;   // position +- scale: the way out
    std::vector<std::unique_ptr<LevelMarker>> dockingAreas;
    std::vector<std::unique_ptr<lightBloom>> blooms;
    std::vector<std::unique_ptr<pickUp>> pickUps;
    int flipped = 1;  // the outside model is shown turned by 90 degrees in the editor
    std::string parentModelName;
    // The editor shows the ship's outside model around its interior (P);
    // the model is loaded the first time it is asked for.
    bool showParentModel = false;
    ObjModel* parentModel = nullptr;  // owned by the model cache
    std::vector<Platform*> panels;  // platforms that show the panel screen
    std::vector<GameBase*> copyList;
    int logFlag = 0;  // 1: the panel is the ship shop, 0: it reads the log

    // The panel at the terminal (see PanelCommands.h).
    int panelPage = 0;    // log page or shop ship shown; kept across loads
    int panelChoice = 0;  // highlighted shop entry: 0 buy or sell, 1 "Fly"
    int panelTicks = 0;   // runs down every tick: the shop's blink and turn
    // Bumped by every change the panel shows, so its drawing knows when the
    // screen texture is out of date.
    uint32_t panelVersion = 0;
    // The shop's two ships, loaded with the first shop read (with graphics
    // only: nothing else uses them); they stay for every later interior.
    std::array<std::unique_ptr<ObjModel>, 2> shopModels;

    // The readable ship log: pages of lines.
    static constexpr int kLogPages = 6;
    static constexpr int kLogLines = 50;
    static constexpr size_t kLogLineLength = 99;  // characters
    std::array<std::array<std::string, kLogLines>, kLogPages> log;
    int logPageCount = 0;

    // Hostile actors, in the order the file names them; they go with the interior.
    std::vector<std::unique_ptr<Enemy>> enemies;

    // The union of every platform's box, for the walking collision.
    Vector3 overallMin, overallMax;

    // The game's mission-end countdown, which the player's death on foot
    // starts; null when no game is linked (the editor's own interiors).
    int* missionEndCountdown = nullptr;

    // Camera placement for new objects: eye, yaw and pitch in radians.
    Vector3 cameraEye;
    float cameraYaw = 0.0f, cameraPitch = 0.0f;

    // True once after the editor selection changed.
    bool selectionChanged();

    void clearLevel() override;

    // number is the table index + 1. Null when no model sits in that slot.
    Platform* addPlatform(int number, const Vector3& scale, const Vector3& rotation);
    // kind 1: a light, 2: a glow sprite; placed 10 units ahead of the camera
    // or hung under a selected platform.
    GameBase* addLight(int kind);
    using EditorLevel::addLight;
    // A glow sprite at position, as a level file places it.
    lightBloom* addBloom(const Vector3& position);
    pickUp* addPickUp(const std::string& modelFile);
    LevelMarker* addDockingArea(const Vector3& position, const Vector3& scale);
    // Makes the enemy of file (see loadEnemy) and places it at home. Null,
    // with nothing added and the reason in `why`, when it cannot be made.
    Enemy* addEnemy(const std::string& file, const Vector3& home, int turretSide, std::string* why = nullptr);

    // Loads path into table slot (0..kModelSlots-1), replacing the model
    // there; screen materials show screens[0..3]. Null when the file gives
    // no model (the slot is then empty).
    ObjModel* loadTableModel(int slot, const std::string& path, const std::array<TextureHandle, 4>& screens);
    // The box around every platform, from their boxes at their positions.
    void computeOverallBox();
    // Loads the shop's models unless they are loaded (GL context current
    // when the model cache draws).
    void loadShopModels();

    Platform* selectedPlatform() const;
    pickUp* selectedPickUp() const;

    void dragSelected(int kind, int dx, int dy, bool spaceHeld = false) override;

private:
    Vector3 placementPoint() const;
    std::array<std::unique_ptr<ObjModel>, kModelSlots> ownedModels_;
    const GameBase* lastSelected_ = nullptr;
};
