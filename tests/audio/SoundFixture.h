#pragma once
// A SoundSystem rendering into the wave capture, in a fresh working folder
// where the tests write the .ogg files the system loads.
#include <chrono>
#include <string>

#include "ToneOgg.h"
#include "audio/SoundSystem.h"
#include "support/AudioFixture.h"

class SoundFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        sound.setAudioProblemReporter(
            [](const std::string&, const std::string& text) { ADD_FAILURE() << "unexpected report: " << text; });
    }

    // A sine tone file; a loop of whole periods when frequency x seconds is whole.
    static void tone(const std::string& path, double frequency, double seconds, float amplitude = 0.5f) {
        ASSERT_TRUE(writeToneOgg(path, {frequency, seconds, amplitude, 1, -1.0f, 22050})) << path;
    }

    // Calls update once per 30 ms tick, `count` times.
    void runTicks(int count) {
        const auto start = std::chrono::steady_clock::now();
        for (int n = 1; n <= count; ++n) {
            sleepUntilTick(start, n);
            sound.update();
        }
    }

    // Closes the device, which finalises the capture, and reads it back.
    WaveData finish() {
        sound.closeAudio();
        return readCapture();
    }

    SoundSystem sound;
};

// First moment (in 5 ms steps, -1 for never) a tone measured over 40 ms
// windows rises above or falls below `threshold` after `from`. Tones closer
// than about 100 Hz blur into each other at this window.
inline double toneOnset(const WaveData& w, double frequency, double threshold = 0.02, double from = 0.0) {
    return crossingTime(toneAt(w, frequency, 0.04), threshold, from, w.duration(), 0.005);
}
inline double toneEnd(const WaveData& w, double frequency, double threshold, double from) {
    return crossingTime(toneAt(w, frequency, 0.04), threshold, from, w.duration(), 0.005, Crossing::Falling);
}
