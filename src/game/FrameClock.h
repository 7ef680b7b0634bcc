#pragma once
// The frame-time figure a player can show in a corner (F3): how long the
// shell's paints take, smoothed, and how many frames were drawn in the last
// whole second.
#include <string>

class FrameClock {
public:
    bool shown = false;

    // One painted frame that took paintMs, finished at nowSeconds on a
    // steady clock.
    void record(double paintMs, double nowSeconds);
    double averageMs() const { return averageMs_; }
    int framesPerSecond() const { return fps_; }
    // "12.4 ms  60 fps"; the frames per second read "--" until a second has passed.
    std::string label() const;

private:
    static constexpr double kSmoothing = 0.1;  // weight of the newest frame

    double averageMs_ = 0.0;
    bool any_ = false;
    double secondStart_ = 0.0;
    int framesThisSecond_ = 0;
    int fps_ = -1;
};
