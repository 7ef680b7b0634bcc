/*
 * Serialises a Mesh into MD2 bytes in memory, and writeMd2 then puts those bytes in a file.
 * encodeMd2 first has consistent reject meshes the format cannot hold. It then computes every
 * section offset from the counts and emits the header, skin name, texture coordinates, triangles
 * and packed frames in that order, all little-endian. Each frame gets its own scale and translate,
 * so its vertices span the full byte range.
 */
#include "Md2Writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace md2out {
namespace {

// The magic plus sixteen 32-bit fields: 4 + 16 × 4 = 68.
constexpr int32_t kHeaderBytes = 68;
constexpr int32_t kSkinNameBytes = 64;
constexpr int32_t kFrameNameBytes = 16;
// Three floats of scale, three of translate and the 16-byte name: 12 + 12 + 16 = 40.
constexpr int32_t kFrameHeaderBytes = 40;
// The largest count accepted; triangle indices are written as 16-bit values.
constexpr size_t kMaxCount = 65535;

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putFloat(std::vector<uint8_t>& out, float v) { put32(out, std::bit_cast<uint32_t>(v)); }

// Zero-pads to the fixed field. consistent guarantees the name is shorter than the field, so at
// least one zero ends it and the pad size cannot wrap.
void putName(std::vector<uint8_t>& out, const std::string& name, int32_t bytes) {
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), size_t(bytes) - name.size(), 0);
}

// Every frame must have the first frame's vertex count, because frameSize and the header's vertex
// count come from it. Triangle indices are checked against that count and against the texture
// coordinate list.
bool consistent(const Mesh& mesh) {
    if (mesh.frames.empty() || mesh.skinWidth <= 0 || mesh.skinHeight <= 0 ||
        mesh.skinName.size() >= size_t(kSkinNameBytes))
        return false;
    const size_t vertices = mesh.frames.front().vertices.size();
    if (vertices > kMaxCount || mesh.texCoords.size() > kMaxCount || mesh.triangles.size() > kMaxCount ||
        mesh.frames.size() > kMaxCount)
        return false;
    for (const Frame& frame : mesh.frames)
        if (frame.vertices.size() != vertices || frame.name.size() >= size_t(kFrameNameBytes)) return false;
    for (const Triangle& tri : mesh.triangles)
        for (int c = 0; c < 3; ++c)
            if (tri.vertex[c] >= vertices || tri.texCoord[c] >= mesh.texCoords.size()) return false;
    return true;
}

// Packs one frame: the bounding box spans the byte range on each axis.
void putFrame(std::vector<uint8_t>& out, const Frame& frame) {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        const auto value = [axis](const Point& p) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); };
        if (frame.vertices.empty()) continue;
        lo[axis] = hi[axis] = value(frame.vertices.front());
        for (const Point& p : frame.vertices) {
            lo[axis] = std::min(lo[axis], value(p));
            hi[axis] = std::max(hi[axis], value(p));
        }
    }
    float scale[3];
    // The floor keeps a flat axis from dividing by zero; all its vertices then pack to 0. For
    // example, x from -1 to 1.55 gives scale 0.01, and x = 0 packs to round(1 / 0.01) = 100.
    for (int axis = 0; axis < 3; ++axis) scale[axis] = std::max((hi[axis] - lo[axis]) / 255.0f, 1e-6f);
    for (float s : scale) putFloat(out, s);
    for (float t : lo) putFloat(out, t);
    putName(out, frame.name, kFrameNameBytes);
    for (const Point& p : frame.vertices) {
        const float values[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            const float packed = std::round((values[axis] - lo[axis]) / scale[axis]);
            out.push_back(static_cast<uint8_t>(std::clamp(packed, 0.0f, 255.0f)));
        }
        out.push_back(0);  // normal index: the game computes its own normals
    }
}

}  // namespace

std::vector<uint8_t> encodeMd2(const Mesh& mesh) {
    if (!consistent(mesh)) return {};
    const auto count = [](size_t n) { return static_cast<int32_t>(n); };
    const int32_t vertices = count(mesh.frames.front().vertices.size());
    const int32_t frameSize = kFrameHeaderBytes + 4 * vertices;
    const int32_t skinOffset = kHeaderBytes;
    const int32_t texCoordOffset = skinOffset + kSkinNameBytes;
    const int32_t triangleOffset = texCoordOffset + 4 * count(mesh.texCoords.size());
    // With 10 texture coordinates, 8 triangles, 6 vertices and 2 frames, the offsets are 68, 132,
    // 172 and 268, frameSize is 64 and the end is 396.
    const int32_t frameOffset = triangleOffset + 12 * count(mesh.triangles.size());
    const int32_t endOffset = frameOffset + frameSize * count(mesh.frames.size());

    std::vector<uint8_t> out;
    out.reserve(size_t(endOffset));
    // After the magic come version 8, the skin size, the frame size, one skin, the counts with
    // zero GL commands, and then the offsets. The GL command offset and the file end both equal
    // endOffset.
    for (char c : {'I', 'D', 'P', '2'}) out.push_back(static_cast<uint8_t>(c));
    // No GL command lists: the game draws plain triangle lists.
    for (int32_t v : {8, mesh.skinWidth, mesh.skinHeight, frameSize, 1, vertices, count(mesh.texCoords.size()),
                      count(mesh.triangles.size()), 0, count(mesh.frames.size()), skinOffset, texCoordOffset,
                      triangleOffset, frameOffset, endOffset, endOffset})
        put32(out, static_cast<uint32_t>(v));
    putName(out, mesh.skinName, kSkinNameBytes);
    for (const TexCoord& tc : mesh.texCoords) {
        put16(out, static_cast<uint16_t>(tc.s));
        put16(out, static_cast<uint16_t>(tc.t));
    }
    for (const Triangle& tri : mesh.triangles) {
        for (uint16_t v : tri.vertex) put16(out, v);
        for (uint16_t t : tri.texCoord) put16(out, t);
    }
    for (const Frame& frame : mesh.frames) putFrame(out, frame);
    return out;
}

bool writeMd2(const std::string& path, const Mesh& mesh) {
    const std::vector<uint8_t> bytes = encodeMd2(mesh);
    // An inconsistent mesh yields no bytes, so no file is created.
    if (bytes.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even when the write fell short, and both must succeed.
    return std::fclose(file) == 0 && written;
}

}  // namespace md2out
