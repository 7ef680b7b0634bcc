#pragma once
// Encodes float PCM to an Ogg Vorbis file. The stream serial number is fixed
// by the caller, so the same samples always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

struct PcmBuffer {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;  // interleaved, -1..1 (clamped on encoding)

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// quality: libvorbis VBR quality, -0.1..1. False (with a message on stderr)
// when the encoder refuses the settings or the file cannot be written.
bool writeOggVorbis(const std::string& path, const PcmBuffer& pcm, float quality, uint32_t serial);

// A stable serial number derived from a file name, so every file's stream
// differs while staying the same from run to run.
uint32_t serialFor(const std::string& name);
