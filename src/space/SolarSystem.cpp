/*
 * Runs the space level's lifecycle and its tick. Moving a level re-points the ships, missiles and
 * billboards it takes over at their new owner. clearLevel empties every list and resets the level
 * settings to the header's defaults. update runs the ships, billboards, triggers and scenery with
 * updating_ set, so deaths and removals asked for during the tick wait until its end. The add
 * methods append to the owning lists and return a raw pointer that stays valid while the object is
 * in its list.
 */
#include "space/SolarSystem.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundSystem.h"
#include "space/AiReportChoice.h"
#include "space/Explosion.h"
#include "space/Laser.h"
#include "space/MissionRuntime.h"
#include "world/PlanetFile.h"
#include "space/SceneryUpdate.h"
#include "space/SpaceBillboard.h"

namespace {

// Longest mission file or mission name, in characters, that addNode copies into a node; longer
// text is cut.
constexpr size_t kNodeTextLength = MissionNode::kTextLength;

}  // namespace

SolarSystem::~SolarSystem() {
    // Ships first: they point into the lights and the model cache.
    billboards.clear();
    ships.clear();
}

SolarSystem::SolarSystem(SolarSystem&& other) noexcept
    : EditorLevel(std::move(other)),
      nebulaeDetail(other.nebulaeDetail),
      levelPath(std::move(other.levelPath)),
      briefing(std::move(other.briefing)),
      briefingRevealCounter(other.briefingRevealCounter),
      crawlCounter(other.crawlCounter),
      commanderVoice(std::move(other.commanderVoice)),
      shipIdCounter(other.shipIdCounter),
      ships(std::move(other.ships)),
      playerShip(other.playerShip),
      planets(std::move(other.planets)),
      nebulae(std::move(other.nebulae)),
      triggers(std::move(other.triggers)),
      nodes(std::move(other.nodes)),
      billboards(std::move(other.billboards)),
      sun(other.sun),
      sunDirection(other.sunDirection),
      fleetRadius(other.fleetRadius),
      fleetCentre(other.fleetCentre),
      missionObjective(other.missionObjective),
      globalRange(other.globalRange),
      useSun(other.useSun),
      skySet(other.skySet),
      difficulty(other.difficulty),
      missionEndCountdown(other.missionEndCountdown),
      interactionValue(other.interactionValue),
      soundBank(other.soundBank),
      camera(other.camera),
      targetCandidates(std::move(other.targetCandidates)),
      voiceCooldown(other.voiceCooldown),
      targeting(other.targeting),
      dockingTarget(other.dockingTarget),
      markedParent(other.markedParent),
      linkStart(other.linkStart),
      linkEnd(other.linkEnd),
      scenery(std::move(other.scenery)),
      dust(other.dust),
      dustShip(other.dustShip),
      lastSelected_(other.lastSelected_),
      watched_(std::move(other.watched_)) {
    // The moved-from level must not keep pointers to ships it no longer owns; only these three are
    // cleared there.
    other.playerShip = other.dockingTarget = other.markedParent = nullptr;
    // The unique_ptrs moved across still hold the same objects, so each one's back pointer to its
    // level must be set to this level by hand.
    for (const auto& b : billboards) b->level = this;
    for (const auto& ship : ships) {
        ship->level = this;
        // Only ships that read the old level's camera are moved over; a ship with any other camera
        // keeps it.
        if (ship->camera == &other.camera) ship->camera = &camera;
        for (const auto& missile : ship->missiles) missile->level = this;
    }
}

void SolarSystem::clearLevel() {
    // Outside pointers are cleared first, while the ships they name still exist.
    for (Ship** ref : watched_) *ref = nullptr;
    playerShip = nullptr;
    reportedAiShip = nullptr;
    dockingTarget = nullptr;
    markedParent = nullptr;
    linkStart = linkEnd = nullptr;
    targetCandidates.clear();
    billboards.clear();
    ships.clear();
    // The broad phase holds list indices, so it is dropped as soon as the ship list changes.
    broadPhase_.invalidate();
    planets.clear();
    nebulae.clear();
    triggers.clear();
    nodes.clear();
    // Difficulty, nebulaeDetail, levelPath, crawlCounter and the links to the game (soundBank,
    // interactionValue, missionEndCountdown, camera) are left as they are.
    EditorLevel::clearLevel();
    lastSelected_ = nullptr;
    shipIdCounter = 0;
    sun = GameBase();
    sunDirection.zero();
    fleetRadius = 0.0f;
    fleetCentre.zero();
    missionObjective = 0;
    globalRange = 4000;
    useSun = 1;
    skySet = 0;
    for (auto& line : briefing) line.clear();
    briefingRevealCounter = 0;
    commanderVoice.clear();
}

