#pragma once
// A temporary game folder with box-shaped models and ship files written as
// text, and a level to make ships in. Ship files are read relative to the
// working directory, which the fixture's TempFolder changes to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"
#include "space/SolarSystem.h"

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A closed box from -h to +h, twelve outward triangles.
inline std::string boxObj(float hx, float hy, float hz) {
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += "v " + std::to_string(i & 1 ? hx : -hx) + " " + std::to_string(i & 2 ? hy : -hy) + " " +
               std::to_string(i & 4 ? hz : -hz) + "\n";
    out += "vt 0 0\nvn 0 0 1\n";
    const int faces[][3] = {{1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
                            {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
    for (const auto& f : faces) {
        out += "f";
        for (int k : f) out += " " + std::to_string(k) + "/1/1";
        out += "\n";
    }
    return out;
}

class ShipFixture : public ::testing::Test {
protected:
    void SetUp() override {
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Models/station.obj", boxObj(60.0f, 30.0f, 100.0f));
        writeText("Models/missile.obj", boxObj(0.2f, 0.2f, 1.0f));
        writeText("Ships/fighter.ship", "shipModel: Models/box.obj\n");
    }

    Ship* add(const std::string& file, Vector3 at = {}) { return level.addShip(file, at); }

    TempFolder folder;
    SolarSystem level;
};
