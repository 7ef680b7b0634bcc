/*
 * Smooths paint times and counts frames per second: record seeds the average with the first valid
 * frame, blends later ones in, and closes a counting window once a second has passed; label prints
 * dashes until then.
 */
#include "game/FrameClock.h"

#include <cmath>
#include <cstdio>

void FrameClock::record(double paintMs, double nowSeconds) {
    if (!std::isfinite(paintMs) || paintMs < 0.0 || !std::isfinite(nowSeconds)) return;
    if (!any_) {
        averageMs_ = paintMs;
        secondStart_ = nowSeconds;
        any_ = true;
    } else {
        // With an average of 10 ms and a new paint of 20 ms: 10 + 10 × 0.1 = 11 ms.
        averageMs_ += (paintMs - averageMs_) * kSmoothing;
    }
    ++framesThisSecond_;
    // A clock that went back (a suspended machine) starts a new second.
    if (nowSeconds < secondStart_) {
        secondStart_ = nowSeconds;
        framesThisSecond_ = 1;
    }
    if (nowSeconds - secondStart_ >= 1.0) {
        fps_ = static_cast<int>(std::lround(framesThisSecond_ / (nowSeconds - secondStart_)));
        secondStart_ = nowSeconds;
        framesThisSecond_ = 0;
    }
}

std::string FrameClock::label() const {
    char text[48];
    if (fps_ < 0) std::snprintf(text, sizeof text, "%.1f ms  -- fps", averageMs_);
    else std::snprintf(text, sizeof text, "%.1f ms  %d fps", averageMs_, fps_);
    return text;
}
