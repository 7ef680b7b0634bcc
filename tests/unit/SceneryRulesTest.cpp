// Planet files, planet placement, spin and orbit, the dust's random layout
// and the backdrop's geometry tables.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "math/Random.h"
#include "render/ObjModel.h"
#include "render/SkyGeometry.h"
#include "world/PlanetFile.h"
#include "world/SpaceDust.h"
#include "ShipFixture.h"
#include "support/BuildPaths.h"

namespace {

// Parses planet text through a stream, as a file on disk would be read.
PlanetDefinition parsePlanet(const std::string& text) {
    std::istringstream in(text);
    return readPlanetDefinition(in);
}

void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Reads column c of a column-major 4x4 matrix without its fourth element: column 3 is m[12],
// m[13], m[14], the translation.
Vector3 column(const std::array<float, 16>& m, int c) { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }

}  // namespace

// A ring texture alone sets hasRing; with no cloud or haze keys both stay off.
TEST(PlanetFile, RingWithoutCloudLayerHasNoClouds) {
    const PlanetDefinition d = parsePlanet(
        "planetModel: Models/planet.obj\n"
        "planetTexture: Planets/saturn.bmp\n"
        "ringTexture: Planets/saturnRing.png\n");
    EXPECT_EQ(d.bodyModelPath, "Models/planet.obj");
    EXPECT_EQ(d.planetTexturePath, "Planets/saturn.bmp");
    EXPECT_TRUE(d.hasRing);
    EXPECT_EQ(d.ringTexturePath, "Planets/saturnRing.png");
    EXPECT_FALSE(d.hasClouds);
    EXPECT_FALSE(d.hasHaze);
}

// The first line holds both cloud keys; cloudMask: is tried first, its first occurrence wins and
// its value is the next word, so that line's cloudLayer: is not used. The second line's key is
// found after leading text, an empty value leaves the path empty and an unknown key changes
// nothing.
TEST(PlanetFile, KeysAnywhereInTheLineFirstKeyWinsAndEmptyValuesAreIgnored) {
    const PlanetDefinition d = parsePlanet(
        "# cloudLayer: comes after cloudMask: here, so the mask takes this line cloudMask: ignored\n"
        "  the layer is cloudLayer: Planets/layer.bmp\n"
        "hazeColor: 0.1\t0.2\t0.9\n"
        "planetTexture:\n"
        "unknown: value\n");
    EXPECT_EQ(d.cloudMaskPath, "here,") << "cloudMask: is tried before cloudLayer:";
    EXPECT_EQ(d.cloudLayerPath, "Planets/layer.bmp");
    EXPECT_TRUE(d.hasClouds);
    EXPECT_TRUE(d.hasHaze);
    expectNear(d.hazeColour, {0.1f, 0.2f, 0.9f});
    EXPECT_TRUE(d.planetTexturePath.empty());
}

// A haze key sets hasHaze even when no three numbers follow, and the colour stays 0.3, 0.3, 1.0.
TEST(PlanetFile, HazeWithoutNumbersKeepsTheDefaultColour) {
    const PlanetDefinition d = parsePlanet("hazeColor: pale\n");
    EXPECT_TRUE(d.hasHaze);
    expectNear(d.hazeColour, {0.3f, 0.3f, 1.0f});
}

// A bare model path becomes the body and gets the earth picture and both cloud files, with no
// ring.
TEST(PlanetFile, ObjPathIsTheBodyWithEarthAndClouds) {
    const PlanetDefinition d = planetDefinitionFor("Models/rock.obj");
    EXPECT_EQ(d.bodyModelPath, "Models/rock.obj");
    EXPECT_EQ(d.planetTexturePath, "Planets/earth.bmp");
    EXPECT_EQ(d.cloudLayerPath, "Planets/cloud_mask.bmp");
    EXPECT_EQ(d.cloudMaskPath, "Planets/cloud_mask2.bmp");
    EXPECT_TRUE(d.hasClouds);
    EXPECT_FALSE(d.hasRing);
}

// Only the part after the last slash or backslash is kept; an .obj name goes under Models/,
// anything else under Planets/, and a name ending in a slash leaves just the folder. A
// 5000-character name is kept whole.
TEST(PlanetFile, MissionNamesAreReducedToTheirLastComponent) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"earth.planet", "Planets/earth.planet"},
        {"C:\\old\\Planets/earth.planet", "Planets/earth.planet"},
        {"data/Models\\ball.obj", "Models/ball.obj"},
        {"dir/", "Planets/"},
    };
    for (const Case& c : cases) EXPECT_EQ(planetPathFor(c.name), c.path) << c.name;
    const std::string longName(5000, 'x');
    EXPECT_EQ(planetPathFor(longName), "Planets/" + longName);
}

