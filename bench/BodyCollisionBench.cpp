// One tick of the walking body with its collision against every platform:
// in a shipped interior read from the game folder, and in a kit-built deck
// of 300 platforms (floor tiles and walls). Run from the game folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "interior/Body.h"
#include "interior/BodyControls.h"
#include "interior/BodyTick.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"

namespace {

// The interior walked in the first benchmark: the carrier's, from its hangar.
constexpr const char* kInteriorUnderTest = "Levels/Valkor1Interior.txt";

constexpr int kDeckColumns = 15, kDeckRows = 10;  // floor tiles, 10 units each
constexpr float kTile = 10.0f;

bool haveGameFile(benchmark::State& state, const char* file) {
    if (std::filesystem::exists(file)) return true;
    state.SkipWithError("run from the game folder (build/game)");
    return false;
}

// Walks forward while turning slowly, so the body keeps meeting walls and
// floors from every side.
void walkTicks(benchmark::State& state, ShipInterior& interior, Body& body, const Vector3& start) {
    ControlFlags controls;
    controls.set(SlotAccelerate, true);
    controls.set(SlotTurnLeft, true);
    int ticks = 0;
    for (auto _ : state) {
        if (++ticks % 1000 == 0) body.placeAt(start);  // before it wanders off or falls out
        applyBodyControls(body, controls);
        bodyTick(body, interior.platforms);
        benchmark::DoNotOptimize(body.position);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["platforms"] = static_cast<double>(interior.platforms.size());
}

void BodyTickInShippedInterior(benchmark::State& state) {
    if (!haveGameFile(state, kInteriorUnderTest)) return;
    ShipInterior interior;
    Body body;
    InteriorReadOptions options;
    options.platformListPath.clear();
    options.startAtExit = true;
    if (!readInterior(interior, kInteriorUnderTest, options, &body)) {
        state.SkipWithError("the interior could not be read");
        return;
    }
    walkTicks(state, interior, body, body.position);
}

// A deck of floor tiles with a wall along every other grid line, turned
// both ways.
void buildDeck(ShipInterior& interior) {
    interior.loadTableModel(0, "Models/floorTile.obj", {});
    interior.loadTableModel(1, "Models/wall.obj", {});
    for (int row = 0; row < kDeckRows; ++row)
        for (int column = 0; column < kDeckColumns; ++column) {
            const float x = column * kTile, z = row * kTile;
            if (Platform* floor = interior.addPlatform(1, {1, 1, 1}, {}))
                floor->setPosition(x, 0.0f, z);
            const bool across = (row + column) % 2 == 0;
            const Vector3 turn{0.0f, across ? 0.0f : 90.0f, 0.0f};
            Platform* wall = interior.addPlatform(2, {1, 1, 1}, turn);
            if (wall == nullptr) continue;
            // On the tile's edge, with gaps so the body can walk through.
            if (across) wall->setPosition(x, 0.0f, z + kTile * 0.5f);
            else wall->setPosition(x + kTile * 0.5f, 0.0f, z);
        }
}

void BodyTickInKitDeck(benchmark::State& state) {
    if (!haveGameFile(state, "Models/floorTile.obj")) return;
    ShipInterior interior;
    buildDeck(interior);
    if (interior.platforms.size() != 2u * kDeckColumns * kDeckRows) {
        state.SkipWithError("the kit models could not be read");
        return;
    }
    Body body;
    const Vector3 start{kDeckColumns * kTile * 0.5f + 2.5f, 2.5f, kDeckRows * kTile * 0.5f + 2.5f};
    body.placeAt(start);
    walkTicks(state, interior, body, start);
}

}  // namespace

BENCHMARK(BodyTickInShippedInterior)->Unit(benchmark::kMicrosecond);
BENCHMARK(BodyTickInKitDeck)->Unit(benchmark::kMicrosecond);
