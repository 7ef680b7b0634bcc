// The generated content in the game folder: every sound the sound bank
// names decodes through the game's own decoder, sounds like its kind (length,
// level, clean ends), music loops without a jump, and the fonts hold every
// printable character at sizes the game's layouts fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/OggDecoder.h"
#include "audio/SoundCatalogue.h"
#include "render/GlfFile.h"
#include "space/MissionFile.h"
#include "space/SolarSystem.h"

#include "InGameFolder.h"

namespace {

// One channel of a decoded sound, scaled to -1..1.
struct Channel {
    std::vector<float> samples;
    long rate = 0;
    double seconds() const { return rate > 0 ? double(samples.size()) / double(rate) : 0.0; }
};

struct Decoded {
    int channels = 0;
    std::vector<Channel> parts;
};

bool decode(const std::filesystem::path& path, Decoded& out) {
    const std::optional<PcmSound> pcm = decodeOggFile(path.string());
    if (!pcm) return false;
    out.channels = pcm->channels;
    out.parts.assign(size_t(pcm->channels), Channel{});
    const size_t frames = pcm->frames();
    for (int c = 0; c < pcm->channels; ++c) {
        Channel& ch = out.parts[size_t(c)];
        ch.rate = pcm->sampleRate;
        ch.samples.resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            int16_t v;
            std::memcpy(&v, &pcm->data[(i * size_t(pcm->channels) + size_t(c)) * 2], 2);
            ch.samples[i] = float(v) / 32768.0f;
        }
    }
    return frames > 0;
}

float rms(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    if (from >= to) return 0.0f;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return float(std::sqrt(sum / double(to - from)));
}

float peak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// The step from the last sample back to the first, against the 99th
// percentile of ordinary sample-to-sample steps: at most about 1 means the
// loop's seam is no louder than the music itself.
float seamJump(const std::vector<float>& x) {
    std::vector<float> steps;
    for (size_t i = 0; i + 1 < x.size(); i += 3) steps.push_back(std::fabs(x[i + 1] - x[i]));
    if (steps.empty()) return 0.0f;
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    return typical > 0 ? std::fabs(x.front() - x.back()) / typical : 0.0f;
}

struct EffectExpectation {
    int entry;
    double minSeconds, maxSeconds;
    float maxPeak;  // quiet interface sounds stay soft
};

// What each effect must be like to be recognised for what it is.
const EffectExpectation kEffectExpectations[] = {
    {0, 0.03, 0.15, 0.4f},  {1, 0.03, 0.15, 0.4f},  // menu ticks: short and soft
    {2, 1.0, 4.0, 1.0f},                            // engine loop
    {3, 0.1, 0.6, 1.0f},    {4, 0.1, 0.6, 1.0f},    {5, 0.1, 0.8, 1.0f},  // lasers: short zaps
    {6, 0.2, 1.2, 1.0f},    {7, 0.2, 1.0, 1.0f},    // hull and shield hits
    {11, 0.5, 3.0, 1.0f},                           // metal impact
    {12, 1.0, 4.0, 1.0f},   {13, 3.0, 8.0, 1.0f},   // small and station explosions
    {14, 0.1, 1.0, 1.0f},   {15, 0.1, 1.0, 1.0f},   // hand guns
    {16, 0.05, 0.3, 0.7f},                          // lock tone: a short beep
    {17, 1.0, 4.0, 1.0f},   {18, 0.1, 0.8, 0.8f},   // missile launch, pickup
};

}  // namespace

