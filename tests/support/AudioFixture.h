#pragma once
// Captures what OpenAL Soft plays into a wave file, so tests can measure the
// real output. OpenAL Soft reads its configuration once per process, so the
// configuration (wave writer, 44.1 kHz stereo float) is written once into a
// process folder and names a fixed capture path there; each test re-points
// that path, a symbolic link, at a file in its own fresh folder. Use the
// fixture before anything in the process opens an OpenAL device.
//
// The wave writer renders in real time from the moment a device opens until
// it closes: keep captures short.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/WaveFile.h"

class AudioFixture : public ::testing::Test {
public:
    static constexpr int kSampleRate = 44100;  // of the capture

    // Points OpenAL Soft at the wave writer (ALSOFT_CONF). Idempotent.
    static void prepareWaveOutput();

protected:
    // A fresh folder that is also the working directory during the test, and
    // the capture aimed at a file in it.
    void SetUp() override;
    // Closes the fixture's own device, restores the working directory and
    // removes the folder (kept, and named, when the test failed).
    void TearDown() override;

    // Opens a device and context of the fixture's own, for tests that drive
    // OpenAL directly. Code that opens its own device captures the same way.
    bool startCapture();
    // Closes the fixture's device: the wave writer finalises the file.
    void stopCapture();
    // Reads the capture back; a missing or damaged file fails the test.
    WaveData readCapture();

    std::filesystem::path dir;          // this test's folder
    std::filesystem::path capturePath;  // the wave file of this test

private:
    std::filesystem::path previousDir_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};

// A sine tone as signed 16-bit samples; stereo frames put `rightAmplitude`
// in the right channel. Amplitudes are full-scale fractions.
std::vector<short> toneSamples(double frequency, double seconds, int sampleRate, float amplitude, int channels = 1,
                               float rightAmplitude = -1.0f);

// Sleeps until `start` + `n` x 30 ms, the game's tick.
void sleepUntilTick(std::chrono::steady_clock::time_point start, int n);
