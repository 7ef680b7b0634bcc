/*
 * Tests the settings text reader and writer, then GameWorld's use of the cfg folder on disk. Most
 * cases parse a string into fresh defaults, so a field that keeps its default shows that the line
 * was refused. The writer is checked for key order, number format and an exact round trip through
 * the reader. The file tests share the global processSettings with the game and reset it so later
 * tests start clean.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <sys/resource.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/ProcessSettings.h"
#include "config/Settings.h"
#include "game/GameWorld.h"
#include "support/TempFolder.h"

namespace {

// Each call starts from a default Settings, so any field the text does not set keeps its default.
// The two-argument call resolves to the stream overload, not to this helper.
Settings parseSettings(const std::string& text) {
    std::istringstream in(text);
    Settings s;
    parseSettings(in, s);
    return s;
}

// The fourteen keys in the order formatSettings writes them; line i of its output must start with
// entry i followed by ": ".
const char* const kWriterOrder[] = {"musicLevel", "sfxLevel", "mouseSensitivity", "FOV", "fullscreen",
                                    "difficulty", "mouseMode", "nebulaeDetail", "useNormalMapping", "useShader",
                                    "useOcclusionQuery", "invertY", "width", "height"};

}  // namespace

TEST(SettingsTest, DefaultsWithoutAFile) {
    const Settings s = parseSettings("");
    EXPECT_FLOAT_EQ(s.musicLevel, 0.5f);
    EXPECT_FLOAT_EQ(s.sfxLevel, 0.5f);
    EXPECT_FLOAT_EQ(s.FOV, 45);
    EXPECT_EQ(s.difficulty, 1);
    EXPECT_EQ(s.mouseMode, 1);
    EXPECT_FLOAT_EQ(s.nebulaeDetail, 0.6f);
    EXPECT_EQ(s.useShader, 1);
    EXPECT_EQ(s.invertY, 0);
    EXPECT_EQ(s.width, 950);
    EXPECT_EQ(s.height, 650);
}

TEST(SettingsTest, KeyRecognitionAndParsing) {
    struct Case {
        const char* text;
        float fov;
    };
    const Case cases[] = {
        {"FOV: 60\n", 60},                 // the only line: everything else stays at its default
        {"  FOV: 60\n", 45},               // recognised as FOV, but the text does not start with the key
        {"xFOV: 60\n", 45},                // another letter before the key
        {"FOV:60\n", 60},                  // the blank matches zero or more blanks
        {"FOV: 60\r\n", 60},               // Windows line ends
        {"FOV: 50\nFOV: 70\n", 70},        // later lines override
        {"FOV: abc\n", 45},                // value does not parse
        {"FOV: nan\n", 45},                // not finite: rejected
        {"FOV: inf\n", 45},
        {"FOV: 1e999\n", 45},
        {"FOV 60\n", 45},                  // no colon: no key
        {"FOV: 55.5 trailing\n", 55.5f},   // the number is the longest valid prefix
    };
    // The expected value 45 is the default, so those cases show that the line was ignored.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(parseSettings(c.text).FOV, c.fov) << c.text;

    const Settings only = parseSettings("FOV: 60\n");
    EXPECT_FLOAT_EQ(only.musicLevel, 0.5f);
    EXPECT_EQ(only.width, 950);
}

TEST(SettingsTest, FirstKeyInReadingOrderDecidesALine) {
    // "musicLevel" is looked for before "width", so this line is a musicLevel
    // line that does not parse, and width is unchanged.
    EXPECT_EQ(parseSettings("width: 800 musicLevel: 0.2\n").width, 950);
    // With musicLevel first, its value parses and the trailing width text is ignored, because the
    // number is the longest valid prefix.
    EXPECT_FLOAT_EQ(parseSettings("musicLevel: 0.25 width: 800\n").musicLevel, 0.25f);
}

TEST(SettingsTest, LongLinesAreReadInPieces) {
    // 300 characters of junk then a key: the key lands in the second piece.
    std::string text(300, 'z');
    text += "\nwidth: 1024\n";
    EXPECT_EQ(parseSettings(text).width, 1024);
    // 254 z's fill the first piece exactly, so "FOV" starts the second piece and is matched as a
    // line that begins with the key.
    std::string split(254, 'z');
    split += "FOV: 70\n";  // the second 254-character piece starts with the key
    EXPECT_FLOAT_EQ(parseSettings(split).FOV, 70);
}

TEST(SettingsTest, HostileValuesAreClampedIntoRange) {
    // Every value is out of range. For example, FOV 0 is raised to kMinFov, width -5 to
    // kMinWindowWidth, and height 2147483647 (the largest 32-bit int, so it still parses) is
    // lowered to kMaxWindowHeight.
    const Settings s = parseSettings(
        "musicLevel: 7\nsfxLevel: -2\nmouseSensitivity: 99\nFOV: 0\nfullscreen: 5\ndifficulty: 7\n"
        "mouseMode: -4\nnebulaeDetail: 2\nuseNormalMapping: -1\nuseShader: 0\nuseOcclusionQuery: 3\n"
        "invertY: 9\nwidth: -5\nheight: 2147483647\n");
    EXPECT_FLOAT_EQ(s.musicLevel, 1);
    EXPECT_FLOAT_EQ(s.sfxLevel, 0);
    EXPECT_FLOAT_EQ(s.mouseSensitivity, 2);
    EXPECT_FLOAT_EQ(s.FOV, kMinFov);
    EXPECT_EQ(s.fullscreen, 1);
    EXPECT_EQ(s.difficulty, 2);
    EXPECT_EQ(s.mouseMode, 1);
    EXPECT_FLOAT_EQ(s.nebulaeDetail, 1);
    EXPECT_EQ(s.useNormalMapping, 1);
    EXPECT_EQ(s.useShader, 0);
    EXPECT_EQ(s.useOcclusionQuery, 1);
    EXPECT_EQ(s.invertY, 1);
    EXPECT_EQ(s.width, kMinWindowWidth);
    EXPECT_EQ(s.height, kMaxWindowHeight);
    // An integer too large for 32 bits does not parse at all.
    EXPECT_EQ(parseSettings("width: 99999999999999999999\n").width, 950);
}

TEST(SettingsTest, GarbageAndBinaryDoNotCrash) {
    std::string junk;
    // 7919 is odd, so i*7919 mod 256 runs through all 256 byte values, including NUL and newline.
    // The height line after that still has to be found.
    for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
    junk += "\nheight: 700\n";
    EXPECT_EQ(parseSettings(junk).height, 700);
}

TEST(SettingsTest, WriterEmitsAllFourteenKeysInOrderWithSixDecimals) {
    Settings s;
    s.musicLevel = 0.5f;
    s.FOV = 52.5f;
    const std::string text = formatSettings(s);
    std::istringstream in(text);
    std::string line;
    int index = 0;
    while (std::getline(in, line)) {
        // Checked before indexing kWriterOrder, so an extra line fails the test instead of reading
        // past the 14 entries.
        ASSERT_LT(index, 14);
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(line.rfind(std::string(kWriterOrder[index]) + ": ", 0), 0u) << line;
        ++index;
    }
    EXPECT_EQ(index, 14);
    // Floats are written with six decimals (0.5 gives 0.500000), while integers such as the
    // default width 950 have none.
    EXPECT_NE(text.find("musicLevel: 0.500000\n"), std::string::npos);
    EXPECT_NE(text.find("FOV: 52.500000\n"), std::string::npos);
    EXPECT_NE(text.find("width: 950\n"), std::string::npos);
}

TEST(SettingsTest, ReadWriteRoundTripIsExact) {
    Settings s;
    s.musicLevel = 0.123456f;
    s.mouseSensitivity = 1.75f;
    s.difficulty = 2;
    s.invertY = 1;
    s.width = 1280;
    const std::string first = formatSettings(s);
    Settings back;
    std::istringstream in(first);
    parseSettings(in, back);
    // Comparing text rather than floats shows that six decimals are enough for 0.123456f to read
    // back to the value it was written from.
    EXPECT_EQ(formatSettings(back), first);
}

TEST(SettingsTest, NumbersUseDecimalPointsWhateverTheLocale) {
    // Tries a locale that uses a decimal comma. If neither locale is installed, chosen stays null
    // and the checks run in the current locale.
    const char* chosen = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!chosen) chosen = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    Settings s;
    s.musicLevel = 0.25f;
    const std::string text = formatSettings(s);
    EXPECT_NE(text.find("musicLevel: 0.250000"), std::string::npos);
    EXPECT_FLOAT_EQ(parseSettings("FOV: 47.5\n").FOV, 47.5f);
    // EXPECT failures do not return early, so the C locale is always restored for later tests.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(SettingsFileTest, GameWorldWritesAndReadsCfgFolder) {
    TempFolder folder;
    GameWorld world;
    world.FOV = 60;
    world.difficulty = 0;
    world.soundBank.setMusicVolume(0.25f);
    // invertY lives in the global processSettings rather than in the world, and writeSettings
    // still has to save it.
    processSettings.invertY = 1;
    world.writeSettings();
    ASSERT_TRUE(std::filesystem::exists("cfg/cfg.txt"));

    GameWorld fresh;
    // Cleared before reading, so the 1 checked below can only have come from the file.
    processSettings = ProcessSettings();
    fresh.readSettings();
    EXPECT_FLOAT_EQ(fresh.FOV, 60);
    EXPECT_EQ(fresh.difficulty, 0);
    EXPECT_FLOAT_EQ(fresh.soundBank.musicVolume, 0.25f);
    EXPECT_EQ(processSettings.invertY, 1);
    // Reset again so later tests do not inherit invertY 1.
    processSettings = ProcessSettings();
}

TEST(SettingsFileTest, ReadingCreatesTheFolderAndKeepsDefaultsWithoutAFile) {
    TempFolder folder;
    GameWorld world;
    world.readSettings();
    // Reading makes the cfg folder, but with no file it writes none and keeps the defaults: FOV 45
    // and music 0.5.
    EXPECT_TRUE(std::filesystem::is_directory("cfg"));
    EXPECT_FALSE(std::filesystem::exists("cfg/cfg.txt"));
    EXPECT_FLOAT_EQ(world.FOV, 45);
    EXPECT_FLOAT_EQ(world.soundBank.musicVolume, 0.5f);
}

TEST(SettingsFileTest, AFailedWriteKeepsTheOldFileWhole) {
    TempFolder folder;
    std::filesystem::create_directory("cfg");
    std::ofstream("cfg/cfg.txt") << "FOV: 50\n";

    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring it makes
    // the write fail with an error instead.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // A 16-byte limit is shorter than the fourteen formatted lines, so the save fails part-way
    // through.
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    Settings s;
    s.FOV = 70;
    const bool written = saveSettingsFile("cfg/cfg.txt", s);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    std::ifstream in("cfg/cfg.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The old content must still be there byte for byte after the failed save.
    EXPECT_EQ(text, "FOV: 50\n");
    // No temporary file is left behind.
    int files = 0;
    // Exactly one entry, cfg.txt, may remain in the folder.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("cfg")) ++files;
    EXPECT_EQ(files, 1);
}
