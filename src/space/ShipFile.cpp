/*
 * Reads and writes the line-based ship definition text. readShipDefinition takes each line whole,
 * finds a known key in it through keyOf, and passes the text after the key to applyLine, which
 * scans the expected values into a ShipDefinition with Values. After the last line it checks the
 * weapon sets, the frictions and the maximum hull. shipFileText writes the same keys back from a
 * live Ship, in the field order applyLine expects. saveShipFile resolves the model path, writes a
 * segment grid for a station that has none, then replaces the destination file atomically.
 */
#include "space/ShipFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "platform/AtomicFile.h"
#include "render/ObjModel.h"
#include "space/SolarSystem.h"

namespace {

enum class Key {
    ShipModel, DockingStation, InteriorLevel, GunPosition, ExhaustPosition, Light, IsTurret, HasInterior,
    RotationSpeed, PrimaryThrust, SecondaryThrust, MaxHull, Hull, MaxShield, MinTurretAngle, LaserCooldown,
    LaserSpeed, SpaceFriction, SpaceRotationFriction, HudSpeed, ShipName, MaxMissile, DetectionRange,
    DockedShip, SegmentFile, WeaponSet, None
};

// Tested in this order; the first key found anywhere in a line wins, which
// is why "maxHull:" comes before "hull:".
constexpr std::pair<std::string_view, Key> kKeys[] = {
    {"shipModel:", Key::ShipModel},
    {"dockingStation:", Key::DockingStation},
    {"interiorLevel:", Key::InteriorLevel},
    {"gunPosition:", Key::GunPosition},
    {"exhaustPosition:", Key::ExhaustPosition},
    {"Light:", Key::Light},
    {"isTurret:", Key::IsTurret},
    {"hasInterior:", Key::HasInterior},
    {"rotationSpeed:", Key::RotationSpeed},
    {"primaryThrust:", Key::PrimaryThrust},
    {"secondaryThrust:", Key::SecondaryThrust},
    {"maxHull:", Key::MaxHull},
    {"hull:", Key::Hull},
    {"maxShield:", Key::MaxShield},
    {"minTurretAngle:", Key::MinTurretAngle},
    {"laserCooldown:", Key::LaserCooldown},
    {"laserSpeed:", Key::LaserSpeed},
    {"spaceFriction:", Key::SpaceFriction},
    {"spaceRotationFriction:", Key::SpaceRotationFriction},
    {"hudSpeed:", Key::HudSpeed},
    {"shipName:", Key::ShipName},
    {"maxMissile:", Key::MaxMissile},
    {"detectionRange:", Key::DetectionRange},
    {"dockedShip:", Key::DockedShip},
    {"segmentFile:", Key::SegmentFile},
    {"weaponSet:", Key::WeaponSet},
};

// Values of one line, scanned in order; a value that is missing or does
// not parse leaves its target as it was and stops the rest of the line.
class Values {
public:
    // Each scan consumes its text from rest_, so chained calls read the fields left to right;
    // after the first failure every later call does nothing.
    explicit Values(std::string_view rest) : rest_(rest) {}
    Values& f(float& out) {
        if (ok_) ok_ = scanFloat(rest_, out);
        return *this;
    }
    // A vector needs all three numbers: with only two, x and y are set and z keeps its value.
    Values& v(Vector3& out) { return f(out.x).f(out.y).f(out.z); }
    Values& i(int& out) {
        if (ok_) ok_ = scanInt(rest_, out);
        return *this;
    }
    // One word, cut to maxLength characters.
    Values& word(std::string& out, size_t maxLength = 254) {
        if (!ok_) return *this;
        size_t start = 0;
        while (start < rest_.size() && isBlank(rest_[start])) ++start;
        size_t end = start;
        while (end < rest_.size() && !isBlank(rest_[end])) ++end;
        // Text holding nothing but blanks counts as a missing value.
        if (end == start) {
            ok_ = false;
            return *this;
        }
        // The word is cut, but rest_ moves past all of it: with rest " abcd 7" and maxLength 2,
        // out is "ab" and the next scan reads 7.
        out.assign(rest_.substr(start, std::min(end - start, maxLength)));
        rest_.remove_prefix(end);
        return *this;
    }
    bool ok() const { return ok_; }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    std::string_view rest_;
    bool ok_ = true;
};

void note(std::vector<std::string>* notes, int lineNumber, const std::string& text) {
    if (notes != nullptr) notes->push_back("line " + std::to_string(lineNumber) + ": " + text);
}

// Values is passed by value, so each line starts scanning fresh. A line whose values run short
// still adds its marker, with the defaults it did not overwrite.
void applyLine(ShipDefinition& def, Key key, Values values, int lineNumber, std::vector<std::string>* notes) {
    switch (key) {
        case Key::ShipModel: values.word(def.modelPath); break;
        case Key::DockingStation: {
            LevelMarker berth(5.0f);
            values.v(berth.offset).v(berth.scale);
            // The parsed offset also becomes the marker's current and home position.
            berth.position = berth.homePosition = berth.offset;
            def.berths.push_back(berth);
            break;
        }
        case Key::InteriorLevel: values.word(def.interiorLevel); break;
        case Key::GunPosition: {
            LevelMarker gun;
            gun.hullPower = 10;
            gun.shieldPower = 10;
            gun.maxCharge = 50;  // what a line without the three numbers gets
            // If the texture word is missing, the three numbers are not read either, because
            // scanning stops at the first failure.
            values.v(gun.offset).v(gun.scale).word(gun.texturePath, LevelMarker::kTexturePathLength)
                .i(gun.hullPower).i(gun.shieldPower).i(gun.maxCharge);
            gun.position = gun.homePosition = gun.offset;
            def.guns.push_back(gun);
            break;
        }
        case Key::ExhaustPosition: {
            LevelMarker exhaust;
            values.v(exhaust.offset).v(exhaust.scale).v(exhaust.rotation);
            exhaust.position = exhaust.homePosition = exhaust.offset;
            def.exhausts.push_back(exhaust);
            break;
        }
        case Key::Light: {
            ShipLightLine light;
            values.v(light.offset).f(light.radius).f(light.startRadius).f(light.endRadius).f(light.timer)
                .i(light.lightType).v(light.colour);
            def.lights.push_back(light);
            break;
        }
        case Key::IsTurret: values.i(def.isTurret); break;
        case Key::HasInterior: values.i(def.hasInterior); break;
        case Key::RotationSpeed: values.f(def.rotationSpeed); break;
        case Key::PrimaryThrust: values.f(def.primaryThrust); break;
        case Key::SecondaryThrust: values.f(def.secondaryThrust); break;
        case Key::MaxHull:
            values.i(def.maxHull);
            def.maxHullRead = true;
            break;
        // A hull: line sets the maximum only until a maxHull: line has been seen: hull: 80 then
        // maxHull: 100 gives 100, and so does maxHull: 100 then hull: 80.
        case Key::Hull:
            if (!def.maxHullRead) values.i(def.maxHull);
            break;
        case Key::MaxShield: values.i(def.maxShield); break;
        case Key::MinTurretAngle: values.f(def.minTurretAngle); break;
        case Key::LaserCooldown: values.i(def.laserCooldown); break;
        case Key::LaserSpeed: values.f(def.laserSpeed); break;
        case Key::SpaceFriction: values.f(def.spaceFriction); break;
        case Key::SpaceRotationFriction: values.f(def.spaceRotationFriction); break;
        case Key::HudSpeed: values.f(def.hudSpeed); break;
        case Key::ShipName: values.word(def.shipName); break;
        case Key::MaxMissile: values.i(def.maxMissile); break;
        case Key::DetectionRange: values.i(def.detectionRange); break;
        case Key::DockedShip: {
            DockedShipLine docked;
            values.word(docked.file).v(docked.offset).i(docked.turretSide).i(docked.aiControlled)
                .i(docked.aiRoutine).i(docked.allegiance).i(docked.dockSide).v(docked.forward).v(docked.up)
                .v(docked.side);
            // An empty name means the word scan failed, so the rest of the line was not read
            // either.
            if (docked.file.empty()) {
                note(notes, lineNumber, "docked ship without a file name skipped");
                break;
            }
            def.dockedShips.push_back(docked);
            break;
        }
        case Key::SegmentFile: values.word(def.segmentFile); break;
        case Key::WeaponSet: {
            // index starts at -1, so a line without numbers fails the range check below.
            int index = -1, first = 0, last = 0;
            values.i(index).i(first).i(last);
            if (index < 0 || index >= Ship::kMaxWeaponSets) {
                note(notes, lineNumber, "weapon set " + std::to_string(index) + " is outside 0..4, skipped");
                break;
            }
            // A repeated index overwrites its slot, so of two lines for slot 0 the second pair is
            // kept.
            def.weaponSets[index] = {first, last};
            // Each accepted line adds a set; five slots are all there are.
            if (def.weaponSetCount < Ship::kMaxWeaponSets) ++def.weaponSetCount;
            break;
        }
        case Key::None: break;
    }
}

// The table is scanned in order, and the first entry found anywhere in the line wins even if
// another key sits earlier in the line. keyEnd points just past the key, so any text before the
// key is ignored.
Key keyOf(std::string_view line, size_t& keyEnd) {
    for (const auto& [text, key] : kKeys) {
        const size_t at = line.find(text);
        if (at != std::string_view::npos) {
            keyEnd = at + text.size();
            return key;
        }
    }
    return Key::None;
}

void appendText(std::string& out, std::string_view text) { out.append(text); }

// Components are separated by tabs; leadingTab separates this vector from a field already written.
void appendVector(std::string& out, const Vector3& v, bool leadingTab) {
    if (leadingTab) out += '\t';
    appendFloat(out, v.x);
    out += '\t';
    appendFloat(out, v.y);
    out += '\t';
    appendFloat(out, v.z);
}

// Writes one "key value" line; keyFloat and keyWord below do the same for their types.
void keyInt(std::string& out, std::string_view key, int value) {
    appendText(out, key);
    out += ' ';
    appendInt(out, value);
    out += '\n';
}

void keyFloat(std::string& out, std::string_view key, float value) {
    appendText(out, key);
    out += ' ';
    appendFloat(out, value);
    out += '\n';
}

void keyWord(std::string& out, std::string_view key, const std::string& value) {
    appendText(out, key);
    out += ' ';
    out += value;
    out += '\n';
}

}  // namespace

