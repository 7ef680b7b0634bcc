// The capture rig itself: OpenAL Soft's loopback output measured, and wave
// files written and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/AudioFixture.h"
#include "support/WaveFile.h"

using namespace std::chrono_literals;

namespace {

// playBuffer renders `delay` before alSourcePlay, so the sound's first frame in the capture lies
// exactly `delay` in.
class WaveCapture : public AudioFixture {
protected:
    // Renders `delay`, plays `samples` once on a fresh source, renders `tail`.
    void playBuffer(const std::vector<short>& samples, ALenum format, int rate, std::chrono::milliseconds delay,
                    std::chrono::milliseconds tail) {
        ALuint buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes. For a stereo format the samples are interleaved, so the frame
        // count is half the sample count.
        alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(short)), rate);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // Any OpenAL error while setting up the buffer or source stops the test before anything is
        // rendered.
        ASSERT_EQ(alGetError(), AL_NO_ERROR);
        render(delay);
        alSourcePlay(source);
        render(tail);
        // The source goes first because OpenAL refuses to delete a buffer that is still attached
        // to a source.
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
    }
};

}  // namespace

TEST_F(WaveCapture, ToneIsMeasuredBackAtItsFrequencyAndTime) {
    ASSERT_TRUE(startCapture());
    // Half a second at 44100 Hz is 22050 mono samples.
    const std::vector<short> tone = toneSamples(440.0, 0.5, 44100, 0.5f);
    playBuffer(tone, AL_FORMAT_MONO16, 44100, 250ms, 700ms);
    stopCapture();

    const WaveData& wave = captured();
    ASSERT_EQ(wave.channels, 2);
    ASSERT_EQ(wave.sampleRate, kSampleRate);
    // 41895 frames is 0.95 s x 44100: the 250 ms delay plus the 700 ms tail.
    EXPECT_EQ(wave.frames(), 41895u) << "exactly the 950 ms rendered";
    // RMS is taken over 5 ms windows, and the first rise above 0.05 is searched for in 5 ms steps.
    const double onset = crossingTime(rmsAt(wave, 0.005), 0.05, 0.0, wave.duration(), 0.005);
    ASSERT_GT(onset, 0.0) << "the tone never appeared";
    // Played after 250 ms were rendered: it starts on that frame, found
    // within the 5 ms measuring step.
    EXPECT_NEAR(onset, 0.25, 0.0051);
    EXPECT_LT(rmsLevel(wave, 0.0, 0.25), 1e-6) << "silence before the tone";

    EXPECT_NEAR(dominantFrequency(wave, 0.35, 0.3), 440.0, 2.0);
    // A centred mono source reaches both speakers equally.
    const std::vector<double> levels = channelLevels(wave, 0.35, 0.3);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_GT(levels[0], 0.1);
    EXPECT_NEAR(levels[0], levels[1], 0.02 * levels[0]);
    // The 660 Hz level must stay under 1% of the 440 Hz level, so the tone measures as a single
    // frequency.
    EXPECT_LT(toneLevel(wave, 660.0, 0.35, 0.3), 0.01 * toneLevel(wave, 440.0, 0.35, 0.3));

    // The search starts 0.1 s after the onset so that the rise is skipped. The end is expected at
    // 0.25 + 0.5 = 0.75 s.
    const double end = crossingTime(rmsAt(wave, 0.005), 0.01, onset + 0.1, wave.duration(), 0.005, Crossing::Falling);
    EXPECT_NEAR(end, 0.75, 0.0051) << "the tone lasts as long as its buffer";
}

TEST_F(WaveCapture, StereoBufferKeepsItsSides) {
    ASSERT_TRUE(startCapture());
    // A stereo tone with a right amplitude of 0 sounds on the left channel only.
    const std::vector<short> leftOnly = toneSamples(660.0, 0.4, 44100, 0.5f, 2, 0.0f);
    playBuffer(leftOnly, AL_FORMAT_STEREO16, 44100, 100ms, 500ms);
    stopCapture();

    const std::vector<double> levels = channelLevels(captured(), 0.15, 0.25);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_GT(levels[0], 0.1);
    EXPECT_LT(levels[1], 0.1 * levels[0]);
}

TEST_F(WaveCapture, RendersAddUpToTheirTotalTime) {
    ASSERT_TRUE(startCapture());
    // 44.1 frames a millisecond: single renders of 7 ms round, the total may not drift.
    for (int i = 0; i < 10; ++i) render(7ms);
    // 70 ms x 44.1 = 3087 frames. Rounding each 7 ms render on its own, 308.7 to 309, would give
    // 3090.
    EXPECT_EQ(captured().frames(), 3087u);
}

