// The fight as a player meets it in the real program: from the campaign map
// through the briefing and "Launch", Shift undocks, W flies out, T picks a
// raider ahead and its marker square shows round it; Space fires, the
// lasers are heard in the sound output, and the LASER figure on the
// cockpit's screen drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "audio/OggDecoder.h"
#include "support/GameProcess.h"
#include "support/MapScreen.h"
#include "support/PlayScreen.h"
#include "support/WaveFile.h"
#include "support/WindowPlaces.h"

namespace {

// A hollow square of marker green, 12 to 40 pixels a side, anywhere in the
// upper part of the view (the cockpit's screens fill the bottom).
bool markerSquareShown(const Screenshot& shot) {
    const int bottom = shot.height * 2 / 3;
    for (int y = 0; y + 12 < bottom; ++y)
        for (int x = 0; x + 12 < shot.width; ++x) {
            if (!hudGreen(shot.pixel(x, y))) continue;
            int side = 0;  // the top edge
            while (x + side < shot.width && hudGreen(shot.pixel(x + side, y))) ++side;
            if (side < 12 || side > 40 || y + side > bottom) continue;
            const int s = side - 1;
            bool edges = true;
            for (int i = 0; i <= s && edges; ++i)
                edges = hudGreen(shot.pixel(x, y + i)) && hudGreen(shot.pixel(x + s, y + i)) &&
                        hudGreen(shot.pixel(x + i, y + s));
            // Hollow: the middle is not green.
            if (edges && !hudGreen(shot.pixel(x + side / 2, y + side / 2))) return true;
        }
    return false;
}

// The ship-status screen's LASER line, at the bottom left of the cockpit.
std::vector<uint8_t> laserLine(const Screenshot& shot) {
    std::vector<uint8_t> out;
    for (int y = shot.height - 28; y < shot.height; ++y)
        for (int x = 150; x < 340 && x < shot.width; ++x) out.push_back(hudGreen(shot.pixel(x, y)) ? 1 : 0);
    return out;
}

bool undockPromptGone(const Screenshot& shot) { return !undockPromptShown(shot); }

// The strongest frequency of the player's laser sound, from the game's file.
double laserFrequency(const std::filesystem::path& folder) {
    const auto sound = decodeOggFile((folder / "Sounds/Plinq Ship laser Blue 2.ogg").string());
    if (!sound || sound->frames() == 0) return 0.0;
    WaveData wave;
    wave.channels = sound->channels;
    wave.sampleRate = static_cast<int>(sound->sampleRate);
    for (size_t i = 0; i + 1 < sound->data.size(); i += 2) {
        const auto lo = static_cast<uint8_t>(sound->data[i]), hi = static_cast<uint8_t>(sound->data[i + 1]);
        wave.samples.push_back(static_cast<float>(static_cast<int16_t>(lo | (hi << 8))) / 32768.0f);
    }
    return dominantFrequency(wave, 0.0, std::min(0.15, wave.duration()), 100.0, 5000.0);
}

double capturedSeconds(const GameProcess& game) {
    const auto wave = readWaveFile((game.folder() / "audio.wav").string());
    return wave ? wave->duration() : 0.0;
}

}  // namespace

TEST(Fight, LaunchUndockTargetAndFireAsAPlayerDoes) {
    GameProcess game;
    game.writeFile("cfg/cfg.txt", "musicLevel: 0\nsfxLevel: 1\n");  // the effects alone in the output
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kSinglePlayerY)) << game.log();
    ASSERT_TRUE(game.clickWhenHighlighted(kMenuX, kNewGameY)) << game.log();
    game.key("Escape");  // past the story
    Screenshot map;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) {
        map = s;
        return playerNode(s).has_value();
    })) << "no map\n" << game.log();
    const ScreenPoint node1 = *playerNode(map);
    game.click(node1.x, node1.y);  // the briefing of mission 1
    ASSERT_TRUE(game.waitForScreen(darkBlueScreen)) << "no briefing\n" << game.log();
    game.click(kLaunchX, kLaunchY);

    // Docked in the carrier's bay: Shift lets go, W flies out towards the raiders.
    Screenshot docked;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& s) {
        docked = s;
        return !darkBlueScreen(s) && undockPromptShown(s);
    })) << "no undock prompt\n" << game.log();
    // Shift lets go of the berth and W, held, flies out of the bay: the
    // prompt goes once the fighter has left the bay's docking zone. The
    // fighter may still be settling on the deck at the first press.
    game.keyDown("w");
    bool left = false;
    for (int attempt = 0; attempt < 4 && !left; ++attempt) {
        game.key("shift");
        left = game.waitForScreen(undockPromptGone, std::chrono::seconds(8));
    }
    ASSERT_TRUE(left) << "Shift and W did not take the fighter out of the bay\n" << game.log();
    Screenshot ahead;
    const bool marked = game.waitForScreen(
        [&](const Screenshot& s) {
            ahead = s;
            return markerSquareShown(s);
        },
        std::chrono::seconds(40));
    game.keyUp("w");
    ASSERT_TRUE(marked) << "no marker square round a raider\n" << game.log();
    game.key("t");
    EXPECT_TRUE(game.waitForScreen(markerSquareShown)) << "the marker went with T";

    // Fire: the LASER figure drops, and the lasers sound.
    const std::vector<uint8_t> before = laserLine(game.screenshot());
    game.keyDown("space");
    const double fireFrom = capturedSeconds(game);
    const bool dropped = game.waitForScreen([&](const Screenshot& s) { return laserLine(s) != before; },
                                            std::chrono::seconds(20));
    game.waitFor([&] { return capturedSeconds(game) > fireFrom + 1.5; }, std::chrono::seconds(20));
    game.keyUp("space");
    const double fireTo = capturedSeconds(game);
    EXPECT_TRUE(dropped) << "the LASER figure stayed as it was";
    EXPECT_EQ(game.stop(), 0) << game.log();

    const double frequency = laserFrequency(game.folder());
    ASSERT_GT(frequency, 0.0) << "the laser sound could not be read";
    std::string error;
    const auto wave = readWaveFile((game.folder() / "audio.wav").string(), &error);
    ASSERT_TRUE(wave) << error;
    ASSERT_GT(wave->duration(), fireTo);
    double loudest = 0.0;
    for (double t = fireFrom; t + 0.1 <= fireTo; t += 0.05) loudest = std::max(loudest, toneLevel(*wave, frequency, t, 0.1));
    EXPECT_GT(loudest, 0.01) << "no laser at " << frequency << " Hz while Space was held";
}
