#pragma once
// The player's preferences, stored in cfg/cfg.txt as "key: value" lines.
#include <istream>
#include <string>

struct Settings {
    float musicLevel = 0.5f;        // 0..1
    float sfxLevel = 0.5f;          // 0..1
    float mouseSensitivity = 1.0f;  // 0..2, factor on mouse-look deltas
    float FOV = 45.0f;              // degrees, vertical
    int fullscreen = 0;             // 0 or 1
    int difficulty = 1;             // 0 Rookie, 1 Veteran, 2 Ace
    int mouseMode = 1;              // steering style 1..3
    float nebulaeDetail = 0.6f;     // 0..1
    int useNormalMapping = 1;
    int useShader = 1;
    int useOcclusionQuery = 1;
    int invertY = 0;
    int width = 950;   // window size at start-up, pixels
    int height = 650;
};

inline constexpr const char* kSettingsFolder = "cfg";
inline constexpr const char* kSettingsPath = "cfg/cfg.txt";

// Window sizes the reader accepts; anything outside is clamped into range.
inline constexpr int kMinWindowWidth = 320, kMaxWindowWidth = 16384;
inline constexpr int kMinWindowHeight = 240, kMaxWindowHeight = 16384;
inline constexpr float kMinFov = 10.0f, kMaxFov = 160.0f;

// Applies every recognised line of the stream to `settings`; unrecognised
// lines and values that do not parse leave it as it was. Values are clamped
// into their ranges afterwards.
void parseSettings(std::istream& in, Settings& settings);

// All fourteen lines in the file's key order.
std::string formatSettings(const Settings& settings);

// Brings every value into its documented range.
void clampSettings(Settings& settings);

// File helpers: a missing or unreadable file leaves the values alone; a
// failed write keeps the old file.
void loadSettingsFile(const std::string& path, Settings& settings);
bool saveSettingsFile(const std::string& path, const Settings& settings);
