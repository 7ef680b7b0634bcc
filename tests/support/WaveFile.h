#pragma once
// Reading and writing RIFF wave files, and measuring what they hold: levels
// over time windows, the level of one frequency, the dominant frequency and
// the moments a level crosses a line.
// Times are in seconds from the start of the file.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, full scale -1..1

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double duration() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
    float at(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(channels) + channel]; }
};

// Accepts 8-, 16-, 24- and 32-bit integer and 32-bit float samples, plain or
// extensible. On a bad header the result is empty and `error` says why.
std::optional<WaveData> parseWave(const std::vector<unsigned char>& bytes, std::string* error = nullptr);
std::optional<WaveData> readWaveFile(const std::string& path, std::string* error = nullptr);
// Writes the samples as 32-bit float, so a capture can be listened to.
// Returns false when the file cannot be written.
bool writeWaveFile(const std::string& path, const WaveData& wave);

// Root mean square over [start, start + length); channel -1 takes all channels.
double rmsLevel(const WaveData& wave, double start, double length, int channel = -1);
// RMS of each channel over the window.
std::vector<double> channelLevels(const WaveData& wave, double start, double length);
// Amplitude of the sinusoid at `frequency` in the window (Hann-weighted DFT,
// scaled so a full sine of amplitude A reads A), averaged over the channels.
double toneLevel(const WaveData& wave, double frequency, double start, double length);
// Frequency with the largest toneLevel between lowHz and highHz, to 1 Hz.
double dominantFrequency(const WaveData& wave, double start, double length, double lowHz = 20.0,
                         double highHz = 5000.0);

// A level as a function of time, for crossingTime.
using LevelAt = std::function<double(double time)>;
LevelAt rmsAt(const WaveData& wave, double window);
LevelAt toneAt(const WaveData& wave, double frequency, double window);

enum class Crossing { Rising, Falling };
// First time on the grid from, from + step, ... before `to` at which the level
// is above (Rising) or below (Falling) the threshold; -1 when it never is.
double crossingTime(const LevelAt& level, double threshold, double from, double to, double step,
                    Crossing direction = Crossing::Rising);

struct Segment {
    double start = 0.0;
    double end = 0.0;
};
// Stretches where the RMS over consecutive windows stays above the threshold.
std::vector<Segment> segmentsAbove(const WaveData& wave, double threshold, double window);
