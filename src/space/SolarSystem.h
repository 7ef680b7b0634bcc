#pragma once
// The space level: a mission, the campaign map and the galaxy's current
// system. It owns its ships, planets, nebulae, triggers and map nodes in
// insertion-ordered lists; the newest object of each list is its current
// one. Ships refer to one another (carriers, targets, escorts); a ship is
// only ever taken away through removeShip, which clears every reference.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "space/Ship.h"
#include "space/ShipCamera.h"
#include "space/Targeting.h"
#include "world/EditorLevel.h"
#include "space/ShipBroadPhase.h"
#include "world/SpaceDust.h"
#include "space/SpaceBillboard.h"

class SoundSystem;
class SpaceScenery;

inline constexpr const char* kExhaustModel = "Models/exhaust.obj";

class SolarSystem : public EditorLevel {
public:
    static constexpr int kBriefingLines = 30;
    static constexpr size_t kBriefingLineLength = 254;  // characters

    SolarSystem() = default;
    ~SolarSystem() override;
    // A level can be handed on whole (readers that return one); its ships
    // are told their new owner.
    SolarSystem(SolarSystem&& other) noexcept;

    float nebulaeDetail = 0.6f;  // 0..1, nebula density

    std::string levelPath;
    std::array<std::string, kBriefingLines> briefing;
    int briefingRevealCounter = 0;  // characters of the briefing shown so far
    int crawlCounter = 0;           // frames of the story or credits crawl drawn so far
    std::string commanderVoice;     // one word: the sound spoken when the briefing opens

    // --- the lists ---
    int16_t shipIdCounter = 0;
    std::vector<std::unique_ptr<Ship>> ships;
    Ship* playerShip = nullptr;  // never saved with the mission
    // The AI ship whose state the player's next report carries, chosen by
    // every ship pass (AiReportChoice); none when no AI ship is due.
    Ship* reportedAiShip = nullptr;
    std::vector<std::unique_ptr<Planet>> planets;
    std::vector<std::unique_ptr<Nebulae>> nebulae;
    std::vector<std::unique_ptr<Trigger>> triggers;
    std::vector<std::unique_ptr<MissionNode>> nodes;
    std::vector<std::unique_ptr<SpaceBillboard>> billboards;

    GameBase sun;
    Vector3 sunDirection;
    float fleetRadius = 0.0f;
    Vector3 fleetCentre;
    int missionObjective = 0;
    int globalRange = 4000;
    int useSun = 1;
    int skySet = 0;  // the sky the system shows: 0 red, 1 purple, 2 green
    int difficulty = 1;                    // 0 Rookie, 1 Veteran, 2 Ace
    int* missionEndCountdown = nullptr;    // the game's, once linked
    const uint8_t* interactionValue = nullptr;  // the game's, read by trigger conditions
    SoundSystem* soundBank = nullptr;      // null: silent
    ShipCamera camera;  // the player's camera state that ships read and shake

    // --- state that refers to ships ---
    std::vector<Ship*> targetCandidates;
    int voiceCooldown = 0;
    TargetingState targeting;
    Ship* dockingTarget = nullptr;  // the ship the player's ship last touched or was placed at
    Ship* markedParent = nullptr;   // the editor's carrier for new docked ships
    MissionNode* linkStart = nullptr;
    MissionNode* linkEnd = nullptr;

    // Set by a ship whose docked ships loop back to it while it is made.
    bool dockCycleFound = false;

    // The backdrop's GL resources (made on the first drawn frame) and the
    // dust around the player's ship.
    std::shared_ptr<SpaceScenery> scenery;
    SpaceDust dust;
    const Ship* dustShip = nullptr;  // the ship the dust was laid out for; only compared

    // Empties the level before a file is read into it.
    void clearLevel() override;