void SolarSystem::update(bool editorActive) {
    // While set, removeShip only flags a ship and reportDeath only queues it.
    updating_ = true;
    // Ships moved since the last tick; the first shipsNear or collide of this tick rebuilds the
    // broad phase from the new positions.
    broadPhase_.invalidate();
    automaticTargetStep(*this);
    if (!editorActive) {
        // By index: a ship may add others (launches) while it updates.
        AiReportChoice report(playerShip);
        // The size is read again on every pass, so ships launched during the loop are updated in
        // this same tick.
        for (size_t i = 0; i < ships.size(); ++i) {
            Ship& ship = *ships[i];
            // Each ship's state is taken before and after its update so that AiReportChoice can
            // pick the AI ship to report once every ship has run.
            const AiReportChoice::Before before = report.before(ship);
            ship.update();
            report.after(ship, before);
        }
        reportedAiShip = report.chosen(ships);
        // Billboards play their video, and their sound fades with the
        // player's distance.
        for (const auto& billboard : billboards) {
            // With no player ship the offset is zero, so gainAt gets distance 0 and the sound
            // plays at full gain.
            const Vector3 toPlayer = playerShip != nullptr ? playerShip->position - billboard->position : Vector3();
            billboard->updateBillboard(toPlayer);
        }
        MissionSenses senses;
        // Without a link to the game's value, trigger conditions read 0.
        senses.interaction = interactionValue != nullptr ? *interactionValue : 0;
        // Without a sound bank the voice channel counts as free, so triggers that wait for it are
        // not held up.
        senses.voiceChannelFree = soundBank == nullptr || soundBank->voiceChannelFree();
        triggerStep(*this, senses);
        lockToneAndCooldownStep(*this);
    }
    // Scenery, lights and deaths run even while the editor is active.
    updateScenery(*this);
    animateLights();
    // Deaths are handled before the removals are swept, so a dying ship flagged for removal still
    // passes containsShip and the mission hears of it.
    handleDeaths();
    updating_ = false;
    // updating_ is cleared first so that anything asked for during the sweep happens at once.
    sweepRemovals();
}

void SolarSystem::frameStep() {
    for (const auto& ship : ships) {
        laserFrameStep(*ship);
        explosionFrameStep(*ship);
        // Missiles get the explosion step but not the laser step.
        for (const auto& missile : ship->missiles) explosionFrameStep(*missile);
    }
    modelCache.stepAnimations();
}

void SolarSystem::reportDeath(Ship& ship) {
    deaths_.push_back(&ship);
    // Outside a tick the death is handled at once; inside one it waits for update's own call.
    if (!updating_) handleDeaths();
}

void SolarSystem::handleDeaths() {
    // Handling a death may not add another, but the list is swapped out
    // first so that it never changes under the loop.
    std::vector<Ship*> deaths;
    deaths.swap(deaths_);
    // A ship no longer in the list is skipped; its pointer is only compared, never followed.
    for (Ship* ship : deaths)
        if (containsShip(ship)) missionShipDestroyed(*this, *ship);
}

bool SolarSystem::selectionChanged() {
    // The pick flag is consumed on every call, so re-picking the same object still reports true
    // once.
    const bool picked = pickChanged != 0;
    pickChanged = 0;
    if (selected == lastSelected_ && !picked) return false;
    lastSelected_ = selected;
    return true;
}

