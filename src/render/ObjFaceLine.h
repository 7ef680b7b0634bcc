#pragma once
// The corners of an OBJ "f" line, in every form modelling tools write:
// "v", "v/vt", "v//vn" and "v/vt/vn", with negative indices counting back
// from the entries read so far.
#include <climits>
#include <string_view>
#include <vector>

// An index the corner does not give (no texture coordinate or no normal);
// the reader later points it at a stand-in.
inline constexpr int kNoObjIndex = INT_MIN;

struct ObjCorner {
    int position = 0;
    int texture = kNoObjIndex;
    int normal = kNoObjIndex;
};

// How many entries of each kind came before the line.
struct ObjEntryCounts {
    int positions = 0;
    int textureCoords = 0;
    int normals = 0;
};

// Reads the corners after the "f" into `corners` (cleared first). A field
// that does not parse stays 0 and ends the scan, as does anything but white
// space after a corner; a line always yields at least three corners, the
// missing ones 0, so even a damaged line stays one triangle. Negative
// indices are made absolute; one reaching before the first entry becomes 0.
void readFaceCorners(std::string_view rest, const ObjEntryCounts& before, std::vector<ObjCorner>& corners);
