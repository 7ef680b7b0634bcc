// What one frame of the running game costs, scene by scene, as the window
// shell runs it: a tick of the canvas timer (the mode's work, then the
// world's tick), then the frame step and the drawing, finished with glFinish
// so the GPU's share counts too. A 950 x 650 off-screen context, the real
// renderer, the default settings. Each scene reports the median and the
// 99th percentile of 300 frames in milliseconds. Run from the game folder.
// Later scenes (on foot, multiplayer, the editor) join the same list.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "RunningGame.h"
#include "ScratchGameFolder.h"
#include "GameBenchSetUp.h"
#include "game/CampaignMap.h"
#include "math/Random.h"
#include "space/Laser.h"
#include "space/Ship.h"
#include "space/ShipAi.h"

namespace {

constexpr int kWidth = 950, kHeight = 650;
constexpr int kTimedFrames = 300;
constexpr int kSettleFrames = 60;  // the menu and the map camera ease into place
// A mission's fight: at least this many ticks after the launch, and then a
// raider this close to the player when the timing starts.
constexpr int kLeastWarmUpTicks = 600;
constexpr int kMostWarmUpTicks = 3000;
constexpr float kFightRange = 200.0f;
constexpr int kRelentlessAttack = 5;  // the AI routine that never breaks off

enum class Scene {
    Title,
    CampaignMap,
    Mission1Seat,
    Mission1Screens,
    Mission1Chase,
    BusiestMissionChase,
    CarrierHangar,
    CarrierBridge,
    BusiestMissionEditorFourViews
};

constexpr const char* kMission1 = "Levels/mission1.mission";
// More ships than any other mission: escorts, raiders, a field of ice
// crystals, and the carrier with its turrets.
constexpr const char* kBusiestMission = "Levels/mission3.mission";
// Where a reader of the bridge's log panel stands, facing the bridge.
const Vector3 kBridgeSpot{-8.0f, 2.5f, 78.0f};
constexpr float kBridgeYaw = 0.6f;

// A point of the briefing's "Launch" button, canvas pixels from the top left.
bool launchButton(const GameWorld& world, int& x, int& y) {
    const int W = world.viewportWidth, H = world.viewportHeight;
    int left = W, right = -1, bottom = H, top = -1;
    for (int py = 0; py < H; ++py)
        for (int px = 0; px < W; ++px)
            if (campaign::briefingButtonAt(static_cast<float>(px), static_cast<float>(py), W, H, world.FOV) ==
                campaign::BriefingButton::Launch) {
                left = std::min(left, px);
                right = std::max(right, px);
                bottom = std::min(bottom, py);
                top = std::max(top, py);
            }
    if (right < 0) return false;
    x = (left + right) / 2;
    y = H - (bottom + top) / 2;
    return true;
}

// The campaign map's way into a mission: the map ship stands at the
// mission's node, a click on the node opens the briefing, and a click on
// "Launch" starts the mission.
bool launch(RunningGame& game, const std::string& missionFile, std::string& error) {
    GameWorld& world = game.world;
    world.enterMissionMap();
    MissionNode* node = nullptr;
    for (const auto& n : world.solarSystem.nodes)
        if (n->missionFile == missionFile) node = n.get();
    if (node == nullptr) {
        error = "no node of the campaign map launches " + missionFile;
        return false;
    }
    world.campaign.destinationNodeID = node->nodeId;
    campaign::placeMapShip(world);
    world.campaign.mapCamera.placeOver(node->position);
    game.frame();  // puts the node on the screen
    world.mapClick(node->screenX, world.viewportHeight - node->screenY, true);
    if (game.mode != MissionBriefing) {
        error = "a click on the node of " + missionFile + " opened no briefing";
        return false;
    }
    game.frame();
    int x = 0, y = 0;
    if (launchButton(world, x, y)) world.mapClick(x, y, true);
    if (game.mode != Playing || world.player.ship == nullptr) {
        error = "the briefing's Launch did not start " + missionFile;
        return false;
    }
    return true;
}

// The nearest fighter of another side than the player's.
float nearestRaider(const SolarSystem& level, const Ship& player) {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& ship : level.ships)
        if (ship->allegiance >= 0 && ship->allegiance != player.allegiance && ship->deathTimer == 0 &&
            ship->flightState != Dormant && !ship->isStation() && !ship->isTurret)
            nearest = std::min(nearest, length(ship->position - player.position));
    return nearest;
}

// Out of the carrier's bay and into the fight. The game's own AI flies the
// player's fighter in place of the player's hands: it closes on the nearest
// raider and fires in bursts, and the raiders turn on it. Every ship is made
// too tough to die, so no wreck and no end of the mission changes the
// timed scene.
bool intoTheFight(RunningGame& game, std::string& error) {
    GameWorld& world = game.world;
    for (const auto& ship : world.solarSystem.ships) ship->hull = ship->maxHull = 1 << 30;
    Ship& player = *world.player.ship;
    world.action();  // lets go of the carrier
    player.aiControlled = 1;
    player.aiRoutine = kRelentlessAttack;
    chooseMode(player);  // attacking from the first tick, not patrolling
    for (int tick = 0; tick < kMostWarmUpTicks; ++tick) {
        // A time limit can still end the mission, and the end panel is another scene.
        if (world.campaign.missionOutcome != 0) {
            error = "the mission ended before the fight";
            return false;
        }
        if (tick >= kLeastWarmUpTicks && nearestRaider(world.solarSystem, player) < kFightRange) return true;
        game.frame();
    }
    error = "no raider came within range of the player";
    return false;
}

