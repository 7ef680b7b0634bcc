#pragma once
// Writes small Ogg Vorbis test sounds with libvorbisenc.
#include <string>
#include <vector>

struct ToneSpec {
    double frequency = 440.0;      // Hz
    double seconds = 0.5;
    float amplitude = 0.5f;        // full-scale fraction
    int channels = 1;              // stereo puts rightAmplitude on the right
    float rightAmplitude = -1.0f;  // negative: same as amplitude
    int sampleRate = 22050;
};

// Creates the parent folders as needed. Returns false when nothing was written.
bool writeToneOgg(const std::string& path, const ToneSpec& tone);
// Encodes interleaved 16-bit samples.
bool writeOgg(const std::string& path, const std::vector<short>& samples, int channels, int sampleRate);
