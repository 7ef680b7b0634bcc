#pragma once
// What the server benchmarks need: the shipped galaxy and ship armour,
// read from the game folder they run in.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "Galaxy.h"
#include "ShipArmour.h"

inline std::optional<Galaxy> shippedGalaxyOrSkip(benchmark::State& state) {
    std::string error;
    auto galaxy = readGalaxyFile("Galaxy/galaxy.txt", error);
    if (!galaxy) state.SkipWithError(("run from the game folder (build/game): " + error).c_str());
    return galaxy;
}

inline ArmourTable shippedArmour() { return readShipArmour("."); }
