#pragma once
// The music and the sixteen effect sounds. One persistent object (on the game manager's
// template) holds one looping music source and one source per effect; everything else asks it
// to play an effect by its EffectSound value and skips the call when there is none. The
// profile's switches (isBgm, isEffect) are read at every call, so they act at once.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace canopy {

enum class EffectSound {
    MainSidePopup = 0,
    Button,
    BuyItem,
    GetTarget,
    GetStar,
    ShotMonkey,
    CrashMonkey,
    CrashReflection,
    BreakObject,
    GetBonus,
    UsingEarthQuake,
    UsingSnowStorm,
    UsingTargetAcquisition,
    GoOn,
    Clear,
    Fail,
};
constexpr int kEffectSoundCount = 16;
std::string_view effectSoundName(EffectSound sound);

class SoundManager : public engine::Component {
public:
    // The sound manager of the loaded scenes, or none (never created on demand).
    static SoundManager* getInstance();

    engine::Ref<engine::AudioSource> bgm;
    // Indexed by EffectSound; an empty slot makes that effect silent.
    std::array<engine::Ref<engine::AudioSource>, kEffectSoundCount> effectSoundSource{};
    // Clips an effect plays instead of its source's own, by the material tag of what was hit
    // or broken ("WoodObject", ...). The effect is still the same sound on the same source.
    std::array<std::map<std::string, std::string, std::less<>>, kEffectSoundCount> materialClips{};

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void usingEffectSound(EffectSound sound, std::string_view materialTag = {});
    void stopEffectSound(EffectSound sound);
    void onBgm();
    void offBgm();
    void allPause();
    void allResume();
    // Whether the music source is playing now (a logical state, also without a device).
    bool isBgmPlaying() const;

private:
    engine::AudioSource* source(EffectSound sound) const;
    std::array<std::string, kEffectSoundCount> ownClips_{};
    static inline SoundManager* instance_ = nullptr;
};

}  // namespace canopy
