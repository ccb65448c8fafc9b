/*
 * Drives the sound manager inside a loaded stage and checks which clips it uses, what is recorded
 * as played, and when music and effects fall silent. Two things serve as evidence: the list of
 * played names in AudioSystem, which is static and is cleared around each test, and the playing
 * state of the audio sources themselves. The switches sit in the profile, and flipping one there
 * reaches the sound manager, so the tests change the profile and then ask the manager.
 */
#include "../stage/StageFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "game/manager/SoundManager.h"
#include "game/manager/StageManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scenes/MainScene.h"

namespace canopy::testing {
namespace {

using engine::AudioSystem;
using engine::SceneManager;

class SoundManagerTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        registerMainScene();
        loadStage(stageText({basics(1), rec("TargetObject", 0, 3, -3.45f)}));
        // Anything the stage plays while it starts is recorded too, so the list is cleared only
        // after these frames.
        frames(2);
        AudioSystem::clearPlayed();
    }
    void TearDown() override {
        AudioSystem::clearPlayed();
        StageFixture::TearDown();
    }
    SoundManager& sound() { return *SoundManager::getInstance(); }
    PlayerInfo& profile() { return *PlayerInfo::getInstance(); }
    const std::vector<std::string>& played() { return AudioSystem::played(); }
};

TEST_F(SoundManagerTest, EveryEffectHasItsOwnClipAndName) {
    for (int i = 0; i < kEffectSoundCount; ++i) {
        auto e = static_cast<EffectSound>(i);
        SCOPED_TRACE(std::string(effectSoundName(e)));
        // The enum value is the index into the sources, so a new effect needs a source at its own
        // place and a name.
        engine::AudioSource* s = sound().effectSoundSource[static_cast<std::size_t>(i)].get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(AudioSystem::backend().clipExists(s->clip)) << s->clip;
        sound().usingEffectSound(e);
        EXPECT_EQ(played().back(), effectSoundName(e));
    }
    for (const auto& variants : sound().materialClips)
        for (const auto& [tag, clip] : variants) EXPECT_TRUE(AudioSystem::backend().clipExists(clip)) << clip;
}

TEST_F(SoundManagerTest, EffectSwitchSilencesOnlyWhileOff) {
    engine::AudioSource& crash = *sound().effectSoundSource[static_cast<std::size_t>(EffectSound::CrashMonkey)];
    sound().usingEffectSound(EffectSound::CrashMonkey);
    EXPECT_TRUE(crash.isPlaying());
    profile().offEffect();
    // Neither call may leave an entry, which is why the list at the end goes from CrashMonkey
    // straight to Clear.
    sound().usingEffectSound(EffectSound::GetTarget);
    sound().usingEffectSound(EffectSound::Button);
    EXPECT_TRUE(crash.isPlaying()) << "switching effects off cuts nothing already sounding";
    profile().onEffect();
    sound().usingEffectSound(EffectSound::Clear);
    EXPECT_EQ(played(), (std::vector<std::string>{"CrashMonkey", "Clear"}));
}

TEST_F(SoundManagerTest, MaterialVariantsPlayOnTheEffectsOwnSource) {
    engine::AudioSource& crash = *sound().effectSoundSource[static_cast<std::size_t>(EffectSound::CrashMonkey)];
    const std::string own = crash.clip;
    sound().usingEffectSound(EffectSound::CrashMonkey, "IronObject");
    EXPECT_EQ(crash.clip, "crash_iron");
    EXPECT_TRUE(crash.isPlaying());
    frames(3);
    // The variant overwrote the clip of the shared source, so the own clip must be put back here;
    // otherwise ground hits would go on sounding like iron.
    sound().usingEffectSound(EffectSound::CrashMonkey, "GroundObject");  // no variant: its own clip
    EXPECT_EQ(crash.clip, own);
    EXPECT_EQ(played(), (std::vector<std::string>{"CrashMonkey", "CrashMonkey"}));
    sound().stopEffectSound(EffectSound::CrashMonkey);
    EXPECT_FALSE(crash.isPlaying());
}

TEST_F(SoundManagerTest, MusicFollowsTheSwitchAtOnceAndOnlyInStages) {
    ASSERT_TRUE(sound().isBgmPlaying()) << "a stage starts the music";
    profile().offBgm();
    EXPECT_FALSE(sound().isBgmPlaying());
    // A direct onBgm() does not override the profile switch, and further down it does not override
    // the silent scene either.
    sound().onBgm();
    EXPECT_FALSE(sound().isBgmPlaying()) << "the switch keeps it off";
    profile().onBgm();
    EXPECT_TRUE(sound().isBgmPlaying());

    SceneManager::loadNow("MainScene");
    frames(2);
    EXPECT_FALSE(sound().isBgmPlaying()) << "the menu is silent";
    sound().onBgm();
    EXPECT_FALSE(sound().isBgmPlaying());
    EXPECT_TRUE(profile().getIsBgm());
}

TEST_F(SoundManagerTest, PauseAndResumeFollowTheSwitches) {
    sound().usingEffectSound(EffectSound::UsingEarthQuake);
    engine::AudioSource& quake = *sound().effectSoundSource[static_cast<std::size_t>(EffectSound::UsingEarthQuake)];
    sound().allPause();
    EXPECT_FALSE(sound().isBgmPlaying());
    EXPECT_FALSE(quake.isPlaying());
    sound().allResume();
    EXPECT_TRUE(sound().isBgmPlaying());
    // The quake plays again without a new usingEffectSound(), so a pause holds the source rather
    // than ending it.
    EXPECT_TRUE(quake.isPlaying());
}

}  // namespace
}  // namespace canopy::testing
