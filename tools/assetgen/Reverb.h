#pragma once
// Room and echo effects for the music and the heavier sound effects.
#include <cstddef>
#include <vector>

namespace dsp {

// A stereo reverb of parallel damped combs and serial all-passes (the
// classic Schroeder layout), tuned for 44.1 kHz and scaled to other rates.
class Reverb {
public:
    Reverb(int rate, float roomSize, float damping, float width);
    // Mono in (the send), stereo wet out.
    void process(float in, float& outLeft, float& outRight);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    float comb(Comb& c, float in);
    static float allPass(AllPass& a, float in);

    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
    float feedback_, damping_, wet1_, wet2_;
};

// A stereo echo whose repeats alternate between the sides.
class PingPongDelay {
public:
    PingPongDelay(int delayFrames, float feedback, float tone);
    void process(float in, float& outLeft, float& outRight);

private:
    std::vector<float> left_, right_;
    std::size_t pos_ = 0;
    float feedback_, tone_;
    float lowLeft_ = 0, lowRight_ = 0;
};

}  // namespace dsp