    // One tick of ships, AI, weapons, triggers and targeting; the deaths of
    // the tick are handled at its end.
    void update(bool editorActive);
    // Once per drawn frame: the guns' recharge and the explosions.
    void frameStep();
    // A ship was destroyed: the mission hears of it at the end of the
    // current tick (at once outside a tick), not from inside the damage code.
    void reportDeath(Ship& ship);
    // The objective and the player's death, for every death reported since
    // the last call.
    void handleDeaths();
    // True once after the editor selection changed.
    bool selectionChanged();

    // Models are compiled for drawing from now on (a GL context exists).
    void setGraphics(bool on) { modelCache.graphics = on; }
    bool graphics() const { return modelCache.graphics; }

    // --- ships ---
    // Makes a ship of "Ships/<base name>" ("Models/<base name>" for an
    // ".obj"), placed at position. Null, with the reason on standard error,
    // when the ship cannot be made; nothing of it stays in the level.
    Ship* addShip(const std::string& name, const Vector3& position);
    // A ship made by a carrier's file, before the carrier is complete.
    // Refuses a file already being made further up the chain (a ship that
    // docks itself).
    Ship* addDockedShip(Ship& carrier, const std::string& name, std::string& reason);
    Ship* currentShip() { return ships.empty() ? nullptr : ships.back().get(); }
    Ship* findShip(int16_t id) const;
    bool containsShip(const Ship* ship) const;
    void setPlayerShip(Ship* ship);

    // Takes the ship out at the end of the current tick (at once outside a tick).
    void removeShip(Ship* ship);
    // Pointers outside the level (the player's ship) that removal must clear.
    void watchShipReference(Ship** reference);
    void unwatchShipReference(Ship** reference);

    // Whether the segment start..start+displacement of the moving ship hits
    // another ship; normal is the world-space normal of the surface hit.
    bool collide(Ship& mover, const Vector3& start, const Vector3& displacement, Vector3& normal);
    // List indices, ascending, of the ships a hit query ending at point could
    // touch: the broad phase of this tick, built when first asked (outside a
    // tick ships may have been moved by hand, so it is built afresh).
    void shipsNear(const Vector3& point, std::vector<int>& out) {
        if (!broadPhase_.built() || !updating_) broadPhase_.build(ships);
        broadPhase_.candidates(point, out);
    }
    // A ship has moved during the tick; the broad phase keeps track of it.
    void shipMoved(const Ship& ship) { broadPhase_.follow(ship); }

    // --- other objects ---
    Planet* addPlanet(const std::string& name, const Vector3& position, const Vector3& spinRate,
                      const Vector3& scale, float orbitSpeed);
    Nebulae* addNebula(const Vector3& position, int count, float puffSize, float radiusXZ, float radiusY);
    Trigger* addTrigger(const Vector3& position);
    // A billboard showing modelName ("Models/<base name>") with the frames
    // and sound of prefix; null when its model cannot be loaded.
    SpaceBillboard* addBillboard(const std::string& modelName, const std::string& prefix, int frameCount,
                                 const Vector3& position);
    MissionNode* addNode(const Vector3& position, const std::string& missionFile, const std::string& missionName);
    void linkNodes(MissionNode* a, MissionNode* b);
    MissionNode* findNode(int id) const;

    // Editor drag; an attached ship moves its carrier offset instead.
    void dragSelected(int kind, int dx, int dy, bool spaceHeld = false) override;

    // Draws every ship (GL).
    void drawShips();

private:
    // removeCarried: ships on this one go too (a carrier that failed to be
    // made); otherwise only turrets go and other carried ships are let loose.
    void removeShipNow(Ship* ship, int depth, bool removeCarried);
    void sweepRemovals();
    Ship* makeShip(const std::string& path, const Vector3& position);

    bool updating_ = false;
    const GameBase* lastSelected_ = nullptr;
    std::vector<std::string> loadingChain_;  // ship files being made, outermost first
    std::vector<Ship**> watched_;
    ShipBroadPhase broadPhase_;
    std::vector<int> candidateScratch_;
    std::vector<Ship*> deaths_;
};
