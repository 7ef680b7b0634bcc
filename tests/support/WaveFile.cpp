/*
 * Decodes RIFF wave bytes into interleaved float samples and measures them. parseWave walks the
 * chunk list, takes the format from the fmt chunk through readFormat, and converts the data chunk
 * sample by sample with sampleAt. writeWaveFile builds the whole file in memory, as 32-bit float,
 * before writing it. The measures share window(), which turns a start and length in seconds into a
 * clipped frame range. rmsLevel and toneLevel work on that range, channelLevels,
 * dominantFrequency, rmsAt and toneAt build on those two, and crossingTime and segmentsAbove scan
 * a level over time.
 */
#include "support/WaveFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Format tags as stored in the fmt chunk; the extensible tag defers to a sub-format that
// readFormat reads in its place.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr double kPi = 3.14159265358979323846;

// Little-endian reads built byte by byte, so they give the same result on any host and need no
// alignment; e.g. bytes 0x34 0x12 give 0x1234.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Fills error only when a pointer was given, and returns false so that callers can write return
// fail(...).
bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// After a successful readFormat, tag holds the resolved sample kind (PCM or float), never the
// extensible tag.
struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Reads the common 16-byte header: tag, channels, rate, then block align at offset 12 and bits at
// 14, skipping the byte rate at 8. It rejects anything sampleAt cannot decode. The block-align
// check ties the frame stride to channels times bytes per sample (e.g. 2 channels of 16 bits must
// give 4), which parseWave relies on when it steps through the data.
bool readFormat(const unsigned char* p, uint32_t size, Format& f, std::string* error) {
    if (size < 16) return fail(error, "fmt chunk too short");
    f.tag = le16(p);
    f.channels = le16(p + 2);
    f.rate = static_cast<int>(le32(p + 4));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    // An extensible header needs a 40-byte body; the tag that counts sits at offset 24 of it.
    if (f.tag == kFormatExtensible) {
        if (size < 40) return fail(error, "extensible fmt chunk too short");
        f.tag = le16(p + 24);  // first two bytes of the sub-format GUID
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat) return fail(error, "unsupported sample format");
    if (f.channels < 1 || f.channels > 8) return fail(error, "bad channel count");
    if (f.rate < 1 || f.rate > 384000) return fail(error, "bad sample rate");
    // Float data is accepted only at 32 bits, because sampleAt decodes float only in its 32-bit
    // branch.
    const bool bitsOk = f.tag == kFormatFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    if (!bitsOk) return fail(error, "unsupported sample size");
    if (f.blockAlign != f.channels * f.bits / 8) return fail(error, "block size does not match the format");
    return true;
}

// Converts one sample at p to the -1..1 scale. 8-bit data is unsigned around 128, while the wider
// sizes are signed and divided by 2^(bits-1), so 16-bit 0x8000 reads -1.0 and 0x7FFF reads just
// under 1.
float sampleAt(const unsigned char* p, const Format& f) {
    switch (f.bits) {
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(le16(p)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Sign-extends the 24-bit value: 0xFFFFFF becomes -1, which then reads -1/8388608.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v / 8388608.0);
        }
        default: {
            const uint32_t bits = le32(p);
            if (f.tag == kFormatFloat) {
                float v;
                std::memcpy(&v, &bits, sizeof v);
                // NaN or infinite float samples read as silence, so later sums stay finite.
                return std::isfinite(v) ? v : 0.0f;
            }
            return static_cast<float>(static_cast<int32_t>(bits) / 2147483648.0);
        }
    }
}

// The frame range [first, last) of a time window, clipped to the wave.
std::pair<size_t, size_t> window(const WaveData& w, double start, double length) {
    // Times are multiplied by the rate, clipped to [0, frames] and then truncated; at 48000 Hz,
    // start 1.0 and length 0.5 give frames [48000, 72000). A window wholly past the end clips to
    // an empty range.
    const double n = static_cast<double>(w.frames());
    const double a = std::clamp(start * w.sampleRate, 0.0, n);
    const double b = std::clamp((start + length) * w.sampleRate, 0.0, n);
    return {static_cast<size_t>(a), static_cast<size_t>(b)};
}

}  // namespace