// TempFolder makes the relative paths below land in a scratch folder; the ringed file names
// big.obj and a ring texture, so a ring model loads as well.
TEST(PlanetFile, MissionPlanetLoadsItsFileAndModels) {
    TempFolder folder;
    writeText("Models/planet.obj", boxObj(40, 40, 40));
    writeText("Models/planetRing.obj", boxObj(95, 1, 95));
    writeText("Models/big.obj", boxObj(50, 30, 20));
    writeText("Planets/ringed.planet", "planetModel: Models/big.obj\nringTexture: Planets/ring.png\n");
    SolarSystem level;
    Planet* ringed = level.addPlanet("somewhere/ringed.planet", {100, 0, 100}, {0, 1, 0}, {2, 2, 2}, 0.01f);
    ASSERT_NE(ringed, nullptr);
    EXPECT_EQ(ringed->fileName, "Planets/ringed.planet");
    EXPECT_NE(ringed->bodyModel, nullptr);
    EXPECT_NE(ringed->ringModel, nullptr);
    EXPECT_EQ(ringed->cloudModel, nullptr);
    expectNear(ringed->boundsMin, {-50, -30, -20});
    expectNear(ringed->boundsMax, {50, 30, 20});

    // ball.obj has no file, so the body model is null, yet the default cloud settings still give a
    // cloud model.
    Planet* bare = level.addPlanet("ball.obj", {0, 0, 10}, {}, {1, 1, 1}, 0);
    EXPECT_EQ(bare->fileName, "Models/ball.obj");
    EXPECT_EQ(bare->bodyModel, nullptr) << "a missing body model gives an empty planet";
    EXPECT_TRUE(bare->hasClouds);
    EXPECT_NE(bare->cloudModel, nullptr);

    Planet* missing = level.addPlanet("nothing.planet", {}, {}, {1, 1, 1}, 0);
    EXPECT_EQ(missing->bodyModel, nullptr);
    EXPECT_FALSE(missing->hasClouds || missing->hasRing || missing->hasHaze);
}

TEST(PlanetPlacement, OrbitAndHazeFollowThePosition) {
    Planet p;
    // In the x-z plane the planet lies at 300, -400: the angle is atan2(300, -400) and the radius
    // sqrt(300² + 400²) = 500, the height not counted.
    placePlanet(p, {300, 40, -400}, {0.5f, 1, 0}, {2, 3, 2}, 0.01f, {0, 40, 0});
    EXPECT_NEAR(p.orbitAngle, std::atan2(300.0f, -400.0f), 1e-6f);
    EXPECT_NEAR(p.orbitRadius, 500.0f, 1e-3f);
    // The haze billboard stands at the planet and faces the origin.
    expectNear(column(p.hazeMatrix, 3), {300, 40, -400});
    // The billboard's z axis points from the planet to the origin, (-300, -40, 400) normalised,
    // and its y axis completes the frame from z and x.
    expectNear(column(p.hazeMatrix, 2), normalised(Vector3{-300, -40, 400}));
    expectNear(column(p.hazeMatrix, 1), normalised(cross(column(p.hazeMatrix, 2), column(p.hazeMatrix, 0))));
    EXPECT_NEAR(column(p.hazeMatrix, 0).y, 0.0f, 1e-6f) << "upright: its x axis stays level";

    // Straight above the origin, and at the origin, the matrix stays finite.
    for (const Vector3& at : {Vector3{0, 500, 0}, Vector3{}}) {
        const auto m = hazeMatrixFor(at);
        for (float v : m) EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(length(column(m, 0)), 1.0f, 1e-5f);
    }
}

// Only a scale.x below 4 counts as background: 3.99 does, 4.0 and above do not.
TEST(PlanetPlacement, OnlyPlanetsBelowScaleFourAreSky) {
    Planet p;
    for (auto [x, drawn] : {std::pair{3.99f, true}, std::pair{4.0f, false}, std::pair{40.0f, false}}) {
        p.scale = {x, 1, 1};
        EXPECT_EQ(drawnInBackground(p), drawn) << x;
    }
}

TEST(PlanetPlacement, SpinWrapsAndOrbitCircles) {
    Planet p;
    // Four steps add 400, -50 * 4 = -200 and 2; wrapped into 0 to 360 the angles become 40, 160
    // and 2.
    p.spinRate = {100, -50, 0.5f};
    for (int i = 0; i < 4; ++i) spinPlanet(p);
    expectNear(p.rotation, {40, 160, 2});
    p.spinRate = {NAN, 0, 0};
    spinPlanet(p);
    EXPECT_EQ(p.rotation.x, 0.0f) << "a damaged spin does not poison the angle";

    // The fifth argument, a quarter turn here, is the angle one advanceOrbit call adds; the height
    // of 5 is kept.
    placePlanet(p, {0, 5, 100}, {}, {1, 1, 1}, 3.14159265f / 2, {10, 0, 0});
    advanceOrbit(p, {10, 0, 0});
    // From angle atan2(0, 100) = 0, a quarter turn: x = 10 + r, z = r cos = 0.
    const float r = p.orbitRadius;
    expectNear(p.position, {10 + r, 5, 0}, 1e-3f);
}

