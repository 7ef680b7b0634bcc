#include "Sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "PcmTools.h"
#include "Reverb.h"
#include "Synth.h"

namespace music {

namespace {

// Adds `voice` into a circular bus from `start`.
void addWrapped(std::vector<float>& bus, const std::vector<float>& voice, size_t start, float gain) {
    const size_t n = bus.size();
    size_t pos = start % n;
    for (float s : voice) {
        bus[pos] += s * gain;
        if (++pos == n) pos = 0;
    }
}

constexpr double kMasterRms = 0.2;
constexpr float kMasterCeiling = 0.95f;

// Longer than any reverb or echo tail the songs use.
constexpr double kTailSeconds = 8.0;

// Primes an effect with the end of the circular send, then runs it over the
// whole loop: its state at the top of the loop is what the end left behind.
template <class Effect>
void processCircular(Effect& effect, const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right, float level) {
    const size_t n = send.size();
    const size_t prime = std::min(n, size_t(kTailSeconds * kMusicRate));
    float l, r;
    for (size_t i = n - prime; i < n; ++i) effect.process(send[i], l, r);
    for (size_t i = 0; i < n; ++i) {
        effect.process(send[i], l, r);
        left[i] += level * l;
        right[i] += level * r;
    }
}

}  // namespace

size_t loopFrames(const Song& song) { return size_t(std::llround(song.totalBeats() * 60.0 / song.bpm * kMusicRate)); }

PcmBuffer mixSong(const Song& song) {
    const size_t frames = loopFrames(song);
    const double framesPerBeat = 60.0 / song.bpm * kMusicRate;
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f), reverbSend(frames, 0.0f), delaySend(frames, 0.0f);

    // Each instrument is rendered into one mono bus, then panned and sent
    // to the effects once.
    ContentRandom humanise(song.seed);
    uint32_t noteSeed = song.seed * 7919u;
    std::vector<float> bus(frames);
    for (size_t index = 0; index < song.instruments.size(); ++index) {
        const Instrument& ins = song.instruments[index];
        std::fill(bus.begin(), bus.end(), 0.0f);
        bool used = false;
        for (const Note& note : song.notes) {
            if (note.instrument != int(index)) continue;
            // A little variation in loudness keeps repeated figures alive.
            const float velocity = note.velocity * (0.92f + 0.08f * humanise.unit());
            const std::vector<float> voice = renderVoice(ins.patch, dsp::midiToHz(note.pitch), note.length * 60.0 / song.bpm, velocity,
                                                         kMusicRate, ++noteSeed);
            addWrapped(bus, voice, size_t(std::llround(note.beat * framesPerBeat)), 1.0f);
            used = true;
        }
        if (!used) continue;
        const float angle = float((ins.pan + 1.0f) * dsp::kPi / 4.0);
        const float gainLeft = ins.gain * std::cos(angle), gainRight = ins.gain * std::sin(angle);
        const float toReverb = ins.gain * ins.reverb, toDelay = ins.gain * ins.delay;
        for (size_t i = 0; i < frames; ++i) {
            left[i] += gainLeft * bus[i];
            right[i] += gainRight * bus[i];
            reverbSend[i] += toReverb * bus[i];
            delaySend[i] += toDelay * bus[i];
        }
    }

    std::map<Drum, std::vector<float>> kit;
    for (const Hit& hit : song.hits)
        if (!kit.count(hit.drum)) kit[hit.drum] = renderDrum(hit.drum, kMusicRate, song.seed + uint32_t(hit.drum) * 31u);
    for (const Hit& hit : song.hits) {
        const std::vector<float>& sound = kit[hit.drum];
        const size_t start = size_t(std::llround(hit.beat * framesPerBeat));
        // Hats and shakers sit a little right, toms a little left.
        float pan = 0.0f;
        if (hit.drum == Drum::HatClosed || hit.drum == Drum::HatOpen || hit.drum == Drum::Shaker) pan = 0.3f;
        if (hit.drum == Drum::Tom || hit.drum == Drum::Rim) pan = -0.25f;
        const float angle = float((pan + 1.0f) * dsp::kPi / 4.0), gain = song.drumGain * hit.velocity;
        addWrapped(left, sound, start, gain * std::cos(angle));
        addWrapped(right, sound, start, gain * std::sin(angle));
        addWrapped(reverbSend, sound, start, gain * song.drumReverb);
    }

    dsp::Reverb reverb(kMusicRate, song.roomSize, 0.45f, 1.0f);
    processCircular(reverb, reverbSend, left, right, song.reverbLevel);
    dsp::PingPongDelay delay(int(song.delayBeats * framesPerBeat), song.delayFeedback, 0.5f);
    processCircular(delay, delaySend, left, right, 1.0f);

    PcmBuffer pcm;
    pcm.channels = 2;
    pcm.rate = kMusicRate;
    pcm.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        pcm.samples[2 * i] = left[i];
        pcm.samples[2 * i + 1] = right[i];
    }
    return pcm;
}

PcmBuffer renderSong(const Song& song) {
    PcmBuffer pcm = mixSong(song);
    // A common loudness across tracks (so a battle is not quieter than the
    // map), with drum peaks rounded off by gentle saturation.
    double energy = 0.0;
    for (float s : pcm.samples) energy += double(s) * s;
    const double level = std::sqrt(energy / double(std::max<size_t>(pcm.samples.size(), 1)));
    if (level > 0.0) {
        const float gain = float(kMasterRms / level);
        for (float& s : pcm.samples) s = kMasterCeiling * dsp::softClip(gain * s / kMasterCeiling);
    }
    dsp::normalizePeak(pcm.samples, 0.89f);
    return pcm;
}

}  // namespace music
