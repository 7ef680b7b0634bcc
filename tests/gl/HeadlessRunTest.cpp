// Mission 1 flown for 3000 ticks, each followed by the frame step, once with
// no GL context and once drawn frame by frame into one, as the window does.
// Drawing may change nothing but GL state, so both runs must leave the same
// ships in the same places with the same hulls, and end the same way; and
// no drawn frame may leave a GL error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ProcessSettings.h"
#include "math/Random.h"
#include "render/Lighting.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"
#include "support/TempFolder.h"
#include "support/WorldGlFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTicks = 3000;
// Drawing 3000 frames is what the test needs, not their pixels: a small
// surface runs every drawing path at a fraction of the cost.
constexpr int kSurfaceSide = 64;

struct ShipRecord {
    std::string file;
    Vector3 position;
    int hull = 0;
    int deathTimer = 0;
};

struct RunRecord {
    std::vector<ShipRecord> ships;
    int endCountdown = 0;
    int outcome = 0;
    int tickOfFirstHit = -1;  // the first tick a ship's hull was damaged
    int framesWithGlErrors = 0;
    // Every ship's position after every tick, to name where two runs part.
    std::vector<std::vector<Vector3>> trail;
};

std::vector<Vector3> positionsOf(const SolarSystem& level) {
    std::vector<Vector3> out;
    for (const auto& ship : level.ships) out.push_back(ship->position);
    return out;
}

// Bit for bit: a run that drew must not have moved anything.
bool samePlace(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool samePositions(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), samePlace);
}

// "tick T, ship S" where the two runs first part, or "" when they never do.
std::string firstParting(const RunRecord& a, const RunRecord& b, const std::vector<ShipRecord>& ships) {
    const size_t ticks = std::min(a.trail.size(), b.trail.size());
    for (size_t t = 0; t < ticks; ++t) {
        if (samePositions(a.trail[t], b.trail[t])) continue;
        std::string where = "tick " + std::to_string(t);
        for (size_t i = 0; i < std::min(a.trail[t].size(), b.trail[t].size()); ++i)
            if (!samePlace(a.trail[t][i], b.trail[t][i])) {
                where += ", ship #" + std::to_string(i) + (i < ships.size() ? " " + ships[i].file : "");
                break;
            }
        return where;
    }
    return a.trail.size() == b.trail.size() ? "" : "one run ended early";
}

RunRecord recordOf(const GameWorld& world) {
    RunRecord r;
    for (const auto& ship : world.solarSystem.ships)
        r.ships.push_back({ship->sourceFile, ship->position, ship->hull, ship->deathTimer});
    r.endCountdown = world.campaign.missionEndCountdown;
    r.outcome = world.campaign.missionOutcome;
    return r;
}

// Flies the mission; `draw` paints every frame as the window's paint does.
RunRecord fly(GameWorld& world, int32_t& mode, bool draw) {
    resetGameRandom();
    mode = Playing;
    world.menuOpen = false;
    world.glReady = draw;
    world.loadLevel("Levels/mission1.mission");
    RunRecord result;
    if (world.player.ship == nullptr) return result;
    int firstHit = -1, glErrorFrames = 0;
    for (int tick = 0; tick < kTicks && mode == Playing; ++tick) {
        world.tick();
        world.frameStep();
        if (draw) {
            world.drawFrame();
            if (glGetError() != GL_NO_ERROR) {
                ++glErrorFrames;
                while (glGetError() != GL_NO_ERROR) {}
            }
        }
        result.trail.push_back(positionsOf(world.solarSystem));
        if (firstHit < 0)
            for (const auto& ship : world.solarSystem.ships)
                if (ship->hull < ship->maxHull || ship->deathTimer > 0) firstHit = tick;
    }
    std::vector<std::vector<Vector3>> trail = std::move(result.trail);
    result = recordOf(world);
    result.trail = std::move(trail);
    result.tickOfFirstHit = firstHit;
    result.framesWithGlErrors = glErrorFrames;
    return result;
}

class HeadlessRun : public WorldGlTest {
protected:
    void SetUp() override {
        setSurfaceSize(kSurfaceSide, kSurfaceSide);
        WorldGlTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        world.setViewport(kSurfaceSide, kSurfaceSide);
        const fs::path game = gameFile("");
        if (!fs::exists(game / "Levels/mission1.mission") || !fs::exists(game / "Models/Valkor-1.obj"))
            GTEST_SKIP() << "no generated game folder";
        for (const char* dir : {"Ships", "Models", "Levels", "Textures", "Planets", "Programs", "Sounds"})
            if (fs::exists(game / dir)) fs::create_directory_symlink(game / dir, dir);
    }
    void TearDown() override {
        world.solarSystem.clearLevel();
        world.interior.clearLevel();
        WorldGlTest::TearDown();
    }

