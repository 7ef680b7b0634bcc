/*
 * Builds a Galaxy from a text stream line by line, giving up at the first line that fails. Each
 * line loses everything from '#' onwards, its first word picks a handler, and the remaining words
 * are read by stream extraction. system and link lines act on the whole galaxy; every other
 * keyword fills in the most recently declared system, so a system's details must follow its system
 * line. GalaxyParse carries the galaxy being built and the fault text; readGalaxy reports an empty
 * fault as "does not parse".
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include "Galaxy.h"

namespace {
struct GalaxyParse {
    Galaxy galaxy;
    std::string fault;

    // The system that sky, sun, planet, nebula and ship lines fill in; null until the first system
    // line, which parseLine reports as a fault.
    StarSystem* current() { return galaxy.systems.empty() ? nullptr : &galaxy.systems.back(); }

    // Linear search by name, -1 when absent; names stay unique because parseSystem refuses a
    // repeat.
    int indexOf(const std::string& name) const {
        for (size_t i = 0; i < galaxy.systems.size(); ++i)
            if (galaxy.systems[i].name == name) return static_cast<int>(i);
        return -1;
    }

    int linkCount(int system) const {
        int count = 0;
        // Each link adds one for each end that is this system; parseLink refuses a link from a
        // system to itself.
        for (const auto& [a, b] : galaxy.links) count += (a == system) + (b == system);
        return count;
    }
};

bool finiteAll(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool readVector(std::istringstream& in, Vector3& v) {
    // Fails on a missing or non-numeric field and also on NaN or infinity.
    return static_cast<bool>(in >> v.x >> v.y >> v.z) && finiteAll({v.x, v.y, v.z});
}

bool parseSystem(std::istringstream& in, GalaxyParse& p) {
    StarSystem s;
    int kind = 0;
    // A failed extraction leaves fault empty, so the line is reported as one that does not parse.
    if (!(in >> s.name >> s.x >> s.y >> s.size >> kind) || !finiteAll({s.x, s.y, s.size})) return false;
    if (p.indexOf(s.name) >= 0) return (p.fault = "a second system named " + s.name), false;
    if (p.galaxy.systems.size() >= kMaxSystems) return (p.fault = "too many systems"), false;
    // Distance on the map plane: systems at (0, 0) and (0.05, 0.05) are about 0.071 apart, under
    // 0.1, so the second is refused.
    for (const StarSystem& other : p.galaxy.systems)
        if (std::hypot(other.x - s.x, other.y - s.y) < kMinSystemSpacing)
            return (p.fault = s.name + " is too close to " + other.name), false;
    s.kind = static_cast<uint8_t>(kind);
    p.galaxy.systems.push_back(std::move(s));
    return true;
}

bool parsePlanet(std::istringstream& in, StarSystem& s) {
    PlanetPlacement planet;
    if (!(in >> planet.type) || !readVector(in, planet.position) || !(in >> planet.spin)) return false;
    // The first slot with a negative type receives the planet; with both slots taken the line
    // fails.
    for (PlanetPlacement& slot : s.planets)
        if (slot.type < 0) return (slot = planet), true;
    return false;
}

bool parseNebula(std::istringstream& in, StarSystem& s) {
    return static_cast<bool>(in >> s.nebulaPuffs >> s.puffSize >> s.radiusXZ >> s.radiusY) &&
           s.nebulaPuffs <= kMaxNebulaPuffs && readVector(in, s.nebulaColour) && readVector(in, s.nebulaPosition);
}

bool parseShip(std::istringstream& in, StarSystem& s) {
    GalaxyShip ship;
    if (!(in >> ship.type >> ship.allegiance) || !readVector(in, ship.position)) return false;
    // Only types 0..16 and allegiances that fit an int8 pass, since ServerCore narrows both and
    // indexes armour by type.
    if (ship.type < 0 || ship.type > 16 || ship.allegiance < -128 || ship.allegiance > 127) return false;
    if (s.ships.size() >= kMaxShipsPerSystem) return false;
    s.ships.push_back(ship);
    return true;
}

bool parseLink(std::istringstream& in, GalaxyParse& p) {
    std::string a, b;
    if (!(in >> a >> b)) return false;
    const int ia = p.indexOf(a), ib = p.indexOf(b);
    // Both systems must already have been declared, so a link line has to come after the system
    // lines it names.
    if (ia < 0 || ib < 0 || ia == ib) return (p.fault = "a link between unknown systems"), false;
    if (p.linkCount(ia) >= kMaxLinksPerSystem || p.linkCount(ib) >= kMaxLinksPerSystem)
        return (p.fault = "more than three links at one system"), false;
    p.galaxy.links.emplace_back(ia, ib);
    return true;
}

// One line; false with p.fault set (or left empty for "does not parse").
bool parseLine(const std::string& keyword, std::istringstream& in, GalaxyParse& p) {
    if (keyword == "system") return parseSystem(in, p);
    if (keyword == "link") return parseLink(in, p);
    StarSystem* s = p.current();
    if (!s) return (p.fault = keyword + " before the first system"), false;
    if (keyword == "sky") return static_cast<bool>(in >> s->sky);
    if (keyword == "sun") return readVector(in, s->sun) && static_cast<bool>(in >> s->useSun);
    if (keyword == "planet") return parsePlanet(in, *s);
    if (keyword == "nebula") return parseNebula(in, *s);
    if (keyword == "ship") return parseShip(in, *s);
    return (p.fault = "unknown keyword " + keyword), false;
}
}  // namespace

std::optional<Galaxy> readGalaxy(std::istream& in, std::string& error) {
    GalaxyParse p;
    std::string line;
    // Blank and comment lines are counted too, so the number in the error is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string keyword;
        if (!(fields >> keyword)) continue;
        if (!parseLine(keyword, fields, p)) {
            error = "line " + std::to_string(number) + ": " + (p.fault.empty() ? "does not parse" : p.fault);
            return std::nullopt;
        }
    }
    // A file holding only blanks and comments still fails.
    if (p.galaxy.systems.empty()) {
        error = "no systems";
        return std::nullopt;
    }
    return std::move(p.galaxy);
}

std::optional<Galaxy> readGalaxyFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    auto galaxy = readGalaxy(in, error);
    // The path is prefixed only on failure; on success error is left untouched.
    if (!galaxy) error = path + ": " + error;
    return galaxy;
}
