/*
 * Runs a billboard's life. initBillboard loads the panel through Ship::init; with graphics on it
 * also loads one texture per frame and a private model whose screens show the current frame, and
 * with a sound bank it loads and starts the ogg track. Each updateBillboard runs the ship step,
 * advances the video clock, restarts the sound when the video wraps, swaps the screen texture when
 * the frame changed, and sets the gain by distance. The destructor frees textures, then the OpenAL
 * source and buffer, only while a context is current.
 */
#include "space/SpaceBillboard.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/SoundSystem.h"
#include "audio/SourceGain.h"
#include "render/ObjModel.h"
#include "space/SolarSystem.h"

SpaceBillboard::SpaceBillboard() = default;

SpaceBillboard::~SpaceBillboard() {
    for (TextureHandle& t : frames) releaseTexture(t);
    // Sound names outlive nothing once the device is closed.
    if (alcGetCurrentContext() != nullptr) {
        if (soundSource != 0) {
            alSourceStop(soundSource);
            alDeleteSources(1, &soundSource);
        }
        if (soundBuffer != 0) alDeleteBuffers(1, &soundBuffer);
    }
}

std::string SpaceBillboard::frameFile(const std::string& prefix, int index) {
    char digits[16];
    // Four digits with zero padding: index 7 gives "<prefix>0007.jpeg"; indices above 9999 get
    // more digits.
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits + ".jpeg";
}

float SpaceBillboard::gainAt(float distance) {
    // Linear fall-off: distance 0 gives 1, 50 gives 0.75, and 200 or more gives 0.
    return std::max((kHearingRange - distance) / kHearingRange, 0.0f);
}

bool SpaceBillboard::initBillboard(SolarSystem* owner, const std::string& modelName, const std::string& prefix,
                                   int count) {
    if (!init(owner, modelName)) return false;
    framePrefix = prefix;
    frameCount = std::clamp(count, 1, kMaxFrames);
    currentFrame = 0;
    const bool graphics = owner != nullptr && owner->graphics();
    if (graphics) {
        frames.reserve(static_cast<size_t>(frameCount));
        for (int i = 0; i < frameCount; ++i) frames.push_back(loadTexture(frameFile(prefix, i)));
        ownModel_ = std::make_unique<ObjModel>();
        // frames.front() exists because frameCount is at least 1.
        ownModel_->loadAndCompile(modelPath, frames.front());
        // The private model is used only if it loaded faces; otherwise the model from init is
        // kept.
        if (ownModel_->faceCount() > 0) model = ownModel_.get();
    }
    if (owner != nullptr && owner->soundBank != nullptr) {
        ALuint buffer = 0, source = 0;
        // The track plays only when loading succeeded and gave a source.
        if (owner->soundBank->loadOggBuffer(buffer, source, prefix + ".ogg") && source != 0) alSourcePlay(source);
        soundBuffer = buffer;
        soundSource = source;
    }
    return true;
}

bool SpaceBillboard::advanceVideo() {
    ++videoTicks;
    // 31.5/33.33 is below 1, so the step rises by at most one per tick and now and then stays put.
    // Tick 1 gives 0 (no advance), tick 2 gives 1, and ticks 18 and 19 both give 17.
    const int step = static_cast<int>(static_cast<float>(videoTicks) / 33.33f * 31.5f);
    if (step == lastFrameStep) return false;
    lastFrameStep = step;
    bool wrapped = false;
    // True only on the step that goes back to frame 0.
    if (++currentFrame >= frameCount) {
        currentFrame = 0;
        wrapped = true;
    }
    return wrapped;
}

void SpaceBillboard::updateBillboard(const Vector3& toPlayer) {
    update();
    // The step before the advance tells whether this tick moved to a new frame.
    const int stepBefore = lastFrameStep;
    const bool wrapped = advanceVideo();
    if (wrapped && soundSource != 0) {
        alSourceStop(soundSource);
        alSourceRewind(soundSource);
        alSourcePlay(soundSource);
    }
    const bool stepped = lastFrameStep != stepBefore;
    // Headless there are no frames, and the bounds check skips the swap.
    if (stepped && ownModel_ != nullptr && static_cast<size_t>(currentFrame) < frames.size())
        ownModel_->setScreenTexture(frames[static_cast<size_t>(currentFrame)]);
    sound::setSourceGain(soundSource, gainAt(length(toPlayer)));
}