bool readShipDefinition(std::istream& in, ShipDefinition& def, std::string& reason, std::vector<std::string>* notes) {
    // Lines are read whole, however long: a key is found anywhere in one.
    LineReader lines(in, kWholeLines);
    std::string line;
    // Every line read is counted, keyless ones too, so notes name file lines counted from 1.
    int lineNumber = 0;
    while (lines.next(line)) {
        ++lineNumber;
        size_t keyEnd = 0;
        const Key key = keyOf(line, keyEnd);
        if (key == Key::None) continue;
        applyLine(def, key, Values(std::string_view(line).substr(keyEnd)), lineNumber, notes);
    }
    // A weapon set must satisfy 0 <= first <= last < gun count. With 4 guns, set 0 selecting 2..4
    // is rejected as "weapon set 0 selects guns 2 to 4 but the ship has 4 guns". On any failure,
    // def keeps whatever the lines already filled in.
    const int gunCount = static_cast<int>(def.guns.size());
    for (int s = 0; s < def.weaponSetCount; ++s) {
        const WeaponSet& set = def.weaponSets[s];
        if (set.firstGun < 0 || set.lastGun < set.firstGun || set.lastGun >= gunCount) {
            reason = "weapon set " + std::to_string(s) + " selects guns " + std::to_string(set.firstGun) + " to " +
                     std::to_string(set.lastGun) + " but the ship has " + std::to_string(gunCount) + " guns";
            return false;
        }
    }
    // The test is negated so that a NaN friction is rejected too.
    if (!(def.spaceFriction > 0.0f) || !(def.spaceRotationFriction > 0.0f)) {
        reason = "friction values must be above 0";
        return false;
    }
    if (def.maxHull <= 0) {
        reason = "maximum hull must be above 0";
        return false;
    }
    return true;
}

