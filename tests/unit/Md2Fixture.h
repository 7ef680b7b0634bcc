#pragma once
// Small MD2 meshes for the reader and model tests.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "render/Md2File.h"

namespace md2fixture {

// One triangle over three vertices, a skin name and a few GL command words.
// Frame j packs vertex v at (10 j + v, 2 v + 1, 3 v + 2) with unit scale and
// no translation, so positions tell the frame and vertex apart.
inline Md2Data triangleModel(const std::vector<std::string>& frameNames) {
    Md2Data data;
    data.skinWidth = 64;
    data.skinHeight = 32;
    data.vertexCount = 3;
    data.skins = {"Models/texture.jpg"};
    data.texCoords = {{0, 0}, {63, 0}, {0, 31}};
    Md2Triangle tri;
    for (uint16_t c = 0; c < 3; ++c) {
        tri.vertex[c] = c;
        tri.texCoord[c] = c;
    }
    data.triangles = {tri};
    for (size_t j = 0; j < frameNames.size(); ++j) {
        Md2Frame frame;
        frame.scale = {1, 1, 1};
        frame.name = frameNames[j];
        for (int v = 0; v < 3; ++v)
            frame.vertices.push_back({{uint8_t(10 * j + v), uint8_t(2 * v + 1), uint8_t(3 * v + 2)}, uint8_t(j)});
        data.frames.push_back(frame);
    }
    data.glCommands = {3, 0, 0, 0, 0};
    return data;
}

inline std::vector<std::string> numberedNames(const std::string& base, int first, int last, int digits) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        std::string number = std::to_string(i);
        while (static_cast<int>(number.size()) < digits) number.insert(number.begin(), '0');
        names.push_back(base + number);
    }
    return names;
}

inline void putInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
}

inline int32_t getInt(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{bytes[offset + size_t(i)]} << (8 * i);
    return static_cast<int32_t>(v);
}

inline std::string asString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace md2fixture
