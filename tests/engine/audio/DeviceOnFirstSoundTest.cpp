/*
 * Checks that a backend wrapper leaves its factory uncalled until a voice is made, then sends
 * playback to the device the factory returned, and stays usable but silent when the factory
 * returns null.
 */
#include "engine/audio/DeviceOnFirstSound.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"

using namespace engine;

namespace {

TEST(DeviceOnFirstSound, OpensTheDeviceOnceWhenTheFirstVoiceIsMade) {
    int opened = 0;
    NullAudioBackend* device = nullptr;
    DeviceOnFirstSound audio([&]() -> std::unique_ptr<AudioBackend> {
        opened++;
        auto d = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before ownership moves to the caller, so the test can still
        // read playCount() on the device.
        device = d.get();
        return d;
    });
    // Asking about nothing, or stopping nothing, opens nothing.
    EXPECT_FALSE(audio.isPlaying(0));
    audio.stop(0);
    audio.setVolume(0, 1);
    EXPECT_FALSE(audio.clipExists("nowhere"));
    EXPECT_EQ(opened, 0);
    VoiceId a = audio.createVoice();
    VoiceId b = audio.createVoice();
    EXPECT_EQ(opened, 1);
    EXPECT_NE(a, b);
    audio.play(a, "nowhere", true, 1);
    EXPECT_EQ(device->playCount(), 1);
    EXPECT_TRUE(audio.opened());
}

TEST(DeviceOnFirstSound, WithoutADevicePlaysSilently) {
    DeviceOnFirstSound audio([]() -> std::unique_ptr<AudioBackend> { return nullptr; });
    VoiceId v = audio.createVoice();
    EXPECT_GE(v, 0);
    audio.play(v, "nowhere", false, 1);  // the Null backend takes it
    EXPECT_FALSE(audio.isPlaying(v));
    // True although the factory gave null: it tells that opening was tried, not that a device came
    // of it.
    EXPECT_TRUE(audio.opened());
}

}  // namespace
