/*
 * Both directions use one byte order: putBytes writes byte i from bits 8*i and up, and readBits
 * puts them back, so int16 0x1234 at offset 9 becomes bytes 0x34 then 0x12. Floats travel as their
 * raw bit pattern through std::bit_cast. A failed read returns 0 or an empty string, so a decoder
 * can keep reading, and only whenSound discards the result.
 */
#include "net/FrameFields.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {
void putBytes(NetFrame& f, size_t offset, uint32_t bits, size_t count) {
    for (size_t i = 0; i < count; ++i) f[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint32_t readBits(const NetFrame& f, size_t offset, size_t count) {
    uint32_t bits = 0;
    for (size_t i = 0; i < count; ++i) bits |= static_cast<uint32_t>(f[offset + i]) << (8 * i);
    return bits;
}
}  // namespace

void putByte(NetFrame& f, size_t offset, uint8_t value) { f[offset] = value; }
void putInt16(NetFrame& f, size_t offset, int16_t value) { putBytes(f, offset, static_cast<uint16_t>(value), 2); }
void putInt32(NetFrame& f, size_t offset, int32_t value) { putBytes(f, offset, static_cast<uint32_t>(value), 4); }
void putFloat(NetFrame& f, size_t offset, float value) { putBytes(f, offset, std::bit_cast<uint32_t>(value), 4); }

void putVector(NetFrame& f, size_t offset, const Vector3& value) {
    putFloat(f, offset, value.x);
    putFloat(f, offset + 4, value.y);
    putFloat(f, offset + 8, value.z);
}

// Because -1 takes four bytes, a caller must not place another field in the two bytes after the
// id.
void putShipId(NetFrame& f, size_t offset, int16_t id) {
    if (id == -1) putInt32(f, offset, -1);
    else putInt16(f, offset, id);
}

void putText(NetFrame& f, size_t offset, std::string_view text, size_t maxBytes) {
    // room excludes the length byte. For offset 1 and a 300-byte text: room = min(248, 248, 248) =
    // 248, body = 247, the length byte is 248, and the NUL lands at byte 249, the frame's last.
    const size_t room = std::min({maxBytes, kMaxTextBytes, kNetFrameSize - offset - 1});
    const size_t body = std::min(text.size(), room - 1);
    f[offset] = static_cast<uint8_t>(body + 1);
    std::memcpy(f.data() + offset + 1, text.data(), body);
    f[offset + 1 + body] = 0;
}

bool FrameReader::fits(size_t offset, size_t size) {
    // Two comparisons instead of offset + size so that the sum can never wrap around size_t.
    if (offset <= kNetFrameSize && size <= kNetFrameSize - offset) return true;
    ok_ = false;
    return false;
}

uint8_t FrameReader::byte(size_t offset) { return fits(offset, 1) ? f_[offset] : 0; }
int8_t FrameReader::signedByte(size_t offset) { return static_cast<int8_t>(byte(offset)); }
int16_t FrameReader::int16(size_t offset) {
    return fits(offset, 2) ? static_cast<int16_t>(readBits(f_, offset, 2)) : 0;
}
int32_t FrameReader::int32(size_t offset) {
    return fits(offset, 4) ? static_cast<int32_t>(readBits(f_, offset, 4)) : 0;
}

float FrameReader::finite(size_t offset) {
    if (!fits(offset, 4)) return 0.0f;
    const float value = std::bit_cast<float>(readBits(f_, offset, 4));
    if (std::isfinite(value)) return value;
    ok_ = false;
    return 0.0f;
}

Vector3 FrameReader::vector(size_t offset) { return {finite(offset), finite(offset + 4), finite(offset + 8)}; }

std::string FrameReader::text(size_t offset, size_t maxBytes) {
    const size_t length = byte(offset);
    if (length > maxBytes) {
        ok_ = false;
        return {};
    }
    // The last byte a frame's text can reach is where senders put the NUL.
    if (!fits(offset + 1, length)) return {};
    // The 247-byte cap leaves that NUL unread, and strnlen in bytesAsText stops sooner at any NUL
    // inside the text.
    return bytesAsText(offset + 1, std::min(length, kMaxTextBytes - 1));
}

std::string FrameReader::bytesAsText(size_t offset, size_t length) {
    if (!fits(offset, length)) return {};
    const auto* begin = reinterpret_cast<const char*>(f_.data() + offset);
    return std::string(begin, strnlen(begin, length));
}

// The value is returned even when out of range, so a caller that loops over it must test ok()
// first, as the decoders' loops do.
int32_t FrameReader::inRange(int32_t value, int32_t lo, int32_t hi) {
    if (value < lo || value > hi) ok_ = false;
    return value;
}
