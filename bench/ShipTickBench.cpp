// One level tick with N ships in free flight (10, 100, 1000): flight
// integration, the frame turns and the collision look-ahead of every moving
// ship. Ships are spread so that their density stays the same as N grows,
// as a bigger battle fills a bigger volume; the cost per ship should stay
// flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "space/SolarSystem.h"
#include "FighterFolder.h"

namespace {

void ShipTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FighterFolder folder("shipbench", "shipModel: Models/fighter.obj\nmaxShield: 40\n");
    SolarSystem level;
    std::mt19937 random(11);
    // About one ship per 200 x 200 x 200 units.
    const float half = 100.0f * std::cbrt(static_cast<float>(count));
    std::uniform_real_distribution<float> place(-half, half), turn(-0.002f, 0.002f);
    for (int i = 0; i < count; ++i) {
        Ship* ship = level.addShip("fighter.ship", {place(random), place(random), place(random)});
        ship->velocity = {turn(random) * 1000, turn(random) * 1000, 3.0f};
        ship->rotForce = {turn(random) * 0.01f, turn(random) * 0.01f, 0.0f};
    }
    for (auto _ : state) {
        for (const auto& ship : level.ships) ship->thrustForward();
        level.update(false);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ships"] = count;
}

}  // namespace

BENCHMARK(ShipTick)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
