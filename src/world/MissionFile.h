#pragma once
// The mission file: one space level as text (also the campaign map, the
// opening scene and the credits scene). Lines are recognised by the first
// key they contain; other lines are rows of the current section.
#include <istream>
#include <string>

class SolarSystem;

// Reads a mission into the level (which is cleared first). A missing file
// leaves an empty level.
void readMission(const std::string& path, SolarSystem& level);
void readMission(std::istream& in, SolarSystem& level);
