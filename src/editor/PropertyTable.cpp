/*
 * Builds the editor's property panel for the selected object of a solar system or interior.
 * propertyTable picks a row layout by the object's kind, and each row carries closures that read a
 * field as text and write typed text back through a clamping parser. shownValues fills the boxes
 * from the getters, and applyProperties feeds the typed texts to the setters in box order and then
 * runs afterApply once. The closures hold references to the object and its level, so a table is
 * only usable while the selection it was built from still exists.
 */
#include "editor/PropertyTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "interior/Enemy.h"
#include "interior/InteriorObjects.h"
#include "interior/ShipInterior.h"
#include "space/SolarSystem.h"

namespace {

// Wide enough for any level, narrow enough that a typo cannot make a
// number the rules overflow on.
constexpr float kFloatRange = 1.0e6f;
constexpr int kIntegerRange = 1000000;
constexpr size_t kFileTextLength = 255;  // interior file, ship name, sound file

// %f always shows six decimals: 1.5 appears as "1.500000".
std::string shown(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return text;
}
std::string shown(int v) { return std::to_string(v); }

// The field is captured by reference, so get reads its current value each time and set writes
// straight into the object; lo and hi are copied into the setter.
PropertyRow floatRow(std::string label, float& field, float lo = -kFloatRange, float hi = kFloatRange) {
    return {std::move(label), ValueKind::Float, false, [&field] { return shown(field); },
            [&field, lo, hi](std::string_view t) { field = boxFloat(t, lo, hi); }};
}
PropertyRow intRow(std::string label, int& field, int lo = -kIntegerRange, int hi = kIntegerRange) {
    return {std::move(label), ValueKind::Integer, false, [&field] { return shown(field); },
            [&field, lo, hi](std::string_view t) { field = boxInteger(t, lo, hi); }};
}
// Accepts a decimal and drops its fraction, so "12.9" stores 12, and "1e3" gives 1000 where an
// integer row would give 1.
PropertyRow truncatedRow(std::string label, int& field, int lo = -kIntegerRange, int hi = kIntegerRange) {
    return {std::move(label), ValueKind::TruncatedDecimal, false, [&field] { return shown(field); },
            [&field, lo, hi](std::string_view t) { field = boxTruncatedDecimal(t, lo, hi); }};
}
// Typed text longer than maxLength is cut, not refused: with 255, a 300-character name keeps its
// first 255.
PropertyRow textRow(std::string label, std::string& field, size_t maxLength) {
    return {std::move(label), ValueKind::Text, false, [&field] { return field; },
            [&field, maxLength](std::string_view t) { field = std::string(t.substr(0, maxLength)); }};
}
PropertyRow emptyRow() { return {"", ValueKind::Nothing, false, nullptr, nullptr}; }
// Like emptyRow but with the third member set; neither row has a getter or setter, so applying
// ignores them.
PropertyRow keptRow() { return {"", ValueKind::Nothing, true, nullptr, nullptr}; }
// Shown, and typed over, but never written back.
PropertyRow shownOnlyRow(std::string label, const float& field) {
    return {std::move(label), ValueKind::Float, false, [&field] { return shown(field); }, nullptr};
}
PropertyRow captionOnlyRow(std::string label) {
    return {std::move(label), ValueKind::Nothing, false, nullptr, nullptr};
}

// One axis of a position that moves the object's box with it.
PropertyRow placedRow(std::string label, GameBase& object, int axis) {
    return {std::move(label), ValueKind::Float, false, [&object, axis] { return shown(object.position[axis]); },
            [&object, axis](std::string_view t) {
                // The whole position is copied and one axis replaced, so the other two axes keep
                // their values.
                Vector3 p = object.position;
                p[axis] = boxFloat(t, -kFloatRange, kFloatRange);
                object.setPosition(p);
            }};
}

void positionRows(PropertyTable& table, int first, Vector3& position) {
    table.boxes[first] = floatRow("x Position", position.x);
    table.boxes[first + 1] = floatRow("y Position", position.y);
    table.boxes[first + 2] = floatRow("z Position", position.z);
}
void placedRows(PropertyTable& table, int first, GameBase& object) {
    table.boxes[first] = placedRow("x Position", object, 0);
    table.boxes[first + 1] = placedRow("y Position", object, 1);
    table.boxes[first + 2] = placedRow("z Position", object, 2);
}
void colourRows(PropertyTable& table, Vector3& colour) {
    // Colour components are limited to 0..100 rather than the wide default range.
    table.boxes[0] = floatRow("Red", colour.x, 0.0f, 100.0f);
    table.boxes[1] = floatRow("Green", colour.y, 0.0f, 100.0f);
    table.boxes[2] = floatRow("Blue", colour.z, 0.0f, 100.0f);
}

void shipRows(PropertyTable& t, Ship& ship) {
    // int{} makes the signed byte print as a number instead of a character.
    t.boxes[0] = {"allegiance", ValueKind::TruncatedDecimal, false, [&ship] { return shown(int{ship.allegiance}); },
                  // 255 and -1 are both neutral: the field holds a signed byte.
                  [&ship](std::string_view text) {
                      ship.allegiance = static_cast<int8_t>(boxTruncatedDecimal(text, -128, 255));
                  }};
    t.boxes[1] = truncatedRow("hull", ship.maxHull, 0);
    t.boxes[2] = truncatedRow("shield", ship.maxShield, 0);
    t.boxes[3] = intRow("Turret Side", ship.turretSide, 0, 5);
    t.boxes[4] = intRow("AI controlled", ship.aiControlled, 0, 2);
    t.boxes[5] = intRow("AI Routine", ship.aiRoutine);
    t.boxes[6] = floatRow("x Rot Force", ship.rotForce.x);
    t.boxes[7] = floatRow("y Rot Force", ship.rotForce.y);
    t.boxes[8] = floatRow("z Rot Force", ship.rotForce.z);
    t.hasMissionBoxes = true;
    t.missionBoxes[0] = textRow("Interior File", ship.interiorLevel, kFileTextLength);
    t.missionBoxes[1] = textRow("Ship Name", ship.shipName, kFileTextLength);
}

void planetRows(PropertyTable& t, Planet& planet) {
    positionRows(t, 0, planet.position);
    // Shows only the x scale but sets all three axes to the typed value, so a non-uniform scale
    // becomes uniform after any apply; a negative value clamps to 0.
    t.boxes[3] = {"scale", ValueKind::Float, false, [&planet] { return shown(planet.scale.x); },
                  [&planet](std::string_view text) {
                      const float s = boxFloat(text, 0.0f, kFloatRange);
                      planet.scale = {s, s, s};
                  }};
    t.boxes[4] = floatRow("orbit speed", planet.orbitSpeed);
    t.boxes[5] = emptyRow();
    t.boxes[6] = floatRow("x Rot Force", planet.spinRate.x);
    t.boxes[7] = floatRow("y Rot Force", planet.spinRate.y);
    t.boxes[8] = floatRow("z Rot Force", planet.spinRate.z);
}

void lightRows(PropertyTable& t, Light& light) {
    colourRows(t, light.colour);
    t.boxes[3] = floatRow("radius", light.radius);
    t.boxes[4] = floatRow("start radius", light.startRadius);
    t.boxes[5] = floatRow("end radius", light.endRadius);
    t.boxes[6] = {"timer", ValueKind::Float, false, [&light] { return shown(light.timer); },
                  [&light](std::string_view text) { light.setTimer(boxFloat(text, 0.0f, kFloatRange)); }};
    t.boxes[7] = emptyRow();
    t.boxes[8] = intRow("lightType", light.lightType, 0, 1);
}

void bloomRows(PropertyTable& t, lightBloom& bloom) {
    colourRows(t, bloom.colour);
    t.boxes[3] = floatRow("radius", bloom.radius);
    t.boxes[4] = floatRow("intensity", bloom.intensity);
    // A second look at the colour, which the panel has never written back.
    t.boxes[5] = shownOnlyRow("R", bloom.colour.x);
    t.boxes[6] = shownOnlyRow("G", bloom.colour.y);
    t.boxes[7] = shownOnlyRow("B", bloom.colour.z);
    t.boxes[8] = keptRow();
}

void shipMarkerRows(PropertyTable& t, LevelMarker& marker, const Ship& owner) {
    // A mount lives at its offset in the ship's frame; that is what the
    // ship file keeps and what the guns fire from.
    positionRows(t, 0, marker.offset);
    const Vector3 shipPosition = owner.position;
    // The ship's position is copied when the table is built, so an edit places the marker against
    // where the ship stood then; both position and home position are reset from the new offset.
    for (int axis = 0; axis < 3; ++axis)
        t.boxes[axis].set = [&marker, axis, shipPosition](std::string_view text) {
            marker.offset[axis] = boxFloat(text, -kFloatRange, kFloatRange);
            marker.position = marker.homePosition = marker.offset + shipPosition;
        };
    t.boxes[3] = floatRow("x Scale", marker.scale.x);
    t.boxes[4] = floatRow("y Scale", marker.scale.y);
    t.boxes[5] = floatRow("z Scale", marker.scale.z);
    t.boxes[6] = textRow("laserColor", marker.texturePath, LevelMarker::kTexturePathLength);
    t.boxes[7] = intRow("hPower", marker.hullPower, 0, 100000);
    t.boxes[8] = intRow("sPower", marker.shieldPower, 0, 100000);
}

void nodeRows(PropertyTable& t, MissionNode& node) {
    positionRows(t, 0, node.position);
    t.boxes[3] = intRow("Locked", node.locked, 0, 1);
    t.boxes[4] = floatRow("y Scale", node.scale.y);
    t.boxes[5] = floatRow("z Scale", node.scale.z);
    // Only the caption shows; node rows have no value in this box.
    t.boxes[6] = captionOnlyRow("laserColor");
    t.boxes[7] = emptyRow();
    t.boxes[8] = emptyRow();
    t.hasMissionBoxes = true;
    t.missionBoxes[0] = textRow("Mission File", node.missionFile, MissionNode::kTextLength);
    t.missionBoxes[1] = textRow("Mission Name", node.missionName, MissionNode::kTextLength);
}

void triggerRows(PropertyTable& t, Trigger& trigger) {
    placedRows(t, 0, trigger);
    // The trigger is a sphere of this radius; the file keeps only the one figure.
    t.boxes[3] = {"scale", ValueKind::Float, false, [&trigger] { return shown(trigger.boundsMax.x); },
                  [&trigger](std::string_view text) { trigger.setBox(boxFloat(text, 0.0f, kFloatRange)); }};
    t.boxes[4] = intRow("sound index", trigger.soundIndex, -1, 255);
    t.boxes[5] = textRow("sound file", trigger.soundFile, Trigger::kSoundFileLength);
    t.boxes[6] = intRow("action", trigger.action);
    t.boxes[7] = intRow("condition", trigger.condition);
    t.boxes[8] = intRow("req silence", trigger.requireSilence, 0, 1);
}

void pickUpRows(PropertyTable& t, pickUp& item) {
    t.boxes[0] = truncatedRow("item type", item.itemType, 0);
    t.boxes[1] = emptyRow();
    t.boxes[2] = emptyRow();
    t.boxes[3] = intRow("key Item", item.keyItem, 0, 1);
    t.boxes[4] = intRow("rotating", item.rotating, 0, 1);
    t.boxes[5] = textRow("item name", item.itemName, pickUp::kNameLength);
    // The item's position sits in boxes 6 to 8, after the flags and the name.
    placedRows(t, 6, item);
}

void enemyRows(PropertyTable& t, Enemy& enemy) {
    positionRows(t, 0, enemy.position);
    t.boxes[3] = intRow("floater", enemy.floater, 0, 1);
    t.boxes[4] = intRow("isTurret", enemy.isTurret, 0, 1);
    t.boxes[5] = intRow("turretSide", enemy.turretSide, 0, 5);
    // The last three boxes carry the kept-row flag and edit nothing.
    for (int i = 6; i < 9; ++i) t.boxes[i] = keptRow();
}

void billboardRows(PropertyTable& t, Ship& billboard) {
    // A billboard's picture is its video; there is no tint to show.
    t.boxes[0] = captionOnlyRow("R");
    t.boxes[1] = captionOnlyRow("G");
    t.boxes[2] = captionOnlyRow("B");
    t.boxes[3] = captionOnlyRow("A");
    // The billboard's position fills boxes 4 to 6, after the four caption-only colour rows.
    positionRows(t, 4, billboard.position);
    t.boxes[7] = keptRow();
    t.boxes[8] = keptRow();
}

void otherRows(PropertyTable& t, GameBase& object) {
    placedRows(t, 0, object);
    t.boxes[3] = floatRow("x Scale", object.scale.x);
    t.boxes[4] = floatRow("y Scale", object.scale.y);
    t.boxes[5] = floatRow("z Scale", object.scale.z);
    t.boxes[6] = floatRow("x Rotation", object.rotation.x);
    t.boxes[7] = floatRow("y Rotation", object.rotation.y);
    t.boxes[8] = floatRow("z Rotation", object.rotation.z);
}

}  // namespace

