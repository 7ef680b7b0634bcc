/*
 * Looks at the first four bytes of a stream to tell PNG, BMP or JPEG apart, then reads only as
 * much of that format's header as it needs to find the stated width and height. Each format reader
 * is handed the four bytes already read and carries on from the stream's current position, so the
 * stream is left wherever that reader stopped. A short read or a header that does not match gives
 * nothing rather than a guessed size.
 */
#include "render/ImageHeader.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/ByteOrder.h"

namespace {

// gcount is the number of bytes the last read took, so a stream that ends early gives false
// instead of a partly filled buffer.
bool readBytes(std::istream& in, uint8_t* out, size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return static_cast<size_t>(in.gcount()) == count;
}


std::optional<ImageSize> pngSize(std::istream& in, const uint8_t* start) {
    // Signature (8), then the IHDR chunk: length (4), type (4), width, height.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Only the four signature bytes already read are compared here; the full eight, and the IHDR
    // chunk type, are checked once the rest has arrived.
    if (std::memcmp(start, kSignature, 4) != 0) return std::nullopt;
    std::array<uint8_t, 24> header{};
    std::memcpy(header.data(), start, 4);
    if (!readBytes(in, header.data() + 4, header.size() - 4)) return std::nullopt;
    if (std::memcmp(header.data(), kSignature, 8) != 0 || std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    // The 24 bytes are signature 8, chunk length 4, chunk type 4, width 4, height 4, so width sits
    // at 16 and height at 20, both big-endian.
    return ImageSize{bigEndian32(header.data() + 16), bigEndian32(header.data() + 20)};
}

std::optional<ImageSize> bmpSize(std::istream& in, const uint8_t* start) {
    // File header (14), then the info header whose first field is its size.
    std::array<uint8_t, 26> header{};
    std::memcpy(header.data(), start, 4);
    // Bytes up to offset 22 cover the 14-byte file header, the info header's size at 14 and the
    // OS/2 header's two 16-bit sizes at 18 and 20.
    if (!readBytes(in, header.data() + 4, 18)) return std::nullopt;
    if (littleEndian32(header.data() + 14) == 12) {  // the old OS/2 header: 16-bit sizes
        return ImageSize{littleEndian16(header.data() + 18), littleEndian16(header.data() + 20)};
    }
    if (!readBytes(in, header.data() + 22, 4)) return std::nullopt;
    const auto width = static_cast<int32_t>(littleEndian32(header.data() + 18));
    // A 32-bit height is made positive in 64 bits, so even the lowest int32 has a magnitude; width
    // keeps its sign and a negative one is passed on unchanged.
    const auto height = static_cast<int32_t>(littleEndian32(header.data() + 22));  // negative: stored top-down
    return ImageSize{width, std::llabs(static_cast<int64_t>(height))};
}

bool isFrameMarker(uint8_t marker) {
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> jpegSize(std::istream& in, const uint8_t* start) {
    // Walk the segments after SOI until a frame header.
    uint8_t pending[2] = {start[2], start[3]};
    bool havePending = true;
    for (;;) {
        uint8_t bytes[2];
        if (havePending) {
            bytes[0] = pending[0];
            bytes[1] = pending[1];
            havePending = false;
        } else if (!readBytes(in, bytes, 2)) {
            return std::nullopt;
        }
        if (bytes[0] != 0xFF) return std::nullopt;
        uint8_t marker = bytes[1];
        while (marker == 0xFF) {  // fill bytes
            if (!readBytes(in, &marker, 1)) return std::nullopt;
        }
        // TEM, RST0..RST7 and SOI have no length field, so the walk goes straight on to the next
        // marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;          // image data without a frame
        uint8_t length[2];
        if (!readBytes(in, length, 2)) return std::nullopt;
        const uint16_t segment = bigEndian16(length);
        // The length counts its own two bytes, so a value below 2 cannot be a segment.
        if (segment < 2) return std::nullopt;
        if (isFrameMarker(marker)) {
            uint8_t frame[5];  // precision, height, width
            // A frame header needs its 2 length bytes plus precision 1, height 2 and width 2,
            // hence at least 7; height comes before width.
            if (segment < 7 || !readBytes(in, frame, 5)) return std::nullopt;
            return ImageSize{bigEndian16(frame + 3), bigEndian16(frame + 1)};
        }
        // Skips the payload; the two length bytes have already been read.
        in.seekg(segment - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
}

}  // namespace

std::optional<ImageSize> peekImageSize(std::istream& in) {
    uint8_t start[4];
    if (!readBytes(in, start, 4)) return std::nullopt;
    // Two leading bytes pick the format; a stream of fewer than four bytes gives nothing.
    if (start[0] == 0x89 && start[1] == 'P') return pngSize(in, start);
    if (start[0] == 'B' && start[1] == 'M') return bmpSize(in, start);
    if (start[0] == 0xFF && start[1] == 0xD8) return jpegSize(in, start);
    return std::nullopt;
}
