/*
 * Reads and writes the interior's line-based level text. readInterior clears the level and then
 * sorts each line: keyed lines (markers, docking areas, pick-ups, enemies, parent model, flipped,
 * Log:) are handled wherever they stand, and any other line belongs to the section the last
 * heading opened. Platform rows name a model by its index among the models loaded so far, so the
 * writer puts Models before Platforms. After reading, it fits the overall box, places the body,
 * collects the panel platforms and raises the panel version. interiorText writes the same keys
 * back in an order the reader accepts.
 */
#include "interior/InteriorFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "config/LineReader.h"
#include "interior/Enemy.h"
#include "interior/PanelCommands.h"
#include "interior/ShipInterior.h"
#include "platform/AtomicFile.h"
#include "render/ObjModel.h"
#include "world/FieldRow.h"
#include "world/LightRow.h"
#include "world/MissionFields.h"
#include "world/PlayerBase.h"

namespace {

// In None, unkeyed lines are ignored until the first heading.
enum class Section { None, Models, Platforms, Lights, Blooms, Log };

constexpr size_t kParentNameLength = 255;
constexpr size_t kWordLength = 254;

// The text after key, when the line holds key anywhere.
bool after(std::string_view line, std::string_view key, std::string_view& rest) {
    // The key may stand anywhere in the line and the first occurrence wins, so "  exitMarker: 1 2
    // 3" and "xexitMarker: 1 2 3" both match.
    const size_t at = line.find(key);
    if (at == std::string_view::npos) return false;
    rest = line.substr(at + key.size());
    return true;
}

void readMarker(GameBase& marker, std::string_view rest) {
    MissionFields in(rest);
    Vector3 position = marker.position;
    in.v(position);
    in.v(marker.scale);
    marker.setPosition(position);
}

void readPickUp(ShipInterior& interior, std::string_view rest) {
    MissionFields in(rest);
    std::string modelPath;
    if (!in.s(modelPath, kWordLength)) return;
    Vector3 position, rotation, scale{1.0f, 1.0f, 1.0f};
    int keyItem = 0, rotating = 1, itemType = 1;
    std::string name;
    in.v(position);
    in.i(keyItem);
    in.i(rotating);
    in.i(itemType);
    in.v(rotation);
    in.v(scale);
    in.s(name, pickUp::kNameLength);
    pickUp* item = interior.addPickUp(modelPath);
    item->setPosition(position);
    item->scale = scale;
    item->rotation = rotation;
    item->rotating = rotating;
    item->keyItem = keyItem;
    item->itemType = itemType;
    item->itemName = name;
    // Fitted only after scale is set, because fitToModel multiplies the mesh bounds by scale.
    item->fitToModel();
}

// Farther out than this from the interior's origin no deck is ever built.
constexpr float kFarthestEnemyPlace = 1.0e6f;

// The comparisons are strict, so a coordinate of exactly 1e6 fails, and so does NaN, since
// fabs(NaN) < 1e6 is false.
bool withinReach(const Vector3& p) {
    return std::fabs(p.x) < kFarthestEnemyPlace && std::fabs(p.y) < kFarthestEnemyPlace &&
           std::fabs(p.z) < kFarthestEnemyPlace;
}

// An enemy that cannot be made whole (its place unreadable, its file or
// model missing or damaged) is left out, with one message saying why.
void readEnemy(ShipInterior& interior, std::string_view rest, playerBase* body) {
    MissionFields in(rest);
    std::string file;
    in.s(file, kWordLength);
    Vector3 home;
    int turretSide = 0;  // a side that is missing or no number: the floor mount
    // The enemy is only added when the home is both read and within reach; otherwise why keeps
    // "its place cannot be read", and addEnemy may overwrite why when it fails itself.
    const bool placed = in.v(home) && withinReach(home);
    in.i(turretSide);
    std::string why = "its place cannot be read";
    Enemy* enemy = placed ? interior.addEnemy(file, home, turretSide, &why) : nullptr;
    if (enemy == nullptr) {
        std::fprintf(stderr, "Enemy \"%s\" left out: %s\n", file.c_str(), why.c_str());
        return;
    }
    // body may be null, which readInterior allows.
    enemy->setTarget(body);
}

void readPlatform(ShipInterior& interior, std::string_view row) {
    MissionFields in(row);
    int modelIndex = 0, visible = 1, special = 0;
    Vector3 position, rotation, scale;
    float u = 1.0f, v = 1.0f;
    in.i(modelIndex);
    in.v(position);
    in.v(rotation);
    in.v(scale);
    in.f(u);
    in.f(v);
    in.i(visible);
    in.i(special);
    // A row naming no loaded model makes no platform.
    Platform* platform = interior.addPlatform(modelIndex + 1, scale, rotation);
    if (platform == nullptr) return;
    platform->texScaleU = u;
    platform->texScaleV = v;
    platform->setPosition(position);
    platform->special = special;
    platform->visible = visible;
}


void readBloom(ShipInterior& interior, std::string_view row) {
    MissionFields in(row);
    Vector3 position;
    // A bloom row without a readable position adds nothing; radius, intensity and colour follow it
    // in that order.
    if (!in.v(position)) return;
    // Placed where the file says: the editor's placement (ahead of the
    // camera, under a selected platform) has no part in reading.
    lightBloom* bloom = interior.addBloom(position);
    in.f(bloom->radius);
    in.f(bloom->intensity);
    in.v(bloom->colour);
}

struct LogCursor {
    int page = 0;
    int line = 0;
};

void readLogLine(ShipInterior& interior, std::string_view row, LogCursor& at) {
    // Each NewPage: raises logPageCount even past kLogPages, while the text of pages and lines
    // beyond the limits is dropped.
    if (row.find("NewPage:") != std::string_view::npos) {
        ++at.page;
        ++interior.logPageCount;
        at.line = 0;
        return;
    }
    if (at.page >= ShipInterior::kLogPages || at.line >= ShipInterior::kLogLines) return;
    // Longer lines are cut to kLogLineLength characters.
    std::string text(row.substr(0, ShipInterior::kLogLineLength));
    for (char& c : text)
        if (static_cast<unsigned char>(c) == 0x92) c = '\'';  // the typographic apostrophe of old editors
    interior.log[static_cast<size_t>(at.page)][static_cast<size_t>(at.line)] = text;
    ++at.line;
}

bool hasPanelScreen(const ObjModel* model) {
    if (model == nullptr) return false;
    for (const auto& m : model->materials)
        if (m.screen && m.screenNumber == 4) return true;
    return false;
}

}  // namespace

