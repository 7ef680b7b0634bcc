#pragma once
// OpenAL Soft's loopback device mixes only when asked to, so a capture holds
// exactly the stretch of output its owner rendered, however slowly or
// unevenly the process runs: a sound started after rendering 250 ms begins
// at 0.25 s in the capture. The format is 44.1 kHz stereo float.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <vector>

#include "support/WaveFile.h"

class LoopbackCapture {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // alcCreateContext's attributes for the device, zero-terminated: the
    // capture format, no HRTF and no output limiter.
    static const std::vector<ALCint>& contextAttributes();

    // Opens a loopback device that renders the capture format and renders
    // from it from now on; nullptr, with a test failure saying why, when it
    // cannot. The caller closes the device, and calls forgetDevice when it
    // does so before the next open.
    ALCdevice* openDevice();
    void forgetDevice() { device_ = nullptr; }
    bool hasDevice() const { return device_ != nullptr; }

    // Mixes the next `length` of output onto the capture. Frame counts come
    // from the running total, so lengths add up without rounding drift.
    void render(std::chrono::milliseconds length);
    std::chrono::milliseconds rendered() const { return rendered_; }

    const WaveData& wave() const { return wave_; }

private:
    ALCdevice* device_ = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    std::chrono::milliseconds rendered_{0};
    WaveData wave_{kChannels, kSampleRate, {}};
};
