// Start-up from the first tick to the first title frame, as the game runs it:
// the GL set-up, the splash, fonts, sounds and music decoded, the opening
// level and the menu, then one title frame drawn and finished. Run from the
// game folder (or with the game folder as the working directory).
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <filesystem>
#include <string>

#include "OffscreenGl.h"
#include "GameBenchSetUp.h"
#include "game/GameWorld.h"
#include "render/RendererSetup.h"

namespace {

constexpr int kWidth = 950, kHeight = 650;

void StartupToFirstTitleFrame(benchmark::State& state) {
    if (!inGameFolder(state)) return;
    OffscreenGl gl;
    if (!openGameContext(state, gl, kWidth, kHeight)) return;
    for (auto _ : state) {
        int32_t mode = Startup;
        auto world = std::make_unique<GameWorld>();
        world->appMode = &mode;
        world->setViewport(kWidth, kHeight);
        setUpRendererState();
        applyDefaultProjection(kWidth, kHeight);
        world->prepareStage(0);
        mode = Loading;
        world->loadResources(nullptr, &mode);
        if (!world->soundBank.isInitialised()) {
            state.SkipWithError("no sound device: the sounds were not decoded");
            break;
        }
        world->prepareStage(1);
        mode = TitleMenu;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world->drawTitle();
        glFinish();
        state.PauseTiming();
        world->soundBank.closeAudio();
        world.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