Planet* SolarSystem::addPlanet(const std::string& name, const Vector3& position, const Vector3& spinRate,
                               const Vector3& scale, float orbitSpeed) {
    planets.push_back(std::make_unique<Planet>());
    Planet* planet = planets.back().get();
    // The planet stays in the list even when loadPlanet reports nothing.
    loadPlanet(*planet, planetPathFor(name), modelCache);
    // The planet is placed against the sun's position as it is at this call, so the sun should be
    // set before planets are added.
    placePlanet(*planet, position, spinRate, scale, orbitSpeed, sun.position);
    return planet;
}

Nebulae* SolarSystem::addNebula(const Vector3& position, int count, float puffSize, float radiusXZ, float radiusY) {
    nebulae.push_back(std::make_unique<Nebulae>());
    Nebulae* nebula = nebulae.back().get();
    // The nebula is set up before it is positioned.
    nebula->setupNebula(count, puffSize, radiusXZ, radiusY);
    nebula->setPosition(position);
    return nebula;
}

Trigger* SolarSystem::addTrigger(const Vector3& position) {
    triggers.push_back(std::make_unique<Trigger>());
    triggers.back()->setPosition(position);
    return triggers.back().get();
}

SpaceBillboard* SolarSystem::addBillboard(const std::string& modelName, const std::string& prefix, int frameCount,
                                          const Vector3& position) {
    // Directories are stripped for both separators; with no separator find_last_of gives npos, and
    // npos+1 wraps to 0, keeping the whole name. Example: "a/b\c.obj" gives "c.obj" and loads
    // "Models/c.obj".
    std::string base = modelName.substr(modelName.find_last_of('/') + 1);
    base = base.substr(base.find_last_of('\\') + 1);
    auto billboard = std::make_unique<SpaceBillboard>();
    // On failure the billboard is destroyed here and nothing is added to the level.
    if (!billboard->initBillboard(this, "Models/" + base, prefix, frameCount)) return nullptr;
    billboard->position = position;
    billboards.push_back(std::move(billboard));
    return billboards.back().get();
}

MissionNode* SolarSystem::addNode(const Vector3& position, const std::string& missionFile,
                                  const std::string& missionName) {
    // One past the last node's id, not past the largest: after nodes 1, 2 and 5 the next is 6; an
    // empty list starts at 1.
    const int id = nodes.empty() ? 1 : nodes.back()->nodeId + 1;
    nodes.push_back(std::make_unique<MissionNode>());
    MissionNode* node = nodes.back().get();
    node->nodeId = id;
    node->setPosition(position);
    node->setBox(20.0f);
    node->missionFile = missionFile.substr(0, kNodeTextLength);
    node->missionName = missionName.substr(0, kNodeTextLength);
    return node;
}

void SolarSystem::linkNodes(MissionNode* a, MissionNode* b) {
    if (a == nullptr || b == nullptr) return;  // an edge naming a missing node
    // Each side is linked only while it has room, so a full node can leave a link one-sided;
    // linking the same pair twice stores it twice.
    if (a->neighbourCount < MissionNode::kMaxNeighbours) a->neighbours[a->neighbourCount++] = b;
    if (b->neighbourCount < MissionNode::kMaxNeighbours) b->neighbours[b->neighbourCount++] = a;
}

MissionNode* SolarSystem::findNode(int id) const {
    // Linear search; the first node with the id wins.
    for (const auto& node : nodes)
        if (node->nodeId == id) return node.get();
    return nullptr;
}

void SolarSystem::dragSelected(int kind, int dx, int dy, bool spaceHeld) {
    Ship* ship = nullptr;
    // selected may be any editor object, so it is looked up among the ships.
    for (const auto& s : ships)
        if (s.get() == selected) ship = s.get();
    if (transformMode == 1 && ship != nullptr && ship->flightState == Attached && ship->carrier != nullptr) {
        // Space halves the mouse step with integer division: dx 5 becomes 2, dx 1 becomes 0.
        if (spaceHeld) {
            dx /= 2;
            dy /= 2;
        }
        ship->carrierOffset += moveDelta(kind, dx, dy);
        // The drag origin is reset to the ship's home position, since the offset and not the ship
        // itself moved.
        dragOrigin = ship->homePosition;
        return;
    }
    EditorLevel::dragSelected(kind, dx, dy, spaceHeld);
}
