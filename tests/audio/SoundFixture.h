#pragma once
// A SoundSystem playing on the fixture's loopback capture, in a fresh working
// folder where the tests write the .ogg files the system loads. Output exists
// only as far as the test renders it: render(300ms) is 300 ms of sound, and
// runTicks paces update() the way the game's 30 ms timer does.
#include <chrono>
#include <string>

#include "ToneOgg.h"
#include "audio/SoundSystem.h"
#include "support/AudioFixture.h"

class SoundFixture : public AudioFixture {
protected:
    static constexpr std::chrono::milliseconds kTick{30};  // the game's update interval

    void SetUp() override {
        AudioFixture::SetUp();
        sound.setAudioProblemReporter(
            [](const std::string&, const std::string& text) { ADD_FAILURE() << "unexpected report: " << text; });
        sound.setAudioOutput([this] { return capture.openDevice(); }, LoopbackCapture::contextAttributes());
    }

    // A sine tone file; a loop of whole periods when frequency x seconds is whole.
    static void tone(const std::string& path, double frequency, double seconds, float amplitude = 0.5f) {
        ASSERT_TRUE(writeToneOgg(path, {frequency, seconds, amplitude, 1, -1.0f, 22050})) << path;
    }

    // The next `length` of the system's output. The device belongs to the
    // system, so only while it is open.
    void render(std::chrono::milliseconds length) {
        ASSERT_TRUE(sound.isInitialised()) << "rendering without an open sound system";
        AudioFixture::render(length);
    }

    // `count` game ticks: 30 ms of output, then update.
    void runTicks(int count) {
        for (int n = 0; n < count; ++n) {
            render(kTick);
            sound.update();
        }
    }

    // Closes the system and returns everything it rendered.
    WaveData finish() {
        sound.closeAudio();
        capture.forgetDevice();
        return captured();
    }

    SoundSystem sound;
};

// First moment (in 5 ms steps, -1 for never) a tone measured over 40 ms
// windows rises above or falls below `threshold` after `from`. Tones closer
// than about 100 Hz blur into each other at this window.
inline constexpr double kToneWindow = 0.04;
inline double toneOnset(const WaveData& w, double frequency, double threshold = 0.02, double from = 0.0) {
    return crossingTime(toneAt(w, frequency, kToneWindow), threshold, from, w.duration(), 0.005);
}
inline double toneEnd(const WaveData& w, double frequency, double threshold, double from) {
    return crossingTime(toneAt(w, frequency, kToneWindow), threshold, from, w.duration(), 0.005,
                        Crossing::Falling);
}
// A window is placed by its start, so a tone that starts or stops outright at
// `t` is found by the window that first reaches past t: in [t - 40 ms, t].
inline void expectChangeAt(double found, double t, const char* what) {
    if (found < 0.0) {
        ADD_FAILURE() << what << " never came";
        return;
    }
    EXPECT_GE(found, t - kToneWindow - 1e-9) << what << " came early";
    EXPECT_LE(found, t + 1e-9) << what << " came late";
}
