/*
 * Converts between MD2 file bytes and Md2Data. parseMd2 checks the identifier and version, reads
 * the little-endian header, and checks every count and section range against the file size before
 * it touches any section bytes; it then copies skins, texture coordinates, triangles, frames and
 * GL command words, and clears the output on any failure. encodeMd2 lays the sections out in a
 * fixed order straight after the header, derives each offset from the sizes before it, and returns
 * an empty buffer when the data disagree with themselves.
 */
#include "render/Md2File.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Byte offsets of the header fields.
enum HeaderField : size_t {
    // Every header field is a little-endian 32-bit integer; the last one starts at byte 64.
    kIdent = 0,
    kVersion = 4,
    kSkinWidth = 8,
    kSkinHeight = 12,
    kFrameSize = 16,
    kSkinCount = 20,
    kVertexCount = 24,
    kTexCoordCount = 28,
    kTriangleCount = 32,
    kGlCommandCount = 36,
    kFrameCount = 40,
    kSkinOffset = 44,
    kTexCoordOffset = 48,
    kTriangleOffset = 52,
    kFrameOffset = 56,
    kGlCommandOffset = 60,
    kEndOffset = 64,
};

constexpr char kIdentBytes[4] = {'I', 'D', 'P', '2'};
// A texture coordinate is two 16-bit values; a triangle is three 16-bit vertex indices and then
// three 16-bit texture coordinate indices, 12 bytes.
constexpr size_t kTexCoordBytes = 4;
constexpr size_t kTriangleBytes = 12;

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t get32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

int32_t getInt(const uint8_t* p) { return static_cast<int32_t>(get32(p)); }
// The bits are taken as they are, so NaN or infinity can come out; frames are checked for that
// after reading.
float getFloat(const uint8_t* p) { return std::bit_cast<float>(get32(p)); }

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putInt(std::vector<uint8_t>& out, int32_t v) { put32(out, static_cast<uint32_t>(v)); }
void putFloat(std::vector<uint8_t>& out, float v) { put32(out, std::bit_cast<uint32_t>(v)); }

void putName(std::vector<uint8_t>& out, const std::string& name, size_t bytes) {
    // Keeps at most bytes - 1 characters and zero-fills the rest, so a field always holds a NUL:
    // "abc" into 64 bytes is 3 characters and 61 zeros.
    const size_t kept = std::min(name.size(), bytes - 1);
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(kept));
    out.insert(out.end(), bytes - kept, 0);
}

// A name field that may lack its terminating NUL.
std::string getName(const uint8_t* p, size_t bytes) {
    const void* nul = std::memchr(p, 0, bytes);
    // Without a NUL the whole field is the name, so reading never goes past the field.
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : bytes;
    return std::string(reinterpret_cast<const char*>(p), length);
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Header {
    int32_t skinWidth, skinHeight, frameSize;
    int32_t skinCount, vertexCount, texCoordCount, triangleCount, glCommandCount, frameCount;
    int32_t skinOffset, texCoordOffset, triangleOffset, frameOffset, glCommandOffset, endOffset;
};

Header readHeader(const uint8_t* b) {
    return Header{getInt(b + kSkinWidth),      getInt(b + kSkinHeight),     getInt(b + kFrameSize),
                  getInt(b + kSkinCount),      getInt(b + kVertexCount),    getInt(b + kTexCoordCount),
                  getInt(b + kTriangleCount),  getInt(b + kGlCommandCount), getInt(b + kFrameCount),
                  getInt(b + kSkinOffset),     getInt(b + kTexCoordOffset), getInt(b + kTriangleOffset),
                  getInt(b + kFrameOffset),    getInt(b + kGlCommandOffset), getInt(b + kEndOffset)};
}

// True when `count` records of `recordBytes` starting at `offset` lie inside
// the file. Done in 64 bits so no product can wrap.
bool sectionFits(int32_t offset, int32_t count, int64_t recordBytes, size_t fileSize) {
    // Negative values are refused first so the unsigned casts cannot turn them into huge numbers;
    // offset 100, 10 records of 12 bytes ends at 220, which must not exceed the file size.
    if (offset < 0 || count < 0) return false;
    return static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) * static_cast<uint64_t>(recordBytes) <=
           static_cast<uint64_t>(fileSize);
}

