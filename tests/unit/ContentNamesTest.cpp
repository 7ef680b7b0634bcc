// Every file the game names is in the built game folder: the files the
// missions, ships, planets and models name (read with the game's own
// readers), and every file name written out in the game's sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "interior/Enemy.h"
#include "interior/EnemyFile.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "render/ObjMesh.h"
#include "space/MissionFile.h"
#include "space/ShipFile.h"
#include "space/SolarSystem.h"
#include "space/SpaceBillboard.h"
#include "world/MissionFields.h"
#include "world/PlanetFile.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

// Names still to look at and where each was named first.
class NameWalk {
public:
    void need(const std::string& name, const std::string& namedBy) {
        if (name.empty()) return;
        if (wanted_.emplace(name, namedBy).second) queue_.push_back(name);
    }
    bool next(std::string& name) {
        if (queue_.empty()) return false;
        name = queue_.back();
        queue_.pop_back();
        return true;
    }
    // "name (named by ...)" for each name not in the game folder.
    std::string missing() const {
        std::string out;
        for (const auto& [name, by] : wanted_)
            if (!fs::exists(kGame / name)) out += "  " + name + "  (named by " + by + ")\n";
        return out;
    }
    size_t size() const { return wanted_.size(); }

private:
    std::map<std::string, std::string> wanted_;
    std::vector<std::string> queue_;
};

// Files the game writes (the editor's list of an interior's models), not reads.
const std::set<std::string> kWrittenByTheGame{"Levels/platformList.txt"};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The ship names of a mission's "Ships:" rows, read as the mission reader
// reads a row's first field; a ship whose file is missing never reaches the
// loaded level, so the rows themselves are read for them.
std::vector<std::string> shipRowNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> names;
    bool inShips = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(':') != std::string::npos) {  // every section and key line has one
            inShips = line.find("Ships:") != std::string::npos;
            continue;
        }
        if (!inShips) continue;
        MissionFields fields(line);
        std::string name;
        if (fields.s(name, 255) && !name.empty()) names.push_back(name);
    }
    return names;
}

// The mission as the game loads it: its ships, planets, billboards, nodes
// and sounds.
void walkMission(const std::string& path, NameWalk& walk) {
    SolarSystem level;
    readMission(path, level);
    for (const std::string& name : shipRowNames(path))
        walk.need((endsWith(name, ".obj") ? "Models/" : "Ships/") + fs::path(name).filename().string(), path);
    for (const auto& ship : level.ships) walk.need(ship->sourceFile, path);
    for (const auto& planet : level.planets) walk.need(planet->fileName, path);
    for (const auto& b : level.billboards)
        for (int i = 0; i < b->frameCount; ++i) walk.need(SpaceBillboard::frameFile(b->framePrefix, i), path);
    for (const auto& b : level.billboards) walk.need(b->framePrefix + ".ogg", path);
    for (const auto& node : level.nodes)
        if (node->missionFile.size() > 3) walk.need(node->missionFile, path);
    for (const auto& trigger : level.triggers)
        if (trigger->soundFile.size() > 3) walk.need(trigger->soundFile, path);
    if (level.commanderVoice.size() > 3) walk.need(level.commanderVoice, path);
}

void walkShip(const std::string& path, NameWalk& walk) {
    ShipDefinition def;
    std::string reason;
    if (!readShipDefinitionFile(path, def, reason)) return;  // the ship file tests judge damage
    walk.need(def.modelPath, path);
    // The interior is looked for in the levels' folder; a missing collision
    // grid is built from the model and written when the editor saves.
    if (!def.interiorLevel.empty()) walk.need("Levels/" + def.interiorLevel, path);
    for (const DockedShipLine& docked : def.dockedShips)
        walk.need((endsWith(docked.file, ".obj") ? "Models/" : "Ships/") + fs::path(docked.file).filename().string(),
                  path);
}