// strtod reads as much number as the text starts with; an overflow gives infinity and "nan" gives
// NaN, and both fall back to 0 clamped into range. With the default range: "2e6" gives 1000000,
// "1e40" gives 0, "abc" gives 0.
float boxFloat(std::string_view text, float lo, float hi) {
    const std::string s(text);
    const double v = std::strtod(s.c_str(), nullptr);  // no number: 0
    if (!std::isfinite(v)) return std::clamp(0.0f, lo, hi);
    return static_cast<float>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

int boxInteger(std::string_view text, int lo, int hi) {
    const std::string s(text);
    // Reading stops at the first non-digit, so "12.7" gives 12 and "1e3" gives 1; strtoll
    // saturates on overflow and the clamp brings that into range. With lo 1, text with no number
    // gives 1.
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

int boxTruncatedDecimal(std::string_view text, int lo, int hi) {
    const std::string s(text);
    const double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) return std::clamp(0, lo, hi);
    // Clamping happens before truncation toward zero: "-3.9" gives -3, but with lo 0 it gives 0.
    return static_cast<int>(std::trunc(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi))));
}

PropertyTable propertyTable(SolarSystem& level) {
    PropertyTable t;
    // findEdited resolves the level's selection to an object and its kind; kinds without their own
    // layout fall to otherRows through the object's GameBase view.
    const EditedObject e = findEdited(level, level.selected);
    t.kind = e.kind;
    switch (e.kind) {
        case EditedKind::None: break;
        case EditedKind::Ship: shipRows(t, *static_cast<Ship*>(e.object)); break;
        case EditedKind::Planet: planetRows(t, *static_cast<Planet*>(e.object)); break;
        case EditedKind::Light: lightRows(t, *static_cast<Light*>(e.object)); break;
        case EditedKind::ShipGun:
        case EditedKind::ShipExhaust:
        // Gun, exhaust and berth markers share one layout and use the owning ship that findEdited
        // reports with them.
        case EditedKind::ShipBerth: shipMarkerRows(t, *static_cast<LevelMarker*>(e.object), *e.ownerShip); break;
        case EditedKind::Node: nodeRows(t, *static_cast<MissionNode*>(e.object)); break;
        case EditedKind::Trigger: triggerRows(t, *static_cast<Trigger*>(e.object)); break;
        case EditedKind::Billboard: billboardRows(t, *static_cast<Ship*>(e.object)); break;
        default: otherRows(t, *e.object); break;
    }
    return t;
}