// Empty when the header can be trusted for reading, else what is wrong.
std::string headerProblem(const Header& h, size_t size) {
    // The frame size check comes before the frames' range check, so by then frameSize is known to
    // be at least one frame header and is never negative there.
    if (h.skinWidth <= 0 || h.skinHeight <= 0) return "skin size is not positive";
    // The stated end must lie inside the file; bytes after it are not looked at.
    if (h.endOffset < 0 || static_cast<uint64_t>(h.endOffset) > size) return "file is shorter than its header says";
    if (h.vertexCount < 0 || h.vertexCount > kMd2MaxCount) return "vertex count out of range";
    if (h.texCoordCount < 0 || h.texCoordCount > kMd2MaxCount) return "texture coordinate count out of range";
    if (h.triangleCount < 0 || h.triangleCount > kMd2MaxCount) return "triangle count out of range";
    // At least one frame is required, unlike the other counts, which may be zero.
    if (h.frameCount <= 0 || h.frameCount > kMd2MaxCount) return "frame count out of range";
    // Skin and GL command counts have no upper limit of their own; the range checks below bound
    // them by the file size.
    if (h.skinCount < 0 || h.glCommandCount < 0) return "negative count";
    // A frame needs its header plus one vertex record per vertex; a larger frame size is accepted
    // and the extra bytes are stepped over when reading.
    if (static_cast<int64_t>(h.frameSize) <
        static_cast<int64_t>(kMd2FrameHeaderBytes) + static_cast<int64_t>(kMd2VertexBytes) * h.vertexCount)
        return "frame size too small for its vertices";
    if (!sectionFits(h.skinOffset, h.skinCount, kMd2SkinNameBytes, size)) return "skins run past the end of the file";
    if (!sectionFits(h.texCoordOffset, h.texCoordCount, kTexCoordBytes, size))
        return "texture coordinates run past the end of the file";
    if (!sectionFits(h.triangleOffset, h.triangleCount, kTriangleBytes, size))
        return "triangles run past the end of the file";
    if (!sectionFits(h.frameOffset, h.frameCount, h.frameSize, size)) return "frames run past the end of the file";
    if (!sectionFits(h.glCommandOffset, h.glCommandCount, 4, size))
        return "GL commands run past the end of the file";
    return {};
}

// Ranges have been checked by headerProblem; what is checked here is only what depends on the
// contents: indices and non-finite floats.
Md2ReadResult readSections(const uint8_t* bytes, const Header& h, Md2Data& out) {
    out.skinWidth = h.skinWidth;
    out.skinHeight = h.skinHeight;
    out.vertexCount = h.vertexCount;

    out.skins.reserve(static_cast<size_t>(h.skinCount));
    for (int32_t i = 0; i < h.skinCount; ++i)
        out.skins.push_back(getName(bytes + h.skinOffset + size_t(i) * kMd2SkinNameBytes, kMd2SkinNameBytes));

    out.texCoords.resize(static_cast<size_t>(h.texCoordCount));
    for (int32_t i = 0; i < h.texCoordCount; ++i) {
        const uint8_t* p = bytes + h.texCoordOffset + size_t(i) * kTexCoordBytes;
        out.texCoords[size_t(i)] = {static_cast<int16_t>(get16(p)), static_cast<int16_t>(get16(p + 2))};
    }

    out.triangles.resize(static_cast<size_t>(h.triangleCount));
    for (int32_t i = 0; i < h.triangleCount; ++i) {
        const uint8_t* p = bytes + h.triangleOffset + size_t(i) * kTriangleBytes;
        Md2Triangle& tri = out.triangles[size_t(i)];
        for (int c = 0; c < 3; ++c) {
            tri.vertex[c] = get16(p + 2 * c);
            tri.texCoord[c] = get16(p + 6 + 2 * c);
            // Indices are unsigned 16-bit, so one that is not below its count is the only way to
            // be out of range.
            if (tri.vertex[c] >= h.vertexCount) return {Md2ReadStatus::damaged, "triangle vertex index out of range"};
            if (tri.texCoord[c] >= h.texCoordCount)
                return {Md2ReadStatus::damaged, "triangle texture coordinate index out of range"};
        }
    }

    out.frames.resize(static_cast<size_t>(h.frameCount));
    for (int32_t j = 0; j < h.frameCount; ++j) {
        // Frames are stepped by the stated frame size, not by the size the vertices need, so any
        // padding at a frame's end is skipped.
        const uint8_t* p = bytes + h.frameOffset + size_t(j) * size_t(h.frameSize);
        Md2Frame& frame = out.frames[size_t(j)];
        frame.scale = {getFloat(p), getFloat(p + 4), getFloat(p + 8)};
        frame.translate = {getFloat(p + 12), getFloat(p + 16), getFloat(p + 20)};
        if (!finite(frame.scale) || !finite(frame.translate))
            return {Md2ReadStatus::damaged, "frame scale or translation is not a number"};
        // The name follows the six floats of scale and translation.
        frame.name = getName(p + 24, kMd2FrameNameBytes);
        frame.vertices.resize(static_cast<size_t>(h.vertexCount));
        const uint8_t* v = p + kMd2FrameHeaderBytes;
        for (Md2Vertex& vertex : frame.vertices) {
            // Each vertex record is three packed position bytes and then a normal index.
            vertex = {{v[0], v[1], v[2]}, v[3]};
            v += kMd2VertexBytes;
        }
    }

    out.glCommands.resize(static_cast<size_t>(h.glCommandCount));
    // GL command words are kept as raw signed integers; nothing here interprets them.
    for (int32_t i = 0; i < h.glCommandCount; ++i) out.glCommands[size_t(i)] = getInt(bytes + h.glCommandOffset + size_t(i) * 4);
    return {};
}

}  // namespace

