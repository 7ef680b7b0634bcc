#include "render/ObjFaceLine.h"

#include "config/LineScan.h"
#include "render/ObjText.h"

using objtext::scanChar;

namespace {

// -1 is the last entry read so far; counting back past the first gives 0,
// which the reader clamps like any other index 0.
int absoluteIndex(int index, int before) {
    if (index >= 0) return index;
    const long long resolved = static_cast<long long>(before) + index + 1;
    return resolved < 1 ? 0 : static_cast<int>(resolved);
}

// An index written right here, with no white space before it.
bool scanIndexHere(std::string_view& text, int& out) {
    if (text.empty() || isBlank(text.front())) return false;
    return scanInt(text, out);
}

// One corner; false when a field did not parse (that field is left 0).
bool readCorner(std::string_view& text, const ObjEntryCounts& before, ObjCorner& corner) {
    int value = 0;
    if (!scanIndexHere(text, value)) return false;
    corner.position = absoluteIndex(value, before.positions);
    if (!scanChar(text, '/')) return true;  // "v"
    if (!scanChar(text, '/')) {
        if (!scanIndexHere(text, value)) {
            corner.texture = 0;
            return false;
        }
        corner.texture = absoluteIndex(value, before.textureCoords);
        if (!scanChar(text, '/')) return true;  // "v/vt"
    }
    // "v//vn" or "v/vt/vn"
    if (!scanIndexHere(text, value)) {
        corner.normal = 0;
        return false;
    }
    corner.normal = absoluteIndex(value, before.normals);
    return true;
}

}  // namespace

void readFaceCorners(std::string_view rest, const ObjEntryCounts& before, std::vector<ObjCorner>& corners) {
    corners.clear();
    for (;;) {
        skipBlanks(rest);
        if (rest.empty()) break;
        ObjCorner corner;
        const bool whole = readCorner(rest, before, corner);
        // A corner cut short keeps what parsed and the rest reads 0, as the
        // fixed-pattern reading of a damaged line always did.
        if (!whole) {
            if (corner.texture == kNoObjIndex) corner.texture = 0;
            if (corner.normal == kNoObjIndex) corner.normal = 0;
        }
        corners.push_back(corner);
        if (!whole || (!rest.empty() && !isBlank(rest.front()))) break;
    }
    // A damaged line still reads as a triangle, its missing corners 0.
    while (corners.size() < 3) corners.push_back({0, 0, 0});
}