std::optional<WaveData> parseWave(const std::vector<unsigned char>& bytes, std::string* error) {
    const size_t n = bytes.size();
    const unsigned char* b = bytes.data();
    // Needs the 12-byte RIFF header with the WAVE form type; the RIFF size field at offset 4 is
    // not checked.
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF WAVE file");
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    size_t pos = 12;
    // Each chunk is an 8-byte id and size header followed by its body. Chunks other than fmt and
    // data are skipped, and the walk ends at the first data chunk.
    while (pos + 8 <= n) {
        const unsigned char* chunk = b + pos;
        const uint32_t declared = le32(chunk + 4);
        const size_t body = pos + 8;
        // A writer that never finalised leaves the sizes wrong: trust the file's length.
        const size_t size = std::min<size_t>(declared, n - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!readFormat(b + body, static_cast<uint32_t>(size), format, error)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                fail(error, "data chunk before fmt chunk");
                return std::nullopt;
            }
            WaveData w;
            w.channels = format.channels;
            w.sampleRate = format.rate;
            // A trailing partial frame is dropped; e.g. 1001 bytes of 16-bit stereo give 250
            // frames.
            const size_t frames = size / static_cast<size_t>(format.blockAlign);
            const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
            w.samples.resize(frames * static_cast<size_t>(format.channels));
            // The file stores samples interleaved too, so sample i sits i sample sizes past the
            // start of the body.
            for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = sampleAt(b + body + i * bytesPerSample, format);
            return w;
        }
        // Chunk bodies are padded to even length, so an odd size skips one more byte.
        pos = body + size + (size & 1u);
    }
    // Reached only when the chunks run out before any data chunk appears after a fmt chunk.
    fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
    return std::nullopt;
}

std::optional<WaveData> readWaveFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot open the file");
        return std::nullopt;
    }
    // Reads the whole file into memory; the extra parentheses keep the declaration from parsing as
    // a function.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseWave(bytes, error);
}

