// One level tick with N ships in free flight (10, 100, 1000): flight
// integration, the frame turns and the collision look-ahead of every moving
// ship. Ships are spread so that their density stays the same as N grows,
// as a bigger battle fills a bigger volume; the cost per ship should stay
// flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "world/SolarSystem.h"

namespace {

namespace fs = std::filesystem;

// A fighter-sized closed box model and a ship file using it, in a folder of
// their own that stays the working directory while the level exists.
class BenchFolder {
public:
    BenchFolder() : previous_(fs::current_path()) {
        path_ = fs::temp_directory_path() / ("valkor-shipbench-" + std::to_string(::getpid()));
        fs::create_directories(path_ / "Models");
        fs::create_directories(path_ / "Ships");
        std::ofstream obj(path_ / "Models/fighter.obj");
        for (int i = 0; i < 8; ++i)
            obj << "v " << (i & 1 ? 5 : -5) << ' ' << (i & 2 ? 2 : -2) << ' ' << (i & 4 ? 6 : -6) << '\n';
        obj << "vt 0 0\nvn 0 0 1\n";
        const int faces[][3] = {{1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
                                {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
        for (const auto& f : faces) obj << "f " << f[0] << "/1/1 " << f[1] << "/1/1 " << f[2] << "/1/1\n";
        std::ofstream(path_ / "Ships/fighter.ship") << "shipModel: Models/fighter.obj\nmaxShield: 40\n";
        fs::current_path(path_);
    }
    ~BenchFolder() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

private:
    fs::path previous_, path_;
};

void ShipTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchFolder folder;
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