    TempFolder folder;
};

}  // namespace

TEST_F(HeadlessRun, ThreeThousandTicksGiveTheSameBattleWithAndWithoutDrawing) {
    GameWorld headless;
    int32_t headlessMode = TitleMenu;
    headless.appMode = &headlessMode;
    headless.setViewport(kSurfaceSide, kSurfaceSide);
    const RunRecord unseen = fly(headless, headlessMode, false);
    ASSERT_FALSE(unseen.ships.empty());
    EXPECT_GE(unseen.tickOfFirstHit, 0) << "the mission's fight never started: the comparison proves little";

    // Drawn with the game's own lighting program where the driver builds
    // it, as players see it: a display list that only works with the
    // program bound shows here as a GL error.
    const ProcessSettings saved = processSettings;
    processSettings.useShader = 1;
    processSettings.useNormalMapping = 1;
    // The targeting scan asks the ships' occlusion queries when they answer,
    // and they see by pixels what no sight line can (a raider under a pixel,
    // the edges of the bay's mouth); with them off both runs ask the same
    // sight lines, and anything else that drawing changed shows.
    processSettings.useOcclusionQuery = 0;
    initRenderer();
    const RunRecord drawn = fly(world, mode, true);
    processSettings = saved;
    EXPECT_EQ(drawn.framesWithGlErrors, 0) << "frames that left a GL error";

    EXPECT_EQ(firstParting(unseen, drawn, unseen.ships), "") << "where drawing changed the game";
    ASSERT_EQ(drawn.ships.size(), unseen.ships.size());
    for (size_t i = 0; i < unseen.ships.size(); ++i) {
        SCOPED_TRACE(unseen.ships[i].file + " #" + std::to_string(i));
        EXPECT_EQ(drawn.ships[i].file, unseen.ships[i].file);
        EXPECT_EQ(drawn.ships[i].position.x, unseen.ships[i].position.x);
        EXPECT_EQ(drawn.ships[i].position.y, unseen.ships[i].position.y);
        EXPECT_EQ(drawn.ships[i].position.z, unseen.ships[i].position.z);
        EXPECT_EQ(drawn.ships[i].hull, unseen.ships[i].hull);
        EXPECT_EQ(drawn.ships[i].deathTimer, unseen.ships[i].deathTimer);
    }
    EXPECT_EQ(drawn.tickOfFirstHit, unseen.tickOfFirstHit);
    EXPECT_EQ(drawn.endCountdown, unseen.endCountdown);
    EXPECT_EQ(drawn.outcome, unseen.outcome);
}

// Every screen a player passes through, drawn with the lighting program as
// the game draws it: none may leave a GL error.
TEST_F(HeadlessRun, EveryViewDrawsWithTheLightingProgramWithoutAGlError) {
    const ProcessSettings saved = processSettings;
    processSettings.useShader = 1;
    processSettings.useNormalMapping = 1;
    initRenderer();
    world.menuOpen = false;
    world.glReady = true;
    mode = Playing;
    world.loadLevel("Levels/mission1.mission");
    ASSERT_NE(world.player.ship, nullptr);
    const auto framesWithErrors = [&](int frames) {
        int errors = 0;
        for (int i = 0; i < frames; ++i) {
            world.tick();
            world.frameStep();
            world.drawFrame();
            if (glGetError() != GL_NO_ERROR) {
                ++errors;
                while (glGetError() != GL_NO_ERROR) {}
            }
        }
        return errors;
    };
    for (int camera : {0, 1, 2}) {
        world.CameraMode = camera;
        EXPECT_EQ(framesWithErrors(5), 0) << "mission 1, camera " << camera;
    }
    mode = MissionBriefing;
    EXPECT_EQ(framesWithErrors(5), 0) << "the briefing";
    mode = TitleMenu;
    EXPECT_EQ(framesWithErrors(5), 0) << "the title";
    world.enterMissionMap();
    EXPECT_EQ(framesWithErrors(5), 0) << "the campaign map";
    processSettings = saved;
}