bool writeWaveFile(const std::string& path, const WaveData& wave) {
    // A wave with no channels or no rate writes nothing and returns false.
    if (wave.channels < 1 || wave.sampleRate < 1) return false;
    const auto channels = static_cast<uint16_t>(wave.channels);
    const auto rate = static_cast<uint32_t>(wave.sampleRate);
    // The data size counts whole frames only, so a trailing partial frame in samples is not
    // written.
    const auto dataBytes = static_cast<uint32_t>(wave.frames() * channels * sizeof(float));
    std::vector<unsigned char> out;
    auto put = [&out](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Numbers and samples go out in the host's order, which is the format's.
    static_assert(std::endian::native == std::endian::little);
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    put("RIFF", 4);
    // The RIFF size counts everything after its own field: the WAVE id, the fmt header and its
    // 18-byte body, the data header, and the samples.
    u32(4 + 8 + 18 + 8 + dataBytes);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(18);
    u16(kFormatFloat);
    u16(channels);
    u32(rate);
    // Byte rate and block align for 4-byte float samples; e.g. stereo at 48000 Hz gives 384000 and
    // 8.
    u32(rate * channels * 4);
    u16(static_cast<uint16_t>(channels * 4));
    u16(32);
    u16(0);  // no extra format bytes
    put("data", 4);
    u32(dataBytes);
    put(wave.samples.data(), dataBytes);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // The stream's failure state carries through to flush, so a file that could not be opened or
    // written returns false.
    return static_cast<bool>(file.flush());
}

// Sums the squares over every frame of the window, for one channel or for all of them. An empty
// window returns 0 instead of dividing by zero.
double rmsLevel(const WaveData& w, double start, double length, int channel) {
    const auto [a, z] = window(w, start, length);
    double sum = 0.0;
    size_t count = 0;
    for (size_t f = a; f < z; ++f) {
        for (int c = 0; c < w.channels; ++c) {
            if (channel >= 0 && c != channel) continue;
            const double v = w.at(f, c);
            sum += v * v;
            ++count;
        }
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

std::vector<double> channelLevels(const WaveData& w, double start, double length) {
    std::vector<double> levels;
    for (int c = 0; c < w.channels; ++c) levels.push_back(rmsLevel(w, start, length, c));
    return levels;
}

// Correlates the window with a complex exponential at the given frequency, weighting each frame
// with a Hann window. For each channel it takes twice the magnitude over the summed weights: a
// sine of amplitude A puts A/2 of the weighted sum in this bin, so the result reads A.
double toneLevel(const WaveData& w, double frequency, double start, double length) {
    const auto [a, z] = window(w, start, length);
    // With fewer than two frames the Hann period n - 1 would be zero, so such windows read 0.
    if (z <= a + 1 || w.channels == 0) return 0.0;
    const size_t n = z - a;
    std::vector<double> re(static_cast<size_t>(w.channels)), im(static_cast<size_t>(w.channels));
    double weights = 0.0;
    // The DFT phasor and the Hann window both advance by rotation.
    const double step = 2.0 * kPi * frequency / w.sampleRate;
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    const double hannStep = 2.0 * kPi / static_cast<double>(n - 1);
    const double hannCos = std::cos(hannStep), hannSin = std::sin(hannStep);
    // pc and ps advance by one rotation per frame instead of calling cos and sin each time. The
    // minus sign of e^{-i phase} is applied by subtracting v*ps into im.
    double pc = 1.0, ps = 0.0;  // e^{-i phase}
    double hc = 1.0, hs = 0.0;  // cos and sin of the window phase
    for (size_t i = 0; i < n; ++i) {
        // The Hann weight 0.5 - 0.5 cos is 0 at the first and last frames and 1 in the middle.
        const double hann = 0.5 - 0.5 * hc;
        weights += hann;
        for (int c = 0; c < w.channels; ++c) {
            const double v = w.at(a + i, c) * hann;
            re[static_cast<size_t>(c)] += v * pc;
            im[static_cast<size_t>(c)] -= v * ps;
        }
        const double npc = pc * stepCos - ps * stepSin;
        ps = ps * stepCos + pc * stepSin;
        pc = npc;
        const double nhc = hc * hannCos - hs * hannSin;
        hs = hs * hannCos + hc * hannSin;
        hc = nhc;
    }
    double total = 0.0;
    for (int c = 0; c < w.channels; ++c) total += 2.0 * std::hypot(re[static_cast<size_t>(c)], im[static_cast<size_t>(c)]) / weights;
    return total / w.channels;
}

double dominantFrequency(const WaveData& w, double start, double length, double lowHz, double highHz) {
    // The search stops at half the sample rate.
    highHz = std::min(highHz, w.sampleRate / 2.0);
    double best = 0.0, bestLevel = -1.0;
    // Coarse pass in 10 Hz steps, then 1 Hz steps around the best.
    for (double f = lowHz; f <= highHz; f += 10.0) {
        const double l = toneLevel(w, f, start, length);
        if (l > bestLevel) bestLevel = l, best = f;
    }
    // The fine pass covers 10 Hz either side of the coarse winner, clipped to the band. Because
    // bestLevel carries over from the coarse pass, a fine step must beat the coarse best to
    // replace it.
    const double centre = best;
    for (double f = std::max(lowHz, centre - 10.0); f <= std::min(highHz, centre + 10.0); f += 1.0) {
        const double l = toneLevel(w, f, start, length);
        if (l > bestLevel) bestLevel = l, best = f;
    }
    return best;
}

// The returned function keeps a reference to wave, so the wave must outlive it.
LevelAt rmsAt(const WaveData& wave, double window) {
    return [&wave, window](double t) { return rmsLevel(wave, t, window); };
}

LevelAt toneAt(const WaveData& wave, double frequency, double window) {
    return [&wave, frequency, window](double t) { return toneLevel(wave, frequency, t, window); };
}

double crossingTime(const LevelAt& level, double threshold, double from, double to, double step, Crossing direction) {
    // A step that is not positive would never advance, so the function returns -1 at once.
    if (step <= 0.0) return -1.0;
    // A level exactly equal to the threshold counts as neither rising nor falling.
    for (double t = from; t < to; t += step) {
        const double l = level(t);
        if (direction == Crossing::Rising ? l > threshold : l < threshold) return t;
    }
    return -1.0;
}

// Steps through whole back-to-back windows from time 0, so a final partial window is ignored. Each
// loud window extends the current segment's end, and a quiet one closes it; e.g. with window 0.1,
// loud windows at 0.2 and 0.3 give one segment [0.2, 0.4).
std::vector<Segment> segmentsAbove(const WaveData& wave, double threshold, double window) {
    std::vector<Segment> out;
    bool inside = false;
    for (double t = 0.0; t + window <= wave.duration(); t += window) {
        const bool loud = rmsLevel(wave, t, window) > threshold;
        if (loud && !inside) out.push_back({t, t + window});
        if (loud) out.back().end = t + window;
        inside = loud;
    }
    return out;
}
