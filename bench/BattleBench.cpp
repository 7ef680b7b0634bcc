// One level tick of a running battle with N ships (10, 100, 500, 1000): two
// sides, every ship armed and flown by the AI, bolts in flight. Ships are
// spread at a fixed density, as a bigger battle fills a bigger volume, and
// made too tough to die so that every timed tick is a tick of the same
// fight. The cost per ship should stay about flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "math/Random.h"
#include "space/Laser.h"
#include "space/ShipAi.h"
#include "space/SolarSystem.h"
#include "FighterFolder.h"

namespace {

void tick(SolarSystem& level) {
    level.update(false);
    level.frameStep();  // one drawn frame a tick
}

void BattleTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FighterFolder folder("battlebench",
                         "shipModel: Models/fighter.obj\nmaxShield: 40\nlaserCooldown: 4\nlaserSpeed: 5\n"
                         "gunPosition: 3 0 6 0 0 1 Textures/laser.png 6 10 60\n"
                         "gunPosition: -3 0 6 0 0 1 Textures/laser.png 6 10 60\n");
    SolarSystem level;
    level.difficulty = 2;
    resetGameRandom();
    std::mt19937 random(7);
    // About one ship per 200 x 200 x 200 units.
    const float half = 100.0f * std::cbrt(static_cast<float>(count));
    std::uniform_real_distribution<float> place(-half, half);
    for (int i = 0; i < count; ++i) {
        Ship* ship = level.addShip("fighter.ship", {place(random), place(random), place(random)});
        if (ship == nullptr) {
            state.SkipWithError("the ship file cannot be made");
            return;
        }
        ship->aiControlled = 1;
        ship->aiRoutine = 5;  // fights on and on
        ship->setAllegiance(static_cast<int8_t>(1 + i % 2));
        ship->hull = ship->maxHull = 1 << 30;
    }
    for (const auto& ship : level.ships) chooseMode(*ship);
    // Into the fight: ships closing in, guns firing, bolt rings filling.
    for (int i = 0; i < 300; ++i) tick(level);
    for (auto _ : state) tick(level);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ships"] = count;
    int bolts = 0;
    for (const auto& ship : level.ships)
        for (const LaserWeapon& w : ship->lasers)
            for (const Bolt& b : w.bolts) bolts += b.active && !b.exploded;
    state.counters["bolts"] = bolts;
}

}  // namespace

BENCHMARK(BattleTick)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
