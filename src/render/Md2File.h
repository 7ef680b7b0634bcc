#pragma once
// The MD2 keyframe mesh file ("IDP2", version 8), little-endian throughout.
// Header: 17 signed 32-bit integers at these byte offsets:
//   0 ident   4 version   8 skin width   12 skin height   16 frame size
//   20 skins  24 vertices  28 texture coordinates  32 triangles  36 GL command words
//   40 frames  44 offset of skins  48 of texture coordinates  52 of triangles
//   56 of frames  60 of GL commands  64 end of file
// Sections: skins are 64-byte names; texture coordinates two int16 (s, t in
// skin pixels, t from the top row); triangles three uint16 vertex indices then
// three uint16 texture-coordinate indices; frames hold scale (3 floats),
// translate (3 floats), a 16-byte name and one (x, y, z, normal index) byte
// quadruple per vertex, padded to the frame size; GL commands are int32 words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "math/Vector3.h"

inline constexpr size_t kMd2HeaderBytes = 68;
inline constexpr int32_t kMd2Version = 8;
inline constexpr size_t kMd2SkinNameBytes = 64;
inline constexpr size_t kMd2FrameNameBytes = 16;
inline constexpr size_t kMd2FrameHeaderBytes = 40;  // scale, translate, name
inline constexpr size_t kMd2VertexBytes = 4;
// Vertex, texture-coordinate, triangle and frame numbers are 16-bit in the
// triangle records and the animation list, so larger counts cannot be used.
inline constexpr int32_t kMd2MaxCount = 65535;

struct Md2TexCoord {
    int16_t s = 0;
    int16_t t = 0;
    bool operator==(const Md2TexCoord&) const = default;
};

struct Md2Triangle {
    uint16_t vertex[3] = {0, 0, 0};
    uint16_t texCoord[3] = {0, 0, 0};
    bool operator==(const Md2Triangle&) const = default;
};

struct Md2Vertex {
    uint8_t position[3] = {0, 0, 0};  // packed; file position = translate + scale * packed
    uint8_t normalIndex = 0;
    bool operator==(const Md2Vertex&) const = default;
};

struct Md2Frame {
    Vector3 scale;
    Vector3 translate;
    std::string name;  // at most 15 characters are kept on writing (16 with the NUL)
    std::vector<Md2Vertex> vertices;
    bool operator==(const Md2Frame&) const = default;
};

struct Md2Data {
    int32_t skinWidth = 0;  // pixels
    int32_t skinHeight = 0;
    int32_t vertexCount = 0;  // per frame
    std::vector<std::string> skins;
    std::vector<Md2TexCoord> texCoords;
    std::vector<Md2Triangle> triangles;
    std::vector<Md2Frame> frames;
    std::vector<int32_t> glCommands;
    bool operator==(const Md2Data&) const = default;
};

enum class Md2ReadStatus {
    ok,
    notMd2,   // wrong ident or version, or too short to hold them
    damaged,  // a count, offset, index or value that the file cannot back
};

struct Md2ReadResult {
    Md2ReadStatus status = Md2ReadStatus::ok;
    std::string problem;  // what is wrong, for the error line; empty when ok
    explicit operator bool() const { return status == Md2ReadStatus::ok; }
};

// Checks every header count and offset against `size`, every triangle index
// against its count and every frame value for being finite, then fills `out`.
// On failure `out` is left empty.
Md2ReadResult parseMd2(const uint8_t* bytes, size_t size, Md2Data& out);

// The bytes of a file holding `data`, sections in header order; empty when
// the data is inconsistent (sizes disagree with vertexCount, counts too large).
std::vector<uint8_t> encodeMd2(const Md2Data& data);
