#pragma once
// What every benchmark of the whole game needs before it starts: to run in
// the game folder, sounds that really decode and play into nothing, and an
// offscreen GL context. Each says why it cannot run through the state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "OffscreenGl.h"

// OpenAL Soft gets a device that plays into nothing, unless the caller chose
// a configuration of their own.
inline void useSilentAudioDevice() {
    if (std::getenv("ALSOFT_CONF")) return;
    const auto path = std::filesystem::temp_directory_path() / "valkor-bench-alsoft.conf";
    std::ofstream(path) << "[general]\ndrivers=null\n";
    ::setenv("ALSOFT_CONF", path.c_str(), 1);
}

inline bool inGameFolder(benchmark::State& state) {
    if (std::filesystem::exists("Textures/Promethian.glf")) return true;
    state.SkipWithError("run from the game folder (build/game)");
    return false;
}

// Silent sound, then the context made current.
inline bool openGameContext(benchmark::State& state, OffscreenGl& gl, int width, int height) {
    useSilentAudioDevice();
    std::string error;
    if (gl.create(width, height, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}
