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
    {EffectSound::MainSidePopup, "ui_side_popup", 0.52f},
    {EffectSound::Button, "ui_button", 0.59f},
    {EffectSound::BuyItem, "buy_item", 0.59f},
    {EffectSound::GetTarget, "get_target", 0.65f},
    {EffectSound::GetStar, "get_star", 0.59f},
    {EffectSound::ShotMonkey, "shot_monkey", 0.59f},
    {EffectSound::CrashMonkey, "crash_monkey", 0.59f},
    {EffectSound::CrashReflection, "crash_reflection", 0.52f},
    {EffectSound::BreakObject, "break_stone", 0.59f},
    {EffectSound::GetBonus, "get_bonus", 0.59f},
    {EffectSound::UsingEarthQuake, "item_earthquake", 0.65f},
    {EffectSound::UsingSnowStorm, "item_snowstorm", 0.65f},
    {EffectSound::UsingTargetAcquisition, "item_target", 0.52f},
    {EffectSound::GoOn, "go_on", 0.65f},
    {EffectSound::Clear, "jingle_clear", 0.65f},
    {EffectSound::Fail, "jingle_fail", 0.65f},
};

// Effects and music share the mix: these levels leave room for a few sounds at once on top of
// the music without clipping.
constexpr float kMusicVolume = 0.42f;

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
