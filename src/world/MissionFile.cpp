/*
 * Parses a mission text into a SolarSystem line by line. Each line is matched against a fixed key
 * list: section keys decide which handler gets the plain lines that follow, and single-line keys
 * set level fields at once. Briefing lines are trimmed and stored up to a cap. Ship rows become
 * ships through level.addShip, and their orientation carries between rows in a scratch struct.
 * After the last line, finishShips caps ranges, applies allegiances, computes the fleet extent and
 * reorders the ships.
 */
#include "world/MissionFile.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "world/SolarSystem.h"

namespace {

enum class Section { None, Ships, Planets, Billboards, Lights, Briefing };

// Keys in the order they are looked for; the first found in a line wins.
enum class Key {
    Ships, Planets, Billboards, Lights, Briefing, SunPosition, MissionObjective, Nebulae, Trigger, Node, Edge,
    UseSun, GlobalRange, CommanderVoice, None
};
// The order matters: keyOf returns the first entry whose text appears in the line, so a line
// containing both "Ships:" and "node:" counts as Ships.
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

Key keyOf(std::string_view line) {
    for (const auto& [text, key] : kKeys)
        if (line.find(text) != std::string_view::npos) return key;
    return Key::None;
}

// The first word after the key, as a "%s" conversion reads it.
std::string firstWordAfter(std::string_view line, std::string_view key) {
    // Called only after keyOf found key in line, so find does not return npos here.
    std::string_view rest = line.substr(line.find(key) + key.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
    return std::string(rest.substr(0, end));
}

void addBriefingLine(SolarSystem& level, int& counter, std::string line) {
    if (counter >= SolarSystem::kBriefingLines) return;  // only thirty lines are kept
    if (!line.empty()) {
        if (line.size() > SolarSystem::kBriefingLineLength) line.resize(SolarSystem::kBriefingLineLength);
        for (char& c : line)
            if (static_cast<unsigned char>(c) == 0x92) c = '\'';  // typographic apostrophe of old editors
        level.briefing[counter] = line;
    }
    // An empty line still uses a slot and leaves that entry cleared, so blank lines space out the
    // briefing.
    ++counter;
}

// The orientation of ship rows carries over to the next row when a row is
// short; everything else of a row starts from its defaults.
struct ShipRowScratch {
    Vector3 forward, up, side;
};

void readShipRow(SolarSystem& level, std::string_view row, ShipRowScratch& scratch) {
    std::string_view rest = row;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != '\r') ++end;
    // A row with no name, blank or only white space, makes no ship.
    if (end == 0) return;
    const std::string name(rest.substr(0, end));
    rest.remove_prefix(end);
    Vector3 position, rotForce;
    int aiControlled = 0, aiRoutine = 0, allegiance = 0;
    bool ok = true;
    // After the first number that fails to scan, ok stays false and every later scan is skipped.
    // The remaining values keep what they held: defaults for position, rotForce and the AI fields,
    // and the previous row's values for the orientation in scratch.
    auto f = [&](float& out) { ok = ok && scanFloat(rest, out); };
    auto i = [&](int& out) { ok = ok && scanInt(rest, out); };
    for (float* v : {&position.x, &position.y, &position.z, &rotForce.x, &rotForce.y, &rotForce.z,
                     &scratch.forward.x, &scratch.forward.y, &scratch.forward.z, &scratch.up.x, &scratch.up.y,
                     &scratch.up.z, &scratch.side.x, &scratch.side.y, &scratch.side.z})
        f(*v);
    i(aiControlled);
    i(aiRoutine);
    i(allegiance);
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
    if (aiControlled == 2) ship->flightState = Dormant;
    // A turret keeps its flag only if addShip gave it a carrier.
    if (ship->isTurret && ship->carrier == nullptr) ship->isTurret = 0;
}

// What follows the read for the ships: ranges, allegiances, the fleet's
// extent and the order of the ships after the first.
void finishShips(SolarSystem& level) {
    for (const auto& ship : level.ships) {
        // Because this runs after the whole read, a globalRange line anywhere in the file caps
        // every ship's range.
        ship->detectionRange = std::min(ship->detectionRange, level.globalRange);
        if (ship->allegiance >= 0) ship->setAllegiance(ship->allegiance);
    }
    // The player ship is set to allegiance 2 after the loop, overriding the value from its row.
    if (level.playerShip != nullptr) level.playerShip->setAllegiance(2);
    if (!level.ships.empty()) {
        Vector3 sum;
        for (const auto& ship : level.ships) sum += ship->position;
        // Example: ships at x = 0 and x = 10 give a centre of x = 5 and a fleet radius of 5.
        level.fleetCentre = sum / static_cast<float>(level.ships.size());
        level.fleetRadius = 0.0f;
        for (const auto& ship : level.ships)
            level.fleetRadius = std::max(level.fleetRadius, length(ship->position - level.fleetCentre));
        // The first ship stays in place; stable_sort keeps file order among ships with the same
        // sourceFile.
        std::stable_sort(level.ships.begin() + 1, level.ships.end(),
                         [](const auto& a, const auto& b) { return a->sourceFile < b->sourceFile; });
    }
}

}  // namespace

void readMission(std::istream& in, SolarSystem& level) {
    level.clearLevel();
    Section section = Section::None;
    int briefingCounter = 0;
    ShipRowScratch shipScratch;
    LineReader reader(in);
    std::string line;
    while (reader.next(line)) {
        switch (keyOf(line)) {
            case Key::Ships: section = Section::Ships; break;
            case Key::Planets: section = Section::Planets; break;
            case Key::Billboards: section = Section::Billboards; break;
            case Key::Lights: section = Section::Lights; break;
            case Key::Briefing:
                section = Section::Briefing;
                // A further Briefing: key wipes the earlier lines and resets the reveal and crawl
                // counters, so the later section replaces the earlier one.
                for (auto& l : level.briefing) l.clear();
                briefingCounter = 0;
                level.briefingRevealCounter = 0;
                level.crawlCounter = 0;
                break;
            case Key::CommanderVoice: level.commanderVoice = firstWordAfter(line, "commanderVoice:"); break;
            case Key::GlobalRange: {
                // 12 is the length of "globalRange:".
                std::string_view rest = std::string_view(line).substr(line.find("globalRange:") + 12);
                scanInt(rest, level.globalRange);
                break;
            }
            case Key::None:
                if (section == Section::Briefing) addBriefingLine(level, briefingCounter, line);
                else if (section == Section::Ships) readShipRow(level, line, shipScratch);
                // Rows of the other sections become objects once those exist.
                break;
            // The other keys are recognised so their lines are not read as rows of the current
            // section, but they change nothing here.
            default:
                break;
        }
    }
    // Runs even when no ship was read; the fleet extent and the sort are skipped then.
    finishShips(level);
}

void readMission(const std::string& path, SolarSystem& level) {
    level.levelPath = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        level.clearLevel();
        // Set again after clearLevel so the level still names the path that was requested.
        level.levelPath = path;
        return;
    }
    readMission(in, level);
}
