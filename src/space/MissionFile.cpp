/*
 * Reads a mission text into a SolarSystem and then derives the values that depend on the whole
 * file. readMission clears the level but keeps its path, reads lines through a LineReader and
 * looks each one up in kKeys. A section key changes which row reader takes the lines that have no
 * key. Any other key is read at once from the text after it. Rows of the Ships, Planets and
 * Billboards sections share one RowScratch, so orientation and spin rate carry across rows and
 * even across those sections. finishMission runs last on every path, including an unreadable file,
 * so each read ends with clamped ranges, a fleet extent, loaded voices and regenerated nebulae.
 */
#include "space/MissionFile.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "audio/SoundCatalogue.h"
#include "config/LineReader.h"
#include "audio/SoundSystem.h"
#include "world/LightRow.h"
#include "world/MissionFields.h"
#include "space/SolarSystem.h"
#include "space/SpaceBillboard.h"

namespace {

// A line longer than this is cut; the rest of it is skipped, never read as
// a row of its own.
constexpr LineLimit kMissionLines{4096, LongLines::Cut};
// Passed as the length limit to MissionFields::s for ship and planet names and for billboard
// models and frame prefixes.
constexpr size_t kWordLength = 255;  // file names and prefixes
// No real level holds this many objects of one kind; a damaged file with
// endless rows must not exhaust memory.
constexpr size_t kMaxObjects = 10000;

// The section decides which row reader takes a line with no key; under None, which holds until the
// first section key, such lines are dropped.
enum class Section { None, Ships, Planets, Billboards, Lights, Briefing };

// Keys in the order they are looked for; the first found in a line wins.
enum class Key {
    Ships, Planets, Billboards, Lights, Briefing, SunPosition, MissionObjective, Nebulae, Trigger, Node, Edge,
    UseSun, GlobalRange, CommanderVoice, None
};
// keyOf tries these in array order and searches the whole line, so a line holding both "Trigger:"
// and "node:" is a trigger. A briefing line that contains "Ships:" switches the section instead of
// becoming text.
constexpr std::pair<std::string_view, Key> kKeys[] = {
    {"Ships:", Key::Ships},
    {"Planets:", Key::Planets},
    {"Billboards:", Key::Billboards},
    {"Lights:", Key::Lights},
    {"Briefing:", Key::Briefing},
    {"sunPosition:", Key::SunPosition},
    {"missionObjective:", Key::MissionObjective},
    {"Nebulae:", Key::Nebulae},
    {"Trigger:", Key::Trigger},
    {"node:", Key::Node},
    {"edge:", Key::Edge},
    {"useSun:", Key::UseSun},
    {"globalRange:", Key::GlobalRange},
    {"commanderVoice:", Key::CommanderVoice},
};

// When no key matches, the key stays None and rest stays empty.
struct Found {
    Key key = Key::None;
    std::string_view rest;  // the text after the key
};

// The key may sit anywhere in the line. rest starts just past its colon, so "
// sunPosition:\t1\t2\t3" yields SunPosition with "\t1\t2\t3". rest views the caller's line and is
// valid only while that string is unchanged.
Found keyOf(std::string_view line) {
    for (const auto& [text, key] : kKeys) {
        const size_t at = line.find(text);
        if (at != std::string_view::npos) return {key, line.substr(at + text.size())};
    }
    return {};
}

// The counter counts slots, not texts. An empty line leaves its slot as the Briefing key cleared
// it but still uses it up, and lines beyond the limit are dropped.
void addBriefingLine(SolarSystem& level, int& counter, std::string line) {
    if (counter >= SolarSystem::kBriefingLines) return;  // only thirty lines are kept
    if (!line.empty()) {
        if (line.size() > SolarSystem::kBriefingLineLength) line.resize(SolarSystem::kBriefingLineLength);
        for (char& c : line)
            if (static_cast<unsigned char>(c) == 0x92) c = '\'';  // typographic apostrophe of old editors
        level.briefing[counter] = line;
    }
    ++counter;
}

// Values that carry over from one row to the next when a row is short.
struct RowScratch {
    Vector3 forward, up, side;  // ship and billboard rows
    Vector3 spinRate;           // planet rows
};

// A row needs a non-empty name. The Ships count limit is checked by the caller, not here. The home
// orientation and position are stored so restartLevel can put the ship back.
void readShipRow(SolarSystem& level, std::string_view row, RowScratch& scratch) {
    MissionFields in(row);
    std::string name;
    if (!in.s(name, kWordLength) || name.empty()) return;
    Vector3 position, rotForce;
    int aiControlled = 0, aiRoutine = 0, allegiance = 0;
    in.v(position);
    in.v(rotForce);
    in.v(scratch.forward);
    in.v(scratch.up);
    in.v(scratch.side);
    in.i(aiControlled);
    in.i(aiRoutine);
    in.i(allegiance);
    // When addShip refuses the ship, none of the row's values are kept.
    Ship* ship = level.addShip(name, position);
    if (ship == nullptr) return;  // the reason is already on standard error
    ship->rotForce = rotForce;
    ship->forward = ship->homeForward = scratch.forward;
    ship->up = ship->homeUp = scratch.up;
    ship->side = ship->homeSide = scratch.side;
    ship->homePosition = position;
    ship->aiControlled = aiControlled;
    ship->aiRoutine = aiRoutine;
    ship->allegiance = static_cast<int8_t>(allegiance);
    // aiControlled 2 means the ship starts asleep, until a trigger action wakes it.
    if (aiControlled == 2) ship->flightState = Dormant;
    // A turret that no carrier holds is flown as an ordinary ship.
    if (ship->isTurret && ship->carrier == nullptr) ship->isTurret = 0;
}

// Scale defaults to 1 on each axis, so a row that stops before the scale keeps the model at its
// size. The spin rate is taken from scratch and so carries on from the previous planet row.
void readPlanetRow(SolarSystem& level, std::string_view row, RowScratch& scratch) {
    if (level.planets.size() >= kMaxObjects) return;
    MissionFields in(row);
    std::string name;
    if (!in.s(name, kWordLength) || name.empty()) return;
    Vector3 position, scale{1.0f, 1.0f, 1.0f};
    float orbitSpeed = 0.0f;
    in.v(position);
    in.v(scratch.spinRate);
    in.v(scale);
    in.f(orbitSpeed);
    level.addPlanet(name, position, scratch.spinRate, scale, orbitSpeed);
}

// Model, prefix and frame count must all be read, but only the model must be non-empty. The
// orientation uses the same scratch as ship rows, so a short billboard row takes the last ship
// row's axes.
void readBillboardRow(SolarSystem& level, std::string_view row, RowScratch& scratch) {
    if (level.billboards.size() >= kMaxObjects) return;
    MissionFields in(row);
    std::string model, prefix;
    int count = 0;
    if (!in.s(model, kWordLength) || model.empty() || !in.s(prefix, kWordLength) || !in.i(count)) return;
    if (count < 1) {
        std::fprintf(stderr, "Billboard %s: %d frames; a billboard needs at least one, skipped\n", model.c_str(),
                     count);
        return;
    }
    Vector3 position, rotForce;
    in.v(position);
    in.v(rotForce);
    in.v(scratch.forward);
    in.v(scratch.up);
    in.v(scratch.side);
    SpaceBillboard* b = level.addBillboard(model, prefix, count, position);
    if (b == nullptr) return;
    b->rotForce = rotForce;
    b->forward = scratch.forward;
    b->up = scratch.up;
    b->side = scratch.side;
}


// Each field keeps its default when absent: 100 puffs and colour (0, 0.6, 0.3). The puffs are
// built later by regenerate in finishMission, once position and colour are set.
void readNebula(SolarSystem& level, std::string_view rest) {
    if (level.nebulae.size() >= kMaxObjects) return;
    MissionFields in(rest);
    int count = 100;
    float puffSize = 0.0f, radiusXZ = 0.0f, radiusY = 0.0f, minAlpha = 0.0f;
    Vector3 position, colour{0.0f, 0.6f, 0.3f};
    in.i(count);
    in.f(puffSize);
    in.f(radiusXZ);
    in.f(radiusY);
    in.v(position);
    in.v(colour);
    in.f(minAlpha);
    Nebulae* n = level.addNebula({}, count, puffSize, radiusXZ, radiusY);
    n->setPosition(position);
    n->colour = colour;
    n->minAlpha = minAlpha;
}

// A soundIndex of -1 means no voice: loadMissionSounds and triggerStep both skip negative indices.
// The radius defaults to 20 and is kept in boundsMax.x.
void readTrigger(SolarSystem& level, std::string_view rest) {
    if (level.triggers.size() >= kMaxObjects) return;
    MissionFields in(rest);
    Vector3 position;
    int soundIndex = -1, action = -1, condition = 0, requireSilence = 0;
    float radius = 20.0f;
    std::string soundFile;
    in.v(position);
    in.i(soundIndex);
    in.f(radius);
    in.s(soundFile, Trigger::kSoundFileLength);
    in.i(action);
    in.i(condition);
    in.i(requireSilence);
    Trigger* t = level.addTrigger({});
    t->setPosition(position);
    t->soundIndex = soundIndex;
    t->boundsMax.x = radius;
    t->soundFile = soundFile;
    t->action = action;
    t->condition = condition;
    t->requireSilence = requireSilence;
}

// Without a tab in the row, the node keeps the name addNode gave it from firstWord.
void readNode(SolarSystem& level, std::string_view rest) {
    if (level.nodes.size() >= kMaxObjects) return;
    MissionFields in(rest);
    Vector3 position;
    std::string file, firstWord;
    int locked = 0;
    in.v(position);
    in.s(file, MissionNode::kTextLength);
    in.i(locked);
    in.s(firstWord, MissionNode::kTextLength);
    MissionNode* node = level.addNode(position, file, firstWord);
    // The name is the whole text after the last tab, so it may hold spaces.
    if (rest.find('\t') != std::string_view::npos)
        node->missionName = std::string(in.afterLastTab().substr(0, MissionNode::kTextLength));
    node->locked = locked;
}

// Both node ids must be read; otherwise the line is ignored.
void readEdge(SolarSystem& level, std::string_view rest) {
    MissionFields in(rest);
    int a = 0, b = 0;
    if (!in.i(a) || !in.i(b)) return;
    level.linkNodes(level.findNode(a), level.findNode(b));  // a missing node links nothing
}

// Trigger sounds go to mission slots 1.. (voice lines 62..), the commander
// to slot 0 (line 61). Indices past the number of sounds get no slot.
void loadMissionSounds(SolarSystem& level) {
    // Without a sound bank there is nothing to load into, so trigger sounds and the commander
    // voice are skipped.
    if (level.soundBank == nullptr) return;
    // n counts triggers with an index of 0 or more and a file name longer than three characters.
    // resetVoices gets n + 1 slots, one of them for the commander.
    int n = 0;
    for (const auto& t : level.triggers)
        if (t->soundIndex >= 0 && t->soundFile.size() > 3) ++n;
    level.soundBank->resetVoices(n + 1, true);
    // Only indices below n load. With two qualifying triggers at indices 0 and 5, n is 2, so index
    // 0 loads to kFirstMissionLine + 1 and index 5 loads nothing.
    for (const auto& t : level.triggers)
        if (t->soundIndex >= 0 && t->soundIndex < n && t->soundFile.size() > 3)
            level.soundBank->loadVoice(t->soundFile, sound::kFirstMissionLine + 1 + t->soundIndex);
    if (level.commanderVoice.size() > 3) level.soundBank->loadVoice(level.commanderVoice, sound::kFirstMissionLine);
}

// What follows the read: ranges, allegiances, the sun, the fleet's extent,
// the sounds and the order of the ships after the first.
void finishMission(SolarSystem& level) {
    // Each ship's detection range is capped at the level's globalRange. Non-negative allegiances
    // are applied through setAllegiance, and neutral ones are left as read.
    for (const auto& ship : level.ships) {
        ship->detectionRange = std::min(ship->detectionRange, level.globalRange);
        if (ship->allegiance >= 0) ship->setAllegiance(ship->allegiance);
    }
    // The player's side is set last, so it overrides whatever the ship's row gave.
    if (level.playerShip != nullptr) level.playerShip->setAllegiance(2);
    level.sunDirection = normalised(level.sun.position);
    // The fleet centre is the mean position and the radius the farthest ship from it. Ships at
    // (0,0,0) and (10,0,0) give centre (5,0,0) and radius 5. An empty fleet leaves both untouched.
    if (!level.ships.empty()) {
        Vector3 sum;
        for (const auto& ship : level.ships) sum += ship->position;
        level.fleetCentre = sum / static_cast<float>(level.ships.size());
        level.fleetRadius = 0.0f;
        for (const auto& ship : level.ships)
            level.fleetRadius = std::max(level.fleetRadius, length(ship->position - level.fleetCentre));
    }
    loadMissionSounds(level);
    for (const auto& nebula : level.nebulae) nebula->regenerate(level.nebulaeDetail);
    level.targetCandidates.clear();
    level.voiceCooldown = 2;
    // The first ship keeps its place. The rest are grouped by sourceFile, and stable_sort keeps
    // file order within a group. The empty check is needed because begin() + 1 is invalid on an
    // empty list.
    if (!level.ships.empty())
        std::stable_sort(level.ships.begin() + 1, level.ships.end(),
                         [](const auto& a, const auto& b) { return a->sourceFile < b->sourceFile; });
}

}  // namespace