bool readInterior(ShipInterior& interior, std::istream& in, const InteriorReadOptions& options, playerBase* body) {
    // The level is cleared before the first line, so a stream read always replaces the interior;
    // only the path overload leaves it as it was, when the file will not open.
    interior.clearLevel();
    interior.parentModelName.clear();
    std::ofstream platformList;
    // The editor's list is truncated on every read and gets each Models line verbatim.
    if (!options.platformListPath.empty()) platformList.open(options.platformListPath, std::ios::binary | std::ios::trunc);

    Section section = Section::None;
    LogCursor logAt;
    std::string line;
    LineReader lines(in);
    while (lines.next(line)) {
        // Lines of two characters or fewer are skipped, so blank lines never reach a section.
        if (line.size() <= 2) continue;
        const std::string_view text(line);
        std::string_view rest;
        // Headings are tested before the keys and by substring, so any line containing, for
        // example, "Lights:" opens that section even when it also holds a key.
        if (text.find("Models:") != std::string_view::npos) section = Section::Models;
        else if (text.find("Platforms:") != std::string_view::npos) section = Section::Platforms;
        else if (text.find("Lights:") != std::string_view::npos) section = Section::Lights;
        else if (text.find("Blooms:") != std::string_view::npos) section = Section::Blooms;
        else if (after(text, "Log:", rest)) {
            MissionFields(rest).i(interior.logFlag);
            // A Log: line restarts the log: pages, page count and cursor are cleared, so only the
            // text after the last Log: line is kept.
            interior.panelChoice = 0;
            if (interior.logFlag == 1) interior.loadShopModels();
            for (auto& page : interior.log)
                for (auto& l : page) l.clear();
            interior.logPageCount = 0;
            logAt = {};
            section = Section::Log;
        } else if (after(text, "pilotMarker:", rest)) readMarker(interior.pilotMarker, rest);
        else if (after(text, "exitMarker:", rest)) readMarker(interior.exitMarker, rest);
        else if (after(text, "dockingArea:", rest)) {
            MissionFields fields(rest);
            Vector3 position, scale;
            fields.v(position);
            fields.v(scale);
            interior.addDockingArea(position, scale);
        } else if (after(text, "pickUp:", rest)) readPickUp(interior, rest);
        else if (after(text, "Enemy:", rest)) {
            // While connected, Enemy: rows are read past, because the enemies come from the
            // server.
            if (!options.connected) readEnemy(interior, rest, body);
        } else if (after(text, "parentShipModel:", rest)) MissionFields(rest).s(interior.parentModelName, kParentNameLength);
        else if (after(text, "flipped:", rest)) MissionFields(rest).i(interior.flipped);
        else {
            switch (section) {
                case Section::Models: {
                    if (platformList.is_open()) platformList << line << '\n';
                    // A 41st model and later replace the last slot.
                    const int slot = std::min(interior.modelCount, ShipInterior::kModelSlots - 1);
                    interior.loadTableModel(slot, line, options.screens);
                    interior.modelNames[static_cast<size_t>(slot)] = line;
                    interior.modelCount = slot + 1;
                    break;
                }
                case Section::Platforms: readPlatform(interior, text); break;
                case Section::Lights: readLightRow(interior, text); break;
                case Section::Blooms: readBloom(interior, text); break;
                case Section::Log: readLogLine(interior, text, logAt); break;
                case Section::None: break;
            }
        }
    }
    interior.modelCache.get("Models/door.obj");
    interior.computeOverallBox();
    if (body != nullptr) {
        // Velocity and acceleration are zeroed so the body carries no motion into the new level.
        body->setPosition(options.startAtExit ? interior.exitMarker.position : interior.pilotMarker.position);
        body->velocity = {};
        body->acceleration = {};
    }
    // A name of fewer than two characters counts as none.
    if (interior.parentModelName.size() < 2) interior.parentModelName = options.parentShipModel;
    // Panels are collected only after every platform is read, since a platform's model decides
    // whether it is a panel.
    for (const auto& p : interior.platforms)
        if (hasPanelScreen(p->model)) interior.panels.push_back(p.get());
    // The page kept from the interior before may not exist here; either
    // way the panel shows this interior's text from now on.
    clampPanelPage(interior);
    ++interior.panelVersion;
    return true;
}

