// A recruiting spot for the frontier fleet: a fighter crosses a ringed
// planet while a ticker scrolls under a pulsing banner. Eight frames make
// one loop; the jingle is about as long as one pass of the video.
#include "Billboards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Image.h"
#include "JpegWriter.h"
#include "OggWriter.h"
#include "PcmTools.h"
#include "Synth.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 144;
constexpr int kFrames = 8;

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

void blend(Image& img, int x, int y, const Rgba& c, float t) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    img.at(x, y) = mix(img.at(x, y), c, std::clamp(t, 0.0f, 1.0f));
}

// A small fighter seen from above, nose to the right.
void drawFighter(Image& img, float cx, float cy) {
    const Rgba hull{0.85f, 0.9f, 1.0f};
    const Rgba flame{1.0f, 0.6f, 0.2f};
    for (int y = -10; y <= 10; ++y)
        for (int x = -16; x <= 16; ++x) {
            const float ax = static_cast<float>(x), ay = std::fabs(static_cast<float>(y));
            const bool body = ay <= 2.5f && ax > -14.0f && ax < 15.0f - ay * 2.0f;
            const bool wing = ax > -10.0f && ax < 2.0f && ay < (ax + 12.0f) * 0.8f;
            if (body || wing) blend(img, static_cast<int>(cx) + x, static_cast<int>(cy) + y, hull, 1.0f);
        }
    for (int x = -24; x <= -14; ++x)
        for (int y = -1; y <= 1; ++y)
            blend(img, static_cast<int>(cx) + x, static_cast<int>(cy) + y, flame, (x + 24) / 10.0f);
}

Image frame(int index) {
    Image img(kWidth, kHeight);
    const float phase = static_cast<float>(index) / kFrames;
    // Deep space, bluer towards the top.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float t = static_cast<float>(y) / kHeight;
            img.at(x, y) = {0.02f + 0.05f * t, 0.03f + 0.04f * t, 0.18f - 0.1f * t, 1.0f};
            // Fixed stars from a hash of the pixel.
            const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
            if (h % 211 == 0) img.at(x, y) = {0.9f, 0.9f, 1.0f, 1.0f};
        }
    // A ringed planet, lit from the left, turning slowly.
    const float px = 180.0f, py = 70.0f, pr = 38.0f;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (x - px) / pr, dy = (y - py) / pr;
            const float d = dx * dx + dy * dy;
            if (d <= 1.0f) {
                const float light = std::clamp(0.3f - dx * 0.7f + std::sqrt(1.0f - d) * 0.4f, 0.0f, 1.0f);
                const float band = 0.5f + 0.5f * std::sin(dy * 9.0f + phase * 2.0f * static_cast<float>(dsp::kPi) + dx);
                img.at(x, y) = {light * (0.7f + 0.2f * band), light * (0.45f + 0.1f * band), light * 0.3f, 1.0f};
            }
            const float ring = std::fabs(std::sqrt(dx * dx + (dy * 3.2f) * (dy * 3.2f)) - 1.45f);
            if (ring < 0.08f && !(d <= 1.0f && dy < 0.0f)) blend(img, x, y, {0.8f, 0.75f, 0.6f}, 0.7f);
        }
    // The fighter crosses once per loop.
    drawFighter(img, -30.0f + phase * (kWidth + 60.0f), 60.0f + 8.0f * std::sin(phase * 2.0f * static_cast<float>(dsp::kPi)));
    // Banner across the top, pulsing.
    const float pulse = 0.6f + 0.4f * std::cos(phase * 2.0f * static_cast<float>(dsp::kPi));
    for (int y = 6; y < 26; ++y)
        for (int x = 8; x < kWidth - 8; ++x) blend(img, x, y, {0.9f * pulse, 0.25f * pulse, 0.1f}, 0.85f);
    // Blocky lettering stand-ins: the banner's words as bars of different widths.
    const int words[] = {22, 34, 18, 40, 26};
    int wx = 16;
    for (int w : words) {
        for (int y = 11; y < 21; ++y)
            for (int x = wx; x < wx + w; ++x) blend(img, x, y, {1.0f, 0.95f, 0.85f}, 1.0f);
        wx += w + 8;
    }
    // Ticker along the bottom, scrolling left a full cycle per loop.
    for (int y = kHeight - 20; y < kHeight - 6; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int scrolled = (x + index * (kWidth / kFrames)) % kWidth;
            const bool mark = (scrolled % 32) < 20 && y > kHeight - 17 && y < kHeight - 9;
            img.at(x, y) = mark ? Rgba{0.95f, 0.85f, 0.3f, 1.0f} : Rgba{0.08f, 0.08f, 0.12f, 1.0f};
        }
    return img;
}

// A bright four-note jingle over a soft pad, about one loop long.
PcmBuffer jingle() {
    PcmBuffer pcm;
    pcm.rate = 22050;
    const double seconds = 2.0;
    const size_t n = static_cast<size_t>(seconds * pcm.rate);
    pcm.samples.assign(n, 0.0f);
    const double notes[] = {72, 76, 79, 84};
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / pcm.rate;
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double start = k * 0.22;
            if (t < start) continue;
            const double env = dsp::attackDecay(t - start, 0.01, 0.35);
            v += 0.3 * env * std::sin(2.0 * dsp::kPi * dsp::midiToHz(notes[k]) * (t - start));
        }
        for (double pad : {60.0, 64.0, 67.0}) v += 0.05 * std::sin(2.0 * dsp::kPi * dsp::midiToHz(pad) * t);
        pcm.samples[i] = static_cast<float>(v);
    }
    dsp::fadeEdges(pcm.samples, 200, static_cast<size_t>(0.2 * pcm.rate));
    dsp::normalizePeak(pcm.samples, 0.8f);
    return pcm;
}

}  // namespace

bool writeBillboards(const std::string& root) {
    const std::string folder = root + "/Textures/Billboards";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (int i = 0; i < kFrames; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/frontier%04d.jpeg", i);
        ok = writeJpeg(frame(i), folder + name, 88) && ok;
    }
    ok = writeOggVorbis(folder + "/frontier.ogg", jingle(), 0.3f, serialFor("frontier.ogg")) && ok;
    if (!ok) std::fprintf(stderr, "assetgen: the billboard could not be written under %s\n", folder.c_str());
    return ok;
}