// levelPath is saved and restored around clearLevel, so the path overload's path outlives the
// clear.
void readMission(std::istream& in, SolarSystem& level) {
    const std::string path = level.levelPath;
    level.clearLevel();
    level.levelPath = path;
    Section section = Section::None;
    int briefingCounter = 0;
    RowScratch scratch;
    LineReader lines(in, kMissionLines);
    std::string line;
    while (lines.next(line)) {
        const Found found = keyOf(line);
        switch (found.key) {
            case Key::Ships: section = Section::Ships; break;
            case Key::Planets: section = Section::Planets; break;
            case Key::Billboards: section = Section::Billboards; break;
            case Key::Lights: section = Section::Lights; break;
            case Key::Briefing:
                section = Section::Briefing;
                // A second Briefing key starts the text over, discarding lines read under the
                // first.
                for (auto& l : level.briefing) l.clear();
                briefingCounter = 0;
                level.briefingRevealCounter = 0;
                level.crawlCounter = 0;
                break;
            case Key::SunPosition: {
                MissionFields f(found.rest);
                Vector3 p;
                f.v(p);
                level.sun.setPosition(p);
                break;
            }
            case Key::MissionObjective: MissionFields(found.rest).i(level.missionObjective); break;
            case Key::Nebulae: readNebula(level, found.rest); break;
            case Key::Trigger: readTrigger(level, found.rest); break;
            case Key::Node: readNode(level, found.rest); break;
            case Key::Edge: readEdge(level, found.rest); break;
            case Key::UseSun: MissionFields(found.rest).i(level.useSun); break;
            case Key::GlobalRange: MissionFields(found.rest).i(level.globalRange); break;
            case Key::CommanderVoice: {
                level.commanderVoice.clear();
                // Cleared first, so a key with no readable name leaves no voice instead of the
                // previous one.
                MissionFields(found.rest).s(level.commanderVoice, MissionNode::kTextLength);
                break;
            }
            case Key::None:
                switch (section) {
                    case Section::Briefing:
                        // A long briefing line goes on as further lines of text;
                        // rows elsewhere are read whole so no tail becomes a row.
                        for (size_t at = 0; at == 0 || at < line.size(); at += SolarSystem::kBriefingLineLength)
                            addBriefingLine(level, briefingCounter, line.substr(at, SolarSystem::kBriefingLineLength));
                        break;
                    case Section::Ships:
                        if (level.ships.size() < kMaxObjects) readShipRow(level, line, scratch);
                        break;
                    case Section::Planets: readPlanetRow(level, line, scratch); break;
                    case Section::Billboards: readBillboardRow(level, line, scratch); break;
                    case Section::Lights:
                        if (level.lights.size() < kMaxObjects) readLightRow(level, line);
                        break;
                    // Rows before any section key are ignored.
                    case Section::None: break;
                }
                break;
        }
    }
    // Runs even when the stream held nothing, so derived values always match what was read.
    finishMission(level);
}

// levelPath is set before opening so that both the failure branch and the stream overload keep it.
// On a failed open the level is cleared and finished as an empty mission.
void readMission(const std::string& path, SolarSystem& level) {
    level.levelPath = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        level.clearLevel();
        level.levelPath = path;
        finishMission(level);
        return;
    }
    readMission(in, level);
}
