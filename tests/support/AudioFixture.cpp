#include "support/AudioFixture.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

fs::path processDir;

fs::path makeTempDir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

fs::path captureLink() { return processDir / "capture.wav"; }

void removeProcessDir() {
    std::error_code ignored;
    if (!processDir.empty()) fs::remove_all(processDir, ignored);
}

}  // namespace

void AudioFixture::prepareWaveOutput() {
    static std::once_flag once;
    std::call_once(once, [] {
        processDir = makeTempDir("valkor-openal");
        if (processDir.empty()) return;
        const fs::path conf = processDir / "alsoft.conf";
        std::ofstream out(conf);
        out << "[general]\n"
               "drivers=wave\n"
               "channels=stereo\n"
               "sample-type=float32\n"
               "frequency="
            << kSampleRate
            << "\n"
               "period_size=441\n"
               "hrtf=false\n"
               "stereo-mode=speakers\n"
               "output-limiter=false\n"
               "[wave]\n"
               "file="
            << captureLink().string() << "\n";
        out.close();
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        std::atexit(removeProcessDir);
    });
}

void AudioFixture::SetUp() {
    prepareWaveOutput();
    ASSERT_FALSE(processDir.empty()) << "cannot make a temporary folder";
    dir = makeTempDir("valkor-audio-test");
    ASSERT_FALSE(dir.empty()) << "cannot make a temporary folder";
    capturePath = dir / "capture.wav";
    std::error_code ec;
    fs::remove(captureLink(), ec);
    fs::create_symlink(capturePath, captureLink(), ec);
    ASSERT_FALSE(ec) << "cannot link the capture file: " << ec.message();
    previousDir_ = fs::current_path();
    fs::current_path(dir);
}

void AudioFixture::TearDown() {
    stopCapture();
    std::error_code ec;
    if (!previousDir_.empty()) fs::current_path(previousDir_, ec);
    if (HasFailure()) {
        std::cerr << "audio test folder kept: " << dir << "\n";
    } else if (!dir.empty()) {
        fs::remove_all(dir, ec);
    }
}

bool AudioFixture::startCapture() {
    if (device_ != nullptr) return true;
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) return false;
    context_ = alcCreateContext(device_, nullptr);
    if (context_ == nullptr || alcMakeContextCurrent(context_) != ALC_TRUE) {
        stopCapture();
        return false;
    }
    return true;
}

void AudioFixture::stopCapture() {
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_ != nullptr) alcCloseDevice(device_);
    device_ = nullptr;
}

WaveData AudioFixture::readCapture() {
    std::string error;
    std::optional<WaveData> wave = readWaveFile(capturePath.string(), &error);
    if (!wave) {
        ADD_FAILURE() << "capture " << capturePath << " unreadable: " << error;
        return {};
    }
    EXPECT_EQ(wave->sampleRate, kSampleRate);
    EXPECT_EQ(wave->channels, 2);
    return *wave;
}

std::vector<short> toneSamples(double frequency, double seconds, int sampleRate, float amplitude, int channels,
                               float rightAmplitude) {
    if (rightAmplitude < 0.0f) rightAmplitude = amplitude;
    const auto frames = static_cast<size_t>(std::lround(seconds * sampleRate));
    std::vector<short> out;
    out.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * 3.14159265358979323846 * frequency * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            const float a = c == 1 ? rightAmplitude : amplitude;
            out.push_back(static_cast<short>(std::lround(32767.0 * a * s)));
        }
    }
    return out;
}

void sleepUntilTick(std::chrono::steady_clock::time_point start, int n) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(30) * n);
}