PropertyTable propertyTable(ShipInterior& level) {
    PropertyTable t;
    const EditedObject e = findEdited(level, level.selected);
    t.kind = e.kind;
    switch (e.kind) {
        case EditedKind::None: break;
        case EditedKind::Light: lightRows(t, *static_cast<Light*>(e.object)); break;
        case EditedKind::Bloom: bloomRows(t, *static_cast<lightBloom*>(e.object)); break;
        case EditedKind::PickUp: pickUpRows(t, *static_cast<pickUp*>(e.object)); break;
        case EditedKind::Enemy: enemyRows(t, *static_cast<Enemy*>(e.object)); break;
        default:
            otherRows(t, *e.object);
            // Only platforms get an afterApply: once every row has been written, rebuildCollision
            // and then computeOverallBox run a single time.
            if (e.kind == EditedKind::Platform) {
                auto* platform = static_cast<Platform*>(e.object);
                // level is captured by reference and the platform by pointer, so this must run
                // while both still exist.
                t.afterApply = [&level, platform] {
                    platform->rebuildCollision();
                    level.computeOverallBox();
                };
            }
            break;
    }
    return t;
}

std::array<std::string, PropertyTable::kBoxes> shownValues(const PropertyTable& table) {
    std::array<std::string, PropertyTable::kBoxes> out;
    for (int i = 0; i < PropertyTable::kBoxes; ++i)
        if (table.boxes[i].get) out[i] = table.boxes[i].get();
    return out;
}

void applyProperties(const PropertyTable& table, const std::array<std::string, PropertyTable::kBoxes>& texts,
                     const std::array<std::string, PropertyTable::kMissionBoxes>& missionTexts) {
    // A table with no selection writes nothing, not even afterApply.
    if (table.kind == EditedKind::None) return;
    for (int i = 0; i < PropertyTable::kBoxes; ++i)
        if (table.boxes[i].set) table.boxes[i].set(texts[i]);
    if (table.hasMissionBoxes)
        for (int i = 0; i < PropertyTable::kMissionBoxes; ++i)
            if (table.missionBoxes[i].set) table.missionBoxes[i].set(missionTexts[i]);
    // afterApply runs once per apply, after every setter, not once per changed row.
    if (table.afterApply) table.afterApply();
}
