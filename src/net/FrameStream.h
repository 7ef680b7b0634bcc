#pragma once
// Cuts a TCP byte stream back into whole frames, however the reads split or
// merge them. It holds at most kFrameStreamCapacity bytes: the reader asks
// for room() and reads no more, so a peer that sends faster than frames are
// taken waits in the socket instead of growing this buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "net/NetFrame.h"

inline constexpr size_t kFrameStreamCapacity = 16 * kNetFrameSize;

class FrameStream {
public:
    size_t room() const { return kFrameStreamCapacity - buffered(); }
    // Appends all of `bytes`, or nothing and false when they do not fit.
    bool append(std::span<const uint8_t> bytes);
    // The oldest whole frame, taken out of the stream.
    std::optional<NetFrame> next();
    size_t buffered() const { return size_ - start_; }

private:
    std::array<uint8_t, kFrameStreamCapacity> bytes_{};
    size_t size_ = 0;
    size_t start_ = 0;  // where the next frame begins
};