void walkPlanet(const std::string& path, NameWalk& walk) {
    const PlanetDefinition def = planetDefinitionFor(path);
    walk.need(def.bodyModelPath, path);
    walk.need(def.planetTexturePath, path);
    if (def.hasClouds) {
        walk.need(def.cloudLayerPath, path);
        walk.need(def.cloudMaskPath, path);
    }
    if (def.hasRing) walk.need(def.ringTexturePath, path);
}

void walkModel(const std::string& path, NameWalk& walk) {
    ObjMesh mesh;
    if (!mesh.readObjFile(path)) return;
    for (const std::string& library : mesh.materialLibraries) walk.need(objFolder(path) + library, path);
    for (const ObjMaterial& m : mesh.materials) {
        if (m.screen) continue;  // a screen shows a picture the game makes
        walk.need(m.diffuseTexturePath, path);
        walk.need(m.normalMapPath, path);
    }
}

// An interior (any other text file in "Levels"): the models it is built
// from, its pick-ups and its ship's outside model.
void walkInterior(const std::string& path, NameWalk& walk) {
    ShipInterior interior;
    InteriorReadOptions options;
    options.platformListPath.clear();
    if (!readInterior(interior, path, options)) return;
    for (int i = 0; i < interior.modelCount; ++i) walk.need(interior.modelNames[size_t(i)], path);
    for (const auto& item : interior.pickUps) walk.need(item->modelPath, path);
    walk.need(interior.parentModelName, path);
}

// An enemy file: the model it is made from.
void walkEnemy(const std::string& path, NameWalk& walk) {
    Enemy enemy;
    if (!readEnemyFile(path, enemy)) return;
    walk.need(enemy.modelPath, path);
}

// Follows every name to what it names in turn.
void walkAll(NameWalk& walk) {
    for (std::string name; walk.next(name);) {
        if (!fs::exists(kGame / name)) continue;
        if (endsWith(name, ".mission") || name == "Levels/Intro.txt" || name == "Levels/credits.txt")
            walkMission(name, walk);
        else if (endsWith(name, ".ship")) walkShip(name, walk);
        else if (endsWith(name, ".planet")) walkPlanet(name, walk);
        else if (endsWith(name, ".obj")) walkModel(name, walk);
        else if (name.starts_with("Enemies/")) walkEnemy(name, walk);
        else if (name.starts_with("Levels/") && endsWith(name, ".txt") && !kWrittenByTheGame.contains(name))
            walkInterior(name, walk);
    }
}

// String literals in the sources that are whole file names under one of the
// game's folders: a folder, a name and an extension, nothing to append.
void walkSources(NameWalk& walk) {
    static const std::regex literal(
        R"re("((?:Textures|Sounds|Music|Models|Ships|Levels|Planets|Programs|Fonts|Enemies)/[^"\\%<>]+\.[A-Za-z0-9]+)")re");
    const fs::path src = fs::path(sourceTreeDir()) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string shortName = fs::relative(entry.path(), src).string();
        for (std::string line; std::getline(text, line);) {
            const size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;  // examples in comments
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                if (!kWrittenByTheGame.contains((*it)[1].str())) walk.need((*it)[1].str(), "src/" + shortName);
        }
    }
}

TEST(ContentNames, EveryNamedFileIsInTheGameFolder) {
    if (!fs::exists(kGame / "Levels/missionMap.mission")) GTEST_SKIP() << "game folder not built";
    InGameFolder inGame;
    NameWalk walk;
    // Every data file the folder ships is read; the sources name the rest.
    for (const char* folder : {"Levels", "Ships", "Planets", "Models", "Enemies"})
        for (const auto& entry : fs::directory_iterator(kGame / folder))
            walk.need(std::string(folder) + "/" + entry.path().filename().string(), "the game folder");
    walkSources(walk);
    walkAll(walk);
    EXPECT_GT(walk.size(), 100u) << "the walk found too few names to be reading the files";
    EXPECT_EQ(walk.missing(), "") << "named but not in " << kGame;
}

}  // namespace
