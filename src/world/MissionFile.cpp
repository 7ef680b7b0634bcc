#include "world/MissionFile.h"

#include <fstream>
#include <string_view>

#include "config/LineReader.h"
#include "world/SolarSystem.h"

namespace {

enum class Section { None, Ships, Planets, Billboards, Lights, Briefing };

// Keys in the order they are looked for; the first found in a line wins.
enum class Key {
    Ships, Planets, Billboards, Lights, Briefing, SunPosition, MissionObjective, Nebulae, Trigger, Node, Edge,
    UseSun, GlobalRange, CommanderVoice, None
};
constexpr std::pair<std::string_view, Key> kKeys[] = {
    {"Ships:", Key::Ships},
    {"Planets:", Key::Planets},
    {"Billboards:", Key::Billboards},
    {"Lights:", Key::Lights},
    {"Briefing:", Key::Briefing},
    {"sunPosition:", Key::SunPosition},
    {"missionObjective:", Key::MissionObjective},
    {"Nebulae:", Key::Nebulae},
    {"Trigger:", Key::Trigger},
    {"node:", Key::Node},
    {"edge:", Key::Edge},
    {"useSun:", Key::UseSun},
    {"globalRange:", Key::GlobalRange},
    {"commanderVoice:", Key::CommanderVoice},
};

Key keyOf(std::string_view line) {
    for (const auto& [text, key] : kKeys)
        if (line.find(text) != std::string_view::npos) return key;
    return Key::None;
}

// The first word after the key, as a "%s" conversion reads it.
std::string firstWordAfter(std::string_view line, std::string_view key) {
    std::string_view rest = line.substr(line.find(key) + key.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
    return std::string(rest.substr(0, end));
}

void addBriefingLine(SolarSystem& level, int& counter, std::string line) {
    if (counter >= SolarSystem::kBriefingLines) return;  // only thirty lines are kept
    if (!line.empty()) {
        if (line.size() > SolarSystem::kBriefingLineLength) line.resize(SolarSystem::kBriefingLineLength);
        for (char& c : line)
            if (static_cast<unsigned char>(c) == 0x92) c = '\'';  // typographic apostrophe of old editors
        level.briefing[counter] = line;
    }
    ++counter;
}

}  // namespace

void readMission(std::istream& in, SolarSystem& level) {
    level.clearLevel();
    Section section = Section::None;
    int briefingCounter = 0;
    LineReader reader(in);
    std::string line;
    while (reader.next(line)) {
        switch (keyOf(line)) {
            case Key::Ships: section = Section::Ships; break;
            case Key::Planets: section = Section::Planets; break;
            case Key::Billboards: section = Section::Billboards; break;
            case Key::Lights: section = Section::Lights; break;
            case Key::Briefing:
                section = Section::Briefing;
                for (auto& l : level.briefing) l.clear();
                briefingCounter = 0;
                level.briefingRevealCounter = 0;
                level.crawlCounter = 0;
                break;
            case Key::CommanderVoice: level.commanderVoice = firstWordAfter(line, "commanderVoice:"); break;
            case Key::None:
                if (section == Section::Briefing) addBriefingLine(level, briefingCounter, line);
                // Rows of the other sections become objects once those exist.
                break;
            default:
                break;
        }
    }
}

void readMission(const std::string& path, SolarSystem& level) {
    level.levelPath = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        level.clearLevel();
        return;
    }
    readMission(in, level);
}
