#pragma once
// Captures what OpenAL Soft plays, so tests can measure the real output. The
// output goes to a loopback device that mixes only when the test renders, so
// time in the capture is exactly the time the test advanced, whatever else
// runs on the machine. OpenAL Soft reads its configuration once per process:
// use the fixture before anything in the process touches OpenAL.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "support/LoopbackCapture.h"
#include "support/WaveFile.h"

class AudioFixture : public ::testing::Test {
public:
    static constexpr int kSampleRate = LoopbackCapture::kSampleRate;

    // Points OpenAL Soft at a configuration of the process's own (ALSOFT_CONF)
    // that brings up no real output and fixes the mixing options. Idempotent.
    static void prepareOpenAl();

protected:
    // A fresh folder that is also the working directory during the test.
    void SetUp() override;
    // Closes the fixture's own device, restores the working directory and
    // removes the folder. When the test failed the folder is kept and named,
    // with the capture in it as capture.wav.
    void TearDown() override;

    // Opens a loopback device and context of the fixture's own, for tests
    // that drive OpenAL directly.
    bool startCapture();
    void stopCapture();
    // Mixes the next `length` of output onto the capture.
    void render(std::chrono::milliseconds length) { capture.render(length); }
    // Everything rendered so far.
    const WaveData& captured() const { return capture.wave(); }

    std::filesystem::path dir;  // this test's folder
    LoopbackCapture capture;

private:
    std::filesystem::path previousDir_;
    ALCdevice* device_ = nullptr;  // only the fixture's own, never one a system under test opened
    ALCcontext* context_ = nullptr;
};

// A sine tone as signed 16-bit samples; stereo frames put `rightAmplitude`
// in the right channel. Amplitudes are full-scale fractions.
std::vector<short> toneSamples(double frequency, double seconds, int sampleRate, float amplitude, int channels = 1,
                               float rightAmplitude = -1.0f);
