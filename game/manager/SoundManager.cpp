/*
 * Plays, pauses and stops the sounds, reading the profile's switches at the time of each call
 * rather than keeping a copy. An effect value is first turned into its audio source by a
 * range-checked lookup, so an unknown value or an empty slot ends the call quietly. The clip is
 * then chosen by material tag, set on that source and played. Music and effects are gated
 * separately, so either can be silent while the other sounds.
 */
#include "game/manager/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "game/manager/StageManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/main/MainManager.h"

namespace canopy {

namespace {
// Indexed by the numeric value of EffectSound, so the order here must match the enum. A list that
// is too short still compiles and leaves empty names at the end.
constexpr std::array<std::string_view, kEffectSoundCount> kNames = {"MainSidePopup",
                                                                    "Button",
                                                                    "BuyItem",
                                                                    "GetTarget",
                                                                    "GetStar",
                                                                    "ShotMonkey",
                                                                    "CrashMonkey",
                                                                    "CrashReflection",
                                                                    "BreakObject",
                                                                    "GetBonus",
                                                                    "UsingEarthQuake",
                                                                    "UsingSnowStorm",
                                                                    "UsingTargetAcquisition",
                                                                    "GoOn",
                                                                    "Clear",
                                                                    "Fail"};

// Without a profile this answers false, so effects stay silent until one exists; musicOn follows
// the same rule.
bool effectsOn() {
    PlayerInfo* p = PlayerInfo::getInstance();
    return p && p->getIsEffect();
}
bool musicOn() {
    PlayerInfo* p = PlayerInfo::getInstance();
    return p && p->getIsBgm();
}
bool mainMenuShown() { return MainManager::getInstance() != nullptr; }
}  // namespace

std::string_view effectSoundName(EffectSound sound) {
    int i = static_cast<int>(sound);
    return i >= 0 && i < kEffectSoundCount ? kNames[static_cast<std::size_t>(i)] : "Unknown";
}

// The cached pointer is used only while its object is alive; otherwise the scenes are searched
// again, and a failed search leaves null for the next call to retry.
SoundManager* SoundManager::getInstance() {
    if (instance_ && instance_->alive()) return instance_;
    instance_ = engine::SceneManager::findObjectOfType<SoundManager>();
    return instance_;
}

void SoundManager::awake() { instance_ = this; }

// A newer manager may already have registered itself in awake, so only the registered one clears
// the pointer.
void SoundManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::AudioSource* SoundManager::source(EffectSound sound) const {
    int i = static_cast<int>(sound);
    if (i < 0 || i >= kEffectSoundCount) return nullptr;
    return effectSoundSource[static_cast<std::size_t>(i)].get();
}

void SoundManager::usingEffectSound(EffectSound sound, std::string_view materialTag) {
    engine::AudioSource* s = source(sound);
    if (!s || !effectsOn()) return;
    const std::size_t i = static_cast<std::size_t>(sound);
    // The source's own clip is remembered before a material variant first replaces it.
    if (ownClips_[i].empty()) ownClips_[i] = s->clip;
    const auto& variants = materialClips[i];
    // An empty tag skips the lookup, and a tag without a variant ends the same way: the source
    // gets its own clip back, so a material clip from an earlier hit does not linger.
    auto it = materialTag.empty() ? variants.end() : variants.find(materialTag);
    s->clip = it != variants.end() ? it->second : ownClips_[i];
    // Playing a source again restarts it, so two quick calls never overlap.
    s->play();
}

// Works with the effects switch off too, so a sound started before the switch changed can still be
// stopped.
void SoundManager::stopEffectSound(EffectSound sound) {
    engine::AudioSource* s = source(sound);
    if (s && s->isPlaying()) s->stop();
}

void SoundManager::onBgm() {
    // The music belongs to stages only.
    if (!bgm || !StageManager::getInstance() || !musicOn()) return;
    bgm->play();
}

// In the main menu the music stops whatever the switch says. On a stage it stops only once the
// switch is off, so a call there with music on leaves it playing.
void SoundManager::offBgm() {
    if (!bgm) return;
    if (mainMenuShown()) bgm->stop();
    if (StageManager::getInstance() && !musicOn()) bgm->stop();
}

// A group whose switch is off is skipped here and in allResume alike.
void SoundManager::allPause() {
    if (musicOn() && bgm) bgm->pause();
    if (!effectsOn()) return;
    for (auto& s : effectSoundSource)
        if (s && s->isPlaying()) s->pause();
}

void SoundManager::allResume() {
    if (musicOn() && bgm) bgm->unPause();
    if (!effectsOn()) return;
    for (auto& s : effectSoundSource)
        if (s) s->unPause();
}

void SoundManager::onApplicationPause(bool paused) {
    // Sent to the background: nothing should go on sounding.
    if (paused)
        allPause();
    else
        allResume();
}

bool SoundManager::isBgmPlaying() const { return bgm && bgm->isPlaying(); }

}  // namespace canopy
