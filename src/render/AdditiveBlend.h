#pragma once
// Additive blending, the source weighted by its alpha and added to what is
// drawn already: glows, flares, smoke and dust. Set for the life of the
// guard; blending, the blend function and the depth mask are as they were
// once it goes. Made outside glBegin/glEnd and display lists, since it reads
// the current state back.
class AdditiveBlend {
public:
    // Depth writes are usually off, so a glow never hides what is drawn
    // behind it afterwards.
    enum class DepthWrites { Off, Keep };

    explicit AdditiveBlend(DepthWrites depth = DepthWrites::Off);
    ~AdditiveBlend();
    AdditiveBlend(const AdditiveBlend&) = delete;
    AdditiveBlend& operator=(const AdditiveBlend&) = delete;

private:
    bool wasBlending_ = false;
    int function_[4] = {};  // source and destination factors, colour then alpha
    bool depthOff_;
    bool depthMask_ = true;
};
