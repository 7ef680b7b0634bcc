#pragma once
// Little-endian, unaligned field packing for NetFrame. Writers assume the
// caller's offsets are the layout's (they are constants); readers check
// every offset and every float, and the first failure sticks, so a decoder
// reads all its fields and asks once whether the frame was sound.
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Vector3.h"
#include "net/NetFrame.h"

void putByte(NetFrame& f, size_t offset, uint8_t value);
void putInt16(NetFrame& f, size_t offset, int16_t value);
void putInt32(NetFrame& f, size_t offset, int32_t value);
void putFloat(NetFrame& f, size_t offset, float value);
void putVector(NetFrame& f, size_t offset, const Vector3& value);
// A ship id field: -1 ("none") goes out as a 32-bit -1, so the two bytes
// after the id are 0xFF as every sender writes them.
void putShipId(NetFrame& f, size_t offset, int16_t id);
// Length byte (the NUL counted) then the text and its NUL; a text longer
// than `maxBytes` - 1 is cut so the NUL still fits.
void putText(NetFrame& f, size_t offset, std::string_view text, size_t maxBytes = kMaxTextBytes);

class FrameReader {
public:
    explicit FrameReader(const NetFrame& frame) : f_(frame) {}

    uint8_t byte(size_t offset);
    int8_t signedByte(size_t offset);
    int16_t int16(size_t offset);
    int32_t int32(size_t offset);
    float finite(size_t offset);  // NaN and infinities fail the frame
    Vector3 vector(size_t offset);
    // A length byte and that many bytes, which must fit both the frame and
    // `maxBytes`; the text ends at its first NUL.
    std::string text(size_t offset, size_t maxBytes = kMaxTextBytes);
    // `length` bytes at `offset` read as text up to the first NUL.
    std::string bytesAsText(size_t offset, size_t length);
    // A value that must lie in [lo, hi]; fails the frame otherwise.
    int32_t inRange(int32_t value, int32_t lo, int32_t hi);
    void fail() { ok_ = false; }
    bool ok() const { return ok_; }

private:
    bool fits(size_t offset, size_t size);
    const NetFrame& f_;
    bool ok_ = true;
};
