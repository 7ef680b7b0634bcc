/*
 * Keeps bytes in one fixed array with start_ marking the first untaken frame. append compacts only
 * after frames were taken, and next resets both indices once everything is taken, so the next
 * append skips the move.
 */
#include "net/FrameStream.h"

#include <algorithm>
#include <cstring>

bool FrameStream::append(std::span<const uint8_t> bytes) {
    if (bytes.size() > room()) return false;
    // Frames already taken are dropped from the front before the tail grows.
    if (start_ > 0) {
        std::memmove(bytes_.data(), bytes_.data() + start_, size_ - start_);
        size_ -= start_;
        start_ = 0;
    }
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + size_);
    size_ += bytes.size();
    return true;
}

std::optional<NetFrame> FrameStream::next() {
    if (size_ - start_ < kNetFrameSize) return std::nullopt;
    NetFrame frame;
    std::copy_n(bytes_.begin() + start_, kNetFrameSize, frame.begin());
    start_ += kNetFrameSize;
    if (start_ == size_) start_ = size_ = 0;
    return frame;
}
