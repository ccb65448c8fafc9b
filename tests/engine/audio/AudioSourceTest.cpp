#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipInfo.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/DataPaths.h"
#include "engine/core/GameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A mono 8 kHz 16-bit WAV of `seconds` of silence, with an extra chunk before the data to
// check that the header walk skips what it does not know.
void writeWav(const fs::path& file, double seconds) {
    const std::uint32_t rate = 8000, byteRate = rate * 2;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds * byteRate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    u32(4 + 24 + 14 + 8 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(byteRate);
    u16(2);
    u16(16);
    out << "LIST";
    u32(5);
    out << "abcde" << '\0';  // odd size, padded
    out << "data";
    u32(dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

// An Ogg Vorbis file reduced to what its length is read from: the identification packet on
// the first page (8 kHz) and a last page whose granule position counts `samples`.
void writeOgg(const fs::path& file, std::uint64_t samples) {
    std::ofstream out(file, std::ios::binary);
    auto page = [&](std::uint64_t granule, const std::string& packet) {
        out << "OggS" << '\0' << '\0';
        for (int i = 0; i < 8; ++i) out.put(static_cast<char>((granule >> (8 * i)) & 0xff));
        for (int i = 0; i < 12; ++i) out.put(0);  // serial, sequence, checksum: not read
        out.put(1);
        out.put(static_cast<char>(packet.size()));
        out << packet;
    };
    std::string id = std::string("\x01vorbis", 7) + std::string(4, '\0') + '\x01' + std::string("\x40\x1f\0\0", 4);
    page(0, id + std::string(12, '\0'));
    page(samples / 2, std::string(20, 'a'));
    page(samples, std::string(20, 'b'));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DataPaths::assetsDir();
        dir_ = fs::temp_directory_path() / ("canopy_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "Resources" / "Sound");
        writeWav(dir_ / "Resources" / "Sound" / "half.wav", 0.5);
        std::ofstream(dir_ / "Resources" / "Sound" / "music.ogg") << "OggS not a Vorbis stream";
        writeOgg(dir_ / "Resources" / "Sound" / "short.ogg", 6000);
        DataPaths::setAssetsDir(dir_);
        SceneManager::reset();
        Time::reset();
        AudioSystem::setBackend(std::make_unique<NullAudioBackend>());
        SceneManager::registerScene("Empty", [](Scene&) {});
        SceneManager::loadNow("Empty");
    }
    void TearDown() override {
        SceneManager::reset();
        AudioSystem::setBackend(nullptr);
        DataPaths::setAssetsDir(saved_);
        fs::remove_all(dir_);
    }
    AudioSource& source(const std::string& clip, bool loop) {
        auto& s = SceneManager::active().createObject("Sound " + clip).addComponent<AudioSource>(clip);
        s.setLoop(loop);
        return s;
    }
    static void run(float seconds) {
        for (int f = 0; f < static_cast<int>(std::lround(seconds * 60)); ++f) GameLoop::frame(1.0f / 60.0f);
    }
    fs::path saved_, dir_;
};

TEST_F(AudioSourceTest, LengthFromTheWavHeaderOrTheLastOggGranule) {
    auto d = ClipInfo::duration("half");
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, 0.5, 1e-6);
    auto ogg = ClipInfo::duration("short");
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(*ogg, 0.75, 1e-9);
    EXPECT_FALSE(ClipInfo::duration("music"));  // not Vorbis: unknown
    EXPECT_FALSE(ClipInfo::duration("missing"));
    EXPECT_TRUE(ClipInfo::path("music"));
    EXPECT_FALSE(ClipInfo::path("../Resources/Sound/half"));
}

TEST_F(AudioSourceTest, HeadlessPlayingStateByClipKind) {
    struct Case {
        const char* clip;
        bool loop;
        bool rightAfterPlay, after03, after08;
    };
    const Case cases[] = {
        {"half", false, true, true, false},     // known length: plays 0.5 s
        {"half", true, true, true, true},       // looping: until stopped
        {"music", true, true, true, true},      // unknown length, looping: until stopped
        {"music", false, false, false, false},  // unknown length, one shot: not tracked
        {"short", false, true, true, false},    // Ogg of 0.75 s
        {"missing", false, false, false, false}, {"missing", true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clip << (c.loop ? " looping" : " once"));
        AudioSource& s = source(c.clip, c.loop);
        EXPECT_FALSE(s.isPlaying());
        s.play();
        EXPECT_EQ(s.isPlaying(), c.rightAfterPlay);
        run(0.3f);
        EXPECT_EQ(s.isPlaying(), c.after03);
        run(0.5f);
        EXPECT_EQ(s.isPlaying(), c.after08);
        s.stop();
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndPauseFreezesTheRemainingTime) {
    AudioSource& s = source("half", false);
    s.play();
    run(0.4f);
    s.play();  // restart: a full 0.5 s again
    run(0.3f);
    EXPECT_TRUE(s.isPlaying());
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    run(2);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    run(0.15f);
    EXPECT_TRUE(s.isPlaying());
    run(0.1f);
    EXPECT_FALSE(s.isPlaying());
    s.unPause();  // nothing paused: nothing resumes
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndBackendChanges) {
    AudioSource& s = source("half", true);
    s.setVolume(1.5f);
    EXPECT_FLOAT_EQ(s.volume(), 1);
    s.setVolume(-1);
    EXPECT_FLOAT_EQ(s.volume(), 0);
    s.setMute(true);
    EXPECT_TRUE(s.mute());
    s.play();
    EXPECT_TRUE(s.isPlaying());  // muted sources still play
    // A new backend knows nothing of the old voice; the source starts over on it.
    AudioSystem::setBackend(std::make_unique<NullAudioBackend>());
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Taking the backend out (to close its device elsewhere) hands over that very backend and
    // leaves the source on a fresh one.
    AudioBackend* playing = &AudioSystem::backend();
    std::unique_ptr<AudioBackend> taken = AudioSystem::releaseBackend();
    EXPECT_EQ(taken.get(), playing);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Disabling a source stops it.
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayLogRecordsLabelledSourcesWhateverTheClip) {
    AudioSystem::clearPlayed();
    AudioSource& a = source("half", false);
    a.label = "Hit";
    AudioSource& b = source("missing", false);
    b.label = "Gone";
    AudioSource& quiet = source("half", false);
    a.play();
    b.play();  // asked to play: logged even though the clip cannot sound
    quiet.play();
    a.play();
    EXPECT_EQ(AudioSystem::played(), (std::vector<std::string>{"Hit", "Gone", "Hit"}));
    AudioSystem::clearPlayed();
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheBuildEnds) {
    AudioSource* s = nullptr;
    {
        Scene::BuildScope build(SceneManager::active());
        s = &SceneManager::active().createObject("Intro").addComponent<AudioSource>("half");
        s->playOnAwake = true;
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
