// The SDL2_mixer backend on SDL's dummy audio device: short clips play on their voice's
// channel, a long one streams, and each voice answers for its own sound only.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/DataPaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// `seconds` of mono 8 kHz 16-bit silence.
void writeSilence(const fs::path& file, double seconds) {
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1), u16(1);  // PCM, mono
    u32(rate);
    u32(rate * 2);
    u16(2), u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
}

TEST(SdlMixerAudioBackend, ALongClipStreamsBesideShortOnesOnItsOwnVoice) {
    fs::path saved = DataPaths::assetsDir();
    fs::path dir = fs::temp_directory_path() / ("canopy_mixer_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Resources" / "Sound");
    writeSilence(dir / "Resources" / "Sound" / "blip.wav", 2);
    writeSilence(dir / "Resources" / "Sound" / "tune.wav", 20);
    DataPaths::setAssetsDir(dir);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        auto mixer = SdlMixerAudioBackend::open();
        if (!mixer) GTEST_SKIP() << "no SDL2_mixer or dummy audio device";
        VoiceId music = mixer->createVoice(), blip = mixer->createVoice();
        mixer->play(music, "tune", true, 0.5f);
        mixer->play(blip, "blip", false, 1);
        EXPECT_TRUE(mixer->isPlaying(music));
        EXPECT_TRUE(mixer->isPlaying(blip));
        mixer->pause(music);
        EXPECT_FALSE(mixer->isPlaying(music));
        EXPECT_TRUE(mixer->isPlaying(blip));
        mixer->resume(music);
        EXPECT_TRUE(mixer->isPlaying(music));
        mixer->stop(blip);
        EXPECT_FALSE(mixer->isPlaying(blip));
        EXPECT_TRUE(mixer->isPlaying(music));  // stopping one voice leaves the stream alone
        // A short clip on the music's voice takes the voice off the stream.
        mixer->play(music, "blip", false, 1);
        EXPECT_TRUE(mixer->isPlaying(music));
        mixer->stop(music);
        EXPECT_FALSE(mixer->isPlaying(music));
        mixer->destroyVoice(music);
        mixer->destroyVoice(blip);
    }
    DataPaths::setAssetsDir(saved);
    fs::remove_all(dir);
}

}  // namespace