TEST(ContentFilesTest, EveryEffectOfTheSoundBankDecodesAndFitsItsUse) {
    for (const EffectExpectation& e : kEffectExpectations) {
        const char* file = sound::kEffects[e.entry].file;
        ASSERT_NE(file, nullptr) << "entry " << e.entry;
        Decoded sound;
        ASSERT_TRUE(decode(kGame / file, sound)) << file;
        EXPECT_EQ(sound.channels, 1) << file;
        const Channel& ch = sound.parts[0];
        EXPECT_TRUE(ch.rate == 44100 || ch.rate == 22050) << file;
        EXPECT_GE(ch.seconds(), e.minSeconds) << file;
        EXPECT_LE(ch.seconds(), e.maxSeconds) << file;
        EXPECT_GT(rms(ch.samples), 0.01f) << file << " is silent";
        EXPECT_LE(peak(ch.samples), e.maxPeak) << file;
        if (sound::kEffects[e.entry].looping) {
            EXPECT_LT(seamJump(ch.samples), 1.5f) << file << " clicks where it loops";
        } else {
            // One-shots start and end at rest, so playing them never clicks.
            EXPECT_LT(std::fabs(ch.samples.front()), 0.05f) << file;
            EXPECT_LT(std::fabs(ch.samples.back()), 0.05f) << file;
        }
    }
    // The entries without a file stay without one.
    for (int entry : {8, 9, 10}) EXPECT_EQ(sound::kEffects[entry].file, nullptr);
}

TEST(ContentFilesTest, BigExplosionsOutlastSmallOnesAndLasers) {
    auto seconds = [](int entry) {
        Decoded sound;
        return decode(kGame / sound::kEffects[entry].file, sound) ? sound.parts[0].seconds() : 0.0;
    };
    EXPECT_GT(seconds(13), seconds(12));
    EXPECT_GT(seconds(12), seconds(3));
    EXPECT_GT(seconds(12), seconds(4));
}

TEST(ContentFilesTest, EveryVoiceLineIsSpeech) {
    for (int line = 0; line < sound::kVoiceLineCount; ++line) {
        const char* name = sound::kVoiceFiles[line];
        if (name == nullptr) continue;
        Decoded voice;
        ASSERT_TRUE(decode(kGame / "Sounds" / name, voice)) << name;
        EXPECT_EQ(voice.channels, 1) << name;
        const Channel& ch = voice.parts[0];
        EXPECT_GE(ch.seconds(), 0.15) << name;
        EXPECT_LE(ch.seconds(), 8.0) << name;
        EXPECT_GT(rms(ch.samples), 0.02f) << name << " is silent";
        EXPECT_LT(std::fabs(ch.samples.back()), 0.05f) << name << " ends with a click";
    }
}

// The value of "commanderVoice:" is the sound file's path in the game folder.
TEST(ContentFilesTest, EveryCommanderVoiceALevelNamesExists) {
    int named = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kGame / "Levels")) {
        if (entry.path().extension() != ".txt") continue;
        SolarSystem level;
        readMission(entry.path().string(), level);
        const std::string& voice = level.commanderVoice;
        if (voice.size() <= 3) continue;
        ++named;
        const std::filesystem::path path = kGame / voice;
        Decoded sound;
        ASSERT_TRUE(decode(path, sound)) << entry.path().filename() << " names " << voice;
        EXPECT_GT(rms(sound.parts[0].samples), 0.02f) << path;
    }
    EXPECT_GE(named, 1) << "the opening level has a commander voice";
}

