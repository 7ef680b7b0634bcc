#pragma once
// Reads the picture size from the header of a PNG, BMP or JPEG file without
// decoding it, so an absurd size is refused before the decoder allocates.
#include <cstdint>
#include <istream>
#include <optional>

struct ImageSize {
    int64_t width = 0;
    int64_t height = 0;
};

// The size the header states, or nothing when the stream is not one of the
// three formats or its header is cut short. Reads from the current position.
std::optional<ImageSize> peekImageSize(std::istream& in);
