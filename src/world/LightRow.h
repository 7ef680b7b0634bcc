#pragma once
// A placed light as one row of a level file, the same in missions and
// interiors: position, radius, start and end radius, pulse length, type and
// colour.
#include <ostream>
#include <string_view>

class EditorLevel;
class Light;

// Adds the light of row to level; null (and nothing added) when the row
// does not start with a position.
Light* readLightRow(EditorLevel& level, std::string_view row);
void writeLightRow(std::ostream& out, const Light& light);
