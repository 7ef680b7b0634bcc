// Decoding whole Ogg Vorbis files, good and bad, without a device.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "ToneOgg.h"
#include "audio/OggDecoder.h"
#include "audio/SoundCatalogue.h"
#include "support/WaveFile.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder and removes it afterwards.
class OggDecode : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "valkor-ogg-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the buffer in place and returns null on failure, so dir
        // holds the name of the created folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing from TearDown.
        fs::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// Reads the decoded bytes as little-endian signed 16-bit samples scaled by 1/32768: the bytes
// 0x00, 0x80 give -32768, which is -1.0. An odd last byte is dropped.
WaveData asWave(const PcmSound& pcm) {
    WaveData w;
    w.channels = pcm.channels;
    w.sampleRate = static_cast<int>(pcm.sampleRate);
    for (size_t i = 0; i + 1 < pcm.data.size(); i += 2) {
        const auto v = static_cast<int16_t>(static_cast<uint8_t>(pcm.data[i]) | (static_cast<uint8_t>(pcm.data[i + 1]) << 8));
        w.samples.push_back(v / 32768.0f);
    }
    return w;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(OggDecode, MonoAndStereoDecodeWhole) {
    ASSERT_TRUE(writeToneOgg(path("mono.ogg"), {440.0, 0.5, 0.5f, 1, -1.0f, 22050}));
    ASSERT_TRUE(writeToneOgg(path("stereo.ogg"), {660.0, 0.25, 0.5f, 2, 0.0f, 44100}));

    const auto mono = decodeOggFile(path("mono.ogg"));
    ASSERT_TRUE(mono.has_value());
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 22050);
    // 11025 frames is half a second at 22050 Hz; the stereo file's quarter second at 44100 Hz
    // gives the same count.
    EXPECT_EQ(mono->frames(), 11025u);
    const WaveData m = asWave(*mono);
    EXPECT_NEAR(dominantFrequency(m, 0.1, 0.3), 440.0, 2.0);
    EXPECT_NEAR(toneLevel(m, 440.0, 0.1, 0.3), 0.5, 0.05);

    const auto stereo = decodeOggFile(path("stereo.ogg"));
    ASSERT_TRUE(stereo.has_value());
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->frames(), 11025u);
    const std::vector<double> levels = channelLevels(asWave(*stereo), 0.05, 0.15);
    // The stereo tone must sit in the first channel, with the second almost silent.
    EXPECT_GT(levels[0], 0.3);
    EXPECT_LT(levels[1], 0.02);
}

TEST_F(OggDecode, BadFilesGiveNothing) {
    ASSERT_TRUE(writeToneOgg(path("good.ogg"), {440.0, 0.5, 0.5f, 1, -1.0f, 22050}));
    std::ifstream in(path("good.ogg"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeBytes(path("empty.ogg"), "");
    writeBytes(path("text.ogg"), "this is not a sound\n");
    // A good file cut after 200 bytes.
    writeBytes(path("headers-only.ogg"), good.substr(0, 200));
    // A well-formed three-channel file must be refused as well.
    ASSERT_TRUE(writeToneOgg(path("surround.ogg"), {440.0, 0.2, 0.5f, 3, -1.0f, 22050}));

    for (const char* name : {"missing.ogg", "empty.ogg", "text.ogg", "headers-only.ogg", "surround.ogg"})
        EXPECT_FALSE(decodeOggFile(path(name)).has_value()) << name;
    // Passing a folder must also give nothing.
    EXPECT_FALSE(decodeOggFile(dir.string()).has_value()) << "a folder";
}

TEST_F(OggDecode, DamagedStreamsNeverCrash) {
    // Long enough to span several pages.
    ASSERT_TRUE(writeToneOgg(path("good.ogg"), {440.0, 8.0, 0.5f, 1, -1.0f, 22050}));
    std::ifstream in(path("good.ogg"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Cut short: the pages before the cut still play.
    writeBytes(path("cut.ogg"), good.substr(0, good.size() * 6 / 10));
    const auto cut = decodeOggFile(path("cut.ogg"));
    ASSERT_TRUE(cut.has_value());
    EXPECT_GT(cut->frames(), 22050u);
    EXPECT_LT(cut->frames(), 8u * 22050u);

    // Bytes overwritten through the audio pages: whatever comes out is whole frames.
    for (size_t stride : {97u, 401u, 1999u}) {
        std::string bad = good;
        // Each pass XORs one byte with 0x5A every stride bytes from the first quarter on, so the
        // three strides damage the stream more or less densely.
        for (size_t i = good.size() / 4; i < bad.size(); i += stride) bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        writeBytes(path("bad.ogg"), bad);
        const auto pcm = decodeOggFile(path("bad.ogg"));
        // The decoder may refuse the file; the test only demands that it does not crash and that
        // the byte count is even.
        if (pcm) {
            EXPECT_EQ(pcm->data.size() % 2u, 0u);
        }
    }
}

TEST(SoundCatalogue, TablesMatchTheirLines) {
    using namespace sound;
    EXPECT_STREQ(kVoiceFiles[0], "kyvra_success1.ogg");
    EXPECT_STREQ(kVoiceFiles[20], "spacetrash1.ogg");
    EXPECT_STREQ(kVoiceFiles[21], "spacetrash1.ogg");
    EXPECT_EQ(kVoiceFiles[30], nullptr);
    EXPECT_EQ(kVoiceFiles[31], nullptr);
    EXPECT_STREQ(kVoiceFiles[46], "missilemiss2.ogg");
    EXPECT_STREQ(kVoiceFiles[47], "DEATH1.ogg");
    EXPECT_STREQ(kVoiceFiles[60], "PAIN6.ogg");
    for (int line = 0; line < kVoiceLineCount; ++line)
        if (line != 30 && line != 31) {
            EXPECT_NE(kVoiceFiles[line], nullptr) << line;
        }

    // Each pair is a line and its expected channel, taken on each side of the channel boundaries;
    // 500 still maps to channel 4, and -1 maps to -1.
    const int channelOf[][2] = {{0, 0}, {5, 0}, {6, 1}, {8, 1}, {9, 2}, {46, 2}, {47, 3}, {60, 3}, {61, 4}, {500, 4}, {-1, -1}};
    for (const auto& c : channelOf) EXPECT_EQ(voiceChannel(c[0]), c[1]) << c[0];

    EXPECT_STREQ(kEffects[2].file, "Sounds/Plinq Engine Loop.ogg");
    EXPECT_TRUE(kEffects[2].looping);
    EXPECT_FALSE(kEffects[3].ownSource);
    EXPECT_EQ(kEffects[8].file, nullptr);
    EXPECT_STREQ(kEffects[18].file, "Sounds/pickup_01.ogg");
}