// On foot in the carrier: Tab stands up in the docked fighter and Shift
// leaves it into the hangar. The bridge scene then stands the body at the
// log panel's reading spot, looking at the bridge's windows and consoles.
bool ontoTheCarrier(RunningGame& game, Scene scene, std::string& error) {
    GameWorld& world = game.world;
    world.switchPiloting();
    world.action();
    if (world.player.activity != OnFoot || world.player.ship == nullptr || world.player.ship->interiorLevel.empty()) {
        error = "Tab and Shift did not take the pilot into the carrier";
        return false;
    }
    if (scene == Scene::CarrierBridge) {
        world.player.body.placeAt(kBridgeSpot);
        world.player.body.yaw = kBridgeYaw;
    }
    return true;
}

bool enterScene(RunningGame& game, Scene scene, std::string& error) {
    GameWorld& world = game.world;
    switch (scene) {
        case Scene::Title:
            break;
        case Scene::CampaignMap:
            world.enterMissionMap();  // as "New Game" does once its story crawl is over
            break;
        case Scene::Mission1Seat:
        case Scene::Mission1Screens:
        case Scene::Mission1Chase:
        case Scene::BusiestMissionChase:
            if (!launch(game, scene == Scene::BusiestMissionChase ? kBusiestMission : kMission1, error)) return false;
            world.CameraMode = scene == Scene::Mission1Seat ? 0 : scene == Scene::Mission1Screens ? 1 : 2;
            return intoTheFight(game, error);
        case Scene::CarrierHangar:
        case Scene::CarrierBridge:
            if (!launch(game, kMission1, error) || !ontoTheCarrier(game, scene, error)) return false;
            break;
        case Scene::BusiestMissionEditorFourViews:
            // F1 and T over the mission as it starts, the editor camera
            // backed off from the player's ship (Ctrl+J).
            if (!launch(game, kBusiestMission, error)) return false;
            world.editorActive = true;
            world.fourViews = true;
            world.editorShortcut('J', true);
            break;
    }
    for (int i = 0; i < kSettleFrames; ++i) game.frame();
    return true;
}

int boltsInFlight(const SolarSystem& level) {
    int bolts = 0;
    for (const auto& ship : level.ships)
        for (const LaserWeapon& w : ship->lasers)
            for (const Bolt& b : w.bolts) bolts += b.active && !b.exploded;
    return bolts;
}

int takeGlErrors() {
    int count = 0;
    while (count < 32 && glGetError() != GL_NO_ERROR) ++count;
    return count;
}

const char* sceneName(Scene scene) {
    switch (scene) {
        case Scene::Title: return "title";
        case Scene::CampaignMap: return "campaign_map";
        case Scene::Mission1Seat: return "mission1_seat";
        case Scene::Mission1Screens: return "mission1_screens";
        case Scene::Mission1Chase: return "mission1_chase";
        case Scene::BusiestMissionChase: return "busiest_mission_chase";
        case Scene::CarrierHangar: return "carrier_hangar";
        case Scene::CarrierBridge: return "carrier_bridge";
        case Scene::BusiestMissionEditorFourViews: return "busiest_mission_editor_four_views";
    }
    return "scene";
}

// With VALKOR_FRAME_SHOTS naming a folder, the last timed frame of each
// scene is kept there as a binary PPM, to compare what a change to the
// drawing did to the picture.
void keepLastFrame(const std::string& name) {
    const char* folder = std::getenv("VALKOR_FRAME_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::ofstream out(std::filesystem::path(folder) / (name + ".ppm"), std::ios::binary);
    out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
    for (int row = kHeight - 1; row >= 0; --row)  // GL rows run bottom-up
        out.write(reinterpret_cast<const char*>(&pixels[static_cast<size_t>(row) * kWidth * 3]), kWidth * 3);
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

void FrameTime(benchmark::State& state, Scene scene) {
    if (!inGameFolder(state)) return;
    ScratchGameFolder folder("frametime", std::filesystem::current_path());
    if (!folder.ready()) {
        state.SkipWithError("cannot link the game folder into a scratch folder");
        return;
    }
    OffscreenGl gl;
    if (!openGameContext(state, gl, kWidth, kHeight)) return;
    resetGameRandom();  // each scene starts from the sequence a fresh run starts from
    auto game = std::make_unique<RunningGame>(kWidth, kHeight);
    if (!game->start()) {
        state.SkipWithError("the game did not reach the title menu");
        return;
    }
    std::string error;
    if (!enterScene(*game, scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    takeGlErrors();
    std::vector<double> milliseconds;
    milliseconds.reserve(kTimedFrames);
    int glErrors = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        game->frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000.0);
        glErrors += takeGlErrors();
    }
    if (game->world.campaign.missionOutcome != 0) {
        state.SkipWithError("the mission ended during the timed frames");
        return;
    }
    keepLastFrame(sceneName(scene));
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["ships"] = static_cast<double>(game->world.solarSystem.ships.size());
    state.counters["bolts"] = boltsInFlight(game->world.solarSystem);
    state.counters["gl_errors"] = glErrors;
}

}  // namespace

// Every scene as FrameTime/<scene>, timed by its frames.
const bool kScenesRegistered = [] {
    for (Scene scene : {Scene::Title, Scene::CampaignMap, Scene::Mission1Seat, Scene::Mission1Screens,
                        Scene::Mission1Chase, Scene::BusiestMissionChase, Scene::CarrierHangar, Scene::CarrierBridge,
                        Scene::BusiestMissionEditorFourViews})
        benchmark::RegisterBenchmark((std::string("FrameTime/") + sceneName(scene)).c_str(), FrameTime, scene)
            ->UseManualTime()
            ->Iterations(kTimedFrames)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