bool readInterior(ShipInterior& interior, const std::string& path, const InteriorReadOptions& options, playerBase* body) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // the interior in place stays
    return readInterior(interior, in, options, body);
}

std::string interiorText(const ShipInterior& interior) {
    std::ostringstream out;
    const auto marker = [&](const char* key, const GameBase& m) {
        FieldRow(key).v(m.position).v(m.scale).writeTo(out);
    };
    marker("pilotMarker:", interior.pilotMarker);
    marker("exitMarker:", interior.exitMarker);
    FieldRow("flipped:").i(interior.flipped).writeTo(out);
    for (const auto& a : interior.dockingAreas) FieldRow("dockingArea:").v(a->position).v(a->scale).writeTo(out);
    out << "Models:\n";
    // The names are written in slot order, so a reread loads them into the same slots.
    for (int i = 0; i < interior.modelCount; ++i) out << interior.modelNames[static_cast<size_t>(i)] << '\n';
    out << "Platforms:\n";
    for (const auto& p : interior.platforms)
        FieldRow()
            .i(p->modelIndex)
            .v(p->position)
            .v(p->rotation)
            .v(p->scale)
            .f(p->texScaleU)
            .f(p->texScaleV)
            .i(p->visible)
            .i(p->special)
            .writeTo(out);
    out << "Lights:\n";
    for (const auto& l : interior.lights) writeLightRow(out, *l);
    out << "Blooms:\n";
    for (const auto& b : interior.blooms) FieldRow().v(b->position).f(b->radius).f(b->intensity).v(b->colour).writeTo(out);
    for (const auto& p : interior.pickUps)
        FieldRow("pickUp:")
            .s(p->modelPath)
            .v(p->position)
            .i(p->keyItem)
            .i(p->rotating)
            .i(p->itemType)
            .v(p->rotation)
            .v(p->scale)
            .s(p->itemName)
            .writeTo(out);
    for (const auto& e : interior.enemies)
        FieldRow("Enemy:").s(e->sourcePath).v(e->homePosition).i(e->turretSide).writeTo(out);
    FieldRow("parentShipModel:").s(interior.parentModelName).writeTo(out);
    FieldRow("Log:").i(interior.logFlag).writeTo(out);
    // Every page is followed by NewPage:, so the reader's count matches up to kLogPages. Each page
    // writes all its stored lines, but lines of two characters or fewer are skipped on reading, so
    // blank lines inside a page close up on reread.
    for (int p = 0; p < interior.logPageCount && p < ShipInterior::kLogPages; ++p) {
        for (const std::string& l : interior.log[static_cast<size_t>(p)]) out << l << '\n';
        out << "NewPage:\n";
    }
    return out.str();
}

bool writeInterior(const ShipInterior& interior, const std::string& path) {
    // The text is built in full first, so a failed write leaves the file at path as it was.
    if (writeFileAtomically(path, interiorText(interior))) return true;
    std::fprintf(stderr, "Could not write the interior %s\n", path.c_str());
    return false;
}