TEST(ContentFilesTest, MusicTracksAreLongDistinctSeamlessLoops) {
    std::vector<std::string> tracks = {sound::kStartupMusic, sound::kMapMusic};
    for (const char* t : sound::kMissionMusic) tracks.push_back(t);
    std::map<std::string, Decoded> decoded;
    for (const std::string& track : tracks) {
        Decoded& music = decoded[track];
        ASSERT_TRUE(decode(kGame / track, music)) << track;
        ASSERT_EQ(music.channels, 2) << track;
        const Channel& left = music.parts[0];
        EXPECT_EQ(left.rate, 44100) << track;
        EXPECT_GE(left.seconds(), 60.0) << track;
        EXPECT_LE(left.seconds(), 180.0) << track;
        // Music throughout: no ten-second stretch falls silent.
        const size_t window = size_t(left.rate) * 10;
        for (size_t at = 0; at + window <= left.samples.size(); at += window)
            EXPECT_GT(rms(left.samples, at, at + window), 0.02f) << track << " is silent from " << at / size_t(left.rate) << " s";
        for (const Channel& ch : music.parts) EXPECT_LT(seamJump(ch.samples), 1.5f) << track << " jumps where it loops";
    }
    // No two names hold the same music: compare their opening ten seconds.
    for (size_t a = 0; a < tracks.size(); ++a)
        for (size_t b = a + 1; b < tracks.size(); ++b) {
            const std::vector<float>& x = decoded[tracks[a]].parts[0].samples;
            const std::vector<float>& y = decoded[tracks[b]].parts[0].samples;
            const size_t n = std::min({x.size(), y.size(), size_t(441000)});
            double diff = 0, energy = 0;
            for (size_t i = 0; i < n; ++i) {
                diff += std::fabs(x[i] - y[i]);
                energy += std::fabs(x[i]) + std::fabs(y[i]);
            }
            EXPECT_GT(diff, 0.5 * energy) << tracks[a] << " and " << tracks[b] << " sound alike";
        }
}

namespace {

float textWidth(const GlfData& font, const std::string& text) {
    float width = 0;
    for (char c : text) width += font.glyphs[size_t(c - font.firstChar)].advance;
    return width;
}

}  // namespace

TEST(ContentFilesTest, FontsInkEveryPrintableCharacter) {
    for (const char* name : {"Promethian.glf", "whiterabbit"}) {
        GlfData font;
        ASSERT_TRUE(readGlfFile((kGame / "Textures" / name).string(), font)) << name;
        ASSERT_LE(font.firstChar, ' ');
        ASSERT_GE(font.lastChar, '~');
        for (int c = ' '; c <= '~'; ++c) {
            const Glyph& g = font.glyphs[size_t(c - font.firstChar)];
            EXPECT_GT(g.advance, 0.2f) << name << " '" << char(c) << "'";
            EXPECT_GT(g.height, 0.5f) << name << " '" << char(c) << "'";
            ASSERT_LT(g.texLeft, g.texRight);
            ASSERT_LT(g.texTop, g.texBottom);
            const int x0 = int(g.texLeft * float(font.textureWidth)), x1 = int(g.texRight * float(font.textureWidth));
            const int y0 = int(g.texTop * float(font.textureHeight)), y1 = int(g.texBottom * float(font.textureHeight));
            int inked = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) inked += font.image[(size_t(y) * size_t(font.textureWidth) + size_t(x)) * 2 + 1] > 128;
            if (c == ' ')
                EXPECT_EQ(inked, 0) << name << ": the space is not blank";
            else
                EXPECT_GT(inked, 3) << name << " '" << char(c) << "' has no ink";
        }
    }
}

// The mission-end panel frames its words in boxes measured in title-font
// units (1.3 units tall; "Continue" in 8.2, "Exit" in 3.9, the difficulty
// name in 8.9), and menu captions are centred on n / 95 of the window width
// for n characters drawn at 18 / 650 of its height: about one unit each.
TEST(ContentFilesTest, FontSizesFitTheGameLayouts) {
    GlfData title, text;
    ASSERT_TRUE(readGlfFile((kGame / "Textures/Promethian.glf").string(), title));
    ASSERT_TRUE(readGlfFile((kGame / "Textures/whiterabbit").string(), text));
    EXPECT_LE(title.glyphs[0].height, 1.3f);
    EXPECT_LT(textWidth(title, "Continue"), 8.2f);
    EXPECT_LT(textWidth(title, "Exit"), 3.9f);
    EXPECT_LT(textWidth(title, "Difficulty:"), 10.2f);
    for (const char* level : {"Rookie", "Veteran", "Ace"}) EXPECT_LT(textWidth(title, level), 8.9f) << level;
    // In the first 850 x 650 window: 2 n W / 95 pixels = n advance 18 H / 650.
    const float centred = 2.0f * 850.0f / (95.0f * 18.0f);
    EXPECT_NEAR(textWidth(text, "Load Game") / 9.0f, centred, 0.1f);
}
