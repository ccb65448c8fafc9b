#include "game/content/SoundContent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/manager/SoundManager.h"

namespace canopy::content {

namespace {

struct EffectClip {
    EffectSound sound;
    const char* clip;
    float volume;
};

// Clips are the files under Sound/ (tools/sound/generate.py makes them).
constexpr EffectClip kEffects[] = {
    {EffectSound::MainSidePopup, "ui_side_popup", 0.8f},
    {EffectSound::Button, "ui_button", 0.9f},
    {EffectSound::BuyItem, "buy_item", 0.9f},
    {EffectSound::GetTarget, "get_target", 1.0f},
    {EffectSound::GetStar, "get_star", 0.9f},
    {EffectSound::ShotMonkey, "shot_monkey", 0.9f},
    {EffectSound::CrashMonkey, "crash_monkey", 0.9f},
    {EffectSound::CrashReflection, "crash_reflection", 0.8f},
    {EffectSound::BreakObject, "break_stone", 0.9f},
    {EffectSound::GetBonus, "get_bonus", 0.9f},
    {EffectSound::UsingEarthQuake, "item_earthquake", 1.0f},
    {EffectSound::UsingSnowStorm, "item_snowstorm", 1.0f},
    {EffectSound::UsingTargetAcquisition, "item_target", 0.8f},
    {EffectSound::GoOn, "go_on", 1.0f},
    {EffectSound::Clear, "jingle_clear", 1.0f},
    {EffectSound::Fail, "jingle_fail", 1.0f},
};

constexpr float kMusicVolume = 0.5f;

}  // namespace

void addSoundManager(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    auto& sound = root.addComponent<SoundManager>();
    auto& music = scene.createObject("Bgm", &root.transform()).addComponent<engine::AudioSource>("bgm_stage");
    music.setLoop(true);
    music.setVolume(kMusicVolume);
    sound.bgm = &music;
    for (const EffectClip& e : kEffects) {
        std::string name(effectSoundName(e.sound));
        auto& src = scene.createObject("Sound" + name, &root.transform()).addComponent<engine::AudioSource>(e.clip);
        src.label = name;
        src.setVolume(e.volume);
        sound.effectSoundSource[static_cast<std::size_t>(e.sound)] = &src;
    }
    // What breaks or is hit changes how it sounds; iron never breaks but rings when struck.
    auto& breaks = sound.materialClips[static_cast<std::size_t>(EffectSound::BreakObject)];
    breaks = {{"WoodObject", "break_wood"}, {"IceObject", "break_ice"}, {"StoneObject", "break_stone"}};
    auto& crashes = sound.materialClips[static_cast<std::size_t>(EffectSound::CrashMonkey)];
    crashes = {{"WoodObject", "crash_wood"},
               {"IceObject", "crash_ice"},
               {"StoneObject", "crash_stone"},
               {"IronObject", "crash_iron"}};
}

}  // namespace canopy::content