Md2ReadResult parseMd2(const uint8_t* bytes, size_t size, Md2Data& out) {
    // Cleared first so that every early return leaves an empty result.
    out = Md2Data{};
    // The version at byte 4 is read only once 8 bytes are known to exist; a wrong identifier or
    // version is reported as notMd2, apart from the damaged cases below.
    if (!bytes || size < 8 || std::memcmp(bytes, kIdentBytes, 4) != 0 || getInt(bytes + kVersion) != kMd2Version)
        return {Md2ReadStatus::notMd2, "not an IDP2 version 8 file"};
    if (size < kMd2HeaderBytes) return {Md2ReadStatus::damaged, "header is cut short"};
    const Header header = readHeader(bytes);
    if (std::string problem = headerProblem(header, size); !problem.empty())
        return {Md2ReadStatus::damaged, std::move(problem)};
    Md2ReadResult result = readSections(bytes, header, out);
    // A failure inside the sections would otherwise leave the output half filled.
    if (!result) out = Md2Data{};
    return result;
}

std::vector<uint8_t> encodeMd2(const Md2Data& data) {
    const size_t vertices = static_cast<size_t>(data.vertexCount);
    // Counts above the reader's limits, or a frame whose vertex count differs from vertexCount,
    // give an empty buffer instead of a file the reader would refuse for those reasons.
    if (data.vertexCount < 0 || data.vertexCount > kMd2MaxCount || data.texCoords.size() > size_t(kMd2MaxCount) ||
        data.triangles.size() > size_t(kMd2MaxCount) || data.frames.size() > size_t(kMd2MaxCount))
        return {};
    for (const Md2Frame& frame : data.frames)
        if (frame.vertices.size() != vertices) return {};

    // Each frame holds exactly its header and the vertex records, with no padding.
    const int32_t frameSize = static_cast<int32_t>(kMd2FrameHeaderBytes + kMd2VertexBytes * vertices);
    const auto count = [](size_t n) { return static_cast<int32_t>(n); };
    // Sections follow the header in the order skins, texture coordinates, triangles, frames, GL
    // commands, each offset being the previous one plus that section's bytes.
    const int32_t skinOffset = static_cast<int32_t>(kMd2HeaderBytes);
    const int32_t texCoordOffset = skinOffset + count(data.skins.size() * kMd2SkinNameBytes);
    const int32_t triangleOffset = texCoordOffset + count(data.texCoords.size() * kTexCoordBytes);
    const int32_t frameOffset = triangleOffset + count(data.triangles.size() * kTriangleBytes);
    const int32_t glCommandOffset = frameOffset + count(data.frames.size()) * frameSize;
    const int32_t endOffset = glCommandOffset + count(data.glCommands.size() * 4);

    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(endOffset));
    out.insert(out.end(), std::begin(kIdentBytes), std::end(kIdentBytes));
    // Written in the byte order of HeaderField after the identifier, which is why the GL command
    // count comes before the frame count.
    for (int32_t v : {kMd2Version, data.skinWidth, data.skinHeight, frameSize, count(data.skins.size()),
                      data.vertexCount, count(data.texCoords.size()), count(data.triangles.size()),
                      count(data.glCommands.size()), count(data.frames.size()), skinOffset, texCoordOffset,
                      triangleOffset, frameOffset, glCommandOffset, endOffset})
        putInt(out, v);
    for (const std::string& skin : data.skins) putName(out, skin, kMd2SkinNameBytes);
    for (const Md2TexCoord& tc : data.texCoords) {
        // Signed coordinates are stored as their 16-bit two's-complement pattern; the reader's
        // int16 cast restores them.
        put16(out, static_cast<uint16_t>(tc.s));
        put16(out, static_cast<uint16_t>(tc.t));
    }
    for (const Md2Triangle& tri : data.triangles) {
        for (uint16_t v : tri.vertex) put16(out, v);
        for (uint16_t t : tri.texCoord) put16(out, t);
    }
    for (const Md2Frame& frame : data.frames) {
        for (int i = 0; i < 3; ++i) putFloat(out, frame.scale[i]);
        for (int i = 0; i < 3; ++i) putFloat(out, frame.translate[i]);
        putName(out, frame.name, kMd2FrameNameBytes);
        for (const Md2Vertex& v : frame.vertices) {
            // Three position bytes then the normal index, matching the record the reader steps
            // through.
            out.insert(out.end(), std::begin(v.position), std::end(v.position));
            out.push_back(v.normalIndex);
        }
    }
    // The GL command words come last, so they end at endOffset.
    for (int32_t word : data.glCommands) putInt(out, word);
    return out;
}
