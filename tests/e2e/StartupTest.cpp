// The real program in a real X window: start-up, keys and the settings file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "support/GameProcess.h"

namespace {

// Keeps the text before the first colon of each line, in file order and with duplicates, so
// comparing against kWriterOrder checks both the order and that each key appears once. A line with
// no colon yields the whole line, because find returns npos and substr(0, npos) takes everything.
// For example, "width: 950\nheight: 650\n" gives {"width", "height"}.
std::vector<std::string> settingKeys(const std::string& text) {
    std::vector<std::string> keys;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) keys.push_back(line.substr(0, line.find(':')));
    return keys;
}

// The 14 keys in the exact order the rewritten settings file must list them, one per line.
const std::vector<std::string> kWriterOrder = {"musicLevel", "sfxLevel", "mouseSensitivity", "FOV", "fullscreen",
                                               "difficulty", "mouseMode", "nebulaeDetail", "useNormalMapping",
                                               "useShader", "useOcclusionQuery", "invertY", "width", "height"};

}  // namespace

// Starts with no settings file, so the window must come up at the default 950 by 650 and nothing
// may be written until Escape.
TEST(GameStartup, OpensItsWindowAtTheDefaultSizeAndEscapeWritesTheSettings) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    const WindowGeometry g = game.geometry();
    EXPECT_EQ(g.width, 950);
    EXPECT_EQ(g.height, 650);
    EXPECT_FALSE(game.fileExists("cfg/cfg.txt"));

    // Escape is sent only once the title screen shows, so the key reaches the menu toggle.
    ASSERT_TRUE(game.waitForTitle()) << game.log();
    game.key("Escape");
    ASSERT_TRUE(game.waitForFile("cfg/cfg.txt")) << game.log();
    EXPECT_EQ(settingKeys(game.readFile("cfg/cfg.txt")), kWriterOrder);
    EXPECT_TRUE(game.running()) << "the game keeps running after the menu toggles";

    // A clean exit code of 0 is required. After it, the file holds the width and height lines with
    // the window's size.
    EXPECT_EQ(game.stop(), 0) << game.log();
    // Quitting stores the window size.
    const std::string saved = game.readFile("cfg/cfg.txt");
    EXPECT_NE(saved.find("width: 950\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("height: 650\n"), std::string::npos) << saved;
}

// The file mixes an overflowing width, a negative height, a nan FOV, an out-of-range level and an
// oversized difficulty. It also has a 5000-character line with no colon, control bytes in a value
// and a second width line. The game must start and later replace all of it.
TEST(GameStartup, HostileSettingsFileNeitherCrashesNorSurvivesARewrite) {
    GameProcess game;
    std::string hostile = "width: 99999999999\nheight: -40\nFOV: nan\nmusicLevel: 1e39\ndifficulty: 2147483647\n";
    hostile += std::string(5000, 'x') + "\n";
    hostile += std::string("mouseMode: \x01\x02\xff\n");
    hostile += "nebulaeDetail: 7\nwidth: 800\n";
    game.writeFile("cfg/cfg.txt", hostile);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    const WindowGeometry g = game.geometry();
    // The later "width: 800" line is expected to win over the overflowing first one.
    EXPECT_EQ(g.width, 800);
    // A height of -40 is expected to come out at the minimum window height.
    EXPECT_EQ(g.height, kMinWindowHeight);

    ASSERT_TRUE(game.waitForTitle()) << game.log();
    game.key("Escape");
    // The file is replaced whole, so any change is the complete rewrite.
    ASSERT_TRUE(game.waitForFileContents("cfg/cfg.txt", [&](const std::string& text) { return text != hostile; }));
    // The rewrite must list only the known keys, in order. Values are expected to be corrected:
    // nan FOV to 45, difficulty to 2 and nebulaeDetail to 1, with floats written with six
    // decimals.
    const std::string rewritten = game.readFile("cfg/cfg.txt");
    EXPECT_EQ(settingKeys(rewritten), kWriterOrder) << rewritten;
    EXPECT_NE(rewritten.find("FOV: 45.000000\n"), std::string::npos);
    EXPECT_NE(rewritten.find("difficulty: 2\n"), std::string::npos);
    EXPECT_NE(rewritten.find("nebulaeDetail: 1.000000\n"), std::string::npos);
    EXPECT_EQ(game.stop(), 0) << game.log();
}

TEST(GameStartup, WithoutASoundDeviceItSaysSoOnceAndCarriesOn) {
    GameProcess game(AudioOutput::NoDevice);
    ASSERT_TRUE(game.start());
    // Returns the id of a window titled "Problem", or 0 if none appears. Return is then sent to
    // that box itself so the game can carry on.
    const unsigned long box = game.waitForWindowNamed("Problem");
    ASSERT_NE(box, 0u) << "no message box about the missing sound device\n" << game.log();
    game.keyTo(box, "Return");
    ASSERT_TRUE(game.waitForWindow()) << game.log();
    ASSERT_TRUE(game.waitForTitle()) << "the game did not carry on after the box\n" << game.log();
    game.key("Escape");
    ASSERT_TRUE(game.waitForFile("cfg/cfg.txt"));
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.stop(), 0) << game.log();
}
