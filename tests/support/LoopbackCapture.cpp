/*
 * Opens an OpenAL Soft loopback device through extension functions looked up at run time, then
 * mixes stretches of its output into an in-memory wave on request. openDevice must succeed before
 * render, since it stores both the device and the render function that render calls.
 */
#include "support/LoopbackCapture.h"

#include <gtest/gtest.h>

const std::vector<ALCint>& LoopbackCapture::contextAttributes() {
    static const std::vector<ALCint> attributes = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY,            kSampleRate,     ALC_HRTF_SOFT,        ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    return attributes;
}

ALCdevice* LoopbackCapture::openDevice() {
    device_ = nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        ADD_FAILURE() << "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || formatSupported == nullptr || renderSamples_ == nullptr) {
        ADD_FAILURE() << "OpenAL lacks the loopback functions";
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (device == nullptr) {
        ADD_FAILURE() << "cannot open a loopback device";
        return nullptr;
    }
    // An unusable device is closed here and device_ stays null, so the caller only ever gets a
    // device that can render the capture format.
    if (formatSupported(device, kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
        ADD_FAILURE() << "the loopback device cannot render " << kSampleRate << " Hz stereo float";
        alcCloseDevice(device);
        return nullptr;
    }
    device_ = device;
    return device;
}

void LoopbackCapture::render(std::chrono::milliseconds length) {
    if (device_ == nullptr) {
        ADD_FAILURE() << "rendering without an open loopback device";
        return;
    }
    // Non-positive lengths are ignored, so rendered_ never shrinks and total never falls below the
    // frames already captured.
    if (length.count() <= 0) return;
    rendered_ += length;
    // With 1 ms steps, totals run 44, 88, 132 and reach 441 at 10 ms, the same as a single 10 ms
    // call.
    const auto total = static_cast<size_t>(rendered_.count()) * kSampleRate / 1000;
    const size_t frames = total - wave_.frames();
    const size_t offset = wave_.samples.size();
    wave_.samples.resize(total * kChannels);
    renderSamples_(device_, wave_.samples.data() + offset, static_cast<ALCsizei>(frames));
}
