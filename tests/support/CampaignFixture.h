#pragma once
// A game world in a temporary game folder that has the generated ships and
// planets and the shipped campaign map, for tests of the map, its progress
// and the save slots. Skips when the game folder has no generated models.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/GameWorld.h"
#include "space/CameraProjection.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"
#include "support/BuildPaths.h"

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path game = builtGameDir();
        if (!fs::exists(game / "Models/valkorMap.obj")) GTEST_SKIP() << "no generated models";
        linkCampaignMap();
        world.appMode = &mode;
        world.menuOpen = false;
    }

    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void writeText(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    bool hasMessage(const std::string& text) const {
        for (int i = 0; i < world.messages.count(); ++i)
            if (world.messages.text(i) == text) return true;
        return false;
    }
    MissionNode& node(int id) { return *world.solarSystem.findNode(id); }
    // Puts every node at a known window position for mapClick.
    void placeOnScreen(int id, int x, int y) {
        node(id).screenX = x;
        node(id).screenY = y;
    }
    // Whether the map camera, as it stands, shows the node inside the window.
    bool inView(int id) {
        const MapCamera& camera = world.campaign.mapCamera;
        const CameraProjection lens({camera.eye, camera.lookAt(), {0.0f, 1.0f, 0.0f}}, world.FOV,
                                    world.viewportWidth, world.viewportHeight, 10.0f, 10000.0f);
        Vector3 at;
        return lens.project(node(id).position, at) && at.x >= 0 && at.x < static_cast<float>(world.viewportWidth) &&
               at.y >= 0 && at.y < static_cast<float>(world.viewportHeight);
    }
    // A click at window pixel (x, y) given with the origin bottom-left.
    void clickAt(int x, int y) { world.mapClick(x, world.viewportHeight - y, true); }

    TempFolder folder;
    int32_t mode = TitleMenu;
    GameWorld world;
};