// The same seed is set before spawning and before the replay, so the test draws the very numbers
// spawn drew, four per mote in the order x, y, z, life.
TEST(SpaceDust, SpawnAndRespawnFollowTheDrawOrder) {
    DustFrame f;
    f.camera = {10, 20, 30};
    f.forward = {0, 0, 1};
    f.side1 = {1, 0, 0};
    f.side2 = {0, 1, 0};
    resetGameRandom(7);
    SpaceDust dust;
    dust.spawn(f);
    resetGameRandom(7);
    for (const SpaceDust::Mote& m : dust.motes) {
        const int a = gameRandom(), b = gameRandom(), c = gameRandom(), life = gameRandom();
        // Each draw is taken modulo 100: x and y land within 5 of the camera and z 0 to 14.85
        // ahead; a = 75 gives x = 10 + 0.5 * 5 = 12.5.
        expectNear(m.position, {10 + ((a % 100) / 50.0f - 1) * 5, 20 + ((b % 100) / 50.0f - 1) * 5,
                                30 + (c % 100) / 100.0f * 15});
        EXPECT_EQ(m.life, life % 30);
    }

    // Over many ticks every respawned mote is 12..14.85 ahead, within 8 aside
    // and lives 20..29 ticks.
    const int before = gameRandom();
    // 120 draws after the reseed reach the generator's current state, so spawning used exactly 120
    // numbers, four for each of the 30 motes.
    resetGameRandom(7);
    for (int i = 0; i < 120; ++i) gameRandom();
    EXPECT_EQ(gameRandom(), before) << "spawning draws four numbers per mote";
    std::array<int, SpaceDust::kMotes> lastLife{};
    for (int tick = 0; tick < 200; ++tick) {
        for (int i = 0; i < SpaceDust::kMotes; ++i) lastLife[i] = dust.motes[i].life;
        dust.update(f);
        for (int i = 0; i < SpaceDust::kMotes; ++i) {
            const SpaceDust::Mote& m = dust.motes[i];
            // A mote still alive only counts down by one per update; one whose life had reached 0
            // is respawned and checked against the bounds.
            if (lastLife[i] > 0) {
                EXPECT_EQ(m.life, lastLife[i] - 1);
                continue;
            }
            EXPECT_GE(m.life, 20);
            EXPECT_LE(m.life, 29);
            const Vector3 d = m.position - f.camera;
            EXPECT_GE(d.z, 12.0f - 1e-4f);
            EXPECT_LE(d.z, 14.85f + 1e-4f);
            EXPECT_LE(std::fabs(d.x), 8.0f);
            EXPECT_LE(std::fabs(d.y), 8.0f);
        }
    }
}

TEST(SpaceDust, StreaksTurnTowardsTheViewAxis) {
    DustFrame f;
    f.forward = {0, 0, 1};
    f.side1 = {1, 0, 0};
    f.side2 = {0, 1, 0};
    // The point (0, 3, 10) lies 3 above the view axis, so p is (0, 1, 0), and the streak s of
    // length 0.2 is square to both p and forward.
    const DustStreakFrame s = dustStreakFrame({0, 3, 10}, f);
    expectNear(s.p, {0, 1, 0});
    EXPECT_NEAR(length(s.s), 0.2f, 1e-6f);
    EXPECT_NEAR(dot(s.s, s.p), 0.0f, 1e-6f);
    EXPECT_NEAR(dot(s.s, s.forward), 0.0f, 1e-6f);
    // On the view axis, and with a broken frame, the streak stays finite.
    for (const DustStreakFrame& g : {dustStreakFrame({0, 0, 10}, f), dustStreakFrame({1, 2, 3}, DustFrame{})}) {
        for (const Vector3& v : {g.s, g.p, g.forward}) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            EXPECT_GT(length(v), 0.1f);
        }
    }
}

