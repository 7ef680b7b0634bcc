#pragma once
// Writes MD2 keyframe meshes ("IDP2", version 8): one skin name, texture
// coordinates in skin pixels (t from the top row), triangles and frames of
// float positions that the writer packs into bytes per frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace md2out {

struct Point {
    float x = 0, y = 0, z = 0;  // file space: z up, the figure faces +x
};

struct TexCoord {
    int16_t s = 0, t = 0;
};

struct Triangle {
    std::array<uint16_t, 3> vertex{};
    std::array<uint16_t, 3> texCoord{};
};

struct Frame {
    std::string name;             // up to 15 characters
    std::vector<Point> vertices;  // one per mesh vertex
};

struct Mesh {
    int skinWidth = 256, skinHeight = 256;
    std::string skinName;
    std::vector<TexCoord> texCoords;
    std::vector<Triangle> triangles;
    std::vector<Frame> frames;
};

// The file's bytes; empty when the mesh is inconsistent (frames of different
// sizes, indices out of range, names too long, counts over 16 bits).
std::vector<uint8_t> encodeMd2(const Mesh& mesh);
bool writeMd2(const std::string& path, const Mesh& mesh);

}  // namespace md2out
