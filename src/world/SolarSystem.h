#pragma once
// The space level: also the campaign map and the galaxy's current system.
#include <array>
#include <string>

class SolarSystem {
public:
    static constexpr int kBriefingLines = 30;
    static constexpr size_t kBriefingLineLength = 254;  // characters

    float nebulaeDetail = 0.6f;  // 0..1, nebula density

    std::string levelPath;
    std::array<std::string, kBriefingLines> briefing;
    int briefingRevealCounter = 0;  // characters of the briefing shown so far
    int crawlCounter = 0;           // frames of the story or credits crawl drawn so far
    std::string commanderVoice;     // one word: the sound spoken when the briefing opens

    // Empties the level before a file is read into it.
    void clearLevel();

    // One tick of ships, AI, weapons, triggers and targeting.
    void update(bool editorActive);
    // True once after the editor selection changed.
    bool selectionChanged();
};
