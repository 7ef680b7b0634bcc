// The title screen as a player sees and hears it, with the frame-time figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameProcess.h"
#include "support/WaveFile.h"

namespace {

bool isVersionGreen(const uint8_t* p) {
    // (0.6, 1, 0.6) blended over black: green at full, red and blue alike and lower.
    return p[1] > 200 && p[0] > 100 && p[0] < 210 && p[2] > 100 && p[2] < 210 && std::abs(p[0] - p[2]) < 40;
}

int countGreen(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x)
            if (isVersionGreen(shot.pixel(x, y))) ++count;
    return count;
}

}  // namespace

TEST(TitleScreen, ShowsTheVersionLineAndPlaysMusic) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << "the title screen never showed\n" << game.log();
    // Some music into the capture: the wave file grows as the sound plays.
    const auto captured = [&] {
        const auto wave = readWaveFile((game.folder() / "audio.wav").string());
        return wave ? wave->duration() : 0.0;
    };
    const double atTitle = captured();
    ASSERT_TRUE(game.waitFor([&] { return captured() >= atTitle + 3.0; })) << "no sound captured\n" << game.log();
    const Screenshot shot = game.screenshot();
    ASSERT_TRUE(shot.valid());
    const int W = shot.width, H = shot.height;

    // The version line starts 325 pixels from the right edge, 20 pixels up.
    const int inLine = countGreen(shot, W - 330, H - 30, W, H);
    EXPECT_GT(inLine, 40) << "no version line at the lower right";
    // Its first glyph, the "v", sits at the line's start.
    EXPECT_GT(countGreen(shot, W - 330, H - 30, W - 300, H), 3);
    // Nothing of it left of where it starts.
    EXPECT_EQ(countGreen(shot, W - 420, H - 30, W - 330, H), 0);

    // F3 shows the frame time and frames per second at the top right; F3
    // again hides them.
    const auto cornerGreen = [&] {
        const Screenshot now = game.screenshot();
        return now.valid() ? countGreen(now, now.width - 220, 0, now.width, 30) : -1;
    };
    const int sceneGreen = countGreen(shot, W - 220, 0, W, 30);  // a ship or star may pass there
    EXPECT_LT(sceneGreen, 20) << "a figure at the top right before F3";
    game.key("F3");
    EXPECT_TRUE(game.waitFor([&] { return cornerGreen() > sceneGreen + 40; })) << "no frame time after F3\n"
                                                                             << game.log();
    game.key("F3");
    EXPECT_TRUE(game.waitFor([&] { return cornerGreen() < 20; })) << "the frame time stays after F3 again";

    EXPECT_EQ(game.stop(), 0) << game.log();
    std::string error;
    const auto wave = readWaveFile((game.folder() / "audio.wav").string(), &error);
    ASSERT_TRUE(wave) << error;
    ASSERT_GT(wave->duration(), 2.5);
    EXPECT_GT(rmsLevel(*wave, wave->duration() - 2.0, 1.5), 0.01) << "the title music is silent";
}
