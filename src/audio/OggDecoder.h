#pragma once
// Decodes a whole Ogg Vorbis file into signed 16-bit little-endian samples.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct PcmSound {
    int channels = 0;              // 1 or 2
    long sampleRate = 0;           // frames per second
    std::vector<char> data;        // interleaved 16-bit samples
    size_t frames() const { return channels > 0 ? data.size() / (2u * channels) : 0; }
};

// Longest decoded sound kept, in bytes: about six minutes of 48 kHz stereo.
// A longer (or lying) stream is cut there rather than exhausting memory.
inline constexpr size_t kMaxPcmBytes = size_t{64} << 20;

// Empty result when the file is missing, is not Ogg Vorbis, has more than two
// channels or decodes to nothing. Holes in the stream are skipped; a hard
// decoding error ends the sound at the last good sample.
std::optional<PcmSound> decodeOggFile(const std::string& path);
