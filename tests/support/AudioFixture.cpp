/*
 * Supports audio tests with OpenAL Soft. A per-process setup, run once, writes a configuration
 * file into a temporary folder and points ALSOFT_CONF at it. Each test then gets a fresh temporary
 * folder as its working directory. startCapture and stopCapture open and close the fixture's own
 * loopback device and context, and TearDown also calls stopCapture. toneSamples builds sine
 * signals as signed 16-bit samples.
 */
#include "support/AudioFixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Shared by every test in the process: set once by prepareOpenAl and removed at exit.
fs::path processDir;

fs::path makeTempDir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, so the string then holds the created path; an empty
    // path signals failure.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

void removeProcessDir() {
    std::error_code ignored;
    if (!processDir.empty()) fs::remove_all(processDir, ignored);
}

}  // namespace

void AudioFixture::prepareOpenAl() {
    static std::once_flag once;
    // call_once writes the file and sets the environment a single time, however many tests call
    // this.
    std::call_once(once, [] {
        processDir = makeTempDir("valkor-openal");
        if (processDir.empty()) return;
        const fs::path conf = processDir / "alsoft.conf";
        // Only loopback devices are used, so the null driver spares probing
        // sound servers; the mixing options keep a user's settings out of the
        // measurements.
        std::ofstream(conf) << "[general]\n"
                               "drivers=null\n"
                               "hrtf=false\n"
                               "stereo-mode=speakers\n"
                               "stereo-encoding=panpot\n"
                               "output-limiter=false\n";
        // ALSOFT_DRIVERS is unset so a driver list from the environment cannot take the place of
        // the one in the file.
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        // Removal is registered only once the folder exists; when it could not be made, SetUp
        // fails instead.
        std::atexit(removeProcessDir);
    });
}

void AudioFixture::SetUp() {
    prepareOpenAl();
    ASSERT_FALSE(processDir.empty()) << "cannot make a temporary folder";
    dir = makeTempDir("valkor-audio-test");
    ASSERT_FALSE(dir.empty()) << "cannot make a temporary folder";
    // The old working directory is saved so TearDown can move back to it before removing the
    // folder.
    previousDir_ = fs::current_path();
    fs::current_path(dir);
}

void AudioFixture::TearDown() {
    stopCapture();
    std::error_code ec;
    if (!previousDir_.empty()) fs::current_path(previousDir_, ec);
    if (HasFailure()) {
        std::cerr << "audio test folder kept: " << dir << "\n";
        if (captured().frames() > 0 && !dir.empty()) {
            const fs::path wav = dir / "capture.wav";
            if (writeWaveFile(wav.string(), captured())) std::cerr << "what was rendered: " << wav << "\n";
        }
    } else if (!dir.empty()) {
        fs::remove_all(dir, ec);
    }
}

bool AudioFixture::startCapture() {
    // With a device already open, a second call returns true and leaves that device as it is.
    if (device_ != nullptr) return true;
    device_ = capture.openDevice();
    if (device_ == nullptr) return false;
    context_ = alcCreateContext(device_, LoopbackCapture::contextAttributes().data());
    if (context_ == nullptr || alcMakeContextCurrent(context_) != ALC_TRUE) {
        ADD_FAILURE() << "cannot make a context on the loopback device";
        // stopCapture undoes the half-made state and closes the device that did open.
        stopCapture();
        return false;
    }
    return true;
}

void AudioFixture::stopCapture() {
    if (context_ != nullptr) {
        // The context is taken off current and destroyed before its device is closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
        capture.forgetDevice();
    }
    device_ = nullptr;
}

std::vector<short> toneSamples(double frequency, double seconds, int sampleRate, float amplitude, int channels,
                               float rightAmplitude) {
    // A negative rightAmplitude means the right channel uses amplitude; the header's default of -1
    // gives this case.
    if (rightAmplitude < 0.0f) rightAmplitude = amplitude;
    // Example: 0.5 s at 44100 Hz gives 22050 frames, which is 44100 samples with two channels.
    const auto frames = static_cast<size_t>(std::lround(seconds * sampleRate));
    std::vector<short> out;
    out.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * 3.14159265358979323846 * frequency * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            // Channel 1 is the right one; channel 0 and any channel after 1 use amplitude.
            const float a = c == 1 ? rightAmplitude : amplitude;
            // Scaling by 32767 makes amplitude 1.0 peak at 32767, the top of the short range.
            out.push_back(static_cast<short>(std::lround(32767.0 * a * s)));
        }
    }
    return out;
}