namespace {

// Builds a canonical WAVE image: a 12-byte RIFF header, an 8-byte fmt header with a 16-byte body,
// then the data chunk. Block align lands at offset 32, the data size at 40 and the samples at 44.
std::vector<unsigned char> waveBytes(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                     const std::vector<unsigned char>& data, bool dataFirst = false) {
    std::vector<unsigned char> out;
    auto put = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    put("RIFF", 4);
    // A placeholder for the RIFF size, patched once the total length is known.
    u32(0);
    put("WAVE", 4);
    auto fmt = [&] {
        put("fmt ", 4);
        u32(16);
        u16(tag);
        u16(channels);
        u32(rate);
        // The byte rate is rate x channels x bits / 8, for example 8000 x 2 x 16 / 8 = 32000, with
        // a block align of 4.
        u32(rate * channels * bits / 8);
        u16(static_cast<uint16_t>(channels * bits / 8));
        u16(bits);
    };
    auto dat = [&] {
        put("data", 4);
        u32(static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    };
    // dataFirst puts the data chunk ahead of fmt, for the "data before fmt" case.
    if (dataFirst) dat(), fmt();
    else fmt(), dat();
    const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

}  // namespace

TEST(WaveFile, ReadsSixteenBitSamples) {
    // Two stereo frames: (0.5, -0.5), (-1, 0).
    const std::vector<unsigned char> data = {0x00, 0x40, 0x00, 0xC0, 0x00, 0x80, 0x00, 0x00};
    const auto wave = parseWave(waveBytes(1, 2, 8000, 16, data));
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, 8000);
    ASSERT_EQ(wave->frames(), 2u);
    EXPECT_FLOAT_EQ(wave->at(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(wave->at(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(wave->at(1, 0), -1.0f);
}

TEST(WaveFile, RejectsDamagedHeaders) {
    const std::vector<unsigned char> data(16, 0);
    std::vector<unsigned char> notRiff = waveBytes(1, 2, 8000, 16, data);
    notRiff[0] = 'X';
    std::vector<unsigned char> cutInFmt = waveBytes(1, 2, 8000, 16, data);
    // 24 bytes keep only 4 bytes of the 16-byte fmt body.
    cutInFmt.resize(24);
    std::vector<unsigned char> badAlign = waveBytes(1, 2, 8000, 16, data);
    // 3 disagrees with channels x bits / 8 = 4.
    badAlign[32] = 3;  // block align
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"cut inside fmt", cutInFmt},
        {"compressed format", waveBytes(2, 2, 8000, 16, data)},
        {"no channels", waveBytes(1, 0, 8000, 16, data)},
        {"zero rate", waveBytes(1, 2, 0, 16, data)},
        {"odd sample size", waveBytes(1, 2, 8000, 12, data)},
        {"block align mismatch", badAlign},
        {"data before fmt", waveBytes(1, 2, 8000, 16, data, true)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseWave(c.bytes, &error).has_value()) << c.name;
        // Every rejection must also fill in the error text.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(WaveFile, UnfinalisedSizesFallBackToTheFileLength) {
    const std::vector<unsigned char> data = {0x00, 0x40, 0x00, 0xC0};
    std::vector<unsigned char> bytes = waveBytes(1, 2, 8000, 16, data);
    const uint32_t huge = 0xFFFFFFFFu;
    // Offset 40 is the data chunk's size. With it left at 0xFFFFFFFF, the parser must use the 4
    // bytes actually present: one 16-bit stereo frame.
    std::memcpy(bytes.data() + 40, &huge, 4);  // data chunk size never written back
    const auto wave = parseWave(bytes);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->frames(), 1u);
}

TEST(WaveFile, WrittenSamplesReadBackUnchanged) {
    WaveData wave;
    wave.channels = 2;
    wave.sampleRate = 44100;
    wave.samples = {0.0f, -1.0f, 0.25f, 1.0f, -0.123456f, 1.5f};  // floats keep even over-range values
    // The process id keeps the names of parallel test runs apart.
    const std::string path = ::testing::TempDir() + "valkor-wave-" + std::to_string(getpid()) + ".wav";
    ASSERT_TRUE(writeWaveFile(path, wave));
    std::string error;
    const auto back = readWaveFile(path, &error);
    std::remove(path.c_str());
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 44100);
    // Exact equality: samples written as floats must read back bit for bit.
    EXPECT_EQ(back->samples, wave.samples);
}
