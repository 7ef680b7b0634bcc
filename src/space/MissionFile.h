#pragma once
// The mission file: one space level as text (also the campaign map, the
// opening scene and the credits scene). Lines are recognised by the first
// key they contain; other lines are rows of the current section. Fields are
// separated by tabs, so an empty text field keeps its place.
#include <istream>
#include <ostream>
#include <string>

class SolarSystem;

// Reads a mission into the level (which is cleared first). A missing file
// leaves an empty level. Damaged rows are skipped or keep their defaults.
void readMission(const std::string& path, SolarSystem& level);
void readMission(std::istream& in, SolarSystem& level);

// Writes the level. The file is written beside its place and renamed over
// it, so a failed write leaves the old file; false when it cannot be made.
bool writeMission(const std::string& path, const SolarSystem& level);
void writeMission(std::ostream& out, const SolarSystem& level);