bool readShipDefinitionFile(const std::string& path, ShipDefinition& def, std::string& reason,
                            std::vector<std::string>* notes) {
    // Binary mode leaves a trailing carriage return on each line, which Values::word treats as a
    // blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return false;
    }
    return readShipDefinition(in, def, reason, notes);
}

// Fields go out tab-separated in the order applyLine reads them, so the text reads back into the
// same values; only maxHull: is written, never hull:.
std::string shipFileText(const Ship& ship, const std::string& modelPath, const std::vector<const Ship*>& docked,
                         const std::string& segmentFile) {
    std::string out;
    keyWord(out, "shipModel:", modelPath);
    for (const LevelMarker& berth : ship.berths) {
        out += "dockingStation: ";
        appendVector(out, berth.offset, false);
        appendVector(out, berth.scale, true);
        out += '\n';
    }
    for (const LevelMarker& gun : ship.guns) {
        out += "gunPosition: ";
        appendVector(out, gun.offset, false);
        appendVector(out, gun.scale, true);
        out += '\t';
        // The texture path sits between the scale and the three numbers, as GunPosition reading
        // expects.
        out += gun.texturePath;
        for (int v : {gun.hullPower, gun.shieldPower, gun.maxCharge}) {
            out += '\t';
            appendInt(out, v);
        }
        out += '\n';
    }
    for (const LevelMarker& exhaust : ship.exhausts) {
        out += "exhaustPosition: ";
        appendVector(out, exhaust.offset, false);
        appendVector(out, exhaust.scale, true);
        appendVector(out, exhaust.rotation, true);
        out += '\n';
    }
    for (const Light* light : ship.lights) {
        if (light == nullptr) continue;
        out += "Light: ";
        appendVector(out, light->attachOffset, false);
        for (float v : {light->radius, light->startRadius, light->endRadius, light->timer}) {
            out += '\t';
            appendFloat(out, v);
        }
        out += '\t';
        appendInt(out, light->lightType);
        appendVector(out, light->colour, true);
        out += '\n';
    }
    keyInt(out, "isTurret:", ship.isTurret);
    keyInt(out, "hasInterior:", ship.hasInterior);
    // An empty interior level writes the key with no word, which reads back as a failed scan that
    // leaves the default.
    keyWord(out, "interiorLevel:", ship.interiorLevel);
    keyFloat(out, "rotationSpeed:", ship.rotationSpeed);
    keyFloat(out, "primaryThrust:", ship.primaryThrust);
    keyFloat(out, "secondaryThrust:", ship.secondaryThrust);
    keyInt(out, "maxHull:", ship.maxHull);
    keyInt(out, "maxShield:", ship.maxShield);
    keyFloat(out, "minTurretAngle:", ship.minTurretAngle);
    keyInt(out, "laserCooldown:", ship.laserCooldown);
    keyFloat(out, "laserSpeed:", ship.laserSpeed);
    keyFloat(out, "spaceFriction:", ship.spaceFriction);
    keyFloat(out, "spaceRotationFriction:", ship.spaceRotationFriction);
    keyFloat(out, "hudSpeed:", ship.hudSpeed);
    keyWord(out, "shipName:", ship.shipName);
    keyInt(out, "detectionRange:", ship.detectionRange);
    keyInt(out, "maxMissile:", ship.maxMissile);
    // Sets are written with their slot number, which the reader checks against the slot range.
    for (int s = 0; s < ship.weaponSetCount; ++s) {
        out += "weaponSet: ";
        appendInt(out, s);
        out += '\t';
        appendInt(out, ship.weaponSets[s].firstGun);
        out += '\t';
        appendInt(out, ship.weaponSets[s].lastGun);
        out += '\n';
    }
    for (const Ship* d : docked) {
        out += "dockedShip: ";
        out += d->sourceFile;
        // A docked ship is written as its source file, with its carrierOffset as the offset field.
        appendVector(out, d->carrierOffset, true);
        for (int v : {d->turretSide, d->aiControlled, d->aiRoutine, int(d->allegiance), int(d->dockSide)}) {
            out += '\t';
            appendInt(out, v);
        }
        appendVector(out, d->forward, true);
        appendVector(out, d->up, true);
        appendVector(out, d->side, true);
        out += '\n';
    }
    // No segmentFile: line is written when there is no grid name.
    if (!segmentFile.empty()) keyWord(out, "segmentFile:", segmentFile);
    return out;
}

