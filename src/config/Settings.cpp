/*
 * Reads and writes the player's preferences as "key: value" lines. Loading passes each line from
 * LineReader to applyLine, which matches the line against one key table and stores the value
 * through that key's member pointer. clampSettings then brings every value into range. Saving
 * builds the lines from a second table and hands the text to writeFileAtomically, so both tables
 * must name the same fourteen keys and members.
 */
#include "config/Settings.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "platform/AtomicFile.h"

namespace {

enum class Kind { Float, Int };

// One setting. Exactly one of the two member pointers is set, the one that matches kind, and the
// other stays null.
struct Key {
    const char* name;  // as written before the colon
    Kind kind;
    float Settings::*floatField;
    int Settings::*intField;
};

constexpr Key floatKey(const char* name, float Settings::*field) { return {name, Kind::Float, field, nullptr}; }
constexpr Key intKey(const char* name, int Settings::*field) { return {name, Kind::Int, nullptr, field}; }

// The order in which a line's key is looked for; the first key found in the
// line decides how the line is read.
constexpr Key kReadOrder[] = {
    floatKey("musicLevel", &Settings::musicLevel),
    floatKey("sfxLevel", &Settings::sfxLevel),
    floatKey("mouseSensitivity", &Settings::mouseSensitivity),
    floatKey("FOV", &Settings::FOV),
    intKey("fullscreen", &Settings::fullscreen),
    intKey("difficulty", &Settings::difficulty),
    intKey("mouseMode", &Settings::mouseMode),
    floatKey("nebulaeDetail", &Settings::nebulaeDetail),
    intKey("invertY", &Settings::invertY),
    intKey("useOcclusionQuery", &Settings::useOcclusionQuery),
    intKey("useShader", &Settings::useShader),
    intKey("useNormalMapping", &Settings::useNormalMapping),
    intKey("width", &Settings::width),
    intKey("height", &Settings::height),
};

// The order in which the writer emits the keys.
constexpr Key kWriteOrder[] = {
    floatKey("musicLevel", &Settings::musicLevel),
    floatKey("sfxLevel", &Settings::sfxLevel),
    floatKey("mouseSensitivity", &Settings::mouseSensitivity),
    floatKey("FOV", &Settings::FOV),
    intKey("fullscreen", &Settings::fullscreen),
    intKey("difficulty", &Settings::difficulty),
    intKey("mouseMode", &Settings::mouseMode),
    floatKey("nebulaeDetail", &Settings::nebulaeDetail),
    intKey("useNormalMapping", &Settings::useNormalMapping),
    intKey("useShader", &Settings::useShader),
    intKey("useOcclusionQuery", &Settings::useOcclusionQuery),
    intKey("invertY", &Settings::invertY),
    intKey("width", &Settings::width),
    intKey("height", &Settings::height),
};

// The first key whose "name:" appears anywhere in the line decides, but its value is only taken
// when the line starts with that key. "FOV: 90" sets FOV to 90, while "xFOV: 90" finds FOV, fails
// the scan and is dropped without trying later keys. The blank in the prefix matches zero or more
// white-space characters, so "FOV:90" is read too.
void applyLine(std::string_view line, Settings& settings) {
    for (const Key& key : kReadOrder) {
        const std::string pattern = std::string(key.name) + ":";
        if (line.find(pattern) == std::string_view::npos) continue;
        const std::string prefix = pattern + " ";
        if (key.kind == Kind::Float) {
            float value;
            if (scanKeyFloat(line, prefix, value)) settings.*key.floatField = value;
        } else {
            int value;
            if (scanKeyInt(line, prefix, value)) settings.*key.intField = value;
        }
        return;
    }
}

// Any non-zero value becomes 1, so a 5 or a -1 in the file reads as on.
int asFlag(int value) { return value != 0 ? 1 : 0; }

}  // namespace

// A value outside its range moves to the nearest end: width 100 becomes 320, and mouseMode 0
// becomes 1.
void clampSettings(Settings& s) {
    s.musicLevel = std::clamp(s.musicLevel, 0.0f, 1.0f);
    s.sfxLevel = std::clamp(s.sfxLevel, 0.0f, 1.0f);
    s.mouseSensitivity = std::clamp(s.mouseSensitivity, 0.0f, 2.0f);
    s.FOV = std::clamp(s.FOV, kMinFov, kMaxFov);
    s.fullscreen = asFlag(s.fullscreen);
    s.difficulty = std::clamp(s.difficulty, 0, 2);
    s.mouseMode = std::clamp(s.mouseMode, 1, 3);
    s.nebulaeDetail = std::clamp(s.nebulaeDetail, 0.0f, 1.0f);
    s.useNormalMapping = asFlag(s.useNormalMapping);
    s.useShader = asFlag(s.useShader);
    s.useOcclusionQuery = asFlag(s.useOcclusionQuery);
    s.invertY = asFlag(s.invertY);
    s.width = std::clamp(s.width, kMinWindowWidth, kMaxWindowWidth);
    s.height = std::clamp(s.height, kMinWindowHeight, kMaxWindowHeight);
}

void parseSettings(std::istream& in, Settings& settings) {
    LineReader reader(in);
    std::string line;
    while (reader.next(line)) applyLine(line, settings);
    // Clamping runs even when no line matched, so out-of-range values already held in settings are
    // corrected too.
    clampSettings(settings);
}

std::string formatSettings(const Settings& settings) {
    std::string out;
    for (const Key& key : kWriteOrder) {
        out += key.name;
        out += ": ";
        // Floats come out with six decimals, as in "musicLevel: 0.500000", which the reader's
        // prefix match reads back.
        if (key.kind == Kind::Float) appendFloat(out, settings.*key.floatField);
        else appendInt(out, settings.*key.intField);
        out += '\n';
    }
    return out;
}

void loadSettingsFile(const std::string& path, Settings& settings) {
    std::ifstream in(path, std::ios::binary);
    // A missing file returns before parseSettings, so the values are also left unclamped.
    if (!in) return;
    parseSettings(in, settings);
}

bool saveSettingsFile(const std::string& path, const Settings& settings) {
    return writeFileAtomically(path, formatSettings(settings));
}