TEST(SkyGeometry, SkySetsAndFaces) {
    // Face index 0 to 5 becomes suffix 1 to 6 after the face's name, so set 1 face 5 is back6; a
    // set outside 0 to 2 or a face outside 0 to 5 gives an empty path.
    EXPECT_EQ(skyFacePath(0, 0), "Textures/SkyScapes/RedNebula_right1.png");
    EXPECT_EQ(skyFacePath(1, 5), "Textures/SkyScapes/PurpleNebulae_back6.png");
    EXPECT_EQ(skyFacePath(2, 3), "Textures/SkyScapes/GreenNebula_bottom4.png");
    for (auto [set, face] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 6}, std::pair{0, -1}})
        EXPECT_TRUE(skyFacePath(set, face).empty()) << set << " " << face;
    // Every face lies on one side of the cube, its picture's corners at its corners.
    for (const auto& face : kSkyCube) {
        // Corners 0 and 2 are diagonal, so their midpoint is the face's centre, kSkyHalfSize from
        // the origin; every corner's dot with that centre equals kSkyHalfSize squared, so all four
        // lie in the face's plane.
        const Vector3 centre = (face[0].position + face[2].position) * 0.5f;
        EXPECT_NEAR(length(centre), kSkyHalfSize, 1e-4f);
        for (const SkyCorner& c : face) {
            EXPECT_NEAR(dot(c.position, centre), kSkyHalfSize * kSkyHalfSize, 1e-3f);
            EXPECT_TRUE((c.s == 0 || c.s == 1) && (c.t == 0 || c.t == 1));
        }
    }
}

TEST(SkyGeometry, HazeGridBrightensTowardsTheMiddle) {
    // Each corner's s maps x from -100..100 to 0..1 (x = 50 gives 0.75), and its brightness is
    // kept in normal.z: 1 at the centre, down to 0 at the edge.
    const std::vector<HazeCorner> grid = hazeGrid(100);
    ASSERT_EQ(grid.size(), 400u);
    float centreWeight = 0, edgeWeight = 1;
    for (const HazeCorner& c : grid) {
        EXPECT_LE(std::fabs(c.position.x), 100.0f + 1e-3f);
        EXPECT_NEAR(c.s, (c.position.x / 100 + 1) / 2, 1e-5f);
        if (length(c.position) < 1e-3f) centreWeight = c.normal.z;
        if (std::fabs(c.position.x) > 99.9f) edgeWeight = std::min(edgeWeight, c.normal.z);
    }
    EXPECT_FLOAT_EQ(centreWeight, 1.0f);
    EXPECT_FLOAT_EQ(edgeWeight, 0.0f);
}

TEST(SkyGeometry, FlareRunsFromTheSunTowardsTheView) {
    const Vector3 sun{5, 2.5f, -30};
    const auto at = flarePositions(sun, {0, 0, -1});
    // The axis runs from the sun toward the point on the view line half the sun's distance out;
    // element i sits at the sun plus that axis times the distance times its factor.
    const Vector3 axis = normalised(Vector3{0, 0, -0.5f * length(sun)} - sun);
    for (size_t i = 0; i < at.size(); ++i) expectNear(at[i], sun + axis * (length(sun) * kLensFlare[i].factor), 1e-3f);
    // A view through the sun at twice its distance gives no axis: the
    // elements stay on the sun instead of turning into NaN.
    const auto still = flarePositions({0, 0, -10}, {0, 0, -2});
    for (const Vector3& p : still) expectNear(p, {0, 0, -10});
}

// Runs against the generated game folder and is skipped when it is absent; each listed planet file
// must give a body and a picture, every path it names must exist, and clouds need a mask.
TEST(ShippedScenery, EveryPlanetFileNamesPicturesAndModelsThatExist) {
    const std::filesystem::path game = builtGameDir();
    if (!std::filesystem::exists(game / "Planets")) GTEST_SKIP() << "game folder not generated";
    const char* names[] = {"earth", "jupiter", "mars", "mercury", "neptune", "pluto", "saturn", "uranus", "venus"};
    for (const char* name : names) {
        const std::filesystem::path file = game / "Planets" / (std::string(name) + ".planet");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ifstream in(file);
        const PlanetDefinition d = readPlanetDefinition(in);
        EXPECT_FALSE(d.bodyModelPath.empty()) << name;
        EXPECT_FALSE(d.planetTexturePath.empty()) << name;
        for (const std::string& path :
             {d.bodyModelPath, d.planetTexturePath, d.cloudLayerPath, d.cloudMaskPath, d.ringTexturePath})
            EXPECT_TRUE(path.empty() || std::filesystem::exists(game / path)) << name << ": " << path;
        EXPECT_TRUE(!d.hasClouds || !d.cloudMaskPath.empty()) << name;
    }
    // Every face of every sky set and the fixed glow, dust, cloud and planet files must be present
    // too.
    for (int set = 0; set < kSkySets; ++set)
        for (int face = 0; face < kSkyFaces; ++face) EXPECT_TRUE(std::filesystem::exists(game / skyFacePath(set, face)));
    for (const char* path : {"Textures/BigGlow3.bmp", "Textures/Halo3.bmp", "Textures/HardGlow2.bmp",
                             "Textures/Streaks4.bmp", "Textures/cloudWhite.png", "Textures/spaceDust.png",
                             "Models/planet.obj", "Models/planetRing.obj"})
        EXPECT_TRUE(std::filesystem::exists(game / path)) << path;
}