void writeShipDefinition(std::ostream& out, const Ship& ship, const std::string& modelPath,
                         const std::vector<const Ship*>& docked, const std::string& segmentFile) {
    out << shipFileText(ship, modelPath, docked, segmentFile);
}

std::string shipModelOfFile(const std::string& path) {
    ShipDefinition def;
    std::string reason;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // The validation result is ignored: the model path is filled in while scanning, before any
    // check can fail.
    readShipDefinition(in, def, reason);
    return def.modelPath;
}

bool saveShipFile(const std::string& destination, Ship& ship) {
    namespace fs = std::filesystem;
    // Everything that reads the old files happens before anything is written,
    // so saving a ship over its own source keeps its model path.
    std::string modelPath = ship.modelPath;
    // A model path without ".obj" is taken to name a ship file, whose own shipModel: entry is
    // used; if that yields nothing, modelFile is used.
    if (modelPath.find(".obj") == std::string::npos) {
        const std::string fromFile = shipModelOfFile(modelPath);
        modelPath = fromFile.empty() ? ship.modelFile : fromFile;
    }
    std::vector<const Ship*> docked;
    // The docked ships are those whose carrier is this ship; each becomes a dockedShip: line.
    if (ship.level != nullptr)
        for (const auto& other : ship.level->ships)
            if (other->carrier == &ship) docked.push_back(other.get());

    const fs::path dest(destination);
    const std::string base = dest.filename().string();
    std::string segmentName;
    if (ship.segmentGrid) {
        segmentName = ship.segmentGrid->fileName;
    } else if (ship.isStation() && ship.model != nullptr) {
        // The grid goes beside the ship file. Only the last extension is
        // replaced, so "a.b.ship" and "a.c.ship" keep apart grids.
        const std::string stem = dest.stem().string();
        auto grid = std::make_unique<SegmentGrid>();
        grid->build(*ship.model);
        const fs::path gridPath = dest.parent_path() / (stem + ".seg");
        // A grid that cannot be written stops the save before the ship file is touched.
        if (!grid->writeFile(gridPath.string())) return false;
        segmentName = "Ships/" + stem + ".seg";
        grid->fileName = segmentName;
        ship.segmentGrid = std::move(grid);
    }
    const std::string text = shipFileText(ship, modelPath, docked, segmentName);
    if (!writeFileAtomically(destination, text)) return false;
    // From here on the ship names its saved file, so a later save resolves the model through
    // shipModelOfFile.
    ship.modelPath = "Ships/" + base;
    return true;
}
