// Without an audio device: one report, then every call is a silent no-op.
// OpenAL Soft reads its configuration once per process, so the check runs
// in a fresh child process whose configuration names no usable driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/SoundSystem.h"
#include "support/AudioFixture.h"
#include "support/LoopbackCapture.h"

namespace {

// Exit code 0 when the system behaved; otherwise the number of the first
// broken expectation.
[[noreturn]] void runWithoutDevice() {
    std::string dir = (std::filesystem::temp_directory_path() / "valkor-nodevice-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::_Exit(100);
    const std::string conf = dir + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=no-such-driver\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    std::filesystem::current_path(dir);

    int reports = 0;
    std::string caption, text;
    int failed = 0;
    auto expect = [&failed](bool ok, int code) {
        if (!ok && failed == 0) failed = code;
    };
    {
        SoundSystem sound;
        sound.setMusicVolume(0.3f);  // the settings come before the device
        sound.setAudioProblemReporter([&](const std::string& c, const std::string& t) {
            ++reports;
            caption = c;
            text = t;
        });
        sound.openAudio();
        sound.openAudio();
        expect(reports == 1, 1);
        expect(caption == "Problem" && text == "Problem loading open al...", 2);
        expect(!sound.isInitialised(), 3);

        sound.setEffectsVolume(0.7f);
        sound.playMusic("Music/Space Journey.ogg");
        for (int i : {-1, 0, 2, 18, 61, 62, INT_MAX}) {
            sound.playEffect(i, 1.0f);
            sound.stopEffect(i);
            sound.setEffectPitch(i, 1.5f);
            sound.playVoice(i);
            sound.stopVoice(i);
            sound.loadVoice("Sounds/kyvra_success1.ogg", i);
            sound.rebindSource(1, i);
        }
        sound.resetVoices(3, true);
        ALuint source = 0;
        expect(sound.attachEffectSource(source, 3) != AL_NO_ERROR && source == 0, 4);
        for (int tick = 0; tick < 50; ++tick) sound.update();
        expect(sound.voiceChannelFree(), 5);
        expect(sound.musicVolume == 0.3f && sound.effectsVolume == 0.7f, 6);
        expect(sound.currentMusicSlot == -1 && sound.currentVoice == -1, 7);
        expect(sound.crossfade >= 0.0f && sound.crossfade <= 1.0f && sound.duck == 1.0f, 8);
        sound.closeAudio();
        sound.openAudio();  // a second open after a close tries again and reports again
        expect(reports == 2, 9);
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    std::_Exit(failed);  // skips exit-time leak checks of the library's own state
}

}  // namespace

TEST(SoundSystemWithoutDevice, ReportsOnceAndStaysSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, so OpenAL reads the new configuration
    EXPECT_EXIT(runWithoutDevice(), ::testing::ExitedWithCode(0), "");
}

// An output supplied through setAudioOutput that yields no context fails the
// same way; no special configuration is needed, so it runs in this process.
TEST(SoundSystemWithoutDevice, SuppliedOutputWithoutAContextReportsOnce) {
    AudioFixture::prepareOpenAl();
    LoopbackCapture capture;
    const struct {
        const char* name;
        AudioDeviceOpener opener;
    } cases[] = {
        {"no device", [] { return static_cast<ALCdevice*>(nullptr); }},
        // A loopback context needs its format among the attributes.
        {"loopback device without a format", [&capture] { return capture.openDevice(); }},
    };
    for (const auto& c : cases) {
        SoundSystem sound;
        int reports = 0;
        sound.setAudioProblemReporter([&reports](const std::string&, const std::string&) { ++reports; });
        sound.setAudioOutput(c.opener);
        sound.openAudio();
        sound.openAudio();
        EXPECT_EQ(reports, 1) << c.name;
        EXPECT_FALSE(sound.isInitialised()) << c.name;
        sound.playMusic("Music/none.ogg");
        sound.update();
        EXPECT_EQ(sound.currentMusicSlot, -1) << c.name;
    }
}
